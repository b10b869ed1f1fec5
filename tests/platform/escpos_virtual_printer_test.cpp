/*
 * These tests drive the virtual ESC/POS printer over real loopback TCP, twice as an object inside
 * the test and once as the built program. Jobs are made with the same Generator the app code
 * offers, sent by sendJob, and then checked through the files each job leaves behind and through
 * the jobStored signal or the program's output. One connection stands for one job, so how a socket
 * opens, goes quiet or closes is part of what is tested. Ports are chosen by the system, which
 * means the printer must be listening before its port is read.
 */
#include "app/platform/escpos/generator.h"
#include "app/platform/escpos/virtual_printer.h"

#include "tests/support/qstring_printer.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvel::platform::escpos {
namespace {

// A file that can't be opened reads as empty, so a missing stream fails the comparison with its
// expected bytes instead of stopping the test.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A ticket with large text, a non-ASCII row, a feed and a final cut. The row's widths, 2 and 10,
// add up to 12, and the cut is what the dump check looks for later.
QByteArray kitchenTicket() {
    const Generator gen(PaperSize::mm80);
    return gen.reset() + gen.text("COMANDA #12", TextStyle::centered().withBold().sized(2, 2)) +
           gen.row({{"2x", 2}, {u"Enchiladas suizas con jalapeño"_qs, 10}}) + gen.feed(3) + gen.cut();
}

// Sends one job the way the printer transport does: connect, write everything, close.
void sendJob(quint16 port, const QByteArray& bytes) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // A fatal assertion in a helper only returns from the helper; the calling test goes on and
    // then fails on the job that never arrives.
    ASSERT_TRUE(socket.waitForConnected(5000)) << socket.errorString().toStdString();
    // With no bytes the socket connects and closes again without writing, which is how the tests
    // make a probe.
    if (!bytes.isEmpty()) {
        socket.write(bytes);
        ASSERT_TRUE(socket.waitForBytesWritten(5000));
    }
    socket.disconnectFromHost();
    // The disconnect may already be complete here, and waiting on an unconnected socket would be
    // an error.
    if (socket.state() != QAbstractSocket::UnconnectedState) {
        socket.waitForDisconnected(5000);
    }
}

TEST(EscPosVirtualPrinterTest, StoresAndRendersEachJobReceivedOverLoopback) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    VirtualPrinter printer(dir.filePath("trabajos"), PaperSize::mm80);
    // Port 0 lets the system pick a free port, so runs don't collide; printer.port() gives the
    // real one.
    ASSERT_TRUE(printer.listen(0)) << printer.errorString().toStdString();
    QSignalSpy stored(&printer, &VirtualPrinter::jobStored);

    const QByteArray ticket = kitchenTicket();
    sendJob(printer.port(), ticket);
    sendJob(printer.port(), QByteArray());           // a reachability probe: no job
    sendJob(printer.port(), QByteArray("\x1B\x5A")); // an unknown command: stored, not rendered
    // Each wait runs the event loop until one more signal or 250 ms, so the loop gives the two
    // jobs about 5 seconds in total and stops early once both are in.
    for (int attempt = 0; attempt < 20 && stored.count() < 2; ++attempt) {
        stored.wait(250);
    }
    ASSERT_EQ(stored.count(), 2);

    const auto good = stored.at(0).at(0).value<VirtualPrinterJob>();
    EXPECT_TRUE(good.error.isEmpty()) << good.error.toStdString();
    EXPECT_EQ(readAll(good.streamPath), ticket);
    const QImage picture(good.imagePath);
    // 80 mm paper gives 576 + 64 = 640 pixels; the 58 mm test below expects the same 64 on top of
    // 384.
    EXPECT_EQ(picture.width(), 576 + 64);
    EXPECT_TRUE(QString::fromUtf8(readAll(good.dumpPath)).contains("GS V  full cut"));

    // An unknown command still leaves its raw stream on disk, with the error filled in and no
    // picture path.
    const auto bad = stored.at(1).at(0).value<VirtualPrinterJob>();
    EXPECT_TRUE(bad.error.contains("comando desconocido ESC 5A")) << bad.error.toStdString();
    EXPECT_TRUE(bad.imagePath.isEmpty());
    EXPECT_EQ(readAll(bad.streamPath), QByteArray("\x1B\x5A"));
    // The good job accounts for three files (stream, picture and dump) and the failed one, having
    // no picture, for the other two. The empty probe adds none.
    EXPECT_EQ(QDir(dir.filePath("trabajos")).entryList(QDir::Files).size(), 5);
}

TEST(EscPosVirtualPrinterTest, SilentSenderEndsItsJobAndOversizedJobsAreRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    VirtualPrinter printer(dir.path(), PaperSize::mm80);
    printer.setIdleTimeout(100);
    printer.setMaxJobSize(1000);
    ASSERT_TRUE(printer.listen(0));
    QSignalSpy stored(&printer, &VirtualPrinter::jobStored);

    // One byte over the limit of 1000, the smallest job that must be refused.
    sendJob(printer.port(), QByteArray(1001, 'x'));
    // This socket stays open to the end of the test, so only the 100 ms idle limit can finish its
    // job.
    QTcpSocket silent;
    silent.connectToHost(QHostAddress::LocalHost, printer.port());
    ASSERT_TRUE(silent.waitForConnected(5000));
    const Generator gen(PaperSize::mm80);
    silent.write(gen.reset() + gen.text("sin cerrar"));
    ASSERT_TRUE(silent.waitForBytesWritten(5000));

    ASSERT_TRUE(stored.wait(5000));
    EXPECT_FALSE(stored.wait(300)); // the oversized job never comes
    ASSERT_EQ(stored.count(), 1);
    const auto job = stored.at(0).at(0).value<VirtualPrinterJob>();
    // The idle job keeps exactly the bytes sent and counts as a good one, although it has neither
    // a cut nor a closed connection.
    EXPECT_EQ(readAll(job.streamPath), gen.reset() + gen.text("sin cerrar"));
    EXPECT_TRUE(job.error.isEmpty());
}

TEST(EscPosVirtualPrinterTest, ProgramListensOnTheGivenPortAndReportsJobs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess program;
    program.setProgram(QDir(test::binDir()).filePath("korvel_virtual_printer"));
    program.setArguments({"--port", "0", "--dir", dir.filePath("jobs"), "--paper", "58"});
    program.start();
    ASSERT_TRUE(program.waitForStarted(5000)) << program.errorString().toStdString();

    QString output;
    // Output is gathered across calls, so a line that arrived together with an earlier one is
    // still found by a later call. It gives up after 50 rounds of 200 ms, about 10 seconds, and
    // returns a match without a result.
    const auto waitForOutput = [&](const QRegularExpression& pattern) {
        QRegularExpressionMatch match = pattern.match(output);
        for (int attempt = 0; attempt < 50 && !match.hasMatch(); ++attempt) {
            program.waitForReadyRead(200);
            output += QString::fromUtf8(program.readAllStandardOutput());
            match = pattern.match(output);
        }
        return match;
    };
    // The first capture is the port the program was given by the system, needed to reach it since
    // it was started with port 0.
    const QRegularExpressionMatch listening = waitForOutput(QRegularExpression(R"(escuchando en 127\.0\.0\.1:(\d+))"));
    ASSERT_TRUE(listening.hasMatch()) << output.toStdString();

    const Generator gen(PaperSize::mm58);
    sendJob(static_cast<quint16>(listening.captured(1).toUInt()), gen.reset() + gen.text(u"Señal de prueba"_qs));
    const QRegularExpressionMatch job = waitForOutput(QRegularExpression(R"(trabajo 1: \d+ bytes -> (\S+\.png))"));
    EXPECT_TRUE(job.hasMatch()) << output.toStdString();
    EXPECT_EQ(QImage(job.captured(1)).width(), 384 + 64);

    program.terminate();
    // A program that ignores the polite request for 5 seconds is killed, so none is left running
    // after the test.
    if (!program.waitForFinished(5000)) {
        program.kill();
        program.waitForFinished(5000);
    }
}

} // namespace
} // namespace korvel::platform::escpos
