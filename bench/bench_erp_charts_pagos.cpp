// The recurring payments' hot path: one keystroke in the search at 2,000 templates, which sets the search text,
// takes the filtered list and the four counts and the monthly commitment the chips and the header show. Goal:
// under 5 ms a keystroke.

#include "app/core/utils/clock.h"
#include "app/presentation/providers/pagos_habituales/pagos_habituales_provider.h"
#include "tests/presentation/erp/pagos_habituales/repositorio_pagos_de_prueba.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <array>

namespace {

using korvel::domain::PagoHabitual;

// Loads 2,000 generated templates into the provider through an in-memory repository, then measures
// what one change of the search text costs. Each pass sets the text and reads back the filtered
// list, the counts and the monthly commitment, as the screen would. The business id here has to be
// the same in the templates and in the load request.
const QString kNegocio = QStringLiteral("bench");

std::vector<PagoHabitual> plantillas(int n) {
    static const std::array<const char*, 8> nombres = {"Renta",    "Luz CFE", "Internet", "Agua",
                                                       "Software", "Hielo",   "Gas",      "Seguro"};
    static const std::array<const char*, 5> frecuencias = {"semanal", "quincenal", "mensual", "bimestral", "anual"};
    const QDate hoy = korvel::core::Clock::now().date();
    std::vector<PagoHabitual> lista;
    for (int i = 0; i < n; ++i) {
        PagoHabitual p;
        p.idPagoHabitual = QStringLiteral("ph%1").arg(i);
        p.idNegocio = kNegocio;
        p.idGrupo = i % 4 == 0 ? std::nullopt : std::optional(QStringLiteral("g%1").arg(i % 4));
        // Names repeat every 8 and frequencies every 5, which share no factor, so all 40 pairs
        // occur. "Renta" heads 250 of the 2,000 names.
        p.nombre = QStringLiteral("%1 sucursal %2").arg(nombres[i % 8]).arg(i);
        p.nombreCategoria = QStringLiteral("Categoría %1").arg(i % 12);
        p.nombreProveedor = i % 3 == 0 ? std::nullopt : std::optional(QStringLiteral("Proveedor %1").arg(i % 50));
        p.notas = i % 5 == 0 ? std::optional(QStringLiteral("Contrato %1").arg(i)) : std::nullopt;
        p.tipo = i % 9 == 0 ? QStringLiteral("ingreso") : QStringLiteral("gasto");
        p.frecuencia = QString::fromUtf8(frecuencias[i % 5]);
        p.montoEstimado = 150.25 + (i % 997) * 10.01;
        p.activo = i % 11 != 0;
        // Due dates run from 20 days ago to 39 days ahead of the clock's today: index 0 is
        // overdue, index 20 falls today and index 59 is the furthest.
        p.proximaFecha = QDateTime(hoy.addDays(i % 60 - 20), QTime(0, 0));
        lista.push_back(std::move(p));
    }
    return lista;
}

void BM_TeclaEnLaBusquedaCon2000PagosHabituales(benchmark::State& state) {
    auto repo = std::make_shared<korvel::test::RepositorioPagosDePrueba>();
    repo->pagos = plantillas(2000);
    // The provider takes two repository arguments, and the same fake serves as both.
    korvel::ui::PagosHabitualesProvider holder(repo, repo);
    const auto carga = holder.cargarPagos(kNegocio);
    QElapsedTimer espera;
    espera.start();
    // The ten-second limit keeps a load that never finishes from hanging the whole run.
    while (!carga.isFinished() && espera.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Catches both a timeout and a short load, since timing a smaller list would give a flattering
    // figure. SkipWithError does not leave the function, hence the return.
    if (holder.pagos().size() != 2000) {
        state.SkipWithError("la carga no terminó");
        return;
    }
    holder.setFiltroTipo(QStringLiteral("gastos"));
    // The empty text at the end brings the search back to no text before the cycle starts again at
    // "r".
    const std::array<QString, 6> tecleado = {QStringLiteral("r"),    QStringLiteral("re"),    QStringLiteral("ren"),
                                             QStringLiteral("rent"), QStringLiteral("renta"), QString()};
    std::size_t tecla = 0;
    for (auto _ : state) {
        holder.setSearchQuery(tecleado[tecla++ % tecleado.size()]);
        const auto visibles = holder.pagosFiltrados();
        benchmark::DoNotOptimize(visibles.size());
        benchmark::DoNotOptimize(holder.countVencidos() + holder.countPorVencer() + holder.countAlDia() +
                                 holder.countInactivos());
        benchmark::DoNotOptimize(holder.totalCompromisoMensual());
    }
    state.counters["plantillas"] = 2000;
}
BENCHMARK(BM_TeclaEnLaBusquedaCon2000PagosHabituales)->Unit(benchmark::kMillisecond);

} // namespace
