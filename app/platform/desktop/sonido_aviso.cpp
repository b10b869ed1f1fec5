/*
 * Plays an alert through functions looked up by name in the korvel_sonido library, keeping one
 * opened sound from the first successful play until destruction.
 */
#include "app/platform/desktop/sonido_aviso.h"

#include "app/platform/modules/modulo_opcional.h"
#include "app/platform/modules/modulos_abi.h"

namespace korvel::platform {

namespace {

QFunctionPointer simboloSonido(const char* simbolo) {
    return simboloDeModulo(QStringLiteral("korvel_sonido"), simbolo);
}

} // namespace

SonidoAviso::SonidoAviso(QUrl fuente) : _fuente(std::move(fuente)) {}

SonidoAviso::~SonidoAviso() {
    // A sound that was never opened has nothing to release, so the library is not looked up for
    // it.
    if (_efecto != nullptr) {
        if (const auto cerrar = reinterpret_cast<KorvelSonidoCerrar>(simboloSonido("korvel_sonido_cerrar"))) {
            cerrar(_efecto);
        }
    }
}

bool SonidoAviso::reproducir() {
    const auto reproducirEn = reinterpret_cast<KorvelSonidoReproducir>(simboloSonido("korvel_sonido_reproducir"));
    if (reproducirEn == nullptr) {
        return false;
    }
    // A failed opening leaves the handle null, so the next call tries again.
    if (_efecto == nullptr) {
        const auto abrir = reinterpret_cast<KorvelSonidoAbrir>(simboloSonido("korvel_sonido_abrir"));
        _efecto = abrir != nullptr ? abrir(_fuente.toString().toUtf8().constData()) : nullptr;
    }
    return _efecto != nullptr && reproducirEn(_efecto) != 0;
}

} // namespace korvel::platform
