// Dispatching 1,000 built customer receipts through the print queue (stored first, one lane per printer,
// spacing 0) to an in-process virtual printer that only counts, against the same receipts written over raw
// sockets one after another. The queue should cost little next to the socket itself.

#include "app/data/datasources/local/isar_service.h"
#include "app/data/services/printing/cashier_ticket_builder.h"
#include "app/platform/escpos/virtual_printer.h"
#include "app/platform/local_store/local_store.h"
#include "app/presentation/providers/printers/printers_hardware_coordinator.h"

#include "tests/data/services/printing/ticket_fixtures.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

using namespace korvel;

constexpr int kReceipts = 1000;

const std::vector<QByteArray>& receipts() {
    static const std::vector<QByteArray> built = [] {
        data::CashierReceiptInput input;
        input.nombreNegocio = QStringLiteral("Taquería Doña Lupe");
        input.cajeroNombre = QStringLiteral("Ana");
        input.drafts = test::tickets::draftsMuestra();
        const domain::Venta venta = test::tickets::ventaPagada();
        std::vector<QByteArray> out;
        for (int i = 0; i < kReceipts; ++i) {
            out.push_back(data::CashierTicketBuilder::generateCashierReceiptBytes(venta, input));
        }
        return out;
    }();
    return built;
}

void spinUntil(const std::function<bool()>& done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// The virtual printer on its own thread, as a real printer is its own device.
class PrinterThread {
public:
    PrinterThread() {
        _thread = QThread::create([this] {
            QTemporaryDir dir;
            platform::escpos::VirtualPrinter printer(dir.path(), platform::escpos::PaperSize::mm80);
            printer.setCountOnly(true);
            QObject::connect(&printer, &platform::escpos::VirtualPrinter::jobStored, &printer,
                             [this](const platform::escpos::VirtualPrinterJob&) { ++jobs; });
            printer.listen(0);
            _port = printer.port();
            QEventLoop loop;
            _loop = &loop;
            loop.exec();
            _loop = nullptr;
        });
        _thread->start();
        while (_port == 0) {
            QThread::msleep(1);
        }
    }
    ~PrinterThread() {
        while (_loop == nullptr) {
            QThread::msleep(1);
        }
        QMetaObject::invokeMethod(_loop, &QEventLoop::quit);
        _thread->wait();
        delete _thread;
    }
    quint16 port() const { return _port; }
    std::atomic<int> jobs{0};

private:
    QThread* _thread = nullptr;
    std::atomic<quint16> _port{0};
    std::atomic<QEventLoop*> _loop{nullptr};
};

void BM_SendBytesThroughTheQueue(benchmark::State& state) {
    QTemporaryDir dir;
    PrinterThread printer;
    auto store = data::openLocalObjectStore(dir.filePath(QStringLiteral("default.sqlite")));
    ui::PrintersHardwareCoordinator::Views views;
    views.localPrinters = [] { return std::vector<domain::PrinterConfig>{}; };
    views.allPrinters = views.localPrinters;
    views.isPrinterRemote = [](const domain::PrinterConfig&) { return false; };
    data::PrintJobQueue::Options options;
    options.spacingMs = 0;
    ui::PrintersHardwareCoordinator coordinator(views, std::make_shared<data::PrinterTransportDriver>(), store.get(),
                                                options);
    domain::PrinterConfig caja;
    caja.id = QStringLiteral("caja");
    caja.address = QStringLiteral("127.0.0.1");
    caja.port = printer.port();
    const auto& bytes = receipts();
    for (auto _ : state) {
        const int before = printer.jobs;
        std::vector<QFuture<data::PrintResult>> futures;
        futures.reserve(kReceipts);
        for (const QByteArray& receipt : bytes) {
            futures.push_back(coordinator.sendBytes(caja, receipt));
        }
        spinUntil([&] { return printer.jobs - before == kReceipts && futures.back().isFinished(); });
        coordinator.cola()->esperarTodo();
    }
    state.counters["receipts/s"] =
        benchmark::Counter(double(state.iterations()) * kReceipts, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SendBytesThroughTheQueue)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_RawSockets(benchmark::State& state) {
    PrinterThread printer;
    const quint16 port = printer.port();
    const auto& bytes = receipts();
    for (auto _ : state) {
        const int before = printer.jobs;
        auto sender = QtConcurrent::run([&] {
            for (const QByteArray& receipt : bytes) {
                QTcpSocket socket;
                socket.connectToHost(QHostAddress::LocalHost, port);
                socket.waitForConnected(5000);
                socket.write(receipt);
                while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(5000)) {
                }
                socket.disconnectFromHost();
                if (socket.state() != QAbstractSocket::UnconnectedState) {
                    socket.waitForDisconnected(500);
                }
            }
        });
        spinUntil([&] { return printer.jobs - before == kReceipts && sender.isFinished(); });
    }
    state.counters["receipts/s"] =
        benchmark::Counter(double(state.iterations()) * kReceipts, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RawSockets)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
