/*
 * Builds and reads the byte forms that terminals exchange: prefixed UDP texts, JSON announcements,
 * signed requests and signed events. Announcements go from leerRespuesta to candidatos, which
 * filters them and ranks them with compareForElection. The signatures end in hmacHex over a text
 * that both sides must build byte for byte alike, so a change of field order, separator or JSON
 * dump breaks agreement with peers that keep the former layout. The functions hold no state.
 */
#include "app/data/services/lan_sync/lan_sync_codec.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <algorithm>

namespace korvel::data {

namespace {

using core::json::Json;

// Both prefixes are matched exactly, case and colon included, at the start of the trimmed
// datagram.
constexpr const char* kDescubrir = "KORVEL_SYNC_DISCOVER:";
constexpr const char* kHost = "KORVEL_SYNC_HOST:";

QString textoDe(const Json& json, const char* clave, const QString& siFalta = {}) {
    return core::json::optTextForm(json, clave).value_or(siFalta);
}

// UTF-8 with bad sequences replaced, trimmed.
QString textoDatagrama(const QByteArray& datos) {
    return QString::fromUtf8(datos).trimmed();
}

} // namespace

QString lanSyncRoleText(LanSyncRole role) {
    switch (role) {
    case LanSyncRole::hub:
        return QStringLiteral("LanSyncRole.hub");
    case LanSyncRole::client:
        return QStringLiteral("LanSyncRole.client");
    case LanSyncRole::dormant:
        // Leaves the switch so that the final return also covers a value outside the enum.
        break;
    }
    return QStringLiteral("LanSyncRole.dormant");
}

Json LanSyncHubInfo::toJson() const {
    Json json = Json::object();
    json["ok"] = true;
    json["deviceId"] = deviceId.toStdString();
    json["deviceName"] = deviceName.toStdString();
    json["idNegocio"] = idNegocio.toStdString();
    json["hostIp"] = hostIp.toStdString();
    json["hostPort"] = hostPort;
    json["priority"] = priority;
    json["lanSeq"] = lanSeq;
    json["internetDisponible"] = internetDisponible;
    json["puenteActivo"] = puenteActivo;
    return json;
}

LanSyncHubInfo LanSyncHubInfo::fromJson(const Json& json, const QString& remitente) {
    if (!json.is_object()) {
        throw core::TypeError(QStringLiteral("Anuncio de Hub que no es un mapa"));
    }
    LanSyncHubInfo hub;
    hub.deviceId = textoDe(json, "deviceId");
    hub.deviceName = textoDe(json, "deviceName", QStringLiteral("Equipo POS"));
    hub.idNegocio = textoDe(json, "idNegocio");
    hub.hostIp = textoDe(json, "hostIp").trimmed();
    if (hub.hostIp.isEmpty()) {
        hub.hostIp = remitente;
    }
    // The fallbacks here repeat the struct's default initialisers and have to change together with
    // them.
    hub.hostPort = static_cast<int>(core::json::truncatedOr(json, "hostPort", 19102));
    hub.priority = static_cast<int>(core::json::truncatedOr(json, "priority", 10));
    hub.lanSeq = core::json::truncatedOr(json, "lanSeq", 0);
    hub.internetDisponible = core::json::trueOnly(json, "internetDisponible");
    hub.puenteActivo = core::json::trueOnly(json, "puenteActivo");
    return hub;
}

// Priority 100 beats 10 whatever the ids are; at equal priority "a1" beats "b0". Zero comes back
// only when both priority and id are equal.
int LanSyncHubInfo::compareForElection(const LanSyncHubInfo& a, const LanSyncHubInfo& b) {
    if (a.priority != b.priority) {
        return a.priority > b.priority ? -1 : 1;
    }
    return a.deviceId.compare(b.deviceId, Qt::CaseSensitive) < 0 ? -1 : (a.deviceId == b.deviceId ? 0 : 1);
}

namespace lan_codec {

QByteArray solicitudDescubrimiento(const QString& idNegocio) {
    return QByteArray(kDescubrir) + idNegocio.toUtf8();
}

std::optional<QString> negocioSolicitado(const QByteArray& datagrama) {
    const QString texto = textoDatagrama(datagrama);
    if (!texto.startsWith(QLatin1String(kDescubrir))) {
        return std::nullopt;
    }
    return texto.mid(static_cast<qsizetype>(qstrlen(kDescubrir))).trimmed();
}

QByteArray respuestaDescubrimiento(const LanSyncHubInfo& hub) {
    return QByteArray(kHost) + QByteArray::fromStdString(core::json::dump(hub.toJson()));
}

std::optional<LanSyncHubInfo> leerRespuesta(const QByteArray& datagrama, const QString& remitente) {
    const QString texto = textoDatagrama(datagrama);
    if (!texto.startsWith(QLatin1String(kHost))) {
        return std::nullopt;
    }
    try {
        const Json json = core::json::parse(texto.mid(static_cast<qsizetype>(qstrlen(kHost))).trimmed().toStdString());
        return LanSyncHubInfo::fromJson(json, remitente);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<LanSyncHubInfo> candidatos(const std::vector<LanSyncHubInfo>& anuncios, const QString& idNegocio,
                                       const QString& propioDeviceId) {
    std::vector<LanSyncHubInfo> lista;
    for (const auto& hub : anuncios) {
        // A priority of 100 is kept and 101 is dropped.
        if (hub.idNegocio != idNegocio || hub.deviceId.isEmpty() || hub.deviceId == propioDeviceId ||
            hub.priority > kPrioridadTerminal) {
            continue;
        }
        const auto igual =
            std::find_if(lista.begin(), lista.end(), [&](const auto& h) { return h.deviceId == hub.deviceId; });
        if (igual != lista.end()) {
            *igual = hub;
        } else {
            lista.push_back(hub);
        }
    }
    // Callers work from the front, and revisarHubMejor takes just the first entry, so index 0 must
    // hold the best rank.
    std::stable_sort(lista.begin(), lista.end(),
                     [](const auto& a, const auto& b) { return LanSyncHubInfo::compareForElection(a, b) < 0; });
    return lista;
}

// With an empty secret the result would be the id alone, so actualizarClave checks that both parts
// are filled in before it calls this.
QByteArray clave(const QByteArray& secreto, const QString& idNegocio) {
    return secreto + idNegocio.toUtf8();
}

QString hmacHex(const QByteArray& clave, const QByteArray& texto) {
    // Qt takes the message first and the key second, the reverse of this function's parameters.
    return QString::fromLatin1(QMessageAuthenticationCode::hash(texto, clave, QCryptographicHash::Sha256).toHex());
}

QByteArray textoFirmado(const QByteArray& metodo, const QByteArray& targetCrudo, qint64 ts, const QByteArray& nonce,
                        const QByteArray& cuerpo) {
    // A request without a body still has the last line, holding the digest of zero bytes.
    // Upper-casing the method makes "get" and "GET" sign alike.
    return metodo.toUpper() + '\n' + targetCrudo + '\n' + QByteArray::number(ts) + '\n' + nonce + '\n' +
           QCryptographicHash::hash(cuerpo, QCryptographicHash::Sha256).toHex();
}

QString firmaPeticion(const QByteArray& clave, const QByteArray& metodo, const QByteArray& targetCrudo, qint64 ts,
                      const QByteArray& nonce, const QByteArray& cuerpo) {
    return hmacHex(clave, textoFirmado(metodo, targetCrudo, ts, nonce, cuerpo));
}

bool igualesTiempoConstante(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) {
        return false;
    }
    // XOR leaves a bit set wherever two bytes differ and OR never clears one, so the result is 0
    // only if all bytes match.
    unsigned char diferencia = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        diferencia |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diferencia == 0;
}

QByteArray nuevoNonce() {
    // 16 bytes, filled as four 32-bit words, give 32 hex characters, within the 128 the verifier
    // accepts.
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 4);
    return bytes.toHex();
}

QString pruebaDeHub(const QByteArray& clave, const QByteArray& reto, const QByteArray& anuncio) {
    // The leading word separates this text from those of events and requests, which are signed
    // with the same key.
    return hmacHex(clave, QByteArrayLiteral("hub\n") + reto + '\n' + anuncio);
}

QString firmaEvento(const QByteArray& clave, const LanSyncEvent& evento) {
    // The text is rebuilt from the parsed fields, so an event must come through fromJson and
    // toJson unchanged. A hub may number it 57, since the 0 is put back here.
    return hmacHex(clave, QByteArrayLiteral("evento\n") +
                              QByteArray::fromStdString(core::json::dump(evento.withSeq(0).toJson())));
}

Json eventoFirmado(const LanSyncEvent& evento, const QString& firma) {
    Json json = evento.toJson();
    json["firma"] = firma.toStdString();
    return json;
}

EventoRecibido leerEventoFirmado(const Json& json) {
    EventoRecibido recibido{LanSyncEvent::fromJson(json), textoDe(json, "firma")};
    return recibido;
}

// The signature is compared as received, without the trimming and lower-casing that
// LanRequestVerifier applies to a request's.
bool firmaEventoValida(const QByteArray& clave, const EventoRecibido& recibido) {
    if (recibido.firma.isEmpty() || clave.isEmpty()) {
        return false;
    }
    return igualesTiempoConstante(firmaEvento(clave, recibido.evento).toLatin1(), recibido.firma.toLatin1());
}

} // namespace lan_codec
} // namespace korvel::data
