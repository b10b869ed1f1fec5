// The owner's catalogue screen with 20,000 products on a wide window: a catalogue change (category positions,
// chip counts, the category cards and one category's rows, laid out) and one keystroke of the search across
// categories (the index, the rows, laid out). Aim for both: under 16 ms of GUI-thread work.

#include "app/core/theme/app_fonts.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/modificadores_provider.h"
#include "app/presentation/screens/catalogo/catalogo_lista_screen.h"
#include "app/presentation/screens/catalogo/widgets/catalogo_categorias_list.h"
#include "app/presentation/screens/catalogo/widgets/catalogo_productos_categoria_list.h"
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

// Builds the catalogue screen over an in-memory repository and times two ways of making it lay its
// rows out again. The constructor does the slow part once, outside the timed loops: it loads the
// products, waits for the load to settle and shows the screen. Each benchmark makes its own Banco,
// triggers a change and then calls doItemsLayout itself, so the layout is paid for inside the
// iteration and not in a later pass of the event loop.
struct Banco {
    // Declared first and so destroyed last: the screen and the provider are gone before the
    // directory holding prefs.ini is removed.
    QTemporaryDir dir;
    std::shared_ptr<ui::CatalogoProvider> catalogo;
    std::unique_ptr<ui::CatalogoListaScreen> pantalla;

    Banco() {
        core::AppFonts::apply(*qApp);
        auto prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        auto repo = std::make_shared<test::CatalogoEnMemoria>(korvel::bench::categoriasDeBanco(),
                                                              korvel::bench::productosDeBanco(20000));
        catalogo = std::make_shared<ui::CatalogoProvider>(repo, prefs);
        auto f = catalogo->cargarCatalogo(QStringLiteral("n1"));
        QElapsedTimer t;
        t.start();
        // The load ends through the event loop, so events are pumped here until the future is done
        // and no revalidation is running; one still under way could change the catalogue during
        // the timed loop. The wait is capped at 30 seconds.
        while ((!f.isFinished() || catalogo->revalidando()) && t.elapsed() < 30000) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        ui::CatalogoListaServicios s;
        s.producto.catalogo = catalogo;
        s.producto.repository = repo;
        s.producto.negocio = [] { return QStringLiteral("n1"); };
        s.modificadores = std::make_shared<ui::ModificadoresProvider>(repo);
        pantalla = std::make_unique<ui::CatalogoListaScreen>(s);
        pantalla->resize(1280, 800);
        pantalla->show();
        QApplication::processEvents();
    }

    void disponer() {
        pantalla->categorias()->vista()->doItemsLayout();
        pantalla->productos()->vista()->doItemsLayout();
    }
};

void BM_RefrescoDeCategoriasYFilas20000(benchmark::State& state) {
    Banco banco;
    for (auto _ : state) {
        // Raised by hand with the catalogue unchanged, so the iteration holds the listeners' work
        // and no loading.
        emit banco.catalogo->changed();
        banco.disponer();
    }
    state.counters["filas"] = banco.pantalla->productos()->modelo()->productos();
}
BENCHMARK(BM_RefrescoDeCategoriasYFilas20000)->Unit(benchmark::kMillisecond);

void BM_TeclaDeBusquedaEntreCategorias20000(benchmark::State& state) {
    Banco banco;
    auto* busqueda = banco.pantalla->busqueda();
    bool alterna = false;
    for (auto _ : state) {
        // QLineEdit reports a change only when the text differs, so the two queries alternate to
        // make each iteration a real keystroke.
        busqueda->setText(alterna ? QStringLiteral("taco 1") : QStringLiteral("taco 12"));
        banco.pantalla->productos()->vista()->doItemsLayout();
        alterna = !alterna;
    }
    state.counters["filas"] = banco.pantalla->productos()->modelo()->productos();
}
BENCHMARK(BM_TeclaDeBusquedaEntreCategorias20000)->Unit(benchmark::kMillisecond);

} // namespace
