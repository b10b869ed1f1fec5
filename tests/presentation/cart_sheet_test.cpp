// The phone's cart bar and cart sheet over a real cart: the bar hidden and inert while the cart is empty and
// showing the subtotal alone in whole pesos; the sheet's sections by modality, its adjustments label by role,
// its actions run with the sheet itself, and the sheet kept whole when its last line goes.

#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/pos/agendar_picker.h"
#include "app/presentation/widgets/pos/cart/boton_ajustes_carrito.h"
#include "app/presentation/widgets/pos/cart/cart_cta_footer.h"
#include "app/presentation/widgets/pos/cart/cart_totals_card.h"
#include "app/presentation/widgets/pos/cart/modalidad_grid.h"
#include "app/presentation/widgets/pos/cart/qty_stepper.h"
#include "app/presentation/widgets/pos/cart/vehiculo_cart_badge.h"
#include "app/presentation/widgets/pos/cart_bar.h"
#include "app/presentation/widgets/pos/cart_sheet.h"
#include "tests/presentation/cart_fixtures.h"
#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using domain::OrderModality;
using domain::UserRole;

// Adds through the provider, so changed is emitted, then pumps events so that widgets listening to
// the cart have caught up before the caller looks at them.
void agregar(CartProvider& cart, const domain::Producto& producto, int qty = 1) {
    ConfiguracionLinea linea;
    linea.producto = producto;
    linea.qty = qty;
    cart.addConfiguracion(linea);
    QApplication::processEvents();
}

TEST(CartBarTest, HiddenAndInertWhileEmptyAndReadsTheSubtotalAloneToTheCentavo) {
    auto cart = std::make_shared<CartProvider>();
    QWidget host;
    host.resize(420, 200);
    // Counts taps that reach the bar's callback, which separates a bar that is drawn from one that
    // reacts.
    int toques = 0;
    auto* barra = new CartBar(
        cart, [&] { ++toques; }, &host);
    barra->setGeometry(10, 120, 400, CartBar::kAltura);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_FALSE(barra->isVisible());
    // The bar is hidden, so the click is sent to the host at the point the bar would cover.
    QTest::mouseClick(&host, Qt::LeftButton, {}, barra->geometry().center());
    EXPECT_EQ(toques, 0) << "an empty cart's bar takes no tap";

    // Inside korvel::ui, testing means the fixtures' namespace, so GoogleTest's own has to be
    // written with a leading ::, as the fixture's base class does.
    agregar(*cart, testing::producto(u"Pozole"_s, 99.5));
    ASSERT_TRUE(barra->isVisible());
    EXPECT_EQ(barra->resumen(), u"1 artículo · $99.50"_s) << "the centavos stay";
    // Discount, delivery fee, tip, extra charge and tax change the total, never the bar.
    cart->setModality(OrderModality::domicilio);
    cart->setDeliveryFee(35);
    cart->setDescuentoManual(10.25, 0);
    cart->setPropinaManual(15.5, 0);
    cart->setCargosExtra({domain::CargoExtraItem{u"c1"_s, u"Empaque"_s, 7.75, 0}});
    cart->setAplicarIva(true);
    QApplication::processEvents();
    // Guards the next check: if the adjustments had not changed the total, an unchanged bar would
    // prove nothing.
    EXPECT_NE(cart->state().total(), cart->state().subtotal());
    EXPECT_EQ(barra->resumen(), u"1 artículo · $99.50"_s);
    // Two units at 0.01 add 0.02 to 99.50 and bring the count from 1 to 3, which also covers the
    // plural and the smallest amount.
    agregar(*cart, testing::producto(u"Tostada"_s, 0.01), 2);
    EXPECT_EQ(barra->resumen(), u"3 artículos · $99.52"_s);
    QTest::mouseClick(barra, Qt::LeftButton);
    EXPECT_EQ(toques, 1);

    cart->clear();
    QApplication::processEvents();
    // The bar may still be on screen during its exit, so the tap goes straight to it. It has to be
    // inert from the moment the cart is empty, not from when it is hidden; the wait below covers
    // the end of the slide.
    QTest::mouseClick(barra, Qt::LeftButton);
    EXPECT_EQ(toques, 1) << "emptied, the bar is inert again while it slides away";
    ASSERT_TRUE(test::waitUntil([&] { return !barra->isVisible(); }));
}

// The sheet in a phone-sized window, every dialog recorded instead of opened.
class CartSheetTest : public ::testing::Test {
protected:
    // Gives each test its own preferences file and a cart that already holds one Pozole at 149.50,
    // so the sheet opens with a line. The pointer is moved far off because one resting over the
    // window could send hover events to its widgets.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QCursor::setPos(4000, 4000);
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(u"prefs.ini"_s));
        cart = std::make_shared<CartProvider>();
        agregar(*cart, testing::producto(u"Pozole"_s, 149.5));
        ventana.resize(420, 860);
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    }
    // Closes a sheet left open while the fixture is still whole. Its callbacks capture this and
    // write to contextos and cierres, which are declared after ventana and therefore destroyed
    // before it.
    void TearDown() override {
        if (hoja != nullptr) {
            if (auto* h = BottomSheet::of(hoja)) {
                h->finish();
            }
        }
        QApplication::processEvents();
    }
    // Opens the sheet for a role and returns it, or null if none is visible. The payment and
    // adjustment handlers just record the widget they receive and leave the sheet open; the send
    // handler also closes it.
    CartSheet* abrir(std::optional<UserRole> rol = UserRole::cajero) {
        CartSheet::Dependencias d;
        d.cart = cart;
        d.preferences = prefs;
        d.rol = rol;
        d.elegirMesa = [](QWidget*) {};
        d.enviar = [this](QWidget* contexto) {
            contextos << contexto;
            // A handler that is done closes what it was given: the sheet, not the selling screen.
            if (auto* h = BottomSheet::of(contexto)) {
                h->finish();
            }
        };
        d.cobrar = [this](QWidget* contexto) { contextos << contexto; };
        d.ajustes = [this](QWidget* contexto) { contextos << contexto; };
        // The last argument runs when the sheet closes, so cierres tells a real closing from a
        // sheet that merely lost its content.
        CartSheet::show(&ventana, std::move(d), [this] { ++cierres; });
        QApplication::processEvents();
        hoja = nullptr;
        // A sheet closed earlier in the same test may still be a child of the window while it
        // awaits deletion, so the visible one is taken and not simply the first found.
        for (auto* h : ventana.findChildren<CartSheet*>()) {
            if (h->isVisible()) {
                hoja = h;
            }
        }
        return hoja;
    }
    // Pumps events first so that pending rebuilds are done, then returns the last visible match.
    // Hidden widgets are skipped because a replaced row can linger until it is deleted. Null means
    // that nothing of that type and name is on screen. Call abrir first, since hoja is
    // dereferenced unchecked.
    template <typename T = QWidget>
    T* visible(const QString& nombre = {}) {
        QApplication::processEvents();
        T* encontrado = nullptr;
        for (T* w : hoja->findChildren<T*>(nombre)) {
            if (w->isVisible()) {
                encontrado = w;
            }
        }
        return encontrado;
    }
    // Matches by the start of the label, so whatever follows it, such as an amount, does not
    // matter. A disabled button counts as absent, which makes a non-null result one that can be
    // clicked.
    QPushButton* boton(const QString& empiezaCon) {
        for (auto* b : hoja->findChildren<QPushButton*>()) {
            if (b->isVisible() && b->isEnabled() && b->text().startsWith(empiezaCon)) {
                return b;
            }
        }
        return nullptr;
    }

    // Declared before the preferences, so the directory is removed after the object that uses a
    // file in it is gone.
    QTemporaryDir dir;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    std::shared_ptr<CartProvider> cart;
    QWidget ventana;
    // Becomes null by itself when the sheet is deleted, which is what lets TearDown test it after
    // a handler has closed the sheet.
    QPointer<CartSheet> hoja;
    QList<QWidget*> contextos;
    int cierres = 0;
};

TEST_F(CartSheetTest, EachModalityHasItsRowsAndOnlyTakeAwayDeliveryAndReservationsTheirSchedule) {
    cart->setModality(std::nullopt);
    ASSERT_NE(abrir(), nullptr);
    EXPECT_NE(visible<ModalidadSelectorGrid>(), nullptr);
    EXPECT_EQ(visible(u"filaCliente"_s), nullptr);
    EXPECT_EQ(visible(u"filaMesa"_s), nullptr);
    EXPECT_EQ(visible<AgendarPicker>(), nullptr) << "no modality, no rows and no schedule";

    // One row of expectations per modality: the row shown, whether the table row and the schedule
    // appear, and whether the schedule has its compact form.
    struct Caso {
        OrderModality modalidad;
        const char* fila;
        bool mesa;
        bool agenda;
        bool agendaCompacta;
    };
    const Caso casos[] = {
        {OrderModality::local, "filaCliente", true, false, false},
        {OrderModality::domicilio, "filaCliente", false, true, true},
        {OrderModality::llevar, "filaLlevar", false, true, true},
        {OrderModality::agendar, "filaCliente", false, true, false},
    };
    for (const Caso& c : casos) {
        // Three cases share filaCliente, so the modality's number is added to tell them apart in a
        // failure message.
        SCOPED_TRACE(c.fila + std::to_string(static_cast<int>(c.modalidad)));
        // The same sheet stays open through the loop, so each case also checks that rows of the
        // previous modality are gone.
        cart->setModality(c.modalidad);
        if (c.modalidad == OrderModality::llevar) {
            EXPECT_NE(visible(u"botonEnvio"_s), nullptr) << "take-away: the delivery or pick-up choice";
        } else {
            EXPECT_NE(visible(QString::fromLatin1(c.fila)), nullptr);
        }
        // Comparing with the expected flag checks absence as well as presence: the table row must
        // show for local and be missing for the other three.
        EXPECT_EQ(visible(u"filaMesa"_s) != nullptr, c.mesa);
        auto* agenda = visible<AgendarPicker>();
        EXPECT_EQ(agenda != nullptr, c.agenda);
        if (agenda != nullptr) {
            EXPECT_EQ(agenda->filaCompacta() != nullptr, c.agendaCompacta) << "optional unless it is a reservation";
        }
    }

    // The vehicle card only with a vehicle and a car-wash line, after the customer row.
    cart->setModality(OrderModality::local);
    cart->setVehiculo(testing::vehiculo(u"sedan"_s), std::nullopt, 2);
    // With just the Pozole in the cart, a vehicle alone brings up no card; the car-wash line added
    // next does.
    EXPECT_EQ(visible<VehiculoCartBadge>(), nullptr);
    ConfiguracionLinea lavado;
    lavado.producto = testing::lavado();
    lavado.variante = lavado.producto.variantes.front();
    cart->addConfiguracion(lavado);
    auto* tarjeta = visible<VehiculoCartBadge>();
    ASSERT_NE(tarjeta, nullptr);
    auto* cliente = visible(u"filaCliente"_s);
    ASSERT_NE(cliente, nullptr);
    // Both positions are mapped to the sheet because y() is relative to each widget's own parent
    // and the two may have different ones.
    EXPECT_GT(tarjeta->mapTo(hoja, QPoint(0, 0)).y(), cliente->mapTo(hoja, QPoint(0, 0)).y());
}

TEST_F(CartSheetTest, TheAdjustmentsLabelFollowsTheRole) {
    // A discount and a special delivery fare: adjustments, but neither a tip nor an extra charge.
    cart->setModality(OrderModality::domicilio);
    cart->setDescuentoManual(20, 0);
    cart->setTarifaEnvioTipo(domain::TipoTarifaEnvio::especial, 15);
    ASSERT_TRUE(cart->state().tieneAjustes());
    struct Caso {
        std::optional<UserRole> rol;
        QString antes;
        QString conPropina;
    };
    // For mesero and lavador the label reacts to a tip or extra charge alone, so the discount and
    // fare set above leave it at its inviting form. For admin, and with no role, those adjustments
    // already count as active, so the tip changes nothing.
    const Caso casos[] = {
        {UserRole::mesero, u"Agregar propina o cargo extra"_s, u"Propina / Cargo extra activos"_s},
        {UserRole::lavador, u"Agregar propina o cargo extra"_s, u"Propina / Cargo extra activos"_s},
        {UserRole::admin, u"Ajustes del pedido (Activos)"_s, u"Ajustes del pedido (Activos)"_s},
        {std::nullopt, u"Ajustes del pedido (Activos)"_s, u"Ajustes del pedido (Activos)"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.antes.toStdString());
        // Removes the tip of the previous round; otherwise the first label would be read with a
        // tip already active.
        cart->setPropinaManual(0, 0);
        ASSERT_NE(abrir(c.rol), nullptr);
        auto* ajustes = visible<BotonAjustesCarrito>();
        ASSERT_NE(ajustes, nullptr);
        EXPECT_EQ(ajustes->text(), c.antes);
        // Set with the sheet open, so the existing button has to update its text in place.
        cart->setPropinaManual(10.5, 0);
        QApplication::processEvents();
        EXPECT_EQ(ajustes->text(), c.conPropina);
        QTest::mouseClick(ajustes, Qt::LeftButton);
        ASSERT_FALSE(contextos.isEmpty());
        EXPECT_EQ(contextos.takeLast(), hoja.data()) << "the adjustments open over the sheet";
        // Closes this round's sheet so that the next role gets a newly opened one.
        BottomSheet::of(hoja)->finish();
        QApplication::processEvents();
    }
}

TEST_F(CartSheetTest, ActionsRunWithTheSheetWhichAHandlerCloses) {
    cart->setModality(OrderModality::llevar);
    ASSERT_NE(abrir(), nullptr);
    // Payment comes first because its handler leaves the sheet open, so the second button can
    // still be found. Swapping the two would close the sheet before the payment click.
    QPushButton* cobrar = boton(u"Cobrar"_s);
    ASSERT_NE(cobrar, nullptr);
    QTest::mouseClick(cobrar, Qt::LeftButton);
    ASSERT_EQ(contextos.size(), 1);
    EXPECT_EQ(contextos[0], hoja.data());
    QPushButton* crear = boton(u"Crear pedido"_s);
    ASSERT_NE(crear, nullptr);
    QTest::mouseClick(crear, Qt::LeftButton);
    ASSERT_EQ(contextos.size(), 2);
    EXPECT_EQ(contextos[1], hoja.data());
    // The close callback may arrive after the click returns, hence the wait. The window must still
    // be visible, which shows that the handler was given the sheet and closed that alone; the cart
    // keeps its one item because these handlers do not touch it.
    ASSERT_TRUE(test::waitUntil([&] { return cierres == 1; })) << "the handler closed the sheet it was given";
    EXPECT_TRUE(ventana.isVisible());
    EXPECT_EQ(cart->state().count(), 1);
}

TEST_F(CartSheetTest, TheLastLineGoingLeavesTheSheetOpenWithItsGridTotalsAndFooter) {
    cart->setModality(OrderModality::llevar);
    ASSERT_NE(abrir(), nullptr);
    EXPECT_EQ(hoja->encabezado(), u"1 artículo"_s);
    auto* stepper = visible<QtyStepper>();
    ASSERT_NE(stepper, nullptr);
    // The cart holds a single unit, so one press of minus removes the line.
    QTest::mouseClick(stepper->minus(), Qt::LeftButton);
    // Waits on the sheet's own list of lines, not on the cart, because the widgets can follow the
    // state with a delay.
    ASSERT_TRUE(test::waitUntil([&] { return hoja->idsLineas().isEmpty(); }));
    EXPECT_EQ(hoja->encabezado(), u"0 artículos"_s);
    // No closing was reported: an emptied cart leaves the sheet up with its heading at zero, and
    // the grid, totals and footer must still be visible while the stepper is gone.
    EXPECT_EQ(cierres, 0);
    EXPECT_EQ(visible<QtyStepper>(), nullptr);
    EXPECT_NE(visible<ModalidadSelectorGrid>(), nullptr);
    EXPECT_NE(visible<CartTotalsCard>(), nullptr);
    EXPECT_NE(visible<CartCtaFooter>(), nullptr);
    EXPECT_DOUBLE_EQ(cart->state().subtotal(), 0);
}

} // namespace
} // namespace korvel::ui
