#pragma once

// Terminals of one business on loopback, each a LanSyncService on its own thread.

#include "app/data/services/lan_sync/lan_sync_service.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace korvel::data::test {

// Loopback only: a configuration broadcasting or binding outside 127.0.0.0/8 is refused before any
// terminal starts.
inline const LanNetworkConfig& exigirLoopback(const LanNetworkConfig& c) {
    const auto enLoopback = [](const QHostAddress& a) {
        return a.protocol() == QAbstractSocket::IPv4Protocol && (a.toIPv4Address() >> 24) == 127;
    };
    if (!enLoopback(c.broadcastAddress) || !enLoopback(c.bindAddress) ||
        !enLoopback(QHostAddress(c.direccionAnunciada()))) {
        throw std::logic_error("Las pruebas LAN sólo usan loopback");
    }
    return c;
}

inline LanNetworkConfig configLoopback(quint16 puertoDescubrimiento) {
    return exigirLoopback(LanNetworkConfig::loopback(puertoDescubrimiento));
}

// A discovery port of this test program's own, so parallel programs do not hear each other.
inline quint16 puertoDePrueba(int desplazamiento) {
    return static_cast<quint16>(30000 + (QCoreApplication::applicationPid() % 5000) * 4 + desplazamiento);
}

struct Terminal {
    std::unique_ptr<LanSyncService> servicio;
    core::Subscription suscripcion;
    mutable std::mutex mutex;
    std::vector<LanSyncEvent> recibidos;

    Terminal(const LanNetworkConfig& config, const QByteArray& secreto, const QString& negocio) {
        servicio = std::make_unique<LanSyncService>(exigirLoopback(config));
        servicio->setSecreto(secreto);
        servicio->configureNegocio(negocio);
        suscripcion = servicio->events([this](const LanSyncEvent& e) {
            const std::lock_guard b(mutex);
            recibidos.push_back(e);
        });
    }

    // The service's thread ends inside Qt, out of the thread checker's sight: what it wrote under the lock is taken
    // under it once more before it goes.
    ~Terminal() {
        apagar();
        const std::lock_guard b(mutex);
        recibidos.clear();
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // The terminal goes away: its subscription first, since it points into the service.
    void apagar() {
        suscripcion.reset();
        servicio.reset();
    }

    // How many times an event with this id reached the application.
    int veces(const QString& eventId) const {
        const std::lock_guard b(mutex);
        return static_cast<int>(
            std::count_if(recibidos.begin(), recibidos.end(), [&](const auto& e) { return e.eventId == eventId; }));
    }
    std::size_t total() const {
        const std::lock_guard b(mutex);
        return recibidos.size();
    }
};

} // namespace korvel::data::test
