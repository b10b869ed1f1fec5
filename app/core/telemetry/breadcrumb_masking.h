#pragma once

#include "app/core/json/json.h"

#include <QString>

namespace korvel::core {

// The text that replaces a hidden value.
inline constexpr const char* kValorOculto = "***[OCULTO]***";

// Whether a key names a credential: its lower-case form holds "password", "pin", "contrasena", "token",
// "cvv", "tarjeta", or a key, secret or authorization header name.
bool isSensitiveKey(const QString& key);

// A copy of breadcrumb data with the value of every sensitive key hidden, at any depth, and tokens or keys
// written inside text values (headers, bodies, URLs) masked.
json::Json maskBreadcrumbData(const json::Json& data);

// Free text (messages, bodies, header lines) with tokens, keys, PINs and passwords masked.
QString maskSensitiveText(const QString& text);

} // namespace korvel::core
