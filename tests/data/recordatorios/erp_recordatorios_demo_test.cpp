// The demo's reminders: one overdue, one due tomorrow at a time of day, one postponed and one done, dated from
// Mexico City's today; applying the file again changes nothing.

#include "localplatform/server/migrations.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

// Gives the first cell as text, or an empty string when there is no row or the cell is empty, so
// missing data fails the comparison instead of reading a row that does not exist.
std::string uno(localplatform::PgConnection& db, const std::string& sql) {
    const auto r = db.exec(sql);
    return r.rows() == 0 || r.value(0, 0).empty() ? std::string() : r.text(0, 0);
}

TEST(ErpRecordatoriosDemoTest, CuatroRecordatoriosVencidoMananaPospuestoYHecho) {
    // Runs its own platform loaded with the demo files, because the test applies one of them
    // again.
    OwnedLocalPlatform owned(sourceDir() + QStringLiteral("/localplatform/demo/demo_data.sql"),
                             sourceDir() + QStringLiteral("/localplatform/demo/demo_rtdb.json"));
    ASSERT_TRUE(owned.error().isEmpty()) << owned.error().toStdString();
    localplatform::PgConnection db(owned.platform().databaseUrl.toStdString());
    // Flattens each reminder to id/state/days from today/time/completed/notify, earliest due
    // first. Subtracting dates gives whole days, so -3 is three days overdue and 1 is tomorrow,
    // whatever day the test runs.
    const std::string recordatorios =
        "select string_agg(id_recordatorio || '/' || estado || '/' || "
        "(fecha_limite - (now() at time zone 'America/Mexico_City')::date) || '/' || coalesce(hora_limite::text, '-') "
        "|| '/' || (fecha_completado is not null) || '/' || notificar_local, ',' order by fecha_limite) "
        "from erp_recordatorios where id_negocio = 'demo-negocio'";
    const std::string esperado =
        "demo-recordatorio-refrigerador/completado/-6/11:00:00/true/true,demo-recordatorio-iva/pendiente/-3/-/false/"
        "true,demo-recordatorio-gas/pendiente/1/09:00:00/false/true,demo-recordatorio-licencia/pospuesto/10/-/false/"
        "true";
    EXPECT_EQ(uno(db, recordatorios), esperado);
    EXPECT_EQ(uno(db, "select p.nombre from erp_recordatorios r join proveedores p using (id_proveedor) "
                      "where r.id_recordatorio = 'demo-recordatorio-gas'"),
              "Gas del Bajío");
    // Rows added twice would appear as extra entries in the joined text, and shifted dates as
    // other day counts.
    localplatform::applySqlFile(db, sourceDir() + QStringLiteral("/localplatform/demo/0890_recordatorios.sql"));
    EXPECT_EQ(uno(db, recordatorios), esperado);
}

} // namespace
} // namespace korvel::test
