// Time from calling the app library's entry point until the main window has been shown and painted once.

#include "app/app_entry.h"

#include <QApplication>
#include <QMainWindow>

#include <benchmark/benchmark.h>

static void BM_AppStartUntilWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        QMainWindow window;
        window.resize(1280, 720);
        if (korvel_app_start(&window, 0, nullptr) != 0) {
            state.SkipWithError("korvel_app_start failed");
            break;
        }
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_AppStartUntilWindowShown)->Unit(benchmark::kMillisecond);
