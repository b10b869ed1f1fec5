// The cut history's refresh on the GUI thread: 2,000 loaded cuts handed to the list (a new first page replaces
// them all), laid out and the visible cards painted. Aim: under 16 ms. And a first page whose cards were never
// shown before (their figures changed), so none is copied from a kept picture.

#include "bench/support/lista_cortes.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;

std::vector<domain::CorteCaja> cortes(int cuantos, const QString& prefijo, double aumento = 0) {
    std::vector<domain::CorteCaja> lista;
    const QDateTime ahora = QDateTime::currentDateTime();
    for (int i = 0; i < cuantos; ++i) {
        domain::CorteCaja c;
        c.idCorte = prefijo + QString::number(i);
        c.idNegocio = QStringLiteral("n1");
        c.idUsuario = QStringLiteral("u%1").arg(i % 5);
        c.nombreUsuario = QStringLiteral("Cajera %1").arg(i % 5);
        c.fechaApertura = ahora.addSecs(-i * 36000);
        c.fechaCierre = c.fechaApertura.addSecs(30000);
        c.fondoInicial = 500;
        c.totalEfectivo = 1234.50 + i + aumento;
        c.totalTarjeta = 310.25;
        c.totalTransferencia = 99.99;
        c.estado = i == 0 ? domain::CorteCajaEstado::abierta : domain::CorteCajaEstado::cerrada;
        lista.push_back(std::move(c));
    }
    return lista;
}

void BM_RefreshHistoryOf2000Cuts(benchmark::State& state) {
    const auto a = cortes(2000, QStringLiteral("a-"));
    const auto b = cortes(2000, QStringLiteral("b-"));
    korvel::bench::ListaDeCortes historial;
    bool turno = false;
    for (auto _ : state) {
        historial.mostrar(turno ? a : b);
        turno = !turno;
    }
    korvel::bench::exigirPintado(state, historial.tarjetas->pintadas, "the cut history's list");
}
BENCHMARK(BM_RefreshHistoryOf2000Cuts)->Unit(benchmark::kMillisecond);

void BM_FirstPageOfCardsNeverShown(benchmark::State& state) {
    korvel::bench::ListaDeCortes historial;
    double centavos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        centavos += 0.01;
        auto pagina = cortes(20, QStringLiteral("p-"), centavos);
        state.ResumeTiming();
        historial.mostrar(std::move(pagina));
    }
    korvel::bench::exigirPintado(state, historial.tarjetas->pintadas, "the cut history's list");
}
BENCHMARK(BM_FirstPageOfCardsNeverShown)->Unit(benchmark::kMillisecond);

// The repaint alone of a page shown before: what a card copied from its kept picture costs.
void BM_RepaintOfAPageShownBefore(benchmark::State& state) {
    korvel::bench::ListaDeCortes historial;
    historial.mostrar(cortes(20, QStringLiteral("r-")));
    for (auto _ : state) {
        historial.lista.viewport()->repaint();
    }
    korvel::bench::exigirPintado(state, historial.tarjetas->pintadas, "the cut history's list");
}
BENCHMARK(BM_RepaintOfAPageShownBefore)->Unit(benchmark::kMicrosecond);

} // namespace
