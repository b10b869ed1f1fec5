/*
 * Runs print requests through a real PrintersProvider into virtual printers inside the test
 * process and collects what comes out. A test stores its printers and kitchens in the preferences
 * under business neg-1, calls crear() to build the provider on them, sends a request and waits
 * with esperar(). Jobs are decoded as they arrive and land in trabajos, while result bars land in
 * avisos. The service lambdas read the fixture's members at the moment of each call, so changing
 * the operator, staff or catalogue between prints takes effect without a new provider.
 */
#pragma once

// A printers state holder on real virtual printers (loopback, ephemeral ports) with fake catalogue,
// staff and operator, and the result bars it shows.

#include "app/data/datasources/local/isar_service.h"
#include "app/platform/escpos/decoder.h"
#include "app/platform/escpos/virtual_printer.h"
#include "app/platform/local_store/local_store.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/printers/print_ui_host.h"
#include "app/presentation/providers/printers_provider.h"

#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace korvel::ui::test_print {

using core::json::Json;

// One job as it reached a printer, in three forms: plain lines for text checks, the transcript for
// what is not text, such as cuts, and the raw stream for exact comparisons.
struct Trabajo {
    QString impresora; // printer id
    QStringList lineas;
    QStringList transcript;
    QByteArray bytes;
};

class PrintDispatchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        store = data::openLocalObjectStore(dir.filePath(QStringLiteral("default.sqlite")));
        modulos.impresoras = true;
        modulos.modoKds = QStringLiteral("impresora");
        pantalla.resize(900, 700);
        pantalla.show();
    }
    // Both waits come before the provider is destroyed, so no request is left running against it.
    // A test that did not call crear() has no provider, hence the check. Resetting here also drops
    // it while the store, which it holds by raw pointer, is still open.
    void TearDown() override {
        if (provider) {
            provider->uiHost()->esperarTodo();
            provider->pendientes()->esperarTodo();
        }
        provider.reset();
    }

    // A network printer on a virtual printer of its own.
    domain::PrinterConfig impresoraVirtual(const QString& id, domain::PrinterRole role = domain::PrinterRole::cocina,
                                           const QString& paper = QStringLiteral("80mm")) {
        auto virtual_ = std::make_unique<platform::escpos::VirtualPrinter>(
            dir.filePath(QStringLiteral("jobs-") + id),
            paper == QStringLiteral("58mm") ? platform::escpos::PaperSize::mm58 : platform::escpos::PaperSize::mm80);
        // Port 0 makes the system choose a free port, which is read back below for the printer
        // record. Several printers can therefore run side by side.
        EXPECT_TRUE(virtual_->listen(0));
        const auto paperSize =
            paper == QStringLiteral("58mm") ? platform::escpos::PaperSize::mm58 : platform::escpos::PaperSize::mm80;
        // The printer is both sender and receiver, so the connection ends with it. Id and paper
        // size are captured by value because the slot runs long after this method has returned.
        QObject::connect(virtual_.get(), &platform::escpos::VirtualPrinter::jobStored, virtual_.get(),
                         [this, id, paperSize](const platform::escpos::VirtualPrinterJob& job) {
                             const auto doc = platform::escpos::Decoder(paperSize).decode(job.stream);
                             trabajos.push_back({id, doc.textLines(), doc.transcript(), job.stream});
                         });
        domain::PrinterConfig p;
        p.id = id;
        p.name = QStringLiteral("Impresora ") + id;
        p.type = domain::PrinterType::network;
        p.address = QStringLiteral("127.0.0.1");
        p.port = virtual_->port();
        p.role = role;
        p.paperWidth = paper;
        // The map owns the printer and keeps it listening for the whole test. The port had to be
        // read before this move. Using an id a second time destroys the earlier printer.
        virtuales[id] = std::move(virtual_);
        return p;
    }
    // A network printer on a loopback port nobody listens on.
    domain::PrinterConfig impresoraApagada(const QString& id) {
        // Listening for a moment yields a port number that is free; once the server is closed, a
        // connection to it is refused. The number must be read before close(), since a closed
        // server reports port 0.
        QTcpServer server;
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        domain::PrinterConfig p;
        p.id = id;
        p.name = QStringLiteral("Impresora ") + id;
        p.address = QStringLiteral("127.0.0.1");
        p.port = server.serverPort();
        p.role = domain::PrinterRole::cocina;
        server.close();
        return p;
    }

    void guardar(const QString& key, const Json& value) { prefs->setString(key, QString::fromStdString(value.dump())); }
    // Replaces the stored list as a whole: saving {a} and then {b} leaves b alone. Call it before
    // crear(), so the provider finds the records when it is built.
    void guardarImpresoras(const std::vector<domain::PrinterConfig>& printers) {
        Json out = Json::array();
        for (const auto& p : printers) {
            out.push_back(p.toJson());
        }
        guardar(PrintersProvider::configsKey("neg-1"), out);
    }
    void guardarCocinas(const std::vector<domain::EstacionCocina>& cocinas) {
        Json out = Json::array();
        for (const auto& c : cocinas) {
            out.push_back(c.toJson());
        }
        guardar(PrintersProvider::cocinasKey("neg-1"), out);
    }

    // The returned reference holds until the next crear() or TearDown. A second call builds the
    // new provider before the old one is destroyed.
    PrintersProvider& crear() {
        PrintersProvider::Dependencias deps;
        deps.preferences = prefs;
        deps.negocioDeSesion = [] { return std::optional<QString>(QStringLiteral("neg-1")); };
        deps.marcarVentaImpresa = [this](const QString& id) {
            // The mark may come from a worker thread, so a test reading marcadasBackend should
            // take the same mutex.
            std::lock_guard lock(mutex);
            marcadasBackend << id;
        };
        deps.store = store.get();
        deps.cola.spacingMs = 0;
        // A minute is longer than the 20 s limit of esperar(), so a failed print is not retried
        // while the test looks at it.
        deps.cola.retryInitialMs = 60000;
        deps.cola.retryWindowMs = 1000;
        // Runs after the defaults and before the move, so an override can replace whatever was set
        // above.
        ajustarDependencias(deps);
        provider = std::make_unique<PrintersProvider>(std::move(deps));
        PrintServicios s;
        s.modulos = [this](const QString&) { return std::optional<domain::ConfiguracionModulos>(modulos); };
        s.operador = [this] { return operador; };
        s.empleados = [this] { return empleados; };
        s.productos = [this] { return productos; };
        s.negocio = [this] { return negocio; };
        // Stands in for the selection dialog: it notes the title and returns a future that is
        // already finished, with the answer the test put in respuestaSelector. Without finish()
        // the future would be cancelled when the promise is destroyed.
        s.seleccionarCaja = [this](QWidget*, const QString& titulo) {
            titulosSelector << titulo;
            QPromise<DestinoImpresionResult> promesa;
            promesa.start();
            promesa.addResult(respuestaSelector);
            promesa.finish();
            return promesa.future();
        };
        ajustarServicios(s);
        provider->setServicios(std::move(s));
        QObject::connect(provider->uiHost(), &PrintUiHost::avisoMostrado, provider.get(),
                         [this](const AvisoImpresion& aviso) { avisos.push_back(aviso); });
        return *provider;
    }
    virtual void ajustarServicios(PrintServicios&) {}
    virtual void ajustarDependencias(PrintersProvider::Dependencias&) {}

    // Waits for the request and for the bars it posted.
    template <typename T>
    void esperar(QFuture<T> future) {
        // On a timeout ASSERT leaves this helper and not the test body, which goes on to its next
        // line.
        ASSERT_TRUE(test::waitUntil([&] { return future.isFinished(); }, std::chrono::seconds(20)));
        // The future can finish before the events that show the bars are delivered, so the event
        // queue is run afterwards; without this avisos could still be empty.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // One entry per job in order of arrival, repeats included: two jobs on A and then one on B
    // give A, A, B.
    QStringList impresorasDeTrabajos() const {
        QStringList out;
        for (const Trabajo& t : trabajos) {
            out << t.impresora;
        }
        return out;
    }

    QTemporaryDir dir;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    std::unique_ptr<platform::LocalStore> store;
    std::map<QString, std::unique_ptr<platform::escpos::VirtualPrinter>> virtuales;
    std::vector<Trabajo> trabajos;
    std::vector<AvisoImpresion> avisos;
    std::unique_ptr<PrintersProvider> provider;
    QWidget pantalla;

    domain::ConfiguracionModulos modulos;
    std::optional<domain::Empleado> operador;
    std::vector<domain::Empleado> empleados;
    std::vector<domain::Producto> productos;
    std::optional<domain::Negocio> negocio;
    QStringList titulosSelector;
    DestinoImpresionResult respuestaSelector;
    // Guards marcadasBackend alone; the other records are written without it.
    std::mutex mutex;
    QStringList marcadasBackend;
};

} // namespace korvel::ui::test_print
