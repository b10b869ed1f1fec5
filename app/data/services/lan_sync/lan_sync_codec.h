#pragma once

#include "app/core/json/json.h"
#include "app/data/services/lan_sync/lan_sync_event.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// What crosses the wire between the terminals of one business: hub announcements, discovery datagrams,
// the election order and the signatures. Pure.
namespace korvel::data {

enum class LanSyncRole {
    dormant,
    hub,
    client
};

// "LanSyncRole.hub".
QString lanSyncRoleText(LanSyncRole role);

// The announcement of a hub.
struct LanSyncHubInfo {
    QString deviceId;
    QString deviceName = QStringLiteral("Equipo POS");
    QString idNegocio;
    QString hostIp;
    int hostPort = 19102;
    int priority = 10;
    qint64 lanSeq = 0;
    bool internetDisponible = false;
    bool puenteActivo = false;

    core::json::Json toJson() const;
    // `remitente` stands in for a missing or blank "hostIp". Throws core::TypeError when an integer field
    // holds something other than a number.
    static LanSyncHubInfo fromJson(const core::json::Json& json, const QString& remitente);
    // Negative when `a` outranks `b`: higher priority, then the smaller device id in code-unit order.
    static int compareForElection(const LanSyncHubInfo& a, const LanSyncHubInfo& b);
};

namespace lan_codec {

inline constexpr int kPrioridadTerminal = 100;

// "KORVEL_SYNC_DISCOVER:<id>".
QByteArray solicitudDescubrimiento(const QString& idNegocio);
// The business id a discovery request asks for; none when the datagram is not one.
std::optional<QString> negocioSolicitado(const QByteArray& datagrama);
// "KORVEL_SYNC_HOST:<announcement>".
QByteArray respuestaDescubrimiento(const LanSyncHubInfo& hub);
// The announcement in a hub's answer; none when unreadable.
std::optional<LanSyncHubInfo> leerRespuesta(const QByteArray& datagrama, const QString& remitente);

// The hubs worth asking, best first: those of `idNegocio` with a device id, not this device, and not
// claiming a priority above any terminal's (such a claim is a rogue announcement). A later announcement
// of a device replaces its earlier one.
std::vector<LanSyncHubInfo> candidatos(const std::vector<LanSyncHubInfo>& anuncios, const QString& idNegocio,
                                       const QString& propioDeviceId);

// The signing key: the business's secret from the backend followed by the business id.
QByteArray clave(const QByteArray& secreto, const QString& idNegocio);
// 64 lower-case hex characters of HMAC-SHA256.
QString hmacHex(const QByteArray& clave, const QByteArray& texto);
// Method, raw target, timestamp, nonce and the body's SHA-256, one per line.
QByteArray textoFirmado(const QByteArray& metodo, const QByteArray& targetCrudo, qint64 ts, const QByteArray& nonce,
                        const QByteArray& cuerpo);
QString firmaPeticion(const QByteArray& clave, const QByteArray& metodo, const QByteArray& targetCrudo, qint64 ts,
                      const QByteArray& nonce, const QByteArray& cuerpo);
// Equal length and content, compared without an early exit.
bool igualesTiempoConstante(const QByteArray& a, const QByteArray& b);
// A fresh random nonce (32 hex characters).
QByteArray nuevoNonce();

// A hub's proof that it holds the key: the signature of the challenge and the announcement it sends.
QString pruebaDeHub(const QByteArray& clave, const QByteArray& reto, const QByteArray& anuncio);

// Every relayed event carries its publisher's signature under "firma", made over the event as published
// ("lanSeq" 0), so a hub cannot alter it and a peer without the key cannot make one.
QString firmaEvento(const QByteArray& clave, const LanSyncEvent& evento);
core::json::Json eventoFirmado(const LanSyncEvent& evento, const QString& firma);
struct EventoRecibido {
    LanSyncEvent evento;
    QString firma;
};
// Throws core::TypeError or core::FormatError when unreadable.
EventoRecibido leerEventoFirmado(const core::json::Json& json);
bool firmaEventoValida(const QByteArray& clave, const EventoRecibido& recibido);

} // namespace lan_codec
} // namespace korvel::data
