// The counter shell at 1280x720 with the rail over the content: one frame of the rail's hover animation (the
// rail's width set, the overlay moved, laid out and painted; aim: under 4 ms) and switching between the
// selling view and a section (aim: under 16 ms). Sections open their labelled placeholders here, so the
// second measure is the shell's own work: page stack, rail state and repaint.

#include "app/core/theme/app_fonts.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace korvel;

struct Banco {
    QTemporaryDir dir;
    std::unique_ptr<ui::TabletLayout> shell;

    Banco() {
        core::AppFonts::apply(*qApp);
        auto servicios = std::make_shared<ui::ShellServicios>();
        servicios->preferences =
            std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        ui::DrawerState d;
        d.rolOperador = domain::UserRole::admin;
        d.rolPerfil = domain::UserRole::admin;
        d.idNegocio = QStringLiteral("n1");
        d.nombreNegocio = QStringLiteral("Taquería Doña Cuca");
        d.nombreOperador = QStringLiteral("Ana Martínez");
        shell = std::make_unique<ui::TabletLayout>(d, servicios);
        shell->setPinned(false);
        shell->resize(1280, 720);
        shell->show();
        esperar(200);
    }
    static void esperar(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
};

// Frames between the narrow and the wide rail, as the hover animation steps through them.
void BM_CuadroAnimacionRail(benchmark::State& state) {
    Banco banco;
    ui::TabletRail* rail = banco.shell->rail();
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(rail, &enter);
    Banco::esperar(400); // the expanded content is built once, at the target width
    const int angosto = 76;
    const int ancho = rail->targetWidth();
    int paso = 0;
    for (auto _ : state) {
        const int i = paso++ % 32;
        const int w = angosto + (ancho - angosto) * (i < 16 ? i : 31 - i) / 15;
        rail->setRailWidth(w);
        QApplication::processEvents();
    }
    state.counters["ancho"] = ancho;
}
BENCHMARK(BM_CuadroAnimacionRail)->Unit(benchmark::kMillisecond);

// The rail's selection: a section above the selling view, then back to it.
void BM_CambioDeSeccion(benchmark::State& state) {
    Banco banco;
    bool seccion = true;
    for (auto _ : state) {
        banco.shell->onRailSelect(seccion ? QStringLiteral("catalog") : QStringLiteral("pos"));
        seccion = !seccion;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_CambioDeSeccion)->Unit(benchmark::kMillisecond);

} // namespace
