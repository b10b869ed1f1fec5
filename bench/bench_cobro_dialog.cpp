// One keystroke in the counter's checkout dialog: the amount grows by a digit, the pricing is rebuilt, the totals,
// change box and confirm button are relabelled and the dialog repaints (aim under 16 ms of GUI-thread work).
// The same keystroke in the cash field of issue 45's controls is this path: the dialog owns the amount.

#include "app/presentation/screens/cobro/widgets/dialog/cobro_dialog.h"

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
    int n = 0;
    for (auto _ : state) {
        // Type a digit, or clear once seven characters are in.
        if (++n % 7 == 0) {
            for (int i = 0; i < 7; ++i) {
                tecla(dialogo, Qt::Key_Backspace, {});
            }
        }
        tecla(dialogo, Qt::Key_5, QStringLiteral("5"));
        // What the event loop does next: lay out what changed size, then paint what was marked dirty.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    dialogo->estado()->cerrarCobro();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_TeclaEnElDialogoDeCobro)->Unit(benchmark::kMillisecond);

} // namespace
