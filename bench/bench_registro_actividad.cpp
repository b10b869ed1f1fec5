// The activity log screen after a search keystroke: filter 2,000 entries and the three sums (goal: under
// 2 ms).

#include "app/presentation/providers/registro_actividad_provider.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// Times a search keystroke on the activity log: the query is set, then the filtered entries and
// three sums are read back from the provider. The repository answers any request with the same
// 2,000 entries, whatever the business, limit or dates asked for. Loading them is finished before
// the timed loop, so building the entries is not measured.
class RepositorioFijo : public korvel::domain::RegistroActividadRepository {
public:
    void registrarActividad(const korvel::domain::RegistroActividad&) override {}
    std::vector<korvel::domain::RegistroActividad> getRegistros(const QString&, int, const std::optional<QDateTime>&,
                                                                const std::optional<QDateTime>&) override {
        const char* tipos[] = {"salida_caja", "cancelacion_pedido", "cancelacion_parcial", "devolucion_reembolso",
                               "descuento_aplicado"};
        std::vector<korvel::domain::RegistroActividad> registros;
        const QDateTime base(QDate(2026, 6, 1), QTime(9, 0));
        for (int i = 0; i < 2000; ++i) {
            korvel::domain::RegistroActividad r;
            r.idNegocio = QStringLiteral("neg");
            // The five types take turns, so each has 400 of the 2,000 entries.
            r.tipoEvento = QString::fromUtf8(tipos[i % 5]);
            r.titulo = QStringLiteral("Movimiento Pedido #A-%1").arg(i);
            r.descripcion = QStringLiteral("Motivo número %1 del turno").arg(i);
            r.folio = QStringLiteral("A-%1").arg(i);
            r.nombreSolicitante = i % 2 ? QStringLiteral("María López") : QStringLiteral("Juan Pérez");
            r.monto = 10.5 + i % 300;
            // Multiples of 11 are rejected, 0 included: 182 entries, the last being 1991.
            r.estado = i % 11 ? QStringLiteral("aprobado") : QStringLiteral("rechazado");
            // One minute further back per entry, so the list comes newest first, from 09:00 on 1
            // June back to 23:41 on 30 May.
            r.creadoEn = base.addSecs(-60 * i);
            registros.push_back(std::move(r));
        }
        return registros;
    }
};

void BM_FiltrarYSumarTrasUnaTecla(benchmark::State& state) {
    korvel::ui::RegistroActividadProvider provider(std::make_shared<RepositorioFijo>());
    const auto carga = provider.cargarRegistros(QStringLiteral("neg"));
    QElapsedTimer reloj;
    reloj.start();
    while (!carga.isFinished() && reloj.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const QString textos[] = {QStringLiteral("m"), QStringLiteral("ma"), QStringLiteral("mar"), QStringLiteral("A-19")};
    int tecla = 0;
    for (auto _ : state) {
        // Each text differs from the one before, also when the index wraps from "A-19" to "m", so
        // no iteration repeats the query already set.
        provider.setSearchQuery(textos[tecla++ % 4]);
        benchmark::DoNotOptimize(provider.registrosFiltrados());
        benchmark::DoNotOptimize(provider.totalSalidasFiltradas() + provider.totalCancelacionesFiltradas() +
                                 provider.totalDevolucionesFiltradas());
    }
}
BENCHMARK(BM_FiltrarYSumarTrasUnaTecla)->Unit(benchmark::kMillisecond);

} // namespace
