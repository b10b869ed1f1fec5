// One frame of dragging the map over cached tiles: a drag step moves the camera 7 px and the 1280 × 800 map
// paints every tile it covers at a fractional zoom (scaled) and at a whole one. Aim: under 8 ms per frame.

#include "app/presentation/widgets/map/map_view.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace korvel;

QImage tileDePrueba(int i) {
    QImage tile(256, 256, QImage::Format_ARGB32_Premultiplied);
    tile.fill(QColor::fromHsv((i * 37) % 360, 40, 240));
    QPainter p(&tile);
    p.drawLine(0, 0, 255, 255);
    return tile;
}

void arrastrarUnCuadro(benchmark::State& state, double zoom) {
    ui::MapView mapa;
    mapa.resize(1280, 800);
    mapa.setCamara({19.3867, -99.1707}, zoom);
    // Every tile the drag can reach, in the cache beforehand.
    const int z = int(std::floor(zoom));
    const QPointF centro = ui::MapView::aPixelesMundo(mapa.centro(), z);
    int i = 0;
    for (int dx = -8; dx <= 8; ++dx) {
        for (int dy = -6; dy <= 6; ++dy) {
            mapa.ponerTile(z, int(centro.x() / 256) + dx, int(centro.y() / 256) + dy, tileDePrueba(i++));
        }
    }
    QImage lienzo(1280, 800, QImage::Format_ARGB32_Premultiplied);
    QPointF punto(640, 400);
    QMouseEvent press(QEvent::MouseButtonPress, punto, punto, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&mapa, &press);
    int paso = 0;
    for (auto _ : state) {
        // Back and forth, so the camera stays over the cached tiles.
        punto += QPointF((paso++ / 40) % 2 == 0 ? 7 : -7, 0);
        QMouseEvent move(QEvent::MouseMove, punto, punto, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&mapa, &move);
        mapa.render(&lienzo);
        benchmark::DoNotOptimize(lienzo.constBits());
    }
}

void BM_ArrastreZoomEntero(benchmark::State& state) {
    arrastrarUnCuadro(state, 16.0);
}
BENCHMARK(BM_ArrastreZoomEntero)->Unit(benchmark::kMillisecond);

void BM_ArrastreZoomFraccionario(benchmark::State& state) {
    arrastrarUnCuadro(state, 16.5);
}
BENCHMARK(BM_ArrastreZoomFraccionario)->Unit(benchmark::kMillisecond);

} // namespace
