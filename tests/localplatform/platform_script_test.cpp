// scripts/platform as a person runs it, in a throw-away checkout: the stand-in keeps its port across a stop
// and a start while the port is free (a running program keeps reaching it), takes another when it is taken,
// and a reset from a script asks for --yes.

#include "localplatform/server/pg_connection.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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

    // The demo business's logo address as stored now.
    QString logoDemo() {
        QFile ready(_checkout.filePath(QStringLiteral("var/platform/ready.json")));
        if (!ready.open(QIODevice::ReadOnly)) {
            return {};
        }
        const auto datos = nlohmann::json::parse(ready.readAll().toStdString(), nullptr, false);
        if (!datos.is_object() || !datos.contains("database_url")) {
            return {};
        }
        localplatform::PgConnection db(datos["database_url"].get<std::string>());
        const auto fila = db.exec("select url_logo from negocios where id = 'demo-negocio'");
        return fila.rows() == 1 && !fila.isNull(0, 0) ? QString::fromStdString(fila.text(0, 0)) : QString();
    }

    // The status line and body of a GET on the stand-in's port.
    static std::pair<QByteArray, QByteArray> obtener(quint16 puerto, const QByteArray& ruta) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, puerto);
        if (!socket.waitForConnected(5000)) {
            return {};
        }
        socket.write("GET " + ruta + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QByteArray respuesta;
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000)) {
            respuesta += socket.readAll();
        }
        respuesta += socket.readAll();
        const auto fin = respuesta.indexOf("\r\n\r\n");
        return {respuesta.left(respuesta.indexOf("\r\n")), fin >= 0 ? respuesta.mid(fin + 4) : QByteArray()};
    }

    QTemporaryDir _checkout;
};

TEST_F(PlatformScriptTest, KeepsItsPortAcrossStopAndStartWhileFree) {
    Result started = run({QStringLiteral("start")});
    ASSERT_EQ(started.code, 0) << started.output.toStdString();
    const QString port = keptPort();
    ASSERT_FALSE(port.isEmpty());
    EXPECT_EQ(envUrl(), QStringLiteral("http://127.0.0.1:") + port);
    // The demo business has a logo, served by this run's object store.
    const QString ruta = QStringLiteral("/storage/public/demo/logo_la_esquina.png");
    EXPECT_EQ(logoDemo(), envUrl() + ruta);
    const auto [estado, cuerpo] = obtener(port.toUShort(), ruta.toUtf8());
    EXPECT_TRUE(estado.contains("200")) << estado.toStdString();
    QFile png(QDir(sourceDir()).filePath(QStringLiteral("localplatform/demo/storage/demo/logo_la_esquina.png")));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    EXPECT_EQ(cuerpo, png.readAll());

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
    EXPECT_EQ(logoDemo(), envUrl() + ruta) << "the logo follows the new port";
}

} // namespace
} // namespace korvel::test
