// The demo's cashier Lucía owes one credit ticket as a customer with her staff phone, so the accounts-receivable
// page shows her on the payroll; applying the file again changes nothing.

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

TEST(DemoCuentasPorCobrarTest, TheCashierOwesATicketUnderHerStaffPhone) {
    OwnedLocalPlatform owned(sourceDir() + QStringLiteral("/localplatform/demo/demo_data.sql"),
                             sourceDir() + QStringLiteral("/localplatform/demo/demo_rtdb.json"));
    ASSERT_TRUE(owned.error().isEmpty()) << owned.error().toStdString();
    localplatform::PgConnection db(owned.platform().databaseUrl.toStdString());
    const std::string deuda = "select c.nombre_completo || '/' || (v.total - v.monto_pagado) || '/' || e.rol "
                              "from ventas v join clientes c on c.id = v.id_cliente "
                              "join empleados_negocio e on e.telefono = c.telefono "
                              "where v.metodo_pago = 'credito' and c.id = 'demo-cliente-lucia'";
    EXPECT_EQ(uno(db, deuda), "Lucía Caja/102/cajero");
    localplatform::applySqlFile(db, sourceDir() + QStringLiteral("/localplatform/demo/0710_cuentas_por_cobrar.sql"));
    EXPECT_EQ(uno(db, "select count(*) from ventas where id_venta = 'demo-venta-credito-lucia'"), "1");
    EXPECT_EQ(uno(db, deuda), "Lucía Caja/102/cajero");
}

} // namespace
} // namespace korvel::test
