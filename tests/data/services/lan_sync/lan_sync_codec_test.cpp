// The records, datagrams, election order and signatures terminals exchange, and the request check.

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_write.h"
#include "app/data/services/lan_sync/lan_request_verifier.h"
#include "app/data/services/lan_sync/lan_sync_codec.h"

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using core::json::Json;

// Checks how hub announcements, discovery datagrams and events are written and read back, how hubs
// are ranked, and how requests and events are signed. The cases call the codec directly, with no
// sockets; this helper fills in an announcement so that a case names only what it varies. The
// request verifier's test is the one that carries state from call to call: it remembers nonces and
// reads its time from a local variable, so the order of its rows matters.
LanSyncHubInfo hub(const QString& device, int prioridad = 100, const QString& negocio = QStringLiteral("n1")) {
    LanSyncHubInfo h;
    h.deviceId = device;
    h.idNegocio = negocio;
    h.priority = prioridad;
    h.hostIp = QStringLiteral("127.0.0.1");
    return h;
}

TEST(LanSyncCodec, HubAnnouncementReadsWithItsDefaults) {
    // The second argument is the sender's address, used when the announcement carries no hostIp of
    // its own.
    const auto vacio = LanSyncHubInfo::fromJson(Json::object(), QStringLiteral("127.0.0.9"));
    EXPECT_EQ(vacio.deviceName, QStringLiteral("Equipo POS"));
    EXPECT_EQ(vacio.hostIp, QStringLiteral("127.0.0.9"));
    EXPECT_EQ(vacio.hostPort, 19102);
    // An announcement without a priority reads as 10, so it ranks behind one that states 100.
    EXPECT_EQ(vacio.priority, 10);
    EXPECT_FALSE(vacio.internetDisponible);

    // A hostIp of blanks counts as missing, so the sender's address takes its place.
    const auto blanco = LanSyncHubInfo::fromJson(Json{{"hostIp", "  "}, {"puenteActivo", "true"}}, "127.0.0.3");
    EXPECT_EQ(blanco.hostIp, QStringLiteral("127.0.0.3"));
    EXPECT_FALSE(blanco.puenteActivo); // only a literal true

    // Text is not converted to a number, even when it holds digits, while a fractional number is
    // accepted and cut: 19102.9 reads as 19102.
    EXPECT_THROW(LanSyncHubInfo::fromJson(Json{{"priority", "100"}}, {}), core::TypeError);
    EXPECT_EQ(LanSyncHubInfo::fromJson(Json{{"hostPort", 19102.9}}, {}).hostPort, 19102);

    auto completo = hub(QStringLiteral("d1"));
    completo.lanSeq = 7;
    const auto vuelta = LanSyncHubInfo::fromJson(completo.toJson(), {});
    EXPECT_EQ(vuelta.deviceId, QStringLiteral("d1"));
    EXPECT_EQ(vuelta.lanSeq, 7);
    // Pins the number of fields written, so adding or dropping one in toJson has to be matched
    // here.
    EXPECT_EQ(completo.toJson().size(), 10u);
}

TEST(LanSyncCodec, ElectionOrder) {
    struct Caso {
        LanSyncHubInfo a, b;
        int signo;
    };
    // A negative sign means that a ranks ahead of b.
    const Caso casos[] = {
        {hub("b", 100), hub("a", 10), -1},     // priority first
        {hub("a", 100), hub("b", 100), -1},    // then the smaller id
        {hub("B", 100), hub("a", 100), -1},    // upper case before lower case
        {hub("ab", 100), hub("abc", 100), -1}, // a prefix outranks
        {hub("x", 100), hub("x", 100), 0},     {hub("z", 100), hub("a", 100), 1},
    };
    for (const auto& c : casos) {
        const int r = LanSyncHubInfo::compareForElection(c.a, c.b);
        // Reduces the result to its sign, so the comparison may return any magnitude: 5 becomes 1
        // - 0 = 1 and -3 becomes 0 - 1 = -1.
        EXPECT_EQ((r > 0) - (r < 0), c.signo) << c.a.deviceId.toStdString() << " vs " << c.b.deviceId.toStdString();
    }
}

TEST(LanSyncCodec, CandidatesLeaveOutSelfOtherBusinessesAndRogueClaims) {
    const std::vector<LanSyncHubInfo> anuncios = {
        hub("c"), hub("propio"), hub("a", 100, "otro"), hub("rogue", 1000), hub(""),
        hub("b"), hub("c"),      hub("viejo", 10),
    };
    // Eight announcements become three. Dropped are the terminal itself, the one from another
    // business, the claim of 1000, the empty id and the second c.
    const auto lista = lan_codec::candidatos(anuncios, QStringLiteral("n1"), QStringLiteral("propio"));
    ASSERT_EQ(lista.size(), 3u);
    // The result is in election order: b and c share priority 100 and go by id, and viejo comes
    // last with 10.
    EXPECT_EQ(lista[0].deviceId, QStringLiteral("b"));
    EXPECT_EQ(lista[1].deviceId, QStringLiteral("c"));
    EXPECT_EQ(lista[2].deviceId, QStringLiteral("viejo"));
}

TEST(LanSyncCodec, DiscoveryDatagrams) {
    EXPECT_EQ(lan_codec::solicitudDescubrimiento(QStringLiteral("n1")), QByteArray("KORVEL_SYNC_DISCOVER:n1"));
    struct Caso {
        QByteArray datos;
        std::optional<QString> negocio;
    };
    // Blanks around the datagram and around the id are trimmed. A hub's reply or bytes that are
    // not a request give no business, not an error.
    const Caso casos[] = {
        {"KORVEL_SYNC_DISCOVER:n1", QStringLiteral("n1")},
        {"KORVEL_SYNC_DISCOVER:n1  \n", QStringLiteral("n1")},
        {"  KORVEL_SYNC_DISCOVER: n2", QStringLiteral("n2")},
        {"KORVEL_SYNC_HOST:{}", std::nullopt},
        {"\xff\xfe basura", std::nullopt},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(lan_codec::negocioSolicitado(c.datos), c.negocio) << c.datos.toStdString();
    }
    const auto respuesta = lan_codec::respuestaDescubrimiento(hub("d1"));
    // The added newline must not stop the reply from being read.
    const auto leido = lan_codec::leerRespuesta(respuesta + "\n", QStringLiteral("127.0.0.5"));
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(leido->deviceId, QStringLiteral("d1"));
    // Bad replies come back empty instead of throwing, both for text that is not JSON and for a
    // field of the wrong type, such as lanSeq sent as text.
    EXPECT_FALSE(lan_codec::leerRespuesta("KORVEL_SYNC_HOST:no json", {}).has_value());
    EXPECT_FALSE(lan_codec::leerRespuesta("KORVEL_SYNC_HOST:{\"lanSeq\":\"3\"}", {}).has_value());
}

TEST(LanSyncCodec, RequestSignatureCoversEveryPart) {
    const QByteArray clave = lan_codec::clave("0123456789abcdef0123456789abcdef", QStringLiteral("n1"));
    const QString base = lan_codec::firmaPeticion(clave, "POST", "/lan-sync/events", 1000, "abc", "{}");
    // A SHA-256 digest has 32 bytes, so its hex form has 64 characters.
    EXPECT_EQ(base.size(), 64);
    EXPECT_EQ(base, base.toLower());
    // The method's case does not matter. The checks after this one change one part at a time, so a
    // part left out of the signature would make its own line fail.
    EXPECT_EQ(base, lan_codec::firmaPeticion(clave, "post", "/lan-sync/events", 1000, "abc", "{}"));
    EXPECT_NE(base, lan_codec::firmaPeticion(clave, "GET", "/lan-sync/events", 1000, "abc", "{}"));
    EXPECT_NE(base, lan_codec::firmaPeticion(clave, "POST", "/lan-sync/events?x", 1000, "abc", "{}"));
    EXPECT_NE(base, lan_codec::firmaPeticion(clave, "POST", "/lan-sync/events", 1001, "abc", "{}"));
    EXPECT_NE(base, lan_codec::firmaPeticion(clave, "POST", "/lan-sync/events", 1000, "abd", "{}"));
    // One added space in the body changes the signature, so a sender must sign the exact bytes it
    // sends, not an equivalent JSON text.
    EXPECT_NE(base, lan_codec::firmaPeticion(clave, "POST", "/lan-sync/events", 1000, "abc", "{ }"));
    // The key depends on the secret, not only on the business id.
    EXPECT_NE(base, lan_codec::firmaPeticion(lan_codec::clave("otro", QStringLiteral("n1")), "POST", "/lan-sync/events",
                                             1000, "abc", "{}"));
    // A known HMAC-SHA256 vector (RFC 4231, case 2).
    EXPECT_EQ(lan_codec::hmacHex("Jefe", "what do ya want for nothing?"),
              QStringLiteral("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"));
    EXPECT_TRUE(lan_codec::igualesTiempoConstante("abc", "abc"));
    EXPECT_FALSE(lan_codec::igualesTiempoConstante("abc", "abd"));
    // Covers unequal lengths, where the shorter value is a prefix of the longer one.
    EXPECT_FALSE(lan_codec::igualesTiempoConstante("abc", "abcd"));
}

TEST(LanSyncCodec, EventSignatureSurvivesTheWireAndCatchesChanges) {
    const QByteArray clave = lan_codec::clave("secreto-del-negocio", QStringLiteral("n1"));
    LanSyncEvent e;
    e.eventId = QStringLiteral("e1");
    e.idNegocio = QStringLiteral("n1");
    e.originDeviceId = QStringLiteral("d1");
    e.type = LanSyncEventType::orderPaid;
    e.entityId = QStringLiteral("v1");
    e.payload = Json{{"venta", {{"total", 123.45}, {"folio", "OFF-1"}}}};
    // The milliseconds are there on purpose: if the text form lost them, the signature would no
    // longer match after the round trip.
    e.createdAtUtc = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00.123Z"), Qt::ISODateWithMs);
    // Signed before the event gets its number, so lanSeq has to stay outside the signed content.
    // Otherwise a hub that numbers an event would invalidate its origin's signature.
    const QString firma = lan_codec::firmaEvento(clave, e);

    // Numbered by a hub and sent as text: still valid.
    const std::string texto = core::json::dump(lan_codec::eventoFirmado(e.withSeq(42), firma));
    const auto recibido = lan_codec::leerEventoFirmado(core::json::parse(texto));
    EXPECT_EQ(recibido.evento.lanSeq, 42);
    EXPECT_TRUE(lan_codec::firmaEventoValida(clave, recibido));

    // Each change starts from a copy of the valid event, so one failure cannot hide another.
    auto alterado = recibido;
    alterado.evento.payload["venta"]["total"] = 1.0;
    EXPECT_FALSE(lan_codec::firmaEventoValida(clave, alterado));
    EXPECT_FALSE(lan_codec::firmaEventoValida(lan_codec::clave("otra-llave", QStringLiteral("n1")), recibido));
    auto sinFirma = recibido;
    sinFirma.firma.clear();
    EXPECT_FALSE(lan_codec::firmaEventoValida(clave, sinFirma));
}

TEST(LanRequestVerifier, RefusesStaleReplayedAndForgedRequests) {
    const QByteArray clave = lan_codec::clave("secreto", QStringLiteral("n1"));
    // The verifier's clock reads this variable by reference, so assigning to it moves the
    // verifier's time.
    qint64 ahora = 1'000'000;
    LanRequestVerifier v(clave, [&] { return ahora; });
    // Signs what it is given, which lets a row send a body or timestamp other than the signed one.
    const auto firma = [&](qint64 ts, const QByteArray& nonce, const QByteArray& cuerpo = "{}") {
        return lan_codec::firmaPeticion(clave, "POST", "/lan-sync/events", ts, nonce, cuerpo).toLatin1();
    };
    struct Caso {
        const char* nombre;
        QByteArray ts, nonce, cuerpo, firma;
        bool aceptada;
    };
    // The rows share one verifier and run in order, so the second is refused because the first
    // used n-1. With the clock at 1000000, timestamp 999941 is 59 s old and passes, while 999939
    // and 1000061 are both 61 s away and fail.
    const Caso casos[] = {
        {"valid", "1000000", "n-1", "{}", firma(1000000, "n-1"), true},
        {"replayed nonce", "1000000", "n-1", "{}", firma(1000000, "n-1"), false},
        {"59 s old", "999941", "n-2", "{}", firma(999941, "n-2"), true},
        {"61 s old", "999939", "n-3", "{}", firma(999939, "n-3"), false},
        {"61 s ahead", "1000061", "n-4", "{}", firma(1000061, "n-4"), false},
        {"body changed", "1000000", "n-5", "{\"x\":1}", firma(1000000, "n-5"), false},
        {"no nonce", "1000000", "", "{}", firma(1000000, ""), false},
        {"timestamp not a number", "ayer", "n-6", "{}", firma(1000000, "n-6"), false},
        {"upper-case digest", "1000000", "n-7", "{}", firma(1000000, "n-7").toUpper(), true},
        {"empty signature", "1000000", "n-8", "{}", "", false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(v.verificar("POST", "/lan-sync/events", c.ts, c.nonce, c.cuerpo, c.firma), c.aceptada) << c.nombre;
    }
    // A forged request does not spend the nonce of a genuine one.
    EXPECT_FALSE(v.verificar("POST", "/lan-sync/events", "1000000", "n-9", "{}", QByteArray(64, 'a')));
    // This holds only if a nonce is recorded after the signature has been checked. Recorded
    // earlier, the refused request above would have used up n-9.
    EXPECT_TRUE(v.verificar("POST", "/lan-sync/events", "1000000", "n-9", "{}", firma(1000000, "n-9")));
    // Once the window has passed, the old nonce is forgotten but its timestamp is stale anyway.
    ahora += 120;
    // The clock now reads 1000120, so the timestamp is 120 s old and is refused whether or not n-1
    // is still remembered.
    EXPECT_FALSE(v.verificar("POST", "/lan-sync/events", "1000000", "n-1", "{}", firma(1000000, "n-1")));
    // A verifier without a key refuses even a request with a current timestamp and a nonce it has
    // not seen.
    LanRequestVerifier sinClave({}, [&] { return ahora; });
    EXPECT_FALSE(
        sinClave.verificar("POST", "/lan-sync/events", QByteArray::number(ahora), "n", "{}", firma(ahora, "n")));
}

} // namespace
} // namespace korvel::data
