// Dispatching 1,000 built customer receipts through the print queue (stored first, one lane per printer,
// spacing 0, each job confirmed by the printer) to a virtual printer on its own thread that only counts,
// against the same receipts over raw sockets one after another: with the same confirmation (job and status
// query written, our side closed, the printer's answer or close awaited) and, for reference, the bare write
// and close that cannot tell a printed ticket from a lost one, the queue without its store and its transport
// call alone. The queue stores a burst durably before its first byte, so the raw sender is also timed with the
// same durable write first: the burst's receipts written to a file beside the store and one fdatasync.
// Rounds interleave; medians and the median of the paired ratios are reported (aim: queue_vs_durable_raw under
// 1.1), the load average, and the slowest rounds, where a printer's overflowing listen backlog would show as a
// second.

#include "app/data/datasources/local/isar_service.h"
#include "app/data/services/printing/cashier_ticket_builder.h"
#include "app/platform/local_store/local_store.h"
#include "app/presentation/providers/printers/printers_hardware_coordinator.h"

#include "bench/support/pares.h"
#include "tests/data/services/printing/ticket_fixtures.h"
#include "tests/support/virtual_printer_thread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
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

// The GUI thread waits in its event loop as the program's does, rather than spinning on it (which would
// fight the queue's workers for the loop's own lock); a 1 ms tick wakes it for the senders that post nothing.
void spinUntil(const std::function<bool()>& done) {
    QTimer tick;
    tick.start(1);
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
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

// The burst kept on disk before its first byte, as the queue keeps it: every receipt written, one fdatasync.
void storeDurably(const QString& path, const std::vector<QByteArray>& burst) {
    const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        return;
    }
    for (const QByteArray& receipt : burst) {
        qsizetype written = 0;
        while (written < receipt.size()) {
            const auto n = ::write(fd, receipt.constData() + written, static_cast<size_t>(receipt.size() - written));
            if (n <= 0) {
                break;
            }
            written += n;
        }
    }
    ::fdatasync(fd);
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

// The queue's own transport call, one job after another on one thread: the lanes' and the store's share is
// what the queue adds to it.
void sendThroughTransport(quint16 port, const QByteArray& receipt) {
    data::PrinterTransportDriver::sendToNetworkPrinter(QStringLiteral("127.0.0.1"), port, receipt);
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
    const QString burstFile = dir.filePath(QStringLiteral("burst.bin"));
    const auto raw = [&](void (*send)(quint16, const QByteArray&), bool durable = false) {
        const int before = printer.jobs;
        QElapsedTimer clock;
        clock.start();
        auto sender = QtConcurrent::run([&] {
            if (durable) {
                storeDurably(burstFile, bytes);
            }
            for (const QByteArray& receipt : bytes) {
                send(printer.port(), receipt);
            }
        });
        spinUntil([&] { return printer.jobs - before == kReceipts && sender.isFinished(); });
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    };
    // Until every receipt printed and its caller was answered, and until the store also let go of them.
    struct Queued {
        double printedMs;
        double settledMs;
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
        // One lane answers in order: the last caller answered means all were.
        spinUntil([&] { return printer.jobs - before == kReceipts && futures.back().isFinished(); });
        const double printed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        through.cola()->esperarTodo();
        return Queued{printed, static_cast<double>(clock.nsecsElapsed()) / 1e6};
    };
    std::vector<double> queueMs, settledMs, unstoredMs, rawMs, durableMs, bareMs, transportMs, ratios, durableRatios,
        loads;
    bool queueFirst = true;
    for (auto _ : state) {
        // The queue and the raw sender back to back, each first in turn, so a pair sees the same load.
        Queued stored{};
        double confirmed = 0;
        double durable = 0;
        if (queueFirst) {
            stored = queued(coordinator);
            durable = raw(&sendConfirmed, true);
            confirmed = raw(&sendConfirmed);
        } else {
            confirmed = raw(&sendConfirmed);
            durable = raw(&sendConfirmed, true);
            stored = queued(coordinator);
        }
        queueFirst = !queueFirst;
        state.SetIterationTime(stored.printedMs / 1000.0);
        queueMs.push_back(stored.printedMs);
        settledMs.push_back(stored.settledMs);
        rawMs.push_back(confirmed);
        ratios.push_back(stored.printedMs / confirmed);
        durableMs.push_back(durable);
        durableRatios.push_back(stored.printedMs / durable);
        loads.push_back(bench::cargaDelSistema());
        unstoredMs.push_back(queued(unstored).printedMs);
        bareMs.push_back(raw(&sendBare));
        transportMs.push_back(raw(&sendThroughTransport));
    }
    state.counters["queue_ms"] = median(queueMs);
    state.counters["queue_settled_ms"] = median(settledMs);
    state.counters["raw_confirmed_ms"] = median(rawMs);
    state.counters["raw_durable_ms"] = median(durableMs);
    state.counters["queue_vs_durable_raw"] = median(durableRatios);
    state.counters["load"] = median(loads);
    state.counters["raw_bare_ms"] = median(bareMs);
    state.counters["unstored_ms"] = median(unstoredMs);
    state.counters["transport_ms"] = median(transportMs);
    // The median of the rounds' own ratios: a pair shares its moment's load, the medians of two lists need not.
    state.counters["queue_vs_raw"] = median(ratios);
    state.counters["queue_vs_bare"] = median(queueMs) / median(bareMs);
    state.counters["queue_max_ms"] = *std::max_element(queueMs.begin(), queueMs.end());
    state.counters["raw_max_ms"] = *std::max_element(rawMs.begin(), rawMs.end());
}
BENCHMARK(BM_QueueAgainstRawSockets)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
