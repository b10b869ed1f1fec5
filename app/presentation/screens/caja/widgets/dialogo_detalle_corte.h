#pragma once

#include "app/presentation/screens/caja/cierre_caja_flow.h"
#include "app/presentation/screens/caja/widgets/dialogs/informe_corte_caja_dialog.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QVBoxLayout;

namespace korvel::ui {

class CortesCajaProvider;

struct DetalleCorteServicios {
    std::shared_ptr<CortesCajaProvider> cortes;
    // This terminal's register name ("Caja Principal" when empty).
    std::function<QString()> nombreEstacion;
    // The cut ticket on the cash printers; the future holds how many printers printed it.
    std::function<QFuture<int>(QWidget* contexto, const TicketCorteDatos& ticket)> imprimirTicket;
    // A movement's voucher again, marked as a reprint; none: no reprint control on the rows.
    std::function<void(QWidget* contexto, const domain::MovimientoCaja& movimiento, const QString& nombreCajero)>
        reimprimirMovimiento;
    InformeCorteServicios informe;
};

// The figures of a loaded cut as the detail shows them.
struct CifrasDetalleCorte {
    domain::ResumenMovimientosCorte resumen;
    double esperado = 0.0;
    std::optional<double> contado;
    std::optional<double> diferencia;
    double transferenciaEsperada = 0.0;
    double tarjetaEsperada = 0.0;
    double totalVentas = 0.0;
    static CifrasDetalleCorte de(const domain::DetalleCorteCompleto& detalle);
};

// "+" for 0 or more, then the amount: a shortage reads "-$2.00".
QString textoDiferenciaDetalle(double diferencia);
// Green for under half a peso either way, amber for a surplus, red for a shortage.
QColor colorDiferenciaDetalle(double diferencia);

// One cash cut in full: who and when, expected and counted cash, sales by method, the movements summed and
// listed (each with its voucher reprint), then the ticket reprint and the PDF report. Loaded once, when built.
class DialogoDetalleCorte : public QDialog {
    Q_OBJECT
public:
    DialogoDetalleCorte(DetalleCorteServicios servicios, const QString& idCorte, const QString& nombreCajero,
                        QWidget* parent = nullptr);

    // Opens the dialog modal over `contexto`'s window; it deletes itself when closed.
    static DialogoDetalleCorte* show(QWidget* contexto, const DetalleCorteServicios& servicios, const QString& idCorte,
                                     const QString& nombreCajero);
    using QDialog::show;

    bool imprimiendo() const { return _imprimiendo; }
    const std::optional<domain::DetalleCorteCompleto>& detalle() const { return _detalle; }

    void reimprimirTicket();
    void abrirInforme();

private:
    void mostrarCargando();
    void mostrarError(const QString& texto);
    void mostrarDetalle();
    void limpiar();
    QString nombre() const;
    void setImprimiendo(bool imprimiendo);

    DetalleCorteServicios _s;
    QString _idCorte;
    QString _nombreCajero;
    std::optional<domain::DetalleCorteCompleto> _detalle;
    bool _imprimiendo = false;
    QVBoxLayout* _raiz;
    QWidget* _contenido = nullptr;
    QPushButton* _botonTicket = nullptr;
};

} // namespace korvel::ui
