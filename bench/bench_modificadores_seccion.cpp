// The product form's modifiers section with 300 groups of 20 options: one keystroke of its search (filter,
// row texts, laid out; then also with the event loop's turn and the repaint), and one drag over 50 assigned groups (the
// form's new order, both lists redrawn, laid out). Aim for both: under 16 ms of GUI-thread work.

#include "app/core/theme/app_fonts.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/providers/modificadores_provider.h"
#include "app/presentation/screens/catalogo/widgets/producto_modificadores_section.h"
#include "bench/support/pantalla_expuesta.h"
#include "tests/support/catalogo_en_memoria.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollArea>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using namespace korvel;

// Builds one live section over a fake catalogue and times two edits on it. The catalogue answers
// with groups prepared once in its constructor; Banco loads them through the real provider,
// assigns some to a new form and exposes the section inside a scroll area. Each benchmark builds
// its Banco before the timed loop, so loading and first layout are not measured. Inside the loop
// an edit only posts layout requests, and Banco::disponer must follow it for the layout work to
// fall within the iteration.
class GruposDeBanco : public test::CatalogoEnMemoria {
public:
    GruposDeBanco() : CatalogoEnMemoria({}, {}) {
        const QStringList bases{QStringLiteral("Salsa"), QStringLiteral("Extra"), QStringLiteral("Guarnición"),
                                QStringLiteral("Bebida"), QStringLiteral("Término")};
        for (int g = 0; g < 300; ++g) {
            domain::GrupoPersonalizacion grupo;
            grupo.id = QStringLiteral("g%1").arg(g);
            // The base name cycles through five words, so g7 becomes "Guarnición 7" and the number
            // keeps names distinct.
            grupo.nombre = QStringLiteral("%1 %2").arg(bases[g % bases.size()]).arg(g);
            for (int o = 0; o < 20; ++o) {
                domain::OpcionPersonalizacion op;
                op.id = QStringLiteral("g%1o%2").arg(g).arg(o);
                op.idGrupo = grupo.id;
                // The search texts hit this ending: "jalapeño 1" fits groups 1, 10 to 19 and 100
                // to 199, which is 111, and "jalapeño 12" fits 12 and 120 to 129, which is 11.
                op.nombre = QStringLiteral("Opción %1 de piña y jalapeño %2").arg(o).arg(g);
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
    std::unique_ptr<QScrollArea> area;
    // Not owned here: the scroll area deletes it. As members die in reverse order, area goes
    // before form and modificadores, so the section never outlives the providers it was given.
    ui::ProductoModificadoresSection* seccion;

    explicit Banco(int asignados) {
        core::AppFonts::apply(*qApp);
        modificadores = std::make_shared<ui::ModificadoresProvider>(std::make_shared<GruposDeBanco>());
        auto f = modificadores->cargarGrupos(QStringLiteral("n1"));
        QElapsedTimer t;
        t.start();
        // The load finishes through the event loop, so blocking on the future here could stall it.
        // The wait gives up after 30 s and construction carries on.
        while (!f.isFinished() && t.elapsed() < 30000) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        // One more turn delivers what the end of the load posted, before the form and section
        // exist.
        QApplication::processEvents();
        form = std::make_unique<ui::ProductoFormProvider>(ui::ProductoFormProvider::Dependencias{});
        form->initNuevo(QStringLiteral("n1"), QStringLiteral("fisico"));
        for (int i = 0; i < asignados; ++i) {
            // Every third group is assigned: 50 of them run from g0 to g147. Up to 100 stay within
            // the 300 groups, the last being g297.
            form->toggleGrupo(QStringLiteral("g%1").arg(i * 3));
        }
        seccion = new ui::ProductoModificadoresSection(form.get(), modificadores, [] { return QStringLiteral("n1"); });
        area = std::make_unique<QScrollArea>();
        area->setWidgetResizable(true);
        // setWidget takes ownership of the section, which is why seccion is a plain pointer.
        area->setWidget(seccion);
        area->resize(480, 900);
        korvel::bench::exponer(*area);
        disponer();
    }
    // A null receiver means all objects, and the event type limits delivery to pending layouts.
    // Timers, paints and other posted events stay queued, which keeps them out of the unpainted
    // measurements.
    static void disponer() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }
};

// One keystroke swaps 111 listed groups for 11 and back; `pintar` adds what the event loop runs after it (posted
// layouts, timers) and the repaint of what is shown.
void teclear(benchmark::State& state, bool pintar) {
    Banco banco(10);
    auto* busqueda = banco.seccion->busqueda();
    bool alterna = false;
    qsizetype masListados = 0;
    korvel::bench::PintadasDe pintadas(banco.area->viewport());
    for (auto _ : state) {
        // The first pass types the longer text, so the list shrinks to 11 and grows back on the
        // second. Alternating makes each pass a real change of text; setting the same text again
        // would emit no signal.
        busqueda->setText(alterna ? QStringLiteral("jalapeño 1") : QStringLiteral("jalapeño 12"));
        Banco::disponer();
        if (pintar) {
            QApplication::processEvents();
            banco.area->repaint();
        }
        alterna = !alterna;
        // Keeps the larger of the two list sizes, so the reported counter does not depend on which
        // text came last.
        masListados = std::max(masListados, banco.seccion->listados().size());
    }
    if (pintar) {
        // Checked only in the painted variant, since the other one runs no event loop turn in
        // which the viewport would paint.
        korvel::bench::exigirPintado(state, pintadas.pintadas, "the section's scroll area");
    }
    state.counters["listados"] = static_cast<double>(masListados);
}

void BM_TeclaDeBusqueda300Grupos(benchmark::State& state) {
    teclear(state, false);
}
BENCHMARK(BM_TeclaDeBusqueda300Grupos)->Unit(benchmark::kMillisecond);

void BM_TeclaDeBusqueda300GruposPintada(benchmark::State& state) {
    teclear(state, true);
}
BENCHMARK(BM_TeclaDeBusqueda300GruposPintada)->Unit(benchmark::kMillisecond);

void BM_Arrastre50Asignados(benchmark::State& state) {
    Banco banco(50);
    // A local copy of the shown order, because the move is expressed as positions within this
    // list.
    std::vector<QString> visibles;
    for (const QString& id : banco.seccion->asignadosVisibles()) {
        visibles.push_back(id);
    }
    for (auto _ : state) {
        // Drags the last of the 50 to the top; index 49 needs all 50 assigned groups to be
        // visible.
        banco.form->moverGrupoVisible(visibles, 49, 0);
        Banco::disponer();
        // Repeats the same move on the local copy: through reverse iterators, a, b, c becomes c,
        // a, b. Without it the next pass would describe its move against an order the form no
        // longer has.
        std::rotate(visibles.rbegin(), visibles.rbegin() + 1, visibles.rend());
    }
    state.counters["asignados"] = static_cast<double>(banco.seccion->asignadosVisibles().size());
}
BENCHMARK(BM_Arrastre50Asignados)->Unit(benchmark::kMillisecond);

} // namespace
