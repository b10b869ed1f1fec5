/*
 * Accepts or refuses a signed request by running the cheap checks first: presence and size, then
 * the clock window, then the HMAC, and last the nonce table. That table is written only for
 * requests that passed all the rest, and changing the key empties it.
 */
#include "app/data/services/lan_sync/lan_request_verifier.h"

#include "app/data/services/lan_sync/lan_sync_codec.h"

#include <QDateTime>

#include <utility>

namespace korvel::data {

LanRequestVerifier::LanRequestVerifier(QByteArray clave, Reloj reloj, qint64 ventanaSegundos)
    : clave_(std::move(clave)), reloj_(std::move(reloj)), ventana_(ventanaSegundos) {}

void LanRequestVerifier::setClave(QByteArray clave) {
    clave_ = std::move(clave);
    nonces_.clear();
}

qint64 LanRequestVerifier::ahora() const {
    return reloj_ ? reloj_() : QDateTime::currentSecsSinceEpoch();
}

void LanRequestVerifier::olvidarViejos(qint64 ahora) {
    for (auto it = nonces_.begin(); it != nonces_.end();) {
        it = it.value() < ahora - ventana_ ? nonces_.erase(it) : std::next(it);
    }
}

bool LanRequestVerifier::verificar(const QByteArray& metodo, const QByteArray& targetCrudo, const QByteArray& ts,
                                   const QByteArray& nonce, const QByteArray& cuerpo, const QByteArray& firma) {
    if (clave_.isEmpty() || firma.isEmpty() || nonce.isEmpty() || nonce.size() > 128) {
        return false;
    }
    bool numero = false;
    const qint64 instante = ts.toLongLong(&numero);
    const qint64 t = ahora();
    // With a window of 60 and a clock at 1000, timestamps from 940 to 1060 pass, while 939 and
    // 1061 are refused.
    if (!numero || instante < t - ventana_ || instante > t + ventana_) {
        return false;
    }
    const QByteArray esperada =
        lan_codec::firmaPeticion(clave_, metodo, targetCrudo, instante, nonce, cuerpo).toLatin1();
    if (!lan_codec::igualesTiempoConstante(esperada, firma.trimmed().toLower())) {
        return false;
    }
    // Only a genuine request spends its nonce; a repeat inside the window is a replay.
    olvidarViejos(t);
    if (nonces_.contains(nonce)) {
        return false;
    }
    // Stored under the sender's timestamp, not the arrival time, so the entry is kept until that
    // timestamp would itself be refused.
    nonces_.insert(nonce, instante);
    return true;
}

} // namespace korvel::data
