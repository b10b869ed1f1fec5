#pragma once

#include "app/domain/entities/mesas/reservacion.h"
#include "app/domain/entities/ventas/venta.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// What the agenda shows, as pure functions of the clock and the lists (local calendar days throughout).
namespace korvel::ui::agenda {

// Sorts by appointment, ascending; orders without one last.
void ordenarPorCita(std::vector<domain::Venta>& ventas);

// The reservations the agenda lists: all but the consumer-app ones still pending validation, whose count goes
// to `pendientes`.
std::vector<domain::Reservacion> reservacionesVisibles(const std::vector<domain::Reservacion>& todas,
                                                       int* pendientes = nullptr);

// Upcoming mode (no day): not cancelled, from `hoy` on (today's past hours included); day mode: not cancelled,
// on that day. Sorted by time.
std::vector<domain::Reservacion> reservacionesMostradas(const std::vector<domain::Reservacion>& visibles,
                                                        const std::optional<QDate>& dia, const QDate& hoy);
// The same rule for the month's scheduled orders (an order without appointment never shows), by appointment.
std::vector<domain::Venta> ventasMostradas(const std::vector<domain::Venta>& ventas, const std::optional<QDate>& dia,
                                           const QDate& hoy);

// One cell of the month grid: a blank (no date) or a day.
struct CeldaCalendario {
    QDate fecha; // invalid for a blank
    bool marcada = false;
    bool hoy = false;
    bool elegida = false;
    bool operator==(const CeldaCalendario&) const = default;
};

// The month of `mes` (any day of it), Sunday first: leading blanks, then one cell per day.
std::vector<CeldaCalendario> celdasMes(const QDate& mes, const std::optional<QDate>& elegido, const QDate& hoy,
                                       const std::vector<domain::Reservacion>& visibles,
                                       const std::vector<domain::Venta>& ventas);

// The summary of the shown orders and reservations; money summed in centavos.
struct MetricasAgenda {
    int citas = 0;
    int mesas = 0;
    double anticipos = 0;
    double saldoPendiente = 0;
};
MetricasAgenda metricas(const std::vector<domain::Venta>& ventas, const std::vector<domain::Reservacion>& mesas);

// "5 de marzo de 2026"; "5 de Marzo 2026"; "Marzo 2026".
QString fechaSimple(const QDate& fecha);
QString fechaCompleta(const QDate& fecha);
QString mesAnio(const QDate& fecha);

} // namespace korvel::ui::agenda
