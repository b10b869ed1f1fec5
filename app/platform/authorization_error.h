#pragma once

#include <QString>

#include <exception>

namespace korvel::platform {

// Refused for want of a valid session or permission: HTTP 401 or 403, or the backend's permission code
// (42501) and token codes (PGRST301..PGRST303). Judged by status and code only: ids in a message text
// hold "401" or "403" often enough to make a text search useless.
bool isAuthorizationError(int httpStatus, const QString& code);

// The same over any failure a platform call throws (backend, realtime database, cloud functions); other
// failures are not authorisation errors.
bool isAuthorizationError(const std::exception& error);

// The operator's access was switched off or the terminal revoked: the backend raises ACCESO_DESACTIVADO or
// TERMINAL_REVOCADA as the message of a rule (P0001), the session functions as their error.
bool isRevocationError(const std::exception& error);

} // namespace korvel::platform
