// The ledger's hot paths: the figures over 50,000 entries after a period change and after one new entry (goal:
// every figure under 16 ms, one frame), reading them again with nothing changed (goal: under 0.1 ms), and
// allocating a cut of 2,000 sales of 10 lines over its groups and methods (goal: under 20 ms).

#include "app/domain/services/erp/ingresos_corte.h"
#include "app/presentation/providers/erp/erp_estado.h"

#include <benchmark/benchmark.h>

#include <QString>

using korvel::domain::ErpTransaccion;
using korvel::domain::GrupoNegocio;
using korvel::ui::ErpEstado;
using korvel::ui::ErpPeriodoFiltro;

namespace erp = korvel::domain::erp;

// Times the figures ErpEstado gives over a large ledger and the allocation of a cut's income over
// business groups. The three ledger benchmarks start from the same generated entries and read the
// same figures through leerCifras; they differ in what comes before the read, which is a new
// period, a new entry at the front or nothing at all. The last one prepares groups, sales and
// split payments, then classifies and allocates them in each iteration.
static GrupoNegocio grupo(int i, const nlohmann::ordered_json& filtro) {
    GrupoNegocio g;
    g.idGrupo = QStringLiteral("g%1").arg(i);
    g.nombre = QStringLiteral("Grupo %1").arg(i);
    g.orden = i;
    g.filtroCatalogo = filtro;
    return g;
}

// 50,000 entries over two years, newest first: incomes and expenses over four groups and 25 categories, every
// seventh a split over two groups, every eleventh a drawer outflow with a concept, every thirteenth a transfer.
static ErpEstado libroDe50MilAsientos() {
    std::vector<ErpTransaccion> asientos;
    const QDateTime inicio(QDate(2024, 1, 1), QTime(9, 0));
    const char* metodos[] = {"efectivo", "Tarjeta", "SPEI", "transferencia", "credito"};
    for (int i = 0; i < 50000; ++i) {
        ErpTransaccion t;
        t.idTransaccion = QStringLiteral("t%1").arg(i);
        t.idNegocio = QStringLiteral("n");
        // The transfer test comes first and wins where both match: entry 39 divides by 13 and by 3
        // and is a transferencia, while entry 3 is an ingreso and entry 1 a gasto.
        t.tipo = i % 13 == 0  ? QStringLiteral("transferencia")
                 : i % 3 == 0 ? QStringLiteral("ingreso")
                              : QStringLiteral("gasto");
        t.monto = 10.50 + i % 97;
        // One entry every 21 minutes, counted backwards: entry 0 falls about 729 days after inicio
        // and the last one 21 minutes after it.
        t.fecha = inicio.addSecs(static_cast<qint64>(50000 - i) * 1260);
        t.idGrupo = QStringLiteral("g%1").arg(i % 4);
        t.idCategoriaErp = QStringLiteral("c%1").arg(i % 25);
        t.metodoPago = QString::fromLatin1(metodos[i % 5]);
        t.tipoAsignacion = QStringLiteral("especifico");
        // A split entry has no single group, so the one set above is cleared and the shares name
        // the groups instead. Entry 7, of 17.50, gives 10.50 to g0 and 7.00 to g1.
        if (i % 7 == 0) {
            t.idGrupo.reset();
            t.tipoAsignacion = QStringLiteral("prorrateo");
            t.distribucionProrrateo = {{QStringLiteral("g0"), QString(), 60, t.monto * 0.6},
                                       {QStringLiteral("g1"), QString(), 40, t.monto * 0.4}};
        }
        if (i % 11 == 0) {
            t.conceptoAgrupacion = QStringLiteral("Concepto %1").arg(i % 40);
        }
        asientos.push_back(std::move(t));
    }
    // A constant date inside the ledger's span, so the figures do not depend on the day the
    // benchmark is run.
    ErpEstado estado(QDateTime(QDate(2024, 6, 15), QTime(12, 0)));
    estado.setDatos({grupo(0, {}), grupo(1, {}), grupo(2, {}), grupo(3, {})}, {}, std::move(asientos));
    return estado;
}

// Every figure a console screen reads.
static void leerCifras(const ErpEstado& estado) {
    // Each result goes through DoNotOptimize, since the compiler could otherwise drop a read whose
    // value is not used.
    benchmark::DoNotOptimize(estado.transaccionesFiltradas().size());
    benchmark::DoNotOptimize(estado.transaccionesGastos().size());
    benchmark::DoNotOptimize(estado.totalIngresosPeriodo());
    benchmark::DoNotOptimize(estado.totalGastosPeriodo());
    benchmark::DoNotOptimize(estado.balanceNetoPeriodo());
    benchmark::DoNotOptimize(estado.montosPorCategoriaGastos().size());
    benchmark::DoNotOptimize(estado.montosPorCategoriaIngresos().size());
    benchmark::DoNotOptimize(estado.categoriasPrincipalesGastos().size());
    benchmark::DoNotOptimize(estado.salidasCajaAgrupadasPorConcepto().size());
    benchmark::DoNotOptimize(estado.desglosePorMetodoPago().size());
    benchmark::DoNotOptimize(estado.desglosePorMetodoPago(QStringLiteral("g0")).size());
}

static void BM_CifrasDe50MilAsientosTrasCambiarElPeriodo(benchmark::State& state) {
    ErpEstado estado = libroDe50MilAsientos();
    const ErpPeriodoFiltro periodos[] = {ErpPeriodoFiltro::mes, ErpPeriodoFiltro::anio, ErpPeriodoFiltro::semana};
    int vuelta = 0;
    for (auto _ : state) {
        // Neighbouring periods differ, also from the last back to the first, so each call is a
        // real change of period.
        estado.setFiltroPeriodo(periodos[vuelta++ % 3]);
        leerCifras(estado);
    }
}
BENCHMARK(BM_CifrasDe50MilAsientosTrasCambiarElPeriodo)->Unit(benchmark::kMillisecond);

static void BM_CifrasDe50MilAsientosTrasUnAsientoNuevo(benchmark::State& state) {
    ErpEstado estado = libroDe50MilAsientos();
    estado.setFiltroPeriodo(ErpPeriodoFiltro::anio);
    // A copy and not a reference, because inserting at the front may move the stored entries.
    ErpTransaccion nuevo = estado.transacciones().front();
    int vuelta = 0;
    for (auto _ : state) {
        // Each entry gets an id of its own. The ledger is not reset between iterations, so it
        // grows by one entry each time.
        nuevo.idTransaccion = QStringLiteral("nuevo%1").arg(vuelta++);
        estado.insertarTransaccionAlFrente(nuevo);
        leerCifras(estado);
    }
}
BENCHMARK(BM_CifrasDe50MilAsientosTrasUnAsientoNuevo)->Unit(benchmark::kMillisecond);

static void BM_CifrasDe50MilAsientosLeidasOtraVez(benchmark::State& state) {
    ErpEstado estado = libroDe50MilAsientos();
    // Read once before the loop, so that what is timed is a repeated read and not the first one
    // after loading.
    leerCifras(estado);
    for (auto _ : state) {
        leerCifras(estado);
    }
}
BENCHMARK(BM_CifrasDe50MilAsientosLeidasOtraVez)->Unit(benchmark::kMicrosecond);

static void BM_RepartoDeUnCorteDe2MilVentas(benchmark::State& state) {
    std::vector<GrupoNegocio> grupos;
    for (int i = 0; i < 6; ++i) {
        nlohmann::ordered_json categorias = nlohmann::ordered_json::array();
        nlohmann::ordered_json productos = nlohmann::ordered_json::array();
        for (int c = 0; c < 5; ++c) {
            categorias.push_back(QStringLiteral("cat%1").arg(i * 5 + c).toStdString());
        }
        for (int p = 0; p < 40; ++p) {
            productos.push_back(QStringLiteral("p%1").arg(i * 40 + p).toStdString());
        }
        grupos.push_back(grupo(i, {{"todo_el_catalogo", false}, {"categorias", categorias}, {"productos", productos}}));
    }
    // The six groups before this one list cat0 to cat29 and p0 to p239, while the sales reach
    // cat39 and p399. Lines outside those lists, such as p300 in cat35, are covered by this
    // group's whole catalogue.
    grupos.push_back(grupo(6, {{"todo_el_catalogo", true}}));
    const char* metodos[] = {"efectivo", "Tarjeta", "SPEI", "mixto", "credito"};
    std::vector<erp::VentaCorte> ventas;
    QHash<QString, erp::PagosVentaCorte> desglose;
    for (int v = 0; v < 2000; ++v) {
        erp::VentaCorte venta;
        venta.idVenta = QStringLiteral("v%1").arg(v);
        venta.metodoPago = QString::fromLatin1(metodos[v % 5]);
        for (int l = 0; l < 10; ++l) {
            venta.lineas.push_back({QStringLiteral("p%1").arg((v * 7 + l * 13) % 400),
                                    QStringLiteral("cat%1").arg((v + l) % 40), 1050 + l * 101});
            // Summed from the lines so that total and lines agree: ten lines from 1050 to 1959
            // make 15045.
            venta.total += venta.lineas.back().subtotal;
        }
        // Remainder 3 is the mixto method, the one given a payment split here. The cash part is
        // what the card part leaves, so the two add up to the total: 5015 and 10030.
        if (v % 5 == 3) {
            desglose.insert(venta.idVenta, {{{QStringLiteral("tarjeta"), venta.total / 3},
                                             {QStringLiteral("efectivo"), venta.total - venta.total / 3}},
                                            0});
        }
        ventas.push_back(std::move(venta));
    }
    for (auto _ : state) {
        // Built inside the loop, so preparing the classifier counts towards the goal along with
        // the allocation.
        const erp::ClasificadorGrupos clasificador(grupos, QStringLiteral("g0"));
        benchmark::DoNotOptimize(erp::repartirIngresosCorte(ventas, clasificador, desglose));
    }
}
BENCHMARK(BM_RepartoDeUnCorteDe2MilVentas)->Unit(benchmark::kMillisecond);
