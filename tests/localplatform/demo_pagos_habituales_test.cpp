// The demo's five recurring payments, dated from today: rent overdue, power due today, the weekly ice due soon, the
// split produce order (shares of Cocina, Barra and Postres adding up to its estimate) and a paused one. Applied
// again, a template never booked is dated from the new day and a booked one is left as it stands.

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

TEST(DemoPagosHabitualesTest, FiveTemplatesDatedFromTodayAndABookedOneKeptOnReapply) {
    OwnedLocalPlatform owned(sourceDir() + QStringLiteral("/localplatform/demo/demo_data.sql"),
                             sourceDir() + QStringLiteral("/localplatform/demo/demo_rtdb.json"));
    ASSERT_TRUE(owned.error().isEmpty()) << owned.error().toStdString();
    localplatform::PgConnection db(owned.platform().databaseUrl.toStdString());
    const std::string estados =
        "select string_agg(id_pago_habitual || ':' || (proxima_fecha - (now() at time zone "
        "'America/Mexico_City')::date)"
        " || ':' || activo, ' ' order by id_pago_habitual) from erp_pagos_habituales where id_negocio = 'demo-negocio'";
    const std::string esperado = "demo-pago-hielo:2:true demo-pago-luz:0:true demo-pago-musica:20:false "
                                 "demo-pago-renta:-5:true demo-pago-verduras:9:true";
    EXPECT_EQ(uno(db, estados), esperado);
    EXPECT_EQ(
        uno(db, "select (sum((i ->> 'monto')::numeric) = p.monto_estimado)::text || ' ' || string_agg(g.nombre, ',' "
                "order by n) "
                "from erp_pagos_habituales p, jsonb_array_elements(p.distribucion_prorrateo) with ordinality x (i, n) "
                "join grupos_negocio g on g.id_grupo = i ->> 'id_grupo' "
                "where p.id_pago_habitual = 'demo-pago-verduras' group by p.monto_estimado"),
        "true Cocina,Barra,Postres");
    EXPECT_EQ(uno(db, "select count(*) from erp_pagos_habituales p join proveedores v using (id_proveedor) "
                      "where p.id_negocio = 'demo-negocio'"),
              "2");

    // The rent booked once; the power bill left from an earlier day.
    db.exec("update erp_pagos_habituales set proxima_fecha = proxima_fecha + 30, ultima_fecha_pago = now() "
            "where id_pago_habitual = 'demo-pago-renta'");
    db.exec(
        "update erp_pagos_habituales set proxima_fecha = proxima_fecha - 3 where id_pago_habitual = 'demo-pago-luz'");
    localplatform::applySqlFile(db, sourceDir() + QStringLiteral("/localplatform/demo/0881_pagos_habituales.sql"));
    EXPECT_EQ(uno(db, estados), "demo-pago-hielo:2:true demo-pago-luz:0:true demo-pago-musica:20:false "
                                "demo-pago-renta:25:true demo-pago-verduras:9:true");
}

} // namespace
} // namespace korvel::test
