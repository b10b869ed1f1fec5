// The counter's ticket panel with a 100-line ticket: one quantity change (plus, then minus on the same line)
// and the GUI-thread work it causes: the rows, the totals card and the footer refreshed, laid out and
// painted. Aim: under 16 ms.

#include "app/core/theme/app_fonts.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace korvel;

// Shows a ticket panel in a real window and times one quantity change together with the event
// processing that follows it. The constructor fills the cart, builds the panel around it and runs
// the event loop once, so the first show happens before timing starts. Members are destroyed in
// reverse order: the window and its panel go first, then the cart and preferences, and the
// temporary directory last.
struct Banco {
    QTemporaryDir dir;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    std::shared_ptr<ui::CartProvider> carrito = std::make_shared<ui::CartProvider>();
    QWidget ventana;
    QStringList lineas;

    explicit Banco(int n) {
        core::AppFonts::apply(*qApp);
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        for (int i = 0; i < n; ++i) {
            ui::ConfiguracionLinea c;
            c.producto.id = QStringLiteral("prod-%1").arg(i);
            c.producto.nombre = QStringLiteral("Enchiladas suizas de la casa %1").arg(i);
            c.producto.precioBase = 35 + i % 40;
            c.producto.activo = true;
            c.qty = 1 + i % 3;
            carrito->addConfiguracion(c);
            // Read straight after the add, while the new line is the last one, so lineas[i]
            // matches product i.
            lineas << carrito->state().items().back().id;
        }
        carrito->setModality(domain::OrderModality::llevar);
        ui::TabletCartPanel::Dependencias deps;
        deps.cart = carrito;
        deps.preferences = prefs;
        deps.rol = domain::UserRole::cajero;
        deps.cobrar = [](QWidget*) {};
        deps.enviar = [](QWidget*) {};
        auto* h = new QHBoxLayout(&ventana);
        h->setContentsMargins(0, 0, 0, 0);
        // The panel is created without a parent; the layout hands it to ventana, which then
        // deletes it.
        h->addWidget(new ui::TabletCartPanel(std::move(deps), 380));
        ventana.resize(380, 720);
        ventana.show();
        QApplication::processEvents();
    }
};

void BM_CambioDeCantidadEnTicketDe100(benchmark::State& state) {
    Banco banco(100);
    const QString linea = banco.lineas.at(50);
    bool mas = true;
    for (auto _ : state) {
        if (mas) {
            banco.carrito->incrByKey(linea);
        } else {
            banco.carrito->decByKey(linea);
        }
        mas = !mas;
        QApplication::processEvents();
    }
    state.counters["lineas"] = static_cast<double>(banco.carrito->state().items().size());
}
BENCHMARK(BM_CambioDeCantidadEnTicketDe100)->Unit(benchmark::kMillisecond);

} // namespace
