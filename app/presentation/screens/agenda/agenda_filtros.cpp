/*
 * Prepares what an agenda view shows from sales and table reservations: filtered and sorted lists,
 * month cells, totals and Spanish date texts. Nothing here keeps state or reads the clock; the
 * caller passes today's date in. reservacionesVisibles() comes first, as its result is the input
 * that reservacionesMostradas() and celdasMes() expect. Days are compared in local time
 * throughout, so lists and calendar marks agree on the day of an appointment.
 */
#include "app/presentation/screens/agenda/agenda_filtros.h"

#include "app/core/utils/montos.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace korvel::ui::agenda {

using domain::EstadoPedido;
using domain::EstatusReservacion;
using domain::Reservacion;
using domain::Venta;

namespace {

const std::array<const char16_t*, 12> kMeses{u"enero",      u"febrero", u"marzo",     u"abril",
                                             u"mayo",       u"junio",   u"julio",     u"agosto",
                                             u"septiembre", u"octubre", u"noviembre", u"diciembre"};

// Months count from 1, the array from 0. at() throws for a month outside 1 to 12, which includes
// the 0 that an invalid QDate returns.
QString mesMinuscula(int mes) {
    return QString::fromUtf16(kMeses.at(static_cast<std::size_t>(mes - 1)));
}

QString mesCapital(int mes) {
    const QString m = mesMinuscula(mes);
    return m.left(1).toUpper() + m.mid(1);
}

// A chosen day matches exactly, even in the past; without one, today and everything later passes.
bool enRango(const QDate& dia, const std::optional<QDate>& elegido, const QDate& hoy) {
    return elegido ? dia == *elegido : dia >= hoy;
}

std::optional<QDate> diaDeCita(const Venta& v) {
    if (!v.agendadoPara) {
        return std::nullopt;
    }
    // Converted before the date is taken, since the day can differ: 02:00 UTC on the 5th is still
    // the 4th at 20:00 in a zone six hours behind.
    return v.agendadoPara->toLocalTime().date();
}

} // namespace

// Earliest first, with undated sales at the end. Two undated sales compare as equal, and the
// stable sort keeps them in their given order.
void ordenarPorCita(std::vector<Venta>& ventas) {
    std::stable_sort(ventas.begin(), ventas.end(), [](const Venta& a, const Venta& b) {
        if (!a.agendadoPara || !b.agendadoPara) {
            return a.agendadoPara.has_value() && !b.agendadoPara.has_value();
        }
        return *a.agendadoPara < *b.agendadoPara;
    });
}

// Splits off the reservations still awaiting validation: they are left out of the result and only
// counted. pendientes may be null when the count is not needed.
std::vector<Reservacion> reservacionesVisibles(const std::vector<Reservacion>& todas, int* pendientes) {
    std::vector<Reservacion> visibles;
    visibles.reserve(todas.size());
    int cuenta = 0;
    for (const auto& r : todas) {
        if (r.pendienteValidacionB2c()) {
            ++cuenta;
        } else {
            visibles.push_back(r);
        }
    }
    if (pendientes != nullptr) {
        *pendientes = cuenta;
    }
    return visibles;
}

// Drops cancelled reservations and those outside the range, then sorts by time; equal times keep
// their input order.
std::vector<Reservacion> reservacionesMostradas(const std::vector<Reservacion>& visibles,
                                                const std::optional<QDate>& dia, const QDate& hoy) {
    std::vector<Reservacion> salida;
    for (const auto& r : visibles) {
        if (r.estatus != EstatusReservacion::cancelada && enRango(r.fechaHora.toLocalTime().date(), dia, hoy)) {
            salida.push_back(r);
        }
    }
    std::stable_sort(salida.begin(), salida.end(),
                     [](const Reservacion& a, const Reservacion& b) { return a.fechaHora < b.fechaHora; });
    return salida;
}

std::vector<Venta> ventasMostradas(const std::vector<Venta>& ventas, const std::optional<QDate>& dia,
                                   const QDate& hoy) {
    std::vector<Venta> salida;
    for (const auto& v : ventas) {
        const auto d = diaDeCita(v);
        // A sale without an appointment has no day and is never listed. The test of d must come
        // before *d.
        if (v.estadoPedido != EstadoPedido::cancelado && d && enRango(*d, dia, hoy)) {
            salida.push_back(v);
        }
    }
    ordenarPorCita(salida);
    return salida;
}

// Takes the lists before any day filter, so that past days and days other than the chosen one are
// marked too. Cancelled entries leave no mark.
std::vector<CeldaCalendario> celdasMes(const QDate& mes, const std::optional<QDate>& elegido, const QDate& hoy,
                                       const std::vector<Reservacion>& visibles, const std::vector<Venta>& ventas) {
    const QDate primero(mes.year(), mes.month(), 1);
    QSet<qint64> marcados;
    const auto marcar = [&](const QDate& d) {
        // Entries of other months are skipped; the year is compared as well, or last year's March
        // would count for this one.
        if (d.year() == primero.year() && d.month() == primero.month()) {
            marcados.insert(d.toJulianDay());
        }
    };
    for (const auto& r : visibles) {
        if (r.estatus != EstatusReservacion::cancelada) {
            marcar(r.fechaHora.toLocalTime().date());
        }
    }
    for (const auto& v : ventas) {
        if (const auto d = diaDeCita(v); d && v.estadoPedido != EstadoPedido::cancelado) {
            marcar(*d);
        }
    }
    const int blancos = primero.dayOfWeek() % 7; // Monday 1 .. Saturday 6, Sunday 0
    // Default cells fill the first week up to day 1, in a grid that starts on Sunday. A month
    // beginning on a Wednesday gets 3 of them, one beginning on a Sunday none.
    std::vector<CeldaCalendario> celdas(static_cast<std::size_t>(blancos));
    celdas.reserve(static_cast<std::size_t>(blancos + primero.daysInMonth()));
    for (int dia = 1; dia <= primero.daysInMonth(); ++dia) {
        const QDate fecha(primero.year(), primero.month(), dia);
        celdas.push_back({fecha, marcados.contains(fecha.toJulianDay()), fecha == hoy, elegido && fecha == *elegido});
    }
    return celdas;
}

// Summarises exactly the lists it is given, without filtering. Sums run in whole cents, so
// rounding errors of decimal amounts do not build up.
MetricasAgenda metricas(const std::vector<Venta>& ventas, const std::vector<Reservacion>& mesas) {
    MetricasAgenda m;
    m.citas = static_cast<int>(ventas.size());
    m.mesas = static_cast<int>(mesas.size());
    std::int64_t anticipos = 0;
    std::int64_t saldo = 0;
    for (const auto& v : ventas) {
        const std::int64_t pagado = core::aCentavos(v.montoPagado);
        anticipos += pagado;
        // Clamped per sale, so an overpayment does not reduce what others owe. Totals of 500 and
        // 100 with 200 and 120 paid give advances of 320 and a balance of 300, not 280.
        saldo += std::max<std::int64_t>(0, core::aCentavos(v.total) - pagado);
    }
    m.anticipos = core::desdeCentavos(anticipos);
    m.saldoPendiente = core::desdeCentavos(saldo);
    return m;
}

// Gives "5 de marzo de 2025", with the month in lower case.
QString fechaSimple(const QDate& fecha) {
    return QStringLiteral("%1 de %2 de %3").arg(fecha.day()).arg(mesMinuscula(fecha.month())).arg(fecha.year());
}

// Gives "5 de Marzo 2025": capital month and no second "de".
QString fechaCompleta(const QDate& fecha) {
    return QStringLiteral("%1 de %2 %3").arg(fecha.day()).arg(mesCapital(fecha.month())).arg(fecha.year());
}

QString mesAnio(const QDate& fecha) {
    return QStringLiteral("%1 %2").arg(mesCapital(fecha.month())).arg(fecha.year());
}

} // namespace korvel::ui::agenda
