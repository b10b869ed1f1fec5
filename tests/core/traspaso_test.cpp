// Hand-offs between threads: a job queued behind a busy worker reads what it was handed whole, and a value queued
// back to the caller's thread arrives there whole. Under the thread checker a hand-off it cannot see ordered is a
// report, so these cases fail that run when the lock is skipped on either side.

#include "app/core/utils/traspaso.h"
#include "app/core/utils/traspaso_espera.h"

#include "tests/support/event_wait.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <numeric>
#include <semaphore>
#include <vector>

namespace korvel::core {
namespace {

using test::waitUntil;

struct Caso {
    const char* nombre;
    int hilos;     // the pool's threads
    int ocupados;  // jobs that hold a thread while the hand-off is queued
    int elementos; // what the job is handed
};

class TraspasoTest : public ::testing::TestWithParam<Caso> {};

TEST_P(TraspasoTest, WhatIsHandedArrivesWholeOnTheWorkerAndBackOnTheCallersThread) {
    const Caso caso = GetParam();
    QObject receptor;
    QThreadPool hilos;
    hilos.setMaxThreadCount(caso.hilos);
    std::counting_semaphore<64> soltar(0);
    for (int i = 0; i < caso.ocupados; ++i) {
        enHilos(&hilos, [&soltar] { soltar.acquire(); });
    }
    std::vector<long> entrada(static_cast<size_t>(caso.elementos));
    std::iota(entrada.begin(), entrada.end(), 1L);
    const long esperado = std::accumulate(entrada.begin(), entrada.end(), 0L);
    auto recibido = std::make_shared<std::vector<long>>();
    std::atomic<bool> llego{false};
    QThread* hiloDelReceptor = nullptr;
    enHilos(&hilos, [entrada, &receptor, recibido, &llego, &hiloDelReceptor]() mutable {
        std::vector<long> copia = entrada;
        copia.push_back(std::accumulate(entrada.begin(), entrada.end(), 0L));
        enHiloDe(&receptor, [copia = std::move(copia), recibido, &llego, &hiloDelReceptor]() mutable {
            *recibido = std::move(copia);
            hiloDelReceptor = QThread::currentThread();
            llego = true;
        });
    });
    soltar.release(caso.ocupados);
    ASSERT_TRUE(waitUntil([&] { return llego.load(); }));
    EXPECT_EQ(hiloDelReceptor, receptor.thread());
    ASSERT_EQ(recibido->size(), entrada.size() + 1);
    EXPECT_EQ(recibido->back(), esperado);
    hilos.waitForDone();
}

INSTANTIATE_TEST_SUITE_P(Hilos, TraspasoTest,
                         ::testing::Values(Caso{"UnHiloLibre", 1, 0, 10}, Caso{"TrasUnTrabajoEnCurso", 1, 1, 1000},
                                           Caso{"VariosHilosOcupados", 3, 3, 100000}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(Traspaso, ACallQueuedToAReceiverThatGoesFirstNeverRuns) {
    auto receptor = std::make_unique<QObject>();
    bool corrio = false;
    QThreadPool hilos;
    std::binary_semaphore encolada(0);
    enHilos(&hilos, [&] {
        enHiloDe(receptor.get(), [&corrio] { corrio = true; });
        encolada.release();
    });
    encolada.acquire();
    hilos.waitForDone();
    receptor.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(corrio);
}

// A call that waits for its receiver's thread: what the call wrote into the caller's variables is whole when it
// returns, from a receiver on another thread (an event loop of its own) and on the caller's own thread (run at once,
// never a wait on itself).
TEST(Traspaso, AWaitedCallWritesWhatTheCallerReadsOnceItReturns) {
    QThread otro;
    otro.start();
    QObject lejano;
    lejano.moveToThread(&otro);
    QObject propio;
    struct Destino {
        const char* nombre;
        QObject* receptor;
        QThread* hilo;
    };
    for (const Destino& d :
         {Destino{"otro hilo", &lejano, &otro}, Destino{"el propio", &propio, QThread::currentThread()}}) {
        for (int ronda = 0; ronda < 20; ++ronda) {
            std::vector<long> entrada(1000, ronda);
            std::vector<long> salida;
            QThread* corrioEn = nullptr;
            enHiloDeEsperando(d.receptor, [&] {
                salida = entrada;
                salida.push_back(std::accumulate(entrada.begin(), entrada.end(), 0L));
                corrioEn = QThread::currentThread();
            });
            ASSERT_EQ(salida.size(), 1001u) << d.nombre;
            EXPECT_EQ(salida.back(), 1000L * ronda) << d.nombre;
            EXPECT_EQ(corrioEn, d.hilo) << d.nombre;
        }
    }
    // Its thread ends before it goes.
    otro.quit();
    otro.wait();
}

} // namespace
} // namespace korvel::core
