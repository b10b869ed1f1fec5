// The demo's audit and accounts: the bank keys, the business's receipts in every state with their pictures' addresses
// on this run's object store, activity entries, and the demo fleet's delivered errands and reports, which its manager
// reads; applying the file again changes nothing.

#include "localplatform/server/migrations.h"
#include "localplatform/server/pg_connection.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

std::string uno(localplatform::PgConnection& db, const std::string& sql) {
    const auto r = db.exec(sql);
    return r.rows() == 0 || r.value(0, 0).empty() ? std::string() : r.text(0, 0);
}

TEST(DemoAuditoriaTest, TheDemoHasReceiptsActivityAndTheFleetsAccounts) {
    OwnedLocalPlatform owned(sourceDir() + QStringLiteral("/localplatform/demo/demo_data.sql"),
                             sourceDir() + QStringLiteral("/localplatform/demo/demo_rtdb.json"));
    ASSERT_TRUE(owned.error().isEmpty()) << owned.error().toStdString();
    localplatform::PgConnection db(owned.platform().databaseUrl.toStdString());
    EXPECT_EQ(uno(db, "select count(*) from configuraciones_globales where clave like 'cuenta_deposito_%'"), "3");
    EXPECT_EQ(uno(db, "select string_agg(estado, ',' order by estado) from liquidaciones_negocio "
                      "where id_negocio = 'demo-negocio'"),
              "aprobada,autorizado,pendiente,rechazado");
    EXPECT_EQ(uno(db, "select count(*) from registro_actividad where id_registro like 'demo-actividad-%'"), "4");
    const std::string antes = uno(db, "select string_agg(id_liquidacion || estado || monto, ',' order by 1) "
                                      "from liquidaciones_negocio");
    localplatform::applySqlFile(db, sourceDir() + QStringLiteral("/localplatform/demo/0760_auditoria_cuentas.sql"));
    EXPECT_EQ(
        uno(db, "select string_agg(id_liquidacion || estado || monto, ',' order by 1) from liquidaciones_negocio"),
        antes);

    const LocalPlatform& lp = owned.platform();
    const auto leer = [&](const std::string& uid, const std::string& ruta) {
        const std::string token = lp.mintToken({{"sub", uid}, {"role", "authenticated"}}).toStdString();
        return httpRequest("GET", lp.supabaseUrl.toStdString() + "/rest/v1/" + ruta,
                           {"apikey: " + lp.supabaseAnonKey.toStdString(), "Authorization: Bearer " + token});
    };
    // The receipt's picture is on this run's object store (scripts/platform copies the demo's pictures there).
    const HttpReply recibos = leer("demo-dueno", "liquidaciones_negocio?select=url_comprobante&estado=eq.pendiente");
    ASSERT_EQ(recibos.status, 200) << recibos.body;
    const std::string url = recibos.json().at(0)["url_comprobante"].get<std::string>();
    EXPECT_EQ(url.rfind(lp.supabaseUrl.toStdString(), 0), 0u) << url;
    // The fleet's manager reads its delivered errands and its reports.
    const HttpReply mandados =
        leer("demo-flotilla-gerente", "ventas?select=folio,ganancia_flotilla,profiles(display_name)"
                                      "&id_flotilla=eq.demo-flotilla&estado_pedido=eq.entregado");
    ASSERT_EQ(mandados.status, 200) << mandados.body;
    EXPECT_EQ(mandados.json().size(), 3u) << mandados.body;
    EXPECT_EQ(leer("demo-flotilla-gerente", "liquidaciones_flotilla?select=estado").json().size(), 2u);
}

} // namespace
} // namespace korvel::test
