// The cut history's refresh on the GUI thread: 2,000 loaded cuts handed to the list (a new first page replaces
// them all), laid out and the visible cards painted. Aim: under 16 ms.

#include "app/presentation/screens/caja/historial_cortes_screen.h"
#include "bench/support/pantalla_expuesta.h"

#include <QCoreApplication>
#include <QListView>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;

std::vector<domain::CorteCaja> cortes(int cuantos, const QString& prefijo) {
    std::vector<domain::CorteCaja> lista;
    const QDateTime ahora = QDateTime::currentDateTime();
    for (int i = 0; i < cuantos; ++i) {
        domain::CorteCaja c;
        c.idCorte = prefijo + QString::number(i);
        c.idNegocio = QStringLiteral("n1");
        c.idUsuario = QStringLiteral("u%1").arg(i % 5);
        c.nombreUsuario = QStringLiteral("Cajera %1").arg(i % 5);
        c.fechaApertura = ahora.addSecs(-i * 36000);
        c.fechaCierre = c.fechaApertura.addSecs(30000);
        c.fondoInicial = 500;
        c.totalEfectivo = 1234.50 + i;
        c.totalTarjeta = 310.25;
        c.totalTransferencia = 99.99;
        c.estado = i == 0 ? domain::CorteCajaEstado::abierta : domain::CorteCajaEstado::cerrada;
        lista.push_back(std::move(c));
    }
    return lista;
}

void BM_RefreshHistoryOf2000Cuts(benchmark::State& state) {
    const auto a = cortes(2000, QStringLiteral("a-"));
    const auto b = cortes(2000, QStringLiteral("b-"));
    ui::HistorialCortesModel modelo;
    QListView lista;
    lista.setModel(&modelo);
    auto* tarjetas = new korvel::bench::DelegadoContado<ui::CorteCardDelegate>(&lista);
    lista.setItemDelegate(tarjetas);
    lista.setUniformItemSizes(true);
    lista.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lista.resize(800, 700);
    korvel::bench::exponer(lista);
    bool turno = false;
    for (auto _ : state) {
        modelo.setCortes(turno ? a : b);
        turno = !turno;
        lista.doItemsLayout();
        lista.viewport()->repaint();
    }
    korvel::bench::exigirPintado(state, tarjetas->pintadas, "the cut history's list");
}
BENCHMARK(BM_RefreshHistoryOf2000Cuts)->Unit(benchmark::kMillisecond);

} // namespace
