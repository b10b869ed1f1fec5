// A full refresh of the owner's coupon and rule lists on the GUI thread, as their screens do it when the state
// holder changes: the 2,000 held coupons or rules copied into the painted grid's model, laid out, and the cards in
// view worked out and painted (goal: under 16 ms).

#include "app/presentation/screens/marketing/cupon_card.h"
#include "app/presentation/screens/precios_programados/regla_precio_card.h"
#include "app/presentation/widgets/rejilla_pintada.h"
#include "bench/support/pantalla_expuesta.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;

constexpr int kTarjetas = 2000;

// Shows the grid 1,000 wide, then refreshes it with a copy of `items` each iteration.
template <typename Item, typename Vista, typename Delegado>
void refrescar(benchmark::State& state, int alto, const std::vector<Item>& items,
               typename ui::ModeloTarjetas<Item, Vista>::Hacer hacer) {
    ui::RejillaPintada::Medidas medidas;
    medidas.altoTile = alto;
    medidas.altoFila = alto;
    ui::RejillaPintada rejilla(medidas);
    ui::ModeloTarjetas<Item, Vista> modelo;
    rejilla.setModel(&modelo);
    rejilla.setItemDelegate(new Delegado(&rejilla));
    rejilla.setRejilla(true);
    rejilla.resize(1000, 800);
    korvel::bench::exponer(rejilla);
    korvel::bench::PintadasDe pintadas(rejilla.viewport());
    for (auto _ : state) {
        modelo.setElementos(items, hacer);
        QCoreApplication::sendPostedEvents();
        rejilla.viewport()->repaint();
    }
    korvel::bench::exigirPintado(state, pintadas.pintadas, "the cards grid");
}

void BM_RefrescoCupones(benchmark::State& state) {
    std::vector<domain::Cupon> cupones(kTarjetas);
    for (int i = 0; i < kTarjetas; ++i) {
        auto& c = cupones[static_cast<std::size_t>(i)];
        c.idCupon = QStringLiteral("cupon-%1").arg(i);
        c.nombre = QStringLiteral("Promoción de temporada %1").arg(i);
        c.codigo = QStringLiteral("PROMO-%1").arg(i);
        c.tipoDescuento = i % 2 == 0 ? QStringLiteral("porcentaje") : QStringLiteral("monto");
        c.valor = 5 + i % 40;
        c.compraMinima = i % 3 == 0 ? 150.50 : 0;
        c.stockMaximo = 100;
        c.stockUsado = i % 7;
        c.activo = i % 5 != 0;
        c.publicadoB2c = i % 2 == 0;
    }
    const QDateTime ahora = QDateTime::currentDateTime();
    refrescar<domain::Cupon, ui::VistaCupon, ui::CuponCard>(
        state, 185, cupones, [ahora](const domain::Cupon& c) { return ui::vistaCupon(c, ahora); });
}
BENCHMARK(BM_RefrescoCupones)->Unit(benchmark::kMillisecond);

void BM_RefrescoReglas(benchmark::State& state) {
    std::vector<domain::ReglaPrecioProgramado> reglas(kTarjetas);
    for (int i = 0; i < kTarjetas; ++i) {
        auto& r = reglas[static_cast<std::size_t>(i)];
        r.id = QStringLiteral("regla-%1").arg(i);
        r.nombre = QStringLiteral("Tarifa nocturna %1").arg(i);
        r.valor = 10 + i % 20;
        r.diasSemana = i % 2 == 0 ? std::vector<int>{4, 5, 6} : std::vector<int>{1, 2, 3, 4, 5, 6, 7};
        r.horaInicio = QStringLiteral("22:00");
        r.horaFin = QStringLiteral("02:00");
        r.idsCategorias = {QStringLiteral("tacos")};
        r.activo = i % 4 != 0;
    }
    refrescar<domain::ReglaPrecioProgramado, ui::VistaRegla, ui::ReglaPrecioCard>(state, 180, reglas, ui::vistaRegla);
}
BENCHMARK(BM_RefrescoReglas)->Unit(benchmark::kMillisecond);

} // namespace
