// The reminders' hot paths. Goals, each under 5 ms of GUI-thread work: one keystroke in the reminders' search at
// 5,000 reminders (the filtered list and the six figures the header and chips read), and one pass of the due
// notices over 5,000 items (2,500 reminders and 2,500 recurring payments, all due), both when all were shown
// before (every reload) and when all are new (the store written once).

#include "app/core/utils/clock.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/presentation/providers/recordatorios/avisos_vencimiento_erp.h"
#include "app/presentation/providers/recordatorios/erp_recordatorios_provider.h"
#include "bench/support/esperar_en_banco.h"
#include "tests/presentation/erp/recordatorios/fake_erp_recordatorios_repository.h"
#include "tests/presentation/erp/recordatorios/recordatorios_fixture.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <array>

namespace {

using korvel::bench::esperar;
using korvel::domain::ErpRecordatorio;
using korvel::domain::PagoHabitual;

// Measures a search over the reminders provider and a pass of the due notices, both under a clock
// fixed at the fixtures' day so that due dates keep the same distance from today. The search
// repeats a short list of texts with the group filter already on. The notice benchmarks share a
// fixture with a real local store and differ in whether its marks survive between passes. Both
// check the number of notices at the end, so a fast but wrong run is reported as an error.
std::vector<ErpRecordatorio> recordatorios(int n) {
    static const std::array<const char*, 6> tipos = {"general", "servicio",      "impuesto",
                                                     "tramite", "mantenimiento", "credito"};
    // "pendiente" is listed three times to weight the mix: of 5,000 reminders, 3,000 are pending,
    // 1,000 postponed and 1,000 completed.
    static const std::array<const char*, 5> estados = {"pendiente", "pendiente", "pospuesto", "pendiente",
                                                       "completado"};
    std::vector<ErpRecordatorio> lista;
    for (int i = 0; i < n; ++i) {
        ErpRecordatorio r =
            korvel::test::recordatorioDe(QStringLiteral("r%1").arg(i), (i % 40) - 10, QString::fromUtf8(estados[i % 5]),
                                         i % 3 == 0 ? "alta" : "media");
        r.titulo = QStringLiteral("Pago de renta del local %1").arg(i);
        r.descripcion = QStringLiteral("Nota número %1 sobre el trámite").arg(i);
        r.tipo = QString::fromUtf8(tipos[i % 6]);
        r.nombreProveedor = i % 4 == 0 ? std::optional(QStringLiteral("Hielo Polar %1").arg(i)) : std::nullopt;
        // Half the reminders are in g1, and those with a supplier, the multiples of 4, all fall in
        // that half. With the g1 filter on, "hielo" is therefore in 1,250 supplier names, while
        // "renta" is in every title.
        r.idGrupo = i % 2 == 0 ? std::optional(QStringLiteral("g1")) : std::nullopt;
        r.montoSugerido = 10.50 + (i % 977) * 0.01;
        lista.push_back(std::move(r));
    }
    return lista;
}

void BM_TeclaEnRecordatoriosCon5000(benchmark::State& state) {
    // Declared first so that the clock is fixed before the provider exists and is released after
    // it is gone.
    korvel::core::ScopedFixedClock reloj{QDateTime(korvel::test::kHoyRecordatorios, QTime(9, 0))};
    auto repo = std::make_shared<korvel::test::FakeErpRecordatoriosRepository>();
    repo->filas = recordatorios(5000);
    korvel::ui::ErpRecordatoriosProvider holder{repo};
    const auto carga = holder.cargarRecordatorios(QStringLiteral("n1"));
    // The size is looked at only once the load has finished, so a timeout and a wrong count end in
    // the same error.
    if (!esperar([&] { return carga.isFinished(); }) || holder.recordatorios().size() != 5000) {
        state.SkipWithError("la carga no terminó");
        return;
    }
    holder.setFiltroEstado(QStringLiteral("todos"));
    holder.setFiltroGrupo(QStringLiteral("g1"));
    static const std::array<const char*, 6> tecleos = {"r", "re", "ren", "rent", "renta", "hielo"};
    std::size_t i = 0;
    for (auto _ : state) {
        holder.setBusqueda(QString::fromUtf8(tecleos[i++ % tecleos.size()]));
        const auto filtrados = holder.recordatoriosFiltrados();
        int suma = holder.countPendientes() + holder.countAltaPrioridad() + holder.countVenceHoy() +
                   holder.countCompletados() + holder.countVencidos();
        benchmark::DoNotOptimize(filtrados.size());
        benchmark::DoNotOptimize(suma);
        benchmark::DoNotOptimize(holder.totalMontoPendiente());
    }
}
BENCHMARK(BM_TeclaEnRecordatoriosCon5000)->Unit(benchmark::kMillisecond);

// A fixture for one notice run. Member order matters: the store opens a file inside the temporary
// directory, so the directory must be built first, and on destruction the store closes before the
// directory is removed.
struct Pasada {
    QTemporaryDir dir;
    std::unique_ptr<korvel::platform::LocalStore> store =
        korvel::data::openLocalObjectStore(dir.filePath(QStringLiteral("default.sqlite")));
    std::vector<ErpRecordatorio> lista;
    std::vector<PagoHabitual> pagos;
    int mostrados = 0;

    Pasada() {
        for (int i = 0; i < 2500; ++i) {
            // Offsets cycle from -3 to 2, so index 0 gets -3 and index 5 gets 2, for reminders and
            // payments alike.
            lista.push_back(korvel::test::recordatorioDe(QStringLiteral("r%1").arg(i), (i % 6) - 3));
            pagos.push_back(korvel::test::pagoDe(QStringLiteral("p%1").arg(i), (i % 6) - 3));
        }
    }
    // The returned object refers to this fixture's store and counts through a captured this, so it
    // must not outlive the fixture, and the fixture must stay where it is in memory.
    std::unique_ptr<korvel::ui::AvisosVencimientoErp> avisos() {
        return std::make_unique<korvel::ui::AvisosVencimientoErp>(
            *store, [] { return std::optional(korvel::domain::ErpConfiguracion::porDefecto("n1")); },
            [this](const QString&) { ++mostrados; });
    }
};

void BM_PasadaDeAvisosCon5000YaMostrados(benchmark::State& state) {
    korvel::core::ScopedFixedClock reloj{QDateTime(korvel::test::kHoyRecordatorios, QTime(9, 0))};
    Pasada p;
    auto avisos = p.avisos();
    // This untimed pass shows the notice and leaves the items marked, so the loop measures only
    // repeats.
    avisos->alimentar(QStringLiteral("n1"), p.lista, p.pagos);
    for (auto _ : state) {
        avisos->alimentar(QStringLiteral("n1"), p.lista, p.pagos);
    }
    // The 5,000 items give a single notice in the first pass, and any further one means that a
    // repeat got through.
    if (p.mostrados != 1) {
        state.SkipWithError("se repitió un aviso");
    }
}
BENCHMARK(BM_PasadaDeAvisosCon5000YaMostrados)->Unit(benchmark::kMillisecond);

void BM_PasadaDeAvisosCon5000Nuevos(benchmark::State& state) {
    korvel::core::ScopedFixedClock reloj{QDateTime(korvel::test::kHoyRecordatorios, QTime(9, 0))};
    Pasada p;
    for (auto _ : state) {
        // Emptying the store and building a new object are left out of the timing. Both are needed
        // for the items to count as new: the rows go first, so the new object cannot start from
        // old marks.
        state.PauseTiming();
        p.store->execute("DELETE FROM ValorLocalCache");
        auto avisos = p.avisos();
        state.ResumeTiming();
        avisos->alimentar(QStringLiteral("n1"), p.lista, p.pagos);
    }
    // One notice is expected for each pass, so 12 passes must have counted 12.
    if (p.mostrados != static_cast<int>(state.iterations())) {
        state.SkipWithError("faltó un aviso");
    }
}
BENCHMARK(BM_PasadaDeAvisosCon5000Nuevos)->Unit(benchmark::kMillisecond);

} // namespace
