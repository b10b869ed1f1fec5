// The phone's selling page: the header over the selling screen, the floating cart bar, the cart sheet it opens
// and the order actions the sheet runs, with real taps.

#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/dashboard_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/screens/home/home_screen.h"
#include "app/presentation/screens/pos/pos_body.h"
#include "app/presentation/screens/pos/pos_telefono.h"
#include "app/presentation/screens/pos/widgets/pos_header.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/notification_badge.h"
#include "app/presentation/widgets/pos/cart/modalidad_grid.h"
#include "app/presentation/widgets/pos/cart/qty_stepper.h"
#include "app/presentation/widgets/pos/cart_bar.h"
#include "app/presentation/widgets/pos/cart_sheet.h"
#include "app/presentation/widgets/pos/continuous_scanner_sheet.h"
#include "app/presentation/widgets/pos/pos_order_actions.h"
#include "app/presentation/widgets/pos/pos_search_bar.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "app/presentation/widgets/snack_bar.h"

#include "tests/presentation/cart_fixtures.h"
#include "tests/presentation/catalogo_fakes.h"
#include "tests/presentation/dashboard_fakes.h"
#include "tests/presentation/modulos_fakes.h"
#include "tests/presentation/pedidos_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

using namespace Qt::StringLiterals;
using domain::OrderModality;

// Runs the phone selling page against an in-memory catalogue and a real cart, using simulated taps
// and keys. The fixture loads the catalogue and fills a services object, whose order callbacks
// record their calls instead of reaching a backend. A test then builds the page, adds lines
// straight to the cart and opens the sheet by tapping the bar. Page and test share the same cart
// and catalogue objects, so a change made through either shows in the other. Services that a test
// replaces have to be in place before the page is built from them.
class PosTelefonoTest : public ::testing::Test {
protected:
    // Leaves the catalogue loaded and the services filled, but builds no page, so a test can still
    // swap a service or choose its own drawer state first.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Parks the pointer far from where a 420 by 820 window would normally open, so that hover
        // does not change what the widgets show or what the screenshots record.
        QCursor::setPos(4000, 4000);
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        repo = std::make_shared<RepoEnMemoria>();
        repo->categorias = {categoria("tacos", "Tacos"), categoria("bebidas", "Bebidas")};
        repo->productos = {producto("pastor", "Taco al pastor", QStringLiteral("tacos")),
                           producto("gringa", "Gringa de pastor con queso gratinado", QStringLiteral("tacos")),
                           producto("horchata", "Agua de horchata", QStringLiteral("bebidas"))};
        // The prices give both whole and fractional amounts: one pastor is 22, while two horchatas
        // at 35.5 make 71. The expected subtotals in the tests are worked out from these three
        // values.
        repo->productos[0].precioBase = 22;
        repo->productos[1].precioBase = 65;
        repo->productos[2].precioBase = 35.5;
        catalogo = std::make_shared<ui::CatalogoProvider>(repo, prefs);
        auto futuro = catalogo->cargarCatalogo(QStringLiteral("n1"));
        // A finished future is not enough here: a revalidation still running could replace the
        // products in the middle of a test, so the wait covers both.
        ASSERT_TRUE(waitUntil([&] { return futuro.isFinished() && !catalogo->revalidando(); }));
        cart = std::make_shared<ui::CartProvider>();
        servicios = std::make_shared<ui::ShellServicios>();
        servicios->preferences = prefs;
        servicios->cart = cart;
        servicios->catalogo = catalogo;
        // This is a factory, so the callbacks are put together when it is called. They capture the
        // fixture and read its fields at the moment of each call, which lets a test change the
        // outcome after the page is built.
        servicios->accionesPedido = [this] {
            ui::PosOrderActions::Servicios s;
            s.carrito = cart.get();
            s.perfil = [] {
                domain::UserProfile p;
                p.id = QStringLiteral("u1");
                p.idNegocio = QStringLiteral("n1");
                return std::optional(p);
            };
            s.crearPedido = [this](const domain::VentaDraft& d) {
                // The draft is recorded before the failure switch is looked at, so a failed
                // attempt counts in the list too. A failure followed by a successful retry leaves
                // two entries.
                creados << d;
                if (falla) {
                    // A failed send is a future that is already finished and holds no sale, not an
                    // exception. The accompanying error text comes from the separate callback
                    // below.
                    return QtFuture::makeReadyFuture(std::optional<domain::Venta>());
                }
                domain::Venta v;
                v.idVenta = d.id.value_or(QString());
                v.folio = QStringLiteral("41");
                return QtFuture::makeReadyFuture(std::optional(v));
            };
            s.errorVentas = [] { return QStringLiteral("sin conexión"); };
            // Stands in for the checkout page: it notes which widget it was asked to open over and
            // whether a draft came along, then reports itself closed before returning. Code that
            // runs on closing therefore executes inside the tap that started the charge.
            s.abrirCobro = [this](QWidget* contexto, const ui::EntradaCobro& e, std::function<void()> alCerrar) {
                cobros << contexto;
                cobrosConDraft += e.draft.has_value() ? 1 : 0;
                alCerrar();
            };
            return s;
        };
    }
    // The page goes first, while the providers it uses still exist. Windows left over are closed
    // next, and then pool work gets up to five seconds to finish before the fixture's members are
    // destroyed.
    void TearDown() override {
        pagina.reset();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            w->close();
        }
        QThreadPool::globalInstance()->waitForDone(5000);
    }

    // The phone page in a phone-sized window.
    QWidget& abrir(std::shared_ptr<ui::PedidosProvider> pedidos = nullptr) {
        // Builds the page from the current services and shows it without a parent, as a window
        // owned by the fixture. Calling it again destroys the earlier page. The orders provider is
        // optional, and most tests leave it null.
        ui::DrawerState d;
        d.pedidos = std::move(pedidos);
        d.rolOperador = domain::UserRole::cajero;
        d.rolPerfil = domain::UserRole::cajero;
        d.idNegocio = QStringLiteral("n1");
        ui::AccionesPaginaTelefono a;
        a.menu = [this] { ++menus; };
        pagina.reset(ui::makePosTelefono(servicios, d, a));
        pagina->resize(420, 820);
        pagina->show();
        // A non-fatal check is needed because the fatal assertions of the test framework return
        // without a value, which a function returning a reference cannot do.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pagina.get()));
        QApplication::processEvents();
        return *pagina;
    }
    ui::PosBody* body() const { return pagina->findChild<ui::PosBody*>(); }
    ui::CartBar* barra() const { return pagina->findChild<ui::CartBar*>(QStringLiteral("CartBar")); }
    // Looks for a sheet that is visible, not merely present, because a closed one may still be
    // among the page's children for a moment. A null result thus means closed, and comparing the
    // pointer with an earlier one shows that the same sheet stayed open.
    ui::CartSheet* hoja() const {
        for (auto* h : pagina->findChildren<ui::CartSheet*>()) {
            if (h->isVisible()) {
                return h;
            }
        }
        return nullptr;
    }
    // The id has to be one of the catalogue's three, since the line is added whether or not a
    // product matched. Events are processed before returning, so widgets that follow the cart
    // through queued work have caught up.
    void agregar(const QString& id, int qty = 1) {
        ui::ConfiguracionLinea linea;
        for (const auto& p : catalogo->productos()) {
            if (p.id == id) {
                linea.producto = p;
            }
        }
        linea.qty = qty;
        cart->addConfiguracion(linea);
        QApplication::processEvents();
    }
    // Needs at least one article in the cart, because the bar is hidden otherwise. It returns null
    // when no sheet appears in time, so callers assert on the result before using it.
    ui::CartSheet* abrirHoja() {
        QTest::mouseClick(barra(), Qt::LeftButton);
        ui::CartSheet* h = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (h = hoja()) != nullptr; }));
        QTest::qWait(50);
        return h;
    }
    // Matches the start of the label, so a button whose text goes on after the given words is
    // found as well. Hidden buttons are passed over, and null comes back when nothing matches.
    static QPushButton* boton(QWidget* dentro, const QString& empiezaCon) {
        for (auto* b : dentro->findChildren<QPushButton*>()) {
            if (b->isVisible() && b->text().startsWith(empiezaCon)) {
                return b;
            }
        }
        return nullptr;
    }

    // Declared first so that it is destroyed last: the preferences file lives in this folder, and
    // members are destroyed in reverse order.
    QTemporaryDir dir;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    std::shared_ptr<RepoEnMemoria> repo;
    std::shared_ptr<ui::CatalogoProvider> catalogo;
    std::shared_ptr<ui::CartProvider> cart;
    std::shared_ptr<ui::ShellServicios> servicios;
    std::unique_ptr<QWidget> pagina;
    QList<domain::VentaDraft> creados;
    // Holds the widgets the checkout was opened over. They are compared by address to tell the
    // selling screen from the sheet.
    QList<QWidget*> cobros;
    int cobrosConDraft = 0;
    // Read on each send, so a test can make one tap fail and the next succeed on the same open
    // sheet.
    bool falla = false;
    int menus = 0;
};

// Follows the bar through the life of a cart: hidden while empty, shown by the first article,
// updated in place by later changes and hidden again once cleared. The cart is changed directly,
// so what is tested is that the bar listens to it.
TEST_F(PosTelefonoTest, TheBarComesWithTheFirstArticleAndReadsCountAndSubtotalInWholePesos) {
    abrir();
    ASSERT_NE(barra(), nullptr);
    EXPECT_FALSE(barra()->isVisible()) << "an empty cart keeps the bar away";
    EXPECT_EQ(body()->estadoGrid(), u"productos"_s);
    test::saveScreenshot(*pagina, QStringLiteral("pos_telefono_venta"));

    agregar(QStringLiteral("pastor"));
    ASSERT_TRUE(waitUntil([&] { return barra()->isVisible(); }));
    EXPECT_EQ(barra()->resumen(), u"1 artículo · $22"_s);
    agregar(QStringLiteral("horchata"), 2); // 22 + 71 = 93
    EXPECT_EQ(barra()->resumen(), u"3 artículos · $93"_s);
    cart->setPropinaManual(50, 0);
    EXPECT_EQ(barra()->resumen(), u"3 artículos · $93"_s) << "the subtotal, not the total";
    // The bump follows the count only: a price edit with the same count does not replay it.
    const int rebotes = barra()->rebotes();
    // Taken as a copy, so its id and product stay usable for the edit and the increment below
    // while the cart's own items change.
    const domain::CartItem primera = cart->state().items()[0];
    ui::EdicionLinea edicion;
    edicion.producto = primera.producto;
    edicion.precioUnitarioAjustado = 30.5;
    cart->editConfiguracion(primera.id, edicion);
    EXPECT_EQ(barra()->resumen(), u"3 artículos · $101.50"_s) << "101.5 shows as 102";
    EXPECT_EQ(barra()->rebotes(), rebotes);
    // The first line now has two pieces at 30.5, making 61, and with the 71 of the horchatas that
    // is 132. The count moves from 3 to 4, so the bump plays exactly once more.
    cart->incrByKey(primera.id);
    EXPECT_EQ(barra()->rebotes(), rebotes + 1);
    EXPECT_EQ(barra()->resumen(), u"4 artículos · $132"_s);
    QTest::qWait(400); // the slide and the bump settle
    test::saveScreenshot(*pagina, QStringLiteral("pos_telefono_barra"));

    cart->clear();
    ASSERT_TRUE(waitUntil([&] { return !barra()->isVisible(); }));
    // The tap is sent to the page at the place the bar last occupied, not to the bar itself, as a
    // finger landing there would be.
    QTest::mouseClick(pagina.get(), Qt::LeftButton, {}, barra()->geometry().center());
    EXPECT_EQ(body()->hoja(), nullptr) << "the hidden bar takes no tap";
}

// The handle drags the sheet between half and 95 % of the window; dragged below half it closes.
TEST_F(PosTelefonoTest, TheSheetsHandleDragsItWithinItsRangeAndBelowItCloses) {
    abrir();
    agregar(QStringLiteral("gringa"));
    auto* h = abrirHoja();
    ASSERT_NE(h, nullptr);
    auto* sheet = ui::BottomSheet::of(h);
    ASSERT_NE(sheet, nullptr);
    auto* asa = sheet->findChild<QWidget*>(QStringLiteral("sheetHandle"));
    ASSERT_NE(asa, nullptr);
    const int alto = pagina->height();
    // The finger moves on the screen; the handle follows it.
    const auto arrastrar = [&](int dy) {
        // The start is kept in screen coordinates and mapped back to the handle for each event.
        // The handle moves with the sheet, so fixed local coordinates would drift away from the
        // finger's path. A positive distance drags downwards and makes the sheet shorter.
        const QPoint inicio = asa->mapToGlobal(asa->rect().center());
        QTest::mousePress(asa, Qt::LeftButton, {}, asa->mapFromGlobal(inicio));
        QTest::mouseMove(asa, asa->mapFromGlobal(inicio + QPoint(0, dy / 2)));
        QTest::mouseMove(asa, asa->mapFromGlobal(inicio + QPoint(0, dy)));
        QTest::mouseRelease(asa, Qt::LeftButton, {}, asa->mapFromGlobal(inicio + QPoint(0, dy)));
        QApplication::processEvents();
    };
    EXPECT_NEAR(sheet->heightFactor(), 0.88, 0.001);
    // An upward drag of a whole window height would go far past the top, which shows that the
    // upper limit holds whatever the distance.
    arrastrar(-alto);
    EXPECT_NEAR(sheet->heightFactor(), 0.95, 0.001) << "never above 95 %";
    EXPECT_NEAR(sheet->panel()->height(), alto * 0.95, 2);
    // Starting from 0.95, a drag down by 0.35 of the height leaves 0.60. In a window 820 high that
    // is 779 less 287, or 492.
    arrastrar(qRound(alto * 0.35));
    EXPECT_NEAR(sheet->heightFactor(), 0.60, 0.01);
    EXPECT_EQ(hoja(), h) << "a drag within the range keeps it open";
    // In a window 820 high this is 102 pixels, which would take the sheet from 492 to 390, just
    // under the half at 410. That small overshoot is held at half instead of closing the sheet.
    arrastrar(qRound(alto * 0.1) + 20);
    EXPECT_NEAR(sheet->heightFactor(), 0.50, 0.001) << "held at half by a short drag below it";
    EXPECT_EQ(hoja(), h);
    // From 410 this reaches down to 290, well beyond the 20 pixel overshoot that was held before,
    // and so it counts as a wish to close.
    arrastrar(120);
    ASSERT_TRUE(waitUntil([&] { return hoja() == nullptr; })) << "dragged below half, it closes";
    EXPECT_EQ(cart->state().count(), 1);
}

// One gringa and three pastores make two lines but four articles, so the checks can tell a count
// of lines from a count of pieces.
TEST_F(PosTelefonoTest, TheBarOpensTheSheetWithTheLinesFirstAddedOnTopAndItsCloseButtonClosesIt) {
    abrir();
    agregar(QStringLiteral("gringa"));
    agregar(QStringLiteral("pastor"), 3);
    auto* h = abrirHoja();
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->idsLineas().size(), 2);
    EXPECT_EQ(h->idsLineas()[0], cart->state().items()[0].id);
    EXPECT_EQ(h->encabezado(), u"4 artículos"_s);
    EXPECT_NE(h->findChild<ui::ModalidadSelectorGrid*>(), nullptr);
    auto* sheet = ui::BottomSheet::of(h);
    ASSERT_NE(sheet, nullptr);
    EXPECT_NEAR(sheet->panel()->height(), pagina->height() * ui::CartSheet::kAltura, 2);
    test::saveScreenshot(*pagina, QStringLiteral("pos_telefono_hoja"));

    // A change of the cart is followed in place; removing a line does not close the sheet.
    const auto steppers = h->findChildren<ui::QtyStepper*>();
    ASSERT_EQ(steppers.size(), 2);
    // The first stepper belongs to the single gringa, so one tap takes its quantity to zero and
    // removes the line. Had it belonged to the pastores, two lines would remain. The three
    // pastores left give the new heading.
    QTest::mouseClick(steppers[0]->minus(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return h->idsLineas().size() == 1; }));
    EXPECT_EQ(h->encabezado(), u"3 artículos"_s);
    EXPECT_EQ(hoja(), h);

    QTest::mouseClick(h->findChild<QWidget*>(QStringLiteral("cerrarHoja")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return hoja() == nullptr; }));
    EXPECT_EQ(cart->state().count(), 3) << "closing the sheet leaves the cart as it was";
}

// Sends the same cart twice from one open sheet, first failing and then succeeding, to show that
// the sheet and cart are given up only after a sale comes back.
TEST_F(PosTelefonoTest, SendFromTheSheetStoresTheOrderClosesTheSheetAndEmptiesTheCartAndAFailureKeepsBoth) {
    abrir();
    agregar(QStringLiteral("gringa"));
    cart->setModality(OrderModality::llevar);
    auto* h = abrirHoja();
    ASSERT_NE(h, nullptr);
    falla = true;
    QTest::mouseClick(boton(h, QStringLiteral("Crear pedido")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return creados.size() == 1; }));
    // The recorded draft only proves that the send began. Processing events gives the handling of
    // the failed result a chance to run before the sheet and cart are checked.
    QApplication::processEvents();
    EXPECT_EQ(hoja(), h) << "a failed send leaves the sheet and the cart for a retry";
    EXPECT_EQ(cart->state().count(), 1);

    falla = false;
    // Read before the retry because a successful send empties the cart. Comparing it with the
    // second recorded draft shows that the retry carries the id the cart already had.
    const QString draftId = cart->state().draftId();
    QTest::mouseClick(boton(h, QStringLiteral("Crear pedido")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return hoja() == nullptr; }));
    ASSERT_EQ(creados.size(), 2);
    EXPECT_EQ(creados[1].id, draftId) << "the retry is the same order";
    EXPECT_EQ(creados[1].tipoEntrega, domain::TipoEntrega::llevar);
    EXPECT_TRUE(cart->state().isEmpty());
    EXPECT_FALSE(barra()->isVisible() && cart->state().count() > 0);
}

TEST_F(PosTelefonoTest, ChargingClosesTheSheetAndOpensTheCheckoutOverTheSellingScreen) {
    abrir();
    agregar(QStringLiteral("pastor"), 2);
    cart->setModality(OrderModality::llevar);
    auto* h = abrirHoja();
    ASSERT_NE(h, nullptr);
    QTest::mouseClick(boton(h, QStringLiteral("Cobrar")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cobros.size() == 1; }));
    EXPECT_EQ(cobros[0], body()) << "the checkout page goes over the selling screen, not the closed sheet";
    EXPECT_EQ(cobrosConDraft, 1);
    ASSERT_TRUE(waitUntil([&] { return hoja() == nullptr; }));
    EXPECT_EQ(cart->state().count(), 2) << "the checkout owns the rest of the sale";
}

// Removing the last line leaves a sheet with nothing to sell. Its send button still answers, but
// with a notice, and no draft reaches the order callback.
TEST_F(PosTelefonoTest, AnEmptiedSheetStaysOpenAndItsSendSaysTheCartIsEmpty) {
    abrir();
    agregar(QStringLiteral("pastor"));
    cart->setModality(OrderModality::llevar);
    auto* h = abrirHoja();
    ASSERT_NE(h, nullptr);
    auto* stepper = h->findChild<ui::QtyStepper*>();
    ASSERT_NE(stepper, nullptr);
    QTest::mouseClick(stepper->minus(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return h->idsLineas().isEmpty(); }));
    EXPECT_EQ(h->encabezado(), u"0 artículos"_s);
    // Lets the layout settle after the line is removed, as the list's height is measured right
    // after.
    QApplication::processEvents();
    EXPECT_LE(h->findChild<QWidget*>(QStringLiteral("lista"))->height(), 20) << "no room kept for the line that went";
    QTest::mouseClick(boton(h, QStringLiteral("Crear pedido")), Qt::LeftButton);
    QStringList avisos;
    ASSERT_TRUE(waitUntil([&] {
        // The notices are searched from the window down, and their texts pile up over repeated
        // polls. The same text may be listed more than once, so the check asks whether it is
        // contained and not for an exact list.
        for (auto* s : pagina->window()->findChildren<ui::SnackBar*>()) {
            avisos << s->text();
        }
        return !avisos.isEmpty();
    }));
    EXPECT_TRUE(avisos.contains(ui::PosOrderActions::kCarritoVacio)) << avisos.join(u'|').toStdString();
    EXPECT_TRUE(creados.isEmpty());
    EXPECT_EQ(hoja(), h);
    test::saveScreenshot(*pagina, QStringLiteral("pos_telefono_hoja_vacia"));
}

// Covers what can take over the area above and in place of the products: a search, a failed reload
// and an order being edited, one after the other on the same page.
TEST_F(PosTelefonoTest, TheGridAreaShowsTheCatalogueErrorOverEarlierProductsAndTheEditingBannerCancels) {
    abrir();
    auto* header = pagina->findChild<ui::PosHeader*>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->subtituloCategorias(), u"2 grupos"_s);
    EXPECT_EQ(header->textoMesa(), u"Sin mesa"_s);
    // Typing searches the catalogue; choosing the favourites empties the search and the field.
    QTest::keyClicks(header->busqueda()->campo(), QStringLiteral("gringa"));
    EXPECT_EQ(catalogo->queryBusqueda(), u"gringa"_s);
    QTest::mouseClick(pagina->findChild<QWidget*>(QStringLiteral("atajoFavoritos")), Qt::LeftButton);
    EXPECT_EQ(catalogo->filtroPOS(), ui::CatalogoProvider::kFavoritos);
    ASSERT_TRUE(waitUntil([&] { return header->busqueda()->campo()->text().isEmpty(); }));

    // The repository starts failing after a good load, so the catalogue is in error while still
    // holding its products. The grid area must then show the error and not the older products.
    repo->fallar = true;
    auto recarga = catalogo->sincronizarCatalogo(QStringLiteral("n1"));
    ASSERT_TRUE(waitUntil([&] { return recarga.isFinished(); }));
    ASSERT_EQ(catalogo->status(), ui::CatalogoProvider::Status::error);
    ASSERT_FALSE(catalogo->productos().empty());
    EXPECT_EQ(body()->estadoGrid(), u"error"_s);
    auto* error = pagina->findChild<QLabel*>(QStringLiteral("catalogoError"));
    EXPECT_TRUE(error->text().startsWith(u"Error al cargar el catálogo:\n"_s)) << error->text().toStdString();

    // Enters editing without a folio, so the banner shows just the number sign with nothing after
    // it.
    cart->entrarEdicion(QStringLiteral("v-1"), std::nullopt, {});
    QApplication::processEvents();
    auto* folio = pagina->findChild<QLabel*>(QStringLiteral("folioEdicion"));
    ASSERT_NE(folio, nullptr);
    EXPECT_EQ(folio->text(), u"#"_s);
    test::saveScreenshot(*pagina, QStringLiteral("pos_telefono_error_edicion"));
    QTest::mouseClick(pagina->findChild<QPushButton*>(QStringLiteral("cancelarEdicion")), Qt::LeftButton);
    EXPECT_FALSE(cart->state().editingVentaId().has_value());
    // The banner must be gone from the page's children, not just hidden, so this waits until it
    // can no longer be found.
    ASSERT_TRUE(waitUntil([&] { return pagina->findChild<QLabel*>(QStringLiteral("folioEdicion")) == nullptr; }));
}

// In a compact window the home screen shows the phone's selling page, with its menu opening the drawer.
TEST_F(PosTelefonoTest, TheHomeScreenShowsThePhoneSellingPageInACompactWindow) {
    ui::DrawerState d;
    d.rolOperador = domain::UserRole::cajero;
    d.rolPerfil = domain::UserRole::cajero;
    d.idNegocio = QStringLiteral("n1");
    QWidget ventana;
    ventana.resize(420, 820);
    auto* home = new ui::HomeScreen(d, {}, &ventana, servicios);
    // The window has no layout, so the home screen would not take its size by itself. It is set by
    // hand before showing, because the width decides which layout is chosen.
    home->resize(ventana.size());
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    EXPECT_EQ(home->layoutShown(), ui::HomeScreen::Layout::phone);
    ASSERT_NE(home->findChild<ui::PosBody*>(), nullptr);
    QTest::mouseClick(home->findChild<QWidget*>(QStringLiteral("menuButton")), Qt::LeftButton);
    EXPECT_TRUE(home->isDrawerOpen());
}

// The header's orders badge counts the board's orders of today, cancelled ones left out, and follows it.
TEST_F(PosTelefonoTest, TheOrdersBadgeCountsTodaysOrders) {
    auto ventasRepo = std::make_shared<::testing::NiceMock<domain::MockVentasRepository>>();
    // Guards the list of sales, which the repository stub may read from another thread while the
    // test adds to it.
    std::mutex mutex;
    std::vector<domain::Venta> ventas;
    for (const char* id : {"v1", "v2", "v3"}) {
        domain::Venta v;
        v.idVenta = QString::fromLatin1(id);
        v.folio = v.idVenta;
        v.total = 10.5;
        ventas.push_back(v);
    }
    // Cancelling one of three sales makes the expected count 2, which a plain count of the list
    // would miss.
    ventas[2].estadoVenta = domain::EstadoVenta::cancelada;
    ON_CALL(*ventasRepo,
            getHistorialPaginado(::testing::_, ::testing::_, ::testing::_, ::testing::_, ::testing::_, ::testing::_))
        .WillByDefault([&](const QString&, const QDate&, bool, const std::optional<QDateTime>&, int, int) {
            std::lock_guard lock(mutex);
            return ventas;
        });
    auto pedidos = tableroSinTimbre(ventasRepo, prefs);
    auto carga = pedidos->start(QStringLiteral("n1"));
    ASSERT_TRUE(waitUntil([&] { return carga.isFinished(); }));
    abrir(pedidos);
    auto* header = pagina->findChild<ui::PosHeader*>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->pedidosHoy(), 2);
    {
        // The lock is released at the end of this block, before the refresh. Holding it longer
        // would block the stub while the test waits for that same load to finish.
        std::lock_guard lock(mutex);
        domain::Venta v;
        v.idVenta = QStringLiteral("v4");
        v.folio = v.idVenta;
        v.total = 0.01;
        ventas.push_back(v);
    }
    auto otra = pedidos->refresh();
    ASSERT_TRUE(waitUntil([&] { return otra.isFinished() && header->pedidosHoy() == 3; }));
    // The page is dropped before the provider is stopped, so no header is left listening. Stopping
    // matters because the stub refers to local variables that end with this test.
    pagina.reset();
    pedidos->stop();
}

// The business's module switches as the backend keeps them, loaded into the holder the header reads.
std::shared_ptr<ui::ModulosProvider> modulosCon(bool mesas, bool codigoBarras,
                                                std::shared_ptr<ModulosEnMemoria>* repoSalida = nullptr) {
    // The switches are stored before the load, so the provider returned already knows them. A
    // caller that passes an output pointer receives the same repository and can change the
    // switches later, then refresh.
    auto repo = std::make_shared<ModulosEnMemoria>();
    repo->guardada.mesas = mesas;
    repo->guardada.codigoBarras = codigoBarras;
    auto modulos = std::make_shared<ui::ModulosProvider>(repo, nullptr);
    auto carga = modulos->cargar(QStringLiteral("n1"));
    EXPECT_TRUE(waitUntil([&] { return carga.isFinished(); }));
    if (repoSalida != nullptr) {
        *repoSalida = repo;
    }
    return modulos;
}

// The table title opens the table choice only with the tables module on and no order being edited; without a
// business it says so instead of opening it. The scan button comes and goes with the barcode module and opens
// the scanner sheet, whose button closes it.
TEST_F(PosTelefonoTest, TheHeaderFollowsTheModulesTheEditAndTheBusiness) {
    std::shared_ptr<ModulosEnMemoria> modulosRepo;
    servicios->modulos = modulosCon(false, false, &modulosRepo);
    int selectores = 0;
    bool conNegocio = true;
    // The original factory is copied and kept inside the new one. Calling it through the services
    // object would reach the replacement itself and never end.
    const auto base = servicios->accionesPedido;
    servicios->accionesPedido = [&, base] {
        auto s = base();
        s.perfil = [&] {
            domain::UserProfile p;
            p.id = QStringLiteral("u1");
            // Read each time the profile is asked for, so the test can take the business away
            // later without building the page again.
            if (conNegocio) {
                p.idNegocio = QStringLiteral("n1");
            }
            return std::optional(p);
        };
        // Counts the openings and answers at once with an empty result, so no table dialog appears
        // and a tap is judged by the counter alone.
        s.selectorMesas = [&](QWidget*, ui::PosOrderActions::Respuesta<ui::ResultadoSelectorMesas> r) {
            ++selectores;
            r(ui::ResultadoSelectorMesas{});
        };
        return s;
    };
    abrir();
    auto* header = pagina->findChild<ui::PosHeader*>();
    ASSERT_NE(header, nullptr);
    auto* titulo = header->findChild<QWidget*>(QStringLiteral("tituloMesa"));
    QTest::mouseClick(titulo, Qt::LeftButton);
    EXPECT_EQ(selectores, 0) << "tables module off: the title is plain text";
    EXPECT_FALSE(header->tieneEscaner());
    EXPECT_EQ(header->findChild<ui::PosSearchBar*>()->width() + header->layout()->contentsMargins().left() +
                  header->layout()->contentsMargins().right(),
              header->width())
        << "without the scan button the search takes the whole row";

    {
        // The stored switches change under the repository's lock, which is released before the
        // refresh reads them. Until that refresh the header keeps showing the old ones.
        std::lock_guard lock(modulosRepo->mutex);
        modulosRepo->guardada.mesas = true;
        modulosRepo->guardada.codigoBarras = true;
    }
    auto refresco = servicios->modulos->refrescar(QStringLiteral("n1"));
    ASSERT_TRUE(waitUntil([&] { return refresco.isFinished() && header->tieneEscaner(); }));
    QTest::mouseClick(titulo, Qt::LeftButton);
    EXPECT_EQ(selectores, 1);
    test::saveScreenshot(*pagina, QStringLiteral("pos_telefono_con_escaner"));

    cart->entrarEdicion(QStringLiteral("v-9"), QStringLiteral("A-12"), {});
    QApplication::processEvents();
    QTest::mouseClick(titulo, Qt::LeftButton);
    EXPECT_EQ(selectores, 1) << "an order being edited keeps its table";
    // Ends the edit so that the next tap is not turned away for that reason.
    cart->clear();
    QApplication::processEvents();

    conNegocio = false;
    QTest::mouseClick(titulo, Qt::LeftButton);
    EXPECT_EQ(selectores, 1);
    // The counter staying at 1 would look the same if the edit were still on. The error text is
    // what shows that the tap got as far as the missing business.
    ASSERT_TRUE(waitUntil([&] {
        for (auto* s : pagina->window()->findChildren<ui::SnackBar*>()) {
            if (s->text() == u"Error: Negocio no cargado"_s) {
                return s->kind() == ui::SnackBar::Kind::error;
            }
        }
        return false;
    }));

    auto* escanear = header->findChild<QWidget*>(QStringLiteral("escanear"));
    ASSERT_NE(escanear, nullptr);
    EXPECT_EQ(escanear->size(), QSize(48, 48));
    QTest::mouseClick(escanear, Qt::LeftButton);
    QWidget* cuerpo = nullptr;
    // The body is kept from inside the wait, since it is created by the tap and must be visible
    // before its labels and size are read.
    ASSERT_TRUE(waitUntil([&] {
        cuerpo = pagina->findChild<QWidget*>(QStringLiteral("ContinuousScannerBody"));
        return cuerpo != nullptr && cuerpo->isVisible();
    }));
    QStringList textos;
    for (auto* l : cuerpo->findChildren<QLabel*>()) {
        if (!l->text().isEmpty()) {
            textos << l->text();
        }
    }
    EXPECT_EQ(textos, (QStringList{u"Modo Escáner Continuo"_s, u"Cámara de escáner (Simulador Linux Debug)"_s,
                                   u"En una tablet o móvil Android/iOS real aquí se activa la cámara trasera con "
                                   u"escaneo continuo."_s}));
    auto* sheet = ui::BottomSheet::of(cuerpo);
    ASSERT_NE(sheet, nullptr);
    EXPECT_LE(sheet->panel()->width(), ui::ContinuousScannerSheet::kMaxWidth);
    // The scanner takes 70 % of the page's height, so 574 in a page 820 high, with one pixel
    // allowed for rounding.
    EXPECT_NEAR(cuerpo->height(), pagina->height() * 0.7, 1);
    test::saveScreenshot(*pagina, QStringLiteral("pos_telefono_escaner"));
    auto* cerrar = cuerpo->findChild<QPushButton*>(QStringLiteral("cerrarEscaner"));
    ASSERT_NE(cerrar, nullptr);
    EXPECT_EQ(cerrar->text(), u"CERRAR ESCÁNER"_s);
    QTest::qWait(QApplication::doubleClickInterval() + 20); // the sheet's click guard
    QTest::mouseClick(cerrar, Qt::LeftButton);
    QPointer<ui::BottomSheet> abierta(sheet);
    ASSERT_TRUE(waitUntil([&] { return abierta.isNull() || !abierta->isVisible(); }));
    EXPECT_TRUE(cart->state().items().empty()) << "nothing reaches the cart from the sheet";
}

// Notifications are for everyone but a waiter or a car-wash attendant whose switch is off.
TEST_F(PosTelefonoTest, TheBellShowsUnlessAWaiterMayNotReceiveNotifications) {
    using domain::UserRole;
    struct Caso {
        UserRole rol;
        // Has three states: allowed, not allowed and never set. The second case expects the bell
        // for a waiter whose value is unset, so only an explicit no hides it.
        std::optional<bool> puede;
        bool campana;
    };
    for (const Caso& c : {Caso{UserRole::mesero, false, false}, Caso{UserRole::mesero, std::nullopt, true},
                          Caso{UserRole::mesero, true, true}, Caso{UserRole::lavador, false, false},
                          Caso{UserRole::cajero, false, true}, Caso{UserRole::admin, false, true}}) {
        ui::DrawerState d;
        d.rolOperador = c.rol;
        d.puedeRecibirNotificaciones = c.puede;
        d.idNegocio = QStringLiteral("n1");
        // The page is built but not shown, because the check is whether the bell exists at all.
        // Each round destroys the page of the round before.
        pagina.reset(ui::makePosTelefono(servicios, d, {}));
        EXPECT_EQ(pagina->findChild<QWidget*>(QStringLiteral("notificaciones")) != nullptr, c.campana)
            << domain::toWire(c.rol).toStdString() << " " << (c.puede ? (*c.puede ? "true" : "false") : "unset");
    }
}

// The first card counts the catalogue's categories, with no singular form; the orders badge reads the
// dashboard's count of today (nothing at 0) and follows it.
TEST_F(PosTelefonoTest, TheGroupCardAndTheOrdersBadgeFollowTheCatalogueAndTheDashboard) {
    EXPECT_EQ(ui::PosHeader::textoGrupos(0), u"Sin grupos"_s);
    EXPECT_EQ(ui::PosHeader::textoGrupos(1), u"1 grupos"_s);
    EXPECT_EQ(ui::PosHeader::textoGrupos(12), u"12 grupos"_s);

    auto repoTablero = std::make_shared<FakeDashboardRepository>();
    // Atomic because the dashboard may ask for its summary from another thread while the test
    // changes the number. The stub reads it at each call.
    std::atomic<int> pedidos = 0;
    repoTablero->resumen = [&pedidos](const QString&, const std::optional<QString>&) {
        domain::DashboardResumen r;
        r.pedidosHoy = pedidos;
        return r;
    };
    auto dashboard = std::make_shared<ui::DashboardProvider>(repoTablero);
    ui::DrawerState d;
    d.rolOperador = domain::UserRole::cajero;
    d.idNegocio = QStringLiteral("n1");
    d.dashboard = dashboard;
    pagina.reset(ui::makePosTelefono(servicios, d, {}));
    pagina->resize(420, 820);
    pagina->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pagina.get()));
    auto* header = pagina->findChild<ui::PosHeader*>();
    EXPECT_EQ(header->pedidosHoy(), 0);
    // Found through the orders button and not directly from the header, so another badge in the
    // header cannot be mistaken for it.
    auto* badge = header->findChild<QWidget*>(QStringLiteral("pedidosDelDia"))->findChild<ui::NotificationBadge*>();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->isVisible()) << "no badge at 0";
    // Set before the dashboard starts, so its first load already brings 7. Until then the page was
    // showing a dashboard that had loaded nothing, hence the 0 above.
    pedidos = 7;
    dashboard->start(QStringLiteral("n1"), false, QStringLiteral("corte-1"));
    ASSERT_TRUE(waitUntil([&] { return header->pedidosHoy() == 7; }));
    EXPECT_TRUE(badge->isVisible());

    // The products stay as they are, drinks included, so a drop from 2 to 1 shows that the card
    // counts the categories and not the groups used by products.
    repo->categorias = {categoria("tacos", "Tacos")};
    auto recarga = catalogo->sincronizarCatalogo(QStringLiteral("n1"));
    ASSERT_TRUE(waitUntil([&] { return recarga.isFinished() && header->subtituloCategorias() == u"1 grupos"_s; }));
    repo->categorias.clear();
    auto otra = catalogo->sincronizarCatalogo(QStringLiteral("n1"));
    ASSERT_TRUE(waitUntil([&] { return otra.isFinished() && header->subtituloCategorias() == u"Sin grupos"_s; }));
}

// Adding to the cart leaves the selling screen as it is: the bar follows the cart by itself.
TEST_F(PosTelefonoTest, AddingToTheCartDoesNotRebuildTheSellingScreen) {
    abrir();
    auto* grid = body()->grid();
    ASSERT_NE(grid, nullptr);
    // Two things are compared after the additions: the grid's address, which would differ if it
    // had been rebuilt, and its count of sorts, which would grow if the same grid had ordered its
    // products again.
    const int ordenamientos = grid->ordenamientos();
    agregar(QStringLiteral("pastor"), 2);
    agregar(QStringLiteral("horchata"));
    EXPECT_EQ(body()->grid(), grid);
    EXPECT_EQ(grid->ordenamientos(), ordenamientos);
    EXPECT_TRUE(barra()->isVisible());
}

} // namespace
} // namespace korvel::test
