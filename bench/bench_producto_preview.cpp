// The product preview with 10 assigned groups of 20 options: one keystroke in an option's price (the draft
// marked, every label and total of the panel brought up to date, laid out), and the totals of a customer's choice
// alone. Aims: the keystroke under 16 ms of GUI-thread work, the totals under 1 ms.

#include "app/core/theme/app_fonts.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/providers/modificadores_provider.h"
#include "app/presentation/screens/catalogo/widgets/preview_modificadores_section.h"
#include "app/presentation/screens/catalogo/widgets/producto_preview_sheet.h"
#include "tests/support/catalogo_en_memoria.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace korvel;

// Times two operations on the product preview sheet: a key sent to one option's price field, and
// the totals of a fixed set of chosen options. The repository class builds ten groups in memory
// and hands them out for any request. Banco loads them through the modifiers provider, switches
// each one on in a new product's form and opens the sheet over form and provider. That setup runs
// before the timed loops, so they work on a sheet that is already shown and filled.
class GruposDeBanco : public test::CatalogoEnMemoria {
public:
    GruposDeBanco() : CatalogoEnMemoria({}, {}) {
        for (int g = 0; g < 10; ++g) {
            domain::GrupoPersonalizacion grupo;
            grupo.id = QStringLiteral("g%1").arg(g);
            grupo.idNegocio = QStringLiteral("n1");
            grupo.nombre = QStringLiteral("Extras %1").arg(g);
            // Even-numbered groups get 0 and odd ones 5, so the sheet is built with both settings.
            grupo.maxSelecciones = g % 2 == 0 ? 0 : 5;
            grupo.vincularCantidad = g == 3;
            for (int o = 0; o < 20; ++o) {
                domain::OpcionPersonalizacion op;
                op.id = QStringLiteral("g%1o%2").arg(g).arg(o);
                op.idGrupo = grupo.id;
                op.nombre = QStringLiteral("Opción %1 de piña y jalapeño").arg(o);
                // Prices run from 5.25 to 24.25 within a group. Quarters are exact in binary, so
                // summing them adds no rounding error.
                op.precioAdicional = 5.25 + o;
                grupo.opciones.push_back(op);
            }
            _grupos.push_back(grupo);
        }
    }
    std::vector<domain::GrupoPersonalizacion> getGruposModificadores(const QString&, bool) override { return _grupos; }

private:
    std::vector<domain::GrupoPersonalizacion> _grupos;
};

struct Banco {
    std::shared_ptr<ui::ModificadoresProvider> modificadores;
    std::unique_ptr<ui::ProductoFormProvider> form;
    // Declared last, so it is destroyed first: the sheet holds the form through a plain pointer,
    // and the form must outlive it.
    std::unique_ptr<ui::ProductoPreviewSheet> hoja;

    Banco() {
        core::AppFonts::apply(*qApp);
        modificadores = std::make_shared<ui::ModificadoresProvider>(std::make_shared<GruposDeBanco>());
        auto f = modificadores->cargarGrupos(QStringLiteral("n1"));
        QElapsedTimer t;
        t.start();
        // Processing events here lets work posted to this thread run while the load is pending.
        // The wait is bounded: after 30 s setup goes on with the groups loaded so far.
        while (!f.isFinished() && t.elapsed() < 30000) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        QApplication::processEvents();
        form = std::make_unique<ui::ProductoFormProvider>(ui::ProductoFormProvider::Dependencias{});
        form->initNuevo(QStringLiteral("n1"), QStringLiteral("fisico"));
        form->setNombre(QStringLiteral("Hamburguesa de la casa"));
        // This base price is the 99.50 that the totals benchmark multiplies by its quantity of 3.
        form->setTextoFila(0, ui::ProductoFormProvider::CampoFila::precio, QStringLiteral("99.50"));
        for (const auto& g : modificadores->grupos()) {
            form->toggleGrupo(g.id, g);
        }
        ui::PreviewDependencias deps{form.get(), modificadores, nullptr, [] { return QStringLiteral("n1"); }};
        hoja = std::make_unique<ui::ProductoPreviewSheet>(deps, true, true);
        hoja->resize(480, 1000);
        hoja->show();
        disponer();
    }
    // Delivers only the pending layout requests, for every receiver (the null argument), so the
    // layout falls inside the timed part without the painting or other events a full pass would
    // bring.
    static void disponer() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }
};

void BM_TeclaPrecioOpcion10x20(benchmark::State& state) {
    Banco banco;
    QLineEdit* precio = banco.hoja->modificadores()->bloqueEditable(QStringLiteral("g5"))->filaEn(7)->precio();
    precio->setFocus();
    // Puts the cursor at the end without selecting, so a typed 5 is appended and the next
    // Backspace removes that same 5. The text therefore does not grow with the number of
    // iterations.
    precio->end(false);
    bool borrar = false;
    for (auto _ : state) {
        // A real key event through the field, as typing delivers it.
        QKeyEvent tecla(QEvent::KeyPress, borrar ? Qt::Key_Backspace : Qt::Key_5, Qt::NoModifier,
                        borrar ? QString() : QStringLiteral("5"));
        QApplication::sendEvent(precio, &tecla);
        Banco::disponer();
        borrar = !borrar;
    }
    if (!banco.hoja->modelo().draft(QStringLiteral("g5"))->dirty) {
        state.SkipWithError("the keystrokes never reached the draft");
    }
    state.counters["opciones"] = 200;
}
BENCHMARK(BM_TeclaPrecioOpcion10x20)->Unit(benchmark::kMillisecond);

void BM_Totales10x20(benchmark::State& state) {
    Banco banco;
    ui::ProductoPreviewModel& m = banco.hoja->modelo();
    m.setCantidad(3);
    for (int g = 0; g < 10; ++g) {
        for (int o = 0; o < 4; ++o) {
            // Picks options 0, 5, 10 and 15 of each group, 40 in all. For g1 these are g1o0, g1o5,
            // g1o10 and g1o15; four choices stay below the limit of 5 set on the odd groups.
            m.step(QStringLiteral("g%1").arg(g), QStringLiteral("g%1o%2").arg(g).arg(o * 5), 1);
        }
    }
    double total = 0;
    for (auto _ : state) {
        const auto t = m.calcularTotales(m.buildPaquetesActivos());
        // The const form: the read-write one hands doubles through an integer register on this compiler.
        benchmark::DoNotOptimize(t);
        total = t.total;
    }
    // 3 × 99.50 and the chosen extras once (a group is linked to the quantity).
    if (total < 298.5) {
        state.SkipWithError("the totals lost the choices");
    }
    state.counters["pesos"] = benchmark::Counter(total);
}
BENCHMARK(BM_Totales10x20)->Unit(benchmark::kMicrosecond);

} // namespace
