#include "app/platform/desktop/sonido_aviso.h"

#include <QSoundEffect>

namespace korvel::platform {

SonidoAviso::SonidoAviso(QUrl fuente) : _fuente(std::move(fuente)) {}

SonidoAviso::~SonidoAviso() = default;

bool SonidoAviso::reproducir() {
    if (!_efecto) {
        _efecto = std::make_unique<QSoundEffect>();
        _efecto->setSource(_fuente);
    }
    if (_efecto->status() == QSoundEffect::Error) {
        return false;
    }
    _efecto->play();
    return true;
}

} // namespace korvel::platform
