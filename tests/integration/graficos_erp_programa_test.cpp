// The console's charts in the running program against the stand-in: the owner enters the console, opens
// "Gráficos" from its drawer, steps back to last month where the business's entries lie (three groups, three
// methods), switches lines and bars, picks a point, then changes the period and the group and every figure
// follows.

#include "app/core/utils/formatters.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/consola/dialogo_pin_erp.h"
#include "app/presentation/screens/erp/consola/erp_drawer.h"
#include "app/presentation/screens/erp/graficos/erp_graficos_screen.h"
#include "app/presentation/screens/erp/graficos/grafica_comparativa_grupos.h"
#include "app/presentation/screens/erp/graficos/grafica_metodos_pago.h"
#include "app/presentation/screens/erp/graficos/grafica_tendencia_flujo.h"
#include "app/presentation/screens/erp/graficos/graficos_kpi_summary.h"
#include "app/presentation/screens/erp/widgets/chips_periodo_erp.h"
#include "app/presentation/screens/erp/widgets/erp_fecha_sub_bar.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/charts/grafica_dos_series.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/widget_visible.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace korvel::test {
namespace {

class GraficosErpProgramaTest : public ProgramaTest {};

// ASSERT_NE needs a void function and returns only from this helper: a null widget is recorded as
// a failure and the click is skipped, but the calling test runs on. A caller that uses the widget
// afterwards has to assert on its own.
void clic(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

TEST_F(GraficosErpProgramaTest, TheOwnerReadsLastMonthAsChartsAndEveryFigureFollowsPeriodAndGroup) {
    const struct {
        const char* id;
        const char* nombre;
        int orden;
    } grupos[] = {{"cocina", "Cocina", 1}, {"barra", "Barra", 2}, {"postres", "Postres", 3}};
    // Eight characters of a fresh id start the group ids, so rows left by another run don't
    // collide with these. The same lambda rebuilds an id later, when one group is selected, so
    // both places have to go through it.
    const QString prefijo = nuevoId().left(8);
    const auto idGrupo = [&](const char* g) { return (prefijo + u"-"_s + QLatin1String(g)).toStdString(); };
    for (const auto& g : grupos) {
        admin->from("grupos_negocio")
            .insert({{"id_grupo", idGrupo(g.id)},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", g.nombre},
                     {"color", "#10B981"},
                     {"icono", "store"},
                     {"balance", 0},
                     {"orden", g.orden}})
            .execute();
    }
    // Last month, local days without a zone as the ledger stores them.
    const QDate primero = QDate::currentDate().addMonths(-1).addDays(1 - QDate::currentDate().day());
    // Chosen so that the figures below can be worked out by hand. Income is 1250.50 + 480.00 =
    // 1730.50 and expenses are 320.75 + 410.30 + 12.25 = 743.30. Day 10 holds an income and an
    // expense from different groups, and the transfer has to stay out of both totals. Changing a
    // row changes most expectations further down.
    const struct {
        const char* grupo;
        const char* tipo;
        double monto;
        int dia;
        const char* metodo;
    } asientos[] = {
        {"cocina", "ingreso", 1250.50, 3, "efectivo"},    {"cocina", "gasto", 320.75, 5, "efectivo"},
        {"barra", "ingreso", 480.00, 10, "tarjeta"},      {"cocina", "gasto", 410.30, 10, "tarjeta"},
        {"postres", "gasto", 12.25, 20, "transferencia"}, {"barra", "transferencia", 100.00, 21, "efectivo"},
    };
    // Days count from 1, hence dia - 1 on top of the first day. Noon keeps an entry well inside
    // its day, and the text carries no offset.
    for (const auto& a : asientos) {
        admin->from("erp_transacciones")
            .insert(
                {{"id_negocio", negocio.toStdString()},
                 {"id_grupo", idGrupo(a.grupo)},
                 {"tipo", a.tipo},
                 {"monto", a.monto},
                 {"fecha",
                  QDateTime(primero.addDays(a.dia - 1), QTime(12, 0)).toString(u"yyyy-MM-ddTHH:mm:ss"_s).toStdString()},
                 {"metodo_pago", a.metodo},
                 {"tipo_asignacion", "especifico"}})
            .execute();
    }

    // The rows are in place before the program starts, so its first load of the console can
    // already find them.
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    ui::RailTile* tile = shell->rail()->tile(u"erp"_s);
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    ui::erp::DialogoPinErp* d = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (d = widgetVisible<ui::erp::DialogoPinErp>()) != nullptr; }));
    // Lets the double-click interval since the tile press run out, with 50 ms to spare, so that
    // the input to the dialog counts as separate from that press.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // No PIN exists yet, so the dialog has to be in its create mode. The same six digits are typed
    // twice in one go, for the PIN and its repetition, with the keys sent to the dialog itself.
    ASSERT_TRUE(d->crear());
    QTest::keyClicks(d, u"246802246802"_s);
    clic(d->botonGuardar());
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"ConsolaErpScreen"_s); }, std::chrono::seconds(20)));
    auto* consola = qobject_cast<ui::erp::ConsolaErpScreen*>(shown(programa->gates));
    ASSERT_NE(consola, nullptr);
    auto erp = programa->startup->container()->get<ui::ErpProvider>();
    // The count includes the transfer: the provider holds it as an entry even though the charts
    // leave it out. Waiting for the status alone would not show that the seeded rows have arrived.
    ASSERT_TRUE(waitUntil([&] { return erp->status() == ui::ErpStatus::loaded && erp->transacciones().size() == 6; },
                          std::chrono::seconds(20)));

    consola->abrirDrawer();
    clic(consola->drawer()->boton(ui::erp::EntradaConsola::graficos));
    auto* pantalla = qobject_cast<ui::erp::ErpGraficosScreen*>(consola->pila()->top());
    ASSERT_NE(pantalla, nullptr) << "the drawer's \"Gráficos\" opens the charts screen, not a placeholder";
    ASSERT_TRUE(waitUntil([&] { return erp->status() == ui::ErpStatus::loaded; }, std::chrono::seconds(20)));
    // Reads the card anew at each call, so it can be polled while the figures change. The cards
    // are income, expenses, net and margin, from 0 to 3.
    const auto valor = [&](int i) { return pantalla->resumen()->tarjeta(i)->valor(); };
    // The screen opens on the current period, which has no entries, so the empty text also shows
    // that nothing from last month leaks in.
    EXPECT_EQ(pantalla->tendencia()->textoVacio()->text(), u"Sin transacciones registradas en este período"_s);

    // Last month through the date bar.
    clic(pantalla->fechas()->anterior());
    // Only the first card is waited for; the others are read straight after, so they have to
    // change in the same update. Net is 1730.50 - 743.30 = 987.20, and the margin is 987.20 /
    // 1730.50 = 57.0 %.
    ASSERT_TRUE(waitUntil([&] { return valor(0) == u"$1,730.50"_s; }));
    EXPECT_EQ(valor(1), u"$743.30"_s);
    EXPECT_EQ(valor(2), u"$987.20"_s);
    EXPECT_EQ(valor(3), u"57.0 %"_s);
    ui::erp::GraficaTendenciaFlujo* tendencia = pantalla->tendencia();
    // Entries are gathered by day: the 3rd, 5th, 10th and 20th give four points, with the two
    // entries of the 10th sharing one. A fifth point would be the transfer of the 21st.
    ASSERT_EQ(tendencia->puntos().size(), 4u) << "the transfer leg is no point of its own";
    const auto& metodos = pantalla->metodos()->filas();
    ASSERT_EQ(metodos.size(), 3u);
    EXPECT_EQ(metodos[0].nombre->text(), u"TRANSFERENCIA"_s);
    // The share is of expenses only: 410.30 / 743.30 = 55.2%. The rows are not sorted by amount,
    // since 12.25 by transfer comes before this one.
    EXPECT_EQ(metodos[1].monto->text(), u"$410.30 (55.2%)"_s);
    const auto& bloques = pantalla->comparativa()->bloques();
    ASSERT_EQ(bloques.size(), 3u);
    EXPECT_EQ(bloques[0].nombre->text(), u"Cocina"_s);
    // 1250.50 - 320.75 - 410.30 = 519.45. The blocks come in the groups' orden, so Postres, with
    // its single expense, is the last.
    EXPECT_EQ(bloques[0].neto->text(), u"Neto: $519.45"_s);
    EXPECT_EQ(bloques[2].neto->text(), u"Neto: -$12.25"_s);
    // Laid out, the body is taller than the window and scrolls; the plot keeps its height.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(tendencia->grafica()->height(), ui::erp::GraficaTendenciaFlujo::kAltoGrafica);
    EXPECT_GT(pantalla->area()->verticalScrollBar()->maximum(), 0);
    saveScreenshot(programa->window, u"erp_programa_graficos"_s);

    // Bars, and the 10th picked on the plot.
    clic(tendencia->botonModo());
    EXPECT_TRUE(tendencia->barras());
    ui::charts::GraficaDosSeries* g = tendencia->grafica();
    // Four points spread evenly between margins of 16 pixels put the third, the 10th, at two
    // thirds of the inner width. A plot 632 wide gives 16 + 600 * 2 / 3 = 416. Another number of
    // days with entries would need another fraction.
    const int x = 16 + (g->width() - 32) * 2 / 3;
    QTest::mousePress(g, Qt::LeftButton, {}, QPoint(x, 90));
    QTest::mouseRelease(g, Qt::LeftButton, {}, QPoint(x, 90));
    EXPECT_EQ(tendencia->etiquetaFranja()->text(), u"10 "_s + core::shortMonthName(primero.month()));
    // The net of that day across groups: 480.00 of Barra less 410.30 of Cocina.
    EXPECT_EQ(tendencia->netoFranja()->text(), u"Neto: $69.70"_s);
    QCoreApplication::sendPostedEvents();
    saveScreenshot(programa->window, u"erp_programa_graficos_barras"_s);

    // The year, then one group: the cards follow, the comparison keeps every group.
    clic(pantalla->chips()->chip(3));
    EXPECT_EQ(erp->estado().filtroPeriodo(), ui::ErpPeriodoFiltro::anio);
    // Over a year the points stand for months, so the four days fold into one. The date bar still
    // stands on last month, which keeps the entries in the chosen year even when the test runs in
    // January.
    EXPECT_EQ(tendencia->puntos().size(), 1u) << "one month";
    clic(pantalla->chips()->chip(2));
    // The group is set on the provider directly, without a click, so this checks that the screen
    // follows the shared state.
    erp->seleccionarGrupo(QString::fromStdString(idGrupo("barra")));
    ASSERT_TRUE(waitUntil([&] { return valor(0) == u"$480.00"_s; }));
    EXPECT_EQ(valor(1), u"$0.00"_s);
    // Barra has one income and the transfer. The transfer doesn't count as an expense, so the
    // expense card reads zero and the methods panel hides instead of showing an empty list.
    EXPECT_TRUE(pantalla->metodos()->isHidden()) << "no expenses in the bar";
    EXPECT_EQ(pantalla->comparativa()->bloques().size(), 3u);
}

} // namespace
} // namespace korvel::test
