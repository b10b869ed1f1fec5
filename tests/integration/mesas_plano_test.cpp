// The tables page in the running program against the stand-in: from the PIN and the cash opening, the counter's
// table title opens "Gestor de Mesas"; a tap on a free table puts it on the ticket; the owner switches to edit
// mode and adds a table, an area and a section that the backend stores; an order taken at a table is seen
// occupied, its pre-bill printed, charged in the counter's checkout and the table cleaned.

#include "app/platform/escpos/decoder.h"
#include "app/platform/escpos/virtual_printer.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_vista.h"
#include "app/presentation/screens/cobro/widgets/dialog/cobro_dialog.h"
#include "app/presentation/screens/mesas/mesa_ocupada_sheet.h"
#include "app/presentation/screens/mesas/mesas_canvas.h"
#include "app/presentation/screens/mesas/mesas_dialogos.h"
#include "app/presentation/screens/mesas/selector_mesas_page.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/widgets/pos/cart/dialogos_pedido.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/integration/mesas_programa.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/apertura_caja.h"
#include "tests/support/widget_visible.h"

#include <QCursor>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace korvel::test {
namespace {

// These tests use the floor plan through real clicks and compare the canvas, the cart and the
// backend rows after each change. SetUp lays out four tables in one area, the first free and the
// second occupied, plus one product to order. The helpers chain together: alMostrador reaches the
// counter, abrirPagina opens the plan from it, and abrirHoja taps mesaLibre and waits for its
// sheet. Helpers that return a pointer record a failure and may return null, so the tests assert
// on the result. The second test follows one sale by its id from order to delivery.
class MesasPlanoTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        const std::string n = negocio.toStdString();
        // Two areas are stored, so the one added later must bring the count to 3. "Salón" has the
        // lowest orden and holds the tables, and it is the area in which the new table is
        // expected.
        admin->from("areas_mesas")
            .insert(Json::array(
                {{{"id_area", areaSalon.toStdString()}, {"id_negocio", n}, {"nombre", "Salón"}, {"orden", 0}},
                 {{"id_area", nuevoId().toStdString()}, {"id_negocio", n}, {"nombre", "Terraza"}, {"orden", 1}}}))
            .execute();
        Json mesas = Json::array();
        for (int i = 0; i < 4; ++i) {
            // The tables stand in a row at x = 2200, 2340, 2480 and 2620, each 80 wide and 80
            // high, which leaves gaps of 60 between them. The first takes the known id mesaLibre
            // and the second is stored as "ocupada".
            mesas.push_back({{"id_mesa", (i == 0 ? mesaLibre : nuevoId()).toStdString()},
                             {"id_negocio", n},
                             {"id_area", areaSalon.toStdString()},
                             {"nombre_mesa", "Mesa " + std::to_string(i + 1)},
                             {"pos_x", 2200 + 140 * i},
                             {"pos_y", 2300},
                             {"ancho", 80},
                             {"alto", 80},
                             {"estatus", i == 1 ? "ocupada" : "libre"}});
        }
        admin->from("mesas").insert(mesas).execute();
        admin->from("productos")
            .insert({{"id", producto.toStdString()},
                     {"id_negocio", n},
                     {"nombre", "Enchiladas suizas"},
                     {"precio_base", 60}})
            .execute();
    }

    // Reads the matching rows from the backend again at each call, so it can be used inside
    // waitUntil. An empty array means that nothing matched.
    Json filas(const char* tabla, const char* columna, const QString& valor) {
        return admin->from(tabla).select("*").eq(columna, valor.toStdString()).execute();
    }

    template <typename T>
    static T* visible(const QString& nombre = {}) {
        return widgetVisible<T>(nombre);
    }

    // Taps the table once and waits for its sheet with the order loaded.
    ui::MesaOcupadaSheet* abrirHoja(ui::SelectorMesasPage* pagina, const char* esperado) {
        tocar(pagina->canvas(), mesaLibre);
        ui::MesaOcupadaSheet* hoja = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                hoja = visible<ui::MesaOcupadaSheet>();
                // The sheet offers different buttons according to the state of the order:
                // "cobrarMesa" while it is unpaid and "limpiarMesa" once it is paid. Waiting for
                // the named one ensures that the sheet has loaded and that it shows the expected
                // state.
                return hoja != nullptr && !hoja->cargando() && visible<QPushButton>(QString::fromLatin1(esperado));
            },
            std::chrono::seconds(20)));
        return hoja;
    }

    // The counter shell after the PIN and a cash opening.
    ui::TabletLayout* alMostrador(Programa& programa) {
        // Keeps the pointer away from the window, so no widget is drawn as hovered in the
        // screenshots.
        QCursor::setPos(4000, 4000);
        auto* gates = programa.gates;
        EXPECT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)));
        typePin(qobject_cast<ui::PinLoginScreen*>(shown(gates)));
        ui::AperturaCajaScreen* apertura = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                apertura = programa.window.findChild<ui::AperturaCajaScreen*>();
                // A visible screen may still be busy, so the opening amount is chosen after
                // ocupado() has turned false.
                return apertura != nullptr && apertura->isVisible() && !apertura->ocupado();
            },
            std::chrono::seconds(20)));
        // The EXPECT above does not stop the helper, so it returns here when the screen was never
        // found.
        if (apertura == nullptr) {
            return nullptr;
        }
        abrirCajaConPrimerMonto(programa.window);
        ui::TabletLayout* shell = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                shell = programa.window.findChild<ui::TabletLayout*>();
                return shell != nullptr && shell->isVisible();
            },
            std::chrono::seconds(20)));
        return shell;
    }

    // Opens the plan through the counter and hands back its page. When the page does not appear, a
    // screenshot of the window is kept to show what was there instead.
    ui::SelectorMesasPage* abrirPagina(Programa& programa, ui::TabletLayout* shell) {
        auto* pagina = abrirMesasDelMostrador(programa.window, shell, mesaLibre);
        if (pagina == nullptr) {
            saveScreenshot(programa.window, u"mesas_plano_sin_pagina"_s);
        }
        return pagina;
    }

    // Clicks the middle of a table as a person would, through the canvas's viewport.
    static void tocar(ui::MesasCanvas* canvas, const QString& idMesa) {
        auto* item = canvas->itemMesa(idMesa);
        ASSERT_NE(item, nullptr);
        // The table's position is in scene coordinates while the mouse event needs viewport
        // pixels. mapFromScene applies the current scroll and zoom, so the click lands on the
        // table wherever the view stands.
        const QPoint punto = canvas->mapFromScene(item->sceneBoundingRect().center());
        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, punto);
    }

    // Generated before SetUp, so the rows can be stored under ids that the tests already know.
    const QString areaSalon = nuevoId();
    const QString mesaLibre = nuevoId();
    const QString producto = nuevoId();
};

// Goes through both modes of the page in one run: choosing a table closes the page and fills the
// ticket, while edit mode keeps it open and stores the new table, section and area.
TEST_F(MesasPlanoTest, AWaiterPicksAFreeTableFromTheCounterAndTheOwnerAddsOne) {
    signDeviceIn();
    const auto programa = arrancar();
    auto* shell = alMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    auto* pagina = abrirPagina(*programa, shell);
    ASSERT_NE(pagina, nullptr);
    auto* canvas = pagina->canvas();
    ASSERT_TRUE(waitUntil([&] { return canvas->itemMesa(mesaLibre)->isVisible(); }));
    // Gives the view a moment to settle after it is shown, since its centre and zoom are measured
    // next.
    QTest::qWait(50);
    // Opened on its content: the four tables sit in the middle of the view.
    const QPointF c = canvas->centroVista();
    // The row runs from x = 2200 to 2620 + 80 = 2700, with its middle at 2450, and from y = 2300
    // to 2380, with its middle at 2340. The tolerance of 2 allows for rounding to whole pixels.
    EXPECT_NEAR(c.x(), 2450, 2);
    EXPECT_NEAR(c.y(), 2340, 2);
    EXPECT_DOUBLE_EQ(canvas->zoom(), 1.0);
    saveScreenshot(programa->window, u"mesas_plano_mesero"_s);

    // The occupied table is red, the free one green.
    const auto* libre = canvas->itemMesa(mesaLibre);
    EXPECT_EQ(libre->vista().estado, ui::EstadoMostrado::libre);
    const auto mesas = programa->startup->container()->get<ui::MesasProvider>()->mesasDelArea();
    // Four tables are required before index 1 is read. That entry is taken to be "Mesa 2", the one
    // stored as occupied.
    ASSERT_EQ(mesas.size(), 4u);
    EXPECT_EQ(canvas->itemMesa(mesas[1].id)->vista().estado, ui::EstadoMostrado::ocupada);

    tocar(canvas, mesaLibre);
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    ASSERT_TRUE(waitUntil([&] { return cart->state().mesaId() == mesaLibre; }));
    EXPECT_EQ(cart->state().mesa(), u"Mesa 1"_s);
    // The old page must be destroyed and not just hidden, so that the next abrirPagina cannot pick
    // it up by mistake.
    ASSERT_TRUE(waitUntil([&] { return programa->window.findChild<ui::SelectorMesasPage*>() == nullptr; }));

    // The owner opens it again, switches to edit mode and adds a table with the suggested name.
    pagina = abrirPagina(*programa, shell);
    ASSERT_NE(pagina, nullptr);
    auto* interruptor = pagina->findChild<ui::ToggleSwitch*>(u"interruptorModo"_s);
    ASSERT_NE(interruptor, nullptr);
    ASSERT_TRUE(interruptor->isVisible()) << "the owner is an administrator";
    QTest::mouseClick(interruptor, Qt::LeftButton);
    auto* agregar = pagina->findChild<QToolButton*>(u"agregarMesa"_s);
    ASSERT_TRUE(waitUntil([&] { return agregar->isVisible(); }));
    // Going on without a table belongs to choosing one, so its button must be gone in edit mode.
    EXPECT_FALSE(pagina->findChild<QPushButton*>(u"sinMesa"_s)->isVisible());
    QTest::qWait(50);
    saveScreenshot(programa->window, u"mesas_plano_edicion"_s);
    QTest::mouseClick(agregar, Qt::LeftButton);
    ui::NuevaMesaDialogo* dialogo = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dialogo = programa->window.findChild<ui::NuevaMesaDialogo*>();
        return dialogo != nullptr && dialogo->isVisible();
    }));
    // "Mesa 1" to "Mesa 4" exist, so the suggested name is the next number.
    EXPECT_EQ(dialogo->campo()->text(), u"Mesa 5"_s);
    QTest::mouseClick(dialogo->findChild<QToolButton*>(u"formaRedonda"_s), Qt::LeftButton);
    saveScreenshot(programa->window, u"mesas_nueva_mesa"_s);
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"confirmar"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil(
        [&] {
            // Filters by the new name, so the four tables from SetUp do not count. Once a single
            // row is there, the query below can take index 0.
            return admin->from("mesas")
                       .select("*")
                       .eq("id_negocio", negocio.toStdString())
                       .eq("nombre_mesa", "Mesa 5")
                       .execute()
                       .size() == 1;
        },
        std::chrono::seconds(10)));
    const Json nueva = admin->from("mesas")
                           .select("*")
                           .eq("id_negocio", negocio.toStdString())
                           .eq("nombre_mesa", "Mesa 5")
                           .execute()[0];
    EXPECT_EQ(nueva["forma"], "redonda");
    // The dialog is not asked for an area: the table goes to the one on display.
    EXPECT_EQ(nueva["id_area"], areaSalon.toStdString());

    // A section over the plan, then a new area.
    QTest::mouseClick(pagina->findChild<QToolButton*>(u"agregarSector"_s), Qt::LeftButton);
    ui::TextoSimpleDialogo* texto = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (texto = visible<ui::TextoSimpleDialogo>()) != nullptr; }));
    QTest::keyClicks(texto->campo(), u"Barra"_s);
    QTest::keyClick(texto->campo(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return filas("secciones_areas", "id_negocio", negocio).size() == 1; },
                          std::chrono::seconds(10)));
    EXPECT_EQ(filas("secciones_areas", "id_negocio", negocio)[0]["nombre"], "Barra");
    // The section and the area use the same dialog class. Without this wait, the next search could
    // find the section's dialog while it is still closing and type the area's name into it.
    ASSERT_TRUE(waitUntil([&] { return visible<ui::TextoSimpleDialogo>() == nullptr; }));
    QTest::mouseClick(pagina->findChild<QToolButton*>(u"agregarArea"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return (texto = visible<ui::TextoSimpleDialogo>()) != nullptr; }));
    QTest::keyClicks(texto->campo(), u"Patio"_s);
    QTest::keyClick(texto->campo(), Qt::Key_Return);
    // The two areas from SetUp plus "Patio" make three.
    ASSERT_TRUE(
        waitUntil([&] { return filas("areas_mesas", "id_negocio", negocio).size() == 3; }, std::chrono::seconds(10)));
}

TEST_F(MesasPlanoTest, AnOrderTakenAtATableIsSeenOccupiedPreBilledChargedAndTheTableCleaned) {
    // The printer is connected before the program starts. The wrapper stops the test if the helper
    // fails, as the pre-bill could not be checked without it.
    ASSERT_NO_FATAL_FAILURE(conectarImpresora("caja-prueba", "Caja", "cajero", false));
    // The spy has to exist before anything prints, since it records just the jobs stored after its
    // creation.
    QSignalSpy trabajos(impresora.get(), &platform::escpos::VirtualPrinter::jobStored);
    signDeviceIn();
    const auto programa = arrancar();
    auto* shell = alMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    auto cart = programa->startup->container()->get<ui::CartProvider>();

    // The waiter picks the table for the order, then takes it.
    auto* pagina = abrirPagina(*programa, shell);
    ASSERT_NE(pagina, nullptr);
    tocar(pagina->canvas(), mesaLibre);
    // The table must be on the ticket before the order is created, because it decides which main
    // button the panel offers and which id_mesa the sale gets.
    ASSERT_TRUE(waitUntil([&] { return cart->state().mesaId() == mesaLibre; }));
    auto* grid = shell->findChild<ui::ProductGrid*>();
    ASSERT_TRUE(waitUntil([&] { return grid->rectDe(producto).isValid(); }, std::chrono::seconds(20)));
    QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(producto).center());
    // Accepts both outcomes of the tap: a modifier dialog to confirm, or the product already in
    // the cart.
    ASSERT_TRUE(waitUntil([&] { return visible<ui::ModificadoresVista>() != nullptr || !cart->state().isEmpty(); }));
    if (auto* dialogo = visible<ui::ModificadoresVista>()) {
        QTest::mouseClick(dialogo->botonConfirmar(), Qt::LeftButton);
    }
    auto* panel = shell->findChild<ui::TabletCartPanel*>();
    ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().size() == 1; }));
    QPushButton* crear = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // With a table the order is created from the main button ("Crear pedido · $60").
        for (auto* b : panel->findChildren<QPushButton*>()) {
            if (b->isVisible() && b->text().startsWith(u"Crear pedido"_s)) {
                crear = b;
            }
        }
        return crear != nullptr;
    }));
    QTest::mouseClick(crear, Qt::LeftButton);
    ui::ModalResumenPedidoMesero* resumen = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (resumen = visible<ui::ModalResumenPedidoMesero>()) != nullptr; }));
    QTest::mouseClick(resumen->botonConfirmar(), Qt::LeftButton);
    // The cart empties once the order has been created, so the sale can then be read from the
    // backend without polling.
    ASSERT_TRUE(waitUntil([&] { return cart->state().isEmpty(); }, std::chrono::seconds(20)));
    Json ventas = filas("ventas", "id_negocio", negocio);
    ASSERT_EQ(ventas.size(), 1u);
    EXPECT_EQ(ventas[0]["id_mesa"].get<std::string>(), mesaLibre.toStdString());
    // Keeps the sale's id, so that the later checks on payment and delivery follow this same
    // order.
    const QString idVenta = QString::fromStdString(ventas[0]["id_venta"].get<std::string>());

    // Occupied on the plan; its sheet shows the line, prints the pre-bill and charges.
    pagina = abrirPagina(*programa, shell);
    ASSERT_NE(pagina, nullptr);
    // The plan may show its earlier state at first, so the table's colour state is polled until
    // the new order is reflected.
    ASSERT_TRUE(
        waitUntil([&] { return pagina->canvas()->itemMesa(mesaLibre)->vista().estado == ui::EstadoMostrado::ocupada; },
                  std::chrono::seconds(20)));
    auto* hoja = abrirHoja(pagina, "cobrarMesa");
    ASSERT_NE(hoja, nullptr);
    // One product was ordered, so the sheet must list one line.
    EXPECT_EQ(hoja->findChildren<QWidget*>(u"lineaComanda"_s).size(), 1);
    QTest::qWait(100);
    saveScreenshot(programa->window, u"mesas_hoja_programa"_s);
    // Jobs may have been printed already when the order was created. The count is taken just
    // before the click, so the pre-bill is recognised as one more job.
    const int antes = trabajos.count();
    QTest::mouseClick(visible<QPushButton>(u"imprimirPrecuenta"_s), Qt::LeftButton);
    // Printing closes the sheet, so it has to be opened again before charging.
    ASSERT_TRUE(waitUntil([&] { return visible<ui::MesaOcupadaSheet>() == nullptr; }));
    // The pre-bill reaches the cash printer with the table's order.
    ASSERT_TRUE(waitUntil([&] { return trabajos.count() == antes + 1; }, std::chrono::seconds(20)));
    // The signal's first argument carries the job, and its raw ESC/POS stream is decoded for 80 mm
    // paper. The lines are joined into one text, so the checks below do not depend on where the
    // product or the table is printed.
    const QString precuenta = platform::escpos::Decoder(platform::escpos::PaperSize::mm80)
                                  .decode(trabajos.last().at(0).value<platform::escpos::VirtualPrinterJob>().stream)
                                  .textLines()
                                  .join(u'\n');
    EXPECT_TRUE(precuenta.contains(u"Enchiladas suizas"_s)) << precuenta.toStdString();
    EXPECT_TRUE(precuenta.contains(u"Mesa 1"_s)) << precuenta.toStdString();
    hoja = abrirHoja(pagina, "cobrarMesa");
    ASSERT_NE(hoja, nullptr);
    QTest::mouseClick(visible<QPushButton>(u"cobrarMesa"_s), Qt::LeftButton);
    ui::CobroDialog* cobro = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cobro = ui::CobroDialog::abierto(&programa->window)) != nullptr; },
                          std::chrono::seconds(20)));
    // The amount is typed into the dialog itself and not into a field, so the test waits until the
    // dialog has the keyboard focus.
    ASSERT_TRUE(waitUntil([&] { return cobro->hasFocus(); }));
    // The order is worth 60, so paying 100 covers it with 40 left as change.
    QTest::keyClicks(cobro, u"100"_s);
    QTest::keyClick(cobro, Qt::Key_Return);
    ASSERT_TRUE(
        waitUntil([&] { return ui::CobroDialog::abierto(&programa->window) == nullptr; }, std::chrono::seconds(20)));
    // The dialog closing does not prove that the payment was stored, so the sale's row is polled
    // as well.
    ASSERT_TRUE(waitUntil([&] { return filas("ventas", "id_venta", idVenta)[0]["estado_venta"] == "Pagada"; },
                          std::chrono::seconds(20)));

    // Paid: waiting to be cleaned; cleaning delivers the order and frees the table.
    pagina = abrirPagina(*programa, shell);
    ASSERT_NE(pagina, nullptr);
    ASSERT_TRUE(waitUntil(
        [&] { return pagina->canvas()->itemMesa(mesaLibre)->vista().estado == ui::EstadoMostrado::porLimpiar; },
        std::chrono::seconds(20)));
    hoja = abrirHoja(pagina, "limpiarMesa");
    ASSERT_NE(hoja, nullptr);
    QTest::mouseClick(visible<QPushButton>(u"limpiarMesa"_s), Qt::LeftButton);
    QWidget* confirmacion = nullptr;
    // The confirmation is searched by object name as a plain QWidget, and its button is then
    // looked up inside it, so no other "confirmar" can be hit.
    ASSERT_TRUE(waitUntil([&] { return (confirmacion = visible<QWidget>(u"ConfirmacionMesas"_s)) != nullptr; }));
    QTest::mouseClick(confirmacion->findChild<QPushButton*>(u"confirmar"_s), Qt::LeftButton);
    // Cleaning has to show in three places: the order is "entregado", the table's row is "libre",
    // and the plan that is still open repaints the table as free without being reopened.
    ASSERT_TRUE(waitUntil([&] { return filas("ventas", "id_venta", idVenta)[0]["estado_pedido"] == "entregado"; },
                          std::chrono::seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return filas("mesas", "id_mesa", mesaLibre)[0]["estatus"] == "libre"; },
                          std::chrono::seconds(20)));
    ASSERT_TRUE(
        waitUntil([&] { return pagina->canvas()->itemMesa(mesaLibre)->vista().estado == ui::EstadoMostrado::libre; },
                  std::chrono::seconds(20)));
}

} // namespace
} // namespace korvel::test
