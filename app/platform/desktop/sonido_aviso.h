#pragma once

#include <QUrl>

namespace korvel::platform {

// A short alert sound, loaded on its first play (the audio stack lives in the korvel_sonido library) so
// start-up never waits for it.
class SonidoAviso {
public:
    explicit SonidoAviso(QUrl fuente);
    ~SonidoAviso();
    SonidoAviso(const SonidoAviso&) = delete;
    SonidoAviso& operator=(const SonidoAviso&) = delete;

    // False when the sound cannot be played (no audio device, unreadable file): the caller falls back.
    bool reproducir();

private:
    QUrl _fuente;
    void* _efecto = nullptr; // the library's sound, once opened
};

} // namespace korvel::platform
