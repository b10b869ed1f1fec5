/*
 * Drives PrintJobQueue from the call to enviar until the job is printed, listed as pending,
 * discarded or refused, checking the bytes sent, the answer in the future and the rows left in the
 * local store. Two kinds of runner stand at the far end: Recorder, which logs calls in memory and
 * fails on demand, and overTcp, which sends through the real network driver to a listening or
 * closed port on the loopback address. Tests wait with waitUntil and finished, then call
 * esperarTodo where they go on to count rows. Restarts are played by letting one queue go out of
 * scope, reopening the store and calling cargarGuardados on a new queue. Objects that a runner
 * uses are declared before the queue, so they are destroyed after it.
 */
#include "app/core/utils/traspaso.h"
#include "app/data/models/local/impresion_pendiente_cache.h"
#include "app/data/services/printing/impresion_rechazada_exception.h"
#include "app/data/services/printing/print_job_queue.h"
#include "app/data/services/printing/printer_transport_driver.h"
#include "app/platform/escpos/generator.h"
#include "app/platform/local_store/local_collection.h"

#include "tests/data/local_store_fixture.h"
#include "tests/support/event_wait.h"
#include "tests/support/virtual_printer_thread.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace korvel::data {
namespace {

using domain::PrinterConfig;
using test::waitUntil;
using Estado = PrintResult::Estado;

// The type keeps its default, which lockKey treats as a network printer. The name is the same for
// every address, and it is the name, not the address, that appears in the timeout message.
PrinterConfig printer(const QString& address, int port = 9100) {
    PrinterConfig p;
    p.id = address + QString::number(port);
    p.name = QStringLiteral("Caja");
    p.address = address;
    p.port = port;
    return p;
}

// A runner that records what it printed and can be told to fail.
struct Recorder {
    // One entry per attempt, not per job: a job that fails and is retried appears once for each
    // time the runner was called.
    struct Call {
        QString address;
        QByteArray bytes;
        qint64 start = 0;
        qint64 end = 0;
    };
    // Guards calls, which runners append to on worker threads while the test reads it through
    // snapshot().
    std::mutex mutex;
    QList<Call> calls;
    // Started once in the constructor, so the start and end of different calls share one time base
    // and can be subtracted from each other.
    QElapsedTimer clock;
    std::atomic<int> running{0};
    std::atomic<int> maxRunning{0};
    // How many of the next calls will fail. It is a countdown that goes on below zero with each
    // later call, so a test that wants another failure must assign it again.
    std::atomic<int> failuresLeft{0};
    // Passed to the thrown error as it stands at that moment. False tells the queue that nothing
    // was sent and a retry is harmless; true makes it hold the job for the operator.
    std::atomic<bool> mayHavePrinted{false};
    int workMs = 20;
    // Optional hook that runs on the worker thread while the job counts as running. It is read
    // without the mutex, so set it before the first job is sent.
    std::function<void()> duringRun;

    Recorder() { clock.start(); }

    // The returned function captures this, so the Recorder must outlive every queue that was given
    // it. It ignores the deadline it receives, which lets a test imitate a printer call that
    // hangs.
    PrintJobQueue::Runner runner() {
        return [this](const PrinterConfig& p, const QByteArray& bytes, QDeadlineTimer) {
            const int now = ++running;
            maxRunning = std::max(maxRunning.load(), now);
            Call call{p.address, bytes, clock.elapsed(), 0};
            if (duringRun) {
                duringRun();
            }
            QThread::msleep(static_cast<unsigned long>(workMs));
            call.end = clock.elapsed();
            // Lowered before the possible throw below, so a failed attempt does not stay counted
            // as running.
            --running;
            {
                // The lock covers only the append. Holding it during the sleep would serialise the
                // runners and hide whether two printers really work at the same time.
                std::lock_guard lock(mutex);
                calls << call;
            }
            // fetch_sub returns the value before the subtraction. Starting from 1, the first call
            // sees 1 and throws, the second sees 0 and succeeds, the third sees -1 and succeeds.
            // The call is already logged by now, so failed attempts are in the list too.
            if (failuresLeft.fetch_sub(1) > 0) {
                throw PrinterConnectionError(QStringLiteral("Conexión rechazada"), mayHavePrinted);
            }
        };
    }
    // Returns a copy, so the test can index it freely while workers keep adding calls.
    QList<Call> snapshot() {
        std::lock_guard lock(mutex);
        return calls;
    }
};

// With conservar true a failed job stays listed and stored; with false it is neither stored nor
// listed. idVenta and idOperacion are left unset for the tests that need them to fill in.
PrintJobQueue::Solicitud solicitud(const PrinterConfig& p, const QByteArray& bytes, bool conservar = true) {
    PrintJobQueue::Solicitud s;
    s.impresora = p;
    s.bytes = bytes;
    s.descripcion = QStringLiteral("Ticket de venta");
    s.conservar = conservar;
    s.idNegocio = QStringLiteral("neg-1");
    return s;
}

// Finished, and its answer received from the worker that set it.
bool finished(const QFuture<PrintResult>& future) {
    // The early return keeps the function usable as a polling predicate: an unfinished future
    // costs nothing and the handover below happens only once there is an answer to receive.
    if (!future.isFinished()) {
        return false;
    }
    core::recibirTraspaso();
    return true;
}

// Supplies the store that the queues share with the test's own reads. It can be closed and opened
// again with reopen(), which is how a restart is played.
class PrintJobQueueTest : public test::LocalStoreTest {
protected:
    // Short delays so retries happen within a test: no pause between jobs, first retry after 50
    // ms, back-off capped at 200 ms. Tests that must rule out a timed retry raise retryInitialMs
    // to 60000.
    PrintJobQueue::Options fast() {
        PrintJobQueue::Options options;
        options.spacingMs = 0;
        options.retryInitialMs = 50;
        options.retryMaxMs = 200;
        return options;
    }
    // Counts rows through a collection of its own rather than asking the queue, so it shows what
    // is really stored. Call esperarTodo first when the queue may still be removing printed jobs.
    std::int64_t storedJobs() { return platform::LocalCollection<ImpresionPendienteCache>(store()).count(); }
};

TEST_F(PrintJobQueueTest, JobsOnOnePrinterRunInCallOrderSpacedAfterEachSuccess) {
    Recorder recorder;
    PrintJobQueue::Options options = fast();
    // Must be clearly longer than the time a worker needs to pick up the next job, or the gap
    // checked below would prove nothing.
    options.spacingMs = 150;
    PrintJobQueue queue(recorder.runner(), &store(), options);
    const PrinterConfig p = printer(QStringLiteral("127.0.0.5"));
    QList<QFuture<PrintResult>> futures;
    for (const char* bytes : {"uno", "dos", "tres"}) {
        futures << queue.enviar(solicitud(p, bytes));
    }
    ASSERT_TRUE(waitUntil([&] { return std::all_of(futures.begin(), futures.end(), finished); }));
    const auto calls = recorder.snapshot();
    ASSERT_EQ(calls.size(), 3);
    EXPECT_EQ(calls[0].bytes, "uno");
    EXPECT_EQ(calls[1].bytes, "dos");
    EXPECT_EQ(calls[2].bytes, "tres");
    for (int i = 1; i < 3; ++i) {
        // Measured from the end of one call to the start of the next. The 5 ms below the
        // configured 150 absorb the rounding of millisecond clocks and timers.
        EXPECT_GE(calls[i].start - calls[i - 1].end, 145) << i;
    }
    for (const auto& future : futures) {
        EXPECT_EQ(future.result().estado, Estado::impreso);
    }
}

TEST_F(PrintJobQueueTest, AFailedJobReleasesThePrinterAtOnce) {
    Recorder recorder;
    recorder.failuresLeft = 1;
    PrintJobQueue::Options options = fast();
    // Large enough to tell the two cases apart: if the failure were followed by the normal
    // spacing, the second job would start at least 400 ms later and miss the 300 ms limit below.
    options.spacingMs = 400;
    // Keeps the timed retry of the first job out of the two calls counted below.
    options.retryInitialMs = 60000;
    PrintJobQueue queue(recorder.runner(), &store(), options);
    const PrinterConfig p = printer(QStringLiteral("127.0.0.5"));
    auto first = queue.enviar(solicitud(p, "uno"));
    auto second = queue.enviar(solicitud(p, "dos"));
    ASSERT_TRUE(waitUntil([&] { return finished(first) && finished(second); }));
    const auto calls = recorder.snapshot();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_LT(calls[1].start - calls[0].end, 300);
    EXPECT_EQ(first.result().estado, Estado::pendiente);
    // The reason given to the caller is the text of the error the runner threw.
    EXPECT_EQ(first.result().motivo, QStringLiteral("Conexión rechazada"));
    EXPECT_EQ(second.result().estado, Estado::impreso);
}

TEST_F(PrintJobQueueTest, KeysIgnoreCaseAndBlanksSoOnePrinterNeverInterleaves) {
    Recorder recorder;
    // Long enough that jobs placed in separate lanes would overlap and push maxRunning above 1.
    recorder.workMs = 40;
    PrintJobQueue queue(recorder.runner(), &store(), fast());
    QList<QFuture<PrintResult>> futures;
    for (const QString& address :
         {QStringLiteral("Printer.local"), QStringLiteral(" printer.LOCAL "), QStringLiteral("PRINTER.local")}) {
        futures << queue.enviar(solicitud(printer(address), "x"));
    }
    ASSERT_TRUE(waitUntil([&] { return std::all_of(futures.begin(), futures.end(), finished); }));
    EXPECT_EQ(recorder.maxRunning.load(), 1);
    // The key is built from the trimmed, lower-cased address and the port: " A.local " with port
    // 9100 gives network:a.local:9100. Two jobs exclude each other only when their keys are equal,
    // so a new spelling rule belongs in lockKey.
    EXPECT_EQ(PrintJobQueue::lockKey(printer(QStringLiteral(" A.local "))), QStringLiteral("network:a.local:9100"));
    PrinterConfig blank = printer(QStringLiteral("  "));
    // An address of blanks only cannot identify a printer, so the key falls back to the id;
    // otherwise every printer without an address would share one lane.
    blank.id = QStringLiteral("p-7");
    EXPECT_EQ(PrintJobQueue::lockKey(blank), QStringLiteral("id:p-7"));
}

TEST_F(PrintJobQueueTest, DifferentPrintersPrintAtTheSameTime) {
    Recorder recorder;
    // Both calls must be inside the runner at the same moment for maxRunning to reach 2, so each
    // one lasts much longer than the delay between the two sends.
    recorder.workMs = 150;
    PrintJobQueue queue(recorder.runner(), &store(), fast());
    auto a = queue.enviar(solicitud(printer(QStringLiteral("127.0.0.1")), "a"));
    auto b = queue.enviar(solicitud(printer(QStringLiteral("127.0.0.2")), "b"));
    ASSERT_TRUE(waitUntil([&] { return finished(a) && finished(b); }));
    EXPECT_EQ(recorder.maxRunning.load(), 2);
}

TEST_F(PrintJobQueueTest, JobsSentTogetherAreAllStoredBeforeTheFirstPrintsAndRemovedOncePrinted) {
    Recorder recorder;
    std::atomic<std::int64_t> storedWhenFirstRan{-1};
    recorder.duringRun = [&] {
        std::int64_t expected = -1;
        // expected is a fresh -1 on each call, so the exchange succeeds only while the variable
        // still holds its initial -1. Whichever job runs first records its count and later ones
        // leave it alone.
        storedWhenFirstRan.compare_exchange_strong(expected, storedJobs());
    };
    PrintJobQueue queue(recorder.runner(), &store(), fast());
    QList<QFuture<PrintResult>> futures;
    futures << queue.enviar(solicitud(printer(QStringLiteral("127.0.0.1")), "a"));
    futures << queue.enviar(solicitud(printer(QStringLiteral("127.0.0.2")), "b"));
    futures << queue.enviar(solicitud(printer(QStringLiteral("127.0.0.3")), "c"));
    futures << queue.enviar(solicitud(printer(QStringLiteral("127.0.0.3")), "prueba", false));
    ASSERT_TRUE(waitUntil([&] { return std::all_of(futures.begin(), futures.end(), finished); }));
    // A finished future means the caller has its answer. Waiting for the queue as well lets the
    // removal of printed rows complete before they are counted.
    queue.esperarTodo();
    EXPECT_EQ(storedWhenFirstRan.load(), 3); // the test page is not kept
    EXPECT_EQ(storedJobs(), 0);
}

TEST_F(PrintJobQueueTest, EveryJobOfABurstLargerThanOneCommitIsStoredBeforeItPrints) {
    std::atomic<int> ran{0};
    // Counted in the worker and checked at the end on the test thread, so one number covers the
    // whole burst.
    std::atomic<int> notStored{0};
    const auto storedBytes = [&] {
        QList<QByteArray> out;
        for (const auto& row : platform::LocalCollection<ImpresionPendienteCache>(store()).where()) {
            out << row.bytesDelTrabajo();
        }
        return out;
    };
    PrintJobQueue queue(
        [&](const PrinterConfig&, const QByteArray& bytes, QDeadlineTimer) {
            // Looks the job up by its content, which works because each job carries a different
            // number in its bytes. With equal bytes, another job's row could hide a missing one.
            if (!storedBytes().contains(bytes)) {
                ++notStored;
            }
            ++ran;
        },
        &store(), fast());
    constexpr int kJobs = 300; // several growing commits
    QList<QFuture<PrintResult>> futures;
    for (int i = 0; i < kJobs; ++i) {
        // All go to one printer, so they run one after another while the rest of the burst is
        // still being stored or waiting.
        futures << queue.enviar(solicitud(printer(QStringLiteral("127.0.0.1")), "trabajo " + QByteArray::number(i)));
    }
    ASSERT_TRUE(waitUntil([&] { return std::all_of(futures.begin(), futures.end(), finished); }));
    queue.esperarTodo();
    EXPECT_EQ(ran.load(), kJobs);
    EXPECT_EQ(notStored.load(), 0);
    EXPECT_EQ(storedJobs(), 0);
}

TEST_F(PrintJobQueueTest, KeptBytesReadBackInEveryFormTheStoreHasHeld) {
    // The length is given because the data ends in a zero byte, which a constructor relying on the
    // terminator would drop: 14 bytes up to the amount, then 0x1d, V and 0x00 make 17.
    const QByteArray job("\x1b@Ticket 10.50\x1dV\x00", 17);
    struct Case {
        const char* name;
        // Fills the row in one of the stored forms. bytesDelTrabajo must find out by itself which
        // form was used, since nothing else in the row says so.
        std::function<void(ImpresionPendienteCache&)> keep;
    };
    const std::vector<Case> cases{
        {"compressed", [&](ImpresionPendienteCache& row) { row.guardarBytes(job); }},
        {"plain blob of an older file", [&](ImpresionPendienteCache& row) { row.bytes = job; }},
        {"base64 of an older file",
         [&](ImpresionPendienteCache& row) { row.bytesBase64 = QString::fromLatin1(job.toBase64()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImpresionPendienteCache row;
        row.idTrabajo = QString::fromLatin1(c.name);
        c.keep(row);
        platform::LocalCollection<ImpresionPendienteCache>(store()).put(row);
        const auto read = platform::LocalCollection<ImpresionPendienteCache>(store()).where();
        // Rows from earlier cases are still in the store, so the row is picked by its idTrabajo
        // and not by position.
        const auto found =
            std::find_if(read.begin(), read.end(), [&](const auto& r) { return r.idTrabajo == row.idTrabajo; });
        ASSERT_NE(found, read.end());
        EXPECT_EQ(found->bytesDelTrabajo(), job);
    }
}

TEST_F(PrintJobQueueTest, AJobThatSentNothingRetriesUntilItPrintsAndTheRetryNeverOpensTheDrawer) {
    Recorder recorder;
    // Two failures mean three calls: the original, a failed retry and the retry that prints.
    recorder.failuresLeft = 2;
    PrintJobQueue queue(recorder.runner(), &store(), fast());
    // Attached before the job is sent, so the signal cannot be emitted before the spy listens.
    QSignalSpy printedLater(&queue, &PrintJobQueue::trabajoImpreso);
    PrintJobQueue::Solicitud s = solicitud(printer(QStringLiteral("127.0.0.9")),
                                           QByteArray("\x1b@") + platform::escpos::Generator::drawerKick() + "TICKET");
    s.idVenta = QStringLiteral("venta-1");
    auto future = queue.enviar(s);
    ASSERT_TRUE(waitUntil([&] { return finished(future); }));
    EXPECT_EQ(future.result().estado, Estado::pendiente);
    // Checked while the first back-off is still running; the failed job is listed as soon as its
    // caller has been answered.
    ASSERT_EQ(queue.cantidadPendientes(), 1);
    EXPECT_EQ(queue.pendientes().first().estadoTexto(), QStringLiteral("Reintentando"));
    ASSERT_TRUE(waitUntil([&] { return printedLater.count() == 1; }));
    // The second signal argument carries the sale of the job, so a listener can tell which sale
    // was printed long after enviar answered.
    EXPECT_EQ(printedLater.first().value(1).value<std::optional<QString>>(), std::optional(QStringLiteral("venta-1")));
    EXPECT_EQ(queue.cantidadPendientes(), 0);
    const auto calls = recorder.snapshot();
    ASSERT_EQ(calls.size(), 3);
    EXPECT_TRUE(calls[0].bytes.contains(platform::escpos::Generator::drawerKick()));
    // The first attempt contains the drawer pulse, and the retry is the same job with just those
    // bytes cut out: the initialisation before it and the text after it stay joined.
    EXPECT_EQ(calls[2].bytes, QByteArray("\x1b@TICKET"));
    queue.esperarTodo();
    EXPECT_EQ(storedJobs(), 0);
}

TEST_F(PrintJobQueueTest, AWaitingJobGoesAtOnceWhenItsPrinterPrintsAnother) {
    Recorder recorder;
    recorder.failuresLeft = 1;
    PrintJobQueue::Options options = fast();
    // Far beyond the 5 second wait below, so the first job can only leave the list because the
    // second one's success released it.
    options.retryInitialMs = 60000;
    PrintJobQueue queue(recorder.runner(), &store(), options);
    const PrinterConfig p = printer(QStringLiteral("127.0.0.9"));
    auto first = queue.enviar(solicitud(p, "uno"));
    ASSERT_TRUE(waitUntil([&] { return finished(first); }));
    auto second = queue.enviar(solicitud(p, "dos"));
    ASSERT_TRUE(
        waitUntil([&] { return finished(second) && queue.cantidadPendientes() == 0; }, std::chrono::seconds(5)));
    // The calls are uno failing, dos printing and uno printing.
    EXPECT_EQ(recorder.snapshot().size(), 3);
}

TEST_F(PrintJobQueueTest, JobsWaitingWhenThePrinterComesBackPrintOnceEach) {
    // Three jobs fail; while the first one's retry prints, the others' back-off timers put them in the lane,
    // and the first one's success must not put them there again.
    Recorder recorder;
    recorder.failuresLeft = 3;
    // Twice the back-off of 50 ms, so while one retry is printing the timers of the other waiting
    // jobs run out and put them in the lane.
    recorder.workMs = 100;
    PrintJobQueue::Options options = fast();
    options.retryInitialMs = 50;
    options.retryMaxMs = 50;
    PrintJobQueue queue(recorder.runner(), &store(), options);
    const PrinterConfig p = printer(QStringLiteral("127.0.0.9"));
    QList<QFuture<PrintResult>> futures;
    for (const char* bytes : {"uno", "dos", "tres"}) {
        futures << queue.enviar(solicitud(p, bytes));
    }
    ASSERT_TRUE(waitUntil([&] { return std::all_of(futures.begin(), futures.end(), finished); }));
    ASSERT_TRUE(waitUntil([&] { return queue.cantidadPendientes() == 0; }));
    queue.esperarTodo();
    QStringList printed;
    for (const auto& call : recorder.snapshot()) {
        printed << QString::fromLatin1(call.bytes);
    }
    // Three failures followed by three prints, in the original order. A job queued both by its
    // timer and by another's success would appear a seventh time.
    EXPECT_EQ(printed, QStringList({"uno", "dos", "tres", "uno", "dos", "tres"}));
}

// Runs the job through the real driver. The deadline is handed on, and whatever the driver throws
// reaches the queue unchanged, which is how it learns whether something may have been printed.
PrintJobQueue::Runner overTcp() {
    return [](const PrinterConfig& p, const QByteArray& bytes, QDeadlineTimer deadline) {
        PrinterTransportDriver::sendToNetworkPrinter(p.address, p.port, bytes, deadline);
    };
}

// Listening on port 0 makes the system choose a free port. The server is destroyed on return, so
// connections to that port are refused until something listens there again.
quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

TEST_F(PrintJobQueueTest, ARefusingPrinterThatComesBackPrintsEachQueuedJobOnce) {
    const quint16 port = closedPort();
    PrintJobQueue::Options options = fast();
    options.retryInitialMs = 150;
    options.retryMaxMs = 300;
    PrintJobQueue queue(overTcp(), &store(), options);
    const PrinterConfig p = printer(QStringLiteral("127.0.0.1"), port);
    QList<QFuture<PrintResult>> futures;
    for (const char mark : {'a', 'b', 'c'}) {
        futures << queue.enviar(solicitud(p, QByteArray(2048, mark)));
    }
    ASSERT_TRUE(waitUntil([&] { return std::all_of(futures.begin(), futures.end(), finished); }));
    for (const auto& future : futures) {
        EXPECT_EQ(future.result().estado, Estado::pendiente);
    }
    // Takes the very port that was refusing until now. The queued jobs still hold that port in
    // their printer data, so their next timed retry gets through.
    test::VirtualPrinterThread back(port);
    ASSERT_TRUE(back.listening());
    ASSERT_TRUE(waitUntil([&] { return queue.cantidadPendientes() == 0; }));
    queue.esperarTodo();
    ASSERT_TRUE(waitUntil([&] { return back.jobs >= 3; }));
    // Reaching three is not enough, as a duplicate could come later. The extra 400 ms is longer
    // than the 300 ms back-off cap, so a wrongly repeated job would have had time to arrive.
    EXPECT_FALSE(waitUntil([&] { return back.jobs > 3; }, std::chrono::milliseconds(400)));
    QList<QByteArray> streams = back.streams();
    // The check is about content and number, not order, so both lists are compared in letter
    // order.
    std::sort(streams.begin(), streams.end());
    EXPECT_EQ(streams, QList<QByteArray>({QByteArray(2048, 'a'), QByteArray(2048, 'b'), QByteArray(2048, 'c')}));
    EXPECT_EQ(storedJobs(), 0);
}

// Takes the connection, then does not take the job.
class TakesNothing : public QObject {
public:
    // With resets false the job is accepted by the connection but not read; with true the
    // connection is dropped once 64 bytes are in.
    explicit TakesNothing(bool resets) {
        _server.listen(QHostAddress::LocalHost, 0);
        connect(&_server, &QTcpServer::newConnection, this, [this, resets] {
            while (QTcpSocket* socket = _server.nextPendingConnection()) {
                // Caps what Qt takes from the system on its own, because without a limit the
                // socket would buffer the whole job and the peer would look like a reader.
                socket->setReadBufferSize(resets ? 64 : 1);
                if (resets) {
                    connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                        if (socket->bytesAvailable() >= 64) {
                            // abort() closes at once instead of finishing the connection in order.
                            // The job is 20 KB, so most of it is still unread and the sender sees
                            // a broken connection in the middle of its job.
                            socket->abort();
                        }
                    });
                }
            }
        });
    }
    quint16 port() const { return _server.serverPort(); }

private:
    QTcpServer _server;
};

TEST_F(PrintJobQueueTest, AJobThePrinterDidNotTakeIsKeptAsMayHavePrinted) {
    struct Case {
        const char* name;
        bool resets;
        qsizetype size;
    };
    // The small job can fit in the socket buffers, so its write may succeed although the printer
    // reads nothing. The large one is cut off after part of it has been received.
    for (const Case& c : {Case{"never reads", false, 2 * 1024}, Case{"resets after 64 bytes", true, 20 * 1024}}) {
        SCOPED_TRACE(c.name);
        TakesNothing printerThatLies(c.resets);
        PrintJobQueue::Options options = fast();
        // Limits the case that never reads, which would otherwise wait for as long as the default
        // deadline lasts.
        options.deadlineMs = 800;
        PrintJobQueue queue(overTcp(), &store(), options);
        auto future = queue.enviar(
            solicitud(printer(QStringLiteral("127.0.0.1"), printerThatLies.port()), QByteArray(c.size, 'x')));
        ASSERT_TRUE(waitUntil([&] { return finished(future); }));
        EXPECT_EQ(future.result().estado, Estado::pendiente);
        ASSERT_EQ(queue.cantidadPendientes(), 1);
        EXPECT_EQ(queue.pendientes().first().estadoTexto(), QStringLiteral("Puede haberse impreso"));
        queue.esperarTodo();
        const auto kept = platform::LocalCollection<ImpresionPendienteCache>(store()).where();
        ASSERT_EQ(kept.size(), 1u);
        // The stored state must say uncertain as well, so that the doubt survives a restart and
        // the job is not resent by itself.
        EXPECT_EQ(kept.front().estado, QStringLiteral("incierto"));
        EXPECT_EQ(kept.front().bytesDelTrabajo(), QByteArray(c.size, 'x'));
        // Both cases use the same store, and each expects to find exactly one job in it, so this
        // one is removed before the next starts.
        queue.descartar(queue.pendientes().first().idTrabajo);
        queue.esperarTodo();
    }
}

TEST_F(PrintJobQueueTest, AJobThatMayHavePrintedWaitsForTheOperator) {
    Recorder recorder;
    recorder.failuresLeft = 1;
    recorder.mayHavePrinted = true;
    PrintJobQueue queue(recorder.runner(), &store(), fast());
    auto future = queue.enviar(solicitud(printer(QStringLiteral("127.0.0.9")), "x"));
    ASSERT_TRUE(waitUntil([&] { return finished(future); }));
    // The wait is longer than the 200 ms back-off cap, so an automatic retry would have shown up
    // as a second call.
    ASSERT_FALSE(waitUntil([&] { return recorder.snapshot().size() > 1; }, std::chrono::milliseconds(500)));
    ASSERT_EQ(queue.cantidadPendientes(), 1);
    EXPECT_EQ(queue.pendientes().first().estadoTexto(), QStringLiteral("Puede haberse impreso"));
    // Only this explicit request sends it again. The single failure has been used up, so the
    // second call succeeds and the job leaves the list.
    queue.reintentar(queue.pendientes().first().idTrabajo);
    ASSERT_TRUE(waitUntil([&] { return queue.cantidadPendientes() == 0; }));
    EXPECT_EQ(recorder.snapshot().size(), 2);
}

TEST_F(PrintJobQueueTest, AfterARestartKeptJobsAreListedButNeverPrintedOnTheirOwn) {
    {
        Recorder recorder;
        recorder.failuresLeft = 100;
        PrintJobQueue::Options options = fast();
        // Keeps the job in its failed state until the block ends; a quick retry could change the
        // row while the queue is being shut down.
        options.retryInitialMs = 60000;
        PrintJobQueue queue(recorder.runner(), &store(), options);
        auto future = queue.enviar(solicitud(printer(QStringLiteral("127.0.0.9")), "x"));
        ASSERT_TRUE(waitUntil([&] { return finished(future); }));
        // Lets the failed state reach the store before the queue goes away, since the next one can
        // only learn it from there.
        queue.esperarTodo();
    }
    // One that was still waiting when the program stopped.
    ImpresionPendienteCache waiting;
    waiting.idTrabajo = QStringLiteral("trabajo-2");
    waiting.impresoraJson = QString::fromStdString(printer(QStringLiteral("127.0.0.9")).toJson().dump());
    waiting.bytesBase64 = QStringLiteral("eA==");
    // Stored as still waiting, with no record of whether the printer had already received it. That
    // is why it is listed below as possibly printed rather than as failed.
    waiting.estado = QStringLiteral("espera");
    waiting.creadoEn = QDateTime::currentDateTime();
    platform::LocalCollection<ImpresionPendienteCache>(store()).put(waiting);
    reopen();

    Recorder recorder;
    PrintJobQueue queue(recorder.runner(), &store(), fast());
    queue.cargarGuardados();
    ASSERT_EQ(queue.cantidadPendientes(), 2);
    EXPECT_EQ(queue.pendientes()[0].estadoTexto(), QStringLiteral("Falló: Conexión rechazada"));
    EXPECT_EQ(queue.pendientes()[1].estadoTexto(), QStringLiteral("Puede haberse impreso"));
    // Longer than the largest back-off of 200 ms: loading stored jobs must not start any retry
    // timer.
    EXPECT_FALSE(waitUntil([&] { return !recorder.snapshot().isEmpty(); }, std::chrono::milliseconds(400)));
    // One job is discarded and the other resent by hand, the two ways a loaded job can leave both
    // the list and the store.
    queue.descartar(QStringLiteral("trabajo-2"));
    queue.reintentar(queue.pendientes()[0].idTrabajo);
    ASSERT_TRUE(waitUntil([&] { return queue.cantidadPendientes() == 0; }));
    queue.esperarTodo();
    EXPECT_EQ(storedJobs(), 0);
}

TEST_F(PrintJobQueueTest, AJobOfANamedOperationReachesEachPrinterOnceHoweverOftenItIsSent) {
    const auto conOperacion = [](const PrinterConfig& p, const QString& operacion) {
        PrintJobQueue::Solicitud s = solicitud(p, "anulacion");
        // The same operation on the same printer counts as one job. The tests below vary the
        // operation and the printer separately to show that both are part of that identity.
        s.idOperacion = operacion;
        return s;
    };
    const PrinterConfig cocina = printer(QStringLiteral("127.0.0.9"));
    const PrinterConfig barra = printer(QStringLiteral("127.0.0.10"));
    {
        Recorder recorder;
        recorder.failuresLeft = 1;
        PrintJobQueue::Options options = fast();
        options.retryInitialMs = 60000;
        PrintJobQueue queue(recorder.runner(), &store(), options);
        // The first copy fails and stays listed: its replay is that listed job, not a second one.
        auto primera = queue.enviar(conOperacion(cocina, QStringLiteral("op-1")));
        ASSERT_TRUE(waitUntil([&] { return finished(primera); }));
        auto repetida = queue.enviar(conOperacion(cocina, QStringLiteral("op-1")));
        ASSERT_TRUE(waitUntil([&] { return finished(repetida); }));
        EXPECT_EQ(repetida.result().estado, PrintResult::Estado::pendiente);
        // The repeated call is answered with the id of the job already listed, so both callers can
        // follow or retry the same one.
        EXPECT_EQ(repetida.result().idTrabajo, primera.result().idTrabajo);
        EXPECT_EQ(queue.cantidadPendientes(), 1);
        queue.reintentar(primera.result().idTrabajo);
        ASSERT_TRUE(waitUntil([&] { return queue.cantidadPendientes() == 0; }));
        // Printed: later copies print nothing; another printer or operation, and a job naming none, print.
        for (int i = 0; i < 3; ++i) {
            auto otra = queue.enviar(conOperacion(cocina, QStringLiteral("op-1")));
            ASSERT_TRUE(waitUntil([&] { return finished(otra); }));
            // The answer is printed although the runner is not called, so a caller that repeats an
            // operation needs no special case for work already done.
            EXPECT_TRUE(otra.result().impreso());
        }
        // Expected to print: another printer, another operation, and two equal sales that name no
        // operation and so are not taken for duplicates.
        for (auto s : {conOperacion(barra, QStringLiteral("op-1")), conOperacion(cocina, QStringLiteral("op-2")),
                       solicitud(cocina, "venta"), solicitud(cocina, "venta")}) {
            auto f = queue.enviar(std::move(s));
            ASSERT_TRUE(waitUntil([&] { return finished(f); }));
        }
        queue.esperarTodo();
        QStringList impresas;
        for (const auto& call : recorder.snapshot()) {
            impresas << call.address + u'/' + QString::fromLatin1(call.bytes);
        }
        // The first two entries are the failed attempt and its manual retry. The three later
        // copies of op-1 add nothing, and the four jobs after them add one entry each.
        EXPECT_EQ(impresas, (QStringList{"127.0.0.9/anulacion", "127.0.0.9/anulacion", "127.0.0.10/anulacion",
                                         "127.0.0.9/anulacion", "127.0.0.9/venta", "127.0.0.9/venta"}));

        // Left listed when the program stops.
        recorder.failuresLeft = 1;
        auto guardada = queue.enviar(conOperacion(cocina, QStringLiteral("op-3")));
        ASSERT_TRUE(waitUntil([&] { return finished(guardada); }));
        queue.esperarTodo();
    }
    reopen();
    Recorder recorder;
    PrintJobQueue queue(recorder.runner(), &store(), fast());
    queue.cargarGuardados();
    ASSERT_EQ(queue.cantidadPendientes(), 1);
    // The operation name has survived the restart with the stored job, so the repeated call finds
    // the listed job and prints nothing.
    auto trasReinicio = queue.enviar(conOperacion(cocina, QStringLiteral("op-3")));
    ASSERT_TRUE(waitUntil([&] { return finished(trasReinicio); }));
    EXPECT_EQ(trasReinicio.result().estado, PrintResult::Estado::pendiente);
    EXPECT_FALSE(waitUntil([&] { return !recorder.snapshot().isEmpty(); }, std::chrono::milliseconds(300)));
    // A discarded ticket never reached paper: the operation may send it again.
    queue.descartar(queue.pendientes().first().idTrabajo);
    // Discarding also frees the operation name. The one call counted below is this one, as nothing
    // was printed before it in the new queue.
    auto otraVez = queue.enviar(conOperacion(cocina, QStringLiteral("op-3")));
    ASSERT_TRUE(waitUntil([&] { return finished(otraVez); }));
    EXPECT_TRUE(otraVez.result().impreso());
    EXPECT_EQ(recorder.snapshot().size(), 1);
}

TEST_F(PrintJobQueueTest, PrintedJobsLeaveTheStoreTogetherAndOnlyTheFailedOnesAreListedAfterARestart) {
    // Two printers that take everything and one that refuses, in one burst larger than a store commit:
    // the printed jobs are removed in batches while the lanes run, the refused ones must stay.
    test::VirtualPrinterThread caja;
    test::VirtualPrinterThread cocina;
    ASSERT_TRUE(caja.listening() && cocina.listening());
    // Chosen after both printers are listening, so it cannot be the port of either.
    const quint16 refusing = closedPort();
    QList<QByteArray> toCaja, toCocina, toRefusing;
    {
        PrintJobQueue::Options options = fast();
        options.retryInitialMs = 60000;
        PrintJobQueue queue(overTcp(), &store(), options);
        QList<QFuture<PrintResult>> futures;
        for (int i = 0; i < 240; ++i) {
            const QByteArray bytes = "\x1b@Ticket " + QByteArray::number(i) + " total 10.50\n";
            // Every twelfth job goes to the refusing port, the rest alternate. 5 and 17 are
            // refused, 4 goes to caja and 7 to cocina. Of 240 jobs that makes 20 refused, 120 for
            // caja and 100 for cocina, since the refused ones are all odd.
            const int target = i % 12 == 5 ? 2 : i % 2;
            const quint16 port = target == 0 ? caja.port() : target == 1 ? cocina.port() : refusing;
            (target == 0 ? toCaja : target == 1 ? toCocina : toRefusing) << bytes;
            // The address is the same for the three printers and only the port differs. As the
            // port is part of the key, each still gets a lane of its own.
            futures << queue.enviar(solicitud(printer(QStringLiteral("127.0.0.1"), port), bytes));
        }
        ASSERT_TRUE(
            waitUntil([&] { return std::all_of(futures.begin(), futures.end(), finished); }, std::chrono::seconds(30)));
        queue.esperarTodo();
        EXPECT_EQ(queue.cantidadPendientes(), toRefusing.size());
    }
    const auto sorted = [](QList<QByteArray> list) {
        std::sort(list.begin(), list.end());
        return list;
    };
    // Each printed exactly once (a printer records its job when the connection ends, after its answer).
    ASSERT_TRUE(waitUntil([&] { return caja.jobs == toCaja.size() && cocina.jobs == toCocina.size(); }));
    EXPECT_EQ(sorted(caja.streams()), sorted(toCaja));
    EXPECT_EQ(sorted(cocina.streams()), sorted(toCocina));
    QList<QByteArray> kept;
    for (const auto& row : platform::LocalCollection<ImpresionPendienteCache>(store()).where()) {
        kept << row.bytesDelTrabajo();
    }
    // Read directly from the store after the queue is gone: exactly the refused jobs remain, so a
    // batch removal has neither left a printed row nor taken a refused one with it.
    EXPECT_EQ(sorted(kept), sorted(toRefusing));

    reopen();
    PrintJobQueue queue(overTcp(), &store(), fast());
    queue.cargarGuardados();
    ASSERT_EQ(queue.cantidadPendientes(), toRefusing.size());
    for (const TrabajoImpresion& job : queue.pendientes()) {
        EXPECT_EQ(job.impresora.port, refusing);
    }
    // The printers already hold 240 - 20 = 220 jobs. A larger sum would mean that loading the
    // stored jobs had sent something that was already printed.
    EXPECT_FALSE(
        waitUntil([&] { return caja.jobs + cocina.jobs > 240 - toRefusing.size(); }, std::chrono::milliseconds(300)));
}

// A store file as the version before blob storage left it: the job's bytes as base64 text and none of the
// later columns.
void writeOlderVersionsStore(const QString& path, const QList<ImpresionPendienteCache>& jobs) {
    using platform::ColumnKind;
    // Spells out the old table instead of using the current definition, so opening the file later
    // has real columns to add.
    const platform::LocalTable older{"ImpresionPendienteCache",
                                     "idTrabajo",
                                     {{"bytesBase64", ColumnKind::text},
                                      {"creadoEn", ColumnKind::integer},
                                      {"descripcion", ColumnKind::text},
                                      {"estado", ColumnKind::text},
                                      {"idNegocio", ColumnKind::text},
                                      {"idTrabajo", ColumnKind::text},
                                      {"idVenta", ColumnKind::text},
                                      {"impresoraJson", ColumnKind::text},
                                      {"intentos", ColumnKind::integer},
                                      {"motivo", ColumnKind::text}},
                                     {{"creadoEn"}}};
    // Local to the function, so the file is closed on return and can then be opened with the
    // current schema.
    platform::LocalStore store(path, {older});
    store.write([&] {
        auto insert = store.prepare("INSERT INTO ImpresionPendienteCache (isarId, bytesBase64, creadoEn, descripcion, "
                                    "estado, idNegocio, idTrabajo, idVenta, impresoraJson, intentos, motivo) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const ImpresionPendienteCache& job : jobs) {
            // The positions follow the column order of the INSERT above, which starts with isarId;
            // moving a column there means renumbering these. Only bytesBase64 is written, so a job
            // that has its data in bytes would lose it.
            insert.bind(1, job.isarId());
            insert.bind(2, job.bytesBase64);
            insert.bind(3, job.creadoEn);
            insert.bind(4, job.descripcion);
            insert.bind(5, job.estado);
            insert.bind(6, job.idNegocio);
            insert.bind(7, job.idTrabajo);
            insert.bind(8, job.idVenta);
            insert.bind(9, job.impresoraJson);
            insert.bind(10, job.intentos);
            insert.bind(11, job.motivo);
            insert.step();
            // Makes the statement ready for the next row; it is prepared once and used for the
            // whole list.
            insert.reset();
        }
    });
}

TEST(PrintJobQueueUpgradeTest, AJobKeptByTheVersionBeforeBlobStoragePrintsItsBytesAfterTheUpgrade) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("default.sqlite"));
    test::VirtualPrinterThread caja;
    ASSERT_TRUE(caja.listening());
    // Every byte value, the drawer pulse and an accented line in the printer's code page.
    QByteArray receipt("\x1b@\x1bt\x13"
                       "Caf\x82 con leche  $10.50\n");
    // The counter is an int because an 8-bit one would wrap before 256 and the loop would not end.
    // The zero byte in this run also shows that no step treats the job as terminated text.
    for (int value = 0; value < 256; ++value) {
        receipt.append(static_cast<char>(value));
    }
    receipt += platform::escpos::Generator::drawerKick();
    ImpresionPendienteCache waiting;
    waiting.idTrabajo = QStringLiteral("trabajo-viejo");
    waiting.idNegocio = QStringLiteral("neg-1");
    waiting.impresoraJson = QString::fromStdString(printer(QStringLiteral("127.0.0.1"), caja.port()).toJson().dump());
    waiting.bytesBase64 = QString::fromLatin1(receipt.toBase64());
    waiting.descripcion = QStringLiteral("Ticket de venta");
    waiting.estado = QStringLiteral("espera");
    waiting.idVenta = QStringLiteral("venta-7");
    waiting.creadoEn = QDateTime::currentDateTime();
    writeOlderVersionsStore(path, {waiting});

    // Opens the old file with the current schema. The store is declared after the directory and
    // before the queue, so on exit the queue goes first, then the store, and the directory last.
    auto store = openLocalObjectStore(path);
    PrintJobQueue queue(overTcp(), store.get(), PrintJobQueue::Options{});
    QSignalSpy printed(&queue, &PrintJobQueue::trabajoImpreso);
    queue.cargarGuardados();
    ASSERT_EQ(queue.cantidadPendientes(), 1);
    const TrabajoImpresion listed = queue.pendientes().first();
    EXPECT_EQ(listed.estadoTexto(), QStringLiteral("Puede haberse impreso"));
    EXPECT_EQ(listed.idVenta, std::optional(QStringLiteral("venta-7")));
    EXPECT_EQ(listed.impresora.port, caja.port());

    queue.reintentar(listed.idTrabajo);
    // The signal comes from the queue, while the printer counts a job when the connection ends, so
    // the two are waited for separately.
    ASSERT_TRUE(waitUntil([&] { return printed.count() == 1; }));
    queue.esperarTodo();
    // A retry never pulses the drawer again; every other byte arrives as the older version kept it.
    ASSERT_TRUE(waitUntil([&] { return caja.jobs == 1; }));
    EXPECT_EQ(caja.streams().first(), PrintJobQueue::sinPulsoCajon(receipt));
    EXPECT_EQ(printed.first().value(1).value<std::optional<QString>>(), std::optional(QStringLiteral("venta-7")));
    EXPECT_EQ(platform::LocalCollection<ImpresionPendienteCache>(*store).count(), 0);
}

TEST_F(PrintJobQueueTest, APrinterThatHangsAnswersTheCallerAtTheDeadline) {
    Recorder recorder;
    // Outlasts both the 200 ms deadline and the 1200 ms limit below. An answer that waited for the
    // runner to return would come after 1500 ms and fail the check.
    recorder.workMs = 1500;
    PrintJobQueue::Options options = fast();
    options.deadlineMs = 200;
    options.retryInitialMs = 60000;
    PrintJobQueue queue(recorder.runner(), &store(), options);
    QElapsedTimer clock;
    clock.start();
    // A spooler call that does not return: its caller is answered at the deadline all the same.
    PrinterConfig usb = printer(QStringLiteral("Termica"));
    usb.type = domain::PrinterType::usb;
    auto future = queue.enviar(solicitud(usb, "x"));
    ASSERT_TRUE(waitUntil([&] { return finished(future); }));
    EXPECT_LT(clock.elapsed(), 1200);
    EXPECT_EQ(future.result().estado, Estado::pendiente);
    // A missed deadline still counts as a refusal by the printer, with its details in rechazo,
    // although the job itself is kept as pending.
    EXPECT_TRUE(future.result().rechazo);
    EXPECT_EQ(future.result().motivo,
              QStringLiteral("Tiempo de espera agotado al enviar datos a \"Caja\". Verifica que "
                             "la impresora esté encendida, con papel y conectada."));
}

TEST_F(PrintJobQueueTest, EmptyBytesAreRefusedAndAnUnkeptFailureIsNotListed) {
    Recorder recorder;
    recorder.failuresLeft = 1;
    PrintJobQueue queue(recorder.runner(), &store(), fast());
    auto empty = queue.enviar(solicitud(printer(QStringLiteral("127.0.0.1")), QByteArray()));
    // Checked without waiting: empty bytes are answered inside enviar. The runner is not called
    // either, so the single failure is left for the next job.
    ASSERT_TRUE(empty.isFinished());
    EXPECT_EQ(empty.result().estado, Estado::rechazado);
    auto test = queue.enviar(solicitud(printer(QStringLiteral("127.0.0.1")), "x", false));
    ASSERT_TRUE(waitUntil([&] { return finished(test); }));
    // An unkept job that fails ends as fallido instead of pendiente, because nothing remains that
    // could be retried.
    EXPECT_EQ(test.result().estado, Estado::fallido);
    EXPECT_EQ(queue.cantidadPendientes(), 0);
}

} // namespace
} // namespace korvel::data
