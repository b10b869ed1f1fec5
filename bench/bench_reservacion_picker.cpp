// The reservation pre-order picker over 2,000 products: one search keystroke (filter, model update and the
// grid's layout; aim: under 16 ms) and painting a frame of the grid at 1100x800.

#include "app/core/theme/app_fonts.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/screens/reservaciones/reservacion_carrito_picker_page.h"
#include "bench/support/catalogo_de_banco.h"
#include "tests/support/catalogo_en_memoria.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QListView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace korvel;

// Times the pre-order picker in two ways: changing its search text, and drawing it into an image.
// Banco loads 2,000 products from memory and pushes the page onto a window that is already sized
// and shown; each benchmark builds one and keeps it for all its iterations. The layout is forced
// by hand after a search, so it is counted with the keystroke that caused it.
struct Banco {
    QTemporaryDir dir;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    std::unique_ptr<ui::CatalogoProvider> catalogo;
    // Declared after the catalogue, so the window goes first on destruction, while the catalogue
    // the page was given by plain pointer still exists.
    std::unique_ptr<QWidget> ventana;
    ui::ReservacionCarritoPickerPage* pagina = nullptr;

    Banco() {
        core::AppFonts::apply(*qApp);
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        auto repo = std::make_shared<test::CatalogoEnMemoria>(korvel::bench::categoriasDeBanco(),
                                                              korvel::bench::productosDeBanco(2000));
        catalogo = std::make_unique<ui::CatalogoProvider>(repo, prefs);
        auto f = catalogo->cargarCatalogo(QStringLiteral("n1"));
        QElapsedTimer t;
        t.start();
        // Waits for the revalidation as well as the load, since one still running could change the
        // catalogue during the timing. It gives up after 30 s.
        while ((!f.isFinished() || catalogo->revalidando()) && t.elapsed() < 30000) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        ventana = std::make_unique<QWidget>();
        ventana->resize(1100, 800);
        ventana->show();
        ui::ReservacionesServicios s;
        s.catalogo = catalogo.get();
        pagina = ui::ReservacionCarritoPickerPage::push(ventana.get(), {}, {}, s);
        QApplication::processEvents();
    }
};

void BM_TeclaDeBusqueda2000Productos(benchmark::State& state) {
    Banco banco;
    // A cashier typing a name and erasing it again: every keystroke refilters the whole catalogue.
    const QString palabra = QStringLiteral("taco pastor");
    int i = 0;
    for (auto _ : state) {
        const int n = i % (2 * palabra.size());
        // The word has 11 characters, so a cycle is 22 steps: n = 0 gives "t", n = 10 the whole
        // word, n = 11 "taco pasto" and n = 21 an empty text. Neighbouring steps always differ,
        // also across the wrap.
        const QString texto = n < palabra.size() ? palabra.left(n + 1) : palabra.left(2 * palabra.size() - n - 1);
        ++i;
        banco.pagina->setBusqueda(texto);
        banco.pagina->grid()->doItemsLayout();
        benchmark::DoNotOptimize(banco.pagina->productosMostrados());
    }
}
BENCHMARK(BM_TeclaDeBusqueda2000Productos)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_PintarCuadroDelPicker(benchmark::State& state) {
    Banco banco;
    // Lays the grid out once beforehand, so the first frame does not include it.
    banco.pagina->grid()->doItemsLayout();
    QImage cuadro(1100, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The image is reused, so it is cleared to keep the previous frame from showing through.
        cuadro.fill(Qt::transparent);
        // Draws the whole page with its child widgets, not the grid alone.
        banco.pagina->render(&cuadro);
        benchmark::DoNotOptimize(cuadro.constBits());
    }
}
BENCHMARK(BM_PintarCuadroDelPicker)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
