#pragma once

#include <QUrl>

#include <memory>

class QSoundEffect;

namespace korvel::platform {

// A short alert sound, loaded on its first play so start-up never waits for the audio stack.
class SonidoAviso {
public:
    explicit SonidoAviso(QUrl fuente);
    ~SonidoAviso();

    // False when the sound cannot be played (no audio device, unreadable file): the caller falls back.
    bool reproducir();

private:
    QUrl _fuente;
    std::unique_ptr<QSoundEffect> _efecto;
};

} // namespace korvel::platform
