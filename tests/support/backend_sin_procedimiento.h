#pragma once

#include "app/core/errors/korvel_exception.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>

namespace korvel::test {

// A proxy rule that answers every call of `funcion` as a backend that lacks it (PGRST202), so the client's path
// without the procedure runs against the real tables.
inline FaultRule reglaSinProcedimiento(const std::string& funcion) {
    FaultRule regla;
    regla.match.pathContains = "/rest/v1/rpc/" + funcion;
    regla.mode = FaultMode::canned;
    regla.status = 404;
    regla.times = -1;
    regla.body = R"({"code":"PGRST202","message":"Could not find the function","details":null,"hint":null})";
    return regla;
}

// While it lives, the test's stand-in takes a direct write of a group's balance, as a backend without the money
// procedures does (this one moves balances only through them). The test's own stand-in, so no other test sees it.
class BalancesSinProcedimiento {
public:
    BalancesSinProcedimiento() { reglas("'{}'"); }
    ~BalancesSinProcedimiento() { reglas("array['balance']"); }
    BalancesSinProcedimiento(const BalancesSinProcedimiento&) = delete;
    BalancesSinProcedimiento& operator=(const BalancesSinProcedimiento&) = delete;

private:
    static void reglas(const std::string& cerradas) {
        localplatform::PgConnection(localPlatform().databaseUrl.toStdString())
            .exec("select korvel_private.reglas_de_rol('grupos_negocio', 'id_negocio', '{libro,cajero}', 'libro', "
                  "'libro', 'libro', " +
                  cerradas + ")");
    }
};

// Expects `paso` to fail with exactly `mensaje`.
template <typename Paso>
void fallaCon(Paso paso, const QString& mensaje) {
    try {
        paso();
        ADD_FAILURE() << "no falló; se esperaba: " << mensaje.toStdString();
    } catch (const core::KorvelException& error) {
        EXPECT_EQ(error.message(), mensaje);
    }
}

} // namespace korvel::test
