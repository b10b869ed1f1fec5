/*
 * Decides the answer to each LAN request and keeps the numbered event log behind the answers.
 * routeLanRequest matches method and path, checks business and signature where the route asks for
 * them, and returns a plain result: a response, events to relay, or leave to upgrade. It touches
 * no socket itself. A posted event is authenticated, parsed, checked against its publisher's
 * signature and only then numbered by the log, which delta requests read back. The lan_http
 * builders produce the same headers and target that these routes check, so both ends have to
 * change together.
 */
#include "app/data/services/lan_sync/lan_hub_router.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_write.h"

#include <QUrl>

namespace korvel::data {

namespace {

using core::json::Json;

LanHttpResponse rechazo(int status, const char* texto) {
    LanHttpResponse r;
    r.status = status;
    r.cuerpo = Json{{"ok", false}, {"error", texto}};
    return r;
}

// A body the hub cannot read is the sender's fault.
LanHttpResponse cuerpoInvalido(const QString& texto) {
    LanHttpResponse r;
    r.status = 400;
    r.cuerpo = Json{{"ok", false}, {"error", texto.toStdString()}};
    return r;
}

// The lookup is exact, so names are passed in lower case, as the request stores them. An absent
// header reads as empty.
QByteArray cabecera(const LanHttpRequest& p, const char* nombre) {
    return p.headers.value(QByteArray(nombre)).trimmed();
}

// Business header and request signature.
bool peticionFirmada(const LanHttpRequest& p, LanHubContexto& hub) {
    // A hub with no business set refuses every signed request, even one whose header is empty too.
    // A mismatch returns before the verifier is called.
    if (hub.idNegocio.isEmpty() || QString::fromUtf8(cabecera(p, "x-korvel-negocio")) != hub.idNegocio) {
        return false;
    }
    return hub.verificador->verificar(p.metodo, p.target, cabecera(p, "x-korvel-ts"), cabecera(p, "x-korvel-nonce"),
                                      p.cuerpo, cabecera(p, "x-korvel-sig"));
}

// Starts from an explicit array so that an empty log is sent as [] and not as null.
Json eventosJson(const std::vector<lan_codec::EventoRecibido>& eventos) {
    Json lista = Json::array();
    for (const auto& e : eventos) {
        lista.push_back(lan_codec::eventoFirmado(e.evento, e.firma));
    }
    return lista;
}

} // namespace

// The event id alone decides what is new. With the counter at 7, a new event is stored as 8; the
// same id sent again returns nuevo = false, carries whatever number it arrived with, and leaves
// counter and log untouched.
LanHubEventLog::Aceptacion LanHubEventLog::aceptar(const lan_codec::EventoRecibido& recibido) {
    if (vistos_.contains(recibido.evento.eventId)) {
        return {false, recibido};
    }
    vistos_.insert(recibido.evento.eventId);
    ++contador_;
    lan_codec::EventoRecibido numerado{recibido.evento.withSeq(contador_), recibido.firma};
    log_.push_back(numerado);
    // Drops from the front, where the lowest numbers are. After 1200 new events the log holds 201
    // to 1200, but the dropped ids stay in vistos_, so a late resend of event 5 is still a
    // duplicate.
    while (log_.size() > kMaximo) {
        log_.pop_front();
    }
    return {true, numerado};
}

// The comparison is strict: the caller passes the last number it has. With 4, 5, 6 and 7 in the
// log, desde(5) gives 6 and 7. Numbers start at 1, so 0 returns all that is kept.
std::vector<lan_codec::EventoRecibido> LanHubEventLog::desde(qint64 sinceSeq) const {
    std::vector<lan_codec::EventoRecibido> r;
    for (const auto& e : log_) {
        if (e.evento.lanSeq > sinceSeq) {
            r.push_back(e);
        }
    }
    return r;
}

// The three are cleared together: ids left behind would make their events count as seen, and
// entries left behind would carry numbers above the restarted counter.
void LanHubEventLog::reiniciar() {
    contador_ = 0;
    log_.clear();
    vistos_.clear();
}

QByteArray LanHttpRequest::path() const {
    const auto q = target.indexOf('?');
    return q < 0 ? target : target.left(q);
}

QByteArray LanHttpRequest::queryCrudo() const {
    const auto q = target.indexOf('?');
    return q < 0 ? QByteArray() : target.mid(q + 1);
}

namespace lan_http {

// The first match wins, and names are compared undecoded. "a" and "a=" both give an empty value,
// which is distinct from the nullopt of an absent name.
std::optional<QString> parametro(const QByteArray& queryCrudo, const QByteArray& nombre) {
    for (const QByteArray& par : queryCrudo.split('&')) {
        const auto igual = par.indexOf('=');
        const QByteArray clave = igual < 0 ? par : par.left(igual);
        if (clave == nombre) {
            const QByteArray valor = igual < 0 ? QByteArray() : par.mid(igual + 1);
            // Plus signs become spaces before decoding, so an encoded plus survives: "a+b%2Bc"
            // gives "a b+c". The other order would lose it.
            return QUrl::fromPercentEncoding(QByteArray(valor).replace('+', ' '));
        }
    }
    return std::nullopt;
}

QHash<QByteArray, QByteArray> cabecerasFirmadas(const QByteArray& clave, const QString& idNegocio,
                                                const QByteArray& metodo, const QByteArray& target,
                                                const QByteArray& cuerpo, qint64 ts) {
    // One nonce serves both the header and the signature; drawing it twice would make the two
    // disagree. The same holds for ts.
    const QByteArray nonce = lan_codec::nuevoNonce();
    return {
        {"x-korvel-negocio", idNegocio.toUtf8()},
        {"x-korvel-ts", QByteArray::number(ts)},
        {"x-korvel-nonce", nonce},
        {"x-korvel-sig", lan_codec::firmaPeticion(clave, metodo, target, ts, nonce, cuerpo).toLatin1()},
    };
}

QByteArray targetWebSocket(const QByteArray& clave, const QString& idNegocio, const QString& deviceId, qint64 ts) {
    const QByteArray nonce = lan_codec::nuevoNonce();
    // Percent-encoding keeps an '&' or '=' inside an id from splitting the query or forming a
    // second "&sig=". The signature covers this whole string, so it has to be appended last.
    const QByteArray sinFirma = "/lan-sync/ws?negocio=" + QUrl::toPercentEncoding(idNegocio) +
                                "&device=" + QUrl::toPercentEncoding(deviceId) + "&ts=" + QByteArray::number(ts) +
                                "&nonce=" + nonce;
    return sinFirma + "&sig=" + lan_codec::firmaPeticion(clave, "GET", sinFirma, ts, nonce, {}).toLatin1();
}

} // namespace lan_http

LanRouteResult routeLanRequest(const LanHttpRequest& p, LanHubContexto& hub) {
    LanRouteResult resultado;
    // Upper-cased for matching routes only; signature checks on the header-signed routes get the
    // method as it arrived.
    const QByteArray metodo = p.metodo.toUpper();
    const QByteArray path = p.path();

    if (metodo == "GET" && path == "/lan-sync/status") {
        const QByteArray negocio = cabecera(p, "x-korvel-negocio");
        // The header is optional here: a request without it is answered, while one naming another
        // business gets 403.
        if (!negocio.isEmpty() && QString::fromUtf8(negocio) != hub.idNegocio) {
            resultado.respuesta = rechazo(403, "Negocio no autorizado");
            return resultado;
        }
        Json cuerpo = hub.anuncio.toJson();
        // Answering a challenge proves this hub holds the business's key.
        if (const auto reto = lan_http::parametro(p.queryCrudo(), "reto"); reto && !reto->isEmpty()) {
            // The proof is computed over the announcement as dumped before "prueba" is added, so
            // the field is no part of what it proves. Adding other fields after this dump would
            // leave them uncovered.
            const QByteArray anuncio = QByteArray::fromStdString(core::json::dump(cuerpo));
            cuerpo["prueba"] = lan_codec::pruebaDeHub(hub.clave, reto->toUtf8(), anuncio).toStdString();
        }
        resultado.respuesta.cuerpo = std::move(cuerpo);
        return resultado;
    }

    if (path == "/lan-sync/ws" && p.upgrade) {
        // The signature covers the target up to "&sig=".
        const QByteArray query = p.queryCrudo();
        // For "..&nonce=N&sig=S" the signed part ends at "nonce=N" and the signature starts 5
        // characters further on, the length of "&sig=". Without a signature the position is -1,
        // and the first condition below stops before the verifier is called.
        const auto posFirma = p.target.lastIndexOf("&sig=");
        const QString negocio = lan_http::parametro(query, "negocio").value_or(QString()).trimmed();
        const bool valido = posFirma > 0 && !hub.idNegocio.isEmpty() && negocio == hub.idNegocio &&
                            hub.verificador->verificar("GET", p.target.left(posFirma),
                                                       lan_http::parametro(query, "ts").value_or(QString()).toUtf8(),
                                                       lan_http::parametro(query, "nonce").value_or(QString()).toUtf8(),
                                                       {}, p.target.mid(posFirma + 5).trimmed());
        if (!valido) {
            resultado.respuesta = rechazo(403, "Firma HMAC inválida para WebSocket LAN");
            return resultado;
        }
        resultado.upgrade = true;
        resultado.deviceUpgrade = lan_http::parametro(query, "device").value_or(QString());
        return resultado;
    }

    if (metodo == "GET" && path == "/lan-sync/delta") {
        if (!peticionFirmada(p, hub)) {
            resultado.respuesta = rechazo(403, "Firma HMAC inválida");
            return resultado;
        }
        bool numero = false;
        qint64 desde = lan_http::parametro(p.queryCrudo(), "sinceSeq").value_or(QString()).toLongLong(&numero);
        // A missing or unreadable sinceSeq asks for everything the log still holds.
        if (!numero) {
            desde = 0;
        }
        resultado.respuesta.cuerpo =
            Json{{"ok", true}, {"lanSeq", hub.log->contador()}, {"events", eventosJson(hub.log->desde(desde))}};
        return resultado;
    }

    if (metodo == "POST" && path == "/lan-sync/events") {
        if (!peticionFirmada(p, hub)) {
            resultado.respuesta = rechazo(403, "Firma HMAC inválida");
            return resultado;
        }
        lan_codec::EventoRecibido recibido;
        try {
            const QString texto = QString::fromUtf8(p.cuerpo);
            // Decoding replaces invalid bytes, so encoding the text again gives different bytes
            // exactly when something was lost.
            if (texto.toUtf8() != p.cuerpo) {
                throw core::FormatError(QStringLiteral("Cuerpo que no es UTF-8"));
            }
            const Json json = core::json::parse(p.cuerpo.toStdString());
            if (!json.is_object()) {
                throw core::FormatError(QStringLiteral("El cuerpo no es un objeto JSON"));
            }
            recibido = lan_codec::leerEventoFirmado(json);
        } catch (const std::exception& e) {
            resultado.respuesta = cuerpoInvalido(QString::fromUtf8(e.what()));
            return resultado;
        }
        // The header check covered only the request; the event names its own business, and both
        // have to match the hub's.
        if (recibido.evento.idNegocio != hub.idNegocio) {
            resultado.respuesta = rechazo(403, "Negocio distinto en payload");
            return resultado;
        }
        // The publisher's own signature: a peer holding a request key still cannot forge another's event.
        if (!lan_codec::firmaEventoValida(hub.clave, recibido)) {
            resultado.respuesta = rechazo(403, "Firma HMAC inválida");
            return resultado;
        }
        const auto aceptacion = hub.log->aceptar(recibido);
        // A resend is also answered with 200, so the sender can stop retrying, but it is not
        // listed for relay and live clients do not get it twice.
        if (aceptacion.nuevo) {
            resultado.aceptados.push_back(aceptacion.numerado);
        }
        resultado.respuesta.cuerpo = Json{{"ok", true},
                                          {"lanSeq", aceptacion.numerado.evento.lanSeq},
                                          {"eventId", aceptacion.numerado.evento.eventId.toStdString()}};
        return resultado;
    }

    // No phone bridge here: a peer's word never marks a queued sale synchronised.
    resultado.respuesta = rechazo(404, "Ruta LAN Sync no encontrada");
    return resultado;
}

} // namespace korvel::data
