// The owner sets up a drinks station in the running program: "Ajustes" → "Impresoras", "Cocinas", switches
// the branch from the general kitchen to "Enrutar a Cocinas", creates "Bebidas" on "Caja y Cocina" with the
// drinks category; an order of a taco and a drink then prints a kitchen ticket with the drink only; "Usar
// como KDS aquí" turns the counter into that station's board.

#include "app/platform/escpos/decoder.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/ajustes/ajustes_screen.h"
#include "app/presentation/screens/kds/kds_widgets.h"
#include "app/presentation/screens/kds/tablet_kds_board.h"
#include "app/presentation/screens/settings/cocinas/cocina_filtro_seccion.h"
#include "app/presentation/screens/settings/cocinas/cocina_form_sheet.h"
#include "app/presentation/screens/settings/cocinas/cocinas_tab.h"
#include "app/presentation/screens/settings/impresoras_screen.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyleHints>
#include <QTabBar>
#include <QTabWidget>

namespace korvel::test {
namespace {

using std::chrono::seconds;

// Fixture for one long scenario. SetUp seeds a branch with two categories and one product in each,
// and collects everything the virtual printer receives; the helpers drive the screens through
// clicks and polling, and comandas() reads the collected jobs back as text.
class EstacionesCocinaProgramaTest : public ProgramaTest {
protected:
    // The base SetUp comes first because the steps below use the state it prepares. A fatal
    // failure while the printer is being connected ends this method at once, and GoogleTest then
    // skips the test body.
    void SetUp() override {
        ProgramaTest::SetUp();
        // The demo's one printer for the counter and the kitchen, in general-kitchen mode.
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("caja-cocina", "Caja y Cocina", "mixta", true));
        // Categories go in before products, since each product row refers to its category by id.
        for (const auto& [id, nombre] : {std::pair{tacos, "Tacos"}, std::pair{bebidas, "Bebidas"}}) {
            admin->from("categorias")
                .insert({{"id_categoria", id.toStdString()}, {"id_negocio", negocio.toStdString()}, {"nombre", nombre}})
                .execute();
        }
        // One product per category lets a filter by category separate them: the taco falls under
        // "Tacos", the water under "Bebidas", so a station limited to drinks must take one and
        // leave the other.
        for (const auto& [id, categoria, nombre, precio] :
             {std::tuple{taco, tacos, "Taco al pastor", 22.5}, std::tuple{agua, bebidas, "Agua de jamaica", 30.0}}) {
            admin->from("productos")
                .insert({{"id", id.toStdString()},
                         {"id_negocio", negocio.toStdString()},
                         {"id_categoria", categoria.toStdString()},
                         {"nombre", nombre},
                         {"precio_base", precio}})
                .execute();
        }
        // Connected before the test body starts the program, so no job printed by the program is
        // missed. Jobs are kept as they come, in order of arrival, and decoded only when
        // comandas() is called.
        QObject::connect(impresora.get(), &platform::escpos::VirtualPrinter::jobStored,
                         [this](const platform::escpos::VirtualPrinterJob& job) { trabajos.push_back(job); });
    }

    // Returns the first descendant of type T that is really on screen, or null. Without a name,
    // every object name matches. isVisible() is also false when an ancestor is hidden, so widgets
    // on a tab page that is not current are passed over. Null is an ordinary answer here: callers
    // poll until it turns into a widget.
    template <class T>
    static T* visible(QWidget* dentro, const QString& nombre = {}) {
        for (auto* w : dentro->findChildren<T*>(nombre)) {
            if (w->isVisible()) {
                return w;
            }
        }
        return nullptr;
    }

    // "Ajustes" on the rail, then the hub's "Impresoras" row: the screen on its "Cocinas" tab.
    ui::ImpresorasScreen* abrirCocinas(Programa& programa, ui::TabletLayout* shell) {
        QTest::mouseClick(shell->rail()->tile(u"settings"_s), Qt::LeftButton);
        QPushButton* fila = nullptr;
        // The condition assigns on each poll, so once the wait succeeds the outer pointer holds
        // the widget found by the last try. The other waits with an assignment inside work the
        // same way.
        if (!waitUntil([&] { return (fila = visible<QPushButton>(&programa.window, u"ajustesImpresoras"_s)); })) {
            // ASSERT_* cannot be used in a function that returns a value, so the failure is
            // recorded by hand and null tells the caller to stop.
            ADD_FAILURE() << "no \"Impresoras\" row";
            return nullptr;
        }
        QTest::mouseClick(fila, Qt::LeftButton);
        ui::ImpresorasScreen* pantalla = nullptr;
        if (!waitUntil([&] { return (pantalla = visible<ui::ImpresorasScreen>(&programa.window)) != nullptr; })) {
            ADD_FAILURE() << "no printers screen";
            return nullptr;
        }
        // The test comes through here twice, so the screen has to start on the printers tab each
        // time, even after "Cocinas" was the last one used.
        EXPECT_EQ(pantalla->tabs()->currentIndex(), ui::ImpresorasScreen::kTabImpresoras);
        QTabBar* barra = pantalla->tabs()->tabBar();
        // A tab is painted by the bar and is no widget of its own, so the click goes to the bar at
        // the centre of the tab's rectangle.
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(ui::ImpresorasScreen::kTabCocinas).center());
        EXPECT_TRUE(waitUntil([&] { return pantalla->cocinas()->isVisible(); }));
        return pantalla;
    }

    // Taps a product's card on the grid (confirming a modifier dialog when one opens).
    static bool tocarProducto(Programa& programa, ui::TabletLayout* shell, const QString& id, int lineas) {
        // `lineas` is the number of lines the whole cart must have after the tap, not the number
        // added: with an empty cart the taco passes 1 and the drink after it passes 2.
        auto* grid = shell->findChild<ui::ProductGrid*>();
        auto* panel = shell->findChild<ui::TabletCartPanel*>();
        // The null checks must stay ahead of the wait, because its lambda dereferences the grid;
        // the short circuit keeps it from running on null.
        if (grid == nullptr || panel == nullptr ||
            !waitUntil([&] { return grid->rectDe(id).isValid(); }, seconds(20))) {
            ADD_FAILURE() << "the product is not on the grid";
            return false;
        }
        QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(id).center());
        // Ends on whichever comes first, the modifier dialog or the new line. The result is
        // ignored on purpose: the wait at the end decides, and it covers both paths.
        waitUntil([&] { return modificadoresAbiertos() != nullptr || panel->idsLineas().size() == lineas; },
                  seconds(5));
        if (auto* m = modificadoresAbiertos()) {
            QTest::mouseClick(m->botonConfirmar(), Qt::LeftButton);
        }
        (void)programa;
        return waitUntil([&] { return panel->idsLineas().size() == lineas; });
    }

    // The text of every kitchen ticket printed so far.
    QStringList comandas() const {
        // Decodes all jobs afresh on each call, so it can be polled while tickets are still
        // arriving. The heading filter matters because the same printer also serves the counter,
        // whose jobs must not count as kitchen tickets.
        QStringList textos;
        for (const auto& job : trabajos) {
            const QString texto =
                platform::escpos::Decoder(platform::escpos::PaperSize::mm80).decode(job.stream).textLines().join(u'\n');
            if (texto.contains(u"COMANDA COCINA"_s)) {
                textos << texto;
            }
        }
        return textos;
    }

    // Fresh ids for each test instance, initialised on construction and therefore ready when SetUp
    // inserts the rows.
    const QString tacos = nuevoId();
    const QString bebidas = nuevoId();
    const QString taco = nuevoId();
    const QString agua = nuevoId();
    std::vector<platform::escpos::VirtualPrinterJob> trabajos;
};

TEST_F(EstacionesCocinaProgramaTest, TheOwnerRoutesDrinksToTheirStationAndUsesTheCounterAsItsBoard) {
    // Keeps the pointer away from the window, where it could leave a widget in its hover state in
    // the screenshots.
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    // The test acts through the widgets but checks the outcome on the provider the running program
    // itself uses.
    auto printers = programa->startup->container()->get<ui::PrintersProvider>();

    ui::ImpresorasScreen* pantalla = abrirCocinas(*programa, shell);
    ASSERT_NE(pantalla, nullptr);
    ui::CocinasTab* tab = pantalla->cocinas();
    // The sync on opening has read the general-kitchen mode of the branch; no station yet.
    ASSERT_TRUE(waitUntil([&] { return printers->modoCocinaGeneral() && !printers->sincronizando(); }, seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return visible<QWidget>(tab, u"sinCocinas"_s) != nullptr; }));
    saveScreenshot(programa->window, u"estaciones_programa_vacio"_s);

    QPushButton* enrutar = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (enrutar = visible<QPushButton>(tab, u"enrutarACocinas"_s)) != nullptr; }));
    QTest::mouseClick(enrutar, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !printers->modoCocinaGeneral(); }));

    QPushButton* crear = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (crear = visible<QPushButton>(tab, u"crearPrimeraCocina"_s)) != nullptr; }));
    QTest::mouseClick(crear, Qt::LeftButton);
    ui::CocinaFormSheet* form = nullptr;
    // Searched from the window rather than from the tab, so it is found wherever in the window the
    // sheet is parented.
    ASSERT_TRUE(waitUntil([&] { return (form = visible<ui::CocinaFormSheet>(&programa->window)) != nullptr; }));
    // Past the double-click guard of a sheet opened by a click.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::keyClicks(form->campoNombre(), u"Bebidas"_s);
    QTest::mouseClick(form->interruptorImpresora(), Qt::LeftButton);
    // Compares the whole list, so the switch must have selected this printer and no other.
    ASSERT_TRUE(waitUntil([&] { return form->idsSeleccionados() == QStringList{u"caja-cocina"_s}; }));
    auto* lista = form->filtro()->lista();
    int fila = -1;
    // The row is negative until the category is listed, hence the poll before its rectangle is
    // used.
    ASSERT_TRUE(waitUntil([&] { return (fila = form->filtro()->filaDeGrupo(bebidas)) >= 0; }));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->rectInterruptor(fila).center());
    EXPECT_TRUE(form->filtro()->filtro().categorias.contains(bebidas));
    QTest::qWait(50); // the list lays its rows out on the next turn of the event loop
    saveScreenshot(programa->window, u"estaciones_programa_formulario"_s);
    QTest::mouseClick(form->botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return printers->cocinas().size() == 1u; }, seconds(15)));
    // A copy, not a reference: the id is needed until the end of the test, whatever happens to the
    // provider's list meanwhile.
    const domain::EstacionCocina estacion = printers->cocinas()[0];
    EXPECT_EQ(estacion.nombre, u"Bebidas"_s);
    // Fatal, since the next line indexes the first element.
    ASSERT_EQ(estacion.impresoras.size(), 1u);
    EXPECT_EQ(estacion.impresoras[0].id, u"caja-cocina"_s);
    // Its own child of the shared node.
    platform::RealtimeDatabase rtdb(http, platform().firebaseDatabaseUrl.toStdString(),
                                    [t = platform().mintIdToken(uid).toStdString()](bool) { return t; });
    // Read straight from the database with a client separate from the program's, so the check
    // shows that the station left the device and is not just in local state.
    const std::string nodo = "negocios/" + negocio.toStdString() + "/estaciones_cocina/" + estacion.id.toStdString();
    ASSERT_TRUE(waitUntil([&] { return rtdb.get(nodo).is_object(); }, seconds(15)));
    ASSERT_TRUE(waitUntil([&] { return visible<QWidget>(tab, u"tarjetaCocina_"_s + estacion.id) != nullptr; }));
    saveScreenshot(programa->window, u"estaciones_programa_tarjeta"_s);

    // Back to selling: a taco and a drink, sent to the kitchen.
    QTest::mouseClick(shell->rail()->tile(u"pos"_s), Qt::LeftButton);
    ASSERT_TRUE(tocarProducto(*programa, shell, taco, 1));
    ASSERT_TRUE(tocarProducto(*programa, shell, agua, 2));
    auto* panel = shell->findChild<ui::TabletCartPanel*>();
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    // The order type is chosen only when the cart has none yet; an existing choice is left alone.
    if (!cart->state().modality()) {
        QTest::mouseClick(panel->findChild<QWidget*>(u"modalidad_llevar"_s), Qt::LeftButton);
    }
    ASSERT_TRUE(enviarConResumen(*programa, panel));
    ASSERT_TRUE(waitUntil([&] { return !comandas().isEmpty(); }, seconds(20)));
    QTest::qWait(300); // a second kitchen ticket, were one sent, is on its way by now
    // Exactly one ticket for a cart of two lines: the taco belongs to no station, so it must not
    // cause a ticket of its own. Fatal because the checks below index the first ticket.
    ASSERT_EQ(comandas().size(), 1) << comandas().join(u"\n----\n"_s).toStdString();
    EXPECT_TRUE(comandas()[0].contains(u"Agua de jamaica"_s)) << comandas()[0].toStdString();
    EXPECT_FALSE(comandas()[0].contains(u"Taco al pastor"_s)) << comandas()[0].toStdString();

    // "Usar como KDS aquí": the counter becomes the station's board.
    pantalla = abrirCocinas(*programa, shell);
    ASSERT_NE(pantalla, nullptr);
    QPushButton* usar = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (usar = visible<QPushButton>(pantalla->cocinas(), u"usarComoKds"_s)); }));
    QTest::mouseClick(usar, Qt::LeftButton);
    EXPECT_EQ(printers->localCocina()->id, estacion.id);
    ui::TabletKdsBoard* tablero = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tablero = visible<ui::TabletKdsBoard>(shell)) != nullptr; }, seconds(15)));
    // The strip and its labels are looked up again on every poll, so it does not matter if the
    // board appears before the strip does or before the station's name is filled in.
    ASSERT_TRUE(waitUntil([&] {
        auto* franja = visible<ui::KdsFranjaFijada>(tablero);
        if (franja == nullptr) {
            return false;
        }
        for (auto* l : franja->findChildren<QLabel*>()) {
            if (l->text().contains(u"Bebidas"_s)) {
                return true;
            }
        }
        return false;
    }));
    saveScreenshot(programa->window, u"estaciones_programa_kds"_s);
}

} // namespace
} // namespace korvel::test
