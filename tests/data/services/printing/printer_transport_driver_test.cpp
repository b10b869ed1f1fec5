/*
 * Exercises the printer transport driver in two ways: network jobs go over real loopback sockets,
 * while USB, Bluetooth, name lookup and the status probe run against in-memory fakes. The Qt
 * listeners live on the test thread, so most network tests send from a pool thread with enHilo and
 * use waitUntil until the task, and where needed the listener, is done. After that they call
 * recibirTraspaso and read the task's result, in that order. The fakes are shared between a
 * Machine and the driver built from it, so a test can change their answers or read their counters
 * at any point.
 */
#include "app/core/utils/traspaso.h"
#include "app/data/services/printing/impresion_rechazada_exception.h"
#include "app/data/services/printing/printer_transport_driver.h"
#include "app/platform/printers/tcp_print_hand_off.h"

#include "tests/support/event_wait.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace korvel::data {
namespace {

using platform::PrinterPlatform;
using test::waitUntil;

// The length is passed explicitly, so the query is copied whole whatever bytes it holds and needs
// no terminator.
const QByteArray kStatusQuery(platform::kRealTimeStatusQuery.data(),
                              static_cast<qsizetype>(platform::kRealTimeStatusQuery.size()));

// A loopback listener that records each connection's bytes.
class RecordingPrinter : public QObject {
public:
    // Port 0 lets the system pick a free port, which callers read back with port(). With read set
    // to false the listener accepts connections but stops taking data from them.
    explicit RecordingPrinter(bool read = true, const QHostAddress& address = QHostAddress(QHostAddress::LocalHost))
        : _read(read) {
        // The result is kept because an address such as the IPv6 loopback may not exist on the
        // machine; without it a test could not tell a skipped case from a failed send.
        _listening = _server.listen(address, 0);
        connect(&_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, so the queue is
            // emptied on each signal.
            while (QTcpSocket* socket = _server.nextPendingConnection()) {
                ++connections;
                received.append(QByteArray());
                // The slot captures the index, not a reference to the entry, because a later
                // append may move the list's storage.
                const int index = static_cast<int>(received.size()) - 1;
                if (!_read) {
                    socket->setReadBufferSize(1); // never drains its window
                    continue;
                }
                connect(socket, &QTcpSocket::readyRead, this,
                        [this, socket, index] { received[index] += socket->readAll(); });
                // The peer's close is seen after the bytes sent before it, so waiting for closed
                // to rise also means that connection's entry in received is complete.
                connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    ++closed;
                    // The socket is still emitting its signal here, so deletion is left to the
                    // event loop.
                    socket->deleteLater();
                });
            }
        });
    }
    quint16 port() const { return _server.serverPort(); }
    bool listening() const { return _listening; }

    int connections = 0;
    int closed = 0;
    QList<QByteArray> received;

private:
    bool _read;
    bool _listening = false;
    QTcpServer _server;
};

TEST(PrinterTransportNetworkTest, WritesEveryByteOnOneConnectionToAPaddedAddress) {
    RecordingPrinter printer;
    QByteArray bytes(200000, 'x');
    // A different first byte exposes a lost or shifted head; in a run of equal bytes only a wrong
    // total length would show.
    bytes[0] = '\x1b';
    // The send blocks until the job is settled, and the listener's slots need this thread's event
    // loop. Sending from this thread would leave nobody reading the job.
    auto sent = core::enHilo(QThreadPool::globalInstance(), [&] {
        PrinterTransportDriver::sendToNetworkPrinter(QStringLiteral("  127.0.0.1 "), printer.port(), bytes);
    });
    // A finished task is not enough: the last bytes may still be waiting for the listener's slot,
    // so the close is awaited as well.
    ASSERT_TRUE(waitUntil([&] { return sent.isFinished() && printer.closed == 1; }));
    core::recibirTraspaso();
    sent.waitForFinished(); // rethrows a failure
    EXPECT_EQ(printer.connections, 1);
    // The job, then the real-time status query; this printer does not answer it and closes after us.
    EXPECT_EQ(printer.received.value(0), bytes + kStatusQuery);
}

#ifndef _WIN32
// The socket a job is written on never blocks the lane past its deadline and is not inherited by a program
// this one starts (a helper holding it open would keep the printer's connection).
TEST(PrinterTransportNetworkTest, ThePrinterSocketIsNonBlockingAndClosedOnExec) {
    RecordingPrinter printer;
    platform::PrinterEndpoint endpoint;
    endpoint.port = printer.port();
    endpoint.bytes = {127, 0, 0, 1};
    // No pool thread is needed: the kernel completes the handshake for a listening socket before
    // the listener's slot accepts it.
    const auto connection =
        platform::connectToPrinter(endpoint, std::chrono::steady_clock::now() + std::chrono::seconds(5));
    // Fatal on purpose, since the flag checks below mean nothing on a negative descriptor.
    ASSERT_GE(connection.descriptor, 0) << connection.error;
    const int fd = static_cast<int>(connection.descriptor);
    // Non-blocking is a file status flag (F_GETFL) and close-on-exec a descriptor flag (F_GETFD),
    // so two separate queries are needed.
    EXPECT_TRUE((::fcntl(fd, F_GETFL, 0) & O_NONBLOCK) != 0);
    EXPECT_TRUE((::fcntl(fd, F_GETFD, 0) & FD_CLOEXEC) != 0);
    platform::closePrinterSocket(connection.descriptor);
}
#endif

TEST(PrinterTransportNetworkTest, AHostNameAndAnIpv6LiteralAreConnectedToo) {
    struct Case {
        const char* address;
        QHostAddress::SpecialAddress listenOn;
    };
    for (const Case& c : {Case{"localhost", QHostAddress::LocalHost}, Case{"::1", QHostAddress::LocalHostIPv6}}) {
        SCOPED_TRACE(c.address);
        RecordingPrinter printer(true, QHostAddress(c.listenOn));
        if (!printer.listening()) {
            continue; // no IPv6 loopback in this sandbox
        }
        auto sent = core::enHilo(QThreadPool::globalInstance(), [&] {
            PrinterTransportDriver::sendToNetworkPrinter(QString::fromLatin1(c.address), printer.port(), "hola");
        });
        ASSERT_TRUE(waitUntil([&] { return sent.isFinished() && printer.closed == 1; }));
        core::recibirTraspaso();
        sent.waitForFinished();
        EXPECT_EQ(printer.received.value(0), QByteArray("hola") + kStatusQuery);
    }
}

TEST(PrinterTransportNetworkTest, ARefusedConnectionSentNothing) {
    // The probe gets a free port from the system and gives it up when its scope ends, which leaves
    // a port number with no listener behind it.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    try {
        // Called directly on the test thread, as a refusal comes from the kernel and needs no
        // listener slot to run.
        PrinterTransportDriver::sendToNetworkPrinter(QStringLiteral("127.0.0.1"), closedPort, "x");
        FAIL() << "no failure";
    } catch (const PrinterConnectionError& error) {
        // No byte left for the printer, so repeating the job cannot print it twice.
        EXPECT_FALSE(error.mayHavePrinted());
        EXPECT_FALSE(error.message().isEmpty());
    }
}

TEST(PrinterTransportNetworkTest, APeerThatNeverReadsIsAbortedAtTheDeadline) {
    RecordingPrinter printer(false);
    // 64 MiB is meant to be far more than the socket buffers on both sides take in, so the write
    // stalls partway and the deadline has to end it.
    const QByteArray bytes(64 * 1024 * 1024, 'x');
    QElapsedTimer clock;
    clock.start();
    // The outcome is read inside the task.
    auto sent = core::enHilo(QThreadPool::globalInstance(), [&]() -> std::optional<bool> {
        // Three outcomes stay distinct: nullopt for a send that reported success, otherwise the
        // error's own mayHavePrinted value. The test accepts only true.
        try {
            PrinterTransportDriver::sendToNetworkPrinter(QStringLiteral("127.0.0.1"), printer.port(), bytes,
                                                         QDeadlineTimer(800));
            return std::nullopt;
        } catch (const PrinterConnectionError& error) {
            return error.mayHavePrinted();
        }
    });
    ASSERT_TRUE(waitUntil([&] { return sent.isFinished(); }, std::chrono::seconds(10)));
    // The sender's deadline is 800 ms; the wide margin up to 5000 ms allows for a slow machine and
    // still shows that the stalled write was cut off.
    EXPECT_LT(clock.elapsed(), 5000);
    // Bytes left for the printer: never repeated on its own.
    core::recibirTraspaso();
    EXPECT_EQ(sent.result(), std::optional(true));
}

// Printers that take the connection but not necessarily the job.
class UnreliablePrinter : public QObject {
public:
    enum class Mode {
        neverReads,     // accepts, never reads, never closes
        resetsAfter64,  // reads 64 bytes, then resets the connection
        answersOnline,  // reads everything, answers the status query, never closes
        answersOffline, // the same, answering "off line"
    };
    explicit UnreliablePrinter(Mode mode) : _mode(mode) {
        _server.listen(QHostAddress::LocalHost, 0);
        connect(&_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = _server.nextPendingConnection()) {
                if (_mode == Mode::neverReads) {
                    socket->setReadBufferSize(1);
                    continue;
                }
                if (_mode == Mode::resetsAfter64) {
                    // Qt takes at most 64 bytes from the kernel, so the rest of a 20 KB job is
                    // still unread there when the socket is aborted. That leftover turns the close
                    // into a reset.
                    socket->setReadBufferSize(64);
                }
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    if (_mode == Mode::resetsAfter64) {
                        // A readyRead may bring fewer than 64 bytes; the slot then returns and
                        // waits for the next one.
                        if (socket->bytesAvailable() >= 64) {
                            received += socket->read(64);
                            socket->abort(); // unread bytes left: the kernel resets
                        }
                        return;
                    }
                    received += socket->readAll();
                    // The query can arrive split over several reads, so the check is made on
                    // everything gathered so far. All connections share this one buffer, which
                    // fits the single job each test sends.
                    if (received.endsWith(kStatusQuery)) {
                        // The two answers differ in a single bit: 0x12 for on line, 0x1a (0x12
                        // plus 0x08) for off line.
                        socket->write(QByteArray(1, _mode == Mode::answersOffline ? '\x1a' : '\x12'));
                        socket->flush();
                    }
                });
            }
        });
    }
    quint16 port() const { return _server.serverPort(); }
    QByteArray received;

private:
    Mode _mode;
    QTcpServer _server;
};

// The default value is a failure that claims nothing was printed and has no message. It matches
// none of the outcomes the tests expect, so a task that never finished cannot pass for one of
// them.
struct Sent {
    bool ok = false;
    bool mayHavePrinted = false;
    QString message;
};

// Runs one job on a pool thread and turns its outcome into a value. Only PrinterConnectionError is
// translated; another exception stays in the task and comes out when its result is read.
Sent sendTo(quint16 port, const QByteArray& bytes, int deadlineMs) {
    // The outcome is read inside the task.
    auto sent = core::enHilo(QThreadPool::globalInstance(), [&]() -> Sent {
        try {
            PrinterTransportDriver::sendToNetworkPrinter(QStringLiteral("127.0.0.1"), port, bytes,
                                                         QDeadlineTimer(deadlineMs));
            return {true, false, {}};
        } catch (const PrinterConnectionError& error) {
            return {false, error.mayHavePrinted(), error.message()};
        }
    });
    // 15 seconds is well above the deadlines passed in (1500 and 3000 ms), so running out means
    // the sender ignored its deadline.
    EXPECT_TRUE(waitUntil([&] { return sent.isFinished(); }, std::chrono::seconds(15)));
    core::recibirTraspaso();
    // Asking an unfinished task for its result would block, hence the default value in that case.
    return sent.isFinished() ? sent.result() : Sent{};
}

TEST(PrinterTransportNetworkTest, BytesTheKernelTookAreNotPrintedUntilThePrinterConfirms) {
    using Mode = UnreliablePrinter::Mode;
    struct Case {
        const char* name;
        Mode mode;
        qsizetype size;
        bool ok;
    };
    // The 2 KB job is small enough for the kernel to accept whole, so every write succeeds
    // although the printer reads nothing; just the missing answer makes it a failure. The on-line
    // case never closes the connection, so there success must come from the answer alone.
    const Case cases[] = {
        {"never reads a 2 KB job", Mode::neverReads, 2 * 1024, false},
        {"resets a 20 KB job after 64 bytes", Mode::resetsAfter64, 20 * 1024, false},
        {"answers on line and keeps the connection", Mode::answersOnline, 20 * 1024, true},
        {"answers off line", Mode::answersOffline, 2 * 1024, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnreliablePrinter printer(c.mode);
        QElapsedTimer clock;
        clock.start();
        const Sent sent = sendTo(printer.port(), QByteArray(c.size, 'x'), 1500);
        EXPECT_EQ(sent.ok, c.ok);
        if (!c.ok) {
            // Bytes left: it may be on paper, so it is never repeated on its own.
            EXPECT_TRUE(sent.mayHavePrinted);
            EXPECT_FALSE(sent.message.isEmpty());
        } else {
            // The limit lies below the 1500 ms deadline, so a sender that received the answer but
            // still waited out its time would fail here.
            EXPECT_LT(clock.elapsed(), 1400); // the answer is the proof: no wait for a close
        }
    }
}

TEST(PrinterTransportNetworkTest, AnOfflineAnswerSaysWhy) {
    UnreliablePrinter printer(UnreliablePrinter::Mode::answersOffline);
    const Sent sent = sendTo(printer.port(), "ticket", 3000);
    // The full text is compared, port included, so a change to the driver's wording has to be made
    // here too.
    EXPECT_EQ(sent.message, QStringLiteral("La impresora 127.0.0.1:%1 recibió el ticket pero está fuera de línea (sin "
                                           "papel o con la tapa abierta); puede imprimirse cuando vuelva.")
                                .arg(printer.port()));
}

#ifdef __linux__
// This process's sockets connected to `port`: the sender's, not the printer's own (whose peer is the sender).
int socketsTo(quint16 port) {
    int count = 0;
    DIR* fds = ::opendir("/proc/self/fd");
    // Each entry's name is a descriptor number. If the directory could not be opened the loop does
    // not run and the count is 0.
    while (const dirent* entry = fds != nullptr ? ::readdir(fds) : nullptr) {
        sockaddr_in peer{};
        socklen_t size = sizeof peer;
        // getpeername fails for plain files, listeners and unconnected sockets, which filters them
        // out. The port arrives in network byte order and is converted before comparing.
        if (::getpeername(std::atoi(entry->d_name), reinterpret_cast<sockaddr*>(&peer), &size) == 0 &&
            peer.sin_family == AF_INET && ntohs(peer.sin_port) == port) {
            ++count;
        }
    }
    if (fds != nullptr) {
        ::closedir(fds);
    }
    return count;
}

// A printer on plain sockets that answers the status query and keeps every connection: a socket the sender
// still holds stays connected to it (a Qt socket would close on the sender's close of its side).
class KeepingPrinter {
public:
    KeepingPrinter() {
        _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Zero-initialised, so the port given to bind is 0 and the system chooses one; getsockname
        // then writes the chosen port into the same structure.
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        ::bind(_listener, reinterpret_cast<sockaddr*>(&at), size);
        ::listen(_listener, 16);
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&at), &size);
        _port = ntohs(at.sin_port);
        // Started last, once the listener and port are set. Being assigned in the constructor body
        // also matters: _mutex and _received are declared after _thread and must exist before the
        // thread uses them.
        _thread = std::thread([this] {
            // Connections are served one at a time, and the loop ends when accept fails, which the
            // destructor brings about.
            for (int fd; (fd = ::accept(_listener, nullptr, nullptr)) >= 0;) {
                // Needs no lock: this thread alone touches the list until the destructor has
                // joined it.
                _kept.push_back(fd);
                QByteArray job;
                char chunk[256];
                for (ssize_t n; !job.endsWith(kStatusQuery) && (n = ::recv(fd, chunk, sizeof chunk, 0)) > 0;) {
                    job.append(chunk, n);
                }
                {
                    // The job is recorded before the answer goes out. A sender that has returned
                    // with success therefore finds its job in received(), and the test can check
                    // the list without waiting.
                    const std::lock_guard lock(_mutex);
                    _received.append(job);
                }
                ::send(fd, "\x12", 1, MSG_NOSIGNAL);
            }
        });
    }
    ~KeepingPrinter() {
        ::shutdown(_listener, SHUT_RDWR); // wakes the accept
        // Must come after the shutdown, or the thread could stay blocked in accept, and before the
        // descriptors are closed and the members destroyed, since the thread uses them.
        _thread.join();
        ::close(_listener);
        for (const int fd : _kept) {
            ::close(fd);
        }
    }
    quint16 port() const { return _port; }
    QList<QByteArray> received() {
        const std::lock_guard lock(_mutex);
        return _received;
    }

private:
    int _listener = -1;
    quint16 _port = 0;
    std::thread _thread;
    std::vector<int> _kept;
    std::mutex _mutex;
    QList<QByteArray> _received;
};

// In a lane's run a printed job's socket waits for the next job's connect before it is closed; nothing is left
// open after a refused connect, after the run, or outside one.
TEST(PrinterTransportNetworkTest, APrintedSocketIsHeldOnlyUntilTheNextConnectOrTheRunsEnd) {
    KeepingPrinter printer;
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    std::vector<int> held;
    int afterRefused = -1;
    int afterRun = -1;
    int outsideRun = -1;
    auto sent = core::enHilo(QThreadPool::globalInstance(), [&] {
        const auto send = [&](quint16 port, int job) {
            PrinterTransportDriver::sendToNetworkPrinter(QStringLiteral("127.0.0.1"), port,
                                                         "ticket " + QByteArray::number(job));
        };
        {
            // The run lasts exactly as long as this scope, and all sends happen on the thread that
            // opened it.
            const platform::PrintRun run;
            for (int job = 0; job < 3; ++job) {
                send(printer.port(), job);
                // Each count is 1: the job just printed keeps its socket, and its connect released
                // the one before. Without that release the counts would be 1, 2, 3.
                held.push_back(socketsTo(printer.port()));
            }
            EXPECT_THROW(send(closedPort, 3), PrinterConnectionError);
            // The refused connect has still released the socket of job 2, and has none of its own
            // to hold, hence 0.
            afterRefused = socketsTo(printer.port());
            // Leaves a socket held again, so that the count after the scope shows the end of the
            // run closing it.
            send(printer.port(), 4);
        }
        afterRun = socketsTo(printer.port());
        send(printer.port(), 5);
        outsideRun = socketsTo(printer.port());
    });
    ASSERT_TRUE(waitUntil([&] { return sent.isFinished(); }));
    core::recibirTraspaso();
    sent.waitForFinished();
    EXPECT_EQ(held, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(afterRefused, 0);
    EXPECT_EQ(afterRun, 0);
    EXPECT_EQ(outsideRun, 0);
    const QList<QByteArray> received = printer.received();
    // Jobs 0, 1, 2, 4 and 5 arrive; job 3 went to the closed port. That makes five entries, with
    // job 5 at index 4.
    ASSERT_EQ(received.size(), 5);
    EXPECT_EQ(received.value(4), QByteArray("ticket 5") + kStatusQuery);
}
#endif

// Fakes of the machine's printer services.
struct FakePort : platform::PrinterPort {
    QStringList connects;
    QList<bool> connectAnswers; // consumed in order; empty: true
    bool sendAnswer = true;
    int disconnects = 0;
    bool connect(const QString& target) override {
        connects << target;
        // Taking from an empty list is not allowed, so an exhausted script answers true. With
        // {false} the first connect fails and a second would succeed.
        return connectAnswers.isEmpty() ? true : connectAnswers.takeFirst();
    }
    bool send(const QByteArray&) override { return sendAnswer; }
    void disconnect() override { ++disconnects; }
};

struct FakeInstalled : platform::InstalledPrinters {
    QStringList printers;
    // Mutable because names() is const yet has to count its calls; a call that throws is counted
    // too.
    mutable int lists = 0;
    bool fail = false;
    QStringList names() const override {
        ++lists;
        if (fail) {
            throw std::runtime_error("spooler caído");
        }
        return printers;
    }
};

struct FakeProcess : platform::ProcessRunner {
    QList<QStringList> runs;
    QByteArray output;
    platform::ProcessOutcome run(const QString&, const QStringList& arguments, int) override {
        runs << arguments;
        return {true, true, output};
    }
};

struct Machine {
    // Shared pointers let the test and the driver work on the same fakes: platform() copies the
    // pointers, not the objects behind them.
    std::shared_ptr<FakePort> usb = std::make_shared<FakePort>();
    std::shared_ptr<FakePort> bluetooth = std::make_shared<FakePort>();
    std::shared_ptr<FakeInstalled> installed = std::make_shared<FakeInstalled>();
    std::shared_ptr<FakeProcess> process = std::make_shared<FakeProcess>();
    PrinterPlatform platform() const { return {usb, bluetooth, installed, process}; }
};

TEST(PrinterNameLookupTest, ExactBeforePartialAndNoFallbackToAnyPrinter) {
    struct Row {
        QString requested;
        QStringList installed;
        QString expected;
    };
    // In the first row "POS-80 Copy" comes earlier and contains the request, yet "pos-80" wins as
    // equal apart from case. The second row matches a request inside an installed name, after
    // trimming; the third matches an installed name inside a longer request.
    const QList<Row> rows{
        {QStringLiteral("POS-80"), {QStringLiteral("POS-80 Copy"), QStringLiteral("pos-80")}, QStringLiteral("pos-80")},
        {QStringLiteral("  Termica "),
         {QStringLiteral("Oficina"), QStringLiteral("Termica USB")},
         QStringLiteral("Termica USB")},
        {QStringLiteral("EPSON TM-T20II Receipt"),
         {QStringLiteral("EPSON TM-T20II")},
         QStringLiteral("EPSON TM-T20II")},
        // Nothing matches: the requested name stays, never an office printer.
        {QStringLiteral("Cocina"),
         {QStringLiteral("HP LaserJet"), QStringLiteral("Microsoft Print to PDF")},
         QStringLiteral("Cocina")},
    };
    for (const Row& row : rows) {
        // A new driver for each row keeps a match cached by one row from answering another.
        Machine machine;
        machine.installed->printers = row.installed;
        PrinterTransportDriver driver(machine.platform());
        EXPECT_EQ(driver.resolveWindowsPrinterName(row.requested), row.expected) << row.requested.toStdString();
    }
}

TEST(PrinterNameLookupTest, AMatchIsCachedByItsTrimmedLowerCaseFormAndAMissIsNot) {
    Machine machine;
    machine.installed->printers = {QStringLiteral("Termica")};
    PrinterTransportDriver driver(machine.platform());
    EXPECT_EQ(driver.resolveWindowsPrinterName(QStringLiteral("termica")), QStringLiteral("Termica"));
    EXPECT_EQ(driver.resolveWindowsPrinterName(QStringLiteral(" TERMICA ")), QStringLiteral("Termica"));
    // Still one listing after two lookups, so the second spelling was served from the cache.
    EXPECT_EQ(machine.installed->lists, 1);
    EXPECT_EQ(driver.resolveWindowsPrinterName(QStringLiteral("Cocina")), QStringLiteral("Cocina"));
    machine.installed->printers << QStringLiteral("Cocina 58");
    // Had the earlier miss been remembered, the printer added since would not be found.
    EXPECT_EQ(driver.resolveWindowsPrinterName(QStringLiteral("Cocina")), QStringLiteral("Cocina 58"));
    machine.installed->fail = true;
    // A failing printer list is treated as no match: the requested name comes back and the
    // exception does not reach the caller.
    EXPECT_EQ(driver.resolveWindowsPrinterName(QStringLiteral("Otra")), QStringLiteral("Otra"));
}

TEST(PrinterTransportUsbTest, AFailedSendRepairsOnceAndRetriesWithAFreshLookup) {
    Machine machine;
    machine.installed->printers = {QStringLiteral("Termica")};
    machine.usb->connectAnswers = {false, true};
    PrinterTransportDriver driver(machine.platform());
    driver.resolveWindowsPrinterName(QStringLiteral("Termica")); // cached
    driver.sendToUsbPrinter(QString(), QStringLiteral("Termica"), "x");
    EXPECT_EQ(machine.usb->connects, QStringList({QStringLiteral("Termica"), QStringLiteral("Termica")}));
    EXPECT_EQ(machine.process->runs.size(), 1);
    // The lookup before the send made the first listing. The failed attempt must drop that cached
    // match, or the retry would reuse a name that may no longer be right.
    EXPECT_EQ(machine.installed->lists, 2); // the retry listed again
    // Two connects but one disconnect: the first connect failed, so there was nothing to close.
    EXPECT_EQ(machine.usb->disconnects, 1);
}

TEST(PrinterTransportUsbTest, AnUnpluggedPrinterIsRefusedWithoutASecondAttempt) {
    Machine machine;
    // The second answer would let a retry succeed, so an unwanted retry would show up as a missing
    // exception.
    machine.usb->connectAnswers = {false, true};
    // The marker comes with a line ending, as a script prints it, and has to be recognised all the
    // same.
    machine.process->output = "USB_DISCONNECTED\r\n";
    PrinterTransportDriver driver(machine.platform());
    try {
        driver.sendToUsbPrinter(QStringLiteral("Caja"), QStringLiteral("Impresora"), "x");
        FAIL() << "no failure";
    } catch (const ImpresionRechazadaException& error) {
        EXPECT_EQ(error.error(),
                  QStringLiteral("Impresión rechazada: la impresora USB \"Caja\" está apagada o desconectada."));
        EXPECT_TRUE(error.hostOffline());
    }
    EXPECT_EQ(machine.usb->connects.size(), 1);
}

TEST(PrinterTransportUsbTest, BothAttemptsFailingReportsTheSecond) {
    Machine machine;
    // Both connects succeed and both sends fail, so the expected message is the one for
    // transmitting data, and each attempt has a connection to close.
    machine.usb->connectAnswers = {true, true};
    machine.usb->sendAnswer = false;
    PrinterTransportDriver driver(machine.platform());
    try {
        driver.sendToUsbPrinter(QStringLiteral("Caja"), QString(), "x");
        FAIL() << "no failure";
    } catch (const core::KorvelException& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Error al transmitir datos a la impresora USB"));
    }
    EXPECT_EQ(machine.usb->disconnects, 2);
}

TEST(PrinterTransportBluetoothTest, ARefusedConnectNamesTheAddressAndIsNotRetried) {
    Machine machine;
    machine.bluetooth->connectAnswers = {false};
    PrinterTransportDriver driver(machine.platform());
    try {
        driver.sendToBluetoothPrinter(QStringLiteral("00:11:22:33:44:55"), "x");
        FAIL() << "no failure";
    } catch (const core::KorvelException& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("No se pudo conectar a la impresora Bluetooth en la dirección 00:11:22:33:44:55"));
    }
    EXPECT_EQ(machine.bluetooth->connects.size(), 1);
    // The repair script belongs to the USB path; a Bluetooth failure must start no process.
    EXPECT_TRUE(machine.process->runs.isEmpty());
}

TEST(PrinterTransportOnThisMachineTest, UsbAndBluetoothFailCleanly) {
    // Built without fakes, so the calls reach the machine's own printer services. EXPECT_THROW
    // also accepts classes derived from the one named, so the exact kind of failure is left open.
    PrinterTransportDriver driver;
    EXPECT_THROW(driver.sendToBluetoothPrinter(QStringLiteral("AA:BB"), "x"), core::KorvelException);
    EXPECT_THROW(driver.sendToUsbPrinter(QStringLiteral("Termica"), QString(), "x"), core::KorvelException);
}

TEST(PrinterScriptsTest, EverySingleQuoteOfANameIsDoubled) {
    EXPECT_EQ(PrinterTransportDriver::powerShellQuoted(QStringLiteral("Caja d'Ana")), QStringLiteral("Caja d''Ana"));
    // PowerShell also reads these typographic quotes as single quotes, so each could end a quoted
    // string. Each is doubled with itself, not replaced by a plain quote.
    EXPECT_EQ(PrinterTransportDriver::powerShellQuoted(QString::fromUtf8("Ana\u2019s \u2018x\u201A\u201B")),
              QString::fromUtf8("Ana\u2019\u2019s \u2018\u2018x\u201A\u201A\u201B\u201B"));
    EXPECT_TRUE(PrinterTransportDriver::selfHealScript(QStringLiteral("d'A"))
                    .startsWith(QStringLiteral("$targetName = 'd''A'\n")));
}

TEST(PrinterScriptsTest, TheProbeCarriesItsItemsAsBase64Json) {
    const QString script = PrinterTransportDriver::probeScript(
        {{QStringLiteral("USB001"), QStringLiteral("p1"), QStringLiteral("Caja 'A'"), QStringLiteral("usb")}});
    const QString marker = QStringLiteral("FromBase64String('");
    // The payload runs from the end of the marker to the next single quote. Base64 never contains
    // that character, so the quotes in the name Caja 'A' cannot cut it short.
    const int start = static_cast<int>(script.indexOf(marker)) + static_cast<int>(marker.size());
    const QString base64 = script.mid(start, script.indexOf(u'\'', start) - start);
    EXPECT_EQ(QByteArray::fromBase64(base64.toLatin1()),
              QByteArray(R"([{"id":"p1","type":"usb","address":"USB001","name":"Caja 'A'"}])"));
    EXPECT_TRUE(script.startsWith(QStringLiteral("$ErrorActionPreference = 'SilentlyContinue'\n")));
}

TEST(PrinterScriptsTest, OnlyBooleanEntriesOfAJsonObjectCount) {
    struct Row {
        QByteArray output;
        QMap<QString, bool> expected;
    };
    // In the first row the text "true" and the number 1 are dropped, not converted. Blank output,
    // an array at the top level, plain text and truncated JSON give an empty map instead of an
    // error.
    const QList<Row> rows{
        {R"({"a":true,"b":false,"c":"true","d":1})", {{QStringLiteral("a"), true}, {QStringLiteral("b"), false}}},
        {"  \r\n", {}},
        {R"([{"a":true}])", {}},
        {"no json", {}},
        {R"({"a":)", {}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(PrinterTransportDriver::parseProbeOutput(row.output), row.expected) << row.output.toStdString();
    }
}

TEST(PrinterScriptsTest, AnEmptyProbeStartsNoProcess) {
    Machine machine;
    PrinterTransportDriver driver(machine.platform());
    EXPECT_TRUE(driver.probeLocalPrintersStatus({}).isEmpty());
    EXPECT_TRUE(machine.process->runs.isEmpty());
    // The second half guards the first: with one item the runner's output does reach the result,
    // so the empty run list above comes from the empty request.
    machine.process->output = R"({"p1":false})";
    EXPECT_EQ(driver.probeLocalPrintersStatus(
                  {{QString(), QStringLiteral("p1"), QStringLiteral("X"), QStringLiteral("usb")}}),
              (QMap<QString, bool>{{QStringLiteral("p1"), false}}));
}

} // namespace
} // namespace korvel::data
