#pragma once

#include <QString>

#include <optional>

namespace korvel::domain {

// State of a cash cut; the wire string is the member name.
enum class CorteCajaEstado {
    abierta,
    cerrada,
};

QString toWire(CorteCajaEstado value);
// `cerrada` only for exactly "cerrada"; anything else, and an absent value, is `abierta`.
CorteCajaEstado corteCajaEstadoFromWire(const std::optional<QString>& wire);

} // namespace korvel::domain
