// The ticket design tab: one switch turned (the settings saved to the preferences, the tab and its preview
// brought up to date) and the preview repainted, with a logo in the design. Aim: under 16 ms.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/settings/widgets/diseno_ticket_tab.h"
#include "app/presentation/screens/settings/widgets/ticket_preview_widget.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "bench/support/pantalla_expuesta.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;

struct Banco {
    QTemporaryDir dir;
    std::shared_ptr<ui::PrintersProvider> printers;
    std::unique_ptr<ui::DisenoTicketTab> tab;

    Banco() {
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        ui::PrintersProvider::Dependencias deps;
        deps.preferences = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("p.ini")));
        deps.negocioDeSesion = [] { return std::optional(QStringLiteral("neg-1")); };
        printers = std::make_shared<ui::PrintersProvider>(std::move(deps));
        QImage logo(384, 120, QImage::Format_ARGB32);
        logo.fill(Qt::darkRed);
        const QString ruta = dir.filePath(QStringLiteral("ticket_logo_1.png"));
        logo.save(ruta);
        domain::PrinterSettings s;
        s.logoLocalPath = ruta;
        printers->saveSettings(s);
        ui::ImpresorasServicios servicios;
        servicios.printers = printers;
        tab = std::make_unique<ui::DisenoTicketTab>(servicios);
        tab->resize(1100, 900);
        korvel::bench::exponer(*tab);
    }
};

void BM_InterruptorYVistaPrevia(benchmark::State& state) {
    Banco banco;
    int i = 0;
    korvel::bench::PintadasDe pintadas(banco.tab->vistaPrevia());
    for (auto _ : state) {
        // Every switch but the logo's, on and off in turn.
        banco.tab->interruptor(1 + i % 6)->click();
        ++i;
        banco.tab->vistaPrevia()->repaint();
    }
    korvel::bench::exigirPintado(state, pintadas.pintadas, "the ticket preview");
    state.counters["filas"] = static_cast<double>(banco.tab->vistaPrevia()->textos().size());
}
BENCHMARK(BM_InterruptorYVistaPrevia)->Unit(benchmark::kMillisecond);

} // namespace
