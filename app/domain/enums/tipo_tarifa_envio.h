#pragma once

#include <QString>

namespace korvel::domain {

// Kind of delivery fee chosen on a ticket; the wire text is the member's name.
enum class TipoTarifaEnvio {
    estandar,
    gratis,
    especial,
};

QString toWire(TipoTarifaEnvio value);
// Exact, case-sensitive member name; anything else gives estandar.
TipoTarifaEnvio tipoTarifaEnvioFromWire(const QString& text);
// Label on the ticket's fee choice.
QString etiqueta(TipoTarifaEnvio value);

} // namespace korvel::domain
