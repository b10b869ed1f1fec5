/*
 * Works out the calendar side of the period pickers as plain functions of the dates and the "now"
 * passed in, so nothing here reads the clock. The week functions build Monday-to-Sunday rows, and
 * the rest take them as given. A custom range begins in rangoPersonalizadoInicial; the limit
 * functions then bound what can be picked, and a picked day is written back as its local midnight.
 */
#include "app/presentation/screens/erp/widgets/reglas_periodo.h"

#include "app/core/utils/formatters.h"

#include <array>

namespace korvel::ui::erp {

namespace {

// A year has 53 ISO weeks when it begins on a Thursday, or on a Wednesday in a leap year.
bool tiene53Semanas(int anio) {
    const int primero = QDate(anio, 1, 1).dayOfWeek();
    return primero == Qt::Thursday || (primero == Qt::Wednesday && QDate::isLeapYear(anio));
}

QDateTime medianoche(const QDate& dia) {
    return QDateTime(dia, QTime(0, 0));
}

const std::array<const char*, 12> kMesesCortos = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                                  "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};

} // namespace

// Monday 30 December 2024 is day 365: (365 - 1 + 10) / 7 gives 53, but 2024 has only 52 weeks, so
// it is week 1 of 2025. Monday 28 December 2020 also gives 53 and keeps it, since 2020 was a leap
// year begun on a Wednesday.
int numeroSemanaIso(const QDate& lunes) {
    const int numero = (lunes.dayOfYear() - lunes.dayOfWeek() + 10) / 7;
    return numero == 53 && !tiene53Semanas(lunes.year()) ? 1 : numero;
}

std::vector<SemanaErp> calcularSemanasDelMes(const QDate& mes) {
    const QDate primero(mes.year(), mes.month(), 1);
    const QDate ultimo = primero.addMonths(1).addDays(-1);
    std::vector<SemanaErp> semanas;
    semanas.reserve(6);
    // Steps back to the Monday on or before the 1st. March 2025 begins on a Saturday (6), so it
    // goes back 5 days to 24 February and yields six rows, the last from 31 March.
    for (QDate inicio = primero.addDays(1 - primero.dayOfWeek()); inicio <= ultimo; inicio = inicio.addDays(7)) {
        semanas.push_back({inicio, inicio.addDays(6), numeroSemanaIso(inicio)});
    }
    return semanas;
}

QString rangoSemana(const SemanaErp& semana) {
    const auto dia = [](const QDate& d) {
        return QStringLiteral("%1 %2").arg(d.day()).arg(core::shortMonthName(d.month()));
    };
    return dia(semana.inicio) + QStringLiteral(" - ") + dia(semana.fin);
}

bool semanaContiene(const SemanaErp& semana, const QDateTime& referencia) {
    return referencia > medianoche(semana.inicio).addSecs(-1) && referencia < medianoche(semana.fin.addDays(1));
}

bool semanaFutura(const SemanaErp& semana, const QDate& hoy) {
    return semana.inicio > hoy;
}

bool mesFuturo(int anio, int mes, const QDate& hoy) {
    return anio > hoy.year() || (anio == hoy.year() && mes > hoy.month());
}

QString etiquetaMesCorto(int mes) {
    // `mes` must be 1..12: the index is not checked.
    return QLatin1String(kMesesCortos[mes - 1]);
}

QString mesCortoAnio(const QDate& mes) {
    return QStringLiteral("%1 %2").arg(etiquetaMesCorto(mes.month())).arg(mes.year());
}

QString mesLargoAnio(const QDate& mes) {
    QString texto = core::formatDate(mes, QStringLiteral("MMMM yyyy"));
    if (!texto.isEmpty()) {
        texto[0] = texto[0].toUpper();
    }
    return texto;
}

RangoPersonalizado rangoPersonalizadoInicial(const PeriodoErp& periodo, const QDateTime& ahora) {
    RangoPersonalizado r;
    r.verTodos = periodo.filtroTodos;
    r.inicio = std::min(periodo.fechaInicio.value_or(ahora.addDays(-30)), ahora);
    r.fin = std::min(periodo.fechaFin.value_or(ahora), ahora);
    // A stored end without a start can precede the default start of 30 days ago; the start is then
    // pulled back to that end.
    if (r.fin < r.inicio) {
        r.inicio = r.fin;
    }
    return r;
}

LimitesDia limitesInicio(const RangoPersonalizado& rango, const QDateTime& ahora) {
    return {kPrimerDiaErp, std::min(rango.inicio, ahora).date(), ahora.date()};
}

LimitesDia limitesFin(const RangoPersonalizado& rango, const QDateTime& ahora) {
    return {std::min(rango.inicio, ahora).date(), std::min(rango.fin, ahora).date(), ahora.date()};
}

void elegirInicio(RangoPersonalizado& rango, const QDate& dia) {
    rango.inicio = medianoche(dia);
    if (rango.fin < rango.inicio) {
        rango.fin = rango.inicio;
    }
}

void elegirFin(RangoPersonalizado& rango, const QDate& dia) {
    // The start is left alone, as limitesFin offers no day before it.
    rango.fin = medianoche(dia);
}

} // namespace korvel::ui::erp
