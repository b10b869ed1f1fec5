/*
 * Holds the product report's filters and turns them into the query's time window and id lists.
 * Dates and times are stored apart, as clock values of the sales day, and become instants only in
 * inicio and fin. The setters keep the filters consistent where they can, and consulta settles the
 * rest, so a query should be built from it rather than from the fields.
 */
#include "app/presentation/screens/reportes/reporte_productos_estado.h"

#include "app/core/utils/dia_negocio.h"
#include "app/core/utils/nombre_archivo.h"

#include <QTimeZone>

#include <algorithm>

namespace korvel::ui {

namespace {

// A QSet has no defined order, so sorting makes the same selection give the same list each time.
std::optional<QStringList> comoLista(const QSet<QString>& ids) {
    if (ids.isEmpty()) {
        return std::nullopt;
    }
    QStringList lista(ids.begin(), ids.end());
    lista.sort();
    return lista;
}

QSet<QString> comoConjunto(const QStringList& ids) {
    return QSet<QString>(ids.begin(), ids.end());
}

int minutosDelDia(const QTime& hora) {
    return hora.hour() * 60 + hora.minute();
}

} // namespace

QDate ReporteProductosEstado::fechaNegocio(const QDateTime& instante) {
    return core::dia_negocio::fechaDe(instante);
}

// QTimeZone takes seconds east of UTC, hence the negated offset; at UTC−6, midnight of the sales
// day is 06:00 UTC. Seconds in `hora` are dropped.
QDateTime ReporteProductosEstado::instanteNegocio(const QDate& fecha, const QTime& hora) {
    static const QTimeZone zona(static_cast<int>(-core::dia_negocio::kDesfaseSegundos));
    return QDateTime(fecha, QTime(hora.hour(), hora.minute()), zona);
}

void ReporteProductosEstado::establecerFiltroRapido(const QString& clave, const QDateTime& ahora) {
    const QDate hoy = fechaNegocio(ahora);
    if (clave == QLatin1String("ayer")) {
        fechaInicio = fechaNegocio(ahora.addSecs(-24 * 3600));
        fechaFin = fechaInicio;
    } else if (clave == QLatin1String("semana")) {
        // dayOfWeek is 1 on Monday, so a Wednesday (3) goes back 2 days and a Monday stays put.
        fechaInicio = hoy.addDays(-(hoy.dayOfWeek() - 1));
        fechaFin = hoy;
    } else if (clave == QLatin1String("mes")) {
        fechaInicio = QDate(hoy.year(), hoy.month(), 1);
        fechaFin = hoy;
    } else {
        fechaInicio = hoy;
        fechaFin = hoy;
    }
    filtroRapido = clave;
    resetearHorasDiaCompleto();
}

// The order of the two dates is not checked here; consulta deals with an end before the start.
void ReporteProductosEstado::elegirRango(const QDate& desde, const QDate& hasta) {
    filtroRapido = QStringLiteral("custom");
    fechaInicio = desde;
    fechaFin = hasta;
}

// Compared by the minute, and equal times are accepted: 14:00 to 14:00 covers that one minute.
// Over several days any pair is valid, since the end time belongs to a later date.
bool ReporteProductosEstado::elegirHora(bool esInicio, const QTime& hora) {
    if (unSoloDia()) {
        const int nueva = minutosDelDia(hora);
        if (esInicio ? nueva > minutosDelDia(horaFin) : nueva < minutosDelDia(horaInicio)) {
            return false;
        }
    }
    (esInicio ? horaInicio : horaFin) = QTime(hora.hour(), hora.minute());
    return true;
}

void ReporteProductosEstado::resetearHorasDiaCompleto() {
    horaInicio = QTime(0, 0);
    horaFin = QTime(23, 59);
}

// Replaces all three sets, so categories or exclusions picked before are lost, also when the
// partner is cleared.
void ReporteProductosEstado::elegirSocio(const std::optional<domain::SocioNegocio>& nuevo) {
    socio = nuevo;
    if (nuevo) {
        idsCategorias = comoConjunto(nuevo->idsCategorias);
        idsExcluidos = comoConjunto(nuevo->idsProductosExcluidos);
        idsIncluidos = comoConjunto(nuevo->idsProductosAdicionales);
    } else {
        idsCategorias.clear();
        idsExcluidos.clear();
        idsIncluidos.clear();
    }
}

bool ReporteProductosEstado::diaCompleto() const {
    return horaInicio == QTime(0, 0) && horaFin == QTime(23, 59);
}

QDateTime ReporteProductosEstado::inicio() const {
    return instanteNegocio(fechaInicio, horaInicio);
}

// Times are kept to the minute, so 23:59 has to become 23:59:59 to take in the day's last minute.
QDateTime ReporteProductosEstado::fin() const {
    return instanteNegocio(fechaFin, horaFin).addSecs(59);
}

ReporteProductosEstado::Consulta ReporteProductosEstado::consulta() const {
    Consulta c;
    c.inicio = inicio();
    c.fin = fin();
    // Can happen when a range of several days from 20:00 to 08:00 is narrowed to one day, because
    // elegirRango keeps the times. The window then runs from 20:00:00 to 20:01:00.
    if (c.fin < c.inicio) {
        c.fin = c.inicio.addSecs(60);
    }
    c.idsCategorias = comoLista(idsCategorias);
    c.idsExcluidos = comoLista(idsExcluidos);
    c.idsIncluidos = comoLista(idsIncluidos);
    return c;
}

QString ReporteProductosEstado::nombreDocumento(const QDate& hoy) const {
    // The partner's name is free text, so the whole name goes through nombreArchivoSeguro before
    // use.
    const QString quien = socio ? socio->nombre : QStringLiteral("General");
    return core::nombreArchivoSeguro(QStringLiteral("Reporte_") + quien + QLatin1Char('_') +
                                     hoy.toString(QStringLiteral("yyyyMMdd")));
}

} // namespace korvel::ui
