// The ticket adjustments in the running program against the stand-in: from the PIN and the cash opening to the
// counter's ticket, a customer with points identified by phone, then a discount, the coupon APERTURA10, points, a
// tip and an extra charge applied with real keys and clicks, the totals card following each apply; and on a
// narrow window the same adjustments open as a bottom sheet from the ticket drawer.

#include "app/core/utils/formatters.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/cobro/cobro_state.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_vista.h"
#include "app/presentation/screens/cobro/widgets/cobro_cupon_section.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/pos/ajustes/modal_ajustes_ticket.h"
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "tests/integration/programa_ticket_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabBar>

namespace korvel::test {
namespace {

// Drives the running program with mouse and keys and, after each change, compares the cart's state
// with the total label on screen. SetUp writes the loyalty rules, a product, a coupon and a
// customer before a test starts the program, so the amounts asserted later derive from those rows.
// The static helpers find widgets by type or name, and the tests poll through them because lookups
// and dialogs finish later than the click that starts them. The first test builds one ticket in
// steps that rest on each other; the second starts over and takes the coupon in the checkout.
class AjustesTicketProgramaTest : public ProgramaConTicketTest {
protected:
    // The base SetUp runs first because the writes below use the fixture's admin client and
    // business.
    void SetUp() override {
        ProgramaConTicketTest::SetUp();
        // A point is worth $0.50 and the redemption minimum is zero, so the 10 points redeemed in
        // the first test are accepted and take off 10 × 0.5 = $5.
        admin->from("negocios")
            .update({{"fidelidad_activa", true}, {"fidelidad_valor_punto", 0.5}, {"fidelidad_minimo_puntos_canje", 0}})
            .eq("id", negocio.toStdString())
            .execute();
        // At $125 two units make $250 and a coupon of exactly $25, while one unit makes a coupon
        // of $12.50, which is what lets the checkout test see the rounding.
        admin->from("productos")
            .insert({{"id", producto.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", "Orden de pastor"},
                     {"precio_base", 125}})
            .execute();
        // The demo's coupon, in this business.
        admin->from("cupones")
            .insert({{"id_cupon", nuevoId().toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", "Apertura 10%"},
                     {"codigo", "APERTURA10"},
                     {"tipo_descuento", "porcentaje"},
                     {"valor", 10},
                     {"compra_minima", 0},
                     {"stock_maximo", 500},
                     {"activo", true}})
            .execute();
        // The id stays local because the tests reach the customer by phone; here it only ties the
        // customer's row to the points row.
        const QString cliente = nuevoId();
        admin->from("clientes")
            .insert({{"id", cliente.toStdString()},
                     {"nombre_completo", "Rosa Pérez"},
                     {"telefono", telefonoCliente.toStdString()}})
            .execute();
        // The balance is stored per customer and business, so both ids are needed. Its 40 shows
        // first in the lookup's banner and then as the cart's available points.
        admin->from("puntos_fidelidad_cliente")
            .insert({{"id_cliente", cliente.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"puntos_saldo", 40},
                     {"total_puntos_obtenidos", 40}})
            .execute();
    }

    // Returns the first visible T under `dentro`, or failing that under any top-level window, and
    // null when there is none. It does not wait, so callers poll it; a null result is also how the
    // first test knows that the adjustments have closed.
    template <typename T>
    static T* visible(QWidget* dentro) {
        // Visibility is checked because a closed dialog can stay in the object tree until it is
        // deleted, and findChildren would still list it.
        for (auto* w : dentro->findChildren<T*>()) {
            if (w->isVisible()) {
                return w;
            }
        }
        // A dialog may hang from another window than the one given, so the descendants of each
        // top-level widget are searched too. The top-level widgets themselves are not compared,
        // only what is below them.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (auto* w : top->findChildren<T*>()) {
                if (w->isVisible()) {
                    return w;
                }
            }
        }
        return nullptr;
    }

    // Finds a named child, hidden or not. A missing one is recorded with EXPECT, since ASSERT
    // cannot be used in a function that returns a value, and the null is handed back to the
    // caller.
    template <typename T>
    static T* hijo(QWidget* dentro, const QString& nombre) {
        auto* w = dentro->findChild<T*>(nombre);
        EXPECT_NE(w, nullptr) << nombre.toStdString();
        return w;
    }

    // Picks the tab by its visible text rather than by index, so reordering the tabs does not
    // break the tests but renaming one does. The click lands on the centre of the tab's rectangle,
    // in the tab bar's own coordinates.
    static void irA(ui::ModalAjustesTicket* m, const QString& pestana) {
        auto* tabs = m->findChild<QTabBar*>(u"pestanasAjustes"_s);
        ASSERT_NE(tabs, nullptr);
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == pestana) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
                return;
            }
        }
        FAIL() << "no tab " << pestana.toStdString();
    }

    // The adjustments opened from the ticket's button.
    ui::ModalAjustesTicket* abrirAjustes(QWidget* panel) {
        // Each call clicks again and looks the modal up anew, so callers replace their old pointer
        // with the result. After a timeout that result is null, which is why they assert on it.
        QTest::mouseClick(hijo<QPushButton>(panel, u"botonAjustes"_s), Qt::LeftButton);
        ui::ModalAjustesTicket* modal = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (modal = visible<ui::ModalAjustesTicket>(panel->window())) != nullptr; }));
        return modal;
    }

    // Reads the label the cashier sees, not the cart, so a total that is right in the state but
    // not repainted is caught. Without a total row it gives an empty string, which matches no
    // formatted amount.
    static QString totalMostrado(QWidget* panel) {
        auto* fila = panel->findChild<QWidget*>(u"fila_total"_s);
        return fila != nullptr ? fila->findChild<QLabel*>(u"monto"_s)->text() : QString();
    }

    // After the pending layouts ran, so the picture shows what a person sees.
    static void foto(QWidget& ventana, const QString& nombre) {
        QTest::qWait(300);
        saveScreenshot(ventana, nombre);
    }

    // GoogleTest builds a new fixture object for each test, so the product id and the phone below
    // are drawn again for each one, before SetUp stores them.
    const QString producto = nuevoId();
    // The upper bound is exclusive and the lower one has eight digits, so the number has ten in
    // total: 12345678 gives 5512345678.
    const QString telefonoCliente = u"55%1"_s.arg(QRandomGenerator::global()->bounded(10000000, 99999999));
};

TEST_F(AjustesTicketProgramaTest, ACashierAppliesEveryAdjustmentFromTheTicketAndTheTotalsFollow) {
    QCursor::setPos(4000, 4000); // keep the offscreen pointer off the rail
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);

    // Two orders of the product, eaten here.
    auto* grid = shell->findChild<ui::ProductGrid*>();
    ASSERT_NE(grid, nullptr);
    // The product's rectangle becomes valid only once the grid has loaded and laid it out;
    // clicking earlier would have no place to aim at.
    ASSERT_TRUE(waitUntil([&] { return grid->rectDe(producto).isValid(); }, std::chrono::seconds(20)));
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(producto).center());
        // A click either opens the modifiers dialog or adds the product directly, so the wait
        // accepts both outcomes and the dialog is confirmed only if it came up.
        ASSERT_TRUE(waitUntil([&] { return modificadoresAbiertos() != nullptr || cart->state().count() == i + 1; }));
        if (auto* dialogo = modificadoresAbiertos()) {
            QTest::mouseClick(dialogo->botonConfirmar(), Qt::LeftButton);
        }
        // The count has to reach 1 and then 2 before going on, so that the second click does not
        // meet an unfinished first one.
        ASSERT_TRUE(waitUntil([&] { return cart->state().count() == i + 1; }));
    }
    auto* panel = shell->findChild<ui::TabletCartPanel*>();
    ASSERT_NE(panel, nullptr);
    if (cart->state().modality() != domain::OrderModality::local) {
        QTest::mouseClick(panel->findChild<QWidget*>(u"modalidad_local"_s), Qt::LeftButton);
    }
    ASSERT_DOUBLE_EQ(cart->state().subtotal(), 250);
    // The total is read here instead of being taken as 250, so the later checks hold as
    // differences from it even if the total includes more than the subtotal.
    const double base = cart->state().total();
    EXPECT_EQ(totalMostrado(panel), core::formatMetaMoney(base));

    // The customer, by phone: the lookup shows the points; confirming brings them to the ticket.
    QWidget* fila = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto* w : panel->findChildren<QWidget*>(u"filaCliente"_s)) {
            if (w->isVisible()) {
                fila = w;
            }
        }
        return fila != nullptr;
    }));
    QTest::mouseClick(fila, Qt::LeftButton);
    ui::ModalIdentificarCliente* identificar = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (identificar = visible<ui::ModalIdentificarCliente>(shell)) != nullptr; }));
    // Typing the number is enough to start the lookup; no search button is pressed before the
    // banner is awaited.
    QTest::keyClicks(identificar->findChild<QLineEdit*>(u"telefono"_s), telefonoCliente);
    ASSERT_TRUE(waitUntil([&] { return identificar->findChild<QLabel*>(u"banner"_s)->text().contains(u"40 pts"_s); },
                          std::chrono::seconds(20)));
    QTest::mouseClick(identificar->findChild<QPushButton*>(u"confirmar"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cart->state().puntosDisponibles() == 40; }, std::chrono::seconds(20)));

    // A discount of $10, applied with Enter.
    auto* modal = abrirAjustes(panel);
    ASSERT_NE(modal, nullptr);
    QTest::keyClicks(hijo<QLineEdit>(modal, u"descuentoMonto"_s), u"10"_s);
    foto(programa->window, u"ajustes_programa_descuento"_s);
    // The key goes to the modal itself, so this covers applying from the keyboard without touching
    // the apply button.
    QTest::keyClick(modal, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return cart->state().descuentoTotal() == 10; }));
    EXPECT_DOUBLE_EQ(cart->state().total(), base - 10);
    EXPECT_EQ(totalMostrado(panel), core::formatMetaMoney(base - 10));

    // The coupon replaces it: 10 % of $250, found on the stand-in by its exact code.
    modal = abrirAjustes(panel);
    ASSERT_NE(modal, nullptr);
    QTest::mouseClick(hijo<QPushButton>(modal, u"tipoDescuento_2"_s), Qt::LeftButton);
    QTest::keyClicks(hijo<QLineEdit>(modal, u"codigoCupon"_s), u"apertura10"_s);
    QTest::mouseClick(hijo<QPushButton>(modal, u"validarCupon"_s), Qt::LeftButton);
    // The accepted coupon first lands in the modal's draft. Applying before it is there would
    // apply the adjustments without it.
    ASSERT_TRUE(waitUntil([&] { return modal->borrador().cuponValidado.has_value(); }, std::chrono::seconds(20)));
    EXPECT_TRUE(hijo<QLabel>(modal, u"cuponAceptado"_s)->text().contains(u"Descuento: -$25.00"_s));
    foto(programa->window, u"ajustes_programa_cupon"_s);
    QTest::mouseClick(hijo<QPushButton>(modal, u"aplicarAjustes"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return cart->state().cupon().has_value(); }));
    EXPECT_EQ(cart->state().cupon()->codigo, u"APERTURA10"_s);
    // 25 and not 35: the earlier $10 is gone, because the coupon takes the place of the manual
    // discount instead of adding to it.
    EXPECT_DOUBLE_EQ(cart->state().descuentoTotal(), 25);
    EXPECT_DOUBLE_EQ(cart->state().total(), base - 25);
    EXPECT_EQ(totalMostrado(panel), core::formatMetaMoney(base - 25));

    // Points, a tip and an extra charge typed but not added, in one apply.
    modal = abrirAjustes(panel);
    ASSERT_NE(modal, nullptr);
    irA(modal, u"Puntos"_s);
    QTest::keyClicks(hijo<QLineEdit>(modal, u"puntosManual"_s), u"10"_s);
    irA(modal, u"Propina"_s);
    QTest::keyClicks(hijo<QLineEdit>(modal, u"propinaValor"_s), u"20"_s);
    irA(modal, u"Cargo Extra"_s);
    QTest::keyClicks(hijo<QLineEdit>(modal, u"cargoValor"_s), u"15"_s);
    QTest::keyClicks(hijo<QLineEdit>(modal, u"cargoConcepto"_s), u"Empaque"_s);
    foto(programa->window, u"ajustes_programa_cargo"_s);
    QTest::mouseClick(hijo<QPushButton>(modal, u"aplicarAjustes"_s), Qt::LeftButton);
    // Both the points and the charge are awaited, so the checks below do not read a cart that has
    // only part of the apply.
    ASSERT_TRUE(waitUntil([&] { return cart->state().aplicarCanjePuntos() && !cart->state().cargosExtra().empty(); }));
    EXPECT_EQ(cart->state().puntosACanjear(), 10);
    EXPECT_DOUBLE_EQ(cart->state().descuentoPuntos(), 5);
    EXPECT_DOUBLE_EQ(cart->state().propina(), 20);
    ASSERT_EQ(cart->state().cargosExtra().size(), 1u);
    EXPECT_EQ(cart->state().cargosExtra()[0].concepto, u"Empaque"_s);
    // The coupon stays in force beside the points: with a base of 250 this is 250 - 25 - 5 + 20 +
    // 15 = 255.
    EXPECT_DOUBLE_EQ(cart->state().total(), base - 25 - 5 + 20 + 15);
    EXPECT_EQ(totalMostrado(panel), core::formatMetaMoney(base - 25 - 5 + 20 + 15));
    foto(programa->window, u"ajustes_programa_totales"_s);

    // On a narrow window the ticket lives in a drawer; its adjustments rise as a bottom sheet, and Escape leaves
    // the ticket as it was.
    const double total = cart->state().total();
    programa->window.resize(700, 820);
    QWidget* barra = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        barra = programa->window.findChild<QWidget*>(u"CartBar"_s);
        return barra != nullptr && barra->isVisible();
    }));
    QTest::mouseClick(qobject_cast<QPushButton*>(barra), Qt::LeftButton);
    ui::TabletCartPanel* cajon = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // More than one cart panel can exist once the drawer is used, so the one taken is visible
        // and has its adjustments button showing.
        for (auto* p : programa->window.findChildren<ui::TabletCartPanel*>()) {
            if (p->isVisible() && p->findChild<QPushButton*>(u"botonAjustes"_s)->isVisible()) {
                cajon = p;
            }
        }
        return cajon != nullptr;
    }));
    QTest::qWait(400); // the drawer slides in
    modal = abrirAjustes(cajon);
    ASSERT_NE(modal, nullptr);
    auto* hoja = ui::BottomSheet::of(modal);
    ASSERT_NE(hoja, nullptr);
    QTest::qWait(300);
    // QRect::bottom() is top + height - 1, so in a sheet widget 820 pixels high a panel resting on
    // the edge ends at 819. The wait above lets the panel come to rest first.
    EXPECT_EQ(hoja->panel()->geometry().bottom(), hoja->height() - 1) << "a sheet from the bottom edge";
    foto(programa->window, u"ajustes_programa_hoja"_s);
    QTest::keyClick(hoja, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return visible<ui::ModalAjustesTicket>(&programa->window) == nullptr; }));
    EXPECT_DOUBLE_EQ(cart->state().total(), total);

    // The checkout's coupon section and a stored order's coupon go through the same holder.
    const auto& fuentes = ui::ContextoCobro::predeterminado().fuentes;
    ASSERT_TRUE(fuentes.buscarCupon && fuentes.cuponEnMemoria && fuentes.cuponPorId);
    const auto enCobro = fuentes.buscarCupon(u"apertura10"_s, true);
    ASSERT_TRUE(enCobro.has_value());
    EXPECT_EQ(enCobro->codigo, u"APERTURA10"_s);
    EXPECT_TRUE(fuentes.cuponEnMemoria(enCobro->idCupon).has_value());
    // In a LIKE pattern the underscore stands for any one character, so APERTURA_0 would match
    // APERTURA10. Finding nothing shows that the code is compared literally, though letter case is
    // ignored.
    EXPECT_FALSE(fuentes.buscarCupon(u"APERTURA_0"_s, true).has_value());
}

TEST_F(AjustesTicketProgramaTest, TheCheckoutTakesTheCouponTypedInItsCouponSection) {
    ui::TabletLayout* shell = nullptr;
    ui::TabletCartPanel* panel = nullptr;
    // The shell and the panel come back through the reference arguments; they start as null so
    // that the assertion below can tell whether the counter was reached.
    const auto programa = alMostradorConUnProducto(producto, shell, panel);
    ASSERT_NE(panel, nullptr);
    auto* cobro = abrirCobro(&programa->window, panel);
    ASSERT_NE(cobro, nullptr);
    // Opens the coupon dialog from the checkout, types the code and presses its button, without
    // waiting for the answer. The caller decides what to wait for, since a refused code and an
    // accepted one end differently.
    const auto aplicarCodigo = [&](const QString& codigo) -> ui::CuponDialog* {
        QTest::mouseClick(cobro->cupon(), Qt::LeftButton);
        ui::CuponDialog* dialogo = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (dialogo = visible<ui::CuponDialog>(cobro)) != nullptr; }));
        if (dialogo != nullptr) {
            QTest::keyClicks(hijo<QLineEdit>(dialogo, u"codigoCupon"_s), codigo);
            QTest::mouseClick(botonVisible(dialogo, u"Aplicar"_s), Qt::LeftButton);
        }
        return dialogo;
    };
    // A code only like the coupon's finds nothing; the coupon's own code, typed in lower case, is taken.
    QPointer<ui::CuponDialog> parecido = aplicarCodigo(u"APERTURA_0"_s);
    ASSERT_TRUE(parecido);
    ASSERT_TRUE(waitUntil([&] { return botonVisible(parecido, u"Aplicar"_s) != nullptr; }, std::chrono::seconds(10)));
    EXPECT_TRUE(parecido->isVisible());
    EXPECT_FALSE(cobro->estado()->cupon().has_value());
    QTest::mouseClick(botonVisible(parecido, u"Cancelar"_s), Qt::LeftButton);
    // The QPointer turns null if the dialog is deleted on closing, so the wait ends whether it was
    // hidden or destroyed.
    ASSERT_TRUE(waitUntil([&] { return !parecido || !parecido->isVisible(); }));

    // The returned pointer is only compared with null: once the code is accepted the dialog may be
    // gone.
    ASSERT_NE(aplicarCodigo(u"apertura10"_s), nullptr);
    ASSERT_TRUE(waitUntil([&] { return cobro->estado()->cupon().has_value(); }, std::chrono::seconds(10)));
    EXPECT_EQ(cobro->estado()->cupon()->codigo, u"APERTURA10"_s);
    // One unit gives 12.50, which becomes 13. The $25 of the first test is already whole and would
    // not show the rounding.
    EXPECT_DOUBLE_EQ(cobro->estado()->descuento(), 13) << "10 % of $125 in whole pesos, halves up";
    foto(*cobro, u"cobro_cupon_aplicado"_s);
}

} // namespace
} // namespace korvel::test
