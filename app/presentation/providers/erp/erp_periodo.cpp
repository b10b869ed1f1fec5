/*
 * Turns a period choice into a concrete date range, moves it back and forth, and words it for
 * display. Day, week, month and year periods are derived from the reference date, whereas a custom
 * period lives in its own two bounds and leaves that date alone. Stepping forward first asks
 * puedeAvanzar and then caps the result at the given now; stepping back has no limit. Setting a
 * date or a custom range, or making a step, also leaves whole-history mode.
 */
#include "app/presentation/providers/erp/erp_periodo.h"

#include "app/core/utils/formatters.h"

namespace korvel::ui {

namespace {

// A fixed 24 hours, so day and week steps keep the time of day except across a clock change.
constexpr qint64 kDiaMs = 24LL * 60 * 60 * 1000;

QDateTime inicioDelDia(const QDate& dia) {
    return QDateTime(dia, QTime(0, 0));
}

// The last millisecond of the day, because range ends are inclusive.
QDateTime finDelDia(const QDate& dia) {
    return QDateTime(dia, QTime(23, 59, 59, 999));
}

// Qt numbers Monday 1 to Sunday 7, so a Wednesday goes back 2 days and a Sunday 6, staying in the
// week that began before it.
QDate lunesDe(const QDate& dia) {
    return dia.addDays(-(dia.dayOfWeek() - 1));
}

QDate primeroDelMes(const QDate& dia) {
    return {dia.year(), dia.month(), 1};
}

// "5 ene"
QString diaMes(const QDate& dia) {
    return QStringLiteral("%1 %2").arg(dia.day()).arg(core::shortMonthName(dia.month()));
}

// "5 ene 2026"
QString diaMesAnio(const QDate& dia) {
    return QStringLiteral("%1 %2").arg(diaMes(dia)).arg(dia.year());
}

} // namespace

// The last case leaves the switch instead of returning, so every path yields a text without a
// default label that would hide a newly added status from compiler warnings.
QString toText(ErpStatus status) {
    switch (status) {
    case ErpStatus::initial:
        return QStringLiteral("ErpStatus.initial");
    case ErpStatus::loading:
        return QStringLiteral("ErpStatus.loading");
    case ErpStatus::loaded:
        return QStringLiteral("ErpStatus.loaded");
    case ErpStatus::error:
        break;
    }
    return QStringLiteral("ErpStatus.error");
}

QString toText(ErpPeriodoFiltro filtro) {
    switch (filtro) {
    case ErpPeriodoFiltro::dia:
        return QStringLiteral("ErpPeriodoFiltro.dia");
    case ErpPeriodoFiltro::semana:
        return QStringLiteral("ErpPeriodoFiltro.semana");
    case ErpPeriodoFiltro::mes:
        return QStringLiteral("ErpPeriodoFiltro.mes");
    case ErpPeriodoFiltro::anio:
        return QStringLiteral("ErpPeriodoFiltro.anio");
    case ErpPeriodoFiltro::periodo:
        break;
    }
    return QStringLiteral("ErpPeriodoFiltro.periodo");
}

std::pair<QDateTime, QDateTime> PeriodoErp::rango() const {
    const QDate d = fechaReferencia.date();
    const QDate primero = primeroDelMes(d);
    // The day before the next month's first, which gives the right length for every month, leap
    // February included.
    const QDate ultimo = primero.addMonths(1).addDays(-1);
    switch (filtro) {
    case ErpPeriodoFiltro::dia:
        return {inicioDelDia(d), finDelDia(d)};
    case ErpPeriodoFiltro::semana: {
        const QDate lunes = lunesDe(d);
        return {inicioDelDia(lunes), finDelDia(lunes.addDays(6))};
    }
    case ErpPeriodoFiltro::mes:
        break;
    case ErpPeriodoFiltro::anio:
        return {inicioDelDia(QDate(d.year(), 1, 1)), finDelDia(QDate(d.year(), 12, 31))};
    case ErpPeriodoFiltro::periodo:
        // A missing bound falls back to the reference month. The start is used with its own time,
        // but the end is stretched to the close of its day, so entries later on that day still
        // count.
        return {fechaInicio.value_or(inicioDelDia(primero)),
                fechaFin ? finDelDia(fechaFin->date()) : finDelDia(ultimo)};
    }
    return {inicioDelDia(primero), finDelDia(ultimo)};
}

void PeriodoErp::setFechaReferencia(const QDateTime& fecha, const QDateTime& ahora) {
    fechaReferencia = fecha > ahora ? ahora : fecha;
    filtroTodos = false;
}

void PeriodoErp::setPeriodoPersonalizado(const QDateTime& inicio, const QDateTime& fin, const QDateTime& ahora) {
    // The end is capped before the start is compared with it. With now on the 10th, a range from
    // the 12th to the 15th gets its end at the 10th and then its start too.
    const QDateTime finAcotado = fin > ahora ? ahora : fin;
    filtro = ErpPeriodoFiltro::periodo;
    fechaInicio = inicio > finAcotado ? finAcotado : inicio;
    fechaFin = finAcotado;
    filtroTodos = false;
}

// Compares whole periods rather than instants: two dates in one week share a Monday, so no step is
// offered between them, and December precedes the following January through the year test.
bool PeriodoErp::puedeAvanzar(const QDateTime& ahora) const {
    if (filtroTodos) {
        return false;
    }
    const QDate r = fechaReferencia.date();
    const QDate hoy = ahora.date();
    switch (filtro) {
    case ErpPeriodoFiltro::dia:
        return r < hoy;
    case ErpPeriodoFiltro::semana:
        return lunesDe(r) < lunesDe(hoy);
    case ErpPeriodoFiltro::mes:
        return r.year() < hoy.year() || (r.year() == hoy.year() && r.month() < hoy.month());
    case ErpPeriodoFiltro::anio:
        return r.year() < hoy.year();
    case ErpPeriodoFiltro::periodo:
        break;
    }
    return fechaInicio && fechaFin && *fechaFin < finDelDia(hoy);
}

bool PeriodoErp::avanzar(const QDateTime& ahora) {
    if (!puedeAvanzar(ahora)) {
        return false;
    }
    filtroTodos = false;
    const QDate r = fechaReferencia.date();
    QDateTime candidata;
    switch (filtro) {
    case ErpPeriodoFiltro::dia:
        // The cap below matters here: from the 9th at 20:00 the step lands on the 10th at 20:00,
        // which becomes now if it is only 08:00.
        candidata = fechaReferencia.addMSecs(kDiaMs);
        break;
    case ErpPeriodoFiltro::semana:
        candidata = fechaReferencia.addMSecs(7 * kDiaMs);
        break;
    case ErpPeriodoFiltro::mes:
        // Steps from the first of the month, since adding a month to the 31st would be cut to a
        // shorter month's last day.
        candidata = inicioDelDia(primeroDelMes(r).addMonths(1));
        break;
    case ErpPeriodoFiltro::anio:
        candidata = inicioDelDia(QDate(r.year() + 1, 1, 1));
        break;
    case ErpPeriodoFiltro::periodo: {
        // The range moves by its own length and ends at most now, keeping that length.
        const qint64 largo = fechaInicio->msecsTo(*fechaFin);
        QDateTime inicio = fechaInicio->addMSecs(largo);
        QDateTime fin = fechaFin->addMSecs(largo);
        if (fin > ahora) {
            const qint64 exceso = ahora.msecsTo(fin);
            inicio = inicio.addMSecs(-exceso);
            fin = fin.addMSecs(-exceso);
        }
        fechaInicio = inicio;
        fechaFin = fin;
        return true;
    }
    }
    fechaReferencia = candidata > ahora ? ahora : candidata;
    return true;
}

void PeriodoErp::retroceder() {
    filtroTodos = false;
    const QDate r = fechaReferencia.date();
    switch (filtro) {
    case ErpPeriodoFiltro::dia:
        fechaReferencia = fechaReferencia.addMSecs(-kDiaMs);
        return;
    case ErpPeriodoFiltro::semana:
        fechaReferencia = fechaReferencia.addMSecs(-7 * kDiaMs);
        return;
    case ErpPeriodoFiltro::mes:
        fechaReferencia = inicioDelDia(primeroDelMes(r).addMonths(-1));
        return;
    case ErpPeriodoFiltro::anio:
        fechaReferencia = inicioDelDia(QDate(r.year() - 1, 1, 1));
        return;
    case ErpPeriodoFiltro::periodo:
        break;
    }
    // The new end is the old start, so consecutive ranges touch. Without both bounds there is
    // nothing to move.
    if (fechaInicio && fechaFin) {
        const qint64 largo = fechaInicio->msecsTo(*fechaFin);
        fechaInicio = fechaInicio->addMSecs(-largo);
        fechaFin = fechaFin->addMSecs(-largo);
    }
}

QString PeriodoErp::etiqueta(const QDateTime& ahora) const {
    if (filtroTodos) {
        return QStringLiteral("Histórico Completo");
    }
    const QDate r = fechaReferencia.date();
    switch (filtro) {
    case ErpPeriodoFiltro::dia:
        if (r == ahora.date()) {
            return QStringLiteral("Hoy (%1)").arg(diaMes(r));
        }
        if (r == ahora.addMSecs(-kDiaMs).date()) {
            return QStringLiteral("Ayer (%1)").arg(diaMes(r));
        }
        return QStringLiteral("%1, %2").arg(core::shortDayName(r.dayOfWeek()), diaMesAnio(r));
    case ErpPeriodoFiltro::semana: {
        const QDate lunes = lunesDe(r);
        // The ISO week number, under which the last days of December may already belong to week 1.
        return QStringLiteral("Semana %1 (%2 - %3)").arg(r.weekNumber()).arg(diaMes(lunes), diaMes(lunes.addDays(6)));
    }
    case ErpPeriodoFiltro::mes: {
        QString mes = core::formatDate(r, QStringLiteral("MMMM yyyy"));
        if (!mes.isEmpty()) {
            mes[0] = mes[0].toUpper();
        }
        return mes;
    }
    case ErpPeriodoFiltro::anio:
        return QString::number(r.year());
    case ErpPeriodoFiltro::periodo:
        break;
    }
    if (!fechaInicio || !fechaFin) {
        return QStringLiteral("Período Personalizado");
    }
    return QStringLiteral("%1 - %2").arg(diaMesAnio(fechaInicio->date()), diaMesAnio(fechaFin->date()));
}

} // namespace korvel::ui
