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

#include <algorithm>
#include <memory>
#include <vector>

namespace korvel::data {
namespace {

using korvel::test::waitUntil;

// Starts the server on a loopback port and talks to it through real sockets, often with raw bytes
// so that a test can send incomplete or oversized requests. The handler given to the server counts
// the requests that reach it and passes them to routeLanRequest with the fixture's contexto, while
// accepted upgrades are announced by webSocketConectado. Server and clients are created in the
// same thread, so the server answers only while a wait runs the event loop. The LanNetworkConfig
// tests at the end need no socket.
class LanHttpServerTest : public ::testing::Test {
protected:
    QByteArray clave = lan_codec::clave("secreto-servidor", QStringLiteral("n1"));
    LanHubEventLog log;
    // Members are initialised in the order they are declared, so clave must stay above the
    // verifier built from it.
    LanRequestVerifier verificador{clave};
    LanHubContexto contexto;
    int peticiones = 0;
    // Declared after peticiones and contexto, which its handler uses through this, so the server
    // is destroyed before them.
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
        // The context receives plain pointers to the fixture's own log and verifier, which must
        // outlive its use by the server.
        contexto.log = &log;
        contexto.verificador = &verificador;
        // Kept short so that a request that never completes is dropped quickly. The tests that
        // hold half-sent requests on purpose raise it.
        servidor.setTiempoLectura(300);
        // Port 0 lets the system pick a free one; the clients ask puerto() for it.
        ASSERT_TRUE(servidor.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        // Whoever takes an accepted WebSocket owns it, as the hub does: here the server, so each goes with it.
        QObject::connect(&servidor, &LanHttpServer::webSocketConectado, [this](QWebSocket* ws, const QString& device) {
            ws->setParent(&servidor);
            conectados << device;
        });
    }

    // Sends raw bytes and collects the answer until the server closes.
    QByteArray enviar(const QByteArray& datos, bool esperarCierre = true) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), servidor.puerto());
        // The system completes this connection from the listening socket's queue, before the
        // server's own code has taken it.
        EXPECT_TRUE(socket.waitForConnected(2000));
        socket.write(datos);
        QByteArray respuesta;
        // Attaching the slots after the write loses nothing: the server shares this thread and
        // cannot answer until waitUntil runs events.
        QObject::connect(&socket, &QTcpSocket::readyRead, [&] { respuesta += socket.readAll(); });
        bool cerrado = false;
        QObject::connect(&socket, &QTcpSocket::disconnected, [&] { cerrado = true; });
        // The result of the wait is not checked: if time runs out, whatever has arrived is
        // returned. A silent server therefore gives an empty answer.
        waitUntil([&] { return cerrado; }, std::chrono::seconds(esperarCierre ? 3 : 1));
        return respuesta;
    }

    // "HTTP/1.1 " takes nine characters, so the code is the three digits from index 9. An empty
    // answer gives 0, which equals no HTTP status.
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
    // None of the four requests above got as far as the handler; the server dealt with them by
    // itself.
    EXPECT_EQ(peticiones, 0);
    const QByteArray ok = enviar("GET /lan-sync/status HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(status(ok), 200);
    EXPECT_TRUE(ok.contains("application/json; charset=utf-8"));
}

TEST_F(LanHttpServerTest, SignatureCoversTheRawTarget) {
    // %30 is an encoded 0. The signature covers these exact bytes, so decoding the target before
    // verifying it would give a different text and a refusal.
    const QByteArray target = "/lan-sync/delta?sinceSeq=%30";
    QByteArray peticion = "GET " + target + " HTTP/1.1\r\n";
    const auto cabeceras =
        lan_http::cabecerasFirmadas(clave, QStringLiteral("n1"), "GET", target, {}, QDateTime::currentSecsSinceEpoch());
    // Only the header lines are added here. The closing blank line is appended when sending, so
    // the same signed text can be sent twice.
    for (auto it = cabeceras.begin(); it != cabeceras.end(); ++it) {
        peticion += it.key() + ": " + it.value() + "\r\n";
    }
    EXPECT_EQ(status(enviar(peticion + "\r\n")), 200);
    // The same request again is a replay.
    const QByteArray repetida = enviar(peticion + "\r\n");
    EXPECT_EQ(status(repetida), 403);
    // The answer is compared as raw bytes, and \xc3\xa1 is the UTF-8 form of á. The escape ends
    // there because l is not a hexadecimal digit.
    EXPECT_TRUE(repetida.contains("Firma HMAC inv\xc3\xa1lida"));
}

TEST_F(LanHttpServerTest, OnlyASignedUpgradeReachesTheWebSocketServer) {
    // The handshake headers are all present, so the refusal can come only from the missing
    // signature.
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
    // The client's signal and the server's may come in either order, so the wait needs both.
    ASSERT_TRUE(waitUntil([&] { return abierto && !conectados.isEmpty(); }, std::chrono::seconds(5)));
    // The name has a space, so it must be encoded in the target and come back decoded.
    EXPECT_EQ(conectados.value(0), QStringLiteral("caja 2"));
}

// Two slots. An upgraded WebSocket and a half-sent request fill them: a new connection closes the half-sent
// one instead of being refused. Once both slots hold WebSockets one more is refused until a slot frees.
TEST_F(LanHttpServerTest, AHalfSentRequestMakesRoomAndOnlyWebSocketsFillTheCap) {
    servidor.setMaxConexiones(2);
    // With a long time-out the half-sent request cannot simply expire during the test; if it
    // closes, it was pushed out.
    servidor.setTiempoLectura(10000);
    const QByteArray estado = "GET /lan-sync/status HTTP/1.1\r\nHost: x\r\n\r\n";
    // QPointer turns null when its socket is deleted, which lets the test notice a WebSocket that
    // went away. This connection adds to the one in SetUp, which still takes ownership.
    QList<QPointer<QWebSocket>> delHub;
    QObject::connect(&servidor, &LanHttpServer::webSocketConectado,
                     [&](QWebSocket* w, const QString&) { delHub << w; });
    // Each call signs its own target for its own device name; a target already used would be
    // refused as a repeat.
    const auto abrirWs = [&](QWebSocket& ws, const QString& caja) {
        ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(servidor.puerto()) +
                     QString::fromUtf8(lan_http::targetWebSocket(clave, QStringLiteral("n1"), caja,
                                                                 QDateTime::currentSecsSinceEpoch()))));
    };
    QWebSocket ws1;
    QStringList recibidos;
    QObject::connect(&ws1, &QWebSocket::textMessageReceived, [&](const QString& t) { recibidos << t; });
    abrirWs(ws1, QStringLiteral("caja 1"));
    ASSERT_TRUE(waitUntil([&] { return delHub.size() == 1; }, std::chrono::seconds(5)));

    QTcpSocket mitad;
    mitad.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), servidor.puerto());
    ASSERT_TRUE(mitad.waitForConnected(2000));
    mitad.write("POST /lan-sync/events HTTP/1.1\r\nContent-");
    // waitForConnected shows only that the system accepted the connection. This waits until the
    // server counts it as its second one.
    ASSERT_TRUE(waitUntil([&] { return servidor.conexionesAbiertas() == 2; }, std::chrono::seconds(3)));

    EXPECT_EQ(status(enviar(estado)), 200);
    EXPECT_TRUE(waitUntil([&] { return mitad.state() == QAbstractSocket::UnconnectedState; }, std::chrono::seconds(3)));

    // A second terminal takes the other slot; now nothing can make room.
    QWebSocket ws2;
    abrirWs(ws2, QStringLiteral("caja 2"));
    // The count must be back at 2 as well: the answered status request also held a slot and has to
    // release it before the cap can be tested.
    ASSERT_TRUE(
        waitUntil([&] { return delHub.size() == 2 && servidor.conexionesAbiertas() == 2; }, std::chrono::seconds(5)));
    // Nothing is sent, so the 503 must come from the connection itself and not from reading a
    // request.
    const QByteArray rechazo = enviar({});
    EXPECT_EQ(status(rechazo), 503);
    EXPECT_TRUE(rechazo.contains("Hub LAN ocupado"));

    // The WebSockets kept working all along; closing one frees its slot.
    ASSERT_NE(delHub.value(0), nullptr);
    delHub.value(0)->sendTextMessage(QStringLiteral("sigue"));
    ASSERT_TRUE(waitUntil([&] { return recibidos == QStringList{QStringLiteral("sigue")}; }, std::chrono::seconds(3)));
    ws2.close();
    ASSERT_TRUE(waitUntil([&] { return servidor.conexionesAbiertas() == 1; }, std::chrono::seconds(3)));
    EXPECT_EQ(status(enviar(estado)), 200);
}

// A flood of half-sent requests from one address holds no more than that address's share, and a terminal at
// another address is still served while it goes on.
TEST_F(LanHttpServerTest, HalfSentRequestsFromOneAddressNeverLockOthersOut) {
    servidor.setMaxConexiones(8);
    servidor.setMaxPorOrigen(3);
    servidor.setTiempoLectura(10000);
    std::vector<std::unique_ptr<QTcpSocket>> inundacion;
    for (int i = 0; i < 20; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        // A different loopback source address makes these sockets count as another origin than
        // enviar, which connects from 127.0.0.1. This needs a system that treats the whole 127.x
        // range as local, as Linux does.
        ASSERT_TRUE(socket->bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
        socket->connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), servidor.puerto());
        ASSERT_TRUE(socket->waitForConnected(2000));
        socket->write("POST /lan-sync/events HTTP/1.1\r\nContent-");
        ASSERT_TRUE(socket->waitForBytesWritten(2000));
        inundacion.push_back(std::move(socket));
        // The expected count goes 1, 2, 3 and then stays at 3 up to the twentieth socket. Waiting
        // in each round makes the connections reach the server one at a time.
        ASSERT_TRUE(
            waitUntil([&] { return servidor.conexionesAbiertas() == std::min(i + 1, 3); }, std::chrono::seconds(3)));
    }
    EXPECT_EQ(status(enviar("GET /lan-sync/status HTTP/1.1\r\nHost: x\r\n\r\n")), 200);
    EXPECT_TRUE(waitUntil(
        [&] {
            // Counted on the client side, where a socket leaves ConnectedState only after the
            // server's close has been processed, hence the wait around it.
            return std::count_if(inundacion.begin(), inundacion.end(),
                                 [](const auto& s) { return s->state() == QAbstractSocket::ConnectedState; }) <= 3;
        },
        std::chrono::seconds(3)));
}

TEST(LanNetworkConfig, TheConnectionCapComesFromSettings) {
    // 1024 is accepted and 1025 is not. A value out of range goes back to 64 rather than to the
    // nearest limit, as do zero, negatives and text that is not a number.
    const struct {
        const char* valor;
        int esperado;
    } casos[] = {{nullptr, 64}, {"8", 8}, {"1024", 1024}, {"0", 64}, {"-3", 64}, {"1025", 64}, {"muchas", 64}};
    for (const auto& c : casos) {
        std::map<std::string, std::string> valores{{"LAN_SYNC", "1"}};
        // A null row leaves the setting out altogether; a std::string cannot be built from a null
        // pointer.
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
