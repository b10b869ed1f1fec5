#pragma once

#include <QString>

namespace korvel::domain {

// Whether a sale is paid; stored in the column `estado_venta`.
enum class EstadoVenta {
    pendientePago,
    pagada,
    cancelada,
};

// The wire string the backend stores.
QString toWire(EstadoVenta value);
// The member name ("pagada"); the text form is "EstadoVenta." followed by it.
QString name(EstadoVenta value);
QString textForm(EstadoVenta value);
// Exact comparison ("pagada" in lower case is refused). Anything else throws InvalidArgumentError
// ("EstadoVenta desconocido: <text>").
EstadoVenta estadoVentaFromWire(const QString& wire);

} // namespace korvel::domain
