// One order event reaching 10 terminals on loopback through the elected hub: from the publisher's call to
// the last terminal's delivery. Each terminal runs its own service thread with real sockets (HTTP,
// WebSocket, UDP discovery on 127.255.255.255). Aim: under 50 ms.

#include "app/core/json/json.h"
#include "app/data/services/lan_sync/lan_sync_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

using namespace korvel;
using core::json::Json;

// Starts eleven services in one process, waits until they have settled into one hub and ten
// clients, and times events published by one of the clients. Every service's listener increments
// one atomic counter, and an iteration ends when that counter reaches ten. The base port comes
// from the process id (123456 gives 43456), which makes a clash between two simultaneous runs
// unlikely.
data::LanNetworkConfig configLoopback() {
    return data::LanNetworkConfig::loopback(static_cast<quint16>(40000 + QCoreApplication::applicationPid() % 10000));
}

// Tests the condition before the deadline, so a condition that already holds succeeds even with a
// limit of 0. Events are processed between tests, because the condition may depend on work queued
// to this thread.
bool esperar(const std::function<bool()>& listo, int ms) {
    QElapsedTimer t;
    t.start();
    while (!listo()) {
        if (t.elapsed() > ms) {
            return false;
        }
        QCoreApplication::processEvents();
        QThread::usleep(200);
    }
    return true;
}

void BM_LanSyncFanout10(benchmark::State& state) {
    const auto config = configLoopback();
    const QByteArray secreto("bench-secreto-bench-secreto-bench");
    std::vector<std::unique_ptr<data::LanSyncService>> terminales;
    std::atomic<int> entregas{0};
    std::vector<core::Subscription> suscripciones;
    for (int i = 0; i < 11; ++i) {
        auto s = std::make_unique<data::LanSyncService>(config);
        s->setSecreto(secreto);
        s->configureNegocio(QStringLiteral("negocio-bench"));
        suscripciones.push_back(s->events([&entregas](const data::LanSyncEvent&) { ++entregas; }));
        s->activateOfflineMode();
        // Taken before the move below, which leaves s empty; the service itself stays at the same
        // address inside the vector's unique_ptr.
        auto* servicio = s.get();
        terminales.push_back(std::move(s));
        if (!esperar([servicio] { return servicio->isActive(); }, 10000)) {
            state.SkipWithError("a terminal did not join");
            return;
        }
    }
    // Being active is not enough: all 11 terminals must have a final role, or an event could be
    // published while the election is still going on.
    const auto unHub = [&] {
        int hubs = 0;
        int clientes = 0;
        for (const auto& t : terminales) {
            hubs += t->isHub() ? 1 : 0;
            clientes += t->role() == data::LanSyncRole::client ? 1 : 0;
        }
        return hubs == 1 && clientes == 10;
    };
    if (!esperar(unHub, 15000)) {
        state.SkipWithError("no single hub");
        return;
    }
    // The publisher is a client, so the event goes client -> hub -> the other 9 clients and the hub.
    data::LanSyncService* publicador = nullptr;
    // Leaves the last client found. unHub has just guaranteed ten of them, so the pointer cannot
    // stay null.
    for (const auto& t : terminales) {
        if (!t->isHub()) {
            publicador = t.get();
        }
    }
    const Json payload{{"venta", {{"id_venta", "v1"}, {"folio", "OFF-1"}, {"total", 250.0}}}};
    for (auto _ : state) {
        // Must be cleared before publishing; clearing it afterwards could erase deliveries that
        // had already arrived.
        entregas = 0;
        QElapsedTimer reloj;
        reloj.start();
        publicador->publishEvent(QStringLiteral("v1"), payload, QStringLiteral("orderUpsert"));
        // Ten deliveries are the 11 terminals less the publisher. This thread only sleeps here and
        // processes no events, so the count has to be raised from the services' own threads.
        while (entregas.load() < 10) {
            if (reloj.elapsed() > 5000) {
                state.SkipWithError("an event did not arrive");
                return;
            }
            QThread::usleep(20);
        }
        state.SetIterationTime(static_cast<double>(reloj.nsecsElapsed()) / 1e9);
    }
}
// Manual time makes the reported figure the span passed to SetIterationTime, in seconds, and
// leaves out the reset of the counter.
BENCHMARK(BM_LanSyncFanout10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
