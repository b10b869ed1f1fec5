// The front door of the running program against the stand-in: start-up with a signed-in device, the
// operator's PIN typed with real keys, and the home screen with the operator session set.

#include "app/core/services/supabase_auth_bridge.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/platform/auth/auth_client.h"
#include "app/platform/auth/auth_exception.h"
#include "app/platform/secrets/secret_store.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/routing/app_gates.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/auth/configurar_pin_screen.h"
#include "app/presentation/screens/auth/login_phone_screen.h"
#include "app/presentation/screens/auth/otp_screen.h"
#include "app/presentation/screens/auth/pin_login_screen.h"
#include "app/presentation/startup/app_startup.h"
#include "app/presentation/widgets/pin/pin_keypad.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/log_capture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace korvel::test {
namespace {

using namespace Qt::StringLiterals;

// Drives the running program through its sign-in routes with key and mouse events and follows the
// gates as they change screen. A test seeds its rows with the admin client, signs the device in or
// leaves it signed out, starts the program, and waits for the expected screen before it goes on.
// Two sessions build on each other: the device's account comes first, then the operator set by a
// PIN, and home shows once both are there. Results are read back from the providers in the
// program's container, the preferences file and the backend's tables.
class FrontDoorTest : public ProgramaTest {};

TEST_F(FrontDoorTest, StartUpThenThePinTypedOnKeysAndKeypadReachesHomeWithTheOperatorSet) {
    // The device's session has to be in place before the program starts, because start-up is what
    // finds it and goes to the PIN screen instead of the phone sign-in.
    signDeviceIn();
    const auto programa = arrancar();
    auto& window = programa->window;
    auto& startup = *programa->startup;
    auto* gates = programa->gates;
    ASSERT_NE(gates, nullptr);
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)))
        << (shown(gates) ? shown(gates)->objectName().toStdString() : "nothing");
    auto* pantalla = qobject_cast<ui::PinLoginScreen*>(shown(gates));
    ASSERT_NE(pantalla, nullptr);
    ASSERT_TRUE(waitUntil([&] { return pantalla->findChild<QLabel*>(u"tituloPin"_s)->text() == u"Marisol"_s; }))
        << pantalla->findChild<QLabel*>(u"tituloPin"_s)->text().toStdString() << " (the name at the point of sale)";
    saveScreenshot(window, u"auth_pin_login"_s);

    auto operador = startup.container()->get<ui::ActiveEmpleadoProvider>();
    // A wrong PIN first: refused by the platform, counted, the digits cleared.
    QTest::keyClicks(pantalla, u"111111"_s);
    // Not being busy could also be true before the check has begun; the count of 1 is what shows
    // that the refusal has arrived. With five attempts allowed, one failure leaves the 4 in the
    // message.
    ASSERT_TRUE(waitUntil([&] { return !pantalla->ocupado() && pantalla->bloqueo().intentosFallidos == 1; }));
    EXPECT_EQ(pantalla->findChild<QLabel*>(u"mensajePin"_s)->text(), u"PIN incorrecto. Te quedan 4 intentos."_s);
    EXPECT_TRUE(pantalla->pinIngresado().isEmpty());
    EXPECT_FALSE(operador->empleadoActivo().has_value());
    saveScreenshot(window, u"auth_pin_login_error"_s);

    // Three digits on the keyboard, one erased, the rest on the keypad.
    QTest::keyClicks(pantalla, u"489"_s);
    QTest::keyClick(pantalla, Qt::Key_Backspace);
    EXPECT_EQ(pantalla->pinIngresado(), u"48"_s);
    auto* keypad = pantalla->findChild<ui::PinKeypad*>();
    // The keyboard left 48 in the entry, so mid(2) adds just the last four digits. This holds only
    // while kPin begins with 48; another PIN in the fixture needs other keys above.
    for (const QChar digito : QString::fromLatin1(kPin).mid(2)) {
        QTest::mouseClick(keypad->digitKey(digito.digitValue()), Qt::LeftButton);
    }
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"HomeScreen"_s); }, std::chrono::seconds(20)))
        << (shown(gates) ? shown(gates)->objectName().toStdString() : "nothing");
    ASSERT_TRUE(operador->empleadoActivo().has_value());
    EXPECT_EQ(operador->empleadoActivo()->id, uid);
    EXPECT_EQ(operador->actingRole(), std::optional(domain::UserRole::admin));
    // Having an operator is not enough. The login must count as typed by hand, leave no offline
    // session pending, and leave the bridge holding an operator token for the backend.
    EXPECT_TRUE(operador->ingresoManual());
    EXPECT_FALSE(operador->sesionOfflinePendiente());
    EXPECT_TRUE(startup.container()->get<core::SupabaseAuthBridge>()->hasOperadorJwt());
    // A second preferences object on the program's own file, so these checks cover what was stored
    // and not just what the provider holds in memory. It is used again after the logout and must
    // show the key gone by then.
    platform::SettingsPreferences prefs(datos() + u"/preferences.ini"_s);
    EXPECT_EQ(prefs.getString(u"active_empleado_id"_s), std::optional(uid));
    EXPECT_EQ(prefs.getString(u"active_empleado_rol"_s), std::optional(u"admin"_s));
    EXPECT_FALSE(prefs.contains(u"pin_intentos_fallidos"_s)) << "a login clears the wrong-PIN count";
    saveScreenshot(window, u"auth_home_after_pin"_s);

    // Logging out returns to the PIN screen and forgets the operator.
    operador->logoutEmpleado();
    // The test asks for no screen: the gates follow the provider's change. The device is still
    // signed in, so they stop at the PIN and do not go back to the phone number.
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }));
    EXPECT_FALSE(prefs.contains(u"active_empleado_id"_s));
}

// Everything the program writes to its log while the test runs.
// The newcomer's road: phone number, the legal terms, the page on this machine sends the code (to the
// stand-in's log), a wrong code then the right one typed in the boxes, the PIN, the home screen. Neither the
// code nor the PIN ever reaches the program's log.
TEST_F(FrontDoorTest, PhoneNumberCodeAndPinReachHomeAndNoSecretIsLogged) {
    // Workers log too: the capture takes their lines under its own lock.
    const korvel::test::LogCapture registro;

    // The capture has to exist before the program starts, or the start-up lines would escape the
    // check at the end. Nobody signed the device in, so the gates open on the phone screen.
    const auto programa = arrancar();
    auto& window = programa->window;
    auto& startup = *programa->startup;
    auto* gates = programa->gates;
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"LoginPhoneScreen"_s); }));
    auto* login = qobject_cast<ui::LoginPhoneScreen*>(shown(gates));
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(login->modoQr()) << "the screen opens in phone mode";
    QTest::qWait(100);
    saveScreenshot(window, u"auth_login_phone"_s);

    auto* campo = login->findChild<QLineEdit*>(u"campoTelefono"_s);
    auto* enviar = login->findChild<QPushButton*>(u"enviarCodigo"_s);
    // Five digits once the space is left out, below the minimum of ten. The error is read without
    // a wait, so the field has to be checked during the click itself, before anything is sent.
    QTest::keyClicks(campo, u"55 123"_s);
    QTest::mouseClick(enviar, Qt::LeftButton);
    EXPECT_EQ(login->findChild<QLabel*>(u"errorTelefono"_s)->text(), u"Mínimo 10 dígitos"_s);
    campo->clear();
    // Leaves out the first three characters of telefono and types the rest with spaces, as a
    // person would: for a number of thirteen characters, groups of two, four and four. The spaces
    // must not count against the number.
    QTest::keyClicks(campo, telefono.mid(3, 2) + u" "_s + telefono.mid(5, 4) + u" "_s + telefono.mid(9));
    QTest::mouseClick(enviar, Qt::LeftButton);
    QDialog* terminos = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (terminos = window.findChild<QDialog*>(u"LegalTermsDialog"_s)) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return terminos->isVisible(); }));
    saveScreenshot(*terminos, u"auth_legal_terms"_s);
    // QDialog closes on Escape by default, so the dialog has to override that. Otherwise the terms
    // could be dismissed without an answer.
    QTest::keyClick(terminos, Qt::Key_Escape);
    EXPECT_TRUE(terminos->isVisible()) << "only the two buttons answer the terms";
    QTest::mouseClick(terminos->findChild<QPushButton*>(u"aceptarTerminos"_s), Qt::LeftButton);

    ASSERT_TRUE(waitUntil([&] { return login->pantallaCodigo() != nullptr; }, std::chrono::seconds(20)))
        << (shown(gates) == login) << login->enviando() << login->esperandoNavegador()
        << registro.joined().toStdString() << [&] {
               // GoogleTest evaluates the streamed values only when the assertion fails, so this
               // walk over the labels does not run on a pass. On a failure it records the texts
               // the window was showing.
               QStringList textos;
               for (auto* l : window.findChildren<QLabel*>()) {
                   if (l->isVisible() && !l->text().isEmpty()) {
                       textos << l->text();
                   }
               }
               return textos.join(u" | "_s).toStdString();
           }();
    ui::OtpScreen* otp = login->pantallaCodigo();
    EXPECT_FALSE(login->enviando());
    const QString codigo = codigoEnviado();
    ASSERT_EQ(codigo.size(), 6);
    // Raises the last digit by one and wraps 9 to 0, so 482139 becomes 482130. The result is sure
    // to be wrong, still has six digits, and differs from the right code in the last box alone.
    const QString equivocado = codigo.left(5) + QString::number((codigo.at(5).digitValue() + 1) % 10);
    QTest::keyClicks(otp->caja(0), equivocado.left(1));
    // Each digit goes straight to its own box, so the test does not rely on the focus moving on by
    // itself. No button is pressed afterwards: the sixth digit starts the check.
    for (int i = 1; i < 6; ++i) {
        QTest::keyClicks(otp->caja(i), equivocado.mid(i, 1));
    }
    ASSERT_TRUE(waitUntil([&] { return !otp->verificando(); }, std::chrono::seconds(20)));
    EXPECT_EQ(otp->errorTexto(), u"Código incorrecto. Intenta de nuevo."_s);
    EXPECT_EQ(otp->otp(), equivocado) << "the digits stay after a failure";
    saveScreenshot(window, u"auth_otp_error"_s);
    // The failed digits stay in the boxes and the first five are right, so replacing the last one
    // is enough. Typing it makes the code complete again, which starts a second check.
    otp->caja(5)->setFocus();
    QTest::keyClick(otp->caja(5), Qt::Key_Backspace);
    QTest::keyClicks(otp->caja(5), codigo.right(1));

    // The code signs in the device, not the person at it, so the PIN is still asked for before
    // home.
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)))
        << (shown(gates) ? shown(gates)->objectName().toStdString() : "nothing");
    auto* pantalla = qobject_cast<ui::PinLoginScreen*>(shown(gates));
    typePin(pantalla);
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"HomeScreen"_s); }, std::chrono::seconds(20)))
        << (shown(gates) ? shown(gates)->objectName().toStdString() : "nothing");
    auto operador = startup.container()->get<ui::ActiveEmpleadoProvider>();
    ASSERT_TRUE(operador->empleadoActivo().has_value());
    EXPECT_EQ(operador->actingRole(), std::optional(domain::UserRole::admin));

    // Searched at the very end, when the capture holds the lines of both the code step and the PIN
    // step. A search made earlier would miss what the PIN login writes.
    for (const QString& linea : registro.lines()) {
        EXPECT_FALSE(linea.contains(codigo)) << linea.toStdString();
        EXPECT_FALSE(linea.contains(QString::fromLatin1(kPin))) << linea.toStdString();
    }
}

// QR linking: the code the screen shows is authorised by the business's administrator from a phone; the waiting
// device signs in with the token in the code's node as a terminal of that business, the node is removed, and
// the token does not serve a second time.
TEST_F(FrontDoorTest, QrCodeAuthorisedByTheAdministratorSignsTheTerminalInOnce) {
    const auto programa = arrancar();
    auto* gates = programa->gates;
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"LoginPhoneScreen"_s); }));
    auto* login = qobject_cast<ui::LoginPhoneScreen*>(shown(gates));
    QTest::mouseClick(login->findChild<QPushButton*>(u"vincularQr"_s), Qt::LeftButton);
    ASSERT_TRUE(login->modoQr());
    const QString codigo = login->codigoQr();
    ASSERT_EQ(codigo.size(), 6);
    // Rules out a leading zero: a code such as 012345 has six characters but reads as 12345. The
    // label then splits the code in two, 482139 as "482 139", while codigoQr() keeps it unbroken.
    EXPECT_GE(codigo.toInt(), 100000);
    EXPECT_EQ(login->findChild<QLabel*>(u"codigoQr"_s)->text(), codigo.left(3) + u" "_s + codigo.mid(3));
    QTest::qWait(100);
    saveScreenshot(programa->window, u"auth_login_qr"_s);

    // Plays the administrator's phone: posts the code and the business under an ID token minted
    // for the given user. The fields sit inside "data", the envelope that Firebase callable
    // functions expect. The response is returned as it came, so the caller can check a refusal as
    // well as a success.
    auto autorizar = [&](const QString& quien) {
        platform::HttpRequest pedido;
        pedido.method = platform::HttpMethod::Post;
        pedido.url = platform().firebaseFunctionsUrl.toStdString() + "/authorizeqrsession";
        pedido.setHeader("Content-Type", "application/json");
        pedido.setHeader("Authorization", "Bearer " + platform().mintIdToken(quien).toStdString());
        pedido.body = Json({{"data",
                             {{"sessionId", codigo.toStdString()},
                              {"idNegocio", negocio.toStdString()},
                              {"nombreTerminal", "Caja 2"},
                              {"tipoTerminal", "pos"}}}})
                          .dump();
        return http->send(pedido);
    };
    // Somebody who is not an administrator of the business cannot authorise it.
    const QString extrano = nuevoId();
    crearPerfil(extrano, {{"display_name", "Extraño"}, {"rol", "cajero"}});
    // This token is as genuine as the administrator's, so the 403 is about the role and not about
    // the sign-in. The refusal must also leave the code usable, since the administrator authorises
    // the same one next.
    EXPECT_EQ(autorizar(extrano).status, 403);
    const auto respuesta = autorizar(uid);
    ASSERT_EQ(respuesta.status, 200) << respuesta.body;
    std::string token;
    {
        platform::HttpRequest lectura;
        lectura.url = platform().firebaseDatabaseUrl.toStdString() + "/qr_auth/" + codigo.toStdString() + ".json";
        token = Json::parse(http->send(lectura).body).value("token", std::string());
    }

    // Nothing is clicked after the code shows: the program has to notice the authorisation by
    // itself, sign in with the token and move on.
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)))
        << (shown(gates) ? shown(gates)->objectName().toStdString() : "nothing");
    auto auth = programa->startup->container()->get<platform::AuthClient>();
    ASSERT_TRUE(auth->currentUser().has_value());
    // The device gets an account of its own, with a uid that begins with term_. It must not end up
    // signed in as the administrator who authorised it.
    EXPECT_TRUE(QString::fromStdString(auth->currentUser()->uid).startsWith(u"term_"_s));
    EXPECT_TRUE(programa->startup->container()->get<core::SupabaseAuthBridge>()->isTerminalSession());
    ASSERT_TRUE(waitUntil([&] {
        platform::HttpRequest lectura;
        lectura.url = platform().firebaseDatabaseUrl.toStdString() + "/qr_auth/" + codigo.toStdString() + ".json";
        const auto r = http->send(lectura);
        // Firebase's Realtime Database answers a read of a missing path with status 200 and the
        // body null, so the status alone would not show that the node is gone.
        return r.status != 200 || r.body == "null";
    })) << "the node is removed once the terminal acknowledged it";
    // Read right after the authorisation; the screen may in rare runs have consumed the node even sooner.
    if (!token.empty()) {
        // A second client with its own secret store under /otro, so that trying the token again
        // cannot disturb the session the program has just stored.
        platform::PlatformConfig config = platform::PlatformConfig::fromEnvText(platform().envText().toStdString());
        platform::AuthClient otro(http, config, platform::makeSecretStore(datos() + u"/otro"_s));
        EXPECT_THROW(otro.signInWithCustomToken(token), platform::AuthException) << "the token serves once";
    }
}

// A waiter who also charges chooses the role of the shift after his PIN: with no register open the waiter
// tile is blocked (a tap only warns), the cashier tile opens the shift as cashier.
TEST_F(FrontDoorTest, AWaiterWhoAlsoChargesChoosesTheRoleOfTheShift) {
    const QString mesero = nuevoId();
    crearPerfil(mesero, {{"display_name", "Pedro"}, {"rol", "mesero"}, {"id_negocio", negocio.toStdString()}});
    // The row's main role is mesero, but roles lists cajero too. That second entry is what brings
    // up the chooser after the PIN; with a single role there would be nothing to choose.
    admin->from("empleados_negocio")
        .insert({{"id", mesero.toStdString()},
                 {"id_negocio", negocio.toStdString()},
                 {"nombre_pos", "Pedro"},
                 {"rol", "mesero"},
                 {"roles", Json::array({"mesero", "cajero"})},
                 {"pin_acceso", "731904"}})
        .execute();
    signDeviceIn();
    const auto programa = arrancar();
    auto* gates = programa->gates;
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)));
    QTest::keyClicks(shown(gates), u"731904"_s);
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"SelectorRolTurnoScreen"_s); }, std::chrono::seconds(20)))
        << (shown(gates) ? shown(gates)->objectName().toStdString() : "nothing");
    auto operador = programa->startup->container()->get<ui::ActiveEmpleadoProvider>();
    platform::SettingsPreferences prefs(datos() + u"/preferences.ini"_s);
    EXPECT_FALSE(prefs.contains(u"active_empleado_id"_s)) << "written once the role is chosen";
    // The gates can build the chooser again when the session or the register state notifies, so a tile is
    // looked up on the screen shown at that moment, never through a pointer kept from before.
    auto tile = [&](const QString& nombre) -> QWidget* {
        QWidget* pantalla = shown(gates);
        return pantalla != nullptr ? pantalla->findChild<QWidget*>(nombre) : nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return tile(u"rol_mesero"_s) != nullptr; }));
    auto* tileMesero = tile(u"rol_mesero"_s);
    // Both properties hold at once: mesero is the role in the staff row, and it is blocked while
    // no register is open. The badge can show just one of the two, and the current role wins.
    EXPECT_TRUE(tileMesero->property("bloqueado").toBool());
    EXPECT_TRUE(tileMesero->property("actual").toBool());
    EXPECT_EQ(tileMesero->findChild<QLabel*>(u"insignia"_s)->text(), u"Rol actual"_s)
        << "the current tile never reads Caja cerrada";
    QTest::qWait(100);
    saveScreenshot(programa->window, u"auth_selector_rol"_s);
    ASSERT_TRUE(waitUntil([&] { return tile(u"rol_mesero"_s) != nullptr; }));
    QTest::mouseClick(tile(u"rol_mesero"_s), Qt::LeftButton);
    // A tap that only warns leaves the screen as it was, so there is no change to wait for. The
    // pause gives a mistaken switch the time to happen before the check.
    QTest::qWait(50);
    EXPECT_TRUE(showing(gates, u"SelectorRolTurnoScreen"_s)) << "a blocked role only warns";
    ASSERT_TRUE(waitUntil([&] { return tile(u"rol_cajero"_s) != nullptr; }));
    QTest::mouseClick(tile(u"rol_cajero"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"HomeScreen"_s); }, std::chrono::seconds(20)))
        << (shown(gates) ? shown(gates)->objectName().toStdString() : "nothing");
    // The shift runs with the chosen role although the row's main role is still mesero. The choice
    // is stored with the operator's id, so both keys are checked.
    EXPECT_EQ(operador->actingRole(), std::optional(domain::UserRole::cajero));
    EXPECT_EQ(prefs.getString(u"active_empleado_id"_s), std::optional(mesero));
    EXPECT_EQ(prefs.getString(u"active_empleado_rol"_s), std::optional(u"cajero"_s));
}

// An administrator of the business without a staff row sets a PIN on the set-up screen: Enter does nothing,
// Delete erases, a mismatch and a PIN another employee holds start over, then a new PIN opens the shift.
TEST_F(FrontDoorTest, AnAdministratorWithoutAPinSetsOneAndReachesHome) {
    const QString nuevo = nuevoId();
    crearPerfil(nuevo, {{"display_name", "Sofía Admin"}, {"rol", "admin"}, {"id_negocio", negocio.toStdString()}});
    signDeviceIn(nuevo);
    const auto programa = arrancar();
    auto* gates = programa->gates;
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"ConfigurarPinScreen"_s); }, std::chrono::seconds(20)))
        << (shown(gates) ? shown(gates)->objectName().toStdString() : "nothing");
    auto* pantalla = qobject_cast<ui::ConfigurarPinScreen*>(shown(gates));
    ASSERT_NE(pantalla, nullptr);
    auto* titulo = pantalla->findChild<QLabel*>(u"tituloConfigurarPin"_s);
    auto* subtitulo = pantalla->findChild<QLabel*>(u"subtituloConfigurarPin"_s);
    auto* error = pantalla->findChild<QLabel*>(u"errorConfigurarPin"_s);
    EXPECT_EQ(titulo->text(), u"Configura tu PIN de acceso"_s);
    ASSERT_TRUE(waitUntil([&] { return subtitulo->text().contains(u"Taquería de Prueba"_s); }))
        << subtitulo->text().toStdString() << " (the branch's name)";
    QTest::qWait(100);
    saveScreenshot(programa->window, u"auth_configurar_pin"_s);

    // Return is tried on an empty entry and again on a partial one. Neither may submit, move to
    // the confirmation or change the digits.
    QTest::keyClick(pantalla, Qt::Key_Return);
    QTest::keyClicks(pantalla, u"12"_s);
    QTest::keyClick(pantalla, Qt::Key_Return);
    EXPECT_EQ(pantalla->entrada(), u"12"_s) << "Enter does nothing";
    // Delete takes off the last digit just as Backspace does: 12 becomes 1, and then nothing. The
    // entry has to end up empty, or the six digits typed next would be split at the wrong place.
    QTest::keyClick(pantalla, Qt::Key_Delete);
    EXPECT_EQ(pantalla->entrada(), u"1"_s);
    QTest::keyClick(pantalla, Qt::Key_Backspace);
    EXPECT_TRUE(pantalla->entrada().isEmpty());

    QTest::keyClicks(pantalla, u"135790"_s);
    // The sixth digit moves to the confirmation without Enter. The entry is emptied for it, while
    // the screen keeps the first PIN for the comparison.
    EXPECT_TRUE(pantalla->confirmando());
    EXPECT_TRUE(pantalla->entrada().isEmpty());
    EXPECT_EQ(titulo->text(), u"Confirma tu PIN"_s);
    EXPECT_EQ(subtitulo->text(), u"Ingresa nuevamente los mismos 6 dígitos para confirmar."_s);
    saveScreenshot(programa->window, u"auth_configurar_pin_confirmar"_s);
    QTest::keyClicks(pantalla, u"135791"_s);
    // 135791 differs from 135790 in the last digit. The mismatch goes back to the first step and
    // not just to the confirmation, so the next attempt needs twelve digits again.
    EXPECT_FALSE(pantalla->confirmando());
    EXPECT_EQ(error->text().toStdString(), "Los PIN no coinciden. Intenta de nuevo.");
    saveScreenshot(programa->window, u"auth_configurar_pin_no_coinciden"_s);

    // The owner's PIN: refused by the backend, both steps start over.
    QTest::keyClicks(pantalla, QString::fromLatin1(kPin));
    // The two entries agree, so the screen's own comparison passes and only the backend can tell
    // that the PIN is taken. That is why an answer has to be waited for here and not after the
    // mismatch.
    QTest::keyClicks(pantalla, QString::fromLatin1(kPin));
    ASSERT_TRUE(waitUntil([&] { return !pantalla->guardando(); }, std::chrono::seconds(20)));
    EXPECT_EQ(error->text().toStdString(), "Ese PIN ya está en uso en el negocio. Elige otro PIN de 6 dígitos.");
    EXPECT_FALSE(pantalla->confirmando());
    EXPECT_TRUE(pantalla->entrada().isEmpty());
    saveScreenshot(programa->window, u"auth_configurar_pin_duplicado"_s);

    auto* keypad = pantalla->findChild<ui::PinKeypad*>();
    // One round for the entry and one for the confirmation, this time on the keypad, so that the
    // mouse is shown to feed the same two steps as the keys.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const QChar digito : u"246813"_s) {
            QTest::mouseClick(keypad->digitKey(digito.digitValue()), Qt::LeftButton);
        }
    }
    // The error label belongs to the set-up screen, so the message reads it only while that screen
    // still shows. Once the gates have replaced it, the pointer may no longer be valid.
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"HomeScreen"_s); }, std::chrono::seconds(20)))
        << (shown(gates) ? shown(gates)->objectName().toStdString() : "nothing") << " "
        << (showing(gates, u"ConfigurarPinScreen"_s) ? error->text().toStdString() : "");
    auto operador = programa->startup->container()->get<ui::ActiveEmpleadoProvider>();
    ASSERT_TRUE(operador->empleadoActivo().has_value());
    EXPECT_EQ(operador->empleadoActivo()->id, nuevo);
    EXPECT_EQ(operador->actingRole(), std::optional(domain::UserRole::admin));
    // This administrator had no staff row, so saving the PIN had to create one, and these are the
    // values it starts with: weekly pay, ten minutes of tolerance and working days 1 to 6.
    const Json fila = admin->from("empleados_negocio")
                          .select("rol, periodo_pago, tolerancia_minutos, dias_laborales, tiene_pin_acceso")
                          .eq("id", nuevo)
                          .eq("id_negocio", negocio)
                          .single();
    EXPECT_EQ(fila["rol"], "admin");
    EXPECT_EQ(fila["periodo_pago"], "semanal");
    EXPECT_EQ(fila["tolerancia_minutos"], 10);
    EXPECT_EQ(fila["dias_laborales"], Json::array({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(fila["tiene_pin_acceso"], true);
}

// A staff row that exists without a PIN keeps its pay, period and hours: only the PIN is added.
TEST_F(FrontDoorTest, ThePinSetUpOfAnExistingRowKeepsItsPayAndHours) {
    const QString nuevo = nuevoId();
    crearPerfil(nuevo, {{"display_name", "Sofía Admin"}, {"rol", "admin"}, {"id_negocio", negocio.toStdString()}});
    // The period and the tolerance differ on purpose from those a new row gets, quincenal against
    // semanal and 25 against 10, so a save that wrote the starting values over this row would
    // show.
    admin->from("empleados_negocio")
        .insert({{"id", nuevo.toStdString()},
                 {"id_negocio", negocio.toStdString()},
                 {"nombre_pos", "Sofía"},
                 {"rol", "admin"},
                 {"roles", Json::array({"admin"})},
                 {"sueldo_base", 3200.5},
                 {"periodo_pago", "quincenal"},
                 {"hora_inicio", "07:00"},
                 {"hora_fin", "23:00"},
                 {"tolerancia_minutos", 25}})
        .execute();
    signDeviceIn(nuevo);
    const auto programa = arrancar();
    auto* gates = programa->gates;
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"ConfigurarPinScreen"_s); }, std::chrono::seconds(20)))
        << (shown(gates) ? shown(gates)->objectName().toStdString() : "nothing");
    auto* pantalla = qobject_cast<ui::ConfigurarPinScreen*>(shown(gates));
    // Twelve digits in one go: the first 975310 is the entry, the second its confirmation. It
    // works without a pause because the step changes while the sixth key is being handled.
    QTest::keyClicks(pantalla, u"975310975310"_s);
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"HomeScreen"_s); }, std::chrono::seconds(20)))
        << (shown(gates) == pantalla ? pantalla->errorTexto().value_or(QString()).toStdString() : "");
    const Json fila = admin->from("empleados_negocio")
                          .select("nombre_pos, sueldo_base, periodo_pago, hora_inicio, hora_fin, tolerancia_minutos, "
                                  "tiene_pin_acceso")
                          .eq("id", nuevo)
                          .eq("id_negocio", negocio)
                          .single();
    EXPECT_EQ(fila["nombre_pos"], "Sofía");
    EXPECT_DOUBLE_EQ(fila["sueldo_base"].get<double>(), 3200.5);
    EXPECT_EQ(fila["periodo_pago"], "quincenal");
    // Compares hours and minutes alone, so a time that comes back with seconds, such as 07:00:00,
    // matches as well.
    EXPECT_TRUE(QString::fromStdString(fila["hora_inicio"].get<std::string>()).startsWith(u"07:00"_s));
    EXPECT_TRUE(QString::fromStdString(fila["hora_fin"].get<std::string>()).startsWith(u"23:00"_s));
    EXPECT_EQ(fila["tolerancia_minutos"], 25);
    EXPECT_EQ(fila["tiene_pin_acceso"], true);
}

// A fleet's manager whose fleet has no PIN sets it: it is stored hashed on the fleet, and no staff row is made.
TEST_F(FrontDoorTest, AFleetManagerSetsTheFleetsPinStoredHashed) {
    const QString gerente = nuevoId();
    crearPerfil(gerente, {{"display_name", "Gerente Rayo"}, {"rol", "fleet_manager"}});
    const QString flotilla = nuevoId();
    // The fleet is tied to its manager through id_administrador and is stored without a PIN, which
    // is what sends the manager to the set-up screen after start-up.
    admin->from("flotillas")
        .insert({{"id", flotilla.toStdString()}, {"id_administrador", gerente.toStdString()}, {"nombre", "Rayo"}})
        .execute();
    signDeviceIn(gerente);
    const auto programa = arrancar();
    auto* gates = programa->gates;
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"ConfigurarPinScreen"_s); }, std::chrono::seconds(20)))
        << (shown(gates) ? shown(gates)->objectName().toStdString() : "nothing");
    auto* subtitulo = shown(gates)->findChild<QLabel*>(u"subtituloConfigurarPin"_s);
    EXPECT_TRUE(subtitulo->text().contains(u"¡Bienvenido a Flotilla!"_s)) << subtitulo->text().toStdString();
    QTest::keyClicks(shown(gates), u"864200864200"_s);
    // Waits just for the set-up screen to go, whichever screen comes next. By then the PIN must
    // have been saved, as the fleet is read right after.
    ASSERT_TRUE(waitUntil([&] { return !showing(gates, u"ConfigurarPinScreen"_s); }, std::chrono::seconds(20)));
    const Json guardado = admin->from("flotillas").select("pin_acceso, tiene_pin").eq("id", flotilla).single();
    EXPECT_EQ(guardado["tiene_pin"], true);
    EXPECT_TRUE(QString::fromStdString(guardado["pin_acceso"].get<std::string>()).startsWith(u"$2"_s)) << "hashed";
    // A fleet's PIN lives on the fleet. A staff row here would mean that the set-up had taken the
    // path of a business administrator.
    EXPECT_EQ(admin->from("empleados_negocio").select("id").eq("id", gerente).execute().size(), 0u);
}

// Unlinking from the PIN screen's options: "Cancelar" changes nothing; "Desvincular" removes the lockout
// keys, the operator and the business session, and the phone sign-in shows.
TEST_F(FrontDoorTest, UnlinkingTheTerminalReturnsToThePhoneSignIn) {
    signDeviceIn();
    const auto programa = arrancar();
    auto* gates = programa->gates;
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)));
    auto* pantalla = qobject_cast<ui::PinLoginScreen*>(shown(gates));
    // One wrong PIN leaves a lockout count in the preferences.
    QTest::keyClicks(pantalla, u"111111"_s);
    ASSERT_TRUE(waitUntil([&] { return !pantalla->ocupado() && pantalla->bloqueo().intentosFallidos == 1; }));
    platform::SettingsPreferences prefs(datos() + u"/preferences.ini"_s);
    // The count and the selected business are required to be there first; without them, finding
    // both gone at the end would prove nothing.
    ASSERT_TRUE(prefs.contains(u"pin_intentos_fallidos"_s));
    auto bridge = programa->startup->container()->get<core::SupabaseAuthBridge>();
    ASSERT_TRUE(bridge->idNegocioSeleccionado().has_value());

    // Goes from the options button through the menu to the dialog and returns the one that shows,
    // or null. It runs twice, once to cancel and once to confirm. It uses EXPECT because the
    // ASSERT macros need a function that returns void, so the caller has to check the result
    // before using it.
    auto abrirDialogo = [&]() -> QWidget* {
        auto* opciones = pantalla->findChild<QToolButton*>(u"opcionesTerminal"_s);
        EXPECT_NE(opciones, nullptr);
        EXPECT_EQ(opciones->toolTip(), u"Opciones de terminal"_s);
        // The options stay disabled while the operator is still loading (a restore may land after the PIN's
        // answer); a click then is ignored.
        EXPECT_TRUE(waitUntil([&] { return opciones->isEnabled() && !pantalla->ocupado(); }, std::chrono::seconds(20)));
        QTest::mouseClick(opciones, Qt::LeftButton);
        auto* menu = opciones->findChild<QMenu*>(u"menuTerminal"_s);
        EXPECT_TRUE(waitUntil([&] { return menu->isVisible(); }));
        QAction* accion = menu->actions().value(0);
        EXPECT_EQ(accion->text(), u"Desvincular terminal del negocio"_s);
        // QMenu paints its entries itself and they are not widgets of their own, so the click goes
        // to the menu at the centre of the entry's rectangle.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(accion).center());
        QWidget* dialogo = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            // The cancelled dialog may still be among the window's children on the second run, so
            // only one that is visible counts.
            for (auto* d : programa->window.findChildren<QWidget*>(u"dialogoDesvincular"_s)) {
                if (d->isVisible()) {
                    dialogo = d;
                }
            }
            return dialogo != nullptr;
        }));
        return dialogo;
    };
    QWidget* dialogo = abrirDialogo();
    ASSERT_NE(dialogo, nullptr);
    EXPECT_EQ(dialogo->findChild<QLabel*>(u"tituloDesvincular"_s)->text(), u"¿Desvincular terminal del negocio?"_s);
    QTest::qWait(300);
    saveScreenshot(programa->window, u"auth_desvincular"_s);
    // Closing may hide the dialog or delete it, and either counts as closed. QPointer turns null
    // on deletion, where a plain pointer would be left dangling in the wait below.
    QPointer<QWidget> abierto(dialogo);
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"cancelarDesvincular"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return abierto.isNull() || !abierto->isVisible(); }));
    EXPECT_TRUE(prefs.contains(u"pin_intentos_fallidos"_s)) << "Cancelar changes nothing";
    EXPECT_TRUE(showing(gates, u"PinLoginScreen"_s));

    dialogo = abrirDialogo();
    ASSERT_NE(dialogo, nullptr);
    QTest::mouseClick(dialogo->findChild<QPushButton*>(u"confirmarDesvincular"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"LoginPhoneScreen"_s); }, std::chrono::seconds(20)))
        << (shown(gates) ? shown(gates)->objectName().toStdString() : "nothing");
    platform::SettingsPreferences despues(datos() + u"/preferences.ini"_s);
    // Only the failure count is known to have existed before. The other keys must be absent
    // whether or not they were ever written.
    for (const QString& clave : {u"pin_intentos_fallidos"_s, u"pin_nivel_penalizacion"_s,
                                 u"pin_bloqueado_hasta_epoch"_s, u"active_empleado_id"_s}) {
        EXPECT_FALSE(despues.contains(clave)) << clave.toStdString();
    }
    auto operador = programa->startup->container()->get<ui::ActiveEmpleadoProvider>();
    // Unlinking has to reach each layer: the operator, the business and session the bridge holds,
    // and the platform account. The bridge is the one fetched before the unlinking, so the change
    // is seen on the object the program shares.
    EXPECT_FALSE(operador->empleadoActivo().has_value());
    EXPECT_FALSE(bridge->idNegocioSeleccionado().has_value());
    EXPECT_FALSE(bridge->uidSesionDev().has_value());
    EXPECT_FALSE(programa->startup->container()->get<platform::AuthClient>()->currentUser().has_value());
}

} // namespace
} // namespace korvel::test
