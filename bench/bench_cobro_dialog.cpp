// One keystroke in each checkout face, until what it changed is repainted (aim under 16 ms of GUI-thread work):
// - the counter's dialog: the amount grows by a digit, the pricing is rebuilt, the totals, change box and confirm
//   button are relabelled and the dialog repaints;
// - the phone page: a digit typed into the cash field (kept to its valid prefix), the change box beside it and the
//   confirm bar relabelled and repainted.

#include "app/presentation/screens/cobro/cobro_screen.h"
#include "app/presentation/screens/cobro/widgets/cobro_efectivo.h"
#include "app/presentation/screens/cobro/widgets/dialog/cobro_dialog.h"
#include "app/presentation/widgets/filtro_monto.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;

domain::VentaDraft ticket() {
    domain::VentaDraft d;
    d.id = QStringLiteral("draft-bench");
    d.tipoEntrega = domain::TipoEntrega::domicilio;
    d.costoEnvio = 40;
    d.subtotal = 1234.5;
    d.total = 1274.5;
    for (int i = 0; i < 30; ++i) {
        domain::DetalleVentaDraft linea;
        linea.idProducto = QStringLiteral("p%1").arg(i);
        linea.nombreProducto = QStringLiteral("Producto %1").arg(i);
        linea.cantidad = 1;
        linea.precioUnitario = 41.15;
        linea.subtotal = 41.15;
        d.detalles.push_back(linea);
    }
    return d;
}

void tecla(QWidget* w, Qt::Key key, const QString& texto) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &press);
}

// Each iteration types a digit into `destino` (clearing once seven characters are in), then does what the event
// loop does next: lays out what changed size and paints what was marked dirty.
void teclearHastaPintar(benchmark::State& state, QWidget* destino) {
    int n = 0;
    for (auto _ : state) {
        if (++n % 7 == 0) {
            for (int i = 0; i < 7; ++i) {
                tecla(destino, Qt::Key_Backspace, {});
            }
        }
        tecla(destino, Qt::Key_5, QStringLiteral("5"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}

void BM_TeclaEnElDialogoDeCobro(benchmark::State& state) {
    QWidget ventana;
    ventana.resize(1280, 800);
    ventana.show();
    ui::ContextoCobro contexto;
    ui::EntradaCheckout entrada;
    entrada.draft = ticket();
    auto* dialogo = new ui::CobroDialog(&ventana, entrada, contexto);
    dialogo->open();
    QCoreApplication::processEvents();
    teclearHastaPintar(state, dialogo);
    dialogo->estado()->cerrarCobro();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_TeclaEnElDialogoDeCobro)->Unit(benchmark::kMillisecond);

void BM_TeclaEnElCampoDeEfectivo(benchmark::State& state) {
    ui::ContextoCobro contexto;
    ui::EntradaCheckout entrada;
    domain::VentaDraft local = ticket();
    local.tipoEntrega = domain::TipoEntrega::local;
    local.costoEnvio = 0;
    local.total = local.subtotal;
    entrada.draft = local;
    ui::CobroScreen pagina(entrada, contexto);
    pagina.resize(420, 860);
    pagina.show();
    QCoreApplication::processEvents();
    auto* campo = pagina.efectivo()->campo();
    campo->setFocus();
    QCoreApplication::processEvents();
    teclearHastaPintar(state, campo);
    pagina.estado()->cerrarCobro();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_TeclaEnElCampoDeEfectivo)->Unit(benchmark::kMillisecond);

} // namespace
