// The orders screen on a phone-sized window over a day of 1,000 orders: the whole narrow page (header, summary,
// filter block and every card in one scroll) built, laid out and painted for the first time, and one wheel
// step of that page repainted.

#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/screens/pedidos/pedidos_lista_movil.h"
#include "app/presentation/screens/pedidos/pedidos_screen.h"
#include "app/presentation/widgets/page_stack.h"
#include "bench/support/pedidos_de_banco.h"
#include "tests/support/mock_ventas_repository.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace korvel;

// A board of one business holding the day's 1,000 orders, all pending, loaded once for every benchmark.
std::shared_ptr<ui::PedidosProvider> tablero() {
    static std::shared_ptr<ui::PedidosProvider> pedidos = [] {
        auto repo = std::make_shared<::testing::NiceMock<domain::MockVentasRepository>>();
        ON_CALL(*repo, getHistorialPaginado).WillByDefault(::testing::Return(bench::diaDePedidos(1000)));
        ui::PedidosProvider::Dependencias deps;
        deps.ventas = repo;
        static QTemporaryDir carpeta;
        deps.preferences = std::make_shared<platform::SettingsPreferences>(carpeta.filePath(QStringLiteral("p.ini")));
        deps.senales.suscribir = [](const QString&, data::RtdbSignalsService::SignalCallback) {
            return core::Subscription([] {});
        };
        auto p = std::make_shared<ui::PedidosProvider>(std::move(deps));
        p->start(QStringLiteral("n1"));
        QElapsedTimer reloj;
        reloj.start();
        while (p->ventas().size() < 1000 && reloj.elapsed() < 10'000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // Every order of the day in the one list.
        p->setTab(domain::PedidosTab::todos);
        return p;
    }();
    return pedidos;
}

ui::PedidosServicios servicios() {
    ui::PedidosServicios s;
    s.pedidos = tablero();
    s.rol = [] { return std::optional(domain::UserRole::cajero); };
    return s;
}

// The screen as the phone face opens it: a page over the home screen of a 420 x 900 window.
struct Ventana {
    Ventana() : pila(new QWidget) {
        pila.resize(420, 900);
        pila.show();
        QApplication::processEvents();
    }
    ui::PedidosScreen* abrir() {
        auto* pantalla = static_cast<ui::PedidosScreen*>(pila.push([] { return new ui::PedidosScreen(servicios()); }));
        QApplication::processEvents();
        return pantalla;
    }
    ui::PageStack pila;
};

void BM_NarrowPageFirstPaintOf1000Orders(benchmark::State& state) {
    if (tablero()->ventas().size() != 1000) {
        state.SkipWithError("the board did not load its 1,000 orders");
        return;
    }
    Ventana ventana;
    for (auto _ : state) {
        auto* pantalla = ventana.abrir();
        const QPixmap cuadro = ventana.pila.grab();
        benchmark::DoNotOptimize(cuadro.cacheKey());
        state.PauseTiming();
        if (pantalla->listaMovil() == nullptr) {
            state.SkipWithError("the screen did not take its narrow layout");
            break;
        }
        ventana.pila.pop();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NarrowPageFirstPaintOf1000Orders)->Unit(benchmark::kMillisecond);

void BM_NarrowPageWheelStepRepaint(benchmark::State& state) {
    Ventana ventana;
    auto* pantalla = ventana.abrir();
    if (pantalla->listaMovil() == nullptr) {
        state.SkipWithError("the screen did not take its narrow layout");
        return;
    }
    auto* pagina = pantalla->listaMovil()->desplazable();
    auto* barra = pagina->verticalScrollBar();
    if (barra->maximum() < 50'000) {
        state.SkipWithError("the page does not hold its 1,000 cards");
        return;
    }
    int paso = 0;
    for (auto _ : state) {
        barra->setValue((paso++ % 500) * 60);
        const QPixmap cuadro = pagina->viewport()->grab();
        benchmark::DoNotOptimize(cuadro.cacheKey());
    }
}
BENCHMARK(BM_NarrowPageWheelStepRepaint)->Unit(benchmark::kMillisecond);

} // namespace
