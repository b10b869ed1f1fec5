// The demo's waste: two past records (one that took a unit of a variant, one that took nothing), the
// stock-controlled juice with variants in stock to register against; applying the file again changes nothing.

#include "localplatform/server/migrations.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

std::string uno(localplatform::PgConnection& db, const std::string& sql) {
    const auto r = db.exec(sql);
    return r.rows() == 0 || r.value(0, 0).empty() ? std::string() : r.text(0, 0);
}

TEST(ErpMermasDemoTest, TheDemoHasTwoPastRecordsAndAStockControlledDrinkWithVariantsInStock) {
    OwnedLocalPlatform owned(sourceDir() + QStringLiteral("/localplatform/demo/demo_data.sql"),
                             sourceDir() + QStringLiteral("/localplatform/demo/demo_rtdb.json"));
    ASSERT_TRUE(owned.error().isEmpty()) << owned.error().toStdString();
    localplatform::PgConnection db(owned.platform().databaseUrl.toStdString());
    const std::string registros =
        "select string_agg(id_merma || '/' || motivo || '/' || desconto_stock || '/' || unidades_descontadas || '/' || "
        "(fecha < current_date), ',' order by creado_en desc) from erp_mermas where id_negocio = 'demo-negocio'";
    const std::string esperado = "demo-merma-agua/consumo_interno/false/0/true,demo-merma-jugo/derrame/true/1/true";
    EXPECT_EQ(uno(db, registros), esperado);
    EXPECT_EQ(uno(db,
                  "select controlar_stock || '/' || (en_stock > 0) || '/' || count(v.*) filter (where v.stock > 0) "
                  "from productos p join producto_variantes v on v.id_producto = p.id where p.id = 'demo-prod-jugo' "
                  "group by p.id"),
              "true/true/2");
    localplatform::applySqlFile(db, sourceDir() + QStringLiteral("/localplatform/demo/0860_mermas.sql"));
    EXPECT_EQ(uno(db, registros), esperado);
}

} // namespace
} // namespace korvel::test
