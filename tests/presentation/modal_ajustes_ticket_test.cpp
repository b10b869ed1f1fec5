// The ticket adjustments with real keys and clicks over a real cart: tabs by role and modality, the coupon
// messages in order, what an apply writes (and, for a waiter, leaves alone), the audits, reopening without
// changes, reset and leaving without applying; the tab figures as tables.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/pos/ajustes/modal_ajustes_ticket.h"
#include "tests/presentation/cart_fixtures.h"
#include "tests/presentation/cortes_caja_fakes.h"
#include "tests/presentation/shell_screenshot.h"

#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using domain::Cupon;
using domain::OrderModality;
using domain::UserRole;

// Drives the adjustments modal through its widgets and checks two states: the working copy the
// modal edits (borrador) and the shared cart, which is written when the user applies or resets.
// The fixture feeds the modal through injected callbacks: coupon lookups answer from a field with
// a future that has already finished, and audit events and admin alerts are collected in vectors.
// Widgets are found by object name, so renaming one in the modal breaks these tests. The last test
// needs no window and checks the calculation functions directly.
QFuture<std::optional<Cupon>> listo(std::optional<Cupon> c) {
    QPromise<std::optional<Cupon>> p;
    p.start();
    p.addResult(std::move(c));
    p.finish();
    return p.future();
}

// Builds a coupon that passes validation against the fixture's cart: no owner, expiry date or
// minimum purchase is set here. A test that wants a rejection adds the one obstacle it is about.
Cupon cupon(const QString& codigo, const QString& tipo, double valor) {
    Cupon c;
    c.idCupon = u"cup-"_s + codigo;
    c.codigo = codigo;
    c.nombre = u"Promo "_s + codigo;
    c.tipoDescuento = tipo;
    c.valor = valor;
    c.stockMaximo = 100;
    c.activo = true;
    return c;
}

// Holds one shown window and one cart per test. The callbacks from deps() capture the fixture, so
// a test can change the coupon answer or the connection state after the modal is already open.
class ModalAjustesTicketTest : public ::testing::Test {
protected:
    // The window has to be shown first, because isVisible() on a child is true only while its
    // ancestors are visible too. The cart ends up with 2 x 125 = 250 for takeaway, the base for
    // most figures below.
    void SetUp() override {
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        ventana.resize(1280, 800);
        ventana.show();
        cart = std::make_shared<CartProvider>();
        ConfiguracionLinea linea;
        linea.producto = testing::producto(u"Orden de pastor"_s, 125);
        linea.qty = 2;
        cart->addConfiguracion(linea); // subtotal 250
        cart->setModality(OrderModality::llevar);
    }

    // The jar provider and the loyalty flag are left at their defaults; tests that need them set
    // them on the returned value before opening. Passing std::nullopt as the role stands for a
    // session without one.
    ModalAjustesTicket::Dependencias deps(std::optional<UserRole> rol = UserRole::cajero) {
        ModalAjustesTicket::Dependencias d;
        d.cart = cart;
        d.rol = rol;
        d.operador = {u"op-1"_s, u"Lucía"_s, u"cajero"_s};
        d.idNegocio = u"neg-1"_s;
        d.tarifaEstandarLlevar = [] { return 20.0; };
        // The answer is read from respuestaCupon at the moment of the call, and the code is
        // recorded so that a test can see both what was looked up and that nothing was.
        d.buscarCupon = [this](const QString& codigo, bool enLinea) {
            codigosBuscados << codigo;
            lineaVista = enLinea;
            return listo(respuestaCupon);
        };
        d.enLinea = [this] { return enLinea; };
        d.registrarEvento = [this](const RegistroActividadProvider::Evento& e) { eventos.push_back(e); };
        d.alertaAdmin = [this](const domain::AlertaAdminInformativa& a) { alertas.push_back(a); };
        return d;
    }

    // The modal lives inside the sheet as its content, so the returned pointer is good only as
    // long as that sheet. Tests call this again after closing instead of reusing the old pointer.
    ModalAjustesTicket* abrir(ModalAjustesTicket::Dependencias d) {
        auto* hoja = ModalAjustesTicket::abrir(&ventana, std::move(d));
        return qobject_cast<ModalAjustesTicket*>(hoja->content());
    }
    // Looks at visibility and not at mere existence, since a closed sheet may still be a child of
    // the window until it is deleted.
    bool abierto() const {
        for (auto* h : ventana.findChildren<BottomSheet*>()) {
            if (h->isVisible()) {
                return true;
            }
        }
        return false;
    }
    // Finds the tab by its text because indexes shift with role and modality: "Descuentos" is 0
    // for takeaway but 1 when "Envío" comes first. A text that matches no tab clicks nothing.
    void irA(ModalAjustesTicket* m, const QString& pestana) {
        auto* tabs = m->findChild<QTabBar*>(u"pestanasAjustes"_s);
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == pestana) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            }
        }
    }
    // Uses EXPECT and not ASSERT because a fatal assertion cannot be used in a function that
    // returns a value. A missing widget is therefore reported by name and the null pointer still
    // reaches the caller.
    template <typename T>
    T* hijo(ModalAjustesTicket* m, const QString& nombre) {
        auto* w = m->findChild<T*>(nombre);
        EXPECT_NE(w, nullptr) << nombre.toStdString();
        return w;
    }

    QWidget ventana;
    std::shared_ptr<CartProvider> cart;
    std::optional<Cupon> respuestaCupon;
    bool enLinea = true;
    bool lineaVista = false;
    QStringList codigosBuscados;
    std::vector<RegistroActividadProvider::Evento> eventos;
    std::vector<domain::AlertaAdminInformativa> alertas;
};

TEST_F(ModalAjustesTicketTest, TabsAndTitleFollowTheRoleAndTheModality) {
    struct Caso {
        std::optional<UserRole> rol;
        OrderModality modalidad;
        QStringList pestanas;
        QString titulo;
    };
    // "Envío" needs both the delivery modality and a role that may set it: the waiter on a
    // delivery order does not get it. A missing role sees the same tabs as a cashier.
    const std::vector<Caso> casos = {
        {UserRole::cajero,
         OrderModality::llevar,
         {u"Descuentos"_s, u"Puntos"_s, u"Propina"_s, u"Cargo Extra"_s},
         u"Descuentos, Puntos, Propinas y Cargos"_s},
        {UserRole::admin,
         OrderModality::domicilio,
         {u"Envío"_s, u"Descuentos"_s, u"Puntos"_s, u"Propina"_s, u"Cargo Extra"_s},
         u"Envío, Descuentos, Puntos y Cargos"_s},
        {UserRole::mesero, OrderModality::domicilio, {u"Propina"_s, u"Cargo Extra"_s}, u"Propinas y Cargos Extra"_s},
        {UserRole::lavador, OrderModality::local, {u"Propina"_s, u"Cargo Extra"_s}, u"Propinas y Cargos Extra"_s},
        {std::nullopt,
         OrderModality::local,
         {u"Descuentos"_s, u"Puntos"_s, u"Propina"_s, u"Cargo Extra"_s},
         u"Descuentos, Puntos, Propinas y Cargos"_s},
    };
    for (const Caso& caso : casos) {
        cart->setModality(caso.modalidad);
        // Built on its own without a sheet, since only the tab list and title are read. The
        // modality must be in the cart before this line, and a new modal is needed per case
        // because the role comes in with the dependencies.
        ModalAjustesTicket modal(deps(caso.rol));
        EXPECT_EQ(modal.pestanas(), caso.pestanas)
            << domain::memberName(caso.rol.value_or(UserRole::cliente)).toStdString();
        EXPECT_EQ(modal.titulo(), caso.titulo);
    }
}

TEST_F(ModalAjustesTicketTest, ADiscountWithCentsIsAppliedAuditedAndReopensAsHeld) {
    auto* modal = abrir(deps());
    QTest::qWait(50);
    korvel::test::saveScreenshot(ventana, u"ajustes_descuentos"_s);
    auto* monto = hijo<QLineEdit>(modal, u"descuentoMonto"_s);
    // Keys arrive one at a time, so the field accepts "12.34" and then refuses the third decimal;
    // setting the text in one go would not exercise this path.
    QTest::keyClicks(monto, u"12.345"_s);
    EXPECT_EQ(monto->text(), u"12.34"_s) << "the filter keeps the valid start";
    // The key goes to the modal itself and not to the amount field, which checks that applying
    // does not depend on a button being clicked.
    QTest::keyClick(modal, Qt::Key_Return);
    EXPECT_FALSE(abierto()) << "Enter applies and closes";
    EXPECT_DOUBLE_EQ(cart->state().descuentoMonto(), 12.34);
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(eventos[0].tipoEvento, u"descuento_aplicado"_s);
    EXPECT_EQ(eventos[0].titulo, u"Descuento aplicado en mostrador ($12.34 fijo)"_s);
    EXPECT_EQ(eventos[0].metodoAutorizacion, u"pin_cajero"_s);
    EXPECT_EQ(eventos[0].detallesJson["descuento_monto"], 12.34);
    ASSERT_EQ(alertas.size(), 1u);
    EXPECT_EQ(alertas[0].tipo, u"descuento"_s);
    EXPECT_EQ(alertas[0].motivo, u"Descuento $12.34 fijo aplicado en mostrador"_s);

    // Reopened: the value as held; applying without edits changes nothing, and is audited again.
    const double total = cart->state().total();
    modal = abrir(deps());
    EXPECT_EQ(hijo<QLineEdit>(modal, u"descuentoMonto"_s)->text(), u"12.34"_s);
    QTest::mouseClick(hijo<QPushButton>(modal, u"aplicarAjustes"_s), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(cart->state().descuentoMonto(), 12.34);
    EXPECT_DOUBLE_EQ(cart->state().total(), total);
    // The audit follows from applying with a discount present, not from the discount having
    // changed, hence a second event for the same 12.34.
    EXPECT_EQ(eventos.size(), 2u);

    // A percentage and a tip with cents survive a reopen too.
    cart->setDescuentoManual(0, 12.5);
    // The first argument is the fixed amount and the second the percentage, so both adjustments
    // are now percentages and the modal must reopen on that kind to show them.
    cart->setPropinaManual(0, 7.25);
    modal = abrir(deps());
    EXPECT_EQ(hijo<QLineEdit>(modal, u"descuentoPorcentaje"_s)->text(), u"12.5"_s);
    EXPECT_EQ(hijo<QLineEdit>(modal, u"propinaValor"_s)->text(), u"7.25"_s);
    const double antes = cart->state().total();
    // Key_Enter is the keypad key, distinct in Qt from the Key_Return used above; both have to
    // apply.
    QTest::keyClick(modal, Qt::Key_Enter);
    EXPECT_DOUBLE_EQ(cart->state().total(), antes);
    EXPECT_DOUBLE_EQ(cart->state().propinaPorcentaje(), 7.25);
}

TEST_F(ModalAjustesTicketTest, CouponMessagesComeInOrderAndAnAcceptedCouponIsApplied) {
    auto* modal = abrir(deps());
    // Button 2 selects the coupon kind, which brings up the code field and the validate button
    // used from here on.
    QTest::mouseClick(hijo<QPushButton>(modal, u"tipoDescuento_2"_s), Qt::LeftButton);
    auto* codigo = hijo<QLineEdit>(modal, u"codigoCupon"_s);
    auto* validar = hijo<QPushButton>(modal, u"validarCupon"_s);
    auto* error = hijo<QLabel>(modal, u"errorCupon"_s);

    // An empty code is answered locally: the message appears and the lookup is never called.
    QTest::mouseClick(validar, Qt::LeftButton);
    EXPECT_EQ(error->text(), u"Ingresa un código de cupón"_s);
    EXPECT_TRUE(codigosBuscados.isEmpty());

    Cupon personal = cupon(u"VIP10"_s, u"porcentaje"_s, 10);
    personal.idCliente = u"cli-1"_s;
    Cupon vencido = cupon(u"VIEJO"_s, u"monto"_s, 20);
    vencido.fechaLimite = QDateTime::currentDateTime().addDays(-1);
    Cupon minimo = cupon(u"MIN300"_s, u"monto"_s, 20);
    // The cart's subtotal is 250, so a minimum of 300 falls short by 50.
    minimo.compraMinima = 300;
    struct Caso {
        std::optional<Cupon> respuesta;
        bool enLinea;
        QString esperado;
    };
    // The same personal coupon appears twice: offline it stops at the connection check, online it
    // goes on to the owner check and fails because the cart has no customer. No two messages in a
    // row are equal, so a text left over from the previous case cannot pass.
    const std::vector<Caso> casos = {
        {std::nullopt, true, u"Cupón no encontrado o inactivo"_s},
        {personal, false, u"Los cupones personales no son válidos sin conexión"_s}, // before the customer check
        {personal, true, u"Este cupón es exclusivo para otro cliente"_s},
        {vencido, true, u"El cupón ya expiró o agotó sus usos"_s},
        {minimo, true, u"Compra mínima requerida: $300"_s},
    };
    codigo->clear();
    QTest::keyClicks(codigo, u"  promo "_s);
    for (const Caso& caso : casos) {
        respuestaCupon = caso.respuesta;
        enLinea = caso.enLinea;
        QTest::mouseClick(validar, Qt::LeftButton);
        // The result can reach the modal in a later turn of the event loop even though the future
        // is already finished, so the test waits for the validating flag to drop before reading
        // the label.
        ASSERT_TRUE(korvel::test::waitUntil([&] { return !modal->borrador().validandoCupon; }));
        EXPECT_EQ(error->text(), caso.esperado);
        EXPECT_FALSE(modal->borrador().cuponValidado.has_value());
        EXPECT_TRUE(abierto()) << "a coupon error never closes the modal";
    }
    EXPECT_EQ(codigosBuscados.last(), u"promo"_s) << "the code is trimmed";
    korvel::test::saveScreenshot(ventana, u"ajustes_cupon_error"_s);

    // 10 % of the 250 subtotal gives the 25.00 expected both in the accepted text and, after
    // applying, in the cart.
    respuestaCupon = cupon(u"APERTURA10"_s, u"porcentaje"_s, 10);
    enLinea = true;
    QTest::mouseClick(validar, Qt::LeftButton);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return modal->borrador().cuponValidado.has_value(); }));
    EXPECT_FALSE(error->isVisible());
    EXPECT_TRUE(hijo<QLabel>(modal, u"cuponAceptado"_s)->text().contains(u"Descuento: -$25.00"_s));
    korvel::test::saveScreenshot(ventana, u"ajustes_cupon"_s);
    QTest::mouseClick(hijo<QPushButton>(modal, u"aplicarAjustes"_s), Qt::LeftButton);
    ASSERT_TRUE(cart->state().cupon().has_value());
    EXPECT_EQ(cart->state().cupon()->codigo, u"APERTURA10"_s);
    EXPECT_DOUBLE_EQ(cart->state().descuentoTotal(), 25);
    // One event in total: the five rejected attempts and the validation itself leave no audit,
    // only the apply does.
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(eventos[0].detallesJson["cupon"], "APERTURA10");

    // The coupon kind with no coupon validated removes both the coupon and the manual discount.
    cart->setCupon(std::nullopt);
    // Puts a manual discount of 30 in place so that the next apply has something to remove;
    // without it the final zero would prove nothing.
    cart->setDescuentoManual(30, 0);
    modal = abrir(deps());
    QTest::mouseClick(hijo<QPushButton>(modal, u"tipoDescuento_2"_s), Qt::LeftButton);
    QTest::mouseClick(hijo<QPushButton>(modal, u"aplicarAjustes"_s), Qt::LeftButton);
    EXPECT_FALSE(cart->state().cupon().has_value());
    EXPECT_DOUBLE_EQ(cart->state().descuentoTotal(), 0);
}

TEST_F(ModalAjustesTicketTest, AWaitersApplyTouchesOnlyTipChargesAndTax) {
    // Set directly on the cart, since a waiter has no discount tab. The apply must leave it at 10
    // and not overwrite it with the empty discount of the working copy.
    cart->setDescuentoManual(10, 0);
    auto* modal = abrir(deps(UserRole::mesero));
    QTest::keyClicks(hijo<QLineEdit>(modal, u"propinaValor"_s), u"20"_s);
    QTest::qWait(30);
    korvel::test::saveScreenshot(ventana, u"ajustes_mesero_propina"_s);
    irA(modal, u"Cargo Extra"_s);
    QTest::qWait(30);
    korvel::test::saveScreenshot(ventana, u"ajustes_mesero_cargo"_s);
    // A charge typed and not added is applied too.
    QTest::keyClicks(hijo<QLineEdit>(modal, u"cargoValor"_s), u"15"_s);
    QTest::keyClicks(hijo<QLineEdit>(modal, u"cargoConcepto"_s), u"Empaque"_s);
    // The button previews the pending charge but is never clicked here; applying has to pick the
    // charge up from the fields.
    EXPECT_EQ(hijo<QPushButton>(modal, u"agregarCargo"_s)->text(), u"Agregar cargo (+$15.00)"_s);
    QTest::mouseClick(hijo<QPushButton>(modal, u"aplicarAjustes"_s), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(cart->state().propinaMonto(), 20);
    ASSERT_EQ(cart->state().cargosExtra().size(), 1u);
    EXPECT_EQ(cart->state().cargosExtra()[0].concepto, u"Empaque"_s);
    EXPECT_DOUBLE_EQ(cart->state().cargosExtra()[0].monto, 15);
    EXPECT_DOUBLE_EQ(cart->state().descuentoMonto(), 10) << "a waiter's apply leaves the discount";
    // Tips and charges are not audited, and the discount already in the cart does not cause an
    // event when a waiter applies.
    EXPECT_TRUE(eventos.empty());
}

TEST_F(ModalAjustesTicketTest, TheTipGoesToTheOperatorsJarOrTheOneChosen) {
    // Keeps the preferences file in a folder that is deleted with the test, so the user's own
    // settings are not touched.
    QTemporaryDir dir;
    auto repo = std::make_shared<korvel::test::FakeCortesRepo>();
    const auto cajita = [](const QString& id, const QString& nombre, const QStringList& empleados) {
        domain::CajitaPropina c;
        c.idCajita = id;
        c.nombre = nombre;
        c.empleadosIds = empleados;
        c.activa = true;
        return c;
    };
    // The operator (op-1) is listed in the second jar.
    repo->cajitas = {cajita(u"j-general"_s, u"Cajita General"_s, {}), cajita(u"j-barra"_s, u"Barra"_s, {u"op-1"_s})};
    auto cortes = std::make_shared<CortesCajaProvider>(
        repo, std::make_shared<platform::SettingsPreferences>(dir.filePath(u"prefs.ini"_s)), nullptr,
        std::chrono::hours(1));
    // The dependencies are moved into the modal further down, which is why the second opening
    // builds a new set around the same provider.
    auto d = deps(UserRole::mesero);
    d.cortes = cortes;
    auto* modal = abrir(std::move(d));
    // The jars arrive after the modal opened: the list shows the operator's and the working copy adopts it.
    auto* lista = hijo<QComboBox>(modal, u"selectorCajita"_s);
    // The jars load asynchronously and the list stays hidden until they are there, so reading its
    // count or text before this wait would be a race.
    ASSERT_TRUE(korvel::test::waitUntil([&] { return lista->isVisible(); }, std::chrono::seconds(5)));
    EXPECT_FALSE(hijo<QLabel>(modal, u"cajitaGeneral"_s)->isVisible());
    EXPECT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->currentText(), u"Barra"_s);
    ASSERT_TRUE(
        korvel::test::waitUntil([&] { return modal->borrador().idCajita == u"j-barra"_s; }, std::chrono::seconds(5)));
    QTest::keyClicks(hijo<QLineEdit>(modal, u"propinaValor"_s), u"20.50"_s);
    EXPECT_TRUE(hijo<QLabel>(modal, u"resumenPropina"_s)->text().endsWith(u"en la cajita \"Barra\"."_s))
        << hijo<QLabel>(modal, u"resumenPropina"_s)->text().toStdString();
    korvel::test::saveScreenshot(ventana, u"ajustes_propina_cajitas"_s);

    // Another jar chosen by keys: the copy and the summary follow, and the cart takes it on apply.
    lista->setFocus();
    // The operator's jar is at index 1, so one step up lands on "Cajita General" at index 0. This
    // is a user's choice and must win over the automatic one.
    QTest::keyClick(lista, Qt::Key_Up);
    EXPECT_EQ(modal->borrador().idCajita, u"j-general"_s);
    EXPECT_TRUE(hijo<QLabel>(modal, u"resumenPropina"_s)->text().endsWith(u"en la cajita \"Cajita General\"."_s));
    QTest::mouseClick(hijo<QPushButton>(modal, u"aplicarAjustes"_s), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(cart->state().propinaMonto(), 20.5);
    EXPECT_EQ(cart->state().idCajita(), u"j-general"_s);

    // A jar that is gone is replaced by the operator's when the tab opens again.
    cart->setPropinaManual(20.5, 0, u"j-borrada"_s);
    auto d2 = deps(UserRole::mesero);
    d2.cortes = cortes;
    auto* otra = abrir(std::move(d2));
    ASSERT_TRUE(
        korvel::test::waitUntil([&] { return otra->borrador().idCajita == u"j-barra"_s; }, std::chrono::seconds(5)));
    // Lets work still running in the global pool end before the temporary folder and the other
    // locals are destroyed.
    QThreadPool::globalInstance()->waitForDone();
}

// No jar provider is set, so a fixed label takes the place of the list and the summary names no
// particular jar.
TEST_F(ModalAjustesTicketTest, WithoutJarsTheTipGoesToTheGeneralJar) {
    auto* modal = abrir(deps(UserRole::mesero));
    EXPECT_TRUE(hijo<QLabel>(modal, u"cajitaGeneral"_s)->isVisible());
    EXPECT_FALSE(hijo<QComboBox>(modal, u"selectorCajita"_s)->isVisible());
    QTest::keyClicks(hijo<QLineEdit>(modal, u"propinaValor"_s), u"10"_s);
    EXPECT_TRUE(hijo<QLabel>(modal, u"resumenPropina"_s)->text().endsWith(u"en la cajita de propinas."_s));
}

TEST_F(ModalAjustesTicketTest, FreeDeliveryIsAuditedOnceAndNotAgainWhenAlreadyFree) {
    cart->setModality(OrderModality::domicilio);
    cart->setDeliveryFee(35);
    auto* modal = abrir(deps(UserRole::admin));
    QTest::qWait(30);
    korvel::test::saveScreenshot(ventana, u"ajustes_envio"_s);
    // The 35 comes from the cart's delivery fee; the 20 returned by the tarifaEstandarLlevar
    // callback plays no part in a delivery order.
    EXPECT_EQ(hijo<QPushButton>(modal, u"tarifaEstandar"_s)->text(), u"Estándar\n$35"_s);
    QTest::mouseClick(hijo<QPushButton>(modal, u"tarifaGratis"_s), Qt::LeftButton);
    QTest::mouseClick(hijo<QPushButton>(modal, u"aplicarAjustes"_s), Qt::LeftButton);
    EXPECT_EQ(cart->state().tipoTarifaEnvio(), domain::TipoTarifaEnvio::gratis);
    ASSERT_EQ(eventos.size(), 1u);
    EXPECT_EQ(eventos[0].tipoEvento, u"envio_gratis_aplicado"_s);
    // The text must quote the regular fee of 35.00, although the fee type in the cart is already
    // free by the time this is read.
    EXPECT_EQ(eventos[0].descripcion, u"El cajero Lucía otorgó envío gratis (tarifa regular: $35.00)."_s);
    EXPECT_EQ(alertas.at(0).tipo, u"envio_gratis"_s);
    modal = abrir(deps(UserRole::admin));
    // Unlike the discount, which is audited on every apply, free delivery is audited only when the
    // apply changes it from not free to free.
    QTest::mouseClick(hijo<QPushButton>(modal, u"aplicarAjustes"_s), Qt::LeftButton);
    EXPECT_EQ(eventos.size(), 1u) << "already free: no second audit";

    // Without a business nothing is audited, and the discount still applies.
    auto sinNegocio = deps(UserRole::admin);
    // Clears only the business id; the event callback is still set, so the unchanged count shows
    // that the modal itself skips the audit.
    sinNegocio.idNegocio.reset();
    modal = abrir(std::move(sinNegocio));
    QTest::keyClicks(hijo<QLineEdit>(modal, u"descuentoMonto"_s), u"5"_s);
    QTest::mouseClick(hijo<QPushButton>(modal, u"aplicarAjustes"_s), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(cart->state().descuentoMonto(), 5);
    EXPECT_EQ(eventos.size(), 1u);
}

TEST_F(ModalAjustesTicketTest, LeavingWithoutApplyingKeepsTheCartAndResetClearsIt) {
    const double total = cart->state().total();
    // The three ways out are the cancel button, the close button and a click outside the card.
    // Each round types a discount of 40 first, so a leak of the working copy into the cart would
    // change the total.
    for (int salida = 0; salida < 3; ++salida) {
        auto* modal = abrir(deps());
        QTest::keyClicks(hijo<QLineEdit>(modal, u"descuentoMonto"_s), u"40"_s);
        if (salida == 0) {
            QTest::mouseClick(hijo<QPushButton>(modal, u"cancelarAjustes"_s), Qt::LeftButton);
        } else if (salida == 1) {
            QTest::mouseClick(hijo<QPushButton>(modal, u"cerrarAjustes"_s), Qt::LeftButton);
        } else {
            for (auto* hoja : ventana.findChildren<BottomSheet*>()) {
                if (hoja->isVisible()) {
                    QTest::mouseClick(hoja, Qt::LeftButton, {}, QPoint(5, 5)); // on the scrim, outside the card
                }
            }
        }
        EXPECT_FALSE(abierto()) << salida;
        EXPECT_DOUBLE_EQ(cart->state().total(), total) << salida;
    }
    auto* modal = abrir(deps());
    QTest::keyClick(modal, Qt::Key_Escape);
    EXPECT_DOUBLE_EQ(cart->state().total(), total);

    modal = abrir(deps());
    EXPECT_FALSE(hijo<QPushButton>(modal, u"restablecerAjustes"_s)->isVisible()) << "nothing to reset";
    QTest::mouseClick(hijo<QPushButton>(modal, u"cancelarAjustes"_s), Qt::LeftButton);
    cart->setDescuentoManual(20, 0);
    cart->setPropinaManual(15, 0);
    cart->setAplicarIva(true);
    modal = abrir(deps());
    // Reset acts on the cart directly: no apply follows, yet the adjustments and the tax are gone
    // and the total is back at 250.
    QTest::mouseClick(hijo<QPushButton>(modal, u"restablecerAjustes"_s), Qt::LeftButton);
    EXPECT_FALSE(cart->state().tieneAjustes());
    EXPECT_FALSE(cart->state().aplicarIva());
    EXPECT_DOUBLE_EQ(cart->state().total(), total);
}

TEST_F(ModalAjustesTicketTest, PointsTabOffersTheMaximumAndRounding) {
    // Points belong to a customer, so one is assigned before the balance of 400 and the value of
    // 0.5 per point are set.
    cart->setClienteYDireccion(u"cli-1"_s, u"Ana"_s, u"5512345678"_s, std::nullopt, std::nullopt);
    cart->setPuntosFidelidadCliente(10, 400, 0.5);
    cart->setPropinaManual(0.3, 0); // total 250.30
    auto d = deps();
    d.fidelidadActiva = true;
    auto* modal = abrir(std::move(d));
    irA(modal, u"Puntos"_s);
    QTest::qWait(30);
    korvel::test::saveScreenshot(ventana, u"ajustes_puntos"_s);
    // 250.30 / 0.5 rounded up, within the balance of 400.
    EXPECT_EQ(hijo<QLineEdit>(modal, u"puntosManual"_s)->placeholderText(), u"Ej. 50 (máx: 400)"_s);
    // Only the working copy is limited: 900 typed becomes 400 there. 250.30 / 0.5 = 500.6 would
    // allow 501 points, so here it is the balance that sets the limit.
    QTest::keyClicks(hijo<QLineEdit>(modal, u"puntosManual"_s), u"900"_s);
    EXPECT_EQ(modal->borrador().puntosACanjear, 400) << "kept within the maximum";
    EXPECT_TRUE(modal->borrador().aplicarPuntos);
    QTest::mouseClick(hijo<QPushButton>(modal, u"quitarPuntos"_s), Qt::LeftButton);
    EXPECT_FALSE(modal->borrador().aplicarPuntos);
    // The 30 cents added by the tip give rounding something to remove. The switch turns redemption
    // on again after it was removed above, with at least one point.
    QTest::mouseClick(hijo<QWidget>(modal, u"switchRedondeo"_s), Qt::LeftButton);
    EXPECT_TRUE(modal->borrador().esRedondeo);
    EXPECT_GE(modal->borrador().puntosACanjear, 1);
    QTest::mouseClick(hijo<QPushButton>(modal, u"aplicarAjustes"_s), Qt::LeftButton);
    EXPECT_TRUE(cart->state().aplicarCanjePuntos());
    EXPECT_GE(cart->state().total(), 0.0);
}

TEST(AjustesTicketLogicaTest, FiguresOfTheTabs) {
    EXPECT_EQ(textoRetenido(12.75), u"12.75"_s);
    EXPECT_EQ(textoRetenido(13), u"13"_s);
    EXPECT_EQ(textoRetenido(12.5), u"12.5"_s);
    // Zero becomes an empty text so that an unused field reopens blank, and a million stays in
    // plain digits instead of exponent form.
    EXPECT_EQ(textoRetenido(0), u""_s);
    EXPECT_EQ(textoRetenido(1000000), u"1000000"_s);
    struct Maximo {
        double total;
        double valor;
        std::int64_t saldo;
        std::int64_t esperado;
    };
    // Points are rounded up so that they can cover the whole total: 10 / 3 = 3.33 gives 4. A point
    // value of 0 counts as 1, so 100 gives 100 and nothing is divided by zero; a total of zero or
    // less allows no points.
    for (const Maximo& m : std::vector<Maximo>{{250.3, 0.5, 1000, 501},
                                               {250.3, 0.5, 400, 400},
                                               {100, 0, 1000, 100},
                                               {0, 1, 50, 0},
                                               {-5, 1, 50, 0},
                                               {10, 3, 100, 4}}) {
        EXPECT_EQ(maximoPuntos(m.total, m.valor, m.saldo), m.esperado) << m.total << " " << m.valor;
    }
    // The tip base is the subtotal after the discount: 200 - 50 at 10 %.
    EXPECT_DOUBLE_EQ(propinaCalculada(1, u"10"_s, 150), 15);
    // Text that is not a number counts as zero, and a base below zero yields no tip instead of a
    // negative one.
    EXPECT_DOUBLE_EQ(propinaCalculada(0, u"abc"_s, 150), 0);
    EXPECT_DOUBLE_EQ(propinaCalculada(1, u"10"_s, -20), 0);
    AjustesTicketBorrador b;
    b.tipoCargo = 1;
    b.cargoValor = u"5"_s;
    // Kind 1 is a percentage, here 5 % of 250; kind 0 is a fixed amount.
    EXPECT_DOUBLE_EQ(cargoPendiente(b, 250), 12.5);
    b.tipoCargo = 0;
    b.cargoValor = u"0"_s;
    EXPECT_DOUBLE_EQ(cargoPendiente(b, 250), 0);
    b.tipoDescuento = AjustesTicketBorrador::porcentaje;
    b.descuentoPorcentaje = u"999"_s;
    EXPECT_DOUBLE_EQ(descuentoLocalEstimado(b, 250), 250) << "capped at the subtotal";
    // The same working copy is reused on purpose of the kinds: the 999 % typed earlier stays in
    // its field but is ignored once the kind is a fixed amount, so the discount is 30 and not 250.
    b.tipoDescuento = AjustesTicketBorrador::monto;
    b.descuentoMonto = u"30"_s;
    b.propinaValor = u"10"_s;
    b.tipoPropina = 1;
    // Tax is 16 % of the discounted 220 alone; with the tip included it would be 38.72 instead of
    // 35.2. The estimate comes to 297.2.
    b.aplicarIva = true;
    // base 220, tip 22, IVA 35.2, charge 0, delivery 20.
    EXPECT_DOUBLE_EQ(totalPrevioPuntosEstimado(b, 250, 20), 220 + 20 + 22 + 35.2);
}

} // namespace
} // namespace korvel::ui
