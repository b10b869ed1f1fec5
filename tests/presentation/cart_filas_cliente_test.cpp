// The ticket's table and customer rows: the pure rules they show, and both faces' rows with real clicks.

#include "app/core/theme/theme_roles.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/widgets/pos/cart/cliente_row_config.h"
#include "app/presentation/widgets/pos/cart/modalidad_grid.h"
#include "app/presentation/widgets/pos/cart/vehiculo_cart_badge.h"
#include "app/presentation/widgets/pos/cart_sheet.h"
#include "app/presentation/widgets/pos/modal_identificar_cliente.h"

#include "tests/presentation/cart_fixtures.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/qstring_printer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using domain::OrderModality;
using domain::UserRole;
using namespace Qt::StringLiterals;

// ---- pure rules -------------------------------------------------------------------------------------------

TEST(ClienteRowConfigTest, ResolverGivesEachCasesTexts) {
    // The three flags are the arguments of resolver(), and the remaining fields are what it must
    // return for them.
    struct Caso {
        bool obligatorio, tablet, envio;
        const char* titulo;
        const char* subtitulo;
        const char* identificado;
        const char* avatar;
        bool direccion, reserva;
        theme::Rol color;
    };
    // A required customer outranks the other two flags: the first two rows expect the same texts
    // although tablet and delivery differ. Next comes delivery, where the face changes just the
    // title and the subtitle. With neither, the customer is optional.
    const Caso casos[] = {
        {true, false, true, "Identificar cliente (requerido)", "Teléfono, o solo nombre / referencia",
         "Identificado por nombre / referencia", "+", false, true, theme::Rol::aviso},
        {true, true, false, "Identificar cliente (requerido)", "Teléfono, o solo nombre / referencia",
         "Identificado por nombre / referencia", "+", false, true, theme::Rol::aviso},
        {false, true, false, "Identificar cliente (opcional)", "Nombre de comensal o ticket en app",
         "Cliente en mesa / local", "+", false, false, theme::Rol::cian},
        {false, false, true, "Selecciona cliente", "Necesario para envío a domicilio", "Envío a domicilio", "MR", true,
         false, theme::Rol::violetaClaro},
        {false, true, true, "Seleccionar cliente", "Necesario para envío", "Envío a domicilio", "MR", true, false,
         theme::Rol::violetaClaro},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        const auto r = ClienteRowConfig::resolver(c.obligatorio, c.tablet, c.envio);
        EXPECT_EQ(r.titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(r.subtitulo, QString::fromUtf8(c.subtitulo));
        EXPECT_EQ(r.subtituloIdentificado, QString::fromUtf8(c.identificado));
        EXPECT_EQ(r.textoAvatar, QString::fromUtf8(c.avatar));
        EXPECT_EQ(r.pedirDireccion, c.direccion);
        EXPECT_EQ(r.esReserva, c.reserva);
        EXPECT_EQ(r.color, theme::color(c.color));
    }
    // Delivery is set here too, yet the dialog for a required customer asks for no address,
    // because the required case is decided first.
    const auto reserva = ClienteRowConfig::resolver(true, false, true).opcionesIdentificacion();
    EXPECT_EQ(reserva.titulo, u"Cliente para la reserva"_s);
    EXPECT_EQ(reserva.subtitulo, u"Busca por teléfono o escribe solo nombre / referencia"_s);
    EXPECT_EQ(reserva.nombreLabel, u"Nombre o referencia (obligatorio sin teléfono)"_s);
    ASSERT_TRUE(reserva.nombreHint);
    // The hint is checked in pieces, so its wording may change as long as it starts and ends this
    // way and keeps both examples.
    EXPECT_TRUE(reserva.nombreHint->startsWith(u"Ej. "_s) && reserva.nombreHint->endsWith(u"..."_s));
    EXPECT_TRUE(reserva.nombreHint->contains(u"Mesa ventana"_s) && reserva.nombreHint->contains(u"Auto rojo"_s));
    EXPECT_FALSE(reserva.pedirDireccion);
    const auto envio = ClienteRowConfig::resolver(false, true, true).opcionesIdentificacion();
    EXPECT_TRUE(envio.pedirDireccion);
    // For a delivery the dialog's title is left unset; the reservation case above supplies its
    // own.
    EXPECT_FALSE(envio.titulo);
}

TEST(ClienteRowConfigTest, InitialsNeverCutACharacter) {
    // With several words the initials come from the first and the last, so "Ana María López" gives
    // "AL". A single word gives its first two characters, and a blank name gives "?". Characters
    // are counted as the reader sees them, so an accent, a skin tone or a flag is not split.
    const std::pair<QString, QString> casos[] = {
        {u""_s, u"?"_s},
        {u"   \t "_s, u"?"_s},
        {u"ana"_s, u"AN"_s},
        {u"  Ana   María  López "_s, u"AL"_s},
        {u"ñoño"_s, u"ÑO"_s},
        {u"Ñ"_s, u"Ñ"_s},
        {u"5512345678"_s, u"55"_s},
        {u"e\u0301lia"_s, u"E\u0301L"_s}, // a combining accent stays with its letter
        {u"🙂 Pérez"_s, u"🙂P"_s},   // a character outside the basic plane
        {u"👍🏽"_s, u"👍🏽"_s},   // with its skin tone
        {u"🇲🇽 Taquería"_s, u"🇲🇽T"_s},     // a flag is one character
        {u"Óscar de la Peña"_s, u"ÓP"_s},
    };
    for (const auto& [nombre, esperadas] : casos) {
        EXPECT_EQ(inicialesCliente(nombre), esperadas) << nombre.toStdString();
    }
}

// Builds a cart holding one customer. The address id is filled in just when there is an address
// text, so the two come together, and a debt of 0 leaves the cart with no debt record.
CartState conCliente(std::optional<QString> id, std::optional<QString> nombre, std::optional<QString> telefono,
                     std::optional<QString> direccion = std::nullopt, double deuda = 0) {
    CartState s;
    s.setClienteYDireccion(id, nombre, telefono, direccion ? std::optional<QString>(u"dir-1"_s) : std::nullopt,
                           direccion);
    if (deuda > 0) {
        s.setDeudaCliente(domain::ResumenDeudaCliente{deuda});
    }
    return s;
}

TEST(ClienteRowConfigTest, WhatTheCustomerRowShows) {
    const auto local = ClienteRowConfig::resolver(false, false, false);
    // One cart and the row expected from it. An empty "deuda" means the row shows no debt label,
    // whatever the cart holds.
    struct Caso {
        const char* que;
        CartState cart;
        bool ocultarDeuda;
        QString avatar, titulo, subtitulo;
        std::optional<QString> deuda;
    };
    // The title is the name, then the phone, then "Cliente"; a blank name counts as missing. The
    // subtitle prefers the address, then the phone when it also serves as the title, then the text
    // of the modality. With a blank name and a phone the avatar is "?" although the title shows
    // the phone.
    const Caso casos[] = {
        {"nobody", CartState{}, false, u"+"_s, u"Identificar cliente (opcional)"_s,
         u"Nombre de comensal o ticket en app"_s, std::nullopt},
        {"phone only", conCliente(std::nullopt, std::nullopt, u"5587654321"_s), false, u"55"_s, u"5587654321"_s,
         u"5587654321"_s, std::nullopt},
        {"blank name and a phone", conCliente(u"c-1"_s, u"  "_s, u"5587654321"_s), false, u"?"_s, u"5587654321"_s,
         u"5587654321"_s, std::nullopt},
        {"an id alone", conCliente(u"c-1"_s, std::nullopt, std::nullopt), false, u"?"_s, u"Cliente"_s,
         u"Cliente en mesa / local"_s, std::nullopt},
        {"name and address, debt of 249.50",
         conCliente(u"c-2"_s, u"Carlos Méndez"_s, u"5587654321"_s, u"Av. Insurgentes Sur 1234"_s, 249.5), false,
         u"CM"_s, u"Carlos Méndez"_s, u"Av. Insurgentes Sur 1234"_s, u"Deuda: $249.50"_s},
        {"debt hidden", conCliente(u"c-2"_s, u"Carlos Méndez"_s, std::nullopt, std::nullopt, 249.5), true, u"CM"_s,
         u"Carlos Méndez"_s, u"Cliente en mesa / local"_s, std::nullopt},
        {"less than half a centavo of debt is none", conCliente(u"c-2"_s, u"Ana"_s, std::nullopt, std::nullopt, 0.004),
         false, u"AN"_s, u"Ana"_s, u"Cliente en mesa / local"_s, std::nullopt},
        {"a centavo is a debt", conCliente(u"c-2"_s, u"Ana"_s, std::nullopt, std::nullopt, 0.01), false, u"AN"_s,
         u"Ana"_s, u"Cliente en mesa / local"_s, u"Deuda: $0.01"_s},
        {"two centavos are", conCliente(u"c-2"_s, u"Ana"_s, std::nullopt, std::nullopt, 0.02), false, u"AN"_s, u"Ana"_s,
         u"Cliente en mesa / local"_s, u"Deuda: $0.02"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // The same row settings serve each case, so differences come from the cart and from the
        // flag that hides the debt.
        const auto v = vistaClienteRow(c.cart, local, c.ocultarDeuda);
        EXPECT_EQ(v.avatar, c.avatar);
        EXPECT_EQ(v.titulo, c.titulo);
        EXPECT_EQ(v.subtitulo, c.subtitulo);
        EXPECT_EQ(v.deuda, c.deuda);
    }
    EXPECT_TRUE(ocultaDeudaCliente(UserRole::mesero));
    EXPECT_TRUE(ocultaDeudaCliente(UserRole::lavador));
    EXPECT_FALSE(ocultaDeudaCliente(UserRole::cajero));
    // An unknown role sees the debt: hiding it is for the roles named above and is not the
    // default.
    EXPECT_FALSE(ocultaDeudaCliente(std::nullopt));
}

TEST(ClienteRowConfigTest, TakeAwayChoicesAndFare) {
    CartState s;
    s.setModality(OrderModality::llevar);
    // Take-away with no sub-modality is the state in which the operator still has to pick delivery
    // or pick-up.
    EXPECT_TRUE(vistaClienteLlevar(s).eligiendo);
    EXPECT_FALSE(llevarTieneCliente(s));
    s.setSubModalityLlevar(u"pasa"_s);
    auto v = vistaClienteLlevar(s);
    EXPECT_FALSE(v.eligiendo);
    EXPECT_FALSE(v.esEnvio);
    EXPECT_EQ(v.titulo, u"Cliente Retiro"_s);
    EXPECT_EQ(v.subtitulo, u"Pasa a recoger en tienda"_s);
    s.setSubModalityLlevar(u"domicilio"_s);
    v = vistaClienteLlevar(s);
    EXPECT_TRUE(v.esEnvio);
    EXPECT_EQ(v.titulo, u"Cliente Domicilio"_s);
    EXPECT_EQ(v.subtitulo, u"Envío a domicilio"_s);
    // The phone takes the place of the generic title and the address that of the generic subtitle.
    s.setClienteYDireccion(std::nullopt, std::nullopt, u"5587654321"_s, u"dir-1"_s, u"Amores 10"_s);
    v = vistaClienteLlevar(s);
    EXPECT_EQ(v.titulo, u"5587654321"_s);
    EXPECT_EQ(v.subtitulo, u"Amores 10"_s);
    EXPECT_FALSE(llevarTieneCliente(s)) << "a phone alone is no pick-up customer";
    s.setClienteNombreManual(u"Lucía"_s);
    EXPECT_TRUE(llevarTieneCliente(s));

    // The first argument is the configured fare and the second the one the cart has. No value
    // means leave the cart alone, which covers a fare of 0, an equal fare and a negative one.
    // 30.50 against 25 is positive and different, so it is applied.
    EXPECT_EQ(tarifaLlevarAAplicar(0, 25), std::nullopt);
    EXPECT_EQ(tarifaLlevarAAplicar(25, 25), std::nullopt);
    EXPECT_EQ(tarifaLlevarAAplicar(30.5, 25), 30.5);
    EXPECT_EQ(tarifaLlevarAAplicar(-3, 0), std::nullopt);
}

// ---- the rows on both faces -------------------------------------------------------------------------------

// The counter's panel (`tablet`) or the phone's sheet over one cart, every dialog recorded instead of opened.
class FilasClienteTest : public ::testing::TestWithParam<bool> {
protected:
    // Each test starts with a cart that has no modality and one ordinary product. The vehicle
    // strip test depends on that product not being a car wash.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The preferences go to a file in a temporary directory, so a run neither reads nor
        // changes the settings of whoever runs it.
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(u"prefs.ini"_s));
        cart = std::make_shared<CartProvider>();
        cart->setModality(std::nullopt);
        ConfiguracionLinea c;
        c.producto = testing::producto(u"Pozole"_s, 149.5);
        cart->addConfiguracion(c);
    }
    // The test parameter picks the face, so every test of this fixture runs once on the panel and
    // once on the sheet.
    bool tablet() const { return GetParam(); }
    // Builds the face over the shared cart and shows it. The dialogs are replaced by functions
    // that note their name in "llamadas", so a test can check which one a click asked for and in
    // what order. Changes made to the cart before or after this call both reach the rows.
    QWidget& abrir(std::optional<UserRole> rol = UserRole::cajero) {
        DependenciasVistaCarrito d;
        d.cart = cart;
        d.preferences = prefs;
        d.rol = rol;
        d.elegirMesa = [this](QWidget*) { llamadas << u"mesa"_s; };
        // The options are kept as well, so a test can check what the dialog would have been told,
        // such as whether to ask for an address.
        d.identificarCliente = [this](QWidget*, const OpcionesIdentificarCliente& o) {
            llamadas << u"identificar"_s;
            opciones = o;
        };
        // The closing callback is stored instead of run. The test calls it later to play the
        // operator closing the selector, after setting on the cart whatever was chosen there.
        d.selectorCliente = [this](QWidget*, std::function<void()> cerrar) {
            llamadas << u"selector"_s;
            alCerrarSelector = std::move(cerrar);
        };
        d.retiro = [this](QWidget*) { llamadas << u"retiro"_s; };
        d.selectorVehiculo = [this](QWidget*) { llamadas << u"vehiculo"_s; };
        // Reads the member at the moment of the call, so a test can change the fare after the
        // window is open.
        d.tarifaLlevar = [this] { return tarifa; };
        // Opening again destroys the previous window with its children, so widget pointers
        // obtained from it must not be used afterwards.
        host = std::make_unique<QWidget>();
        host->resize(tablet() ? 380 : 400, 760);
        auto* h = new QHBoxLayout(host.get());
        h->setContentsMargins(0, 0, 0, 0);
        if (tablet()) {
            h->addWidget(new TabletCartPanel(std::move(d), 380));
        } else {
            h->addWidget(new CartSheet(std::move(d)));
        }
        host->show();
        // An ASSERT cannot be used here because it returns without a value and this function
        // returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        return *host;
    }
    // The visible widget of that name, after the rebuilds a change posted.
    QWidget* visible(const QString& nombre) {
        QApplication::processEvents();
        // The search also returns hidden widgets, so the first visible one is taken. Fetch the
        // widget again after a change to the cart, since a rebuild may have replaced it.
        for (QWidget* w : host->findChildren<QWidget*>(nombre)) {
            if (w->isVisible()) {
                return w;
            }
        }
        return nullptr;
    }
    // A missing row or label gives an empty text, so a comparison with the expected words fails
    // instead of crashing the run.
    QString textoDe(const QString& fila, const QString& etiqueta = u"titulo"_s) {
        QWidget* w = visible(fila);
        if (w == nullptr) {
            return {};
        }
        auto* l = w->findChild<QLabel*>(etiqueta);
        return l != nullptr ? l->text() : QString();
    }
    // Clicks the row near its left edge, at half its height, and lets the resulting changes take
    // effect before returning. If the widget is missing, the ASSERT leaves this helper alone and
    // the test carries on.
    void tocar(const QString& nombre) {
        QWidget* w = visible(nombre);
        ASSERT_NE(w, nullptr) << nombre.toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
        QApplication::processEvents();
    }
    // The face is part of the file name, so the two runs of a test do not overwrite each other's
    // picture.
    void captura(const QString& estado) {
        QApplication::processEvents();
        test::saveScreenshot(*host, (tablet() ? u"cart_filas_tablet_"_s : u"cart_filas_telefono_"_s) + estado);
    }

    // Declared first and so destroyed last: the window and the preferences are gone before their
    // directory is removed.
    QTemporaryDir dir;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    std::shared_ptr<CartProvider> cart;
    std::unique_ptr<QWidget> host;
    // Names of the dialogs asked for, in order. It grows through the whole test unless the test
    // clears it.
    QStringList llamadas;
    OpcionesIdentificarCliente opciones;
    std::function<void()> alCerrarSelector;
    double tarifa = 0;
};

TEST_P(FilasClienteTest, RowsByModalityAndTheTable) {
    abrir();
    EXPECT_EQ(visible(u"filaCliente"_s), nullptr) << "no modality, no rows";
    cart->setModality(OrderModality::local);
    EXPECT_EQ(textoDe(u"filaMesa"_s), u"Sin mesa"_s);
    EXPECT_EQ(textoDe(u"filaCliente"_s), u"Identificar cliente (opcional)"_s);
    tocar(u"filaMesa"_s);
    EXPECT_EQ(llamadas, QStringList{u"mesa"_s});
    // The cart holds the bare name "5" and the row adds the word, which gives "Mesa 5".
    cart->setMesa(u"5"_s, u"mesa-5"_s);
    EXPECT_EQ(textoDe(u"filaMesa"_s), u"Mesa 5"_s);
    EXPECT_EQ(textoDe(u"filaMesa"_s, u"subtitulo"_s), u"Comedor interior"_s);
    captura(u"local_mesa"_s);
    cart->setMesa(std::nullopt, u"mesa-7"_s);
    EXPECT_EQ(textoDe(u"filaMesa"_s), u"Mesa mesa-7"_s) << "the id when the cart has no name";
    auto* pasar = qobject_cast<QAbstractButton*>(visible(u"pasarAMostrador"_s));
    ASSERT_NE(pasar, nullptr);
    // Back to the counter must clear the name and the id alike. The cart had just an id at this
    // point, and the row would go on showing it if it stayed.
    QTest::mouseClick(pasar, Qt::LeftButton);
    EXPECT_EQ(cart->state().mesa(), std::nullopt);
    EXPECT_EQ(cart->state().mesaId(), std::nullopt);
    EXPECT_EQ(textoDe(u"filaMesa"_s), u"Sin mesa"_s);

    cart->setModality(OrderModality::domicilio);
    EXPECT_EQ(visible(u"filaMesa"_s), nullptr);
    // The two faces word the delivery row differently, as the resolver test lists.
    EXPECT_EQ(textoDe(u"filaCliente"_s), tablet() ? u"Seleccionar cliente"_s : u"Selecciona cliente"_s);
    tocar(u"filaCliente"_s);
    EXPECT_TRUE(opciones.pedirDireccion);
    captura(u"domicilio"_s);

    cart->setModality(OrderModality::agendar);
    EXPECT_EQ(textoDe(u"filaCliente"_s), u"Identificar cliente (requerido)"_s);
    tocar(u"filaCliente"_s);
    // The reservation click must overwrite the options left by the delivery click, where the
    // address was asked for.
    EXPECT_EQ(opciones.titulo, u"Cliente para la reserva"_s);
    EXPECT_FALSE(opciones.pedirDireccion) << "a reservation asks for no address";
    captura(u"agendar"_s);
}

TEST_P(FilasClienteTest, APhoneOnlyCustomerTheDebtAndItsRemoval) {
    for (const auto rol : {UserRole::cajero, UserRole::mesero, UserRole::lavador}) {
        SCOPED_TRACE(static_cast<int>(rol));
        // The cart outlives each pass of the loop, so the customer and the modality are put back
        // before the next role opens its window.
        cart->clearCliente();
        cart->setModality(OrderModality::local);
        abrir(rol);
        // The customer arrives with the window already open, so the row has to refresh by itself
        // to show the phone.
        cart->setClienteYDireccion(u"c-3"_s, std::nullopt, u"5587654321"_s, std::nullopt, std::nullopt);
        cart->setDeudaCliente(domain::ResumenDeudaCliente{99.5});
        EXPECT_EQ(textoDe(u"filaCliente"_s), u"5587654321"_s);
        EXPECT_EQ(textoDe(u"filaCliente"_s, u"subtitulo"_s), u"5587654321"_s);
        auto* deuda = qobject_cast<QLabel*>(visible(u"deudaCliente"_s));
        // The debt is in the cart for every role; what changes is whether the label is built and
        // shown.
        if (rol == UserRole::cajero) {
            ASSERT_NE(deuda, nullptr);
            EXPECT_EQ(deuda->text(), u"Deuda: $99.50"_s);
            captura(u"cliente_deuda"_s);
        } else {
            EXPECT_EQ(deuda, nullptr) << "never to a waiter or car-wash attendant";
        }
        auto* quitar = qobject_cast<QAbstractButton*>(visible(u"quitarCliente"_s));
        ASSERT_NE(quitar, nullptr);
        EXPECT_EQ(quitar->toolTip(), u"Quitar cliente"_s);
        QTest::mouseClick(quitar, Qt::LeftButton);
        EXPECT_FALSE(cart->state().tieneClienteIdentificado());
        EXPECT_EQ(textoDe(u"filaCliente"_s), u"Identificar cliente (opcional)"_s);
        // The remove button goes away with the customer, since the row has nobody left to remove.
        EXPECT_EQ(visible(u"quitarCliente"_s), nullptr);
    }
}

TEST_P(FilasClienteTest, TakeAwayDeliveryOrPickUp) {
    cart->setModality(OrderModality::llevar);
    // 35 is the fare the cart already has. It differs from the 0 that the configuration gives at
    // first, which makes an unwanted overwrite visible.
    cart->setDeliveryTakeawayFee(35);
    abrir();
    ASSERT_NE(visible(u"botonEnvio"_s), nullptr);
    ASSERT_NE(visible(u"botonRetiro"_s), nullptr);
    captura(u"llevar_elegir"_s);

    // "Envío" with a fare of 0 keeps the cart's; the selector closed without an address brings the choice back,
    // the customer chosen stays.
    tocar(u"botonEnvio"_s);
    EXPECT_EQ(llamadas, QStringList{u"selector"_s});
    EXPECT_EQ(cart->state().subModalityLlevar(), u"domicilio"_s);
    EXPECT_DOUBLE_EQ(cart->state().deliveryTakeawayFee(), 35);
    // Plays what the operator did inside the selector: a customer was picked, but no address.
    cart->setClienteYDireccion(u"c-1"_s, u"Carlos Méndez"_s, u"5587654321"_s, std::nullopt, std::nullopt);
    // Calling an empty function would throw, so the test stops here if the view never handed over
    // its callback.
    ASSERT_TRUE(alCerrarSelector);
    alCerrarSelector();
    EXPECT_EQ(cart->state().subModalityLlevar(), std::nullopt);
    EXPECT_EQ(cart->state().clienteId(), u"c-1"_s);
    ASSERT_NE(visible(u"botonEnvio"_s), nullptr);

    // With a customer, "Retiro" switches at once.
    tocar(u"botonRetiro"_s);
    EXPECT_EQ(cart->state().subModalityLlevar(), u"pasa"_s);
    EXPECT_EQ(textoDe(u"filaLlevar"_s), u"Carlos Méndez"_s);
    EXPECT_EQ(textoDe(u"filaLlevar"_s, u"subtitulo"_s), u"Pasa a recoger en tienda"_s);
    captura(u"llevar_retiro"_s);
    auto* cambiar = qobject_cast<QAbstractButton*>(visible(u"cambiarEnvioRetiro"_s));
    ASSERT_NE(cambiar, nullptr);
    EXPECT_EQ(cambiar->toolTip(), u"Cambiar entre envío y retiro"_s);
    // Switching clears the choice and shows both buttons again. The customer stays in the cart.
    QTest::mouseClick(cambiar, Qt::LeftButton);
    EXPECT_EQ(cart->state().subModalityLlevar(), std::nullopt);

    // A fare of 10.50 is written before the selector; an address keeps the violet card with its summary.
    tarifa = 10.5;
    llamadas.clear();
    tocar(u"botonEnvio"_s);
    EXPECT_DOUBLE_EQ(cart->state().deliveryTakeawayFee(), 10.5);
    cart->setClienteYDireccion(u"c-1"_s, u"Carlos Méndez"_s, u"5587654321"_s, u"dir-1"_s,
                               u"Av. Insurgentes Sur 1234"_s);
    alCerrarSelector();
    // This time the selector closes with an address in the cart, so the delivery choice survives,
    // unlike the first closing above.
    EXPECT_EQ(cart->state().subModalityLlevar(), u"domicilio"_s);
    EXPECT_EQ(textoDe(u"filaLlevar"_s, u"subtitulo"_s), u"Av. Insurgentes Sur 1234"_s);
    captura(u"llevar_envio"_s);
    auto* editar = qobject_cast<QAbstractButton*>(visible(u"editarLlevar"_s));
    ASSERT_NE(editar, nullptr);
    QTest::mouseClick(editar, Qt::LeftButton);
    // Two entries since the last clear: one from the delivery button and one from editing, which
    // opens the same selector.
    EXPECT_EQ(llamadas, (QStringList{u"selector"_s, u"selector"_s}));

    // Removing the customer brings back the two buttons; "Retiro" without one opens the pick-up dialog.
    QTest::mouseClick(qobject_cast<QAbstractButton*>(visible(u"quitarCliente"_s)), Qt::LeftButton);
    EXPECT_EQ(cart->state().subModalityLlevar(), std::nullopt);
    llamadas.clear();
    tocar(u"botonRetiro"_s);
    EXPECT_EQ(llamadas, QStringList{u"retiro"_s});
    // The recorded dialog returns without setting a customer, so the pick-up choice must not be
    // made in advance.
    EXPECT_EQ(cart->state().subModalityLlevar(), std::nullopt);
}

TEST_P(FilasClienteTest, TheTabletsVehicleStripOnlyWithACarWashLine) {
    cart->setModality(OrderModality::local);
    cart->setClienteYDireccion(u"c-1"_s, u"Carlos Méndez"_s, u"5587654321"_s, std::nullopt, std::nullopt);
    abrir();
    EXPECT_EQ(visible(u"franjaVehiculo"_s), nullptr) << "no car-wash line";
    // The wash is added with the window open, so the strip has to appear without opening the view
    // again.
    ConfiguracionLinea c;
    c.producto = testing::lavado();
    c.variante = c.producto.variantes.front();
    cart->addConfiguracion(c);
    // The phone's part ends here: the checks that follow concern the strip the tablet shows.
    if (!tablet()) {
        EXPECT_EQ(visible(u"franjaVehiculo"_s), nullptr) << "the phone shows the vehicle in its own card";
        return;
    }
    EXPECT_EQ(textoDe(u"asignarVehiculo"_s), u"Asignar vehículo requerido"_s);
    tocar(u"asignarVehiculo"_s);
    EXPECT_EQ(llamadas, QStringList{u"vehiculo"_s});
    auto veh = testing::vehiculo(u"suv"_s);
    veh.marcaModelo = u"Nissan X-Trail"_s;
    veh.color = u"Gris"_s;
    // The count goes in with the vehicle and ends up in the detail line, after the colour: "Gris ·
    // 3 tapetes".
    cart->setVehiculo(veh, std::nullopt, 3);
    EXPECT_EQ(textoDe(u"vehiculoCliente"_s, u"detalleVehiculo"_s), u"Gris · 3 tapetes"_s);
    EXPECT_FALSE(textoDe(u"vehiculoCliente"_s, u"nombreVehiculo"_s).isEmpty());
    captura(u"vehiculo"_s);
    QTest::mouseClick(qobject_cast<QAbstractButton*>(visible(u"editarVehiculo"_s)), Qt::LeftButton);
    // Assigning and editing ask for the same vehicle dialog, so its name appears twice.
    EXPECT_EQ(llamadas, (QStringList{u"vehiculo"_s, u"vehiculo"_s}));
    QTest::mouseClick(qobject_cast<QAbstractButton*>(visible(u"quitarVehiculo"_s)), Qt::LeftButton);
    EXPECT_FALSE(cart->state().vehiculo());
    // Removing the vehicle leaves the wash line in the cart, so the strip returns to asking for a
    // vehicle instead of disappearing.
    EXPECT_NE(visible(u"asignarVehiculo"_s), nullptr);
}

// ---- the phone's vehicle card -------------------------------------------------------------------------------

class VehiculoCartBadgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        cart = std::make_shared<CartProvider>();
        // Sets the business id before a vehicle arrives; the tests read and correct the vehicle's
        // class under this same id.
        cart->actualizarDesdeNegocio(u"neg-1"_s, std::nullopt, 0);
        host = std::make_unique<QWidget>();
        host->resize(400, 200);
        auto* v = new QVBoxLayout(host.get());
        VehiculoCartBadge::Dependencias d;
        d.cart = cart;
        // The catalogue holds a single wash, so the sizes sold are those of its variants. A class
        // outside them has to come from the vehicle itself.
        d.productosCatalogo = [] { return std::vector<domain::Producto>{testing::lavado()}; };
        d.selectorVehiculo = [this](QWidget*) { ++selector; };
        // Keeps a copy of each vehicle the card asks to save, so a test can check both that a save
        // was requested and what it contained.
        d.guardarVehiculo = [this](const domain::ClienteVehiculo& v) { guardados.push_back(v); };
        badge = new VehiculoCartBadge(std::move(d));
        v->addWidget(badge);
        // The stretch takes the spare height of the window and keeps the card at the top.
        v->addStretch(1);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }
    // Adds the wash line the card needs in order to show, in the first variant of the product.
    void conLavado() {
        ConfiguracionLinea c;
        c.producto = testing::lavado();
        c.variante = c.producto.variantes.front();
        cart->addConfiguracion(c);
    }
    // Finds a visible child of the card by type and name, after pending changes have been handled.
    // Call it again after a change instead of keeping the pointer.
    template <typename T = QWidget>
    T* hijo(const QString& nombre) {
        QApplication::processEvents();
        for (T* w : badge->findChildren<T*>(nombre)) {
            if (w->isVisible()) {
                return w;
            }
        }
        return nullptr;
    }
    QString cuenta() {
        auto* l = hijo<QLabel>(u"cuentaTapetes"_s);
        return l != nullptr ? l->text() : QString();
    }
    // Picks the menu's entry as the operator would, without running the menu's own loop.
    void elegir(const QString& clave) {
        auto* chip = hijo<QToolButton>(u"tamanoVehiculo"_s);
        ASSERT_NE(chip, nullptr);
        // Entries are matched by the key they carry, not by their text or position, so rewording
        // or reordering the menu does not break the tests.
        for (QAction* a : chip->menu()->actions()) {
            if (a->data().toString() == clave) {
                a->trigger();
                QApplication::processEvents();
                return;
            }
        }
        // A key missing from the menu is reported as a failure; without this the test would go on
        // as if the size had been chosen.
        ADD_FAILURE() << "no entry " << clave.toStdString();
    }

    std::shared_ptr<CartProvider> cart;
    std::unique_ptr<QWidget> host;
    VehiculoCartBadge* badge = nullptr;
    int selector = 0;
    std::vector<domain::ClienteVehiculo> guardados;
};

TEST_F(VehiculoCartBadgeTest, OnlyWithAVehicleAndACarWashLineAndAnUnclassifiedCarGetsItsClassSaved) {
    auto veh = testing::vehiculo(u"sin_clasificar"_s);
    veh.marcaModelo = u"Nissan X-Trail"_s;
    veh.color = u"Gris"_s;
    // The vehicle comes first and the wash second, so the card is seen hidden while just one of
    // its two conditions holds.
    cart->setVehiculo(veh, u"neg-1"_s, 2);
    QApplication::processEvents();
    EXPECT_FALSE(badge->isVisible()) << "no car-wash line";
    conLavado();
    ASSERT_TRUE(badge->isVisible());
    auto* chip = hijo<QToolButton>(u"tamanoVehiculo"_s);
    ASSERT_NE(chip, nullptr);
    EXPECT_FALSE(chip->property("clasificado").toBool()) << "amber until a size is chosen";
    EXPECT_EQ(chip->toolTip(), u"Cambiar tamaño / tipo de auto"_s);
    // With no plate to add, the detail line is the colour alone.
    EXPECT_EQ(hijo<QLabel>(u"detalleVehiculo"_s)->text(), u"Gris"_s);
    test::saveScreenshot(*host, u"vehiculo_badge_sin_clasificar"_s);

    elegir(u"sedan"_s);
    ASSERT_TRUE(cart->state().vehiculo());
    EXPECT_EQ(cart->state().vehiculo()->clasificacionParaNegocio(u"neg-1"_s), u"sedan"_s);
    // One choice in the menu must lead to exactly one save. The cart is corrected as well, so the
    // ticket and the saved vehicle agree.
    ASSERT_EQ(guardados.size(), 1u) << "the saved vehicle gets the correction too";
    EXPECT_EQ(guardados[0].id, u"veh-1"_s);
    EXPECT_EQ(guardados[0].clasificacionParaNegocio(u"neg-1"_s), u"sedan"_s);
    EXPECT_EQ(guardados[0].tipoTamano, u"sedan"_s);
    // The button is looked up again because the earlier pointer may belong to a card content that
    // has since been rebuilt.
    chip = hijo<QToolButton>(u"tamanoVehiculo"_s);
    EXPECT_TRUE(chip->property("clasificado").toBool());
    test::saveScreenshot(*host, u"vehiculo_badge_clasificado"_s);

    QTest::mouseClick(hijo<QToolButton>(u"cambiarAuto"_s), Qt::LeftButton);
    EXPECT_EQ(selector, 1);
    QTest::mouseClick(hijo<QToolButton>(u"quitarVehiculo"_s), Qt::LeftButton);
    QApplication::processEvents();
    // Removing the vehicle hides the card even though the wash line is still in the cart.
    EXPECT_FALSE(cart->state().vehiculo());
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(VehiculoCartBadgeTest, AClassTheCatalogueNoLongerSellsStaysListedAndAnUnsavedCarIsNotWritten) {
    conLavado();
    auto veh = testing::vehiculo(u"sedan"_s);
    // The empty id marks a vehicle that was never saved, which is what decides at the end that no
    // save is requested.
    veh.id.clear();
    veh.color.clear();
    veh.placa = u"ABC-123"_s;
    // The class held for the business differs from the size the car was built with, and the menu
    // has to follow the class.
    veh.clasificacionesPorNegocio.insert(u"neg-1"_s, u"suv_xl"_s);
    cart->setVehiculo(veh, u"neg-1"_s, 2);
    QApplication::processEvents();
    const auto tipos = badge->tiposMenu();
    // The list needs at least the sizes the catalogue sells plus the car's own, which is added at
    // the end.
    ASSERT_GE(tipos.size(), 3u);
    EXPECT_EQ(tipos.back().key, u"suv_xl"_s);
    auto* chip = hijo<QToolButton>(u"tamanoVehiculo"_s);
    ASSERT_NE(chip, nullptr);
    const QAction* marcada = nullptr;
    // The current size is the entry in bold. The loop goes through the whole menu to prove that no
    // second entry is marked.
    for (const QAction* a : chip->menu()->actions()) {
        if (a->font().bold()) {
            EXPECT_EQ(marcada, nullptr) << "one entry is the current one";
            marcada = a;
        }
    }
    ASSERT_NE(marcada, nullptr);
    EXPECT_EQ(marcada->data().toString(), u"suv_xl"_s);
    EXPECT_EQ(hijo<QLabel>(u"detalleVehiculo"_s)->text(), u" · ABC-123"_s);
    elegir(u"suv"_s);
    EXPECT_EQ(cart->state().vehiculo()->clasificacionParaNegocio(u"neg-1"_s), u"suv"_s);
    EXPECT_TRUE(guardados.empty()) << "a vehicle never saved is corrected on the ticket only";
}

TEST_F(VehiculoCartBadgeTest, MatsFromNoneToTwenty) {
    conLavado();
    // Starting from 1, a single click reaches the lower end, where the count is shown in words and
    // the minus button is disabled.
    cart->setVehiculo(testing::vehiculo(u"sedan"_s), u"neg-1"_s, 1);
    QApplication::processEvents();
    EXPECT_EQ(cuenta(), u"1"_s);
    QTest::mouseClick(hijo<QToolButton>(u"menosTapetes"_s), Qt::LeftButton);
    EXPECT_EQ(cuenta(), u"Sin tapetes"_s);
    EXPECT_EQ(cart->state().numeroTapetes(), 0);
    EXPECT_FALSE(hijo<QToolButton>(u"menosTapetes"_s)->isEnabled());
    cart->setNumeroTapetes(20);
    // At 20 a further click on plus must leave both the label and the cart unchanged. The click on
    // minus then shows that the count still moves, to 19.
    QTest::mouseClick(hijo<QToolButton>(u"masTapetes"_s), Qt::LeftButton);
    EXPECT_EQ(cuenta(), u"20"_s);
    EXPECT_EQ(cart->state().numeroTapetes(), 20);
    QTest::mouseClick(hijo<QToolButton>(u"menosTapetes"_s), Qt::LeftButton);
    EXPECT_EQ(cuenta(), u"19"_s);
}

// Runs each test of the fixture for both faces and names the runs after them, so a failure tells
// which face broke.
INSTANTIATE_TEST_SUITE_P(Caras, FilasClienteTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Tablet" : "Telefono"; });

} // namespace
} // namespace korvel::ui
