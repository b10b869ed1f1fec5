/*
 * Gives tests connectivity answers they can set and recorders for what the code under test asks of
 * the network. A case flips a flag, runs the code and then reads the counter or the recorded
 * vectors. Flags and counter are atomics; the vectors grow under their own object's mutex, so a
 * test that reads them while other threads may still call in must hold that mutex.
 */
#pragma once

#include "app/core/json/json.h"
#include "app/data/repositories/ventas/red_operativa_ventas.h"
#include "app/data/services/sync/sync_remotes.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

// Stand-ins for what the sales repository asks of the device's connectivity and of the local network.
namespace korvel::test {

class RedDePrueba : public data::RedOperativaVentas {
public:
    bool enLinea() const override { return online; }
    bool lanActiva() const override { return lan; }
    bool conexionEnVivo() const override { return vivo; }
    void actualizarPendientes() override { ++recuentos; }
    void avisarCaidaDeRed(const QString& idNegocio) override {
        std::lock_guard lock(mutex);
        caidas.push_back(idNegocio);
    }
    void reintentoRapido(std::chrono::milliseconds espera) override {
        std::lock_guard lock(mutex);
        reintentos.push_back(espera);
    }

    std::atomic<bool> online{true};
    std::atomic<bool> lan{false};
    std::atomic<bool> vivo{true};
    std::atomic<int> recuentos{0};
    std::mutex mutex;
    std::vector<QString> caidas;
    std::vector<std::chrono::milliseconds> reintentos;
};

class LanDePrueba : public data::LanEventPublisher {
public:
    void publishEvent(const QString& entityId, const core::json::Json& payload, const QString& tipo) override {
        std::lock_guard lock(mutex);
        eventos.push_back({tipo, entityId, payload});
    }
    // The field order matters: publishEvent fills this by position as type, id, payload, which
    // differs from its own parameter order. Type and id are both strings, so swapping them here
    // would still compile.
    struct Evento {
        QString tipo;
        QString id;
        core::json::Json payload;
    };
    std::mutex mutex;
    std::vector<Evento> eventos;
};

} // namespace korvel::test
