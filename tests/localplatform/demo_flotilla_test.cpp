// The demo fleet: its manager with a profile and a hashed fleet PIN, two approved drivers holding cash, one
// operator; applying the file again changes nothing; the manager's fleet PIN signs in, and a cut of one driver
// retried with its key is recorded once.

#include "localplatform/server/migrations.h"
#include "localplatform/server/pg_connection.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

// No rows and an empty first cell both come back as an empty string, so a query that finds nothing
// fails its comparison instead of reading a cell that isn't there.
std::string uno(localplatform::PgConnection& db, const std::string& sql) {
    const auto r = db.exec(sql);
    return r.rows() == 0 || r.value(0, 0).empty() ? std::string() : r.text(0, 0);
}

TEST(DemoFlotillaTest, TheManagerSignsInWithTheFleetPinAndRecordsACutOnce) {
    OwnedLocalPlatform owned(sourceDir() + QStringLiteral("/localplatform/demo/demo_data.sql"),
                             sourceDir() + QStringLiteral("/localplatform/demo/demo_rtdb.json"));
    // Stops here when the platform did not start, since the connection below needs its database
    // URL.
    ASSERT_TRUE(owned.error().isEmpty()) << owned.error().toStdString();
    localplatform::PgConnection db(owned.platform().databaseUrl.toStdString());

    EXPECT_EQ(uno(db, "select rol || '/' || telefono from profiles where id = 'demo-flotilla-gerente'"),
              "fleet_manager/+525500000040");
    EXPECT_EQ(uno(db, "select count(*) from repartidores where id_flotilla = 'demo-flotilla' "
                      "and estado_aprobacion = 'aprobado' and deuda_plataforma > 0"),
              "2");
    // The doubled backslash reaches SQL as \_, a literal underscore; a bare _ in a like pattern
    // would match any single character.
    EXPECT_EQ(uno(db, "select count(*) from operadores_flotilla where id_flotilla = 'demo-flotilla' "
                      "and pin_acceso like '$2%' and token_qr like 'op\\_%'"),
              "1");
    EXPECT_EQ(uno(db, "select left(pin_acceso, 2) from flotillas where id = 'demo-flotilla'"), "$2");
    // Ordering by id makes the joined text comparable before and after the file is applied again.
    const std::string antes = uno(db, "select string_agg(id || deuda_plataforma, ',' order by id) from repartidores");
    localplatform::applySqlFile(db, sourceDir() + QStringLiteral("/localplatform/demo/0670_flotilla.sql"));
    EXPECT_EQ(uno(db, "select string_agg(id || deuda_plataforma, ',' order by id) from repartidores"), antes);

    const LocalPlatform& lp = owned.platform();
    const std::string token = lp.mintToken({{"sub", "demo-flotilla-gerente"}, {"role", "authenticated"}}).toStdString();
    // Calls a database function as the manager. A status other than 200 gives a null document, on
    // which value() throws, so a refused call fails the test instead of passing as an empty
    // answer.
    const auto llamar = [&](const std::string& funcion, const nlohmann::ordered_json& args) {
        const HttpReply r = httpRequest("POST", lp.supabaseUrl.toStdString() + "/rest/v1/rpc/" + funcion,
                                        {"apikey: " + lp.supabaseAnonKey.toStdString(),
                                         "Authorization: Bearer " + token, "Content-Type: application/json"},
                                        args.dump());
        return r.status == 200 ? r.json() : nlohmann::ordered_json();
    };
    // The same fleet id goes with both PINs, so the PIN alone decides whether the answer is the
    // manager or the operator.
    EXPECT_EQ(llamar("fn_login_flotilla", {{"p_id_flotilla", "demo-flotilla"}, {"p_pin", "246810"}}).value("tipo", ""),
              "gerente");
    EXPECT_EQ(llamar("fn_login_flotilla", {{"p_id_flotilla", "demo-flotilla"}, {"p_pin", "135790"}}).value("tipo", ""),
              "operador");
    // Both calls send this same object: the repeated p_id_corte is what marks the second as a
    // retry.
    const nlohmann::ordered_json corte = {
        {"p_id_repartidor", "demo-flotilla-chofer-1"}, {"p_monto", 150}, {"p_id_corte", "corte-demo-prueba-1"}};
    // Each default is the opposite of the expected value, so an answer without the field fails
    // too.
    EXPECT_EQ(llamar("fn_liquidar_deuda_repartidor_flotilla", corte).value("repetido", true), false);
    EXPECT_EQ(llamar("fn_liquidar_deuda_repartidor_flotilla", corte).value("repetido", false), true);
    // One cut of 150 leaves 300.00; had the retry been charged as well, the debt would stand at
    // 150.00.
    EXPECT_EQ(uno(db, "select deuda_plataforma from repartidores where id = 'demo-flotilla-chofer-1'"), "300.00");
    EXPECT_EQ(uno(db, "select count(*) from cortes_repartidor_flotilla where id_repartidor = 'demo-flotilla-chofer-1'"),
              "1");
}

} // namespace
} // namespace korvel::test
