/*
 * Classifies an exception as a refusal of access, or more narrowly as a revocation, by its dynamic
 * type and then by status, code or text. The general test asks for revocation first, because one
 * can arrive with a code its own list lacks, such as P0001.
 */
#include "app/platform/authorization_error.h"

#include "app/platform/backend/backend_exception.h"
#include "app/platform/functions/functions_exception.h"
#include "app/platform/realtime/realtime_exception.h"

namespace korvel::platform {

namespace {

// The codes stand first in the raised text ("TERMINAL_REVOCADA", "ACCESO_DESACTIVADO: ...").
bool nombraRevocacion(const QString& text) {
    const QString limpio = text.trimmed().toUpper();
    for (const QLatin1String codigo : {QLatin1String("ACCESO_DESACTIVADO"), QLatin1String("TERMINAL_REVOCADA")}) {
        // Equality is tested first because at(codigo.size()) below needs one more character.
        if (limpio == codigo) {
            return true;
        }
        if (limpio.startsWith(codigo)) {
            const QChar siguiente = limpio.at(codigo.size());
            // The code must end here: "TERMINAL_REVOCADA: x" matches, "TERMINAL_REVOCADA_2" does
            // not.
            if (!siguiente.isLetterOrNumber() && siguiente != u'_') {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// A status or a code alone is enough, so a listed code counts whatever the HTTP status.
bool isAuthorizationError(int httpStatus, const QString& code) {
    return httpStatus == 401 || httpStatus == 403 || code == u"42501" || code == u"PGRST301" || code == u"PGRST302" ||
           code == u"PGRST303";
}

bool isAuthorizationError(const std::exception& error) {
    if (isRevocationError(error)) {
        return true;
    }
    if (const auto* backend = dynamic_cast<const BackendException*>(&error)) {
        return isAuthorizationError(backend->httpStatus(), backend->code());
    }
    if (const auto* realtime = dynamic_cast<const RealtimeException*>(&error)) {
        // Only the status can decide here, since an empty code matches none in the list.
        return isAuthorizationError(realtime->httpStatus(), QString());
    }
    if (const auto* functions = dynamic_cast<const FunctionsException*>(&error)) {
        return isAuthorizationError(functions->httpStatus(), QString()) ||
               functions->status() == u"PERMISSION_DENIED" || functions->status() == u"UNAUTHENTICATED";
    }
    return false;
}

bool isRevocationError(const std::exception& error) {
    if (const auto* backend = dynamic_cast<const BackendException*>(&error)) {
        // P0001 is PostgreSQL's general code for a raised exception, so the text must also name
        // the revocation.
        return backend->code() == u"P0001" && nombraRevocacion(backend->message());
    }
    if (const auto* functions = dynamic_cast<const FunctionsException*>(&error)) {
        return nombraRevocacion(functions->message());
    }
    // The application's other exceptions stop here, so their text is not searched for the codes.
    if (dynamic_cast<const core::KorvelException*>(&error) != nullptr) {
        return false;
    }
    // The session functions' own refusal carries the bare code as its text.
    return nombraRevocacion(QString::fromUtf8(error.what()));
}

} // namespace korvel::platform
