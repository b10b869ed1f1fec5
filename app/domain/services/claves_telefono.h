#pragma once

#include <QString>

#include <optional>

namespace korvel::domain {

// The phone keys of the customer and credit code. Each lookup uses one of these, never its own copy.

// Key of the customer records and their cache: digits only; more than 10 digits beginning with "52" lose those
// two; then only the last 10 remain. Fewer than 10 digits stay as they are; no digits give "".
QString normalizarTelefono(const QString& texto);

// What the identification dialog checks: digits only, a leading "52" dropped when more than 10 digits remain,
// without cutting to 10 (so a number too long stays too long and is refused).
QString telefonoIdentificacion(const QString& texto);

// Key of the receivables accounts: digits only; of 10 or more digits the last 10. None without digits.
std::optional<QString> telefonoCartera(const QString& texto);

// Same as telefonoCartera with "" for no digits (staff-debt matching and the limit check compare these).
QString telefono10(const std::optional<QString>& texto);

} // namespace korvel::domain
