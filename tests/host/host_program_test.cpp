// Starts the real korvel_quillmar offscreen: it must load the app library, show its window and leave
// cleanly when asked to close; without its bundle folder it must say so and exit with an error.

#include "tests/support/test_paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

QString hostProgram() {
    return QDir(korvel::test::binDir()).filePath(QStringLiteral("korvel_quillmar"));
}

QProcessEnvironment offscreenEnvironment() {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Reads standard error until `marker` appears or the time runs out.
bool waitForLine(QProcess& process, QByteArray& seen, const QByteArray& marker, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!seen.contains(marker) && timer.elapsed() < timeoutMs) {
        if (!process.waitForReadyRead(200) && process.state() == QProcess::NotRunning) {
            break;
        }
        seen += process.readAllStandardError();
    }
    seen += process.readAllStandardError();
    return seen.contains(marker);
}

} // namespace

TEST(HostProgram, LoadsAppShowsWindowAndExitsCleanlyOnTerminate) {
    QProcess host;
    host.setProcessEnvironment(offscreenEnvironment());
    host.setProcessChannelMode(QProcess::SeparateChannels);
    host.start(hostProgram(), {});
    ASSERT_TRUE(host.waitForStarted(5000)) << host.errorString().toStdString();

    QByteArray log;
    ASSERT_TRUE(waitForLine(host, log, "[Host] ventana mostrada", 20000)) << log.toStdString();
    EXPECT_TRUE(log.contains("[Host] app cargada:")) << log.toStdString();

    ::kill(static_cast<pid_t>(host.processId()), SIGTERM);
    ASSERT_TRUE(host.waitForFinished(10000));
    log += host.readAllStandardError();
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0) << log.toStdString();
    EXPECT_TRUE(log.contains("[Host] salida con código 0")) << log.toStdString();
}

TEST(HostProgram, MissingBundleFolderIsAClearErrorNotACrash) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("korvel_quillmar"));
    ASSERT_TRUE(QFile::copy(hostProgram(), copy));

    QProcess host;
    host.setProcessEnvironment(offscreenEnvironment());
    host.start(copy, {});
    ASSERT_TRUE(host.waitForFinished(20000));
    const QString err = QString::fromUtf8(host.readAllStandardError());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("No se encontró la carpeta de la aplicación"))) << err.toStdString();
}

TEST(HostProgram, LibraryWithoutEntryPointIsAClearError) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("korvel_quillmar"));
    ASSERT_TRUE(QFile::copy(hostProgram(), copy));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("data")));
    // Any shared library that lacks the entry point: the Qt Core library the tests link.
    const QString qtCore = QStringLiteral(QT_CORE_LIBRARY_PATH);
    ASSERT_TRUE(QFile::copy(qtCore, dir.filePath(QStringLiteral("data/libapp.so"))));

    QProcess host;
    host.setProcessEnvironment(offscreenEnvironment());
    host.start(copy, {});
    ASSERT_TRUE(host.waitForFinished(20000));
    const QString err = QString::fromUtf8(host.readAllStandardError());
    EXPECT_EQ(host.exitCode(), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("no tiene su punto de entrada korvel_app_start"))) << err.toStdString();
}
