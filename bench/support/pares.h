#pragma once

// A figure of the project beside its baseline, measured in one program run: each round times the project, then
// the baseline (each first in turn, so a pair shares its moment's load), and the counters give the medians, the
// median of the rounds' own ratios and the machine's load average while it ran.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace korvel::bench {

inline double cargaDelSistema() {
    std::ifstream loadavg("/proc/loadavg");
    double carga = 0;
    loadavg >> carga;
    return carga;
}

inline double mediana(std::vector<double> valores) {
    if (valores.empty()) {
        return 0;
    }
    std::sort(valores.begin(), valores.end());
    return valores[valores.size() / 2];
}

// Microseconds of one call of `f`.
template <typename F>
double microsegundos(F&& f) {
    const auto inicio = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - inicio).count();
}

// Runs `proyecto` and `base` (each returning its own time in microseconds) once per iteration, interleaved,
// and writes <nombre>_us, <nombreBase>_us, ratio and load. Use with ->UseManualTime(): the iteration's time is
// the project's.
template <typename P, typename B>
void medirPar(benchmark::State& state, const std::string& nombre, const std::string& nombreBase, P&& proyecto,
              B&& base) {
    std::vector<double> p, b, ratios, cargas;
    bool primero = true;
    for (auto _ : state) {
        double tp = 0;
        double tb = 0;
        if (primero) {
            tp = proyecto();
            tb = base();
        } else {
            tb = base();
            tp = proyecto();
        }
        primero = !primero;
        state.SetIterationTime(tp / 1e6);
        p.push_back(tp);
        b.push_back(tb);
        ratios.push_back(tb > 0 ? tp / tb : 0);
        cargas.push_back(cargaDelSistema());
    }
    state.counters[nombre + "_us"] = mediana(p);
    state.counters[nombreBase + "_us"] = mediana(b);
    state.counters["ratio"] = mediana(ratios);
    state.counters["load"] = mediana(cargas);
}

} // namespace korvel::bench
