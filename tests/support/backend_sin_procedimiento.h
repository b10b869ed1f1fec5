#pragma once

#include "app/core/errors/korvel_exception.h"
#include "tests/support/fault_proxy.h"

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
