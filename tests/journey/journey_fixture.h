#pragma once

// The harness of the journey: a stand-in of its own with the demo data, a virtual printer on a free loopback
// port that the demo's printers point at, and the program started in a real main window offscreen.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/escpos/decoder.h"
#include "app/platform/escpos/virtual_printer.h"
#include "app/platform/http/curl_http_client.h"
#include "app/presentation/routing/app_gates.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/startup/app_startup.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_paths.h"
#include "tests/support/trabajos_de_fondo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

namespace korvel::test {

using namespace Qt::StringLiterals;

class JourneyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        impresora =
            new platform::escpos::VirtualPrinter(carpeta().filePath(u"impresos"_s), platform::escpos::PaperSize::mm80);
        ASSERT_TRUE(impresora->listen(0)) << impresora->errorString().toStdString();
        // The demo's printers, pointed at this run's virtual printer.
        QFile demo(sourceDir() + u"/localplatform/demo/demo_rtdb.json"_s);
        ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
        auto arbol = nlohmann::ordered_json::parse(demo.readAll().toStdString());
        auto& negocio = arbol["negocios"]["demo-negocio"];
        for (auto& [id, impresoraRed] : negocio["impresoras_red"].items()) {
            impresoraRed["port"] = impresora->port();
        }
        for (auto& cocina : negocio["config_despacho_cocina"]["impresoras_cocina_general"]) {
            cocina["port"] = impresora->port();
        }
        QFile rtdb(carpeta().filePath(u"rtdb.json"_s));
        ASSERT_TRUE(rtdb.open(QIODevice::WriteOnly));
        rtdb.write(QByteArray::fromStdString(arbol.dump(2)));
        rtdb.close();
        plataforma = new OwnedLocalPlatform(sourceDir() + u"/localplatform/demo/demo_data.sql"_s, rtdb.fileName());
        ASSERT_TRUE(plataforma->error().isEmpty()) << plataforma->error().toStdString();
    }

    static void TearDownTestSuite() {
        delete plataforma;
        plataforma = nullptr;
        delete impresora;
        impresora = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(_dispositivo.isValid());
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        QFile env(_dispositivo.filePath(u"bundle.env"_s));
        ASSERT_TRUE(env.open(QIODevice::WriteOnly));
        env.write(plataforma->platform().envText().toUtf8());
    }

    // The device store goes with the fixture: what the program left running ends first.
    void TearDown() override { esperarTrabajosDeFondo(); }

    ui::StartupPaths rutas() {
        ui::StartupPaths p;
        p.dataFolder = _dispositivo.filePath(u"datos"_s);
        p.bundledEnvFile = _dispositivo.filePath(u"bundle.env"_s);
        p.workingEnvFile = _dispositivo.filePath(u"none.env"_s);
        p.openLocalStore = [this](const QString& folder) -> platform::LocalStore& {
            esperarTrabajosDeFondo();
            _store = data::openLocalObjectStore(folder + u"/default.sqlite"_s);
            return *_store;
        };
        return p;
    }

    // The program in a 1280×800 window, as a person at the counter sees it.
    struct Programa {
        QMainWindow window;
        std::unique_ptr<ui::AppStartup> startup;
        ui::AppGates* gates = nullptr;
    };
    std::unique_ptr<Programa> arrancar() {
        auto programa = std::make_unique<Programa>();
        programa->window.resize(1280, 800);
        programa->startup = std::make_unique<ui::AppStartup>(rutas(), &programa->window);
        EXPECT_EQ(programa->startup->run(), ui::AppStartup::Outcome::running);
        programa->window.show();
        programa->gates = programa->window.findChild<ui::AppGates*>();
        return programa;
    }

    static QWidget* pantalla(ui::AppGates* gates) {
        auto* guard = gates != nullptr ? gates->accessGuard() : nullptr;
        return guard ? guard->currentScreen() : nullptr;
    }
    static bool mostrando(ui::AppGates* gates, const QString& nombre) {
        auto* p = pantalla(gates);
        return p != nullptr && p->objectName() == nombre;
    }

    // The last code the stand-in "sent" to the phone (its log is the text message).
    static QString codigoEnviado(const QString& telefono) {
        QFile log(plataforma->platform().logFile);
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

    // The printed lines of a job, read with the project's own decoder.
    static QStringList lineasImpresas(const platform::escpos::VirtualPrinterJob& trabajo) {
        return platform::escpos::Decoder(platform::escpos::PaperSize::mm80).decode(trabajo.stream).textLines();
    }

    // The text of every job printed since job `desde`, read with the project's decoder.
    static QString reciboDesde(const QSignalSpy& impresos, int desde) {
        QStringList texto;
        for (int i = desde; i < impresos.count(); ++i) {
            texto << lineasImpresas(impresos.at(i).at(0).value<platform::escpos::VirtualPrinterJob>());
        }
        return texto.join(u'\n');
    }

    // The backend's rows, read as its operator (what the terminal sent, not what it shows).
    static nlohmann::ordered_json filasBackend(const std::string& tabla, const std::string& columna,
                                               const QString& valor) {
        static const auto http = std::make_shared<platform::CurlHttpClient>();
        platform::BackendClient operador(
            http, plataforma->platform().supabaseUrl.toStdString(),
            plataforma->platform().supabaseAnonKey.toStdString(),
            [token = plataforma->platform().mintToken({{"role", "service_role"}, {"sub", "journey"}}).toStdString()] {
                return token;
            });
        try {
            return operador.from(tabla).select("*").eq(columna, valor.toStdString()).execute();
        } catch (const std::exception&) {
            return nlohmann::ordered_json::array(); // the backend is still coming back
        }
    }

public:
    static void captura(QWidget& ventana, int paso, const QString& nombre) {
        QTest::qWait(150);
        saveScreenshot(ventana, u"journey_%1_%2"_s.arg(paso, 2, 10, QLatin1Char('0')).arg(nombre));
    }

protected:
    static QTemporaryDir& carpeta() {
        static QTemporaryDir dir;
        return dir;
    }

    static inline OwnedLocalPlatform* plataforma = nullptr;
    static inline platform::escpos::VirtualPrinter* impresora = nullptr;

private:
    QTemporaryDir _dispositivo;
    std::unique_ptr<platform::LocalStore> _store;
};

} // namespace korvel::test
