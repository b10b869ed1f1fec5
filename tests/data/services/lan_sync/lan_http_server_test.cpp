// The hub's HTTP server on a loopback socket: size caps, read time-out, the raw target, and upgrades that
// reach the WebSocket server only when signed, and the cap on connections held at once.

#include "app/data/services/lan_sync/lan_http_server.h"
#include "app/data/services/lan_sync/lan_network_config.h"

#include "app/core/json/json_write.h"
#include "tests/support/event_wait.h"

#include <QPointer>
#include <QTcpSocket>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <memory>

namespace korvel::data {
namespace {

using korvel::test::waitUntil;

class LanHttpServerTest : public ::testing::Test {
protected:
    QByteArray clave = lan_codec::clave("secreto-servidor", QStringLiteral("n1"));
    LanHubEventLog log;
    LanRequestVerifier verificador{clave};
    LanHubContexto contexto;
    int peticiones = 0;
    LanHttpServer servidor{[this](const LanHttpRequest& p) {
        ++peticiones;
        return routeLanRequest(p, contexto);
    }};
    QStringList conectados;

    void SetUp() override {
        contexto.idNegocio = QStringLiteral("n1");
        contexto.clave = clave;
        contexto.anuncio.deviceId = QStringLiteral("hub");
        contexto.anuncio.idNegocio = QStringLiteral("n1");
        contexto.log = &log;
        contexto.verificador = &verificador;
        servidor.setTiempoLectura(300);
        ASSERT_TRUE(servidor.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        QObject::connect(&servidor, &LanHttpServer::webSocketConectado,
                         [this](QWebSocket*, const QString& device) { conectados << device; });
    }

    // Sends raw bytes and collects the answer until the server closes.
    QByteArray enviar(const QByteArray& datos, bool esperarCierre = true) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), servidor.puerto());
        EXPECT_TRUE(socket.waitForConnected(2000));
        socket.write(datos);
        QByteArray respuesta;
        QObject::connect(&socket, &QTcpSocket::readyRead, [&] { respuesta += socket.readAll(); });
        bool cerrado = false;
        QObject::connect(&socket, &QTcpSocket::disconnected, [&] { cerrado = true; });
        waitUntil([&] { return cerrado; }, std::chrono::seconds(esperarCierre ? 3 : 1));
        return respuesta;
    }

    static int status(const QByteArray& respuesta) { return respuesta.mid(9, 3).toInt(); }
};

TEST_F(LanHttpServerTest, CapsAndTimeOut) {
    // Headers past 16 KB without an end.
    EXPECT_EQ(status(enviar("GET /lan-sync/status HTTP/1.1\r\nX-Relleno: " + QByteArray(17 * 1024, 'a'))), 431);
    // A body announced over 1 MB is refused before it is sent.
    EXPECT_EQ(status(enviar("POST /lan-sync/events HTTP/1.1\r\nContent-Length: 2000000\r\n\r\n{")), 413);
    EXPECT_EQ(status(enviar("BASURA\r\n\r\n")), 400);
    // A request that never completes is dropped without an answer.
    EXPECT_TRUE(enviar("POST /lan-sync/events HTTP/1.1\r\nContent-Length: 10\r\n\r\n{").isEmpty());
    EXPECT_EQ(peticiones, 0);
    const QByteArray ok = enviar("GET /lan-sync/status HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(status(ok), 200);
    EXPECT_TRUE(ok.contains("application/json; charset=utf-8"));
}

TEST_F(LanHttpServerTest, SignatureCoversTheRawTarget) {
    const QByteArray target = "/lan-sync/delta?sinceSeq=%30";
    QByteArray peticion = "GET " + target + " HTTP/1.1\r\n";
    const auto cabeceras =
        lan_http::cabecerasFirmadas(clave, QStringLiteral("n1"), "GET", target, {}, QDateTime::currentSecsSinceEpoch());
    for (auto it = cabeceras.begin(); it != cabeceras.end(); ++it) {
        peticion += it.key() + ": " + it.value() + "\r\n";
    }
    EXPECT_EQ(status(enviar(peticion + "\r\n")), 200);
    // The same request again is a replay.
    const QByteArray repetida = enviar(peticion + "\r\n");
    EXPECT_EQ(status(repetida), 403);
    EXPECT_TRUE(repetida.contains("Firma HMAC inv\xc3\xa1lida"));
}

TEST_F(LanHttpServerTest, OnlyASignedUpgradeReachesTheWebSocketServer) {
    const QByteArray sinFirma = "GET /lan-sync/ws?negocio=n1&device=d1 HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\n"
                                "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                "Sec-WebSocket-Version: 13\r\n\r\n";
    const QByteArray r = enviar(sinFirma);
    EXPECT_EQ(status(r), 403);
    EXPECT_TRUE(r.contains("Firma HMAC inv\xc3\xa1lida para WebSocket LAN"));
    EXPECT_TRUE(conectados.isEmpty());

    QWebSocket cliente;
    bool abierto = false;
    QObject::connect(&cliente, &QWebSocket::connected, [&] { abierto = true; });
    const QByteArray target = lan_http::targetWebSocket(clave, QStringLiteral("n1"), QStringLiteral("caja 2"),
                                                        QDateTime::currentSecsSinceEpoch());
    cliente.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(servidor.puerto()) + QString::fromUtf8(target)));
    ASSERT_TRUE(waitUntil([&] { return abierto && !conectados.isEmpty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(conectados.value(0), QStringLiteral("caja 2"));
}

// Two slots: an upgraded WebSocket and an idle connection fill them; one more is refused while both keep
// working, and a slot frees whichever of them closes.
TEST_F(LanHttpServerTest, ConnectionsOverTheCapAreRefusedUntilASlotFrees) {
    servidor.setMaxConexiones(2);
    servidor.setTiempoLectura(10000);
    const auto abrir = [this] {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), servidor.puerto());
        EXPECT_TRUE(socket->waitForConnected(2000));
        return socket;
    };
    const QByteArray estado = "GET /lan-sync/status HTTP/1.1\r\nHost: x\r\n\r\n";

    QWebSocket ws;
    QStringList recibidos;
    QObject::connect(&ws, &QWebSocket::textMessageReceived, [&](const QString& t) { recibidos << t; });
    QPointer<QWebSocket> delHub;
    QObject::connect(&servidor, &LanHttpServer::webSocketConectado, [&](QWebSocket* w, const QString&) { delHub = w; });
    ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(servidor.puerto()) +
                 QString::fromUtf8(lan_http::targetWebSocket(clave, QStringLiteral("n1"), QStringLiteral("caja 1"),
                                                             QDateTime::currentSecsSinceEpoch()))));
    ASSERT_TRUE(waitUntil([&] { return conectados.size() == 1 && delHub != nullptr; }, std::chrono::seconds(5)));
    const auto ocioso = abrir();
    ASSERT_TRUE(waitUntil([&] { return servidor.conexionesAbiertas() == 2; }, std::chrono::seconds(3)));
    const int atendidas = peticiones; // the upgrade

    // The refusal is written on accepting, before the peer says anything (a request sent meanwhile may meet
    // a reset instead).
    const QByteArray rechazo = enviar({});
    EXPECT_EQ(status(rechazo), 503);
    EXPECT_TRUE(rechazo.contains("Hub LAN ocupado"));
    EXPECT_EQ(peticiones, atendidas);
    EXPECT_EQ(servidor.conexionesAbiertas(), 2);

    // The held connection is still served; its answer closes it and frees its slot.
    QByteArray respuesta;
    QObject::connect(ocioso.get(), &QTcpSocket::readyRead, [&] { respuesta += ocioso->readAll(); });
    ocioso->write(estado);
    ASSERT_TRUE(
        waitUntil([&] { return ocioso->state() == QAbstractSocket::UnconnectedState; }, std::chrono::seconds(3)));
    EXPECT_EQ(status(respuesta), 200);
    ASSERT_TRUE(waitUntil([&] { return servidor.conexionesAbiertas() == 1; }, std::chrono::seconds(3)));
    EXPECT_EQ(status(enviar(estado)), 200);

    // Full again; the client closing an idle connection frees its slot too.
    auto otro = abrir();
    ASSERT_TRUE(waitUntil([&] { return servidor.conexionesAbiertas() == 2; }, std::chrono::seconds(3)));
    EXPECT_EQ(status(enviar({})), 503);
    otro->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return servidor.conexionesAbiertas() == 1; }, std::chrono::seconds(3)));

    // The WebSocket kept working all along; closing it frees the last slot.
    otro = abrir();
    ASSERT_TRUE(waitUntil([&] { return servidor.conexionesAbiertas() == 2; }, std::chrono::seconds(3)));
    ASSERT_EQ(conectados.size(), 1);
    ASSERT_NE(delHub, nullptr);
    delHub->sendTextMessage(QStringLiteral("sigue"));
    ASSERT_TRUE(waitUntil([&] { return recibidos == QStringList{QStringLiteral("sigue")}; }, std::chrono::seconds(3)));
    ws.close();
    ASSERT_TRUE(waitUntil([&] { return servidor.conexionesAbiertas() == 1; }, std::chrono::seconds(3)));
    EXPECT_EQ(status(enviar(estado)), 200);
}

TEST(LanNetworkConfig, TheConnectionCapComesFromSettings) {
    const struct {
        const char* valor;
        int esperado;
    } casos[] = {{nullptr, 64}, {"8", 8}, {"1024", 1024}, {"0", 64}, {"-3", 64}, {"1025", 64}, {"muchas", 64}};
    for (const auto& c : casos) {
        std::map<std::string, std::string> valores{{"LAN_SYNC", "1"}};
        if (c.valor != nullptr) {
            valores["LAN_MAX_CONNECTIONS"] = c.valor;
        }
        EXPECT_EQ(LanNetworkConfig::fromEntries(valores).maxConexiones, c.esperado) << (c.valor ? c.valor : "none");
    }
}

TEST(LanNetworkConfig, ATerminalBoundToLoopbackKeepsToLoopbackPeers) {
    const LanNetworkConfig tienda = LanNetworkConfig::fromEntries({{"LAN_SYNC", "1"}});
    const LanNetworkConfig local = LanNetworkConfig::loopback(30001);
    const struct {
        const char* direccion;
        bool enTienda;
        bool enLoopback;
    } casos[] = {{"127.0.0.1", true, true}, {"127.3.2.1", true, true},        {"192.168.1.20", true, false},
                 {"10.0.0.5", true, false}, {"255.255.255.255", true, false}, {"no-es-ip", true, false}};
    for (const auto& c : casos) {
        const QHostAddress a{QString::fromLatin1(c.direccion)};
        EXPECT_EQ(tienda.admitePar(a), c.enTienda) << c.direccion;
        EXPECT_EQ(local.admitePar(a), c.enLoopback) << c.direccion;
    }
}

} // namespace
} // namespace korvel::data
