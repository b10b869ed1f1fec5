#pragma once

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/platform/auth/auth_client.h"
#include "app/platform/documents/file_dialog_service.h"
#include "app/platform/escpos/virtual_printer.h"
#include "app/platform/link_opener.h"
#include "app/platform/media/image_picker.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/platform/realtime/realtime_database.h"
#include "app/platform/secrets/secret_store.h"
#include "app/presentation/routing/app_gates.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/auth/pin_login_screen.h"
#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_vista.h"
#include "app/presentation/screens/cobro/widgets/dialog/cobro_dialog.h"
#include "app/presentation/screens/home/home_screen.h"
#include "app/presentation/startup/app_startup.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/widgets/pos/cart/dialogos_pedido.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/integration/session_state_fixture.h"
#include "tests/support/apertura_caja.h"
#include "tests/support/trabajos_de_fondo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QMainWindow>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <map>

namespace korvel::test {

using namespace Qt::StringLiterals;

// The running program against the stand-in: a device folder with `.env` pointing at the stand-in, the introduction
// already seen, and a business with an owner whose staff row has a PIN.
class ProgramaTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        ASSERT_TRUE(_device.isValid());
        // As the program starts: its fonts and light theme, so the screenshots show what a person sees.
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        QFile env(_device.filePath(u"bundle.env"_s));
        ASSERT_TRUE(env.open(QIODevice::WriteOnly));
        env.write(platform().envText().toUtf8());
        env.close();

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
        prepararDispositivo(datos());
    }

    QString datos() const { return _device.filePath(u"datos"_s); }

    // The program reaches the backend at `url` (a proxy in front of the stand-in); the sign-in service stays direct.
    void backendEn(const std::string& url) {
        QFile env(_device.filePath(u"bundle.env"_s));
        ASSERT_TRUE(env.open(QIODevice::WriteOnly | QIODevice::Truncate));
        env.write(
            platform()
                .envText()
                .replace(u"SUPABASE_URL="_s + platform().supabaseUrl, u"SUPABASE_URL="_s + QString::fromStdString(url))
                .toUtf8());
    }

    // A device's data folder as the first start finds it: the introduction and the selling screen's first-use
    // tour already seen (the journey meets both).
    void prepararDispositivo(const QString& carpetaDatos) const {
        QDir().mkpath(carpetaDatos);
        platform::SettingsPreferences prefs(carpetaDatos + u"/preferences.ini"_s);
        prefs.setBool(QString::fromLatin1(ui::AppGates::kShowOnboardingKey), false);
        prefs.setBool(ui::HomeScreen::claveTour(negocio), true);
    }

    // A staff member of the business with a profile and a PIN of their own; returns their id.
    QString crearEmpleado(const std::string& nombre, const std::string& rol, const std::string& pin) {
        const QString id = nuevoId();
        crearPerfil(id, {{"display_name", nombre}, {"rol", rol}, {"id_negocio", negocio.toStdString()}});
        admin->from("empleados_negocio")
            .insert({{"id", id.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre_pos", nombre},
                     {"rol", rol},
                     {"roles", Json::array({rol})},
                     {"pin_acceso", pin}})
            .execute();
        return id;
    }

    // Signs the device in as `uid` the way a finished sign-in leaves it: the session in the secret store.
    // As `uid` unless another user is named.
    // `carpetaDatos`: another device's data folder (none: this device's).
    void signDeviceIn(const QString& quien = {}, const QString& carpetaDatos = {}) {
        platform::PlatformConfig config = platform::PlatformConfig::fromEnvText(platform().envText().toStdString());
        platform::AuthClient auth(http, config,
                                  platform::makeSecretStore(carpetaDatos.isEmpty() ? datos() : carpetaDatos));
        const QString usuario = quien.isEmpty() ? uid : quien;
        auth.signInWithCustomToken(
            platform()
                .mintToken({{"aud", "korvel-localplatform-custom"}, {"uid", usuario.toStdString()}})
                .toStdString());
    }

    ui::StartupPaths paths(const QString& carpetaDatos = {}) {
        ui::StartupPaths p;
        p.dataFolder = carpetaDatos.isEmpty() ? datos() : carpetaDatos;
        p.bundledEnvFile = _device.filePath(u"bundle.env"_s);
        p.workingEnvFile = _device.filePath(u"none.env"_s);
        p.fileDialogs = dialogosArchivo;
        p.imagePicker = selectorImagenes;
        p.linkOpener = enlaces;
        p.openLocalStore = [this](const QString& folder) -> platform::LocalStore& {
            esperarTrabajosDeFondo();
            auto& store = _stores[folder];
            store = data::openLocalObjectStore(folder + u"/default.sqlite"_s);
            return *store;
        };
        return p;
    }

    // The program started in a 1280×800 window, as a person sees it.
    struct Programa {
        QMainWindow window;
        std::unique_ptr<ui::AppStartup> startup;
        ui::AppGates* gates = nullptr;
    };
    // `carpetaDatos`: a second device's data folder (none: this device's).
    std::unique_ptr<Programa> arrancar(const QString& carpetaDatos = {}) {
        auto programa = std::make_unique<Programa>();
        programa->window.resize(1280, 800);
        programa->startup = std::make_unique<ui::AppStartup>(paths(carpetaDatos), &programa->window);
        EXPECT_EQ(programa->startup->run(), ui::AppStartup::Outcome::running);
        programa->window.show();
        programa->gates = programa->window.findChild<ui::AppGates*>();
        EXPECT_NE(programa->gates, nullptr);
        return programa;
    }

    // Closes the program as the host does once its event loop ended: the window goes (it owns the start-up and so
    // every service), then what was deferred is deleted. Names the widgets made since `antes` that are still alive:
    // each would be destroyed after the application itself, the crash that follows a clean exit.
    static QStringList cerrarComoElAnfitrion(std::unique_ptr<Programa> programa, const QWidgetList& antes) {
        (void)programa->startup.release(); // the window's child, as in the host
        programa->window.close();
        programa.reset();
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        QStringList vivos;
        for (QWidget* w : QApplication::allWidgets()) {
            if (!antes.contains(w)) {
                vivos << QString::fromLatin1(w->metaObject()->className()) + u" "_s + w->objectName();
            }
        }
        return vivos;
    }

    static QWidget* shown(ui::AppGates* gates) {
        auto* guard = gates->accessGuard();
        return guard ? guard->currentScreen() : nullptr;
    }
    static bool showing(ui::AppGates* gates, const QString& name) {
        auto* screen = shown(gates);
        return screen != nullptr && screen->objectName() == name;
    }
    // The texts of the notices shown in `ventana`.
    static QStringList avisos(QWidget* ventana) {
        QStringList textos;
        for (auto* barra : ventana->findChildren<ui::SnackBar*>()) {
            textos << barra->text();
        }
        return textos;
    }

    // The last code the stand-in "sent" to the phone (its log is the SMS).
    QString codigoEnviado() const {
        QFile log(platform().logFile);
        if (!log.open(QIODevice::ReadOnly)) {
            return {};
        }
        const QRegularExpression linea(u"sign-in code for %1: (\\d{6})"_s.arg(QRegularExpression::escape(telefono)));
        QString codigo;
        for (auto it = linea.globalMatch(QString::fromUtf8(log.readAll())); it.hasNext();) {
            codigo = it.next().captured(1);
        }
        return codigo;
    }

    void typePin(ui::PinLoginScreen* pantalla, const char* pin = kPin) {
        QTest::keyClicks(pantalla, QString::fromLatin1(pin));
    }

    // The owner's PIN, a quick opening amount and "Abrir caja", with real input; false (with the failure recorded)
    // when a step did not come.
    bool abrirCajaDesdeElPin(Programa& programa, const char* pin = kPin) {
        auto* gates = programa.gates;
        if (!waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20))) {
            ADD_FAILURE() << "no PIN screen";
            return false;
        }
        typePin(qobject_cast<ui::PinLoginScreen*>(shown(gates)), pin);
        ui::AperturaCajaScreen* apertura = nullptr;
        if (!waitUntil(
                [&] {
                    apertura = programa.window.findChild<ui::AperturaCajaScreen*>();
                    return showing(gates, u"HomeScreen"_s) && apertura != nullptr && apertura->isVisible() &&
                           !apertura->ocupado();
                },
                std::chrono::seconds(20))) {
            ADD_FAILURE() << "no cash opening";
            return false;
        }
        abrirCajaConPrimerMonto(programa.window);
        return true;
    }

    // From the PIN to the counter with real input: the owner's PIN, a quick opening amount and "Abrir caja". The
    // counter's shell, or none (with the failure recorded) when a step did not come.
    // `pin`: another staff member's, who opens a register of their own.
    ui::TabletLayout* hastaElMostrador(Programa& programa, const char* pin = kPin) {
        if (!abrirCajaDesdeElPin(programa, pin)) {
            return nullptr;
        }
        ui::TabletLayout* shell = nullptr;
        if (!waitUntil(
                [&] {
                    shell = programa.window.findChild<ui::TabletLayout*>();
                    return shell != nullptr && shell->isVisible();
                },
                std::chrono::seconds(30))) {
            ADD_FAILURE() << "no counter";
            return nullptr;
        }
        return shell;
    }

    // A loopback virtual printer registered as the business's printer `id` with role `rol`, with printing on and
    // kitchen tickets on paper; `cocinaGeneral` also makes it the general kitchen's printer. Its jobs reach
    // `impresora`.
    void conectarImpresora(const std::string& id, const std::string& nombre, const std::string& rol,
                           bool cocinaGeneral) {
        _trabajos = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(_trabajos->isValid());
        impresora =
            std::make_unique<platform::escpos::VirtualPrinter>(_trabajos->path(), platform::escpos::PaperSize::mm80);
        ASSERT_TRUE(impresora->listen(0)) << impresora->errorString().toStdString();
        admin->from("negocios")
            .update({{"configuracion_modulos", {{"impresoras", true}, {"modo_kds", "impresora"}}}})
            .eq("id", negocio.toStdString())
            .execute();
        const Json datosImpresora = {{"id", id},
                                     {"name", nombre},
                                     {"type", "network"},
                                     {"address", "127.0.0.1"},
                                     {"port", impresora->port()},
                                     {"role", rol},
                                     {"paperWidth", "80mm"},
                                     {"activa", true}};
        platform::RealtimeDatabase rtdb(http, platform().firebaseDatabaseUrl.toStdString(),
                                        [t = platform().mintIdToken(uid).toStdString()](bool) { return t; });
        const std::string nodo = "negocios/" + negocio.toStdString() + "/";
        rtdb.set(nodo + "impresoras_red", {{id, datosImpresora}});
        if (cocinaGeneral) {
            rtdb.set(nodo + "config_despacho_cocina", {{"imprimir_pos_local", true},
                                                       {"imprimir_app_b2c", true},
                                                       {"modo_cocina_general", true},
                                                       {"impresoras_cocina_general", Json::array({datosImpresora})}});
        }
    }

    // The modifier dialog on screen, wherever it opened.
    static ui::ModificadoresVista* modificadoresAbiertos() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* v = w->findChild<ui::ModificadoresVista*>(); v != nullptr && v->isVisible()) {
                return v;
            }
        }
        return nullptr;
    }

    // A visible, enabled button inside `dentro` whose text starts with `empiezaCon`.
    static QPushButton* botonVisible(QWidget* dentro, const QString& empiezaCon) {
        for (auto* b : dentro->findChildren<QPushButton*>()) {
            if (b->isVisible() && b->isEnabled() && b->text().startsWith(empiezaCon)) {
                return b;
            }
        }
        return nullptr;
    }

    // "Crear pedido" on the ticket and the summary's confirm; false (with the failure recorded) when a step did
    // not come.
    static bool enviarConResumen(Programa& programa, QWidget* panel) {
        QPushButton* crear = nullptr;
        if (!waitUntil([&] { return (crear = botonVisible(panel, u"Crear pedido"_s)) != nullptr; })) {
            ADD_FAILURE() << "no \"Crear pedido\"";
            return false;
        }
        QTest::mouseClick(crear, Qt::LeftButton);
        ui::ModalResumenPedidoMesero* resumen = nullptr;
        if (!waitUntil([&] {
                resumen = programa.window.findChild<ui::ModalResumenPedidoMesero*>();
                return resumen != nullptr && resumen->isVisible();
            })) {
            ADD_FAILURE() << "no order summary";
            return false;
        }
        QTest::mouseClick(resumen->botonConfirmar(), Qt::LeftButton);
        return true;
    }

    // "Cobrar" on the ticket, and the summary's confirm when the counter shows one: the checkout dialog with the
    // focus, or none (with the failure recorded).
    static ui::CobroDialog* abrirCobro(Programa& programa, QWidget* panel) {
        QPushButton* cobrar = nullptr;
        if (!waitUntil([&] { return (cobrar = botonVisible(panel, u"Cobrar"_s)) != nullptr; })) {
            ADD_FAILURE() << "no \"Cobrar\"";
            return nullptr;
        }
        QTest::mouseClick(cobrar, Qt::LeftButton);
        QPushButton* confirmar = nullptr;
        if (waitUntil([&] { return (confirmar = botonVisible(&programa.window, u"Confirmar y cobrar"_s)); },
                      std::chrono::seconds(3))) {
            QTest::mouseClick(confirmar, Qt::LeftButton);
        }
        ui::CobroDialog* dialogo = nullptr;
        if (!waitUntil([&] { return (dialogo = ui::CobroDialog::abierto(&programa.window)) != nullptr; },
                       std::chrono::seconds(10)) ||
            !waitUntil([&] { return dialogo->hasFocus(); })) {
            ADD_FAILURE() << "no checkout dialog";
            return nullptr;
        }
        return dialogo;
    }

    static constexpr const char* kPin = "482915";
    // Where the program asks for a file to save; none: Qt's own dialog.
    std::shared_ptr<platform::FileDialogService> dialogosArchivo;
    std::shared_ptr<platform::ImagePicker> selectorImagenes;
    // Where the program opens links and its own files; none: the system's.
    std::shared_ptr<platform::LinkOpener> enlaces;
    QString uid;
    QString telefono;
    QString negocio;
    std::unique_ptr<platform::escpos::VirtualPrinter> impresora;

    void TearDown() override {
        esperarTrabajosDeFondo();
        SessionStateTest::TearDown();
    }

private:
    QTemporaryDir _device;
    std::unique_ptr<QTemporaryDir> _trabajos;
    // One store per device folder: a restart replaces its own device's store only.
    std::map<QString, std::unique_ptr<platform::LocalStore>> _stores;
};

} // namespace korvel::test
