// The self-service kiosk over 2,000 products: one keystroke in its search (the candidates filtered, the matches
// sorted by name in natural order, the results grid laid out and painted), and clearing it (the whole menu
// grouped into sections, laid out and painted). Aim: under 16 ms each.

#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/screens/autoservicio/autoservicio_screen.h"
#include "app/presentation/screens/autoservicio/widgets/autoservicio_catalog.h"
#include "app/presentation/screens/autoservicio/widgets/rejilla_secciones.h"
#include "tests/support/catalogo_en_memoria.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;

constexpr int kProductos = 2000;
const QString kNegocio = QStringLiteral("negocio-bench");

struct Kiosco {
    QTemporaryDir dir;
    ui::AutoservicioServicios s;
    std::unique_ptr<ui::AutoservicioScreen> pantalla;

    Kiosco() {
        const QStringList nombres{QStringLiteral("Taco al pastor"), QStringLiteral("Quesadilla de flor"),
                                  QStringLiteral("Agua de jamaica"), QStringLiteral("Torta ahogada")};
        std::vector<domain::Categoria> categorias;
        for (int c = 0; c < 40; ++c) {
            domain::Categoria cat;
            cat.idCategoria = QStringLiteral("cat-%1").arg(c);
            cat.idNegocio = kNegocio;
            cat.nombre = QStringLiteral("Sección %1").arg(c);
            categorias.push_back(cat);
        }
        std::vector<domain::Producto> productos;
        for (int i = 0; i < kProductos; ++i) {
            domain::Producto p;
            p.id = QStringLiteral("prod-%1").arg(i);
            p.idNegocio = kNegocio;
            p.idCategoria = i % 10 == 0 ? std::nullopt : std::optional(QStringLiteral("cat-%1").arg(i % 40));
            p.nombre = nombres[i % nombres.size()] + QStringLiteral(" %1").arg(kProductos - i);
            p.descripcion = QStringLiteral("Preparado al momento");
            p.precioBase = 35.5;
            productos.push_back(std::move(p));
        }
        auto prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        s.catalogo = std::make_shared<ui::CatalogoProvider>(
            std::make_shared<test::CatalogoEnMemoria>(std::move(categorias), std::move(productos)), prefs);
        auto carga = s.catalogo->cargarCatalogo(kNegocio);
        while (!carga.isFinished()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        QCoreApplication::processEvents();
        s.cart = std::make_shared<ui::CartProvider>();
        pantalla = std::make_unique<ui::AutoservicioScreen>(s);
        pantalla->resize(1024, 768);
        pantalla->show();
        QCoreApplication::processEvents();
    }
};

Kiosco& kiosco() {
    static Kiosco k;
    return k;
}

void BM_TeclaEnBusqueda(benchmark::State& state) {
    Kiosco& k = kiosco();
    QLineEdit* campo = k.pantalla->campoBusqueda();
    const QStringList textos{QStringLiteral("tac"), QStringLiteral("taco")};
    int i = 0;
    for (auto _ : state) {
        campo->setText(textos[i++ % 2]);
        k.pantalla->resultados()->viewport()->repaint();
    }
    state.counters["resultados"] = static_cast<double>(k.pantalla->resultados()->secciones().front().productos.size());
    campo->clear();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_TeclaEnBusqueda)->Unit(benchmark::kMillisecond);

void BM_BorrarBusquedaMuestraElMenu(benchmark::State& state) {
    Kiosco& k = kiosco();
    QLineEdit* campo = k.pantalla->campoBusqueda();
    for (auto _ : state) {
        state.PauseTiming();
        campo->setText(QStringLiteral("taco"));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        campo->clear();
        k.pantalla->catalogo()->rejilla()->viewport()->repaint();
    }
    state.counters["secciones"] = static_cast<double>(k.pantalla->catalogo()->secciones().size());
}
BENCHMARK(BM_BorrarBusquedaMuestraElMenu)->Unit(benchmark::kMillisecond);

} // namespace
