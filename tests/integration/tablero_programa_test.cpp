// The shift's figures in the running program: a sale on the open register reaches the rail's summary when the
// rail's refresh is clicked, and "Reportes y Métricas" opens from the rail.

#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include "app/presentation/tablet/widgets/rail/tablet_rail.h"

#include <QCursor>
#include <QLabel>
#include <QToolButton>
#include <QWindow>

namespace korvel::test {
namespace {

// Runs the whole program against stored data: two sales are inserted straight into the open shift,
// then the rail is driven with the mouse until its summary shows them, and the reports screen is
// opened from the same rail. The steps depend on each other, since the sales need the shift's id,
// the refresh button needs the rail expanded, and the refresh must come after the insert.
class TableroProgramaTest : public ProgramaTest {};

TEST_F(TableroProgramaTest, ASaleOfTheShiftReachesTheRailAndTheReportsOpen) {
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    // Read once the counter is showing, because both sales must carry the id of the shift that is
    // open now; single() expects exactly one such row.
    const Json corte =
        admin->from("cortes_caja").select("id_corte").eq("id_negocio", negocio).eq("estado", "abierta").single();
    // A paid sale of 123.45 with 20.00 of delivery, and a partly paid one: 103.45 + 10.01.
    admin->from("ventas")
        .insert(Json::array({{{"id_negocio", negocio.toStdString()},
                              {"id_corte", corte["id_corte"]},
                              {"estado_venta", "Pagada"},
                              {"estado_pedido", "entregado"},
                              {"total", 123.45},
                              {"costo_envio", 20.00},
                              {"monto_pagado", 123.45}},
                             {{"id_negocio", negocio.toStdString()},
                              {"id_corte", corte["id_corte"]},
                              {"estado_venta", "pendiente_pago"},
                              {"estado_pedido", "recibido"},
                              {"total", 50.00},
                              {"costo_envio", 0},
                              {"monto_pagado", 10.01}}}))
        .execute();

    ui::TabletRail* rail = shell->rail();
    const QPoint sobreRiel = rail->tile(u"pos"_s)->mapTo(&programa->window, QPoint(10, 10));
    // Hovering over the rail is what expands it, so the refresh button is awaited before it is
    // clicked.
    QTest::mouseMove(&programa->window, sobreRiel);
    ASSERT_TRUE(waitUntil([&] { return rail->isExpanded() && rail->findChild<QToolButton*>(u"refrescarResumen"_s); }));
    auto* refrescar = rail->findChild<QToolButton*>(u"refrescarResumen"_s);
    QTest::mouseClick(refrescar, Qt::LeftButton);
    // Looks the label up on each call and gives an empty string while it is absent, so a wait
    // keeps polling instead of dereferencing null.
    const auto figura = [&](const QString& nombre) {
        auto* l = rail->findChild<QLabel*>(nombre);
        return l ? l->text() : QString();
    };
    // The count can come from the orders board first; the sales figure only from the dashboard's refresh.
    ASSERT_TRUE(waitUntil([&] { return figura(u"pedidosHoy"_s) == u"2"; }, std::chrono::seconds(20)))
        << figura(u"pedidosHoy"_s).toStdString();
    // 123.45 - 20.00 + 10.01 = 113.46. Counting the delivery would give 133.46, and counting the
    // second sale's full 50.00 would give 153.45, so "113" tells them apart without fixing how the
    // amount is formatted.
    EXPECT_TRUE(waitUntil([&] { return figura(u"ventasHoy"_s).contains(u"113"_s); }, std::chrono::seconds(20)))
        << figura(u"ventasHoy"_s).toStdString();
    saveScreenshot(programa->window, u"tablero_riel_resumen"_s);

    QTest::mouseClick(rail->tile(u"reports"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return programa->window.findChild<QWidget*>(u"ReportesScreen"_s) != nullptr; }));
    auto* reportes = programa->window.findChild<QWidget*>(u"ReportesScreen"_s);
    ASSERT_TRUE(waitUntil(
        [&] {
            auto* total = reportes->findChild<QLabel*>(u"totalGrafica"_s);
            return reportes->isVisible() && total != nullptr && total->isVisible();
        },
        std::chrono::seconds(20)));
    auto* ingreso = reportes->findChild<QWidget*>(u"metricaIngresoNeto"_s);
    ASSERT_NE(ingreso, nullptr);
    // The layout may still be settling when the total appears, so the height is polled: a card
    // lower than its minimum hint would be squeezed.
    EXPECT_TRUE(waitUntil([&] { return ingreso->height() >= ingreso->minimumSizeHint().height(); }, 3000))
        << ingreso->height() << " " << ingreso->minimumSizeHint().height();
    saveScreenshot(programa->window, u"tablero_reportes"_s);
}

} // namespace
} // namespace korvel::test
