#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

namespace korvel::data {

// Checks the signature of a request between terminals: HMAC-SHA256 over method, raw target, timestamp,
// nonce and the body's SHA-256, with the business's key. A timestamp more than the window away from now,
// or a nonce seen inside the window, is refused; digests are compared in constant time. Not thread-safe:
// one per hub, used on its thread.
class LanRequestVerifier {
public:
    using Reloj = std::function<qint64()>; // seconds since the epoch

    explicit LanRequestVerifier(QByteArray clave, Reloj reloj = {}, qint64 ventanaSegundos = 60);

    bool verificar(const QByteArray& metodo, const QByteArray& targetCrudo, const QByteArray& ts,
                   const QByteArray& nonce, const QByteArray& cuerpo, const QByteArray& firma);
    void setClave(QByteArray clave);
    bool tieneClave() const { return !clave_.isEmpty(); }
    qint64 ahora() const;

private:
    void olvidarViejos(qint64 ahora);

    QByteArray clave_;
    Reloj reloj_;
    qint64 ventana_;
    QHash<QByteArray, qint64> nonces_;
};

} // namespace korvel::data
