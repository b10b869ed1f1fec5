// The phone's selling page after a catalogue change: the category filter switches, the catalogue notifies,
// the header recounts its groups, the selling screen filters and the grid orders and updates, and the event
// loop lays it out and paints it (aim: under 16 ms at 2,000 products), measured at 2,000 and 5,000.

#include "app/core/theme/app_fonts.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/screens/pos/pos_body.h"
#include "app/presentation/screens/pos/pos_telefono.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "bench/support/catalogo_de_banco.h"
#include "tests/support/catalogo_en_memoria.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace korvel;

struct Banco {
    QTemporaryDir dir;
    std::shared_ptr<ui::ShellServicios> servicios = std::make_shared<ui::ShellServicios>();
    std::unique_ptr<QWidget> pagina;

    explicit Banco(int n) {
        core::AppFonts::apply(*qApp);
        auto prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        auto repo = std::make_shared<test::CatalogoEnMemoria>(korvel::bench::categoriasDeBanco(),
                                                              korvel::bench::productosDeBanco(n));
        servicios->preferences = prefs;
        servicios->catalogo = std::make_shared<ui::CatalogoProvider>(repo, prefs);
        servicios->cart = std::make_shared<ui::CartProvider>();
        auto f = servicios->catalogo->cargarCatalogo(QStringLiteral("n1"));
        QElapsedTimer t;
        t.start();
        while ((!f.isFinished() || servicios->catalogo->revalidando()) && t.elapsed() < 30000) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        ui::DrawerState d;
        d.rolOperador = domain::UserRole::cajero;
        d.idNegocio = QStringLiteral("n1");
        pagina.reset(ui::makePosTelefono(servicios, d, {}));
        pagina->resize(420, 820);
        pagina->show();
        QApplication::processEvents();
    }
};

// The filters a waiter taps through: categories, the favourites, everything.
const std::vector<std::optional<QString>> kFiltros{QStringLiteral("cat-1"),          QStringLiteral("cat-7"),
                                                   ui::CatalogoProvider::kFavoritos, std::nullopt,
                                                   QStringLiteral("cat-22"),         std::nullopt};

void BM_PaginaTelefonoTrasCambioDeCatalogo(benchmark::State& state) {
    Banco banco(static_cast<int>(state.range(0)));
    auto* grid = banco.pagina->findChild<ui::PosBody*>()->grid();
    std::size_t i = 0;
    for (auto _ : state) {
        banco.servicios->catalogo->setFiltroPOS(kFiltros[i++ % kFiltros.size()]);
        QApplication::processEvents();
        benchmark::DoNotOptimize(grid->idsOrdenados().size());
    }
}
BENCHMARK(BM_PaginaTelefonoTrasCambioDeCatalogo)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
