// The selling grid with a large catalogue: ordering plus the model update of 5,000 products after a filter
// change (aim: under 5 ms), and painting one frame of a scrolled 4-column grid at 1280x720 (aim: under
// 8 ms). The grid's own list layout is forced inside the timed part, so the first measure includes it.

#include "app/core/theme/app_fonts.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/widgets/pos/filtrar_productos_pos.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "bench/support/catalogo_de_banco.h"
#include "tests/support/catalogo_en_memoria.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace korvel;

struct Banco {
    QTemporaryDir dir;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    std::unique_ptr<ui::CatalogoProvider> catalogo;
    ui::CartProvider carrito;
    std::unique_ptr<ui::ProductGrid> grid;
    std::vector<const domain::Producto*> lista;

    explicit Banco(int n) {
        // The application's fonts, as the program loads them (an icon glyph without its font costs a
        // search through every installed font).
        core::AppFonts::apply(*qApp);
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        auto repo = std::make_shared<test::CatalogoEnMemoria>(korvel::bench::categoriasDeBanco(),
                                                              korvel::bench::productosDeBanco(n));
        catalogo = std::make_unique<ui::CatalogoProvider>(repo, prefs);
        auto f = catalogo->cargarCatalogo(QStringLiteral("n1"));
        QElapsedTimer t;
        t.start();
        while ((!f.isFinished() || catalogo->revalidando()) && t.elapsed() < 30000) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        for (const domain::Producto& p : catalogo->productos()) {
            lista.push_back(&p);
        }
        ui::ProductGrid::Dependencias deps;
        deps.catalogo = catalogo.get();
        deps.carrito = &carrito;
        ui::ProductGrid::Opciones opciones;
        opciones.columnas = 4;
        opciones.anchoTarjeta = 190;
        grid = std::make_unique<ui::ProductGrid>(deps, opciones);
        grid->resize(1280, 720);
        grid->show();
        QApplication::processEvents();
    }
};

void BM_OrdenarYActualizar5000TrasCambioDeFiltro(benchmark::State& state) {
    Banco banco(5000);
    quint64 generacion = 0;
    bool alterna = false;
    for (auto _ : state) {
        state.PauseTiming();
        // The filter change itself (the catalogue notifies its screens) is not the grid's work.
        // Grouped by category, then flat by name ("Todo"): both keep all 5,000 cards.
        banco.catalogo->setFiltroPOS(alterna ? std::optional<QString>() : std::optional(ui::CatalogoProvider::kTop));
        alterna = !alterna;
        state.ResumeTiming();
        banco.grid->setProductos(banco.lista, ++generacion);
        banco.grid->vista()->doItemsLayout();
        benchmark::DoNotOptimize(banco.grid->idsOrdenados().size());
    }
}
BENCHMARK(BM_OrdenarYActualizar5000TrasCambioDeFiltro)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_OrdenarYActualizar5000Agrupado(benchmark::State& state) {
    Banco banco(5000);
    quint64 generacion = 0;
    for (auto _ : state) {
        banco.grid->setProductos(banco.lista, ++generacion);
        banco.grid->vista()->doItemsLayout();
        benchmark::DoNotOptimize(banco.grid->idsOrdenados().size());
    }
}
BENCHMARK(BM_OrdenarYActualizar5000Agrupado)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_OrdenarYActualizar20000Agrupado(benchmark::State& state) {
    Banco banco(20000);
    quint64 generacion = 0;
    for (auto _ : state) {
        banco.grid->setProductos(banco.lista, ++generacion);
        banco.grid->vista()->doItemsLayout();
        benchmark::DoNotOptimize(banco.grid->idsOrdenados().size());
    }
}
BENCHMARK(BM_OrdenarYActualizar20000Agrupado)->Unit(benchmark::kMillisecond)->Iterations(20);

// What a cashier types in the grid's search at 20,000 products, one key at a time.
const QStringList kTeclas{QStringLiteral("t"),   QStringLiteral("ta"),   QStringLiteral("tac"), QStringLiteral("taco"),
                          QStringLiteral("tac"), QStringLiteral("ta"),   QStringLiteral("t"),   QStringLiteral("ja"),
                          QStringLiteral("jal"), QStringLiteral("jala"), QStringLiteral("jal"), QStringLiteral("ja")};

// Counts the paints of the widget it watches.
class ContadorDePintadas : public QObject {
public:
    int cuenta = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++cuenta;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Runs the event loop until the view has laid out its last row (its place is known only then), at most 5 s.
bool esperarDisposicionCompleta(QAbstractItemView& vista) {
    const int filas = vista.model()->rowCount();
    QElapsedTimer espera;
    espera.start();
    while (filas > 0 && !vista.visualRect(vista.model()->index(filas - 1, 0)).isValid()) {
        if (espera.elapsed() > 5000) {
            return false;
        }
        QApplication::processEvents();
    }
    return true;
}

// This thread's processor time: what the key costs the GUI thread, without the waits for a busy machine.
double cpuDelHiloMs() {
    timespec ahora{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ahora);
    return static_cast<double>(ahora.tv_sec) * 1e3 + static_cast<double>(ahora.tv_nsec) / 1e6;
}

double medianaMs(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One keystroke at 20,000 products as the grid runs it: the query set, the grid's filter, its order and model
// update and the event loop until the grid has painted its new cards (aim: under 4 ms; counters: the median key,
// wall and this thread's processor time). Each key is also timed through the search index alone as the floor
// (index_ms); filter_ms is the part up to the grid's list (the query set and the filter, the index included),
// grid_list_ms the part up to the grid's model update.
void BM_TeclaEnGrid20000(benchmark::State& state) {
    Banco banco(20000);
    ContadorDePintadas pintadas;
    banco.grid->vista()->viewport()->installEventFilter(&pintadas);
    quint64 generacion = 0;
    int i = 0;
    std::vector<double> tecla;
    std::vector<double> filtro;
    std::vector<double> indice;
    std::vector<double> rejilla;
    std::vector<double> teclaCpu;
    int pasadasMaximas = 0;
    QElapsedTimer reloj;
    for (auto _ : state) {
        const QString& consulta = kTeclas[i++ % kTeclas.size()];
        const double cpuAntes = cpuDelHiloMs();
        reloj.start();
        banco.catalogo->setQueryBusqueda(consulta);
        auto visibles = ui::filtrarProductosPos(*banco.catalogo, std::nullopt);
        filtro.push_back(static_cast<double>(reloj.nsecsElapsed()) / 1e6);
        banco.grid->setProductos(std::move(visibles), ++generacion);
        rejilla.push_back(static_cast<double>(reloj.nsecsElapsed()) / 1e6);
        // The key ends when the grid has painted its new cards: the layout runs on a timer and the paint on
        // the update request it posts, so one pass of the event loop may not reach it.
        const int pintadasAntes = pintadas.cuenta;
        int pasadas = 0;
        while (pasadas < 100 && pintadas.cuenta == pintadasAntes) {
            QApplication::processEvents();
            ++pasadas;
        }
        if (pintadas.cuenta == pintadasAntes) {
            state.SkipWithError("the grid did not paint after a key");
            break;
        }
        tecla.push_back(static_cast<double>(reloj.nsecsElapsed()) / 1e6);
        teclaCpu.push_back(cpuDelHiloMs() - cpuAntes);
        pasadasMaximas = std::max(pasadasMaximas, pasadas);
        state.PauseTiming();
        // Between two keys of a person typing the grid lays out the rest of its cards, a batch per pass of
        // the event loop; the next key starts on a settled grid.
        if (!esperarDisposicionCompleta(*banco.grid->vista())) {
            state.SkipWithError("the grid did not finish laying out its cards");
            break;
        }
        reloj.start();
        benchmark::DoNotOptimize(banco.catalogo->indiceBusqueda().buscar(consulta).size());
        indice.push_back(static_cast<double>(reloj.nsecsElapsed()) / 1e6);
        state.ResumeTiming();
    }
    state.counters["keystroke_ms"] = medianaMs(tecla);
    state.counters["keystroke_cpu_ms"] = medianaMs(teclaCpu);
    state.counters["filter_ms"] = medianaMs(filtro);
    state.counters["index_ms"] = medianaMs(indice);
    state.counters["grid_list_ms"] = medianaMs(rejilla);
    state.counters["loop_passes_max"] = pasadasMaximas;
}
BENCHMARK(BM_TeclaEnGrid20000)->Unit(benchmark::kMillisecond)->Iterations(96);

void BM_PintarCuadroDesplazado4Columnas1280x720(benchmark::State& state) {
    Banco banco(20000);
    banco.grid->setProductos(banco.lista, 1);
    banco.grid->vista()->doItemsLayout();
    QScrollBar* barra = banco.grid->vista()->verticalScrollBar();
    int posicion = barra->maximum() / 3;
    QImage cuadro(1280, 720, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Each frame shows rows not painted before.
        posicion += 3 * banco.grid->vista()->gridSize().height();
        barra->setValue(posicion);
        cuadro.fill(Qt::transparent);
        banco.grid->vista()->viewport()->render(&cuadro);
        benchmark::DoNotOptimize(cuadro.constBits());
    }
}
BENCHMARK(BM_PintarCuadroDesplazado4Columnas1280x720)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

namespace {

// One card on its own, to tell the card's painting from the list's own work.
void BM_PintarUnaTarjeta(benchmark::State& state) {
    core::AppFonts::apply(*qApp);
    QImage lienzo(300, 320, QImage::Format_ARGB32_Premultiplied);
    ui::ProductCardView v;
    v.nombre = QStringLiteral("Gringa de pastor con queso gratinado y piña asada");
    v.iniciales = QStringLiteral("GD");
    v.precio = QStringLiteral("Desde $68");
    v.cantidad = 3;
    v.favorito = true;
    v.insignia = {ui::InsigniaTarjeta::Tipo::pocoStock, QStringLiteral("POCO STOCK"), QColor(0xEF, 0x44, 0x44)};
    v.pocoStock = true;
    for (auto _ : state) {
        QPainter p(&lienzo);
        ui::ProductCard::paint(p, QRectF(0, 0, 290, 310), v);
    }
}
BENCHMARK(BM_PintarUnaTarjeta)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The order alone (keys remembered), to tell it from the list's update.
void BM_SoloOrden5000(benchmark::State& state) {
    const auto cs = korvel::bench::categoriasDeBanco();
    const auto ps = korvel::bench::productosDeBanco(5000);
    std::vector<const domain::Producto*> lista;
    for (const auto& p : ps) {
        lista.push_back(&p);
    }
    ui::OrdenProductosGrid orden;
    bool alterna = false;
    for (auto _ : state) {
        alterna = !alterna;
        auto r = orden.ordenar(lista, cs, alterna ? std::nullopt : std::optional(ui::CatalogoProvider::kTop), {});
        benchmark::DoNotOptimize(r.data());
    }
}
BENCHMARK(BM_SoloOrden5000)->Unit(benchmark::kMillisecond);

} // namespace
