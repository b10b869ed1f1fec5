/*
 * Turns the delivery fee kind into wire text and a label with switches, and reads it back by
 * comparing against toWire itself, so both directions share one spelling.
 */
#include "app/domain/enums/tipo_tarifa_envio.h"

namespace korvel::domain {

QString toWire(TipoTarifaEnvio value) {
    switch (value) {
    case TipoTarifaEnvio::gratis:
        return QStringLiteral("gratis");
    case TipoTarifaEnvio::especial:
        return QStringLiteral("especial");
    case TipoTarifaEnvio::estandar:
        break;
    }
    return QStringLiteral("estandar");
}

TipoTarifaEnvio tipoTarifaEnvioFromWire(const QString& text) {
    // estandar is left out because it is the fallback; a new kind missing here would read back as
    // estandar.
    for (const TipoTarifaEnvio tipo : {TipoTarifaEnvio::gratis, TipoTarifaEnvio::especial}) {
        if (text == toWire(tipo)) {
            return tipo;
        }
    }
    return TipoTarifaEnvio::estandar;
}

QString etiqueta(TipoTarifaEnvio value) {
    switch (value) {
    case TipoTarifaEnvio::gratis:
        return QStringLiteral("Gratis");
    case TipoTarifaEnvio::especial:
        return QStringLiteral("Especial");
    case TipoTarifaEnvio::estandar:
        break;
    }
    return QStringLiteral("Estándar");
}

} // namespace korvel::domain
