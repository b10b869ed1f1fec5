// Dispatching 1,000 built customer receipts through the print queue (stored first, one lane per printer,
// spacing 0, each job confirmed by the printer) to a virtual printer on its own thread that only counts,
// against the same receipts over raw sockets one after another: with the same confirmation (job and status
// query written, our side closed, the printer's answer or close awaited) and, for reference, the bare write
// and close that cannot tell a printed ticket from a lost one. Rounds interleave; medians and ratios are
// reported (aim: queue_vs_raw under 1.1).

#include "app/data/datasources/local/isar_service.h"
#include "app/data/services/printing/cashier_ticket_builder.h"
#include "app/platform/local_store/local_store.h"
#include "app/presentation/providers/printers/printers_hardware_coordinator.h"

#include "tests/data/services/printing/ticket_fixtures.h"
#include "tests/support/virtual_printer_thread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One receipt over a blocking socket, confirmed as the queue confirms it.
void sendConfirmed(quint16 port, const QByteArray& receipt) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
        const QByteArray stream = receipt + QByteArray("\x10\x04\x01", 3);
        qsizetype sent = 0;
        while (sent < stream.size()) {
            const auto n =
                ::send(fd, stream.constData() + sent, static_cast<size_t>(stream.size() - sent), MSG_NOSIGNAL);
            if (n <= 0) {
                break;
            }
            sent += n;
        }
        ::shutdown(fd, SHUT_WR);
        char answer[16];
        // The status answer or the printer's close: one read.
        while (::recv(fd, answer, sizeof answer, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(fd);
}

void sendBare(quint16 port, const QByteArray& receipt) {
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

void BM_QueueAgainstRawSockets(benchmark::State& state) {
    QTemporaryDir dir;
    test::VirtualPrinterThread printer;
    auto store = data::openLocalObjectStore(dir.filePath(QStringLiteral("default.sqlite")));
    ui::PrintersHardwareCoordinator::Views views;
    views.localPrinters = [] { return std::vector<domain::PrinterConfig>{}; };
    views.allPrinters = views.localPrinters;
    views.isPrinterRemote = [](const domain::PrinterConfig&) { return false; };
    data::PrintJobQueue::Options options;
    options.spacingMs = 0;
    ui::PrintersHardwareCoordinator coordinator(views, std::make_shared<data::PrinterTransportDriver>(), store.get(),
                                                options);
    // The same queue without its store, to tell the store's share from the lanes' and the transport's.
    ui::PrintersHardwareCoordinator unstored(views, std::make_shared<data::PrinterTransportDriver>(), nullptr, options);
    domain::PrinterConfig caja;
    caja.id = QStringLiteral("caja");
    caja.address = QStringLiteral("127.0.0.1");
    caja.port = printer.port();
    const auto& bytes = receipts();
    const auto raw = [&](void (*send)(quint16, const QByteArray&)) {
        const int before = printer.jobs;
        QElapsedTimer clock;
        clock.start();
        auto sender = QtConcurrent::run([&] {
            for (const QByteArray& receipt : bytes) {
                send(printer.port(), receipt);
            }
        });
        spinUntil([&] { return printer.jobs - before == kReceipts && sender.isFinished(); });
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    };
    const auto queued = [&](ui::PrintersHardwareCoordinator& through) {
        const int before = printer.jobs;
        QElapsedTimer clock;
        clock.start();
        std::vector<QFuture<data::PrintResult>> futures;
        futures.reserve(kReceipts);
        for (const QByteArray& receipt : bytes) {
            futures.push_back(through.sendBytes(caja, receipt));
        }
        spinUntil([&] { return printer.jobs - before == kReceipts && futures.back().isFinished(); });
        through.cola()->esperarTodo();
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    };
    std::vector<double> queueMs, unstoredMs, rawMs, bareMs;
    for (auto _ : state) {
        queueMs.push_back(queued(coordinator));
        state.SetIterationTime(queueMs.back() / 1000.0);
        state.PauseTiming();
        rawMs.push_back(raw(&sendConfirmed));
        unstoredMs.push_back(queued(unstored));
        bareMs.push_back(raw(&sendBare));
        state.ResumeTiming();
    }
    state.counters["queue_ms"] = median(queueMs);
    state.counters["raw_confirmed_ms"] = median(rawMs);
    state.counters["raw_bare_ms"] = median(bareMs);
    state.counters["unstored_ms"] = median(unstoredMs);
    state.counters["queue_vs_raw"] = median(queueMs) / median(rawMs);
    state.counters["queue_vs_bare"] = median(queueMs) / median(bareMs);
}
BENCHMARK(BM_QueueAgainstRawSockets)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace
