// The self-service kiosk over 2,000 products: one keystroke in its search (the candidates filtered, the matches
// sorted by name in natural order, the results grid laid out and painted), and clearing it (the whole menu
// grouped into sections, laid out and painted). Aim: under 16 ms each.

#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/screens/autoservicio/autoservicio_screen.h"
#include "app/presentation/screens/autoservicio/widgets/autoservicio_catalog.h"
#include "app/presentation/screens/autoservicio/widgets/rejilla_secciones.h"
#include "bench/support/pantalla_expuesta.h"
#include "tests/support/catalogo_en_memoria.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;

// Drives a real kiosk screen with synthetic key events and times what one key press costs. The
// screen, its in-memory catalogue and its preferences are built once and shared by both
// benchmarks. One alternates between adding and removing a letter of a query, the other empties
// the search with a single key. Since the screen keeps its state, the first clears the field when
// it ends, and the second types its query again with the clock paused.
constexpr int kProductos = 2000;
const QString kNegocio = QStringLiteral("negocio-bench");

struct Kiosco {
    // Declared first so that it is destroyed last: the preferences file lies in this folder, and
    // the screen and services go before it.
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
            // Every tenth product has no category, 200 in all. This also leaves categories 0, 10,
            // 20 and 30 without products, so 36 of the 40 have any.
            p.idCategoria = i % 10 == 0 ? std::nullopt : std::optional(QStringLiteral("cat-%1").arg(i % 40));
            // The numbers fall as i grows, so each dish arrives in reverse order and sorting by
            // name has real work: product 0 is "Taco al pastor 2000", product 1996 "Taco al pastor
            // 4".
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
        // One more turn for events that the end of the load may have left queued, before the
        // screen is built on the catalogue.
        QCoreApplication::processEvents();
        s.cart = std::make_shared<ui::CartProvider>();
        pantalla = std::make_unique<ui::AutoservicioScreen>(s);
        pantalla->resize(1024, 768);
        korvel::bench::exponer(*pantalla);
    }
};

Kiosco* elKiosco = nullptr;

// Built on first use and gone with the application (its widgets may not outlive it).
Kiosco& kiosco() {
    if (elKiosco == nullptr) {
        elKiosco = new Kiosco;
        // Qt runs this while the application object is being destroyed. The routine must be a
        // plain function pointer, so the lambda captures nothing and reaches the kiosk through the
        // global.
        qAddPostRoutine([] {
            delete elKiosco;
            elKiosco = nullptr;
        });
    }
    return *elKiosco;
}

// A key as the keyboard sends it to the search field.
void teclear(QWidget* campo, int tecla, const QString& texto) {
    QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    // sendEvent returns only when the field has handled the key, so the event can live on the
    // stack and its direct effects fall within the caller's timing.
    QApplication::sendEvent(campo, &pulsada);
    QKeyEvent soltada(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(campo, &soltada);
}

void escribir(QWidget* campo, const QString& texto) {
    for (const QChar c : texto) {
        // The text field takes the character from the event's text, so the key code need not match
        // it.
        teclear(campo, Qt::Key_unknown, QString(c));
    }
}

void BM_TeclaEnBusqueda(benchmark::State& state) {
    Kiosco& k = kiosco();
    QLineEdit* campo = k.pantalla->campoBusqueda();
    campo->setFocus();
    escribir(campo, QStringLiteral("tac"));
    int i = 0;
    korvel::bench::PintadasDe pintadas(k.pantalla->resultados()->viewport());
    for (auto _ : state) {
        // "taco", then back to "tac": one keystroke each.
        if (i++ % 2 == 0) {
            // Both queries match the same 500 "Taco al pastor" names, so the two directions filter
            // and sort lists of equal size.
            teclear(campo, Qt::Key_O, QStringLiteral("o"));
        } else {
            teclear(campo, Qt::Key_Backspace, QString());
        }
        k.pantalla->resultados()->viewport()->repaint();
    }
    korvel::bench::exigirPintado(state, pintadas.pintadas, "the search results");
    const auto& secciones = k.pantalla->resultados()->secciones();
    state.counters["resultados"] = secciones.empty() ? 0.0 : static_cast<double>(secciones.front().ids.size());
    campo->clear();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_TeclaEnBusqueda)->Unit(benchmark::kMillisecond);

void BM_BorrarBusquedaMuestraElMenu(benchmark::State& state) {
    Kiosco& k = kiosco();
    QLineEdit* campo = k.pantalla->campoBusqueda();
    korvel::bench::PintadasDe pintadas(k.pantalla->catalogo()->rejilla()->viewport());
    for (auto _ : state) {
        state.PauseTiming();
        escribir(campo, QStringLiteral("taco"));
        QCoreApplication::processEvents();
        // With everything selected, one Backspace empties the field, so the timed part is a single
        // key press rather than four.
        campo->selectAll();
        state.ResumeTiming();
        teclear(campo, Qt::Key_Backspace, QString());
        k.pantalla->catalogo()->rejilla()->viewport()->repaint();
    }
    korvel::bench::exigirPintado(state, pintadas.pintadas, "the menu grid");
    state.counters["secciones"] = static_cast<double>(k.pantalla->catalogo()->secciones().size());
}
BENCHMARK(BM_BorrarBusquedaMuestraElMenu)->Unit(benchmark::kMillisecond);

} // namespace
