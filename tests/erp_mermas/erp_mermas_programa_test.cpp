// Waste in the running program against the stand-in: the owner opens the console, goes to "Mermas y Pérdidas",
// registers a loss of a stock-controlled product with the stock discounted, sees the stock lowered in the
// backend, deletes the record and sees the stock restored.

#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/consola/dialogo_pin_erp.h"
#include "app/presentation/screens/erp/consola/erp_drawer.h"
#include "app/presentation/screens/erp/mermas/erp_mermas_screen.h"
#include "app/presentation/screens/erp/mermas/merma_card_delegate.h"
#include "app/presentation/screens/erp/mermas/modal_registrar_merma.h"
#include "app/presentation/screens/erp/mermas/productos_sugeridos_model.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/clics_consola.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace korvel::test {
namespace {

// Adds nothing to the shared fixture, which supplies the backend client, the business and the
// running program. It only gives these tests a suite name of their own.
class ErpMermasProgramaTest : public ProgramaTest {};

TEST_F(ErpMermasProgramaTest, TheOwnerRegistersALossWithStockTakenAndDeletesItWithTheStockBack) {
    const QString idProducto = nuevoId();
    // Inserted before the program starts, so the product is already in the catalogue when the form
    // loads it. The fractional stock shows that 12.5 - 2.5 is carried through without rounding to
    // whole units.
    admin->from("productos")
        .insert({{"id", idProducto.toStdString()},
                 {"id_negocio", negocio.toStdString()},
                 {"nombre", "Refresco de cola 600 ml"},
                 {"precio_base", 28},
                 {"controlar_stock", true},
                 {"en_stock", 12.5}})
        .execute();
    // Asks the backend again on each call, so it sees what was really stored and not what the
    // screen believes. A value that is no number gives -1, which fails the comparisons instead of
    // throwing.
    const auto stock = [&] {
        const Json fila = admin->from("productos").select("en_stock").eq("id", idProducto.toStdString()).single();
        return fila["en_stock"].is_number() ? fila["en_stock"].get<double>() : -1.0;
    };
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);

    ui::RailTile* tile = shell->rail()->tile(u"erp"_s);
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    ui::erp::DialogoPinErp* pin = nullptr;
    // The search and the assignment share one predicate, so when the wait succeeds the pointer
    // already holds the visible dialog.
    ASSERT_TRUE(waitUntil([&] { return (pin = visibleEn<ui::erp::DialogoPinErp>(&programa->window)) != nullptr; }));
    // This wait stands between a dialog showing and the first input to it, here as well as for the
    // form and the confirmation further down.
    esperarGuardiaDialogo();
    QTest::keyClicks(pin, u"246810246810"_s);
    clicEn(pin->botonGuardar());
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"ConsolaErpScreen"_s); }, std::chrono::seconds(20)));
    // The cast gives null when the screen shown is of another type, and the next check stops the
    // test before the pointer is used.
    auto* consola = qobject_cast<ui::erp::ConsolaErpScreen*>(shown(programa->gates));
    ASSERT_NE(consola, nullptr);

    consola->abrirDrawer();
    EXPECT_EQ(ui::erp::tituloEntrada(ui::erp::EntradaConsola::mermas), u"Mermas y Pérdidas"_s);
    clicEn(consola->drawer()->boton(ui::erp::EntradaConsola::mermas));
    ui::erp::ErpMermasScreen* pantalla = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (pantalla = visibleEn<ui::erp::ErpMermasScreen>(&programa->window)); }));
    // The business has no waste records yet, and 1 is the state the list takes when it is loaded
    // and empty.
    ASSERT_TRUE(waitUntil([&] { return pantalla->estadoLista() == 1; }, std::chrono::seconds(20)));

    clicEn(pantalla->botonRegistrar());
    ui::erp::ModalRegistrarMerma* f = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // A visible form is not enough: typing before the products have loaded would search an
            // incomplete catalogue.
            return (f = visibleEn<ui::erp::ModalRegistrarMerma>(&programa->window)) != nullptr &&
                   !f->cargandoProductos();
        },
        std::chrono::seconds(20)));
    esperarGuardiaDialogo();
    clicEn(f->busqueda());
    QTest::keyClicks(f->busqueda(), u"refresco"_s);
    QAbstractItemView* popup = f->completer()->popup();
    // The row count is awaited along with the popup, because a click on the field can open it with
    // wider suggestions. Row 0 is sure to be the new product only once one row is left.
    ASSERT_TRUE(waitUntil([&] { return popup->isVisible() && f->sugerencias()->rowCount() == 1; }));
    clicEn(popup->viewport(), popup->visualRect(f->sugerencias()->index(0)).center());
    ASSERT_TRUE(waitUntil([&] { return f->productoSeleccionado().has_value(); }));
    EXPECT_EQ(f->infoStock()->text(), u"Stock actual: 12.5 pza"_s);
    // Nobody touched the switch: it is on because the product controls its stock, and so saving
    // will take the units.
    EXPECT_TRUE(f->interruptorStock()->isChecked());
    // Selecting the old text first makes the typed figure replace it. One figure has a comma and
    // the other a point, and 2.5 × 14.20 = 35.50.
    f->campoCantidad()->selectAll();
    QTest::keyClicks(f->campoCantidad(), u"2,5"_s);
    f->campoCosto()->selectAll();
    QTest::keyClicks(f->campoCosto(), u"14.20"_s);
    EXPECT_EQ(f->total()->text(), u"$35.50"_s);
    saveScreenshot(programa->window, u"mermas_programa_registro"_s);
    clicEn(f->botonGuardar());
    // The form closes only after the save has succeeded, so the stock can be read right after
    // this: 12.5 - 2.5 = 10.
    ASSERT_TRUE(waitUntil([&] { return visibleEn<ui::erp::ModalRegistrarMerma>(&programa->window) == nullptr; },
                          std::chrono::seconds(20)));
    EXPECT_TRUE(avisos(&programa->window).contains(u"Pérdida por merma registrada exitosamente."_s));
    EXPECT_DOUBLE_EQ(stock(), 10.0);
    ASSERT_EQ(pantalla->modelo()->rowCount(), 1);
    // Read from the table itself, to check that the stored record also holds the 2.5 units taken,
    // not just the product's new stock.
    const Json fila = admin->from("erp_mermas")
                          .select("total_perdida, unidades_descontadas, desconto_stock")
                          .eq("id_negocio", negocio.toStdString())
                          .single();
    EXPECT_DOUBLE_EQ(fila["total_perdida"].get<double>(), 35.50);
    EXPECT_DOUBLE_EQ(fila["unidades_descontadas"].get<double>(), 2.5);
    saveScreenshot(programa->window, u"mermas_programa_lista"_s);

    pantalla->confirmarEliminacion(0);
    QWidget* pregunta = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Visibility is asked as well, since findChild also returns hidden widgets.
        return (pregunta = programa->window.findChild<QWidget*>(u"confirmarEliminarMerma"_s)) != nullptr &&
               pregunta->isVisible();
    }));
    esperarGuardiaDialogo();
    clicEn(pregunta->findChild<QPushButton*>(u"eliminarYRevertir"_s));
    // The row leaving the list marks the end of the deletion. Only then are the backend's stock,
    // 10 + 2.5 = 12.5, and its empty table checked.
    ASSERT_TRUE(waitUntil([&] { return pantalla->modelo()->rowCount() == 0; }, std::chrono::seconds(20)));
    EXPECT_DOUBLE_EQ(stock(), 12.5);
    EXPECT_TRUE(admin->from("erp_mermas").select("id_merma").eq("id_negocio", negocio.toStdString()).execute().empty());
}

} // namespace
} // namespace korvel::test
