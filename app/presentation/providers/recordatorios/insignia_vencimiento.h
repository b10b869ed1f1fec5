#pragma once

#include <QDate>
#include <QString>

namespace korvel::domain {
struct ErpRecordatorio;
struct PagoHabitual;
} // namespace korvel::domain

namespace korvel::ui {

// The due badge of a reminder's card, counted from `hoy`: "Completado el 20 dic 2026", "Vencido hace 2 días
// (18 dic 2026)", "¡Vence hoy! a las 09:30", "Vence en 1 día (21 dic 2026)", "Vence el 28 dic 2026".
QString textoVencimientoRecordatorio(const domain::ErpRecordatorio& r, const QDate& hoy);
// The traffic-light badge of a recurring payment's card, counted from `hoy`: "Pausado", "Vencido (3 d)",
// "Vence hoy", "En 2d" (within its own alert days), "Al día".
QString textoVencimientoPagoHabitual(const domain::PagoHabitual& p, const QDate& hoy);

} // namespace korvel::ui
