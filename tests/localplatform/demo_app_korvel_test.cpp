// The demo's consumer app: the business is published with delivery and pick-up, a delivery fee and a free-delivery
// minimum with centavos, the take-away fare left at 0 and "Postres" not shown; applying the file again, after the
// owner changed them, changes nothing. The two publishing procedures keep each business to its administrators.

#include "localplatform/server/migrations.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

// Returns the first column of the first row as text, and an empty string when there is no row or
// no value. Queries that need several values therefore join them into one text.
std::string uno(localplatform::PgConnection& db, const std::string& sql) {
    const auto r = db.exec(sql);
    return r.rows() == 0 || r.value(0, 0).empty() ? std::string() : r.text(0, 0);
}

// Starts a platform of its own from the demo files, so the changes made here do not reach other
// tests.
TEST(DemoAppKorvelTest, PublishedWithCentavosAndOneHiddenCategoryOnce) {
    OwnedLocalPlatform owned(sourceDir() + QStringLiteral("/localplatform/demo/demo_data.sql"),
                             sourceDir() + QStringLiteral("/localplatform/demo/demo_rtdb.json"));
    ASSERT_TRUE(owned.error().isEmpty()) << owned.error().toStdString();
    localplatform::PgConnection db(owned.platform().databaseUrl.toStdString());
    // concat_ws skips nulls, so an unset column would shorten the text and fail the comparison.
    // The amounts are compared as text, which also checks their centavos: 35.50 would not match
    // 35.5.
    const std::string negocio =
        "select concat_ws('/', b2c_habilitado::text, b2c_domicilio_habilitado::text, b2c_recoger_habilitado::text, "
        "tarifa_envio_base::text, tarifa_envio_llevar::text, envio_gratis_minimo::text) from negocios "
        "where id = 'demo-negocio'";
    EXPECT_EQ(uno(db, negocio), "true/true/true/35.50/0/349.90");
    // One name in the result means that exactly one category is hidden; with none hidden
    // string_agg gives null and uno() an empty string.
    EXPECT_EQ(uno(db, "select string_agg(nombre, ',' order by nombre) from categorias "
                      "where id_negocio = 'demo-negocio' and not publicado_b2c"),
              "Postres");

    // The owner publishes Postres again and changes the fee: a later start keeps that.
    db.exec("update categorias set publicado_b2c = true where id_categoria = 'demo-cat-postres'");
    // 500 differs from the seeded 349.90, so a file that set the minimum again would show in the
    // last check.
    db.exec("update negocios set envio_gratis_minimo = 500 where id = 'demo-negocio'");
    localplatform::applySqlFile(db, sourceDir() + QStringLiteral("/localplatform/demo/0640_app_korvel.sql"));
    EXPECT_EQ(uno(db, "select count(*) from categorias where id_negocio = 'demo-negocio' and not publicado_b2c"), "0");
    EXPECT_EQ(uno(db, "select envio_gratis_minimo from negocios where id = 'demo-negocio'"), "500");
}

TEST(DemoAppKorvelTest, OnlyTheBusinessAdministratorsPublish) {
    OwnedLocalPlatform owned(sourceDir() + QStringLiteral("/localplatform/demo/demo_data.sql"),
                             sourceDir() + QStringLiteral("/localplatform/demo/demo_rtdb.json"));
    ASSERT_TRUE(owned.error().isEmpty()) << owned.error().toStdString();
    localplatform::PgConnection db(owned.platform().databaseUrl.toStdString());
    // Runs one statement as the app user described by the claims and returns "ok" or the error
    // text. The role and the claims are set for the transaction only, so commit or rollback gives
    // the connection its own rights back, and uno() can then read without row rules in the way.
    // The claims are put between single quotes in the SQL, so they must not contain one.
    const auto como = [&](const std::string& claims, const std::string& sql) {
        db.exec("begin");
        db.exec("set local role authenticated");
        db.exec("select set_config('request.jwt.claims', '" + claims + "', true)");
        try {
            db.exec(sql);
            db.exec("commit");
            return std::string("ok");
        } catch (const std::exception& error) {
            // After an error PostgreSQL refuses further statements until the transaction ends, so
            // without the rollback the next call would fail for the wrong reason.
            db.exec("rollback");
            return std::string(error.what());
        }
    };
    const std::string cajero =
        R"({"sub":"demo-cajero","id_negocio":"demo-negocio","id_empleado":"demo-cajero","rol_app":"cajero"})";
    const std::string duena =
        R"({"sub":"demo-dueno","id_negocio":"demo-negocio","id_empleado":"demo-dueno","rol_app":"admin"})";
    // Not limited to the demo business, so a category published or hidden anywhere by a refused
    // call would show.
    const std::string publicadas =
        "select string_agg(id_categoria, ',' order by id_categoria) from categorias where publicado_b2c";
    const std::string antes = uno(db, publicadas);
    // Three different refusals: a cashier in her own business, an administrator naming another
    // business, and an administrator naming a category that is not hers.
    EXPECT_NE(como(cajero, "select fn_publicar_todo_b2c('demo-negocio', false)"), "ok");
    EXPECT_NE(como(duena, "select fn_publicar_categoria_b2c('otro-negocio', 'demo-cat-tacos', false)"), "ok");
    EXPECT_NE(como(duena, "select fn_publicar_categoria_b2c('demo-negocio', 'categoria-ajena', true)"), "ok");
    EXPECT_EQ(uno(db, publicadas), antes) << "nothing changed";

    // Publishing a category has to carry over to its products. bool_and over no products is null,
    // which uno() turns into an empty string, so an empty category would not pass.
    EXPECT_EQ(como(duena, "select fn_publicar_categoria_b2c('demo-negocio', 'demo-cat-postres', true)"), "ok");
    EXPECT_EQ(uno(db, "select bool_and(publicado_b2c)::text from productos where id_categoria = 'demo-cat-postres'"),
              "true");
    EXPECT_EQ(como(duena, "select fn_publicar_todo_b2c('demo-negocio', false)"), "ok");
    EXPECT_EQ(uno(db, "select count(*) from productos where id_negocio = 'demo-negocio' and publicado_b2c"), "0");
}

} // namespace
} // namespace korvel::test
