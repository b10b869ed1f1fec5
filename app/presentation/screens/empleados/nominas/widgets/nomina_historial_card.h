#pragma once

#include "app/core/theme/material_icon.h"
#include "app/domain/entities/creditos/credito_empleado.h"
#include "app/domain/entities/nominas/nomina.h"
#include "app/presentation/widgets/rejilla_pintada.h"

#include <QStyledItemDelegate>

#include <optional>

namespace korvel::ui {

struct ServiciosNominas;

// What one paid payroll's history card shows.
struct VistaHistorialNomina {
    QString nombre; // the employee's, also the card's accessible name
    QString periodo;
    QString neto;
    QString fechaPago;
    QString metodo; // in capitals
    core::MaterialIcon icono = core::MaterialIcon("credit_card");
    QString grupo;

    static VistaHistorialNomina de(const domain::Nomina& nomina);
};

using ModeloHistorialNominas = ModeloTarjetas<domain::Nomina, VistaHistorialNomina>;

// Paints the history cards of a painted list; the detail and reprint buttons sit at the card's lower right.
class NominaHistorialCard : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int kAlto = 128;

    static QRect rectDetalle(const QRect& tarjeta);
    static QRect rectReimprimir(const QRect& tarjeta);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

// The debts a reprint shows: the stored ones, or, when the payroll kept none, the employee's staff-credit balance
// now (R) and that plus the deduction (P).
struct DeudasReimpresion {
    double anterior = 0.0;
    double restante = 0.0;
};
DeudasReimpresion deudasParaReimprimir(const domain::Nomina& nomina,
                                       const std::optional<domain::EmpleadoCartera>& cartera);

// "Detalle de Nómina" over `contexto`; "Imprimir" closes it and reprints.
QWidget* mostrarDetalleNomina(QWidget* contexto, const ServiciosNominas& s, const domain::Nomina& nomina);
// "Copia de Recibo de Nómina" on the cash printers; a failure shows "Error al reimprimir ticket: <error>".
void reimprimirNomina(QWidget* contexto, const ServiciosNominas& s, const domain::Nomina& nomina);

} // namespace korvel::ui
