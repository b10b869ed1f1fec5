// The shared catalogue at 20,000 products: from the device's store file to ready to search (lists and index,
// with the longest stretch the GUI thread was kept busy), one keystroke over the prepared index, and the
// stock discount of a 30-line order. Aims: load under 300 ms with no GUI stretch over 16 ms; keystroke under
// 10 ms; discount under 1 ms.

#include "app/data/datasources/local/catalogo_local_data_source.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/repositories/catalogo/catalogo_repository_impl.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/catalogo_provider.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace korvel;

constexpr int kProductos = 20000;
const QString kNegocio = QStringLiteral("negocio-bench");

// Builds the same list on each call, from the index alone: product 45 gets category "cat-5", as 45
// % 40 = 5, and the name "Jalapeño relleno 45", as 45 % 6 = 3 picks the fourth name counting "Taco
// al pastor" as 0 would give "Café de olla 45". With 20,000 products over 40 categories, each
// category holds 500.
std::vector<domain::Producto> catalogo() {
    const QStringList nombres{QStringLiteral("Taco al pastor"),  QStringLiteral("Quesadilla de flor"),
                              QStringLiteral("Agua de jamaica"), QStringLiteral("Café de olla"),
                              QStringLiteral("Torta ahogada"),   QStringLiteral("Jalapeño relleno")};
    std::vector<domain::Producto> productos;
    productos.reserve(kProductos);
    for (int i = 0; i < kProductos; ++i) {
        domain::Producto p;
        p.id = QStringLiteral("prod-%1").arg(i);
        p.idNegocio = kNegocio;
        p.idCategoria = QStringLiteral("cat-%1").arg(i % 40);
        p.nombre = nombres[i % nombres.size()] + QStringLiteral(" %1").arg(i);
        p.sku = QStringLiteral("SKU-%1").arg(i);
        p.descripcion = QStringLiteral("Preparado al momento con ingredientes frescos del día");
        p.precioBase = 35;
        p.controlarStock = true;
        p.enStock = 500;
        // Two variants a product make 40,000 in all. The id is the product's id with the name
        // appended, "prod-0Chico" for the first; the stock discount benchmark builds its variant
        // ids by the same rule, so the two must change together.
        for (const char* v : {"Chico", "Grande"}) {
            domain::ProductoVariante variante;
            variante.idVariante = p.id + QString::fromLatin1(v);
            variante.idProducto = p.id;
            variante.nombre = QString::fromUtf8(v);
            variante.precio = 40;
            variante.stock = 100;
            p.variantes.push_back(variante);
        }
        // Every product carries its own copy of this group, under the same group id and the same
        // three option ids, which comes to 60,000 options in the catalogue.
        domain::GrupoPersonalizacion extras;
        extras.id = QStringLiteral("grupo-extras");
        extras.nombre = QStringLiteral("Extras");
        for (const char* o : {"Queso extra", "Aguacate", "Salsa verde"}) {
            domain::OpcionPersonalizacion opcion;
            opcion.id = QString::fromUtf8(o);
            opcion.nombre = QString::fromUtf8(o);
            opcion.precioAdicional = 10;
            extras.opciones.push_back(opcion);
        }
        p.gruposPersonalizacion.push_back(extras);
        productos.push_back(std::move(p));
    }
    return productos;
}

// A store file holding the catalogue, and a provider reading it (the backend is a closed loopback port, so
// the background refresh fails at once and leaves the lists alone).
struct Banco {
    // Declared first so that it is destroyed last: the directory with the store file must outlive
    // the store, and the store must outlive the data source that was built from it.
    QTemporaryDir dir;
    std::unique_ptr<platform::LocalStore> store;
    std::shared_ptr<data::CatalogoLocalDataSource> local;
    std::shared_ptr<data::CatalogoRepositoryImpl> repo;
    std::shared_ptr<platform::SettingsPreferences> prefs;

    Banco() {
        store = data::openLocalObjectStore(dir.filePath(QStringLiteral("default.sqlite")));
        local = std::make_shared<data::CatalogoLocalDataSource>(*store);
        std::vector<domain::Categoria> categorias;
        // The ids "cat-0" to "cat-39" must cover the i % 40 that catalogo() gives its products, or
        // some products would name a category that is not stored.
        for (int i = 0; i < 40; ++i) {
            domain::Categoria c;
            c.idCategoria = QStringLiteral("cat-%1").arg(i);
            c.idNegocio = kNegocio;
            c.nombre = QStringLiteral("Categoría %1").arg(i);
            categorias.push_back(c);
        }
        local->saveCategorias(kNegocio, categorias);
        local->saveProductos(kNegocio, catalogo());
        auto backend = std::make_shared<platform::BackendClient>(std::make_shared<platform::CurlHttpClient>(),
                                                                 "http://127.0.0.1:9", "anon");
        repo = std::make_shared<data::CatalogoRepositoryImpl>(backend, local);
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
    }

    // Built on the first call and then shared by the benchmarks. Each one calls it before its
    // timed loop, so filling the store is never part of a measurement.
    static Banco& instancia() {
        static Banco banco;
        return banco;
    }
};

// Waits by serving this thread's events instead of blocking on the future: a blocked thread would
// leave the pulse timer of the load benchmark silent and hold up results queued to this thread. A
// future that has already finished returns at once.
void esperar(const QFuture<void>& futuro) {
    while (!futuro.isFinished()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
}

void BM_CatalogoDesdeArchivoHastaBuscable(benchmark::State& state) {
    Banco& banco = Banco::instancia();
    qint64 tramoMaximoNs = 0;
    for (auto _ : state) {
        // A new provider for each iteration, so that every load starts without the lists of the
        // one before. It is held by pointer so that it can be destroyed while the clock is paused.
        auto provider = std::make_unique<ui::CatalogoProvider>(banco.repo, banco.prefs);
        // The longest time the GUI thread went without serving its events during the load.
        QElapsedTimer reloj;
        qint64 ultimo = 0;
        reloj.start();
        QTimer pulso;
        // An interval of zero makes the timer fire on each pass of the event loop, so the gap
        // between two firings is the time the thread spent on something else. Firings at 2 ms, 3
        // ms and 15 ms give a longest stretch of 12 ms. The maximum is kept over all iterations,
        // not per load.
        pulso.setInterval(0);
        QObject::connect(&pulso, &QTimer::timeout, [&] {
            const qint64 ahora = reloj.nsecsElapsed();
            tramoMaximoNs = std::max(tramoMaximoNs, ahora - ultimo);
            ultimo = ahora;
        });
        pulso.start();
        esperar(provider->cargarCatalogo(kNegocio));
        pulso.stop();
        if (provider->productos().size() != kProductos) {
            state.SkipWithError("catalogue not loaded");
        }
        // Letting go of the lists is not part of a load.
        state.PauseTiming();
        // Pool work is finished first, then the events it queued are delivered, and only then is
        // the provider destroyed, so that none of it runs into the next timed load.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        provider.reset();
        state.ResumeTiming();
    }
    state.counters["gui_max_ms"] = static_cast<double>(tramoMaximoNs) / 1e6;
}
// Wall-clock time, because part of the load runs on worker threads, whose work this thread's
// processor time would not show.
BENCHMARK(BM_CatalogoDesdeArchivoHastaBuscable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_TeclaSobreIndice(benchmark::State& state) {
    Banco& banco = Banco::instancia();
    ui::CatalogoProvider provider(banco.repo, banco.prefs);
    esperar(provider.cargarCatalogo(kNegocio));
    // Lets pool work left over from the load end before the clock starts, so that it does not
    // compete with the searches.
    QThreadPool::globalInstance()->waitForDone();
    int i = 0;
    const QStringList consultas{QStringLiteral("tacos salsa"), QStringLiteral("agua 19"), QStringLiteral("café")};
    for (auto _ : state) {
        // The queries take turns, so the reported time is a mean over the three and not the cost
        // of any one of them.
        auto encontrados = provider.indiceBusqueda().buscar(consultas[i++ % consultas.size()]);
        benchmark::DoNotOptimize(encontrados.data());
    }
}
BENCHMARK(BM_TeclaSobreIndice)->Unit(benchmark::kMillisecond);

void BM_DescuentoDeStock30Lineas(benchmark::State& state) {
    Banco& banco = Banco::instancia();
    ui::CatalogoProvider provider(banco.repo, banco.prefs);
    esperar(provider.cargarCatalogo(kNegocio));
    QThreadPool::globalInstance()->waitForDone();
    std::vector<domain::DetalleVentaDraft> lineas;
    for (int i = 0; i < 30; ++i) {
        domain::DetalleVentaDraft linea;
        // The step of 613 spreads the order over the catalogue: the last line asks for 29 * 613 =
        // 17777, still below kProductos. A larger step or more lines must keep that product inside
        // the list.
        linea.idProducto = QStringLiteral("prod-%1").arg(i * 613);
        if (i % 2 == 0) {
            linea.idVariante = linea.idProducto + QStringLiteral("Chico");
        }
        linea.cantidad = 1;
        lineas.push_back(linea);
    }
    for (auto _ : state) {
        provider.descontarStockDeVenta(lineas);
    }
    // Work still in the pool ends here, outside the timed loop and before the provider goes out of
    // scope.
    QThreadPool::globalInstance()->waitForDone();
}
BENCHMARK(BM_DescuentoDeStock30Lineas)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

namespace {

// The two worker steps of a load on their own: the device copy read, and the search index.
void BM_LecturaDelArchivo(benchmark::State& state) {
    Banco& banco = Banco::instancia();
    // The list read is released at the end of each iteration, so the time includes freeing 20,000
    // products as well as reading them.
    for (auto _ : state) {
        auto productos = banco.local->getProductos(kNegocio, false);
        benchmark::DoNotOptimize(productos.data());
    }
}
BENCHMARK(BM_LecturaDelArchivo)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IndiceDeBusqueda(benchmark::State& state) {
    Banco& banco = Banco::instancia();
    // Both lists are read once before the loop, which leaves only the building and release of the
    // index on the clock.
    const auto productos = banco.local->getProductos(kNegocio, false);
    const auto categorias = banco.local->getCategorias(kNegocio, false);
    for (auto _ : state) {
        ui::CatalogoIndiceBusqueda indice(productos, categorias);
        benchmark::DoNotOptimize(indice.size());
    }
}
BENCHMARK(BM_IndiceDeBusqueda)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
