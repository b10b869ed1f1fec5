#pragma once

#include "app/core/theme/theme_roles.h"
#include "app/domain/entities/erp/pago_habitual.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace korvel::ui::erp {

// Where a template stands on `hoy`, first match: paused, overdue, due today, due soon, up to date.
enum class EstadoPagoHabitual {
    pausado,
    vencido,
    venceHoy,
    porVencer,
    alDia
};
EstadoPagoHabitual estadoPagoHabitual(const domain::PagoHabitual& pago, const QDate& hoy);
// The badge's colour: grey, red, amber, amber, green.
theme::Rol colorEstadoPagoHabitual(EstadoPagoHabitual estado);

// The counts the filter chips show, over the whole loaded list.
struct ConteosPagosHabituales {
    int total = 0;
    int vencidos = 0;
    int porVencer = 0;
    int alDia = 0;
    int inactivos = 0;
};

// One filter chip: its key for the type filter, its label, whether it is shown now and its colour.
struct ChipFiltroPagos {
    QString clave;
    QString texto;
    bool visible = true;
    theme::Rol color = theme::Rol::primarioClaro;
};
inline constexpr int kChipsFiltroPagos = 7;
// "todos", "vencidos", "por_vencer", "al_dia", "gastos", "ingresos", "inactivos", in that order.
std::array<ChipFiltroPagos, kChipsFiltroPagos> chipsFiltroPagos(const ConteosPagosHabituales& conteos);

// "05 ene 2026".
QString fechaPagoHabitual(const QDate& fecha);

// The amount field's text for an amount: two decimals when above 0, else empty.
QString textoMontoInicial(double monto);
// The typed amount, 0 when the text is not a number.
double montoTecleado(const QString& texto);
// The message under an amount field, none when the amount is valid: `vacio` for an empty or blank text,
// "Monto mayor a 0" for a text that is not a number or not above 0.
std::optional<QString> errorMontoTecleado(const QString& texto, const QString& vacio);

// What the booking reports once booked: "Egreso de $1234.50 asentado en el ERP y ciclo avanzado." (or "Ingreso").
QString avisoPagoAsentado(bool esGasto, double monto);
// The deletion question for a template named `nombre`.
QString textoConfirmarEliminarPago(const QString& nombre);

} // namespace korvel::ui::erp
