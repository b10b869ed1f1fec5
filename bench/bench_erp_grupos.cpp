// The accounts screen's catalogue link over 2,000 products in 80 categories (one of them with 200). Goals, each
// under 16 ms of GUI-thread work: opening the sheet (built, laid out and painted once), and switching the
// category of 200 products off and on again (the lists changed, the badges and the whole-menu card refreshed and
// the open section painted).

#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/screens/erp/grupos/grupo_catalogo_filter_sheet.h"
#include "tests/support/catalogo_en_memoria.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace {

using korvel::ui::erp::GrupoCatalogoFilterSheet;

struct Catalogo {
    QTemporaryDir dir;
    std::shared_ptr<korvel::ui::CatalogoProvider> provider;

    Catalogo() {
        std::vector<korvel::domain::Categoria> categorias;
        std::vector<korvel::domain::Producto> productos;
        for (int c = 0; c < 80; ++c) {
            korvel::domain::Categoria cat;
            cat.idCategoria = QStringLiteral("cat-%1").arg(c);
            cat.nombre = QStringLiteral("Categoría %1").arg(c);
            categorias.push_back(cat);
        }
        for (int i = 0; i < 2000; ++i) {
            korvel::domain::Producto p;
            p.id = QStringLiteral("prod-%1").arg(i);
            p.nombre = QStringLiteral("Producto número %1").arg(i);
            // The first 200 in the first category, the rest spread over the other 79.
            p.idCategoria = QStringLiteral("cat-%1").arg(i < 200 ? 0 : 1 + (i % 79));
            productos.push_back(p);
        }
        auto prefs = std::make_shared<korvel::platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        provider = std::make_shared<korvel::ui::CatalogoProvider>(
            std::make_shared<korvel::test::CatalogoEnMemoria>(categorias, productos), prefs);
        auto f = provider->cargarCatalogo(QStringLiteral("n1"));
        while (!f.isFinished() || provider->revalidando()) {
            QCoreApplication::processEvents();
        }
    }
};

korvel::domain::GrupoNegocio grupo() {
    korvel::domain::GrupoNegocio g;
    g.idGrupo = QStringLiteral("g1");
    g.nombre = QStringLiteral("Cocina");
    g.color = QStringLiteral("#F97316");
    g.icono = QStringLiteral("utensils");
    return g;
}

void pintar(QWidget& w, QImage& lienzo) {
    w.render(&lienzo);
    benchmark::DoNotOptimize(lienzo.constBits());
}

void BM_VincularCatalogoAbrir(benchmark::State& state) {
    Catalogo catalogo;
    QImage lienzo(560, 720, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        GrupoCatalogoFilterSheet hoja(nullptr, catalogo.provider.get(), grupo());
        hoja.resize(560, 720);
        hoja.ensurePolished();
        pintar(hoja, lienzo);
    }
}
BENCHMARK(BM_VincularCatalogoAbrir)->Unit(benchmark::kMillisecond);

void BM_VincularCatalogoCategoriaDe200(benchmark::State& state) {
    Catalogo catalogo;
    GrupoCatalogoFilterSheet hoja(nullptr, catalogo.provider.get(), grupo());
    hoja.resize(560, 720);
    hoja.secciones()[0]->setAbierta(true);
    QImage lienzo(560, 720, QImage::Format_ARGB32_Premultiplied);
    pintar(hoja, lienzo);
    bool encendida = true;
    for (auto _ : state) {
        encendida = !encendida;
        hoja.ponerCategoria(0, encendida);
        pintar(hoja, lienzo);
    }
}
BENCHMARK(BM_VincularCatalogoCategoriaDe200)->Unit(benchmark::kMillisecond);

} // namespace
