// The self-service kiosk in the running program: the owner pins the device to "Kiosco Entrada" from "Ajustes" →
// "Impresoras" → "Autoservicio", hands over the shift and starts the kiosk from the PIN screen; a customer orders a
// taco and gets a folio, the order is on the backend once with origin "autoservicio"; wrong exit PINs typed into
// the search lock the exit, so a sixth try with the right PIN is refused while locked.

#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/ventas_provider.h"
#include "app/presentation/screens/autoservicio/autoservicio_screen.h"
#include "app/presentation/screens/autoservicio/widgets/autoservicio_cart_sheet.h"
#include "app/presentation/screens/autoservicio/widgets/autoservicio_catalog.h"
#include "app/presentation/screens/autoservicio/widgets/autoservicio_folio_dialog.h"
#include "app/presentation/screens/autoservicio/widgets/autoservicio_resumen_dialog.h"
#include "app/presentation/screens/settings/impresoras_screen.h"
#include "app/presentation/screens/settings/widgets/autoservicio_tab.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/pos/cart_bar.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <QTabBar>
#include <QTabWidget>

namespace korvel::test {
namespace {

using std::chrono::seconds;

// Drives the kiosk from the owner's settings to a customer's order, and checks both the screen and
// the rows left in the backend. SetUp stores a menu of one taco and one free kiosk station, and
// hastaElKiosco, shared by both tests, pins that station to the device, logs the employee out and
// starts the kiosk. The first test follows an order through cart, summary and folio, repeats it
// under the same key and leaves with the PIN. The second counts PIN tries through the screen's own
// counters.
class AutoservicioProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("caja-cocina", "Caja y Cocina", "mixta", true));
        // The product below refers to this category by its id, so the category is stored first.
        admin->from("categorias")
            .insert({{"id_categoria", tacos.toStdString()}, {"id_negocio", negocio.toStdString()}, {"nombre", "Tacos"}})
            .execute();
        admin->from("productos")
            .insert({{"id", taco.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"id_categoria", tacos.toStdString()},
                     {"nombre", "Taco al pastor"},
                     {"precio_base", 22.5}})
            .execute();
        // The kiosk station of the entrance, pinned to no device yet.
        platform::RealtimeDatabase rtdb(http, platform().firebaseDatabaseUrl.toStdString(),
                                        [t = platform().mintIdToken(uid).toStdString()](bool) { return t; });
        // Setting the node replaces everything under it, so this is the business's only station
        // and the "usarEnEsteEquipo" button found later can only be this one. The realtime
        // database does not store nulls, so the fields given as null read back as absent.
        rtdb.set("negocios/" + negocio.toStdString() + "/estaciones_autoservicio",
                 {{"kiosco-entrada",
                   {{"id", "kiosco-entrada"},
                    {"nombre", "Kiosco Entrada"},
                    {"tiene_impresora", false},
                    {"impresora", nullptr},
                    {"id_mesa", nullptr},
                    {"nombre_mesa", nullptr},
                    {"activa", true},
                    {"creado_en", "2026-01-05T09:00:00.000"}}}});
    }

    template <class T>
    static T* visible(QWidget* dentro, const QString& nombre = {}) {
        // Several widgets can share a name while their pages are hidden, so the first visible
        // match is returned and not simply the first match.
        for (auto* w : dentro->findChildren<T*>(nombre)) {
            if (w->isVisible()) {
                return w;
            }
        }
        return nullptr;
    }
    template <class T>
    static T* abierto() {
        // A dialog may be a top-level window itself or live inside one, so both are tried. Null
        // means that none is visible, which also makes this the test for a dialog having closed.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* t = qobject_cast<T*>(w); t != nullptr && t->isVisible()) {
                return t;
            }
            if (auto* t = w->findChild<T*>(); t != nullptr && t->isVisible()) {
                return t;
            }
        }
        return nullptr;
    }

    int pedidosAutoservicio() {
        // Counts the backend's rows of this business with the kiosk's origin, so sales from the
        // counter would not disturb the number.
        return static_cast<int>(admin->from("ventas")
                                    .select("id_venta")
                                    .eq("id_negocio", negocio.toStdString())
                                    .eq("origen_venta", "autoservicio")
                                    .execute()
                                    .size());
    }

    // From the counter to the running kiosk, the way the owner does it.
    ui::AutoservicioScreen* hastaElKiosco(Programa& programa) {
        // This method returns a pointer, so it cannot use the ASSERT macros. Each failed step
        // records its failure and returns null, and the tests assert on that once.
        ui::TabletLayout* shell = hastaElMostrador(programa);
        if (shell == nullptr) {
            return nullptr;
        }
        QTest::mouseClick(shell->rail()->tile(u"settings"_s), Qt::LeftButton);
        QPushButton* fila = nullptr;
        // The lambda stores the widget it finds and tests it in the same expression, so once the
        // wait succeeds the pointer is ready for the click.
        if (!waitUntil([&] { return (fila = visible<QPushButton>(&programa.window, u"ajustesImpresoras"_s)); })) {
            ADD_FAILURE() << "no \"Impresoras\" row";
            return nullptr;
        }
        QTest::mouseClick(fila, Qt::LeftButton);
        ui::ImpresorasScreen* pantalla = nullptr;
        if (!waitUntil([&] { return (pantalla = visible<ui::ImpresorasScreen>(&programa.window)) != nullptr; })) {
            ADD_FAILURE() << "no printers screen";
            return nullptr;
        }
        QTabBar* barra = pantalla->tabs()->tabBar();
        // Tab positions count from 0, so the fourth tab is index 3.
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(4 - 1).center());
        QPushButton* usar = nullptr;
        // The card appears once the station has been read from the realtime database, hence the
        // longer wait.
        if (!waitUntil([&] { return (usar = visible<QPushButton>(pantalla, u"usarEnEsteEquipo"_s)) != nullptr; },
                       seconds(20))) {
            ADD_FAILURE() << "no station card";
            return nullptr;
        }
        saveScreenshot(programa.window, u"autoservicio_programa_tab"_s);
        QTest::mouseClick(usar, Qt::LeftButton);
        auto printers = programa.startup->container()->get<ui::PrintersProvider>();
        // The provider has the station as soon as the click returns, while the badge on the card
        // is given time to appear.
        EXPECT_TRUE(printers->localAutoservicio().has_value());
        EXPECT_TRUE(waitUntil([&] { return visible<QWidget>(pantalla, u"insigniaEsteEquipo"_s) != nullptr; }));
        saveScreenshot(programa.window, u"autoservicio_programa_este_equipo"_s);
        // "Relevo de Turno": the PIN screen offers the kiosk.
        programa.startup->container()->get<ui::ActiveEmpleadoProvider>()->logoutEmpleado();
        // The button's label carries the station's name, so finding it also shows that the PIN
        // screen knows which kiosk this device was pinned to.
        QPushButton* iniciar = nullptr;
        if (!waitUntil(
                [&] {
                    return (iniciar = botonVisible(&programa.window, u"Iniciar Autoservicio: Kiosco Entrada"_s)) !=
                           nullptr;
                },
                seconds(20))) {
            ADD_FAILURE() << "no kiosk start on the PIN screen";
            return nullptr;
        }
        QTest::mouseClick(iniciar, Qt::LeftButton);
        ui::AutoservicioScreen* kiosco = nullptr;
        if (!waitUntil([&] { return (kiosco = visible<ui::AutoservicioScreen>(&programa.window)) != nullptr; },
                       seconds(20))) {
            ADD_FAILURE() << "no kiosk";
        }
        // After a timeout the pointer is still null, so this returns null along with the recorded
        // failure.
        return kiosco;
    }

    // The test framework builds a new fixture object for each test, so each one has its own ids,
    // set before SetUp uses them.
    const QString tacos = nuevoId();
    const QString taco = nuevoId();
};

TEST_F(AutoservicioProgramaTest, ACustomerOrdersAtTheKioskAndGetsAFolioForOneOrder) {
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    auto programa = arrancar();
    ui::AutoservicioScreen* kiosco = hastaElKiosco(*programa);
    ASSERT_NE(kiosco, nullptr);
    EXPECT_EQ(kiosco->leyenda()->text(), u"AUTOSERVICIO"_s);
    EXPECT_EQ(kiosco->bienvenida()->toolTip(), u"¡Bienvenido a Taquería de Prueba!"_s);
    auto* catalogo = kiosco->catalogo();
    ASSERT_NE(catalogo, nullptr);
    // The rectangle becomes valid once the taco has its place in the grid, so this waits for the
    // menu to load and makes sure that there is a spot to click.
    ASSERT_TRUE(waitUntil([&] { return catalogo->rejilla()->rectDe(taco).isValid(); }, seconds(20)));
    saveScreenshot(programa->window, u"autoservicio_programa_menu"_s);

    QTest::mouseClick(catalogo->rejilla()->viewport(), Qt::LeftButton, {}, catalogo->rejilla()->rectDe(taco).center());
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    // Two outcomes are accepted: a modifiers dialog to confirm, or the taco going straight into
    // the cart. The result of this wait is ignored because the count asserted below decides for
    // both.
    waitUntil([&] { return modificadoresAbiertos() != nullptr || cart->state().count() == 1; }, seconds(5));
    if (auto* m = modificadoresAbiertos()) {
        QTest::mouseClick(m->botonConfirmar(), Qt::LeftButton);
    }
    ASSERT_TRUE(waitUntil([&] { return cart->state().count() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return kiosco->barraCarrito()->isVisible(); }));
    QTest::mouseClick(kiosco->barraCarrito(), Qt::LeftButton);
    ui::AutoservicioCartSheet* hoja = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (hoja = visible<ui::AutoservicioCartSheet>(&programa->window)) != nullptr; }));
    // Lets the double-click interval pass, plus 50 ms, so the next press counts as a click of its
    // own and not as the second half of the one that opened the sheet.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::keyClicks(hoja->campoNombre(), u"ana"_s);
    EXPECT_EQ(hoja->botonCrear()->text(), u"Crear pedido · $22.50"_s);
    saveScreenshot(programa->window, u"autoservicio_programa_carrito"_s);
    // Read before the order is created, because the cart is empty afterwards. The repeated order
    // below needs this id as its key.
    const QString draftId = cart->state().draftId();
    QTest::mouseClick(hoja->botonCrear(), Qt::LeftButton);
    ui::AutoservicioResumenDialog* resumen = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (resumen = abierto<ui::AutoservicioResumenDialog>()) != nullptr; }));
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    saveScreenshot(*resumen, u"autoservicio_programa_resumen"_s);
    QTest::mouseClick(resumen->findChild<QPushButton*>(u"confirmarPedido"_s), Qt::LeftButton);

    ui::AutoservicioFolioDialog* folio = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (folio = abierto<ui::AutoservicioFolioDialog>()) != nullptr; }, seconds(20)));
    EXPECT_FALSE(folio->folio()->text().isEmpty());
    EXPECT_EQ(folio->instruccion()->text(), u"Pasa a caja con tu folio para pagar y enviar tu pedido a cocina:"_s);
    saveScreenshot(*folio, u"autoservicio_programa_folio"_s);
    // The kiosk is ready for the next customer.
    EXPECT_TRUE(cart->state().isEmpty());
    // The cart is already empty while the folio is still on screen, and the confirmed order has
    // left exactly one row.
    EXPECT_EQ(pedidosAutoservicio(), 1);
    const Json fila = admin->from("ventas")
                          .select("folio,estado_venta,nombre_cliente_mostrador")
                          .eq("id_negocio", negocio.toStdString())
                          .eq("origen_venta", "autoservicio")
                          .execute();
    ASSERT_EQ(fila.size(), 1u);
    EXPECT_EQ(QString::fromStdString(fila[0]["folio"].get<std::string>()), folio->folio()->text());
    // The name was typed as "ana" and is stored with a capital.
    EXPECT_EQ(fila[0]["nombre_cliente_mostrador"], "Ana");
    // Creating it again under the same key, as a retry after a lost answer does, is still the one order.
    auto ventas = programa->startup->container()->get<ui::VentasProvider>();
    // Built by hand with the id of the first draft and the same content: one taco at 22.5, so
    // line, subtotal and total are all 22.5.
    domain::VentaDraft reintento;
    reintento.id = draftId;
    reintento.idNegocio = negocio;
    reintento.idUsuario = uid;
    reintento.origenVenta = u"autoservicio"_s;
    reintento.subtotal = reintento.total = 22.5;
    domain::DetalleVentaDraft linea;
    linea.idProducto = taco;
    linea.cantidad = 1;
    linea.precioUnitario = linea.subtotal = 22.5;
    reintento.detalles.push_back(linea);
    // Each call is waited for before the next, so the repeats arrive one after another. After
    // three creations in all, the count below must still be 1.
    for (int i = 0; i < 2; ++i) {
        auto otra = ventas->crearPedido(reintento);
        ASSERT_TRUE(waitUntil([&] { return otra.isFinished(); }, seconds(20)));
    }
    EXPECT_EQ(pedidosAutoservicio(), 1);
    QTest::mouseClick(folio->botonCerrar(), Qt::LeftButton);
    // The dialog has to be gone before the grid beneath it is clicked again.
    ASSERT_TRUE(waitUntil([&] { return abierto<ui::AutoservicioFolioDialog>() == nullptr; }));

    // A product in the cart, then the owner's PIN typed into the search with spaces around it: the kiosk is left
    // with an empty cart and search.
    QTest::mouseClick(catalogo->rejilla()->viewport(), Qt::LeftButton, {}, catalogo->rejilla()->rectDe(taco).center());
    waitUntil([&] { return modificadoresAbiertos() != nullptr || cart->state().count() == 1; }, seconds(5));
    if (auto* m = modificadoresAbiertos()) {
        QTest::mouseClick(m->botonConfirmar(), Qt::LeftButton);
    }
    // Makes sure that there is something in the cart, or finding it empty after the exit would
    // prove nothing.
    ASSERT_TRUE(waitUntil([&] { return cart->state().count() == 1; }));
    // No Return is sent: the kiosk recognises the PIN from the text of the search alone, and the
    // spaces at both ends do not stop it.
    QTest::keyClicks(kiosco->campoBusqueda(), u" "_s + QString::fromLatin1(kPin) + u" "_s);
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"PinLoginScreen"_s); }, seconds(20)));
    EXPECT_TRUE(cart->state().isEmpty());
}

TEST_F(AutoservicioProgramaTest, WrongExitPinsLockTheExitAndTheRightOneThenLeaves) {
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    auto programa = arrancar();
    ui::AutoservicioScreen* kiosco = hastaElKiosco(*programa);
    ASSERT_NE(kiosco, nullptr);
    QLineEdit* busqueda = kiosco->campoBusqueda();
    // Five wrong six-digit searches, each a refused PIN.
    for (int i = 0; i < 5; ++i) {
        // The field is emptied first so that it ends up holding exactly six digits, not the
        // earlier try with more added.
        busqueda->clear();
        const int antes = kiosco->intentosPin();
        // Gives 000000 for the first round up to 000004 for the fifth, a different number each
        // time.
        QTest::keyClicks(busqueda, u"00000%1"_s.arg(i));
        // The try is counted as soon as the last key is in. One more, and not six, shows that the
        // shorter texts on the way were not taken for PINs.
        ASSERT_EQ(kiosco->intentosPin(), antes + 1);
        // Waiting for the answer keeps the tries in sequence, so all five have been refused before
        // the sixth. The refused digits then serve as a plain search, which finds no product.
        ASSERT_TRUE(waitUntil([&] { return kiosco->intentosPinResueltos() == antes + 1; }, seconds(10)));
        ASSERT_TRUE(waitUntil([&] { return kiosco->sinResultados()->isVisible(); }, seconds(10)));
    }
    // The owner's PIN is refused while the caller is locked: the kiosk stays and searches the digits.
    busqueda->clear();
    const int antes = kiosco->intentosPin();
    QTest::keyClicks(busqueda, QString::fromLatin1(kPin));
    // The right PIN still counts as a try, bringing the total from 5 to 6; it is the answer that
    // differs from an unlocked exit.
    ASSERT_EQ(kiosco->intentosPin(), antes + 1);
    ASSERT_TRUE(waitUntil([&] { return kiosco->intentosPinResueltos() == antes + 1; }, seconds(10)));
    ASSERT_TRUE(waitUntil([&] { return kiosco->sinResultados()->isVisible(); }, seconds(10)));
    EXPECT_TRUE(showing(programa->gates, u"AutoservicioScreen"_s));
    // The digits stay in the field, as with any search, whereas a successful exit leaves for the
    // PIN screen.
    EXPECT_EQ(busqueda->text(), QString::fromLatin1(kPin));
    saveScreenshot(programa->window, u"autoservicio_programa_pin_bloqueado"_s);
}

} // namespace
} // namespace korvel::test
