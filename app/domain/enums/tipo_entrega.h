#pragma once

#include <QString>

namespace korvel::domain {

// How an order is delivered; stored in the column `tipo_entrega`.
enum class TipoEntrega {
    local,
    llevar,
    domicilio,
    agendar,
};

// The wire string the backend stores.
QString toWire(TipoEntrega value);
// The member name ("llevar"); the text form is "TipoEntrega." followed by it.
QString name(TipoEntrega value);
QString textForm(TipoEntrega value);
// Exact comparison; "servicio" reads as agendar. Anything else throws InvalidArgumentError
// ("TipoEntrega desconocido: <text>").
TipoEntrega tipoEntregaFromWire(const QString& wire);

} // namespace korvel::domain
