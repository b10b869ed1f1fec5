#pragma once

#include "app/presentation/providers/erp/erp_periodo.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace korvel::ui::erp {

// What the period pickers list and where they start, apart from any widget. Dates local; "now" is given.

// One Monday-to-Sunday row of the week picker.
struct SemanaErp {
    QDate inicio; // the Monday
    QDate fin;    // the Sunday
    int numeroSemana = 0;
    bool operator==(const SemanaErp&) const = default;
};

// The ISO 8601 week number of a Monday.
int numeroSemanaIso(const QDate& lunes);
// Every week that touches the month of `mes`: 4 to 6, the first may start in the month before and the last end
// in the month after.
std::vector<SemanaErp> calcularSemanasDelMes(const QDate& mes);
// "24 feb - 2 mar".
QString rangoSemana(const SemanaErp& semana);
// Whether the reference instant falls inside the week (Monday 00:00 up to the next Monday).
bool semanaContiene(const SemanaErp& semana, const QDateTime& referencia);
// A week whose Monday is after today cannot be chosen.
bool semanaFutura(const SemanaErp& semana, const QDate& hoy);
// Month m (1..12) of year `anio` lies after today's month.
bool mesFuturo(int anio, int mes, const QDate& hoy);
// "ENE" .. "DIC".
QString etiquetaMesCorto(int mes);
// "MAR 2025" and "Marzo 2025" for the week picker's header and line.
QString mesCortoAnio(const QDate& mes);
QString mesLargoAnio(const QDate& mes);

// Where the custom-period picker starts: the stored range or the last 30 days up to now, never past now, the
// start never after the end.
struct RangoPersonalizado {
    bool verTodos = false;
    QDateTime inicio;
    QDateTime fin;
};
RangoPersonalizado rangoPersonalizadoInicial(const PeriodoErp& periodo, const QDateTime& ahora);

// The day choices of the custom range: the least, the starting and the greatest selectable day.
struct LimitesDia {
    QDate minimo;
    QDate inicial;
    QDate maximo;
};
inline const QDate kPrimerDiaErp{2020, 1, 1};
LimitesDia limitesInicio(const RangoPersonalizado& rango, const QDateTime& ahora);
LimitesDia limitesFin(const RangoPersonalizado& rango, const QDateTime& ahora);
// A chosen start day (midnight) later than the end moves the end to it.
void elegirInicio(RangoPersonalizado& rango, const QDate& dia);
void elegirFin(RangoPersonalizado& rango, const QDate& dia);

} // namespace korvel::ui::erp
