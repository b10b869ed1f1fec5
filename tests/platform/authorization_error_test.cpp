/*
 * Checks how exceptions are sorted into authorization errors and, more narrowly, revocation
 * errors. A table pairs a factory for each exception with the two expected answers, and one loop
 * builds the exception and asks both functions. Several rows put a status number or a revocation
 * word where it must not count, so that matching on message text alone would fail.
 */
#include "app/platform/authorization_error.h"

#include "app/domain/errors/ventas_errors.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/functions/functions_exception.h"
#include "app/platform/http/network_exception.h"
#include "app/platform/realtime/realtime_exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace korvel;
using platform::BackendException;

namespace {

struct Caso {
    const char* nombre;
    // A factory and not the exception itself, because the initializer list copies its rows and a
    // unique_ptr cannot be copied. The base pointer also makes the checks work from the dynamic
    // type.
    std::function<std::unique_ptr<std::exception>()> error;
    bool autorizacion;
    // In each row where this is true, autorizacion is true as well: a revocation is a special case
    // of a refusal.
    bool revocacion;
};

std::unique_ptr<std::exception> backend(const char* code, const char* message, int status) {
    return std::make_unique<BackendException>(QString::fromUtf8(code), QString::fromUtf8(message), QString(), QString(),
                                              status);
}

} // namespace

// Under P0001 the word counts alone or before a colon, but not as part of TERMINAL_REVOCADA_X, and
// not under 23505. A plain runtime_error with the word counts; the sale exception with the same
// text does not.
TEST(AuthorizationErrorTest, JudgedByStatusAndCodeNeverByText) {
    const std::vector<Caso> casos = {
        {"expired token", [] { return backend("PGRST301", "JWT expired", 401); }, true, false},
        {"row rule", [] { return backend("42501", "permission denied for table ventas", 403); }, true, false},
        {"forbidden without code", [] { return backend("", "Forbidden", 403); }, true, false},
        {"id holding 403", [] { return backend("23503", "venta 7f403a1e-0000-4000-8000-000000000401 no existe", 409); },
         false, false},
        {"id holding 401 in a rule", [] { return backend("P0001", "Pedido 4012 ya cobrado", 400); }, false, false},
        {"text naming JWT", [] { return backend("P0001", "El JWT del cliente no aplica aquí", 400); }, false, false},
        {"terminal revoked", [] { return backend("P0001", "TERMINAL_REVOCADA", 400); }, true, true},
        {"access off with detail", [] { return backend("P0001", "ACCESO_DESACTIVADO: empleado 3", 400); }, true, true},
        {"code inside a longer word", [] { return backend("P0001", "TERMINAL_REVOCADA_X", 400); }, false, false},
        {"revocation word under another code", [] { return backend("23505", "TERMINAL_REVOCADA", 409); }, false, false},
        {"realtime refused", [] { return std::make_unique<platform::RealtimeException>(401, "Permission denied"); },
         true, false},
        {"function permission",
         [] {
             // The status makes this an authorization error, while the word in the message makes
             // it a revocation too.
             return std::make_unique<platform::FunctionsException>(403, "PERMISSION_DENIED", "ACCESO_DESACTIVADO",
                                                                   core::json::Json(), "");
         },
         true, true},
        {"session function refusal", [] { return std::make_unique<std::runtime_error>("TERMINAL_REVOCADA"); }, true,
         true},
        {"network",
         [] {
             // The 403 here is only text in a timeout, so it must not be taken for a status.
             return std::make_unique<platform::NetworkException>(platform::NetworkException::Kind::Timeout, "403 s");
         },
         false, false},
        {"sale rule", [] { return std::make_unique<domain::VentaYaCobradaException>("TERMINAL_REVOCADA"); }, false,
         false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const auto error = caso.error();
        EXPECT_EQ(platform::isAuthorizationError(*error), caso.autorizacion);
        EXPECT_EQ(platform::isRevocationError(*error), caso.revocacion);
    }
}
