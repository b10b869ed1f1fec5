// A full refresh of the owner's coupon and rule lists on the GUI thread, as their screens do it when the state
// holder changes: 2,000 cards worked out from the held coupons or rules, handed to the painted grid, laid out
// and the visible part painted (goal: under 16 ms).

#include "app/presentation/screens/marketing/cupon_card.h"
#include "app/presentation/screens/precios_programados/regla_precio_card.h"
#include "app/presentation/widgets/rejilla_pintada.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;

constexpr int kTarjetas = 2000;

// Shows the grid 1,000 wide, then refreshes it from `hacer` each iteration.
template <typename Vista, typename Delegado, typename Hacer>
void refrescar(benchmark::State& state, int alto, Hacer hacer) {
    ui::RejillaPintada::Medidas medidas;
    medidas.altoTile = alto;
    medidas.altoFila = alto;
    ui::RejillaPintada rejilla(medidas);
    ui::ModeloTarjetas<Vista> modelo;
    rejilla.setModel(&modelo);
    rejilla.setItemDelegate(new Delegado(&rejilla));
    rejilla.setRejilla(true);
    rejilla.resize(1000, 800);
    rejilla.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        modelo.setTarjetas(hacer());
        QCoreApplication::sendPostedEvents();
        rejilla.viewport()->repaint();
    }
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
    refrescar<ui::VistaCupon, ui::CuponCard>(state, 185, [&] {
        std::vector<ui::VistaCupon> vistas;
        vistas.reserve(cupones.size());
        for (const auto& c : cupones) {
            vistas.push_back(ui::vistaCupon(c, ahora));
        }
        return vistas;
    });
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
    refrescar<ui::VistaRegla, ui::ReglaPrecioCard>(state, 180, [&] {
        std::vector<ui::VistaRegla> vistas;
        vistas.reserve(reglas.size());
        for (const auto& r : reglas) {
            vistas.push_back(ui::vistaRegla(r));
        }
        return vistas;
    });
}
BENCHMARK(BM_RefrescoReglas)->Unit(benchmark::kMillisecond);

} // namespace
