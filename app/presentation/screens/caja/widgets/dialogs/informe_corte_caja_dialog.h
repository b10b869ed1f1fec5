#pragma once

#include "app/data/services/corte_caja_pdf_service.h"
#include "app/domain/repositories/cortes_caja_repository.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;

namespace korvel::platform {
class PrintService;
class SalidaDocumentos;
} // namespace korvel::platform

namespace korvel::ui {

// What the report dialog reaches; a missing service leaves its action reporting an error.
struct InformeCorteServicios {
    std::function<std::optional<domain::Negocio>()> negocio;
    std::shared_ptr<platform::SalidaDocumentos> documentos;
    std::shared_ptr<platform::PrintService> impresion;
    // Composes the report; blocking, run on a worker. None: CorteCajaPdfService::generateCortePdfBytes.
    std::function<data::ReporteCortePdf(const data::ReporteCorteDatos&)> generar;
};

// The cut the dialog reports on, with the caller's expected and counted cash and difference.
struct InformeCorteEntrada {
    domain::CorteCaja corte;
    QString nombreCaja;
    QString nombreOperador;
    domain::TotalesVentasCorte totales;
    std::vector<domain::MovimientoCaja> movimientos;
    double esperado = 0.0;
    // Both none when nothing was counted ("Sin conteo").
    std::optional<double> contado = 0.0;
    std::optional<double> diferencia = 0.0;
};

// The PDF report of one cash cut: a short summary of the shift, then print, save and share of the same
// document, composed once per opening on a worker.
class InformeCorteCajaDialog : public QDialog {
    Q_OBJECT
public:
    InformeCorteCajaDialog(InformeCorteServicios servicios, InformeCorteEntrada entrada, QWidget* parent = nullptr);

    // Opens the dialog modal over `contexto`'s window; it deletes itself when closed.
    static InformeCorteCajaDialog* show(QWidget* contexto, const InformeCorteServicios& servicios,
                                        const InformeCorteEntrada& entrada);
    using QDialog::show;

    QString codigoTurno() const;
    bool ocupado() const { return _ocupado; }
    // How many times the report was composed in this opening (0 or 1 once it succeeded).
    int composiciones() const { return _composiciones; }

    void imprimir();
    void guardar();
    void compartir();

private:
    using Accion = std::function<void(const data::ReporteCortePdf&)>;
    void ejecutarAccion(Accion accion);
    void setOcupado(bool ocupado);
    void avisarError(const QString& error);
    void avisarGuardado(const QString& ruta);
    data::ReporteCorteDatos datosReporte() const;
    std::optional<QString> nombreNegocio() const;

    InformeCorteServicios _s;
    InformeCorteEntrada _e;
    std::optional<data::ReporteCortePdf> _reporte;
    bool _ocupado = false;
    int _composiciones = 0;
    QPushButton* _imprimir;
    QPushButton* _guardar;
    QPushButton* _compartir;
};

} // namespace korvel::ui
