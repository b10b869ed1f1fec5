// The modifier dialog at the counter: opening it for a product with 10 groups of 8 options until its first
// paint (aim under 50 ms), and one option tap updating it in place (aim under 8 ms of GUI-thread work).

#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_controles.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_vista.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/mostrar_modificadores.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;

domain::Producto producto() {
    domain::Producto p;
    p.id = QStringLiteral("combo");
    p.nombre = QStringLiteral("Combo familiar");
    p.precioBase = 240;
    for (int g = 0; g < 10; ++g) {
        domain::GrupoPersonalizacion grupo;
        grupo.id = QStringLiteral("g%1").arg(g);
        grupo.nombre = QStringLiteral("Grupo %1").arg(g);
        grupo.minSelecciones = g % 3 == 0 ? 1 : 0;
        grupo.maxSelecciones = g % 4 == 0 ? 0 : 3;
        grupo.permitirRepeticion = g % 2 == 0;
        for (int o = 0; o < 8; ++o) {
            domain::OpcionPersonalizacion opcion;
            opcion.id = QStringLiteral("g%1-o%2").arg(g).arg(o);
            opcion.nombre = QStringLiteral("Opción %1").arg(o);
            opcion.precioAdicional = o % 3 * 7.5;
            grupo.opciones.push_back(opcion);
        }
        p.gruposPersonalizacion.push_back(grupo);
    }
    return p;
}

// A tap as the window system delivers it: press and release at the middle.
void tocar(QWidget* w) {
    const QPointF punto(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, punto, w->mapToGlobal(punto), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, punto, w->mapToGlobal(punto), Qt::LeftButton, {}, {});
    QApplication::sendEvent(w, &release);
}

void BM_AbrirDialogoHastaPrimerPintado(benchmark::State& state) {
    QWidget ventana;
    ventana.resize(1280, 800);
    ventana.show();
    const domain::Producto p = producto();
    QPixmap lienzo(1040, 720);
    for (auto _ : state) {
        // Built, laid out and painted once, as the first frame does.
        QWidget* dialogo = ui::mostrarModificadoresBottomSheet(&ventana, p, std::nullopt, {}, {}, {});
        auto* vista = dialogo->findChild<ui::ModificadoresVista*>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        vista->render(&lienzo);
        state.PauseTiming();
        static_cast<QDialog*>(dialogo)->reject();
        // Every posted event of this round is handled before the next one is timed.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AbrirDialogoHastaPrimerPintado)->Unit(benchmark::kMillisecond);

void BM_UnToqueDeOpcion(benchmark::State& state) {
    QWidget ventana;
    ventana.resize(1280, 800);
    ventana.show();
    QWidget* dialogo = ui::mostrarModificadoresBottomSheet(&ventana, producto(), std::nullopt, {}, {}, {});
    auto* vista = dialogo->findChild<ui::ModificadoresVista*>();
    QCoreApplication::processEvents();
    ui::ModificadorOpcionTile* tile = vista->grupo(QStringLiteral("g1"))->tile(QStringLiteral("g1-o0"));
    for (auto _ : state) {
        tocar(tile);
        // The updated widgets repaint as the next frame would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    static_cast<QDialog*>(dialogo)->reject();
}
BENCHMARK(BM_UnToqueDeOpcion)->Unit(benchmark::kMillisecond);

} // namespace
