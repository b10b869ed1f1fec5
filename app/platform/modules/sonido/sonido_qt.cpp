// The alert sound through Qt Multimedia, in a library of its own so the audio stack loads on the first notice.

#include "app/platform/modules/modulos_abi.h"

#include <QSoundEffect>
#include <QUrl>

KORVEL_MODULO_EXPORT void* korvel_sonido_abrir(const char* urlUtf8) {
    auto* efecto = new QSoundEffect();
    efecto->setSource(QUrl(QString::fromUtf8(urlUtf8)));
    return efecto;
}

KORVEL_MODULO_EXPORT int korvel_sonido_reproducir(void* sonido) {
    auto* efecto = static_cast<QSoundEffect*>(sonido);
    if (efecto == nullptr || efecto->status() == QSoundEffect::Error) {
        return 0;
    }
    efecto->play();
    return 1;
}

KORVEL_MODULO_EXPORT void korvel_sonido_cerrar(void* sonido) {
    delete static_cast<QSoundEffect*>(sonido);
}
