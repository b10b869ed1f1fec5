#pragma once

#include "app/domain/entities/cortes_caja/cajita_propina.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/presentation/screens/mesas/mesa_acciones.h"

#include <QFuture>
#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::ui {

// "PROPINA DEL CLIENTE": the tip of an order not charged yet, in pesos or as a percentage of the bill, with
// the new total and the tip jar that receives the sale.
class ModalPropinaMesa : public QWidget {
    Q_OBJECT
public:
    enum class Tipo {
        monto,
        porcentaje
    };

    ModalPropinaMesa(domain::Venta venta, PropinaMesaServicios servicios, QString idSolicitante,
                     QWidget* parent = nullptr);

    // Opens the editor over `contexto` (a dialog from 750 wide, else a bottom sheet); ends with the stored
    // sale after a save, or nothing.
    static QFuture<std::optional<domain::Venta>> show(QWidget* contexto, const domain::Venta& venta,
                                                      PropinaMesaServicios servicios, const QString& idSolicitante);

    // The jar of an employee: the active one that lists them, else an active one without employees, else the
    // first active one.
    static std::optional<QString> cajitaDeEmpleado(const std::vector<domain::CajitaPropina>& cajitas,
                                                   const QString& idEmpleado);
    // The leading part of `texto` that reads as an amount (digits, one point, two decimals), or empty.
    static QString filtrarMonto(const QString& texto);

    double propinaCalculada() const;
    double nuevoTotal(double propina) const;
    QLineEdit* campo() const { return _campo; }
    Tipo tipo() const { return _tipo; }
    std::optional<QString> cajitaSeleccionada() const { return _cajita; }
    const std::optional<domain::Venta>& guardada() const { return _guardada; }

signals:
    void cerrado();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setTipo(Tipo tipo);
    void reconstruirChips();
    void actualizar();
    void cargarCajitas();
    void aplicarCajitas(std::vector<domain::CajitaPropina> cajitas);
    void guardar(double propina);

    domain::Venta _venta;
    PropinaMesaServicios _s;
    QString _idSolicitante;
    Tipo _tipo = Tipo::monto;
    std::vector<domain::CajitaPropina> _cajitas;
    std::optional<QString> _cajita;
    bool _guardando = false;
    bool _cargoPedido = false;
    std::optional<domain::Venta> _guardada;

    QPushButton* _chipMonto;
    QPushButton* _chipPorcentaje;
    QLabel* _etiquetaCampo;
    QLineEdit* _campo;
    QWidget* _rapidos;
    QLabel* _cajitaGeneral;
    QComboBox* _selectorCajita;
    QLabel* _subtotal;
    QLabel* _propina;
    QLabel* _total;
    QPushButton* _quitar;
    QPushButton* _guardar;
};

// Amounts of money rounded to centavos, halves away from zero.
double redondearCentavos(double monto);

} // namespace korvel::ui
