// What the drivers already took in cash for a sale's delivery, read over real HTTP from the stand-in: only the
// sale's exits booked to a driver count, in centavos; a failed read says so instead of reading as zero.

#include "app/data/datasources/remote/envios_entregados.h"
#include "app/platform/backend/backend_client.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/local_platform.h"
#include "tests/support/scripted_http_server.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QUuid>

using namespace std::chrono_literals;

namespace {

std::string nuevo() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

korvel::localplatform::PgConnection pg() {
    return korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString());
}

TEST(EnviosEntregadosTest, OnlyTheSalesExitsBookedToADriverCount) {
    const auto negocio = korvel::test::createTestBusiness(QStringLiteral("Envios Prueba"));
    const std::string idNegocio = negocio.id.toStdString();
    const std::string corte = nuevo();
    pg().exec("insert into cortes_caja (id_corte, id_negocio, id_usuario) values ($1, $2, $3)",
              {corte, idNegocio, negocio.owner.toStdString()});
    const std::string venta = nuevo();
    const std::string otra = nuevo();
    struct Movimiento {
        std::string idVenta;
        const char* tipo;
        const char* monto;
        const char* concepto; // empty: none
        const char* subtipo;  // empty: none
    };
    const Movimiento movimientos[] = {
        {venta, "salida", "35.50", "Envío", "envio_repartidor"},             // the driver's sub-kind
        {venta, "salida", "10.25", "Pago a REPARTIDOR Juan", ""},            // a concept naming the driver
        {venta, "salida", "0.01", "", "envio_repartidor"},                   // one centavo
        {venta, "salida", "99.00", "Compra de hielo", ""},                   // another exit of the sale
        {venta, "salida", "20.00", "Propina", "propina"},                    // a tip
        {venta, "entrada", "40.00", "Cobro repartidor", "envio_repartidor"}, // an income, not an exit
        {otra, "salida", "12.00", "Envío", "envio_repartidor"},              // another sale's driver
    };
    for (const auto& m : movimientos) {
        pg().exec("insert into movimientos_caja (id_corte, id_negocio, id_venta, tipo, monto, concepto, subtipo_salida)"
                  " values ($1, $2, $3, $4, $5::numeric, nullif($6, ''), nullif($7, ''))",
                  {corte, idNegocio, m.idVenta, m.tipo, m.monto, m.concepto, m.subtipo});
    }
    const auto backend =
        korvel::test::backendClientFor(korvel::test::localPlatform().supabaseUrl.toStdString(), negocio.token, 5s);
    EXPECT_NEAR(korvel::data::envioYaEntregado(*backend, QString::fromStdString(venta)), 45.76, 1e-9);
    EXPECT_NEAR(korvel::data::envioYaEntregado(*backend, QString::fromStdString(otra)), 12.00, 1e-9);
    EXPECT_EQ(korvel::data::envioYaEntregado(*backend, QString::fromStdString(nuevo())), 0.0);

    const auto sinRed = korvel::test::backendClientFor(
        "http://127.0.0.1:" + std::to_string(korvel::test::freeLoopbackPort()), negocio.token, 2s);
    EXPECT_ANY_THROW(korvel::data::envioYaEntregado(*sinRed, QString::fromStdString(venta)));
}

} // namespace
