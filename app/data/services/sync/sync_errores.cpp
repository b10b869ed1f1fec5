/*
 * Sorts a replay failure into one of four outcomes and extracts its text. The tests run from most
 * to least specific and the first match wins, so their order is part of the result; whatever
 * matches none is retried. The exception_ptr overloads rethrow to recover the object and need a
 * non-null pointer.
 */
#include "app/data/services/sync/sync_errores.h"

#include "app/domain/errors/ventas_errors.h"
#include "app/platform/authorization_error.h"
#include "app/platform/backend/backend_exception.h"

#include <nlohmann/json.hpp>

namespace korvel::data {

DesenlaceFallo clasificarFalloReplay(const std::exception& error) {
    if (platform::isRevocationError(error)) {
        return DesenlaceFallo::revocado;
    }
    if (const auto* backend = dynamic_cast<const platform::BackendException*>(&error)) {
        const QString& code = backend->code();
        // A row rule of another business or a withdrawn permission refuses this record, not the session.
        if (backend->httpStatus() == 403 || code == u"42501") {
            return DesenlaceFallo::apartar;
        }
        // Comes after the 403 and 42501 test: an error matching both must set aside the record,
        // not stop.
        if (platform::isAuthorizationError(error)) {
            return DesenlaceFallo::detener;
        }
        const bool regla = code == u"P0001";
        // SQLSTATE codes have five characters; class 22 is bad data and 23 a broken constraint, so
        // 23505 (duplicate key) is set aside.
        const bool datos = code.size() == 5 && (code.startsWith(u"22") || code.startsWith(u"23"));
        const bool peticion = code.startsWith(u"PGRST1") || code.startsWith(u"PGRST2");
        // PGRST116 and PGRST204 are exempt from the prefix rule and fall through to a retry.
        if (regla || datos || (peticion && code != u"PGRST116" && code != u"PGRST204")) {
            return DesenlaceFallo::apartar;
        }
        return DesenlaceFallo::reintentar;
    }
    if (platform::isAuthorizationError(error)) {
        return DesenlaceFallo::detener;
    }
    // Tested before the list below, so being off shift leads to a retry even if the type also
    // matched an entry there.
    if (dynamic_cast<const domain::EmpleadoFueraDeTurnoException*>(&error) != nullptr) {
        return DesenlaceFallo::reintentar;
    }
    if (dynamic_cast<const domain::VentaRechazadaException*>(&error) != nullptr ||
        dynamic_cast<const domain::VentaNoEntregableException*>(&error) != nullptr ||
        dynamic_cast<const domain::VentaNoCancelableException*>(&error) != nullptr ||
        dynamic_cast<const domain::VentaNoEncontradaException*>(&error) != nullptr ||
        dynamic_cast<const core::TypeError*>(&error) != nullptr ||
        dynamic_cast<const core::FormatError*>(&error) != nullptr ||
        dynamic_cast<const core::InvalidArgumentError*>(&error) != nullptr ||
        dynamic_cast<const nlohmann::json::exception*>(&error) != nullptr) {
        return DesenlaceFallo::apartar;
    }
    return DesenlaceFallo::reintentar;
}

DesenlaceFallo clasificarFalloReplay(std::exception_ptr error) {
    try {
        // Caught by reference, the error keeps its real type, which the dynamic_casts above depend
        // on.
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        return clasificarFalloReplay(e);
    } catch (...) {
        return DesenlaceFallo::reintentar;
    }
}

QString textoFallo(std::exception_ptr error) {
    try {
        // Handlers are tried in order, so text() is preferred over what().
        std::rethrow_exception(std::move(error));
    } catch (const core::KorvelException& e) {
        return e.text();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("error desconocido");
    }
}

} // namespace korvel::data
