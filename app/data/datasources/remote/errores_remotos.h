#pragma once

#include "app/core/errors/korvel_exception.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/network_exception.h"

#include <QString>

#include <exception>

namespace korvel::data {

// The Spanish message of our own errors, else the library's text.
inline QString textoError(const std::exception& error) {
    if (const auto* propio = dynamic_cast<const core::KorvelException*>(&error)) {
        return propio->message();
    }
    return QString::fromUtf8(error.what());
}

// A write whose answer never came may have been applied; a refused connection or an error answer was not.
inline bool resultadoIncierto(const std::exception& error) {
    const auto* red = dynamic_cast<const platform::NetworkException*>(&error);
    return red && red->kind() != platform::NetworkException::Kind::Connection;
}

// The backend refused with this code ("23505", "PGRST202", ...).
inline bool conCodigo(const std::exception& error, const char* codigo) {
    const auto* backend = dynamic_cast<const platform::BackendException*>(&error);
    return backend && backend->code() == QLatin1String(codigo);
}

} // namespace korvel::data
