/*
 * Converts times of day into positions, bars and labels on the timeline's track, with no painting
 * of its own. posicion and longitud share one linear scale from axis minutes to track width, and
 * both bar functions build their rectangles from them.
 */
#include "app/presentation/screens/empleados/asistencias/widgets/gantt_geometria.h"

#include "app/core/utils/clock.h"
#include "app/presentation/widgets/charts/chart_geometry.h"

#include <QStringList>

#include <algorithm>

namespace korvel::ui::gantt {

namespace {

int minutosDe(const QDateTime& instante) {
    const QTime t = instante.toLocalTime().time();
    return t.hour() * 60 + t.minute();
}

} // namespace

// A timeline 1000 wide leaves 840 for the track; one 600 wide would leave 440, so the minimum of
// 480 applies.
double anchoEje(double disponible) {
    return std::max(disponible - kInicioEje, kAnchoMinimo);
}

// On a track 900 wide, 12:00 is minute 720, 360 past the start of the axis, and lands at 300.
double posicion(int minuto, double ancho) {
    const charts::EscalaLineal escala(0, kMinutosEje, 0, ancho);
    return escala.aPixel(std::clamp(minuto - kMinutoInicio, 0, kMinutosEje));
}

double longitud(int minutos, double ancho) {
    const charts::EscalaLineal escala(0, kMinutosEje, 0, ancho);
    return escala.aPixel(std::clamp(minutos, 0, kMinutosEje));
}

// "08:30:00" gives 510. Since 0 stands for both midnight and a missing hour, barraProgramada
// treats a start of 0 as no schedule.
int minutosDeHora(const std::optional<QString>& hora) {
    if (!hora || hora->isEmpty()) {
        return 0;
    }
    const QStringList partes = hora->split(QLatin1Char(':'));
    if (partes.size() < 2) {
        return 0;
    }
    bool okH = false;
    bool okM = false;
    const int h = partes[0].toInt(&okH);
    const int m = partes[1].toInt(&okM);
    return okH && okM ? h * 60 + m : 0;
}

std::optional<QRectF> barraProgramada(const domain::Empleado& empleado, double ancho) {
    const int inicio = minutosDeHora(empleado.horaInicio);
    const int fin = minutosDeHora(empleado.horaFin);
    // An end at or before the start also gives no bar, so a 22:00 to 06:00 schedule is not drawn.
    if (inicio <= 0 || inicio >= fin) {
        return std::nullopt;
    }
    return QRectF(posicion(inicio, ancho), 3, longitud(fin - inicio, ancho), kAltoPista - 6);
}

std::optional<BarraTrabajada> barraTrabajada(const domain::AsistenciaEmpleado* fila, double ancho) {
    if (fila == nullptr || !fila->entradaReal) {
        return std::nullopt;
    }
    const int a = minutosDe(*fila->entradaReal);
    const int b = fila->salidaReal ? minutosDe(*fila->salidaReal) : a + 60;
    // In at 22:00 and out at 06:00 gives 1320 and 360, so the bar covers the 120 minutes up to
    // 1440.
    const int fin = b > a ? b : 24 * 60; // an exit after midnight runs the bar to 24:00
    // std::clamp needs `ancho` to be at least 8, which any width from anchoEje satisfies.
    const double largo = std::clamp(longitud(fin - a, ancho), 8.0, ancho);
    BarraTrabajada barra;
    barra.caja = QRectF(posicion(a, ancho), 4, largo, kAltoPista - 8);
    // Lateness wins over overtime for the colour; the overtime label below is added in either
    // case.
    if (fila->estadoEntrada == u"retardo") {
        barra.color = theme::Rol::aviso;
    } else if (fila->estadoSalida == u"tiempo_extra") {
        barra.color = theme::Rol::info;
    }
    if (fila->minutosExtra >= 1) {
        barra.etiqueta = QStringLiteral("+%1m").arg(fila->minutosExtra);
    }
    return barra;
}

QDateTime diaElegido(const std::vector<QDateTime>& dias, const QDate& hoy) {
    if (dias.empty()) {
        return core::Clock::now();
    }
    for (const auto& d : dias) {
        if (d.date() == hoy) {
            return d;
        }
    }
    return dias.front();
}

QString etiquetaHora(int indice) {
    return QStringLiteral("%1:00").arg(6 + 2 * indice, 2, 10, QLatin1Char('0'));
}

double posicionEtiqueta(int indice, double ancho) {
    // Ten labels leave nine gaps: label 3, "12:00", falls at 300 on a track 900 wide, the same x
    // that posicion gives for minute 720.
    return ancho * indice / (kEtiquetasHora - 1);
}

} // namespace korvel::ui::gantt
