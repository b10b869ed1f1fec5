// scripts/platform as a person runs it, in a throw-away checkout: the stand-in keeps its port across a stop
// and a start while the port is free (a running program keeps reaching it), takes another when it is taken,
// and a reset from a script asks for --yes.

#include "tests/support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

class PlatformScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_checkout.isValid());
        // The cluster runs as the postgres user, which must reach var/platform inside the checkout.
        QFile::setPermissions(_checkout.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                    QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther);
        const QDir source(sourceDir());
        ASSERT_TRUE(QDir(_checkout.path()).mkpath(QStringLiteral("scripts")));
        ASSERT_TRUE(QFile::copy(source.filePath(QStringLiteral("scripts/platform")),
                                _checkout.filePath(QStringLiteral("scripts/platform"))));
        ASSERT_TRUE(QFile::link(source.filePath(QStringLiteral("localplatform")),
                                _checkout.filePath(QStringLiteral("localplatform"))));
    }

    void TearDown() override { run({QStringLiteral("stop")}); }

    struct Result {
        int code;
        QString output;
    };

    // Runs the script with no terminal on its input, bounded in time.
    Result run(const QStringList& arguments) {
        QProcess script;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORVEL_BUILD_DIR"), QDir(binDir()).absoluteFilePath(QStringLiteral("..")));
        script.setProcessEnvironment(env);
        script.setProcessChannelMode(QProcess::MergedChannels);
        script.setStandardInputFile(QProcess::nullDevice());
        script.start(_checkout.filePath(QStringLiteral("scripts/platform")), arguments);
        if (!script.waitForFinished(120000)) {
            script.kill();
            script.waitForFinished();
            return {-1, QStringLiteral("timed out")};
        }
        return {script.exitCode(), QString::fromUtf8(script.readAll())};
    }

    QString keptPort() {
        QFile file(_checkout.filePath(QStringLiteral("var/platform/port")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    }

    QString envUrl() {
        QFile file(_checkout.filePath(QStringLiteral(".env")));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith("SUPABASE_URL=")) {
                return QString::fromUtf8(line.mid(13));
            }
        }
        return {};
    }

    QTemporaryDir _checkout;
};

TEST_F(PlatformScriptTest, KeepsItsPortAcrossStopAndStartWhileFree) {
    Result started = run({QStringLiteral("start")});
    ASSERT_EQ(started.code, 0) << started.output.toStdString();
    const QString port = keptPort();
    ASSERT_FALSE(port.isEmpty());
    EXPECT_EQ(envUrl(), QStringLiteral("http://127.0.0.1:") + port);

    ASSERT_EQ(run({QStringLiteral("stop")}).code, 0);
    started = run({QStringLiteral("start")});
    ASSERT_EQ(started.code, 0) << started.output.toStdString();
    EXPECT_EQ(keptPort(), port) << "a program started before the restart still reaches it";
    EXPECT_EQ(envUrl(), QStringLiteral("http://127.0.0.1:") + port);

    // A reset from a script (no terminal) needs --yes and changes nothing without it.
    const Result refused = run({QStringLiteral("reset")});
    EXPECT_EQ(refused.code, 2);
    EXPECT_TRUE(refused.output.contains(QStringLiteral("--yes"))) << refused.output.toStdString();
    EXPECT_TRUE(run({QStringLiteral("status")}).output.contains(QStringLiteral("running")));

    // Port taken by someone else while stopped: another one is taken, and the script says so.
    ASSERT_EQ(run({QStringLiteral("stop")}).code, 0);
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, port.toUShort()));
    started = run({QStringLiteral("start")});
    ASSERT_EQ(started.code, 0) << started.output.toStdString();
    EXPECT_NE(keptPort(), port);
    EXPECT_TRUE(started.output.contains(QStringLiteral("taken"))) << started.output.toStdString();
}

} // namespace
} // namespace korvel::test
