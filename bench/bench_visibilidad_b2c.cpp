// The consumer-app publishing panel with 20,000 products in 100 categories, on the GUI thread: one keystroke in
// its search, narrow and wide (goal: under 16 ms), and one product switched with the panel showing (goal: under
// 1 ms; the write itself runs on a worker and does nothing here).

#include "app/domain/repositories/negocio_repository.h"
#include "app/presentation/providers/visibilidad_b2c_provider.h"
#include "app/presentation/screens/configuracion/widgets/b2c_catalogo_panel.h"
#include "tests/support/catalogo_en_memoria.h"

#include <QApplication>
#include <QLineEdit>
#include <QThreadPool>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;

// Gives the provider a business repository that costs nothing: lookups come back empty and updates
// return at once, so no storage or network work enters the figures.
class SinNegocio : public domain::NegocioRepository {
public:
    std::optional<domain::Negocio> getNegocio(const QString&) override { return std::nullopt; }
    std::optional<domain::Negocio> getCachedNegocio(const QString&) override { return std::nullopt; }
    std::vector<domain::Negocio> getNegociosPorPerfil(const QString&) override { return {}; }
    std::vector<domain::Negocio> getTodosLosNegociosSoporte() override { return {}; }
    std::vector<core::json::Json> getEstadisticasDemandaHistorica(const QString&) override { return {}; }
    void updatePerfilNegocio(const domain::Negocio&, const QString&, const std::optional<QString>&,
                             const std::optional<QString>&, const std::optional<QString>&) override {}
    void updateConfiguracionB2c(const QString&, const domain::CambiosConfiguracionB2c&) override {}
    void updateDatosTransferencia(const QString&, const domain::DatosTransferencia&) override {}
    void updateConfiguracionFidelidad(const QString&, const domain::ConfiguracionFidelidad&) override {}
    void setB2cHabilitado(const QString&, bool) override {}
    void marcarOnboardingCompletado(const QString&) override {}
    void updateAnticipoReservaObligatorio(const QString&, bool) override {}
    void updatePorcentajeAnticipoReserva(const QString&, int) override {}
    void actualizarDemandaActual(const QString&, const QString&) override {}
};

// Returns a provider whose catalogue has finished loading, so neither benchmark times the load.
// Each call builds its own 20,000 products, and no state passes from one run to another.
std::shared_ptr<ui::VisibilidadB2cProvider> cargado() {
    std::vector<domain::Categoria> categorias;
    for (int c = 0; c < 100; ++c) {
        domain::Categoria categoria;
        categoria.idCategoria = QStringLiteral("c%1").arg(c);
        // Padding to three digits makes alphabetical order match numeric order: 7 becomes "007"
        // and sorts before "010".
        categoria.nombre = QStringLiteral("Categoría %1").arg(c, 3, 10, QLatin1Char('0'));
        categorias.push_back(categoria);
    }
    std::vector<domain::Producto> productos;
    for (int i = 0; i < 20000; ++i) {
        domain::Producto p;
        p.id = QStringLiteral("p%1").arg(i);
        p.nombre = QStringLiteral("Taco especial número %1").arg(i);
        // Spreads the products evenly, 200 to a category; p19999 falls in c99.
        p.idCategoria = QStringLiteral("c%1").arg(i % 100);
        productos.push_back(p);
    }
    auto provider = std::make_shared<ui::VisibilidadB2cProvider>(
        std::make_shared<test::CatalogoEnMemoria>(std::move(categorias), std::move(productos)),
        std::make_shared<SinNegocio>());
    auto carga = provider->cargar(QStringLiteral("negocio"));
    // The wait keeps processing events because it runs on the GUI thread: blocking there would
    // hold back any part of the load that is delivered to this thread.
    while (!carga.isFinished()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return provider;
}

void BM_TeclaEnLaBusqueda(benchmark::State& state) {
    // The benchmark argument picks the layout, 0 for narrow and 1 for wide. The same flag goes to
    // the panel's constructor and to its width, so the two agree.
    const bool ancho = state.range(0) != 0;
    auto provider = cargado();
    ui::B2cCatalogoPanel panel(provider, QStringLiteral("negocio"), ancho, [](auto accion) { (void)accion(); });
    panel.resize(ancho ? 1100 : 420, 800);
    panel.show();
    // Two texts alternate because `QLineEdit` signals a change only when its text differs;
    // repeating one would time nothing after the first round. "número 1" occurs in 11,111 of the
    // product names and "número 12" in 1,111, so the rounds switch between a broad and a narrower
    // search.
    const QString consultas[] = {QStringLiteral("número 1"), QStringLiteral("número 12")};
    int i = 0;
    for (auto _ : state) {
        // The event loop doesn't run between rounds, so the figure covers what `setText` sets off
        // directly, not work left queued for later.
        panel.busqueda()->setText(consultas[i++ % 2]);
    }
}
BENCHMARK(BM_TeclaEnLaBusqueda)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_UnProductoConVeinteMil(benchmark::State& state) {
    auto provider = cargado();
    ui::B2cCatalogoPanel panel(provider, QStringLiteral("negocio"), true, [](auto accion) { (void)accion(); });
    panel.resize(1100, 800);
    panel.show();
    bool publicado = false;
    for (auto _ : state) {
        // The last product held, so the search for it walks the whole list.
        benchmark::DoNotOptimize(provider->toggleProducto(QStringLiteral("p19999"), publicado));
        // Flipping the flag makes successive rounds ask for opposite states, starting with false.
        publicado = !publicado;
        // Events left by the switch are delivered with the clock stopped, so they neither count in
        // the figure nor pile up over the rounds.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // Pending writes must end while the provider and the panel still exist. Events are processed
    // after the wait, since a worker may post its completion to this thread just before it
    // finishes.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_UnProductoConVeinteMil)->Unit(benchmark::kMicrosecond);

} // namespace
