// The counter's selling view: the one product filter, the chips and their handler, the selling column's
// search and sync, and the ticket panel.

#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/cart_sync_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_vista.h"
#include "app/presentation/screens/home/home_screen.h"
#include "app/presentation/screens/settings/cocinas/cocinas_tab.h"
#include "app/presentation/screens/settings/impresoras_screen.h"
#include "app/presentation/screens/vinculaciones/vincular_dispositivo_sheet.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/tablet/widgets/tablet_pos_column.h"
#include "app/presentation/widgets/notification_badge.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pos/cart/cart_item_rows.h"
#include "app/presentation/widgets/pos/cart/modalidad_grid.h"
#include "app/presentation/widgets/pos/cart/qty_stepper.h"
#include "app/presentation/widgets/pos/categorias_sheet.h"
#include "app/presentation/widgets/pos/category_chips.h"
#include "app/presentation/widgets/pos/filtrar_productos_pos.h"
#include "app/presentation/widgets/pos/mobile_bridge_banner.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "app/presentation/widgets/pos/productos_sin_cocina_banner.h"
#include "app/presentation/widgets/snack_bar.h"

#include "tests/presentation/cart_fixtures.h"
#include "tests/presentation/catalogo_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

using domain::OrderModality;
using domain::UserRole;
using ui::CatalogoProvider;
using ui::CatalogoRestringido;

// Fixture for the selling column, the home screen and the kitchen notice. SetUp fills an in-memory
// repository and loads it into a real catalogue provider, so filters, chips and counts work on the
// same seven products and five categories. Tests either call the filter functions directly through
// ids(), open a lone column through abrirColumna(), or hand the same catalogue, cart and
// preferences to a whole shell through serviciosDelMostrador(). A filter or search set on the
// catalogue stays until the test clears it, so the order of steps inside a test matters.
class TabletPosTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        repo = std::make_shared<RepoEnMemoria>();
        // Each category serves a case: "postres" is inactive and hides its product, while "Combo
        // 10" and "combo 2" differ in case and in number so that a natural, case-blind sort gives
        // another order than the stored one.
        repo->categorias = {categoria("bebidas", "Bebidas"), categoria("tacos", "Tacos"),
                            categoria("postres", "Postres", false), categoria("c10", "Combo 10"),
                            categoria("c2", "combo 2")};
        // The products cover the category cases: "huerfano" names a category that is not in the
        // list, "suelto" has none, and "flan" is active but sits in the inactive "postres". The
        // expected counts in the tests (5 sellable, 6 active) come from this list, so adding a
        // product here changes them.
        repo->productos = {producto("agua", "Agua de jamaica", QStringLiteral("bebidas")),
                           producto("pastor", "Taco al pastor", QStringLiteral("tacos")),
                           producto("suadero", "Taco de suadero", QStringLiteral("tacos")),
                           producto("flan", "Flan napolitano", QStringLiteral("postres")),
                           producto("huerfano", "Tostada", QStringLiteral("borrada")),
                           producto("suelto", "Chicle", std::nullopt),
                           producto("apagado", "Taco apagado", QStringLiteral("tacos"))};
        // back() picks "apagado", which must therefore stay the last product in the list above. It
        // is the one inactive product.
        repo->productos.back().activo = false;
        catalogo = std::make_shared<CatalogoProvider>(repo, prefs);
        auto futuro = catalogo->cargarCatalogo(QStringLiteral("n1"));
        // The load runs asynchronously, and a revalidation may still be going when its future
        // finishes. Waiting for both means a test starts from a settled catalogue, and the forced
        // reads it counts afterwards are its own.
        ASSERT_TRUE(waitUntil([&] { return futuro.isFinished() && !catalogo->revalidando(); }));
        cart = std::make_shared<ui::CartProvider>();
        // Tests start with no order type chosen, whatever the cart's own starting value is.
        cart->setModality(std::nullopt);
    }
    // Order matters: the column goes first because it works on the catalogue, then the fixture
    // lets go of the catalogue, then background work gets up to five seconds to end. This runs
    // before the members are destroyed, so pool tasks can finish while the repository and the
    // temporary folder still exist.
    void TearDown() override {
        column.reset();
        catalogo.reset();
        QThreadPool::globalInstance()->waitForDone(5000);
    }

    // Runs the shared product filter with the catalogue's current chip and search and returns the
    // ids in result order, so comparisons check the order as well as the content. Without an
    // argument no operator restriction applies.
    QStringList ids(const std::optional<CatalogoRestringido>& r = std::nullopt) const {
        QStringList out;
        for (const auto* p : ui::filtrarProductosPos(*catalogo, r)) {
            out << p->id;
        }
        return out;
    }

    // Builds and shows a column whose product grid is replaced by a counter. The fixture owns one
    // column at a time: a second call builds the new one and then destroys the old, so a reference
    // or child pointer from an earlier call must not be used afterwards.
    ui::TabletPosColumn& abrirColumna(std::optional<UserRole> rol = UserRole::cajero,
                                      std::optional<domain::Empleado> operador = std::nullopt, int notifs = 0,
                                      QString idNegocio = QStringLiteral("n1")) {
        ui::TabletPosColumn::Dependencias deps;
        deps.catalogo = catalogo;
        deps.cart = cart;
        deps.rol = rol;
        deps.operador = std::move(operador);
        deps.notifCount = notifs;
        // The id is captured by value because the column asks for it later, after this function's
        // parameter is gone.
        deps.idNegocio = [idNegocio] { return idNegocio; };
        deps.onToggleNotifs = [this] { ++toggles; };
        ui::TabletPosColumn::Grid grid;
        // Stands in for the real grid and keeps just the number of products handed over, not the
        // pointers, which belong to the catalogue. mostrados therefore always holds the size of
        // the latest list the column pushed.
        grid.mostrar = [this](const std::vector<const domain::Producto*>& productos, quint64) {
            mostrados = static_cast<int>(productos.size());
        };
        column = std::make_unique<ui::TabletPosColumn>(std::move(deps), grid);
        column->resize(900, 400);
        column->show();
        // EXPECT rather than ASSERT, because ASSERT returns from the function without a value and
        // so works only in functions returning void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(column.get()));
        return *column;
    }

    // The shell's holders: this catalogue, this cart and these preferences.
    std::shared_ptr<ui::ShellServicios> serviciosDelMostrador() const {
        // The holders are shared, not copied: a tap in the shell changes the very cart and
        // catalogue the test inspects, and a change the test makes to them reaches the shell.
        auto servicios = std::make_shared<ui::ShellServicios>();
        servicios->preferences = prefs;
        servicios->cart = cart;
        servicios->catalogo = catalogo;
        // "Escanear" opens the cart-pairing sheet (a device without the realtime tree: it can only be shown).
        servicios->vincularCarrito = [](QWidget* ancla, bool pistaEscaner) {
            ui::VincularDispositivoSheet::show(ancla, std::make_shared<ui::CartSyncProvider>(nullptr), pistaEscaner);
        };
        return servicios;
    }

    // Declared first so that it is destroyed last: the preferences file lives in this folder.
    QTemporaryDir dir;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    // Kept by the fixture so that tests can read its count of forced reads and alter its data.
    // Altered data reaches the catalogue with the next cargarCatalogo().
    std::shared_ptr<RepoEnMemoria> repo;
    std::shared_ptr<CatalogoProvider> catalogo;
    std::shared_ptr<ui::CartProvider> cart;
    std::unique_ptr<ui::TabletPosColumn> column;
    // Starts at -1 so that "the grid was never given a list" differs from "the grid was given an
    // empty list".
    int mostrados = -1;
    int toggles = 0;
};

TEST_F(TabletPosTest, OneFilterForTheSellingGrids) {
    // Inactive products and products of inactive categories never show.
    EXPECT_EQ(ids(), (QStringList{"agua", "pastor", "suadero", "huerfano", "suelto"}));
    catalogo->setFiltroPOS(QStringLiteral("tacos"));
    EXPECT_EQ(ids(), (QStringList{"pastor", "suadero"}));
    // A search runs across every category, whatever the chip.
    catalogo->setQueryBusqueda(QStringLiteral("jamaica"));
    // The "tacos" chip is still set here, yet the search finds a drink: while there is a search
    // text, the chip does not narrow the result.
    EXPECT_EQ(ids(), (QStringList{"agua"}));
    // Only matches that may show, in catalogue order: not the inactive taco, not the flan of a hidden category.
    catalogo->setQueryBusqueda(QStringLiteral("ta"));
    // Matching ignores case and looks inside words: "ta" is found in "Taco" and in "Tostada".
    // "Flan napolitano" and "Taco apagado" contain it too, but are dropped because the first sits
    // in an inactive category and the second is inactive.
    EXPECT_EQ(ids(), (QStringList{"pastor", "suadero", "huerfano"}));
    catalogo->setQueryBusqueda(QStringLiteral("flan"));
    EXPECT_TRUE(ids().isEmpty());
    catalogo->setQueryBusqueda(QStringLiteral("   "));
    // With a search of blanks alone the "tacos" chip set earlier takes effect again, hence two
    // products and not five.
    EXPECT_EQ(ids(), (QStringList{"pastor", "suadero"})); // blanks do not search
    catalogo->setFiltroPOS(CatalogoProvider::kSinCategoria);
    EXPECT_EQ(ids(), (QStringList{"huerfano", "suelto"})); // a deleted category counts as none
    catalogo->setFiltroPOS(CatalogoProvider::kTop);
    // The "top" key narrows nothing: the same five products as with no filter at all.
    EXPECT_EQ(ids().size(), 5);
    // Favourites belong to a business, so the toggle takes the business id the catalogue was
    // loaded with.
    catalogo->toggleFavorito(QStringLiteral("n1"), QStringLiteral("suadero"));
    catalogo->setFiltroPOS(CatalogoProvider::kFavoritos);
    EXPECT_EQ(ids(), (QStringList{"suadero"}));
    // Filter off before the operator cases below, otherwise the favourites chip would cut their
    // results as well.
    catalogo->setFiltroPOS(std::nullopt);

    // The operator's own catalogue: listed products whatever their category; categories only while no
    // product is listed; both empty shows nothing.
    EXPECT_EQ(ids(CatalogoRestringido{{"agua"}, {"tacos"}}), (QStringList{"agua"}));
    // With the product list empty the category list decides: both sellable tacos show. In the case
    // before it "agua" was listed, so "tacos" added nothing, although "agua" itself belongs to a
    // category that is not listed.
    EXPECT_EQ(ids(CatalogoRestringido{{}, {"tacos"}}), (QStringList{"pastor", "suadero"}));
    EXPECT_TRUE(ids(CatalogoRestringido{{}, {}}).isEmpty());
    catalogo->setQueryBusqueda(QStringLiteral("taco"));
    // Search and restriction apply together: "agua" is listed but does not match "taco", "suadero"
    // matches but is not listed, and "pastor" alone passes both.
    EXPECT_EQ(ids(CatalogoRestringido{{"agua", "pastor"}, {}}), (QStringList{"pastor"}));
    catalogo->clearQueryBusqueda();

    // Chips: active categories within the operator's catalogue; "Sin categoría" only for its listed products.
    const auto nombres = [&](const std::optional<CatalogoRestringido>& r) {
        // Collects the chip ids as the function returns them. They come in catalogue order, "c10"
        // before "c2"; the natural order by name is seen in the column's chips and in the category
        // sheet.
        QStringList out;
        for (const auto& c : ui::categoriasParaChips(*catalogo, r)) {
            out << c.idCategoria;
        }
        return out;
    };
    EXPECT_EQ(nombres(std::nullopt), (QStringList{"bebidas", "tacos", "c10", "c2"}));
    // "bebidas" gets a chip because the listed "agua" belongs to it, and "c2" because it is listed
    // itself. So a restriction by product still brings that product's category along.
    EXPECT_EQ(nombres(CatalogoRestringido{{"agua"}, {"c2"}}), (QStringList{"bebidas", "c2"}));
    EXPECT_TRUE(ui::ofrecerSinCategoria(*catalogo, std::nullopt));
    // A list made up of categories alone cannot reach a product without one, so the chip is not
    // offered. Listing "suelto", which has no category, brings it back.
    EXPECT_FALSE(ui::ofrecerSinCategoria(*catalogo, CatalogoRestringido{{}, {"tacos"}}));
    EXPECT_TRUE(ui::ofrecerSinCategoria(*catalogo, CatalogoRestringido{{"suelto"}, {}}));

    // The chip handler: a second tap on the chip set clears it; favourites always go to the holder's toggle.
    const auto a = [](std::optional<QString> tocado, std::optional<QString> actual) {
        // Flattens the result to "filter/scroll key", with ∅ for no filter, so one string
        // comparison checks both. For example, tapping "tacos" while it is set gives "∅/__top__":
        // the filter clears and the row scrolls to the first product chip.
        const auto r = ui::accionDeChip(tocado, actual);
        return r.filtro.value_or(QStringLiteral("∅")) + QLatin1Char('/') + r.scrollKey;
    };
    EXPECT_EQ(a(QStringLiteral("tacos"), std::nullopt), "tacos/tacos");
    EXPECT_EQ(a(QStringLiteral("tacos"), QStringLiteral("tacos")), "∅/__top__");
    EXPECT_EQ(a(CatalogoProvider::kTop, QStringLiteral("tacos")), "∅/__top__");
    EXPECT_EQ(a(std::nullopt, QStringLiteral("tacos")), "∅/__top__");
    EXPECT_EQ(a(CatalogoProvider::kFavoritos, CatalogoProvider::kFavoritos), "__favoritos__/__favoritos__");
}

TEST_F(TabletPosTest, ChipsAndSearchDriveTheGridAndTheFieldFollowsTheFilter) {
    auto& c = abrirColumna();
    // The column fills the grid while it is being set up: five products arrive before any tap.
    EXPECT_EQ(mostrados, 5);
    // Natural order of names: "combo 2" before "Combo 10"; "Sin categoría" offered.
    EXPECT_EQ(c.chips()->keys(), (QStringList{"__categorias__", "__favoritos__", "__top__", "bebidas", "c2", "c10",
                                              "tacos", "__sin_categoria__"}));
    EXPECT_TRUE(c.chips()->chip(QStringLiteral("__top__"))->isSelected());
    QTest::mouseClick(c.chips()->chip(QStringLiteral("tacos")), Qt::LeftButton);
    // The chips and the grid are brought up to date after the click through the event queue, so
    // pending events are run before looking at either.
    QApplication::processEvents();
    EXPECT_EQ(catalogo->filtroPOS(), QStringLiteral("tacos"));
    EXPECT_EQ(mostrados, 2);
    EXPECT_TRUE(c.chips()->chip(QStringLiteral("tacos"))->isSelected());
    test::saveScreenshot(c, QStringLiteral("tablet_pos_chips"));
    QTest::mouseClick(c.chips()->chip(QStringLiteral("tacos")), Qt::LeftButton);
    QApplication::processEvents();
    // The second tap on the selected chip turned the filter off instead of setting it again.
    EXPECT_FALSE(catalogo->filtroPOS().has_value());
    EXPECT_EQ(mostrados, 5);

    QTest::keyClicks(c.busqueda(), QStringLiteral("suadero"));
    // No event pass is needed between typing and this check: each key updates the catalogue's
    // search, and with it the grid, directly.
    EXPECT_EQ(catalogo->queryBusqueda(), "suadero");
    EXPECT_EQ(mostrados, 1);
    // A chip while the field holds text: the holder's search empties at once, the field after the event.
    QTest::mouseClick(c.chips()->chip(QStringLiteral("bebidas")), Qt::LeftButton);
    EXPECT_TRUE(catalogo->queryBusqueda().isEmpty());
    // The field is emptied later than the catalogue's search, so this has to wait. The checks
    // after it make sure that the late clearing of the text does not undo the chip: "bebidas"
    // stays set and its one product stays shown.
    ASSERT_TRUE(waitUntil([&] { return c.busqueda()->text().isEmpty(); }));
    EXPECT_EQ(mostrados, 1); // only the drinks
    EXPECT_EQ(catalogo->filtroPOS(), QStringLiteral("bebidas"));
    // Favourites twice gives the earlier filter back.
    QTest::mouseClick(c.chips()->chip(QStringLiteral("__favoritos__")), Qt::LeftButton);
    QApplication::processEvents();
    // Nothing is marked as a favourite in this test; the filter is set all the same. The tap that
    // follows restores "bebidas" instead of clearing, since the catalogue remembers the filter
    // that was active before favourites.
    EXPECT_EQ(catalogo->filtroPOS(), CatalogoProvider::kFavoritos);
    QTest::mouseClick(c.chips()->chip(QStringLiteral("__favoritos__")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(catalogo->filtroPOS(), QStringLiteral("bebidas"));
}

TEST_F(TabletPosTest, AColumnBuiltAnewShowsTheSearchTheGridIsFilteredBy) {
    auto& primera = abrirColumna();
    QTest::keyClicks(primera.busqueda(), QStringLiteral("suadero"));
    // ASSERT, because the rest of the test makes sense only if the first column's text really
    // filtered the grid.
    ASSERT_EQ(mostrados, 1);
    // The shell builds the selling view again (another rail entry and back): the box says what the grid shows.
    auto& otra = abrirColumna();
    // The search lives in the catalogue, not in the text field, so it outlives the column it was
    // typed in. If the new field started empty, the grid would stay cut to one product with
    // nothing on screen to say why.
    EXPECT_EQ(otra.busqueda()->text(), QStringLiteral("suadero"));
    EXPECT_EQ(mostrados, 1);
    otra.busqueda()->clear();
    // Clearing the refilled field has to reach the catalogue too: the text was put there by the
    // column, not typed, and the field must still be wired to the search.
    EXPECT_TRUE(catalogo->queryBusqueda().isEmpty());
    EXPECT_EQ(mostrados, 5);
}

TEST_F(TabletPosTest, SyncRunsOnceForTwoQuickTapsAndTheBellFollowsTheRole) {
    auto& c = abrirColumna(UserRole::cajero, std::nullopt, 250);
    ASSERT_NE(c.campana(), nullptr);
    // The badge caps what it shows: 250 notifications read "99+".
    EXPECT_EQ(c.campana()->findChild<ui::NotificationBadge*>()->text(), "99+");
    QTest::mouseClick(c.campana(), Qt::LeftButton);
    EXPECT_EQ(toggles, 1);
    // A difference is measured because loading the catalogue in SetUp may already have moved this
    // counter.
    const int antes = repo->lecturasForzadas;
    QTest::mouseClick(c.sincronizar(), Qt::LeftButton);
    // This tap lands while the first synchronisation is still running and must be ignored; the
    // difference of exactly one forced read below proves it.
    QTest::mouseClick(c.sincronizar(), Qt::LeftButton);
    EXPECT_TRUE(c.sincronizando());
    ASSERT_TRUE(waitUntil([&] { return !c.sincronizando(); }));
    EXPECT_EQ(repo->lecturasForzadas - antes, 1);
    auto* snack = c.findChild<ui::SnackBar*>();
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->text(), QStringLiteral("Catálogo y notificaciones sincronizados."));

    // Without a business it spins and stops without a message.
    auto& sin = abrirColumna(UserRole::cajero, std::nullopt, 0, QString());
    // With an empty business id there is nothing to load, but the button still has to leave its
    // busy state, or it would stay blocked. The earlier column and its message bar were destroyed
    // when this one was opened.
    QTest::mouseClick(sin.sincronizar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !sin.sincronizando(); }));
    EXPECT_EQ(sin.findChild<ui::SnackBar*>(), nullptr);
    // The bell is there for a cashier even with zero notifications; only its badge is hidden.
    EXPECT_EQ(sin.campana()->findChild<ui::NotificationBadge*>()->isVisible(), false);

    // For a waiter the bell depends on the employee's own permission, so the role alone is not
    // enough. The cashier columns above got the bell without any employee being passed.
    domain::Empleado mesero;
    mesero.rol = UserRole::mesero;
    mesero.puedeRecibirNotificacionesApp = false;
    EXPECT_EQ(abrirColumna(UserRole::mesero, mesero).campana(), nullptr);
    mesero.puedeRecibirNotificacionesApp = true;
    EXPECT_NE(abrirColumna(UserRole::mesero, mesero).campana(), nullptr);
}

// The phone-bridge slot sits after the top bar, or after the editing banner when an order is being edited,
// and the column's 10 px spacing still appears once between that widget and the chips.
TEST_F(TabletPosTest, ThePhoneBridgeSlotOpensNoGapInTheSellingColumn) {
    // The order of the two passes matters: loading the order puts the shared cart into editing,
    // and nothing in the loop takes it out again, so "new sale" has to come first.
    for (const bool editando : {false, true}) {
        SCOPED_TRACE(editando ? "editing an order" : "new sale");
        if (editando) {
            ui::VentaParaEdicion v;
            v.idVenta = QStringLiteral("v-7");
            v.folio = QStringLiteral("107");
            cart->cargarDesdeVenta(v);
        }
        auto& columna = abrirColumna();
        auto* banner = columna.findChild<ui::MobileBridgeBanner*>();
        ASSERT_NE(banner, nullptr);
        // The widget directly above the slot: the top bar for a new sale, the editing banner when
        // there is one.
        const QString anterior = editando ? QStringLiteral("bannerEdicion") : QStringLiteral("barraSuperior");
        auto* arriba = columna.findChild<QWidget*>(anterior);
        ASSERT_NE(arriba, nullptr);
        auto* layout = columna.layout();
        // Positions are compared in the layout and not on screen, because the hidden slot takes no
        // space there and its geometry would say nothing.
        EXPECT_EQ(layout->indexOf(banner), layout->indexOf(arriba) + 1);
        EXPECT_TRUE(banner->isHidden());
        auto* chips = columna.chips()->parentWidget();
        EXPECT_EQ(layout->indexOf(chips), layout->indexOf(banner) + 1);
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height,
        // hence the + 1. If the widget above ends at bottom() 55, the chips must start at 56 + 10
        // = 66; a slot that still took part in the spacing would push them to 76.
        EXPECT_EQ(chips->geometry().top(), arriba->geometry().bottom() + 1 + layout->spacing());
        EXPECT_EQ(layout->spacing(), 10);
    }
}

// The column stays built while the cart changes: a table chosen shows in the title, an order loaded for editing
// brings the banner and makes the title inert, and the banner's "Cancelar" empties the cart and goes away.
TEST_F(TabletPosTest, TheTitleAndTheEditingBannerFollowTheCart) {
    int mesasAbiertas = 0;
    // Built by hand because abrirColumna() sets no table handler. The grid is left empty, as no
    // product list is looked at here.
    ui::TabletPosColumn::Dependencias deps;
    deps.catalogo = catalogo;
    deps.cart = cart;
    deps.rol = UserRole::cajero;
    deps.onTableTap = [&] { ++mesasAbiertas; };
    column = std::make_unique<ui::TabletPosColumn>(std::move(deps), ui::TabletPosColumn::Grid{});
    column->resize(900, 400);
    column->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(column.get()));
    // These pointers are fetched once and used to the end of the test, so the title's widgets must
    // be updated in place when the cart changes. The banner is looked up anew each time, because
    // it is created and removed.
    auto* titulo = column->findChild<QWidget*>(QStringLiteral("tituloMesa"));
    auto* mesa = column->findChild<QLabel*>(QStringLiteral("mesa"));
    auto* chevron = column->findChild<QLabel*>(QStringLiteral("chevronMesa"));
    ASSERT_NE(chevron, nullptr);
    EXPECT_EQ(mesa->text(), QStringLiteral("Mostrador"));
    QTest::mouseClick(titulo, Qt::LeftButton);
    EXPECT_EQ(mesasAbiertas, 1);

    cart->setMesa(QStringLiteral("Mesa 4"), QStringLiteral("m4"));
    // Read straight after the change: the title follows the cart without an event pass.
    EXPECT_EQ(mesa->text(), QStringLiteral("Mesa 4"));
    EXPECT_EQ(column->findChild<QWidget*>(QStringLiteral("bannerEdicion")), nullptr);

    ui::VentaParaEdicion v;
    v.idVenta = QStringLiteral("v-7");
    v.folio = QStringLiteral("107");
    v.mesa = QStringLiteral("Mesa 2");
    cart->cargarDesdeVenta(v);
    // The title could be read at once, but the banner is a new widget and becomes visible only
    // after the pending events have run.
    QApplication::processEvents();
    auto* banner = column->findChild<QWidget*>(QStringLiteral("bannerEdicion"));
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(column->findChild<QLabel*>(QStringLiteral("folioEdicion"))->text(), QStringLiteral("#107"));
    EXPECT_EQ(mesa->text(), QStringLiteral("Mesa 2"));
    EXPECT_FALSE(chevron->isVisible());
    QTest::mouseClick(titulo, Qt::LeftButton);
    EXPECT_EQ(mesasAbiertas, 1) << "no table chooser while an order is being edited";
    test::saveScreenshot(*column, QStringLiteral("tablet_pos_editando"));

    QTest::mouseClick(banner->findChild<QPushButton*>(QStringLiteral("cancelarEdicion")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(cart->state().editingVentaId().has_value());
    // The banner is gone from the widget tree, not just hidden, so the earlier pointer to it must
    // not be used from here on.
    EXPECT_EQ(column->findChild<QWidget*>(QStringLiteral("bannerEdicion")), nullptr);
    EXPECT_EQ(mesa->text(), QStringLiteral("Mostrador"));
    EXPECT_TRUE(chevron->isVisible());
    QTest::mouseClick(titulo, Qt::LeftButton);
    // The title opens the table chooser again once the edit is cancelled: one tap before the edit,
    // none during it, one now.
    EXPECT_EQ(mesasAbiertas, 2);
}

TEST_F(TabletPosTest, TheCounterViewIsReachedFromTheHomeScreenAndTheTicketBuildsUp) {
    auto servicios = serviciosDelMostrador();
    ui::DrawerState drawer;
    drawer.rolOperador = UserRole::cajero;
    drawer.nombreNegocio = QStringLiteral("Taquería El Güero");
    drawer.nombreOperador = QStringLiteral("Lupita Núñez");
    drawer.idNegocio = QStringLiteral("n1");
    QCursor::setPos(4000, 4000); // keep the offscreen pointer off the rail
    ui::HomeScreen home(drawer, {}, nullptr, servicios);
    home.resize(1280, 720);
    home.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&home));
    auto* columna = home.findChild<ui::TabletPosColumn*>();
    ASSERT_NE(columna, nullptr);
    auto* panel = home.findChild<ui::TabletCartPanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->mostrandoVacio());
    QTest::mouseClick(columna->chips()->chip(QStringLiteral("tacos")), Qt::LeftButton);
    QApplication::processEvents();
    // Both sellable tacos; this time the column feeds the shell's own product grid, so the list is
    // read from the column.
    EXPECT_EQ(columna->visibles().size(), 2u);
    // The cashier taps the card in the product grid: the line reaches the ticket panel.
    auto* grid = columna->findChild<ui::ProductGrid*>();
    ASSERT_NE(grid, nullptr);
    // A card has a valid rectangle only once the grid has laid it out. Clicking earlier would send
    // the tap to a point where there is no card.
    ASSERT_TRUE(waitUntil([&] { return grid->rectDe(QStringLiteral("pastor")).isValid(); }));
    QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(QStringLiteral("pastor")).center());
    // The product opens in the modifier dialog; its confirm adds the line.
    ui::ModificadoresVista* vista = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The dialog may belong to a window other than the home screen, so the search goes through
        // all top-level windows. Visibility is required as well, because a view that exists but is
        // not shown yet cannot take the click.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* v = w->findChild<ui::ModificadoresVista*>(); v != nullptr && v->isVisible()) {
                vista = v;
                return true;
            }
        }
        return false;
    }));
    QTest::mouseClick(vista->botonConfirmar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().size() == 1; }));
    ui::ConfiguracionLinea linea;
    // The second entry goes straight into the cart, without the dialog. The price is changed on
    // the line's own product, so the catalogue keeps its price.
    linea.producto = *catalogo->productoPorId(QStringLiteral("pastor"));
    linea.producto.precioBase = 22;
    linea.qty = 4;
    cart->addConfiguracion(linea);
    cart->setModality(OrderModality::local);
    QApplication::processEvents();
    ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().size() >= 1; }));
    QTest::qWait(50);
    test::saveScreenshot(home, QStringLiteral("tablet_pos_mostrador"));

    // "Escanear" opens the cart-pairing sheet with the hint to pair a phone as the barcode reader.
    QTest::mouseClick(columna->findChild<QPushButton*>(QStringLiteral("escanear")), Qt::LeftButton);
    ui::VincularDispositivoSheet* vincular = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Looked up from the window, because the sheet is attached there rather than to the button
        // that opened it.
        vincular = home.window()->findChild<ui::VincularDispositivoSheet*>();
        return vincular != nullptr && vincular->isVisible();
    }));
    EXPECT_TRUE(vincular->pista()->isVisible());
}

// An administrator's pinned rail shows the shift summary; its refresh reloads the business's catalogue and
// "Cambiar de Empleado" ends the operator's session.
TEST_F(TabletPosTest, TheShiftSummaryRefreshReloadsTheCatalogueAndChangesTheOperator) {
    // Written before the shell is built, so that the rail is already pinned when it first appears
    // and the summary with its buttons exists.
    prefs->setBool(QStringLiteral("tablet_rail_pinned"), true);
    auto servicios = serviciosDelMostrador();
    int relevos = 0;
    servicios->relevoTurno = [&relevos] { ++relevos; };
    ui::DrawerState drawer;
    drawer.rolOperador = UserRole::admin;
    drawer.idNegocio = QStringLiteral("n1");
    drawer.nombreOperador = QStringLiteral("María José Hernández de la Peña");
    drawer.nombreNegocio = QStringLiteral("Taquería Doña Cuca");
    ui::TabletLayout shell(drawer, servicios);
    shell.resize(1280, 720);
    shell.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
    auto* refrescar = shell.findChild<QToolButton*>(QStringLiteral("refrescarResumen"));
    ASSERT_NE(refrescar, nullptr);
    EXPECT_EQ(refrescar->toolTip(), QStringLiteral("Refrescar"));
    const int antes = repo->lecturasForzadas;
    QTest::mouseClick(refrescar, Qt::LeftButton);
    // Waits for one forced read more than before and for the reload to end, so the screenshot does
    // not catch a catalogue in the middle of loading.
    ASSERT_TRUE(waitUntil([&] { return repo->lecturasForzadas == antes + 1 && !catalogo->revalidando(); }));
    QTest::qWait(30);
    test::saveScreenshot(shell, QStringLiteral("tablet_shell_resumen_turno"));

    auto* cambiar = shell.findChild<QToolButton*>(QStringLiteral("cambiarEmpleado"));
    ASSERT_NE(cambiar, nullptr);
    EXPECT_EQ(cambiar->toolTip(), QStringLiteral("Cambiar de Empleado"));
    QTest::mouseClick(cambiar, Qt::LeftButton);
    EXPECT_EQ(relevos, 1) << "the operator's session ends";
}

// ---- the products-without-kitchen notice ----------------------------------------------------------------

// Only an administrator's main role sees it; inactive products never count; the wording follows the count and
// whether kitchen tickets are printed; a change of a watched holder recounts; once dismissed it stays hidden.
TEST_F(TabletPosTest, ProductsWithoutKitchenNoticeByRoleCountAndKitchenMode) {
    // The notice reads these locals through the callbacks below each time it recounts. Assigning
    // to them changes nothing on screen by itself; recontar() or a watched signal has to follow.
    // They are declared before the notice, so they outlive it.
    std::optional<UserRole> rol = UserRole::admin;
    std::vector<domain::EstacionCocina> cocinas;
    domain::ReglasCobertura reglas{false, false, true, false}; // displays only
    int activadas = 0;
    ui::FuentesSinCocina f;
    f.rol = [&] { return rol; };
    // The written return type matters: without it the lambda would return a copy of the whole
    // product list instead of a reference to the catalogue's own.
    f.productos = [this]() -> const std::vector<domain::Producto>& { return catalogo->productos(); };
    f.cocinas = [&] { return cocinas; };
    f.reglas = [&] { return reglas; };
    f.activar = [&](QWidget*) { ++activadas; };
    ui::ProductosSinCocinaBanner banner(f);
    // Ties the recount to the catalogue's signal, which is what the last part of this test relies
    // on when it does not call recontar() itself.
    banner.observar(catalogo.get(), &CatalogoProvider::changed);
    banner.resize(900, 60);
    banner.show();
    // Seven products, one inactive: six reach no kitchen.
    EXPECT_EQ(banner.mensaje(), "Hay 6 productos sin estación KDS asignada. Agrégalos en Ajustes en la estación de "
                                "cocina.");
    test::saveScreenshot(banner, QStringLiteral("tablet_pos_sin_cocina"));

    domain::EstacionCocina estacion;
    estacion.id = QStringLiteral("k1");
    // The station covers five of the six active products, which leaves "agua" as the one
    // uncovered, so the message turns singular and gives its name. "flan" has to be listed: the
    // notice counts active products even when their category is inactive, unlike the selling grid.
    estacion.productos = {"pastor", "suadero", "flan", "huerfano", "suelto"};
    // An empty message in a row means that the notice must be hidden. The four rows without an
    // entitled role use rules under which an administrator does get a message, so it is the role
    // that hides it there.
    const struct {
        const char* caso;
        std::optional<UserRole> rol;
        bool conEstacion;
        domain::ReglasCobertura reglas;
        const char* mensaje;
    } casos[] = {
        {"cajero", UserRole::cajero, false, {false, true, false, false}, ""},
        {"mesero", UserRole::mesero, false, {false, true, false, false}, ""},
        {"cocinero", UserRole::cocinero, false, {false, true, false, false}, ""},
        {"sin rol", std::nullopt, false, {false, true, false, false}, ""},
        {"impresora",
         UserRole::admin,
         false,
         {false, true, false, false},
         "Hay 6 productos que no se están imprimiendo en cocina. Agrégalos en Ajustes en la estación de cocina."},
        {"uno sin estación",
         UserRole::superAdmin,
         true,
         {false, false, true, false},
         "El producto \"Agua de jamaica\" no tiene estación KDS asignada. Agrégalo en Ajustes en la estación de "
         "cocina."},
        {"uno sin imprimir",
         UserRole::admin,
         true,
         {false, true, true, false},
         "El producto \"Agua de jamaica\" no se está imprimiendo en cocina. Agrégalo en Ajustes en la estación de "
         "cocina."},
        {"cocina general encendida", UserRole::admin, false, {true, true, false, true}, ""},
        {"cocina general apagada",
         UserRole::admin,
         true,
         {true, true, true, false},
         "El producto \"Agua de jamaica\" no se está imprimiendo en cocina. Agrégalo en Ajustes en la estación de "
         "cocina."},
    };
    for (const auto& c : casos) {
        // The three inputs are replaced together before the single recount, so a row does not
        // depend on the one before it.
        rol = c.rol;
        reglas = c.reglas;
        cocinas = c.conEstacion ? std::vector{estacion} : std::vector<domain::EstacionCocina>{};
        banner.recontar();
        EXPECT_EQ(banner.mensaje(), QString::fromUtf8(c.mensaje)) << c.caso;
        // Looks at the first character of the C string: the terminator means an empty text, for
        // which the notice must not be visible.
        EXPECT_EQ(banner.isVisible(), *c.mensaje != 0) << c.caso;
    }

    // A catalogue change recounts on its own: the last uncovered product goes inactive.
    rol = UserRole::admin;
    reglas = {false, false, true, false};
    cocinas = {estacion};
    // Back to one uncovered product, "agua", so that a single change to the catalogue can bring
    // the count to zero.
    banner.recontar();
    ASSERT_TRUE(banner.isVisible());
    QTest::mouseClick(banner.botonActivar(), Qt::LeftButton);
    EXPECT_EQ(activadas, 1);
    // A changed copy is handed back to the catalogue. Five active products remain, all covered by
    // the station, so the notice must hide through the catalogue's signal alone.
    domain::Producto agua = *catalogo->productoPorId(QStringLiteral("agua"));
    agua.activo = false;
    catalogo->actualizarProductoEnLista(agua);
    ASSERT_TRUE(waitUntil([&] { return !banner.isVisible(); }));

    // Dismissed: hidden while this notice lives, whatever changes.
    cocinas.clear();
    // Without stations the five active products that are left are uncovered again, so the notice
    // comes back. This shows that hiding because the count is zero is not final, while the
    // dismissal below is.
    banner.recontar();
    ASSERT_TRUE(banner.isVisible());
    QTest::mouseClick(banner.botonOcultar(), Qt::LeftButton);
    EXPECT_FALSE(banner.isVisible());
    EXPECT_TRUE(banner.descartado());
    // Triggers the same recount that could show the notice again. Five products are still
    // uncovered, so only the dismissal keeps it hidden.
    emit catalogo->changed();
    QApplication::processEvents();
    EXPECT_FALSE(banner.isVisible());
}

// The owner at the counter sees the notice above the products; "Activar" opens the kitchen-station settings.
TEST_F(TabletPosTest, TheOwnerReachesTheKitchenSettingsFromTheNoticeOnTheCounter) {
    auto servicios = serviciosDelMostrador();
    ui::DrawerState drawer;
    drawer.rolOperador = UserRole::admin;
    drawer.nombreNegocio = QStringLiteral("Taquería El Güero");
    drawer.idNegocio = QStringLiteral("n1");
    QCursor::setPos(4000, 4000);
    ui::HomeScreen home(drawer, {}, nullptr, servicios);
    home.resize(1280, 720);
    home.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&home));
    auto* banner = home.findChild<ui::ProductosSinCocinaBanner*>();
    // ASSERT on the pointer first, since the checks that follow dereference it.
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->isVisible());
    EXPECT_TRUE(banner->mensaje().startsWith("Hay 6 productos")) << banner->mensaje().toStdString();
    QTest::qWait(50);
    test::saveScreenshot(home, QStringLiteral("tablet_pos_sin_cocina_mostrador"));
    QTest::mouseClick(banner->botonActivar(), Qt::LeftButton);
    ui::ImpresorasScreen* pantalla = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        pantalla = home.findChild<ui::ImpresorasScreen*>();
        return pantalla != nullptr && pantalla->isVisible();
    }));
    EXPECT_EQ(pantalla->tabs()->currentIndex(), ui::ImpresorasScreen::kTabCocinas);
    EXPECT_TRUE(pantalla->cocinas()->isVisible());
}

// ---- the category sheet ----------------------------------------------------------------------------------

TEST_F(TabletPosTest, CategorySheetColumnsOrderAndEmptyCatalogue) {
    namespace cs = ui::categorias_sheet;
    // Dialog on an expanded window (5 from 1024 wide), sheet otherwise.
    EXPECT_EQ(cs::columnas(true, 1100, false), 5);
    // Below 1024 the dialog drops to four columns. The sheet has four at 700 with the last flag
    // set and three at 400 without it.
    EXPECT_EQ(cs::columnas(true, 900, false), 4);
    EXPECT_EQ(cs::columnas(false, 700, true), 4);
    EXPECT_EQ(cs::columnas(false, 400, false), 3);
    QStringList nombres;
    for (const auto& c : cs::categoriasListadas(*catalogo, std::nullopt)) {
        nombres << c.nombre;
    }
    // Natural order: "combo 2" before "Combo 10"; the inactive category is not listed.
    EXPECT_EQ(nombres, (QStringList{"Bebidas", "combo 2", "Combo 10", "Tacos"}));
    // A category outside the operator's list is still there when one of its products is.
    CatalogoRestringido r{{QStringLiteral("agua")}, {QStringLiteral("tacos")}};
    // "agua" is listed as a product and belongs to "bebidas", so that category appears next to the
    // listed "tacos". Both combos drop out, because neither they nor a product of theirs is
    // listed.
    nombres.clear();
    for (const auto& c : cs::categoriasListadas(*catalogo, r)) {
        nombres << c.nombre;
    }
    EXPECT_EQ(nombres, (QStringList{"Bebidas", "Tacos"}));
    // The "all" card sets no filter at all, whereas a category card sets its own id.
    EXPECT_EQ(cs::accionDeTarjeta(CatalogoProvider::kTop).filtro, std::nullopt);
    EXPECT_EQ(cs::accionDeTarjeta(QStringLiteral("tacos")).filtro, std::optional<QString>("tacos"));

    // Every category inactive and every product of a known category: nothing to offer.
    for (auto& c : repo->categorias) {
        c.activo = false;
    }
    // The product list is replaced as well: "huerfano" and "suelto" would otherwise still call for
    // the "Sin categoría" card and the sheet would not be empty.
    repo->productos = {producto("pastor", "Taco al pastor", QStringLiteral("tacos"))};
    // The repository was changed behind the catalogue's back, so the data has to be loaded again,
    // and the load awaited, before the sheet is opened.
    auto futuro = catalogo->cargarCatalogo(QStringLiteral("n1"));
    ASSERT_TRUE(waitUntil([&] { return futuro.isFinished() && !catalogo->revalidando(); }));
    QWidget ventana;
    ventana.resize(1100, 700);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    ui::CategoriasSheet::show(&ventana, *catalogo, std::nullopt);
    auto* sheet = ventana.findChild<ui::CategoriasSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(sheet->findChild<QLabel*>(QStringLiteral("sinCategorias")), nullptr);
    // Not even the "all" card is offered when there is no category to choose from; the notice
    // label takes the place of the cards.
    EXPECT_TRUE(sheet->keys().isEmpty());
}

TEST_F(TabletPosTest, CategorySheetOpensFromTheChipsAndItsCardSetsTheFilter) {
    auto& col = abrirColumna();
    // The sheet decides its form by the window's width, and the column is its own window here.
    // 1100 lies above the 1024 limit, which gives the dialog with five columns; the 760 used later
    // gives the bottom sheet.
    col.resize(1100, 700);
    QApplication::processEvents();
    QTest::mouseClick(col.chips()->chip(QStringLiteral("__categorias__")), Qt::LeftButton);
    auto* sheet = col.window()->findChild<ui::CategoriasSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->columnasGrid(), 5) << "the dialog of a 1100-wide window";
    // "Todas", the categories in natural order, then "Sin categoría" (a product of a deleted category).
    EXPECT_EQ(sheet->keys(), (QStringList{"__top__", "bebidas", "c2", "c10", "tacos", "__sin_categoria__"}));
    EXPECT_EQ(sheet->conteo(), 5);
    QTest::qWait(30);
    saveScreenshot(*col.window(), QStringLiteral("categorias_dialogo"));
    QTest::mouseClick(sheet->tarjeta(QStringLiteral("tacos")), Qt::LeftButton);
    // The filter is set by the tap itself; the sheet may take longer to go. The wait below
    // therefore accepts either a sheet already deleted or one that is merely hidden.
    EXPECT_EQ(catalogo->filtroPOS(), std::optional<QString>("tacos"));
    ASSERT_TRUE(waitUntil([&] {
        return col.window()->findChild<ui::CategoriasSheet*>() == nullptr ||
               !col.window()->findChild<ui::CategoriasSheet*>()->isVisible();
    }));
    EXPECT_EQ(mostrados, 2);

    // With favourites on, no card is selected; "Todas" clears the filter.
    catalogo->setFiltroPOS(CatalogoProvider::kFavoritos);
    // Deletes the closed sheet now. While it is still waiting to be deleted, findChild could
    // return it instead of the one about to open.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::mouseClick(col.chips()->chip(QStringLiteral("__categorias__")), Qt::LeftButton);
    sheet = col.window()->findChild<ui::CategoriasSheet*>();
    ASSERT_NE(sheet, nullptr);
    QTest::mouseClick(sheet->tarjeta(QStringLiteral("__top__")), Qt::LeftButton);
    EXPECT_EQ(catalogo->filtroPOS(), std::nullopt);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A medium window gets the bottom sheet with four columns.
    col.resize(760, 700);
    QApplication::processEvents();
    QTest::mouseClick(col.chips()->chip(QStringLiteral("__categorias__")), Qt::LeftButton);
    sheet = col.window()->findChild<ui::CategoriasSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->columnasGrid(), 4);
    // The close button belongs to the dialog form; the bottom sheet has none.
    EXPECT_EQ(sheet->findChild<QToolButton*>(QStringLiteral("cerrarCategorias")), nullptr);
    QTest::qWait(30);
    saveScreenshot(*col.window(), QStringLiteral("categorias_hoja"));
}

// ---- the ticket panel ----------------------------------------------------------------------------------

class TabletCartPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        cart = std::make_shared<ui::CartProvider>();
        // No order type yet, so that the rows which depend on one are absent until a test chooses
        // it.
        cart->setModality(std::nullopt);
    }
    // Opens the panel in a host 380 wide, with each action replaced by an entry in llamadas, so a
    // test can check which ones ran and in what order. A second call destroys the earlier host and
    // its panel with it; references from the first call end there, while the cart and its lines
    // carry over.
    ui::TabletCartPanel& abrir(std::optional<UserRole> rol, int alto = 720) {
        ui::TabletCartPanel::Dependencias deps;
        deps.cart = cart;
        deps.preferences = prefs;
        deps.rol = rol;
        deps.cobrar = [this](QWidget*) { llamadas << "cobrar"; };
        deps.enviar = [this](QWidget*) { llamadas << "enviar"; };
        deps.guardar = [this](QWidget*) { llamadas << "guardar"; };
        deps.ajustes = [this](QWidget*) { llamadas << "ajustes"; };
        deps.elegirMesa = [this](QWidget*) { llamadas << "mesa"; };
        host = std::make_unique<QWidget>();
        host->resize(380, alto);
        auto* h = new QHBoxLayout(host.get());
        h->setContentsMargins(0, 0, 0, 0);
        panel = new ui::TabletCartPanel(std::move(deps), 380);
        // Adding the panel to the layout makes the host its parent, so the host deletes it.
        h->addWidget(panel);
        host->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        return *panel;
    }
    // Adds a line and returns its id, taken from the end of the cart: a new configuration gets a
    // line of its own at the end, even when an equal one is already there.
    QString agregar(const QString& nombre, double precio, int qty = 1) {
        ui::ConfiguracionLinea c;
        c.producto = ui::testing::producto(nombre, precio);
        c.producto.nombre = nombre;
        c.qty = qty;
        cart->addConfiguracion(c);
        return cart->state().items().back().id;
    }

    QTemporaryDir dir;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    std::shared_ptr<ui::CartProvider> cart;
    std::unique_ptr<QWidget> host;
    // Not owned: the panel is a child of host and is deleted with it.
    ui::TabletCartPanel* panel = nullptr;
    QStringList llamadas;
};

TEST_F(TabletCartPanelTest, EmptyTicketLinesAndEmptyingByRole) {
    auto& p = abrir(UserRole::cajero);
    EXPECT_TRUE(p.mostrandoVacio());
    EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("mesaCarrito"))->text(), "Mostrador");
    // An empty ticket offers no button to empty it. Once there are lines, the cashier gets the
    // button.
    EXPECT_EQ(p.findChild<QToolButton*>(QStringLiteral("vaciarTicket")), nullptr);
    test::saveScreenshot(*host, QStringLiteral("tablet_ticket_vacio"));
    agregar(QStringLiteral("Enchiladas suizas con pollo deshebrado y crema de la casa"), 120, 2);
    agregar(QStringLiteral("Agua de horchata"), 35);
    cart->setModality(OrderModality::local);
    cart->setMesa(QStringLiteral("Mesa 3"), QStringLiteral("m3"));
    QApplication::processEvents();
    EXPECT_FALSE(p.mostrandoVacio());
    EXPECT_EQ(p.idsLineas().size(), 2);
    EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("mesaCarrito"))->text(), "Mesa 3");
    QTest::qWait(50); // the footer settles after the rows show
    test::saveScreenshot(*host, QStringLiteral("tablet_ticket_lineas"));
    auto* vaciar = p.findChild<QToolButton*>(QStringLiteral("vaciarTicket"));
    ASSERT_NE(vaciar, nullptr);
    QTest::mouseClick(vaciar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(cart->state().items().empty());
    // Emptying removes the lines alone; table and order type stay, so the next order for the same
    // table can start at once.
    EXPECT_EQ(cart->state().mesa(), QStringLiteral("Mesa 3")); // the context stays
    EXPECT_EQ(cart->state().modality(), OrderModality::local);
    EXPECT_TRUE(p.mostrandoVacio());

    auto& mesero = abrir(UserRole::mesero);
    agregar(QStringLiteral("Café"), 30);
    QApplication::processEvents();
    // The ticket has a line, so it is the waiter's role that withholds the button and not an empty
    // cart.
    EXPECT_EQ(mesero.findChild<QToolButton*>(QStringLiteral("vaciarTicket")), nullptr);
}

TEST_F(TabletCartPanelTest, RowsByModalityFooterLimitAndTheActions) {
    // The line is added before the panel is opened, so this also covers a panel that starts on a
    // cart with content.
    agregar(QStringLiteral("Pozole rojo"), 149.5);
    auto& p = abrir(UserRole::cajero, 900);
    // Lists the rows in use as "name=title". isHidden() asks whether the row itself was hidden,
    // whatever the state of its parents. The order is that of the names in the loop and not the
    // order on screen.
    const auto filas = [&] {
        QStringList out;
        for (const char* n : {"filaMesa", "filaCliente", "filaAgenda"}) {
            auto* w = p.findChild<QWidget*>(QString::fromLatin1(n));
            if (w != nullptr && !w->isHidden()) {
                out << QString::fromLatin1(n) + QLatin1Char('=') +
                           w->findChild<QLabel*>(QStringLiteral("titulo"))->text();
            }
        }
        return out;
    };
    EXPECT_TRUE(filas().isEmpty());
    QTest::mouseClick(p.findChild<ui::ModalidadGrid*>()->tile(OrderModality::local), Qt::LeftButton);
    QApplication::processEvents(); // new rows show after the event
    EXPECT_EQ(filas(), (QStringList{"filaMesa=Sin mesa", "filaCliente=Identificar cliente (opcional)"}));
    // A tap on the table row opens the table picker.
    QTest::mouseClick(p.findChild<QWidget*>(QStringLiteral("filaMesa")), Qt::LeftButton);
    EXPECT_EQ(llamadas, QStringList{"mesa"});
    llamadas.clear();
    QTest::mouseClick(p.findChild<ui::ModalidadGrid*>()->tile(OrderModality::agendar), Qt::LeftButton);
    QApplication::processEvents(); // new rows show after the event
    // ASSERT, since the rows checked next depend on this order type. The customer turns from
    // optional to required and the table row goes away.
    ASSERT_EQ(cart->state().modality(), OrderModality::agendar);
    EXPECT_EQ(filas(),
              (QStringList{"filaCliente=Identificar cliente (requerido)", "filaAgenda=Reservar fecha y hora"}));
    QTest::mouseClick(p.findChild<ui::ModalidadGrid*>()->tile(OrderModality::llevar), Qt::LeftButton);
    QApplication::processEvents(); // new rows show after the event
    EXPECT_EQ(filas().last(), "filaAgenda=Hora programada");
    QTest::qWait(50);
    test::saveScreenshot(*host, QStringLiteral("tablet_ticket_llevar"));

    // "Cobrar $149.50" charges, "Crear pedido" sends.
    auto* cobrar = p.findChild<QPushButton*>(QStringLiteral("PrimaryCtaButton"));
    ASSERT_NE(cobrar, nullptr);
    // An amount with cents shows both decimals, $149.50; whole amounts show none, as in "Cobrar
    // $150" in the next test.
    EXPECT_EQ(cobrar->toolTip(), "Cobrar $149.50");
    QTest::mouseClick(cobrar, Qt::LeftButton);
    QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("SecondaryCtaButton")), Qt::LeftButton);
    EXPECT_EQ(llamadas, (QStringList{"cobrar", "enviar"}));

    // A tap on the tip row of the totals opens the adjustments, as the adjustments button does.
    cart->setPropinaManual(15, 10);
    // The tip row appears among the totals only after the panel has handled the cart's change.
    QApplication::processEvents();
    auto* propina = p.findChild<QWidget*>(QStringLiteral("fila_propina"));
    ASSERT_NE(propina, nullptr);
    // The tap goes to the label inside the row, near its corner, to make sure that the row reacts
    // when a child widget lies under the pointer. It gives the first "ajustes"; the button gives
    // the second.
    QTest::mouseClick(propina->findChild<QWidget*>(QStringLiteral("etiqueta")), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("botonAjustes")), Qt::LeftButton);
    EXPECT_EQ(llamadas, (QStringList{"cobrar", "enviar", "ajustes", "ajustes"}));

    // 648 is 72 percent of 900. At that rate 300 would give 216 and 1200 would give 864, but 260
    // and 680 are expected: the height follows the panel between a floor and a ceiling.
    EXPECT_EQ(ui::alturaMaximaFooterCarrito(900), 648);
    EXPECT_EQ(ui::alturaMaximaFooterCarrito(300), 260);
    EXPECT_EQ(ui::alturaMaximaFooterCarrito(1200), 680);
    // The panel was opened 900 high, so the first of these limits applies to its real footer.
    EXPECT_LE(p.findChild<QWidget*>(QStringLiteral("pieScroll"))->height(), 648);
}

// A quantity change shows the new figures in the row's own widgets and leaves every other row as it is; the
// totals and the footer keep their widgets too. Only a line that needs another kind of row gets a new one.
TEST_F(TabletCartPanelTest, AQuantityChangeUpdatesItsRowInPlaceAndKeepsTheOthers) {
    auto& p = abrir(UserRole::cajero);
    cart->setModality(OrderModality::llevar);
    const QString tacos = agregar(QStringLiteral("Tacos"), 20);
    const QString agua = agregar(QStringLiteral("Agua"), 30);
    ui::ConfiguracionLinea flan;
    // Three in stock, shared by the two equal lines added next. The limit has to count both of
    // them together.
    flan.producto = ui::testing::conStock(ui::testing::producto(QStringLiteral("Flan"), 40), 3);
    cart->addConfiguracion(flan);
    const QString flan1 = cart->state().items().back().id;
    cart->addConfiguracion(flan);
    const QString flan2 = cart->state().items().back().id;
    QApplication::processEvents();
    // Looks the row up by object name on each call, so it returns the widget now in the panel, or
    // null when there is none.
    const auto fila = [&](const QString& id) { return p.findChild<ui::CartLineRow*>(QStringLiteral("linea_") + id); };
    const auto filas = [&] { return std::vector<ui::CartLineRow*>{fila(tacos), fila(agua), fila(flan1), fila(flan2)}; };
    const auto texto = [](QWidget* w, const char* nombre) {
        return w->findChild<QLabel*>(QString::fromLatin1(nombre))->text();
    };
    const auto montoTotal = [&] { return texto(p.findChild<QWidget*>(QStringLiteral("fila_total")), "monto"); };
    // A snapshot of the widget pointers. Comparing it with a fresh lookup tells an updated row,
    // same pointer, from a rebuilt one; a rebuilt row would lose its state in the middle of a tap.
    const auto antes = filas();
    ASSERT_EQ(p.idsLineas().size(), 4);
    auto* total = p.findChild<QWidget*>(QStringLiteral("fila_total"))->findChild<QLabel*>(QStringLiteral("monto"));
    auto* cobrar = p.findChild<QPushButton*>(QStringLiteral("PrimaryCtaButton"));
    ASSERT_NE(cobrar, nullptr);
    // 20 + 30 + 40 + 40 = 130. At quantity one the minus button shows the trash, because the next
    // tap removes the line.
    EXPECT_EQ(montoTotal(), "$130");
    EXPECT_EQ(texto(antes[0], "subtotalLinea"), "$20");
    EXPECT_EQ(antes[0]->stepper()->minus()->glyphName(), "delete");

    QTest::mouseClick(fila(tacos)->stepper()->plus(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(filas(), antes);
    EXPECT_EQ(antes[0]->stepper()->quantityText(), "2");
    EXPECT_EQ(antes[0]->stepper()->minus()->glyphName(), "remove");
    EXPECT_EQ(texto(antes[0], "subtotalLinea"), "$40");
    EXPECT_EQ(texto(antes[0], "precioUnitario"), "$20 c/u");
    EXPECT_EQ(p.findChild<QWidget*>(QStringLiteral("fila_total"))->findChild<QLabel*>(QStringLiteral("monto")), total);
    // Two tacos at 20 make 40, so the total is 40 + 30 + 40 + 40 = 150. The label is the one found
    // at the start, with a new text.
    EXPECT_EQ(montoTotal(), "$150");
    EXPECT_EQ(p.findChild<QPushButton*>(QStringLiteral("PrimaryCtaButton")), cobrar);
    EXPECT_EQ(cobrar->toolTip(), "Cobrar $150");

    // The third flan in the cart uses the stock up: the plus of both flan rows goes inert, in place.
    QTest::mouseClick(fila(flan1)->stepper()->plus(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(filas(), antes);
    // Two flans in the first line and one in the second use up the three in stock. The second row
    // changes although its own line was not touched; the water has no stock limit and stays
    // enabled.
    EXPECT_FALSE(antes[2]->stepper()->plus()->isEnabled());
    EXPECT_FALSE(antes[3]->stepper()->plus()->isEnabled());
    EXPECT_TRUE(antes[1]->stepper()->plus()->isEnabled());
    EXPECT_EQ(p.idsLineas(), (QStringList{tacos, agua, flan1, flan2})) << "in the ticket's order";
    // Back to one: the trash shows again and the stock frees the plus.
    QTest::mouseClick(fila(flan1)->stepper()->minus(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(filas(), antes);
    EXPECT_EQ(antes[2]->stepper()->minus()->glyphName(), "delete");
    EXPECT_TRUE(antes[3]->stepper()->plus()->isEnabled());
    EXPECT_EQ(montoTotal(), "$150");

    // A configuration that brings a detail line builds that row anew; the others stay.
    ui::EdicionLinea edicion;
    // The edit carries the line's current product, so the one difference is the added option. Its
    // detail text needs a label the simple row does not have, which is why the row is rebuilt.
    edicion.producto = cart->state().linea(agua)->producto;
    domain::OpcionPersonalizacion hielo;
    hielo.id = QStringLiteral("hielo");
    hielo.nombre = QStringLiteral("Sin hielo");
    edicion.opciones = {hielo};
    cart->editConfiguracion(agua, edicion);
    QApplication::processEvents();
    const auto editada = filas();
    // The old pointer is only compared here, not dereferenced: its row was replaced and may
    // already be deleted.
    EXPECT_NE(editada[1], antes[1]);
    EXPECT_EQ(texto(editada[1], "detalleLinea"), "Sin hielo");
    EXPECT_EQ(editada[0], antes[0]);
    EXPECT_EQ(editada[2], antes[2]);
    EXPECT_EQ(editada[3], antes[3]);
    EXPECT_EQ(p.idsLineas(), (QStringList{tacos, agua, flan1, flan2}));

    // A removed line's row goes; the rest keep their order.
    cart->decByKey(agua);
    // The water was at quantity one, so taking one away removes the line: 150 - 30 = 120.
    QApplication::processEvents();
    EXPECT_EQ(p.idsLineas(), (QStringList{tacos, flan1, flan2}));
    EXPECT_EQ(fila(tacos), antes[0]);
    EXPECT_EQ(montoTotal(), "$120");
}

TEST(TabletCartPanelRules, AdjustmentLabelsByRole) {
    // One row gives the role, tip and extra charge, whether the order has active adjustments of
    // any kind, and the expected label and state.
    struct Row {
        std::optional<UserRole> rol;
        double propina, cargos;
        bool ajustes;
        QString texto;
        bool activo;
    };
    const std::vector<Row> rows{
        {UserRole::mesero, 10, 0, true, "Propina / Cargo extra activos", true},
        {UserRole::lavador, 0, 5, true, "Propina / Cargo extra activos", true},
        {UserRole::mesero, 0, 0, true, "Agregar propina o cargo extra", false}, // only a coupon
        {UserRole::cajero, 0, 0, true, "Ajustes del pedido (Activos)", true},
        {UserRole::cajero, 0, 0, false, "Ajustar envío, promos o cargo extra", false},
        {std::nullopt, 0, 0, false, "Ajustar envío, promos o cargo extra", false},
    };
    for (const Row& r : rows) {
        // A waiter or washer is judged by tip and extra charge alone, so a coupon leaves the
        // button inactive. A cashier, or no role, follows the general flag: with it set, the
        // button is active even with tip and charge at zero.
        const auto b = ui::botonAjustes(r.rol, r.propina, r.cargos, r.ajustes);
        EXPECT_EQ(b.texto, r.texto);
        EXPECT_EQ(b.activo, r.activo);
    }
}

} // namespace
} // namespace korvel::test
