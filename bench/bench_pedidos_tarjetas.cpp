// Painting the orders board: one card built and painted (with its action row, as the board shows it), the first
// paint of a day of 1,000 orders, and the repaint after a doorbell changed one order of that loaded board.

#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"
#include "bench/support/pedidos_de_banco.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QListView>
#include <QPainter>

#include <memory>

namespace {

using namespace korvel;
using korvel::ui::PedidosCardDelegate;
using korvel::ui::PedidosListaModel;

// Times the card delegate alone and inside a list view, all painting off screen. The orders live
// in a shared vector and the model receives a view of pointers into it, so the two are handed over
// together and have to match. The single-card benchmarks call the delegate directly on an image,
// while the list benchmarks let a view that is never shown lay out and paint through grab.
std::shared_ptr<std::vector<domain::Venta>> dia(int cuantas) {
    return std::make_shared<std::vector<domain::Venta>>(bench::diaDePedidos(cuantas));
}

// The board's cards carry their action row for the cashier.
void conAcciones(PedidosCardDelegate& delegado) {
    delegado.setAcciones([] { return std::optional(domain::UserRole::cajero); });
}

// The result points into ventas and copies nothing, so it holds only while that vector lives and
// is not resized. This is why callers pass the shared vector to the model along with it.
ui::pedidos::Vista vistaDe(const std::vector<domain::Venta>& ventas) {
    ui::pedidos::Vista vista;
    for (const auto& v : ventas) {
        vista.push_back(&v);
    }
    return vista;
}

void BM_OneCardBuildAndPaint(benchmark::State& state) {
    auto ventas = dia(1);
    PedidosListaModel modelo;
    modelo.setVista(ventas, vistaDe(*ventas));
    PedidosCardDelegate delegado;
    conAcciones(delegado);
    QStyleOptionViewItem opcion;
    opcion.rect = QRect(0, 0, 420, 0);
    // The height depends on the card's content, so the delegate is asked with the width already
    // set and the answer completes the rectangle.
    opcion.rect.setHeight(delegado.sizeHint(opcion, modelo.index(0)).height());
    // The premultiplied format is one QPainter draws to without extra conversion, which leaves the
    // card's own cost in the timing.
    QImage imagen(opcion.rect.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&imagen);
        delegado.paint(&painter, opcion, modelo.index(0));
        // Ended before the pixels are read, so all drawing on the image is complete.
        painter.end();
        benchmark::DoNotOptimize(imagen.constBits());
    }
}
BENCHMARK(BM_OneCardBuildAndPaint)->Unit(benchmark::kMicrosecond);

// A car wash's card: the header and the vehicle section laid out, sized and painted.
void BM_OneCarWashCardBuildAndPaint(benchmark::State& state) {
    auto ventas = dia(1);
    // A reference into the shared vector: the changes below reach the card because the view made
    // later points to this same order.
    domain::Venta& v = ventas->front();
    v.vehiculoSnapshot = core::json::Json{{"marca_modelo", "Nissan X-Trail"}, {"color", "Gris"}};
    v.observacionesRecepcion = QStringLiteral("Rayón en la puerta trasera, revisar antes de entregar");
    // Started 50 minutes ago and ended 10 minutes ago, a finished wash of 40 minutes.
    v.inicioLavadoEn = QDateTime::currentDateTime().addSecs(-3000);
    v.finLavadoEn = QDateTime::currentDateTime().addSecs(-600);
    PedidosListaModel modelo;
    modelo.setVista(ventas, vistaDe(*ventas));
    // Makes the model treat the order as a car wash, which the vehicle section depends on.
    modelo.setEsLavado([](const domain::Venta&) { return true; });
    PedidosCardDelegate delegado;
    conAcciones(delegado);
    QStyleOptionViewItem opcion;
    opcion.rect = QRect(0, 0, 420, 0);
    opcion.rect.setHeight(delegado.sizeHint(opcion, modelo.index(0)).height());
    QImage imagen(opcion.rect.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&imagen);
        // Asked again in each pass because sizing is part of what is measured here, unlike in the
        // plain card's benchmark.
        benchmark::DoNotOptimize(delegado.sizeHint(opcion, modelo.index(0)));
        delegado.paint(&painter, opcion, modelo.index(0));
        painter.end();
        benchmark::DoNotOptimize(imagen.constBits());
    }
}
BENCHMARK(BM_OneCarWashCardBuildAndPaint)->Unit(benchmark::kMicrosecond);

void BM_FirstPaintOf1000Orders(benchmark::State& state) {
    auto ventas = dia(1000);
    for (auto _ : state) {
        // List, model and delegate are new in each pass, so nothing kept from an earlier paint can
        // help. The two children die with the list, inside the timing.
        QListView lista;
        // With uniform sizes the view applies one item's size to all rows and does not ask for
        // 1,000.
        lista.setUniformItemSizes(true);
        auto* modelo = new PedidosListaModel(&lista);
        auto* delegado = new PedidosCardDelegate(&lista);
        conAcciones(*delegado);
        lista.setItemDelegate(delegado);
        // Filled before the view receives it, so the view meets all rows at once and not an
        // insertion or reset.
        modelo->setVista(ventas, vistaDe(*ventas));
        lista.setModel(modelo);
        lista.resize(480, 900);
        const QPixmap cuadro = lista.grab();
        benchmark::DoNotOptimize(cuadro.cacheKey());
    }
}
BENCHMARK(BM_FirstPaintOf1000Orders)->Unit(benchmark::kMillisecond);

void BM_DoorbellChangeRepaint(benchmark::State& state) {
    auto ventas = dia(1000);
    QListView lista;
    lista.setUniformItemSizes(true);
    auto* modelo = new PedidosListaModel(&lista);
    auto* delegado = new PedidosCardDelegate(&lista);
    conAcciones(*delegado);
    lista.setItemDelegate(delegado);
    // Set up and grabbed once before the loop, so the passes measure an update of a board already
    // laid out.
    modelo->setVista(ventas, vistaDe(*ventas));
    lista.setModel(modelo);
    lista.resize(480, 900);
    (void)lista.grab();
    int vuelta = 0;
    for (auto _ : state) {
        // The board hands a new day list with one order changed; the view repaints what it shows.
        auto nuevo = std::make_shared<std::vector<domain::Venta>>(*ventas);
        (*nuevo)[static_cast<size_t>(vuelta++ % 5)].estadoVenta = domain::EstadoVenta::pagada;
        // List and pointers must both come from nuevo: pointers into the previous vector would
        // dangle once it is released.
        modelo->setVista(nuevo, vistaDe(*nuevo));
        const QPixmap cuadro = lista.grab();
        benchmark::DoNotOptimize(cuadro.cacheKey());
        // Keeps the new list as the base for the next copy, and drops this function's hold on the
        // old one only after the model has moved to the new.
        ventas = nuevo;
    }
}
BENCHMARK(BM_DoorbellChangeRepaint)->Unit(benchmark::kMillisecond);

} // namespace
