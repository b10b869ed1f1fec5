// The hub's routes as a pure function: each refusal, the delta, de-duplication and the upgrade check.

#include "app/core/json/json_write.h"
#include "app/data/services/lan_sync/lan_hub_router.h"

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using core::json::Json;

// Calls routeLanRequest directly with requests built in memory, so no socket is involved. Hub
// groups the key, log, verifier and context that the routes work on, and a test that needs them
// builds its own. There are two separate signatures: firmada signs the request, while
// cuerpoFirmado signs the event carried inside the body. Signing and verifying both use this fixed
// time, so no result depends on the real clock. The log and the verifier remember earlier calls,
// so the order of requests within a test decides the sequence numbers and what counts as a repeat.
constexpr qint64 kAhora = 2'000'000;

// contexto points to the log and verifier of this same object, so a copied Hub would still refer
// to the original's. clave comes first because the verifier is initialised from it.
struct Hub {
    QByteArray clave = lan_codec::clave("secreto-n1", QStringLiteral("n1"));
    LanHubEventLog log;
    LanRequestVerifier verificador{clave, [] { return kAhora; }};
    LanHubContexto contexto;

    Hub() {
        contexto.idNegocio = QStringLiteral("n1");
        contexto.clave = clave;
        contexto.anuncio.deviceId = QStringLiteral("hub");
        contexto.anuncio.idNegocio = QStringLiteral("n1");
        contexto.anuncio.priority = 100;
        contexto.log = &log;
        contexto.verificador = &verificador;
    }

    LanRouteResult pedir(const LanHttpRequest& p) { return routeLanRequest(p, contexto); }
};

// The date is fixed and the other fields follow from the id and business, so two calls with the
// same arguments describe the same event. For "e1", both entityId and the sale's id are "v-e1".
LanSyncEvent evento(const QString& id, const QString& negocio = QStringLiteral("n1")) {
    LanSyncEvent e;
    e.eventId = id;
    e.idNegocio = negocio;
    e.originDeviceId = QStringLiteral("d1");
    e.entityId = QStringLiteral("v-") + id;
    e.payload = Json{{"venta", {{"id_venta", ("v-" + id).toStdString()}}}};
    e.createdAtUtc = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00.000Z"), Qt::ISODateWithMs);
    return e;
}

// The signature travels in the body beside the event, so it can be checked apart from the request
// that brings it.
QByteArray cuerpoFirmado(const QByteArray& clave, const LanSyncEvent& e) {
    return QByteArray::fromStdString(core::json::dump(lan_codec::eventoFirmado(e, lan_codec::firmaEvento(clave, e))));
}

// Method, target and body all go into the signature, so changing one of them on the returned
// request makes it invalid. The tests use this to build bad requests.
LanHttpRequest firmada(const QByteArray& clave, const QByteArray& metodo, const QByteArray& target,
                       const QByteArray& cuerpo = {}, const QString& negocio = QStringLiteral("n1")) {
    LanHttpRequest p;
    p.metodo = metodo;
    p.target = target;
    p.cuerpo = cuerpo;
    p.headers = lan_http::cabecerasFirmadas(clave, negocio, metodo, target, cuerpo, kAhora);
    return p;
}

// A body without an error gives an empty string instead of an exception, so the comparison fails
// with a readable message.
std::string error(const LanRouteResult& r) {
    return r.respuesta.cuerpo.value("error", std::string());
}

TEST(LanHubRouter, RefusalsCarryTheirTextAndStatus) {
    Hub hub;
    // Same business, different secret: only the key separates these signatures from good ones.
    const QByteArray otraClave = lan_codec::clave("otro-secreto", QStringLiteral("n1"));
    const QByteArray eventoBueno = cuerpoFirmado(hub.clave, evento("e1"));

    // The values are, in order, method, target, headers, body and whether an upgrade was
    // requested.
    auto statusOtroNegocio = LanHttpRequest{"GET", "/lan-sync/status", {{"x-korvel-negocio", "n2"}}, {}, false};
    auto deltaSinFirma = LanHttpRequest{"GET", "/lan-sync/delta?sinceSeq=0", {{"x-korvel-negocio", "n1"}}, {}, false};
    auto deltaOtraClave = firmada(otraClave, "GET", "/lan-sync/delta?sinceSeq=0");
    auto deltaOtroOrden = firmada(hub.clave, "GET", "/lan-sync/delta?sinceSeq=0");
    // Changed after signing. %30 decodes to the same 0, but the signed bytes are no longer the
    // ones sent.
    deltaOtroOrden.target = "/lan-sync/delta?sinceSeq=%30";
    auto eventoOtroNegocioCabecera = firmada(hub.clave, "POST", "/lan-sync/events", eventoBueno, QStringLiteral("n2"));
    // The request itself is properly signed for n1; only the event inside names n2. It therefore
    // passes the first check and is refused with a text of its own.
    auto eventoOtroNegocio =
        firmada(hub.clave, "POST", "/lan-sync/events", cuerpoFirmado(hub.clave, evento("e2", QStringLiteral("n2"))));
    // Here too the outer signature is good, so the 403 can come only from the event's own
    // signature.
    auto eventoForjado = firmada(hub.clave, "POST", "/lan-sync/events", cuerpoFirmado(otraClave, evento("e3")));
    // Valid JSON of the wrong type, whereas the next body does not parse at all.
    auto eventoRoto = firmada(hub.clave, "POST", "/lan-sync/events", "[1,2]");
    auto eventoNoJson = firmada(hub.clave, "POST", "/lan-sync/events", "{no");
    auto wsSinFirma = LanHttpRequest{"GET", "/lan-sync/ws?negocio=n1&device=d1", {}, {}, true};
    auto wsOtraClave = LanHttpRequest{"GET", lan_http::targetWebSocket(otraClave, "n1", "d1", kAhora), {}, {}, true};
    // The signature is good but no upgrade was requested, so the route counts as not found rather
    // than forbidden.
    auto wsSinUpgrade = LanHttpRequest{"GET", lan_http::targetWebSocket(hub.clave, "n1", "d1", kAhora), {}, {}, false};
    // Correctly signed, so the 404 cannot be put down to the signature: the hub does not offer the
    // bridge routes.
    auto puente = firmada(hub.clave, "GET", "/lan-sync/bridge/pending");
    auto puenteAck = firmada(hub.clave, "POST", "/lan-sync/bridge/ack", "{\"folios\":{\"v1\":\"A-1\"}}");
    auto otraRuta = LanHttpRequest{"GET", "/otra", {}, {}, false};

    struct Caso {
        const char* nombre;
        LanHttpRequest peticion;
        int status;
        std::string texto;
    };
    const Caso casos[] = {
        {"status of another business", statusOtroNegocio, 403, "Negocio no autorizado"},
        {"delta unsigned", deltaSinFirma, 403, "Firma HMAC inválida"},
        {"delta with another key", deltaOtraClave, 403, "Firma HMAC inválida"},
        {"delta target re-encoded", deltaOtroOrden, 403, "Firma HMAC inválida"},
        {"event, header of another business", eventoOtroNegocioCabecera, 403, "Firma HMAC inválida"},
        {"event of another business", eventoOtroNegocio, 403, "Negocio distinto en payload"},
        {"event signed by another key", eventoForjado, 403, "Firma HMAC inválida"},
        {"event body not an object", eventoRoto, 400, "El cuerpo no es un objeto JSON"},
        {"websocket unsigned", wsSinFirma, 403, "Firma HMAC inválida para WebSocket LAN"},
        {"websocket with another key", wsOtraClave, 403, "Firma HMAC inválida para WebSocket LAN"},
        {"websocket route without upgrade", wsSinUpgrade, 404, "Ruta LAN Sync no encontrada"},
        {"bridge pending", puente, 404, "Ruta LAN Sync no encontrada"},
        {"bridge ack", puenteAck, 404, "Ruta LAN Sync no encontrada"},
        {"unknown route", otraRuta, 404, "Ruta LAN Sync no encontrada"},
    };
    for (const auto& c : casos) {
        const auto r = hub.pedir(c.peticion);
        EXPECT_EQ(r.respuesta.status, c.status) << c.nombre;
        EXPECT_EQ(error(r), c.texto) << c.nombre;
        // The default is true, so a refusal that left out "ok" would fail here too.
        EXPECT_EQ(r.respuesta.cuerpo.value("ok", true), false) << c.nombre;
        EXPECT_TRUE(r.aceptados.empty()) << c.nombre;
        EXPECT_FALSE(r.upgrade) << c.nombre;
    }
    // Outside the table because only the status is checked for text that does not parse, not its
    // message.
    EXPECT_EQ(hub.pedir(eventoNoJson).respuesta.status, 400);
    // None of the refused requests, the signed ones included, left an event in the log.
    EXPECT_EQ(hub.log.contador(), 0);
}

TEST(LanHubRouter, StatusIsOpenAndAnswersAChallengeWithTheKey) {
    Hub hub;
    // The lower-case method is accepted, and no header or signature is needed. Without a reto
    // there is no prueba in the answer.
    auto r = hub.pedir(LanHttpRequest{"get", "/lan-sync/status", {}, {}, false});
    EXPECT_EQ(r.respuesta.status, 200);
    EXPECT_EQ(r.respuesta.cuerpo.value("deviceId", std::string()), "hub");
    EXPECT_FALSE(r.respuesta.cuerpo.contains("prueba"));

    // The spaces around n1 must be ignored when the business is compared.
    r = hub.pedir(LanHttpRequest{"GET", "/lan-sync/status?reto=abc123", {{"x-korvel-negocio", " n1 "}}, {}, false});
    ASSERT_EQ(r.respuesta.status, 200);
    // A copy, because the proof covers the announcement without the proof itself. prueba is
    // removed, and the rest dumped again must give the same bytes the hub used.
    Json cuerpo = r.respuesta.cuerpo;
    const QString prueba = QString::fromStdString(cuerpo["prueba"].get<std::string>());
    cuerpo.erase("prueba");
    const QByteArray anuncio = QByteArray::fromStdString(core::json::dump(cuerpo));
    EXPECT_EQ(prueba, lan_codec::pruebaDeHub(hub.clave, "abc123", anuncio));
    EXPECT_NE(prueba, lan_codec::pruebaDeHub(lan_codec::clave("otro", "n1"), "abc123", anuncio));
}

TEST(LanHubRouter, EventsAreNumberedOnceAndReplayedByDelta) {
    Hub hub;
    auto r = hub.pedir(firmada(hub.clave, "POST", "/lan-sync/events", cuerpoFirmado(hub.clave, evento("e1"))));
    ASSERT_EQ(r.respuesta.status, 200);
    EXPECT_EQ(r.respuesta.cuerpo["lanSeq"], 1);
    EXPECT_EQ(r.respuesta.cuerpo["eventId"], "e1");
    ASSERT_EQ(r.aceptados.size(), 1u);
    EXPECT_EQ(r.aceptados[0].evento.lanSeq, 1);

    // A repeat (fresh request, same event) echoes the posted number and is neither logged nor relayed.
    auto repetido = evento("e1").withSeq(0);
    r = hub.pedir(firmada(hub.clave, "POST", "/lan-sync/events", cuerpoFirmado(hub.clave, repetido)));
    EXPECT_EQ(r.respuesta.status, 200);
    EXPECT_EQ(r.respuesta.cuerpo["lanSeq"], 0);
    EXPECT_TRUE(r.aceptados.empty());

    // The same signed request sent again is a replay.
    const auto peticion = firmada(hub.clave, "POST", "/lan-sync/events", cuerpoFirmado(hub.clave, evento("e2")));
    // Gets number 2: the repeat of e1 above used none up.
    EXPECT_EQ(hub.pedir(peticion).respuesta.status, 200);
    r = hub.pedir(peticion);
    EXPECT_EQ(r.respuesta.status, 403);
    EXPECT_EQ(error(r), "Firma HMAC inválida");

    struct Caso {
        QByteArray query;
        std::vector<qint64> seqs;
    };
    // The log holds numbers 1 and 2. sinceSeq is exclusive, so 1 returns only the second event and
    // 2 returns nothing. A missing or non-numeric value reads as 0 and returns both, and one past
    // the end is an empty list, not an error.
    const Caso casos[] = {
        {"", {1, 2}},        {"?sinceSeq=0", {1, 2}}, {"?sinceSeq=1", {2}}, {"?sinceSeq=x", {1, 2}},
        {"?sinceSeq=2", {}}, {"?sinceSeq=99", {}},
    };
    for (const auto& c : casos) {
        r = hub.pedir(firmada(hub.clave, "GET", "/lan-sync/delta" + c.query));
        ASSERT_EQ(r.respuesta.status, 200) << c.query.toStdString();
        // This is the hub's latest number, the same for each query, even when no events are
        // returned.
        EXPECT_EQ(r.respuesta.cuerpo["lanSeq"], 2);
        std::vector<qint64> seqs;
        for (const auto& e : r.respuesta.cuerpo["events"]) {
            const auto leido = lan_codec::leerEventoFirmado(e);
            // The event's signature must still hold after the hub has given it a number, so that
            // whoever receives the delta can check it.
            EXPECT_TRUE(lan_codec::firmaEventoValida(hub.clave, leido));
            seqs.push_back(leido.evento.lanSeq);
        }
        EXPECT_EQ(seqs, c.seqs) << c.query.toStdString();
    }
}

TEST(LanHubRouter, LogKeepsTheNewestThousand) {
    LanHubEventLog log;
    for (int i = 1; i <= 1001; ++i) {
        // aceptar stores the signature as given, without checking it. The ids differ because a
        // repeated one would not be added.
        log.aceptar({evento(QString::number(i)), QStringLiteral("f")});
    }
    const auto todos = log.desde(0);
    ASSERT_EQ(todos.size(), 1000u);
    // With 1001 events and room for 1000, the first is dropped. The others keep their numbers, so
    // the list starts at 2 and a number is not a position in the log.
    EXPECT_EQ(todos.front().evento.lanSeq, 2);
    EXPECT_EQ(todos.back().evento.lanSeq, 1001);
}

TEST(LanHubRouter, SignedUpgradeIsAcceptedOnce) {
    Hub hub;
    const auto target = lan_http::targetWebSocket(hub.clave, QStringLiteral("n1"), QStringLiteral("d 1"), kAhora);
    auto r = hub.pedir(LanHttpRequest{"GET", target, {}, {}, true});
    EXPECT_TRUE(r.upgrade);
    // The device name comes back decoded from the target, with its space.
    EXPECT_EQ(r.deviceUpgrade, QStringLiteral("d 1"));
    // The same target again, with the clock unchanged: it is refused because it was already used,
    // not because it is old.
    r = hub.pedir(LanHttpRequest{"GET", target, {}, {}, true});
    EXPECT_FALSE(r.upgrade);
    EXPECT_EQ(r.respuesta.status, 403);
}

} // namespace
} // namespace korvel::data
