#pragma once

#include "app/core/utils/traspaso.h"

#include <QFuture>
#include <QThreadPool>

#include <type_traits>
#include <utility>

namespace korvel::core {

// A kept thread for reads beside the caller's: one thread, kept five minutes, so its backend connection stays open
// between calls (a new thread per read opens a new connection, which costs more than reading beside saves).
inline void conservarHilo(QThreadPool& hilo) {
    hilo.setMaxThreadCount(1);
    hilo.setExpiryTimeout(5 * 60 * 1000);
}

// `lectura` run on `hilo` while the caller does its own read. `valor()` waits and gives its value or rethrows its
// failure; one never asked for (the caller's own read failed) is waited for as this goes, since it reads through
// what the caller holds.
template <typename T>
class LecturaAparte {
public:
    template <typename Lectura>
    LecturaAparte(QThreadPool* hilo, Lectura lectura) : _futuro(enHilo(hilo, std::move(lectura))) {}
    LecturaAparte(const LecturaAparte&) = delete;
    LecturaAparte& operator=(const LecturaAparte&) = delete;
    ~LecturaAparte() {
        if (!_leida) {
            try {
                _futuro.waitForFinished();
            } catch (...) {
            }
            recibirTraspaso();
        }
    }

    T valor() {
        _leida = true;
        try {
            _futuro.waitForFinished();
        } catch (...) {
            recibirTraspaso();
            throw;
        }
        recibirTraspaso();
        return _futuro.takeResult();
    }

private:
    QFuture<T> _futuro;
    bool _leida = false;
};

template <typename Lectura>
LecturaAparte(QThreadPool*, Lectura) -> LecturaAparte<std::invoke_result_t<Lectura>>;

} // namespace korvel::core
