#pragma once

#include <QString>

namespace korvel::domain {

// Kind of a cash movement; the wire string is the member name.
enum class TipoMovimientoCaja {
    entrada,
    salida,
    reembolso,
};

QString toWire(TipoMovimientoCaja value);
// Trimmed and lower-cased first; anything else throws InvalidArgumentError
// ("TipoMovimientoCaja desconocido: <text as passed>").
TipoMovimientoCaja tipoMovimientoCajaFromWire(const QString& wire);

} // namespace korvel::domain
