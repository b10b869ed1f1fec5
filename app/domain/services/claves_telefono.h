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

// The forms a number takes where staff reach a person from an order (the WhatsApp chips, a call).

// WhatsApp's click-to-chat number: "52" and the last 10 digits; none with fewer than 10 digits (so the chip that
// opens it shows only when there is one).
std::optional<QString> telefonoWhatsApp52(const QString& texto);

// What a call dials: every digit of the text, nothing else ("" without digits).
QString telefonoLlamada(const QString& texto);

// A number of exactly 10 digits, as its digits; none with more or fewer.
std::optional<QString> telefonoExacto10(const QString& texto);

} // namespace korvel::domain
