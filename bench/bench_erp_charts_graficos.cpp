// The ledger charts' hot paths. Goals: the charts' figures and trend over 50,000 entries (the feed from the ledger
// and every figure the screen reads) under 16 ms; the trend's plot of 365 points painted under 4 ms.

#include "app/presentation/providers/erp_graficos_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/widgets/charts/plano_dos_series.h"
#include "tests/support/libro_erp_en_memoria.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

namespace {

// 50,000 entries over the last year (newest first), three groups, three methods, a transfer leg now and then.
std::shared_ptr<korvel::test::LibroEnMemoria> libroDe50000() {
    auto libro = std::make_shared<korvel::test::LibroEnMemoria>();
    const QStringList grupos = {QStringLiteral("g-cocina"), QStringLiteral("g-barra"), QStringLiteral("g-eventos")};
    const QStringList metodos = {QStringLiteral("efectivo"), QStringLiteral("tarjeta"),
                                 QStringLiteral("transferencia")};
    const QDateTime ahora = QDateTime::currentDateTime();
    libro->transacciones.reserve(50000);
    for (int i = 0; i < 50000; ++i) {
        korvel::domain::ErpTransaccion t;
        t.idTransaccion = QStringLiteral("t-%1").arg(i);
        t.tipo = i % 41 == 0  ? QStringLiteral("transferencia")
                 : i % 3 == 0 ? QStringLiteral("ingreso")
                              : QStringLiteral("gasto");
        t.monto = 10.50 + (i % 97) + 0.01 * (i % 7);
        t.fecha = ahora.addSecs(-static_cast<qint64>(i) * 630); // about 365 days back
        t.idGrupo = i % 11 == 0 ? std::nullopt : std::optional(grupos[i % 3]);
        t.metodoPago = metodos[(i / 3) % 3];
        libro->transacciones.push_back(t);
    }
    return libro;
}

void cargar(korvel::ui::ErpProvider& erp) {
    auto carga = erp.cargarDatos(QStringLiteral("n1"));
    while (!carga.isFinished()) {
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
}

// What one build of the charts screen asks of the charts state: the feed, then every figure and the trend.
// Arg 0: the year, consolidated (monthly points); 1: the year, one group; 2: the whole history by day.
void BM_CifrasGraficosDe50000Entradas(benchmark::State& state) {
    auto libro = libroDe50000();
    korvel::ui::ErpProvider erp(libro);
    cargar(erp);
    erp.setFiltroPeriodo(korvel::ui::ErpPeriodoFiltro::anio);
    if (state.range(0) == 1) {
        erp.seleccionarGrupo(QStringLiteral("g-barra"));
    } else if (state.range(0) == 2) {
        erp.setFiltroPeriodo(korvel::ui::ErpPeriodoFiltro::mes);
        erp.setFiltroTodos();
    }
    korvel::ui::ErpGraficosProvider graficos;
    for (auto _ : state) {
        graficos.actualizarDesdeErp(erp);
        benchmark::DoNotOptimize(graficos.totalIngresos() + graficos.totalGastos() + graficos.balanceNeto() +
                                 graficos.margenUtilidad());
        benchmark::DoNotOptimize(graficos.gastosPorMetodo().size() + graficos.rendimientoPorGrupo().size());
        benchmark::DoNotOptimize(graficos.puntosFlujo().size());
    }
    state.counters["puntos"] = static_cast<double>(graficos.puntosFlujo().size());
}
BENCHMARK(BM_CifrasGraficosDe50000Entradas)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A year of daily points painted at the card's width; arg 1 draws bars, 0 lines, with a point selected.
void BM_TendenciaDe365PuntosPintada(benchmark::State& state) {
    korvel::ui::charts::DatosDosSeries datos;
    for (int i = 0; i < 365; ++i) {
        datos.a.push_back(1000 + (i * 37) % 900 + 0.50);
        datos.b.push_back(800 + (i * 53) % 700 + 0.25);
        datos.etiquetas << QStringLiteral("%1 mar").arg(i % 28 + 1);
    }
    const QSizeF tam(656, 180);
    QImage img(tam.toSize(), QImage::Format_ARGB32_Premultiplied);
    const bool barras = state.range(0) == 1;
    for (auto _ : state) {
        img.fill(Qt::transparent);
        QPainter p(&img);
        korvel::ui::charts::pintarDosSeries(p, tam, datos, barras, 200);
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_TendenciaDe365PuntosPintada)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
