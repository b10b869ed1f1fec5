// The front door of the running program against the stand-in: start-up with a signed-in device, the
// operator's PIN typed with real keys, and the home screen with the operator session set.

#include "app/core/services/supabase_auth_bridge.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/platform/auth/auth_client.h"
#include "app/platform/secrets/secret_store.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/routing/app_gates.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/auth/pin_login_screen.h"
#include "app/presentation/startup/app_startup.h"
#include "app/presentation/widgets/pin/pin_keypad.h"
#include "tests/integration/session_state_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QRandomGenerator>
#include <QTest>

namespace korvel::test {
namespace {

using namespace Qt::StringLiterals;

// A device folder with `.env` pointing at the stand-in, the introduction already seen, and a business with
// an owner whose staff row has a PIN.
class FrontDoorTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        ASSERT_TRUE(_device.isValid());
        QFile env(_device.filePath(u"bundle.env"_s));
        ASSERT_TRUE(env.open(QIODevice::WriteOnly));
        env.write(platform().envText().toUtf8());
        env.close();
        QDir().mkpath(datos());
        platform::SettingsPreferences(datos() + u"/preferences.ini"_s)
            .setBool(QString::fromLatin1(ui::AppGates::kShowOnboardingKey), false);

        uid = nuevoId();
        telefono = u"+5255%1"_s.arg(QRandomGenerator::global()->bounded(10000000, 99999999));
        crearPerfil(uid, {{"display_name", "Marisol Ramírez"}, {"rol", "admin"}, {"telefono", telefono.toStdString()}});
        negocio = crearNegocio(u"Taquería de Prueba"_s, uid, {{"onboarding_completado", true}});
        admin->from("profiles").update({{"id_negocio", negocio.toStdString()}}).eq("id", uid).execute();
        admin->from("empleados_negocio")
            .insert({{"id", uid.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre_pos", "Marisol"},
                     {"rol", "admin"},
                     {"roles", Json::array({"admin"})},
                     {"pin_acceso", kPin}})
            .execute();
    }

    QString datos() const { return _device.filePath(u"datos"_s); }

    // Signs the device in as `uid` the way a finished sign-in leaves it: the session in the secret store.
    void signDeviceIn() {
        platform::PlatformConfig config = platform::PlatformConfig::fromEnvText(platform().envText().toStdString());
        platform::AuthClient auth(http, config, platform::makeSecretStore(datos()));
        auth.signInWithCustomToken(
            platform().mintToken({{"aud", "korvel-localplatform-custom"}, {"uid", uid.toStdString()}}).toStdString());
    }

    ui::StartupPaths paths() {
        ui::StartupPaths p;
        p.dataFolder = datos();
        p.bundledEnvFile = _device.filePath(u"bundle.env"_s);
        p.workingEnvFile = _device.filePath(u"none.env"_s);
        p.openLocalStore = [this](const QString& folder) -> platform::LocalStore& {
            _store = data::openLocalObjectStore(folder + u"/default.sqlite"_s);
            return *_store;
        };
        return p;
    }

    static QWidget* shown(ui::AppGates* gates) {
        auto* guard = gates->accessGuard();
        return guard ? guard->currentScreen() : nullptr;
    }
    static bool showing(ui::AppGates* gates, const QString& name) {
        auto* screen = shown(gates);
        return screen != nullptr && screen->objectName() == name;
    }

    static constexpr const char* kPin = "482915";
    QString uid;
    QString telefono;
    QString negocio;

private:
    QTemporaryDir _device;
    std::unique_ptr<platform::LocalStore> _store;
};

TEST_F(FrontDoorTest, StartUpThenThePinTypedOnKeysAndKeypadReachesHomeWithTheOperatorSet) {
    signDeviceIn();
    QMainWindow window;
    window.resize(1280, 800);
    ui::AppStartup startup(paths(), &window);
    ASSERT_EQ(startup.run(), ui::AppStartup::Outcome::running);
    window.show();
    auto* gates = window.findChild<ui::AppGates*>();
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
    for (const QChar digito : QString::fromLatin1(kPin).mid(2)) {
        QTest::mouseClick(keypad->digitKey(digito.digitValue()), Qt::LeftButton);
    }
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"HomeScreen"_s); }, std::chrono::seconds(20)))
        << (shown(gates) ? shown(gates)->objectName().toStdString() : "nothing");
    ASSERT_TRUE(operador->empleadoActivo().has_value());
    EXPECT_EQ(operador->empleadoActivo()->id, uid);
    EXPECT_EQ(operador->actingRole(), std::optional(domain::UserRole::admin));
    EXPECT_TRUE(operador->ingresoManual());
    EXPECT_FALSE(operador->sesionOfflinePendiente());
    EXPECT_TRUE(startup.container()->get<core::SupabaseAuthBridge>()->hasOperadorJwt());
    platform::SettingsPreferences prefs(datos() + u"/preferences.ini"_s);
    EXPECT_EQ(prefs.getString(u"active_empleado_id"_s), std::optional(uid));
    EXPECT_EQ(prefs.getString(u"active_empleado_rol"_s), std::optional(u"admin"_s));
    EXPECT_FALSE(prefs.contains(u"pin_intentos_fallidos"_s)) << "a login clears the wrong-PIN count";
    saveScreenshot(window, u"auth_home_after_pin"_s);

    // Logging out returns to the PIN screen and forgets the operator.
    operador->logoutEmpleado();
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }));
    EXPECT_FALSE(prefs.contains(u"active_empleado_id"_s));
}

} // namespace
} // namespace korvel::test
