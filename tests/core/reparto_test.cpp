// Work spread over the thread pool: every index is done once and whole when the call returns, the first failure
// reaches the caller, and callers that are themselves the pool's workers (all of them at once) still finish.

#include "app/core/utils/reparto.h"
#include "app/core/utils/traspaso.h"

#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace korvel::core {
namespace {

TEST(ParaCada, EveryIndexIsDoneOnceAndIsWholeOnReturn) {
    for (const std::size_t total : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{5000}}) {
        SCOPED_TRACE(total);
        std::vector<std::size_t> entrada(total);
        std::iota(entrada.begin(), entrada.end(), std::size_t{1});
        std::vector<std::size_t> salida(total, 0);
        paraCada(total, [&](std::size_t i) { salida[i] += entrada[i] * 2; });
        for (std::size_t i = 0; i < total; ++i) {
            ASSERT_EQ(salida[i], (i + 1) * 2) << i;
        }
    }
}

TEST(ParaCada, TheFirstFailureReachesTheCallerAfterEveryCallEnded) {
    std::atomic<int> hechos{0};
    EXPECT_THROW(paraCada(200,
                          [&](std::size_t i) {
                              ++hechos;
                              if (i % 50 == 3) {
                                  throw std::runtime_error("fila ilegible");
                              }
                          }),
                 std::runtime_error);
    EXPECT_EQ(hechos.load(), 200);
}

TEST(ParaCada, CallersThatAreEveryWorkerOfThePoolStillFinish) {
    QThreadPool* hilos = QThreadPool::globalInstance();
    const int ocupados = hilos->maxThreadCount();
    std::atomic<int> terminados{0};
    for (int k = 0; k < ocupados; ++k) {
        enHilos(hilos, [&terminados] {
            std::vector<int> celdas(300, 0);
            paraCada(celdas.size(), [&celdas](std::size_t i) { celdas[i] = static_cast<int>(i); });
            if (celdas[299] == 299) {
                ++terminados;
            }
        });
    }
    hilos->waitForDone();
    EXPECT_EQ(terminados.load(), ocupados);
}

} // namespace
} // namespace korvel::core
