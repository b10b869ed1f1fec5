/*
 * Decides whether a scheduled rule is in force at a moment and what it does to a price. Times are
 * compared as minutes since midnight, and both price methods end in _ajustar, which clamps and
 * rounds.
 */
#include "app/domain/entities/precios/regla_precio_programado.h"

#include "app/core/utils/rounding.h"
#include "app/domain/entities/hora_del_dia.h"

#include <algorithm>

namespace korvel::domain {

int ReglaPrecioProgramado::_minutosDelDia(const QString& hora) {
    // Lenient on purpose: a rule typed as "10" starts at 10:00, and an unreadable text counts as midnight.
    const PartesHora partes = partesHora(hora.trimmed());
    // "10:30" gives 630.
    return partes.horas.value_or(0) * 60 + partes.minutos.value_or(0);
}

bool ReglaPrecioProgramado::cruzaMedianoche() const {
    return _minutosDelDia(horaFin) < _minutosDelDia(horaInicio);
}

bool ReglaPrecioProgramado::estaActivaEn(const QDateTime& momento) const {
    if (!activo) {
        return false;
    }
    const QTime hora = momento.time();
    const int ahora = hora.hour() * 60 + hora.minute();
    const int inicio = _minutosDelDia(horaInicio);
    const int fin = _minutosDelDia(horaFin);
    const int dia = momento.date().dayOfWeek();
    const auto esDia = [this](int d) { return std::ranges::find(diasSemana, d) != diasSemana.end(); };

    // For 22:00 to 02:00 (1320 to 120) on day 6, Sunday at 01:00 is minute 60: day 7 is not
    // chosen, but the previous day 6 is and 60 <= 120, so the rule is active.
    if (fin < inicio) {
        const int diaAnterior = dia == 1 ? 7 : dia - 1;
        return (esDia(dia) && ahora >= inicio) || (esDia(diaAnterior) && ahora <= fin);
    }
    // Both ends are inclusive and seconds are dropped, so an end of 23:59 covers 23:59:59.
    return esDia(dia) && inicio <= ahora && ahora <= fin;
}

double ReglaPrecioProgramado::_ajustar(double precio, double ajuste) const {
    const double resultado = tipoAjuste == TipoAjustePrecio::aumento ? precio + ajuste : precio - ajuste;
    if (resultado < 0) {
        return 0.0;
    }
    return core::roundMoney(resultado, 0);
}

double ReglaPrecioProgramado::calcularPrecioAjustado(double precio) const {
    if (precio <= 0) {
        return precio;
    }
    // 15 per cent of 200 is 30, giving 230 or 170.
    const double ajuste = unidadCalculo == UnidadCalculoPrecio::porcentaje ? valor / 100.0 * precio : valor;
    return _ajustar(precio, ajuste);
}

double ReglaPrecioProgramado::calcularPrecioModificadorAjustado(double precio) const {
    if (precio <= 0) {
        return 0.0;
    }
    if (unidadCalculo == UnidadCalculoPrecio::montoFijo) {
        return precio;
    }
    return _ajustar(precio, valor / 100.0 * precio);
}

} // namespace korvel::domain
