/*
 * Answers the due-date questions of a recurring payment and converts its amount to a monthly
 * figure. The overloads without a date read the clock and pass the day to those that take one, so
 * each rule is written once.
 */
#include "app/domain/entities/erp/pago_habitual.h"

#include "app/domain/entities/erp/dias_hasta_vencimiento.h"

#include "app/core/utils/clock.h"

namespace korvel::domain {

namespace {

QDate hoyDelReloj() {
    return core::Clock::now().date();
}

} // namespace

int PagoHabitual::diasParaVencer() const {
    return diasParaVencer(hoyDelReloj());
}

bool PagoHabitual::venceHoy() const {
    return venceHoy(hoyDelReloj());
}

bool PagoHabitual::estaVencido() const {
    return estaVencido(hoyDelReloj());
}

bool PagoHabitual::porVencer() const {
    return porVencer(hoyDelReloj());
}

bool PagoHabitual::alDia() const {
    return alDia(hoyDelReloj());
}

int PagoHabitual::diasParaVencer(const QDate& hoy) const {
    return diasHastaVencimiento(proximaFecha, hoy);
}

bool PagoHabitual::porVencer(const QDate& hoy) const {
    if (!activo) {
        return false;
    }
    const int dias = diasParaVencer(hoy);
    // With recordatorioDiasAntes at 3, days 1 to 3 match; day 0 belongs to venceHoy and day 4 to
    // alDia.
    return dias > 0 && dias <= recordatorioDiasAntes;
}

double PagoHabitual::compromisoMensualNormalizado() const {
    if (frecuencia == u"semanal") {
        return montoEstimado * 4.33;
    }
    if (frecuencia == u"quincenal") {
        return montoEstimado * 2;
    }
    if (frecuencia == u"bimestral") {
        return montoEstimado / 2;
    }
    if (frecuencia == u"anual") {
        return montoEstimado / 12;
    }
    // "mensual" ends here, and so does any unlisted frequency.
    return montoEstimado;
}

} // namespace korvel::domain
