// The counter's selling column with a large catalogue: one keystroke in the search field (catalogue search,
// the column's filter, the grid's order and model update, and the layout and paint the event loop runs
// after it; aim: under 16 ms at 2,000 products), measured at 2,000 and 5,000. The search alone and the
// filter alone are measured apart, to say where the time goes.

#include "app/core/theme/app_fonts.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/tablet/widgets/tablet_pos_column.h"
#include "app/presentation/widgets/pos/filtrar_productos_pos.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "bench/support/catalogo_de_banco.h"
#include "tests/support/catalogo_en_memoria.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace korvel;

struct Banco {
    QTemporaryDir dir;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    std::shared_ptr<ui::CatalogoProvider> catalogo;
    std::shared_ptr<ui::CartProvider> carrito = std::make_shared<ui::CartProvider>();
    std::unique_ptr<ui::TabletPosColumn> columna;
    ui::ProductGrid* grid = nullptr;

    explicit Banco(int n) {
        core::AppFonts::apply(*qApp);
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        auto repo = std::make_shared<test::CatalogoEnMemoria>(korvel::bench::categoriasDeBanco(),
                                                              korvel::bench::productosDeBanco(n));
        catalogo = std::make_shared<ui::CatalogoProvider>(repo, prefs);
        auto f = catalogo->cargarCatalogo(QStringLiteral("n1"));
        QElapsedTimer t;
        t.start();
        while ((!f.isFinished() || catalogo->revalidando()) && t.elapsed() < 30000) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        ui::ProductGrid::Dependencias gridDeps;
        gridDeps.catalogo = catalogo.get();
        gridDeps.carrito = carrito.get();
        grid = new ui::ProductGrid(gridDeps, {});
        ui::TabletPosColumn::Dependencias deps;
        deps.catalogo = catalogo;
        deps.cart = carrito;
        deps.rol = domain::UserRole::cajero;
        deps.idNegocio = [] { return QStringLiteral("n1"); };
        ui::TabletPosColumn::Grid g;
        g.widget = grid;
        g.mostrar = [grid = grid](const std::vector<const domain::Producto*>& lista, quint64 generacion) {
            grid->setProductos(lista, generacion);
        };
        columna = std::make_unique<ui::TabletPosColumn>(std::move(deps), g);
        columna->resize(880, 720);
        columna->show();
        QApplication::processEvents();
    }
};

// What a cashier types, one key at a time, and then erases.
const QStringList kTeclas{QStringLiteral("t"),   QStringLiteral("ta"),   QStringLiteral("tac"), QStringLiteral("taco"),
                          QStringLiteral("tac"), QStringLiteral("ta"),   QStringLiteral("t"),   QStringLiteral("ja"),
                          QStringLiteral("jal"), QStringLiteral("jala"), QStringLiteral("jal"), QStringLiteral("ja")};

// A keystroke as the cashier sees it: the field changes, the column filters, the grid orders and updates,
// and the event loop lays it out and paints it.
void BM_TeclaEnBusqueda(benchmark::State& state) {
    Banco banco(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        banco.columna->busqueda()->setText(kTeclas[i++ % kTeclas.size()]);
        QApplication::processEvents();
        benchmark::DoNotOptimize(banco.columna->visibles().size());
    }
}
BENCHMARK(BM_TeclaEnBusqueda)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The catalogue's search alone (the prepared texts matched against the query).
void BM_SoloBusquedaCatalogo(benchmark::State& state) {
    Banco banco(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(banco.catalogo->buscar(kTeclas[i++ % kTeclas.size()]).size());
    }
}
BENCHMARK(BM_SoloBusquedaCatalogo)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The column's filter over a query already set (category, restrictions, active products).
void BM_SoloFiltroColumna(benchmark::State& state) {
    Banco banco(static_cast<int>(state.range(0)));
    banco.catalogo->setQueryBusqueda(QStringLiteral("ta"));
    QApplication::processEvents();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui::filtrarProductosPos(*banco.catalogo, std::nullopt).size());
    }
}
BENCHMARK(BM_SoloFiltroColumna)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
