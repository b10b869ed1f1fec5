#pragma once

#include "app/core/theme/theme_roles.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/nominas/asistencia_empleado.h"

#include <QDate>
#include <QDateTime>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui::gantt {

// The daily timeline's axis: 06:00 to 24:00 over a track W wide, after a 150 name column and a gap of 10.
inline constexpr int kMinutoInicio = 360;
inline constexpr int kMinutosEje = 1080;
inline constexpr int kColumnaNombre = 150;
inline constexpr int kInicioEje = 160;
inline constexpr double kAnchoMinimo = 480;
inline constexpr double kAltoPista = 26;

// The track's width for a timeline `disponible` wide: what is left after the name column, at least 480.
double anchoEje(double disponible);
// x of minute-of-day `minuto` on a track `ancho` wide (clamped to the axis).
double posicion(int minuto, double ancho);
// The length of a span of `minutos` (clamped to the axis).
double longitud(int minutos, double ancho);

// "HH:mm" (seconds ignored) to minutes of the day; 0 for an absent, empty or unreadable text.
int minutosDeHora(const std::optional<QString>& hora);

// The scheduled hours as a bar inside the track (0..ancho, 0..26): only for a start after 00:00 before the end.
std::optional<QRectF> barraProgramada(const domain::Empleado& empleado, double ancho);

struct BarraTrabajada {
    QRectF caja; // not cut at the track's end: the painter clips it
    theme::Rol color = theme::Rol::exito;
    QString etiqueta; // "+35m" with overtime, else empty
};
// The time worked on the row's day: from the entry to the exit (an hour while still in; to 24:00 when the exit
// falls on the next day), at least 8 wide and at most the track.
std::optional<BarraTrabajada> barraTrabajada(const domain::AsistenciaEmpleado* fila, double ancho);

// The day the timeline starts on: today when the week holds it, else its first day; now without days.
QDateTime diaElegido(const std::vector<QDateTime>& dias, const QDate& hoy);

// The ten ruler labels "06:00" .. "24:00" and the x of label i (evenly spread, first and last flush).
QString etiquetaHora(int indice);
double posicionEtiqueta(int indice, double ancho);
inline constexpr int kEtiquetasHora = 10;

} // namespace korvel::ui::gantt
