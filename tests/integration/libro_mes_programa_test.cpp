// The demo's ledger month in the running program, on a stand-in of its own with the demo data: the owner signed in,
// the ledger loaded through the program's `ErpProvider`, last month's figures as the ledger works them out (the
// totals, income and expenses by main category, the drawer's outflows by concept, the breakdown by method
// consolidated and per group) and the group balances the same entries leave; then a transfer of 10.50 through
// the provider, sent twice under one operation id, moving the money once.

#include "app/core/utils/clock.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/widgets/erp_donut_chart.h"
#include "localplatform/server/migrations.h"
#include "localplatform/server/pg_connection.h"
#include "tests/integration/programa_demo_fixture.h"
#include "tests/support/test_paths.h"

namespace korvel::test {
namespace {

using Par = std::pair<QString, double>;

class LibroMesProgramaTest : public ProgramaDemoTest {};

double balanceDe(const ui::ErpProvider& erp, const char* idGrupo) {
    for (const auto& g : erp.grupos()) {
        if (g.idGrupo == QLatin1String(idGrupo)) {
            return g.balance;
        }
    }
    return -1;
}

TEST_F(LibroMesProgramaTest, LastMonthsFiguresAndBalancesComeFromTheDemoEntriesAndATransferMovesOnce) {
    signDeviceIn(u"demo-dueno"_s);
    const auto programa = arrancar();
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"PinLoginScreen"_s); }, std::chrono::seconds(30)));
    auto erp = programa->startup->container()->get<ui::ErpProvider>();
    ASSERT_TRUE(esperar(erp->cargarDatos(u"demo-negocio"_s, true)));
    ASSERT_EQ(erp->status(), ui::ErpStatus::loaded);

    erp->setFiltroPeriodo(ui::ErpPeriodoFiltro::mes);
    erp->setFechaReferencia(core::Clock::now().addMonths(-1));
    const ui::ErpEstado& libro = erp->estado();
    EXPECT_DOUBLE_EQ(libro.totalIngresosPeriodo(), 7930.50);
    EXPECT_DOUBLE_EQ(libro.totalGastosPeriodo(), 3868.80);
    EXPECT_DOUBLE_EQ(libro.balanceNetoPeriodo(), 4061.70);
    // Newest first: the order in which each main category first occurs.
    EXPECT_EQ(libro.montosPorCategoriaIngresos(),
              (std::vector<Par>{
                  {"demo-erpcat-ventas", 1730.50}, {"demo-erpcat-entradas-caja", 200}, {"demo-erpcat-capital", 6000}}));
    EXPECT_EQ(libro.montosPorCategoriaGastos(),
              (std::vector<Par>{
                  {"demo-erpcat-salidas-caja", 137.75}, {"demo-erpcat-insumos", 731.05}, {"demo-erpcat-renta", 3000}}));
    const auto& salidas = libro.salidasCajaAgrupadasPorConcepto();
    ASSERT_EQ(salidas.size(), 2u);
    EXPECT_EQ(salidas[0].concepto, u"hielo");
    EXPECT_EQ(salidas[0].cantidad, 2);
    EXPECT_DOUBLE_EQ(salidas[0].total, 125.50);
    EXPECT_EQ(salidas[1].concepto, u"Bolsas");
    EXPECT_DOUBLE_EQ(salidas[1].total, 12.25);
    // Over every loaded entry: the month's, less the suppliers' expenses two months back (888.10 cash, 1,450 by
    // transfer).
    EXPECT_EQ(libro.desglosePorMetodoPago(),
              (std::vector<Par>{{"efectivo", 103.90}, {"transferencia", 1550}, {"tarjeta", 69.70}}));
    // The kitchen: its own entries, its 60 % of the rent and the 500 it sent to desserts.
    EXPECT_EQ(libro.desglosePorMetodoPago(u"demo-grupo-cocina"_s),
              (std::vector<Par>{{"efectivo", 1044.75}, {"transferencia", 2700}, {"tarjeta", -410.30}}));
    EXPECT_EQ(libro.desglosePorMetodoPago(u"demo-grupo-postres"_s),
              (std::vector<Par>{{"efectivo", -12.25}, {"transferencia", 50}, {"tarjeta", 0}}));
    // The balances the procedures kept are those same sums.
    EXPECT_DOUBLE_EQ(balanceDe(*erp, "demo-grupo-cocina"), 3334.45);
    EXPECT_DOUBLE_EQ(balanceDe(*erp, "demo-grupo-barra"), 689.50);
    EXPECT_DOUBLE_EQ(balanceDe(*erp, "demo-grupo-postres"), 37.75);

    erp->seleccionarGrupo(u"demo-grupo-cocina"_s);
    EXPECT_DOUBLE_EQ(libro.totalGastosPeriodo(), 2616.05);
    EXPECT_DOUBLE_EQ(libro.balanceNetoPeriodo(), 3834.45);
    EXPECT_EQ(libro.nombreGrupoActivo(), u"Cocina");

    // A transfer through the provider, sent again under the same operation: the money moves once.
    const QString operacion = nuevoId();
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(esperar(erp->transferirFondos(u"demo-grupo-barra"_s, u"demo-grupo-postres"_s, u"demo-dueno"_s,
                                                  u"Servilletas"_s, 10.50, operacion)));
    }
    EXPECT_EQ(erp->status(), ui::ErpStatus::loaded);
    EXPECT_DOUBLE_EQ(balanceDe(*erp, "demo-grupo-barra"), 679.00);
    EXPECT_DOUBLE_EQ(balanceDe(*erp, "demo-grupo-postres"), 48.25);
    EXPECT_EQ(libro.desglosePorMetodoPago(u"demo-grupo-barra"_s),
              (std::vector<Par>{{"efectivo", -40.50}, {"transferencia", 239.50}, {"tarjeta", 480}}));
    const Json filas = admin->from("erp_transacciones")
                           .select("descripcion")
                           .eq("id_negocio", "demo-negocio")
                           .eq("monto", 10.5)
                           .execute();
    EXPECT_EQ(filas.size(), 2u);
}

// The dashboard's expense donut over the same month: one slice per main expense category, largest first in its
// stored colour, the month's total in the middle once grown.
TEST_F(LibroMesProgramaTest, TheExpenseDonutPaintsLastMonthsCategoriesLargestFirst) {
    signDeviceIn(u"demo-dueno"_s);
    const auto programa = arrancar();
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"PinLoginScreen"_s); }, std::chrono::seconds(30)));
    auto erp = programa->startup->container()->get<ui::ErpProvider>();
    ASSERT_TRUE(esperar(erp->cargarDatos(u"demo-negocio"_s, true)));
    erp->setFiltroPeriodo(ui::ErpPeriodoFiltro::mes);
    erp->setFechaReferencia(core::Clock::now().addMonths(-1));
    const ui::ErpEstado& libro = erp->estado();
    std::unique_ptr<ui::erp::ErpDonutChart> dona(
        ui::erp::ErpDonutChart::fromCategorias(libro.categoriasPrincipalesGastos(), u"Total Egresos"_s,
                                               libro.montosPorCategoriaGastos(), libro.totalGastosPeriodo()));
    const auto color = [](const char* texto) { return core::ErpIconHelper::parseColor(QString::fromLatin1(texto)); };
    ASSERT_EQ(dona->segmentos().size(), 3u);
    EXPECT_DOUBLE_EQ(dona->segmentos()[0].monto, 3000);
    EXPECT_EQ(dona->segmentos()[0].color, color("#EC4899"));
    EXPECT_DOUBLE_EQ(dona->segmentos()[1].monto, 731.05);
    EXPECT_EQ(dona->segmentos()[1].color, color("#F59E0B"));
    EXPECT_DOUBLE_EQ(dona->segmentos()[2].monto, 137.75);
    EXPECT_EQ(dona->segmentos()[2].color, color("#EF4444"));
    dona->animacion().setProgreso(1.0);
    EXPECT_EQ(dona->textoMonto(), u"$3,868.80"_s);
    EXPECT_EQ(dona->textoConteo(), u"3 categorías"_s);
    // The rent's arc covers the first three quarters from twelve o'clock: three o'clock is pink.
    const QImage img = dona->grab().toImage();
    const double r = ui::charts::radioAnillo(img.width());
    EXPECT_EQ(img.pixelColor(qRound(img.width() / 2.0 + r), img.height() / 2).rgb(), color("#EC4899").rgb());
}

} // namespace
} // namespace korvel::test
