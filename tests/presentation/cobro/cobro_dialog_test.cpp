/*
 * Drives the checkout through real widget events, first as a dialog over a desktop-sized window
 * and then as a page on a phone-sized page stack. A test builds a draft or an existing sale, opens
 * the checkout on it with faked services, sends keys and clicks, and compares the state object
 * with what the widgets show. Opening yields a future that ends when the checkout closes, so tests
 * wait on it before they read final results or open another checkout. Both faces share one
 * fixture, which supplies the window, a temporary preference file and the fake.
 */
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/screens/cobro/cobro_screen.h"
#include "app/presentation/screens/cobro/widgets/cobro_cupon_section.h"
#include "app/presentation/screens/cobro/widgets/cobro_efectivo.h"
#include "app/presentation/screens/cobro/widgets/cobro_impresion_switches.h"
#include "app/presentation/screens/cobro/widgets/cobro_metodos.h"
#include "app/presentation/screens/cobro/widgets/cobro_paneles.h"
#include "app/presentation/screens/cobro/widgets/cobro_selector_envio.h"
#include "app/presentation/screens/cobro/widgets/cobro_totales.h"
#include "app/presentation/screens/cobro/widgets/dialog/cobro_dialog.h"
#include "app/presentation/screens/cobro/widgets/dialog/editar_monto_dialog.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/presentation/cobro/cobro_fixtures.h"
#include "tests/presentation/cobro/cobro_servicios_fake.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using domain::MetodoPago;
using domain::Venta;
using namespace korvel::test::cobro;

// Shared setup for the dialog tests and, through inheritance, the page tests. GoogleTest builds a
// new object for each test, so the window, the preference file and the fake never carry over from
// one test to the next; the application's stylesheet does, which is why it is saved and put back.
class CobroDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program's look, so the screenshots show what a cashier sees.
        hoja = qApp->styleSheet();
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        // The window must be on screen before a checkout opens over it, because mouse clicks and
        // visibility checks depend on shown widgets.
        ventana.resize(1280, 800);
        ventana.show();
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT can leave its dialog open. Closing it through the
        // state and then running the event loop lets pending work finish while the fake and the
        // preferences still exist, since members are destroyed after TearDown.
        if (auto* d = CobroDialog::abierto(&ventana)) {
            d->estado()->cerrarCobro();
        }
        QCoreApplication::processEvents();
        qApp->setStyleSheet(hoja);
    }

    // Builds a new context on every call, but the preferences object behind it is the same one.
    // That is how a switch stored by one checkout can be read by the next within a test. Tests
    // that need a special service take this context and replace a single entry before opening.
    ContextoCobro contexto() {
        ContextoCobro c;
        c.servicios = fake.servicios(&ventana);
        c.fuentes.preferencias = prefs;
        // Captures the fixture and not the value, so the flag is read at the moment the checkout
        // asks for it.
        c.fuentes.cobrando = [this] { return cobrando; };
        return c;
    }

    // Opens the dialog with the standard context and returns it, or null if none is found, hence
    // the ASSERT_NE after the calls. The future goes into the shared member and overwrites the
    // previous one, so wait for an earlier checkout to end before calling this again.
    CobroDialog* abrir(const EntradaCheckout& e) {
        futuro = CobroDialog::show(&ventana, e, contexto());
        auto* d = CobroDialog::abierto(&ventana);
        QCoreApplication::processEvents();
        return d;
    }

    static QString texto(CobroDialog* d) { return d->estado()->recibidoTexto(); }

    QString hoja;
    QWidget ventana;
    // Declared before the preferences, so that on destruction the fixture lets go of the settings
    // object first and the directory holding its file is removed afterwards.
    QTemporaryDir dir;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    FakeCobro fake;
    bool cobrando = false;
    QFuture<void> futuro;
};

// Checkout input for an order that is not saved yet: the draft is filled in and the rest of the
// entry keeps its defaults.
EntradaCheckout deDraft(domain::VentaDraft d) {
    EntradaCheckout e;
    e.draft = std::move(d);
    return e;
}

// Checkout input for a sale that already exists. Tests add further sales or a choice of lines to
// the returned entry when they need a grouped or partial checkout.
EntradaCheckout deVenta(Venta v) {
    EntradaCheckout e;
    e.venta = std::move(v);
    return e;
}

// Opens the checkout once per kind of input and checks the starting method, the title, and whether
// the coupon section and the credit button are offered.
TEST_F(CobroDialogTest, OpeningMethodTitleAndCouponByKind) {
    Venta porTransferencia = venta(QStringLiteral("v1"), 100, 100, 20);
    porTransferencia.folio = QStringLiteral("11");
    porTransferencia.metodoPago = MetodoPago::transferencia;
    Venta aCredito = venta(QStringLiteral("v2"), 100, 100);
    aCredito.folio = QStringLiteral("12");
    aCredito.metodoPago = MetodoPago::credito;
    Venta once = venta(QStringLiteral("v3"), 100, 100);
    once.folio = QStringLiteral("11");
    EntradaCheckout agrupada = deVenta(once);
    Venta doce = venta(QStringLiteral("v4"), 10, 10);
    doce.folio = QStringLiteral("12");
    Venta trece = venta(QStringLiteral("v5"), 10, 10);
    trece.folio = QStringLiteral("13");
    // The additional sales come on top of the main one: one plus two gives the "3 Pedidos" in the
    // title, with the folios listed in the same order.
    agrupada.ventasAdicionales = std::vector<Venta>{doce, trece};
    EntradaCheckout porLineas = deVenta(once);
    // Charging by lines names the detail ids and gives their total separately, here 40 out of a
    // sale of 100. The title stays that of a single order, while coupon and credit both disappear.
    porLineas.idsDetallesACobrar = QStringList{"d1"};
    porLineas.totalACobrar = 40;

    // The rows pin the rules for opening. A delivery draft and a sale earlier paid by transfer
    // start on transfer; a credit sale starts on cash and hides the credit button, since it is
    // that credit being charged. The coupon is offered for drafts and for the credit sale, but not
    // for the partly paid, grouped or by-lines cases.
    const struct {
        const char* nombre;
        EntradaCheckout entrada;
        MetodoPago metodo;
        QString titulo;
        bool cupon;
        bool credito;
    } casos[] = {
        {"ticket local", deDraft(draft(100, 100)), MetodoPago::efectivo, "Cobrar Pedido", true, true},
        {"ticket a domicilio", deDraft(draftDomicilio(100, 30)), MetodoPago::transferencia, "Cobrar Pedido", true,
         true},
        {"pagado antes por transferencia", deVenta(porTransferencia), MetodoPago::transferencia, "Cobrar Pedido #11",
         false, true},
        {"a crédito", deVenta(aCredito), MetodoPago::efectivo, "Cobrar Crédito #12", true, false},
        {"agrupada", agrupada, MetodoPago::efectivo, "Cobrar 3 Pedidos (#11, #12, #13)", false, true},
        {"por líneas", porLineas, MetodoPago::efectivo, "Cobrar Pedido #11", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto* d = abrir(c.entrada);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->estado()->metodo(), c.metodo);
        EXPECT_EQ(d->tituloLabel()->text(), c.titulo);
        // isVisibleTo asks whether the widget would show if the dialog did, so the answer does not
        // depend on the window system having mapped the dialog.
        EXPECT_EQ(d->cupon()->isVisibleTo(d), c.cupon);
        EXPECT_EQ(d->metodos()->boton(MetodoPago::credito)->isVisibleTo(d), c.credito);
        QTest::mouseClick(d->botonCerrar(), Qt::LeftButton);
        // The cases share one window and one future, so this one must have closed completely
        // before the loop opens the next; otherwise the lookup could find the old dialog.
        ASSERT_TRUE(esperar(futuro));
        EXPECT_EQ(CobroDialog::abierto(&ventana), nullptr);
    }
}

TEST_F(CobroDialogTest, KeySequencesTypeTheAmount) {
    auto* d = abrir(deDraft(draft(100, 100)));
    ASSERT_NE(d, nullptr);
    // The second decimal point is dropped and typing goes on after it: 1, 2, point, (point
    // ignored), 5 gives 12.5.
    QTest::keyClicks(d, QStringLiteral("12..5"));
    EXPECT_EQ(texto(d), QStringLiteral("12.5"));
    QTest::keyClick(d, Qt::Key_Backspace);
    QTest::keyClick(d, Qt::Key_Backspace);
    QTest::keyClick(d, Qt::Key_Backspace);
    QTest::keyClick(d, Qt::Key_Backspace);
    // "12.5" has four characters, so this fifth Backspace lands on an empty amount and must leave
    // it empty.
    QTest::keyClick(d, Qt::Key_Backspace);
    EXPECT_EQ(texto(d), QString());
    // The amount holds at most seven characters here, so the eighth digit is refused and the
    // earlier ones stay.
    QTest::keyClicks(d, QStringLiteral("12345678"));
    EXPECT_EQ(texto(d), QStringLiteral("1234567"));
    QTest::keyClick(d, Qt::Key_Backspace);
    // Backspace has just cut 1234567 to 123456; letters must neither be added nor clear what is
    // there.
    QTest::keyClicks(d, QStringLiteral("ab"));
    EXPECT_EQ(texto(d), QStringLiteral("123456"));
    // Auto-repeated keys are ignored.
    QTest::keyClick(d, Qt::Key_9);
    QKeyEvent repetida(QEvent::KeyPress, Qt::Key_9, Qt::NoModifier, QStringLiteral("9"), true);
    QCoreApplication::sendEvent(d, &repetida);
    EXPECT_EQ(texto(d), QStringLiteral("1234569"));
    // The change follows each key.
    EXPECT_EQ(d->totales()->textoRecibido(), QStringLiteral("$1234569"));
}

// Keys are sent straight to the checkout while another dialog is open over it, to prove that it
// ignores them itself and does not merely lose the focus.
TEST_F(CobroDialogTest, KeysTypedIntoDialogsOverItChangeNothing) {
    auto* d = abrir(deDraft(draft(100, 100)));
    ASSERT_NE(d, nullptr);
    QTest::keyClicks(d, QStringLiteral("20"));
    QTest::mouseClick(d->totales()->cajaRecibido(), Qt::LeftButton);
    QCoreApplication::processEvents();
    // This local is the open sheet and hides the fixture member of the same name, which holds the
    // saved stylesheet. The editor sits inside the sheet as a child, and the sheet carries the
    // result to wait for.
    auto* hoja = EditarMontoDialog::abierto(d);
    ASSERT_NE(hoja, nullptr);
    QTest::keyClicks(d, QStringLiteral("99"));
    QTest::keyClick(d, Qt::Key_Backspace);
    EXPECT_EQ(texto(d), QStringLiteral("20"));
    auto* editor = hoja->findChild<EditarMontoDialog*>();
    ASSERT_NE(editor, nullptr);
    // Cancelling must hand back the amount as it was, 20, and not an empty one.
    editor->cancelar();
    ASSERT_TRUE(esperar(hoja->result()));
    QCoreApplication::processEvents();
    EXPECT_EQ(texto(d), QStringLiteral("20"));
    // The keys are the dialog's again.
    QTest::keyClicks(d, QStringLiteral("5"));
    EXPECT_EQ(texto(d), QStringLiteral("205"));

    // Coupon dialog.
    d->cupon()->abrirDialogo();
    ASSERT_NE(d->cupon()->dialogo(), nullptr);
    QTest::keyClicks(d, QStringLiteral("7"));
    EXPECT_EQ(texto(d), QStringLiteral("205"));
    // The coupon dialog has no future waited on here; rejecting it and running the event loop lets
    // it go before the fixture is torn down.
    d->cupon()->dialogo()->reject();
    QCoreApplication::processEvents();
}

// In the dialog a change of method throws away the typed amount. The phone page follows the
// opposite rule, so the shared state must not be changed for one face without checking the other.
TEST_F(CobroDialogTest, MethodChangeEmptiesAndCardBecomesPartial) {
    auto* d = abrir(deDraft(draft(400, 400)));
    ASSERT_NE(d, nullptr);
    QTest::keyClicks(d, QStringLiteral("50"));
    QTest::mouseClick(d->metodos()->boton(MetodoPago::tarjeta), Qt::LeftButton);
    EXPECT_EQ(texto(d), QString());
    EXPECT_EQ(d->botonConfirmar()->text(), QStringLiteral("Confirmar Pago con Tarjeta"));
    // 150 through the amount editor on a total of 400 turns the card payment into a partial one.
    QTest::mouseClick(d->totales()->cajaRecibido(), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto* hoja = EditarMontoDialog::abierto(d);
    ASSERT_NE(hoja, nullptr);
    // Calls the editor's confirm directly with the text, so the result takes the path of an
    // accepted edit without typing into its field.
    hoja->findChild<EditarMontoDialog*>()->confirmar(QStringLiteral("150"));
    ASSERT_TRUE(esperar(hoja->result()));
    EXPECT_EQ(texto(d), QStringLiteral("150"));
    EXPECT_EQ(d->botonConfirmar()->text(), QStringLiteral("Registrar abono de $150.00"));
    test::saveScreenshot(*d, QStringLiteral("cobro_dialog_tarjeta_parcial"));

    const struct {
        MetodoPago metodo;
        const char* etiqueta;
    } etiquetas[] = {{MetodoPago::efectivo, "Confirmar Pago en Efectivo"},
                     {MetodoPago::transferencia, "Confirmar Pago por Transferencia"},
                     {MetodoPago::tarjeta, "Confirmar Pago con Tarjeta"}};
    // The first pass leaves card with 150 entered, so it also shows that a partial payment is
    // forgotten on a change of method. An empty amount keeps the button enabled and brings back
    // the plain label of the method.
    for (const auto& e : etiquetas) {
        QTest::mouseClick(d->metodos()->boton(e.metodo), Qt::LeftButton);
        EXPECT_EQ(texto(d), QString());
        EXPECT_EQ(d->botonConfirmar()->text(), QString::fromUtf8(e.etiqueta));
        EXPECT_TRUE(d->botonConfirmar()->isEnabled());
    }
    // From here the label rule is called as a plain function, without a dialog. With the last flag
    // true the label names the food payment and writes 85.5 with two decimals.
    EXPECT_EQ(botonConfirmarDialogo(false, true, false, MetodoPago::tarjeta, 0, 85.5, true).etiqueta,
              QStringLiteral("Confirmar Pago de Comida ($85.50)"));
    EXPECT_EQ(botonConfirmarDialogo(false, true, false, MetodoPago::credito, 0, 85.5, false).etiqueta,
              QStringLiteral("Confirmar Venta a Crédito"));
    // This call and the last one below differ in the second argument alone: false gives a
    // disabled, neutral button, true gives the amber tone for the same amounts.
    const auto gris = botonConfirmarDialogo(false, false, true, MetodoPago::efectivo, 10, 85.5, false);
    EXPECT_FALSE(gris.habilitado);
    EXPECT_EQ(gris.tono, cobro::Tono::neutro);
    EXPECT_EQ(botonConfirmarDialogo(false, true, true, MetodoPago::efectivo, 10, 85.5, false).tono, cobro::Tono::ambar);
}

// Three orders charged together: the total counts what each still owes, typed cash gives the change over that
// total, and the confirm button names cash.
TEST_F(CobroDialogTest, GroupedOrdersChargeTheirJointTotalWithChange) {
    Venta once = venta(QStringLiteral("v3"), 100, 100);
    once.folio = QStringLiteral("11");
    // The last figure is what was already paid, so this order adds 40 - 10 = 30 to the joint
    // total.
    Venta doce = venta(QStringLiteral("v4"), 40, 40, 10);
    doce.folio = QStringLiteral("12");
    Venta trece = venta(QStringLiteral("v5"), 25.5, 25.5);
    trece.folio = QStringLiteral("13");
    EntradaCheckout agrupada = deVenta(once);
    agrupada.ventasAdicionales = std::vector<Venta>{doce, trece};
    auto* d = abrir(agrupada);
    ASSERT_NE(d, nullptr);
    // 100 + 30 + 25.5 = 155.5. Summing the full totals instead would give 165.5 and charge the
    // earlier 10 twice.
    EXPECT_NEAR(d->estado()->pricing().totalBase(), 155.5, 1e-9);
    QTest::keyClicks(d, QStringLiteral("200"));
    EXPECT_EQ(texto(d), QStringLiteral("200"));
    // 200 - 155.5 = 44.50, the change over the joint total and not over the first order alone.
    EXPECT_EQ(d->totales()->textoDerecha(), QStringLiteral("$44.50"));
    EXPECT_EQ(d->botonConfirmar()->text(), QStringLiteral("Confirmar Pago en Efectivo"));
    EXPECT_TRUE(d->botonConfirmar()->isEnabled());
    QCoreApplication::processEvents();
    test::saveScreenshot(*d, QStringLiteral("cobro_dialog_agrupado"));
}

// A cash ticket charged from the keyboard: Enter confirms once, the order is created and charged, the dialog
// closes and its future ends.
TEST_F(CobroDialogTest, EnterChargesOnceAndCloses) {
    Venta v = venta(QStringLiteral("v1"), 180, 180);
    v.folio = QStringLiteral("31");
    fake.creada = v;
    // Matches the sums of this test: 200 handed over for 180 leaves 20.
    fake.cambioPorDefecto = 20;
    auto* d = abrir(deDraft(draft(180, 180)));
    ASSERT_NE(d, nullptr);
    // For a total of 180 the first bill button offers 200, and a click writes it as the received
    // amount.
    QTest::mouseClick(d->billetes()->botones()[0], Qt::LeftButton);
    EXPECT_EQ(texto(d), QStringLiteral("200"));
    test::saveScreenshot(*d, QStringLiteral("cobro_dialog_efectivo_cambio"));
    QTest::keyClick(d, Qt::Key_Return);
    // Return and the keypad's Enter are different keys in Qt. Sending both checks that each is
    // handled without the second starting another order or charge.
    QTest::keyClick(d, Qt::Key_Enter);
    ASSERT_TRUE(esperar(futuro));
    EXPECT_EQ(fake.que(QStringLiteral("crearPedido")).size(), 1);
    EXPECT_EQ(fake.que(QStringLiteral("cobrar:")).size(), 1);
    // The charge carries the money handed over, 200, not the 180 due.
    EXPECT_NEAR(fake.cobros[0].montoRecibido, 200, 1e-9);
    EXPECT_EQ(CobroDialog::abierto(&ventana), nullptr);
}

// While the confirmation runs nothing closes the checkout and the button shows the spinner.
TEST_F(CobroDialogTest, BusyDialogCannotCloseAndShowsSpinner) {
    // An unfinished promise keeps the charge pending for as long as the test wants, which makes
    // the busy state observable. QPromise can be moved but not copied, so the shared pointer lets
    // the lambda be copied while the test keeps hold of the same promise.
    auto promesa = std::make_shared<QPromise<std::optional<double>>>();
    promesa->start();
    ContextoCobro c = contexto();
    c.servicios.cobrar = [promesa](const VentasProvider::Cobro&) { return promesa->future(); };
    Venta v = venta(QStringLiteral("v1"), 100, 100);
    v.folio = QStringLiteral("5");
    // Opened directly and not through the helper, because the helper would build its own context
    // and lose the replaced charge service.
    futuro = CobroDialog::show(&ventana, deVenta(v), c);
    auto* d = CobroDialog::abierto(&ventana);
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(d->botonConfirmar(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(d->estado()->procesando());
    EXPECT_FALSE(d->botonCerrar()->isEnabled());
    EXPECT_FALSE(d->botonConfirmar()->isEnabled());
    EXPECT_TRUE(d->spinner()->isVisibleTo(d));
    test::saveScreenshot(*d, QStringLiteral("cobro_dialog_procesando"));
    // Tries the ways out one after another: Escape, a direct reject and a second confirmation by
    // key. The same dialog must still be open afterwards.
    QTest::keyClick(d, Qt::Key_Escape);
    d->reject();
    QTest::keyClick(d, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(CobroDialog::abierto(&ventana), d);
    promesa->addResult(std::optional<double>(0.0));
    // Finishing the promise lets the charge continue, and the dialog that refused to close now
    // closes by itself.
    promesa->finish();
    ASSERT_TRUE(esperar(futuro));
    EXPECT_EQ(CobroDialog::abierto(&ventana), nullptr);
}

// The receipt switch is the device preference; the next checkout starts from it.
TEST_F(CobroDialogTest, ReceiptSwitchIsStoredAndReadBack) {
    auto* d = abrir(deDraft(draft(100, 100)));
    ASSERT_NE(d, nullptr);
    // The preference file is new for this test, so with nothing stored the switch starts off.
    EXPECT_FALSE(d->estado()->imprimirTicket());
    QTest::mouseClick(d->switches()->switchImprimir(), Qt::LeftButton);
    EXPECT_TRUE(d->estado()->imprimirTicket());
    EXPECT_EQ(prefs->getBool(QStringLiteral("imprimir_ticket_automatico")), true);
    QTest::mouseClick(d->botonCerrar(), Qt::LeftButton);
    ASSERT_TRUE(esperar(futuro));
    // A second checkout gets a new context over the same preferences, so an enabled switch here
    // can come from the stored value and not from the first dialog.
    auto* otro = abrir(deDraft(draft(100, 100)));
    ASSERT_NE(otro, nullptr);
    EXPECT_TRUE(otro->estado()->imprimirTicket());
    EXPECT_TRUE(otro->switches()->switchImprimir()->isChecked());
}

// A delivery draft opens on transfer without any click, and the driver notice and the delivery
// choice must be there from the start.
TEST_F(CobroDialogTest, DeliveryByTransferShowsTheDriverNotice) {
    auto* d = abrir(deDraft(draftDomicilio(200, 40)));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->estado()->metodo(), MetodoPago::transferencia);
    EXPECT_TRUE(d->aviso()->isVisibleTo(d));
    EXPECT_TRUE(d->selectorEnvio()->isVisibleTo(d));
    test::saveScreenshot(*d, QStringLiteral("cobro_dialog_domicilio_aviso"));
}

// Either delivery choice empties the amount; the fee owed to the driver is written whole or with its cents.
TEST_F(CobroDialogTest, DeliveryChoiceEmptiesTheAmountAndNamesTheFeeOwed) {
    auto* d = abrir(deDraft(draftDomicilio(200, 40)));
    ASSERT_NE(d, nullptr);
    auto* selector = d->selectorEnvio();
    EXPECT_TRUE(selector->botonTodo()->text().contains(QStringLiteral("Dar $40 al repartidor")))
        << selector->botonTodo()->text().toStdString();
    QTest::keyClicks(d, QStringLiteral("50"));
    QTest::mouseClick(selector->botonSoloComida(), Qt::LeftButton);
    EXPECT_EQ(texto(d), QString());
    EXPECT_TRUE(d->estado()->cobroSoloComida());
    EXPECT_TRUE(selector->botonSoloComida()->isChecked());
    // Charging the food alone leaves the fee out: the label says 200.00 and the 40 for delivery is
    // not in it.
    EXPECT_EQ(d->botonConfirmar()->text(), QStringLiteral("Confirmar Pago de Comida ($200.00)"));
    // An amount is typed again so that the way back to the full charge has something to empty as
    // well.
    QTest::keyClicks(d, QStringLiteral("80"));
    QTest::mouseClick(selector->botonTodo(), Qt::LeftButton);
    EXPECT_EQ(texto(d), QString());
    EXPECT_FALSE(d->estado()->cobroSoloComida());
    EXPECT_EQ(d->botonConfirmar()->text(), QStringLiteral("Confirmar Pago por Transferencia"));
    QTest::mouseClick(d->botonCerrar(), Qt::LeftButton);
    ASSERT_TRUE(esperar(futuro));

    // Needs a new checkout because the fee comes from the draft. A whole 40 is written "$40",
    // while 35.5 gets both decimals, "$35.50".
    auto* conCentavos = abrir(deDraft(draftDomicilio(200, 35.5)));
    ASSERT_NE(conCentavos, nullptr);
    EXPECT_TRUE(conCentavos->selectorEnvio()->botonTodo()->text().contains(QStringLiteral("Dar $35.50 al repartidor")))
        << conCentavos->selectorEnvio()->botonTodo()->text().toStdString();
}

// The phone page over a page stack, on the same state and preference as the dialog.
class CobroScreenTest : public CobroDialogTest {
protected:
    // The base setup runs first because it creates the preferences and shows the window. The
    // window is then narrowed to a phone's shape, and the stack is sized by hand and shown
    // explicitly, since a child added to a visible window stays hidden until told otherwise.
    void SetUp() override {
        CobroDialogTest::SetUp();
        ventana.resize(420, 860);
        base = new QWidget;
        pila = new PageStack(base, &ventana);
        pila->resize(ventana.size());
        pila->show();
    }
    // Opens the page from the widget at the bottom of the stack, not from the window. The cast
    // gives null if the top is some other kind of page, so a failed opening shows up in the
    // caller's ASSERT_NE.
    CobroScreen* abrirPagina(const EntradaCheckout& e) {
        futuro = CobroScreen::abrir(base, e, contexto());
        QCoreApplication::processEvents();
        return qobject_cast<CobroScreen*>(pila->top());
    }
    QWidget* base = nullptr;
    PageStack* pila = nullptr;
};

// Covers the page's text field, where input can also arrive by paste, and the rule that a change
// of method keeps the amount.
TEST_F(CobroScreenTest, CashFieldKeepsTheValidPrefixAndAMethodChangeKeepsTheAmount) {
    auto* s = abrirPagina(deDraft(draft(200, 200)));
    ASSERT_NE(s, nullptr);
    auto* campo = s->efectivo()->campo();
    campo->setFocus();
    // Two decimals are the limit, so the final 5 is refused and 12.34 stays.
    QTest::keyClicks(campo, QStringLiteral("12.345"));
    EXPECT_EQ(campo->text(), QStringLiteral("12.34"));
    QTest::keyClicks(campo, QStringLiteral("."));
    EXPECT_EQ(campo->text(), QStringLiteral("12.34"));
    campo->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("50abc"));
    // A paste is cut at the first character that does not fit and not rejected whole: "50abc"
    // leaves 50, and the state receives the same text.
    campo->paste();
    EXPECT_EQ(campo->text(), QStringLiteral("50"));
    EXPECT_EQ(s->estado()->recibidoTexto(), QStringLiteral("50"));
    test::saveScreenshot(*s, QStringLiteral("cobro_screen_efectivo"));
    QTest::mouseClick(s->metodos()->boton(MetodoPago::tarjeta), Qt::LeftButton);
    EXPECT_EQ(s->estado()->recibidoTexto(), QStringLiteral("50"));
    // 50 of 200 survives the switch to card and therefore counts as a partial payment at once,
    // with no editor involved as in the dialog.
    EXPECT_TRUE(s->estado()->pricing().esAbonoParcial());
    EXPECT_TRUE(s->digital()->isVisibleTo(s));
    test::saveScreenshot(*s, QStringLiteral("cobro_screen_tarjeta_parcial"));
    // The back button leaves the page and ends the future.
    QTest::mouseClick(s->botonAtras(), Qt::LeftButton);
    ASSERT_TRUE(esperar(futuro));
    // The depth counts pages above the base widget, so zero means that the checkout has gone and
    // the base is what remains.
    EXPECT_EQ(pila->depth(), 0);
}

TEST_F(CobroScreenTest, BusyPageStaysAndTheReceiptSwitchIsShared) {
    // Stored before the page opens, under the same key the dialog's switch writes, so the page
    // must pick it up when it starts.
    prefs->setBool(QStringLiteral("imprimir_ticket_automatico"), true);
    auto promesa = std::make_shared<QPromise<std::optional<double>>>();
    promesa->start();
    ContextoCobro c = contexto();
    c.servicios.cobrar = [promesa](const VentasProvider::Cobro&) { return promesa->future(); };
    Venta v = venta(QStringLiteral("v1"), 100, 100);
    v.folio = QStringLiteral("8");
    futuro = CobroScreen::abrir(base, deVenta(v), c);
    QCoreApplication::processEvents();
    auto* s = qobject_cast<CobroScreen*>(pila->top());
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->estado()->imprimirTicket());
    QTest::mouseClick(s->confirmar(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(s->estado()->procesando());
    // Escape and a direct call to the back action must both leave the page on top while the charge
    // is pending.
    QTest::keyClick(s, Qt::Key_Escape);
    s->atras();
    EXPECT_EQ(pila->top(), s);
    promesa->addResult(std::optional<double>(0.0));
    promesa->finish();
    ASSERT_TRUE(esperar(futuro));
    EXPECT_EQ(pila->depth(), 0);
    EXPECT_EQ(fake.que(QStringLiteral("ticket")).size(), 1) << "the switch stored by either face prints the receipt";
}

// Cash on the phone: a quick amount fills the field, the box beside it shows the change, and the confirm bar
// charges through the coordinator once; the page leaves the stack when the charge is settled.
TEST_F(CobroScreenTest, QuickAmountGivesTheChangeAndTheBarChargesOnce) {
    Venta v = venta(QStringLiteral("v1"), 180, 180);
    v.folio = QStringLiteral("41");
    fake.creada = v;
    // The charge is held until both taps are in, so the second lands on the busy page.
    auto promesa = std::make_shared<QPromise<std::optional<double>>>();
    promesa->start();
    // Replacing the charge service bypasses the fake's own handling, so the amounts are collected
    // here; the size of the list is the number of charges.
    std::vector<double> recibidos;
    ContextoCobro c = contexto();
    c.servicios.cobrar = [promesa, &recibidos](const VentasProvider::Cobro& cobro) {
        recibidos.push_back(cobro.montoRecibido);
        return promesa->future();
    };
    futuro = CobroScreen::abrir(base, deDraft(draft(180, 180)), c);
    QCoreApplication::processEvents();
    auto* s = qobject_cast<CobroScreen*>(pila->top());
    ASSERT_NE(s, nullptr);
    // Stops the test before the index below would read an empty list.
    ASSERT_FALSE(s->montosRapidos()->botones().empty());
    QTest::mouseClick(s->montosRapidos()->botones()[0], Qt::LeftButton);
    EXPECT_EQ(s->efectivo()->campo()->text(), QStringLiteral("200"));
    EXPECT_EQ(s->efectivo()->tituloCambio(), QStringLiteral("CAMBIO / FERIA"));
    // 200 - 180 = 20, shown in the change box and repeated in the text of the confirm button.
    EXPECT_EQ(s->efectivo()->montoCambio(), QStringLiteral("$20"));
    EXPECT_EQ(s->confirmar()->text(), QStringLiteral("Confirmar y dar $20 de cambio"));
    QCoreApplication::processEvents();
    test::saveScreenshot(*s, QStringLiteral("cobro_screen_efectivo_cambio"));
    QTest::mouseClick(s->confirmar(), Qt::LeftButton);
    // A draft has to become an order before it can be charged, so the first tap may reach the
    // charge later. Waiting until it has arrived makes sure that the second tap meets a charge in
    // progress.
    ASSERT_TRUE(test::waitUntil([&] { return !recibidos.empty(); }));
    QTest::mouseClick(s->confirmar(), Qt::LeftButton);
    QCoreApplication::processEvents();
    promesa->addResult(std::optional<double>(20.0));
    promesa->finish();
    ASSERT_TRUE(esperar(futuro));
    EXPECT_EQ(fake.que(QStringLiteral("crearPedido")).size(), 1);
    ASSERT_EQ(recibidos.size(), 1u);
    EXPECT_NEAR(recibidos[0], 200, 1e-9);
    EXPECT_EQ(pila->depth(), 0);
}

// A delivery on the phone opens on transfer with the driver notice and the delivery choice; the amount typed in
// cash survives the method change but not a delivery choice.
TEST_F(CobroScreenTest, DeliveryShowsTheDriverNoticeAndAChoiceEmptiesTheAmount) {
    auto* s = abrirPagina(deDraft(draftDomicilio(200, 40)));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->estado()->metodo(), MetodoPago::transferencia);
    EXPECT_TRUE(s->aviso()->isVisibleTo(s));
    EXPECT_TRUE(s->selectorEnvio()->isVisibleTo(s));
    // On transfer the cash panel is hidden; the clicks below go to cash and back to show that
    // panel and delivery choice swap places.
    EXPECT_FALSE(s->efectivo()->isVisibleTo(s));
    QCoreApplication::processEvents();
    test::saveScreenshot(*s, QStringLiteral("cobro_screen_domicilio_aviso"));
    QTest::mouseClick(s->metodos()->boton(MetodoPago::efectivo), Qt::LeftButton);
    EXPECT_FALSE(s->selectorEnvio()->isVisibleTo(s)) << "the choice is for card and transfer";
    auto* campo = s->efectivo()->campo();
    campo->setFocus();
    QTest::keyClicks(campo, QStringLiteral("50"));
    QTest::mouseClick(s->metodos()->boton(MetodoPago::transferencia), Qt::LeftButton);
    EXPECT_EQ(s->estado()->recibidoTexto(), QStringLiteral("50"));
    QTest::mouseClick(s->selectorEnvio()->botonSoloComida(), Qt::LeftButton);
    EXPECT_EQ(s->estado()->recibidoTexto(), QString());
    // The cash field is hidden at this point but must be emptied along with the state, or the old
    // 50 would reappear on returning to cash.
    EXPECT_EQ(campo->text(), QString());
    EXPECT_TRUE(s->estado()->cobroSoloComida());
}

} // namespace
} // namespace korvel::ui
