// The ledger charts' figures and cash-flow series as tables: buckets per period kind, the group filter on the
// entry's own group, the active range, transfer legs left out, margins and signs, payment methods in first-seen
// order, the comparison by group over every group; and the charts state fed from a loaded ledger.

#include "app/core/utils/clock.h"
#include "app/presentation/providers/erp/cifras_graficos.h"
#include "app/presentation/providers/erp_graficos_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "tests/support/event_wait.h"
#include "tests/support/libro_erp_en_memoria.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace korvel::ui {
namespace {

using domain::ErpTransaccion;

// Noon by default, in local time, which keeps entries well away from the edges of a day when a
// test only cares about the date.
QDateTime en(int y, int m, int d, int h = 12, int min = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Builds an entry with the fields the figures depend on. Passing nullopt as the group gives an
// entry with no group of its own, which differs from leaving the argument out, since that means
// g1.
ErpTransaccion entrada(const QString& tipo, double monto, const QDateTime& fecha,
                       std::optional<QString> grupo = QStringLiteral("g1"),
                       const QString& metodo = QStringLiteral("efectivo")) {
    // The counter runs on across all tests in the process, so ids are unique but depend on the
    // order of execution; expectations should not name them.
    static int n = 0;
    ErpTransaccion t;
    t.idTransaccion = QStringLiteral("t%1").arg(++n);
    t.idNegocio = QStringLiteral("n1");
    t.tipo = tipo;
    t.monto = monto;
    t.fecha = fecha;
    t.idGrupo = std::move(grupo);
    t.metodoPago = metodo;
    return t;
}

const QString kIngreso = QStringLiteral("ingreso");
const QString kGasto = QStringLiteral("gasto");
const QString kTransferencia = QStringLiteral("transferencia");

// An absent group means all groups together, and an absent range means the whole history.
VistaGraficos vista(ErpPeriodoFiltro filtro, std::optional<QString> grupo = {},
                    std::optional<std::pair<QDateTime, QDateTime>> rango = {}) {
    return {filtro, std::move(grupo), std::move(rango)};
}

// The end is the last millisecond of the 31st, so the range covers the whole of that day.
std::pair<QDateTime, QDateTime> marzo2026() {
    return {en(2026, 3, 1, 0, 0), QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59, 999))};
}

// Cuts a chart point down to what the tables state: label, income and outflow. The date is left
// out and checked separately where it matters. Amounts compare exactly, so a sum that carries
// floating-point residue fails.
struct Punto {
    QString etiqueta;
    double ingresos;
    double egresos;
    bool operator==(const Punto&) const = default;
};

std::vector<Punto> puntos(const CifrasGraficos& c) {
    std::vector<Punto> p;
    for (const auto& x : c.puntosFlujo) {
        p.push_back({x.etiqueta, x.ingresos, x.egresos});
    }
    return p;
}

// GoogleTest finds this by argument-dependent lookup and uses it to show readable points when a
// comparison fails.
void PrintTo(const Punto& p, std::ostream* os) {
    *os << p.etiqueta.toStdString() << " +" << p.ingresos << " -" << p.egresos;
}

// Newest first, as the ledger holds them.
std::vector<ErpTransaccion> libroDeMarzo() {
    // Within March the income is 1000 + 99.90 + 45.70 = 1145.60 and the expenses 10.50 + 0.01 =
    // 10.51; the February entry raises the expenses to 210.51. The transfer of 300 belongs to
    // neither. Group g2 holds only the card expense of 10.50 and the income of 45.70.
    return {
        entrada(kIngreso, 1000.00, en(2026, 3, 10, 18)),
        entrada(kGasto, 10.50, en(2026, 3, 10, 9), QStringLiteral("g2"), QStringLiteral("tarjeta")),
        entrada(kTransferencia, 300.00, en(2026, 3, 9, 12)),
        entrada(kGasto, 0.01, en(2026, 3, 9, 11), QStringLiteral("g1"), QString()),
        entrada(kIngreso, 99.90, en(2026, 3, 5)),
        entrada(kIngreso, 45.70, en(2026, 3, 5), QStringLiteral("g2")),
        entrada(kGasto, 200.00, en(2026, 2, 27)), // before the range
    };
}

TEST(CifrasGraficosTest, TrendBucketsByDayOrMonthWithinTheRangeOldestFirst) {
    const auto libro = libroDeMarzo();
    // The period kind sets the bucket size and the range sets which entries enter. The two incomes
    // of 5 March merge into 145.60, and 9 March shows only 0.01 because its transfer is left out.
    // Without a range February comes in too, as its own day or month. Days without entries get no
    // point.
    const struct {
        const char* caso;
        VistaGraficos vista;
        std::vector<Punto> esperado;
    } casos[] = {
        {"month, consolidated",
         vista(ErpPeriodoFiltro::mes, {}, marzo2026()),
         {{QStringLiteral("5 mar"), 145.60, 0},
          {QStringLiteral("9 mar"), 0, 0.01},
          {QStringLiteral("10 mar"), 1000, 10.50}}},
        {"month, one group on its own field",
         vista(ErpPeriodoFiltro::mes, QStringLiteral("g2"), marzo2026()),
         {{QStringLiteral("5 mar"), 45.70, 0}, {QStringLiteral("10 mar"), 0, 10.50}}},
        {"whole history by day",
         vista(ErpPeriodoFiltro::semana),
         {{QStringLiteral("27 feb"), 0, 200},
          {QStringLiteral("5 mar"), 145.60, 0},
          {QStringLiteral("9 mar"), 0, 0.01},
          {QStringLiteral("10 mar"), 1000, 10.50}}},
        {"whole history by month",
         vista(ErpPeriodoFiltro::anio),
         {{QStringLiteral("feb"), 0, 200}, {QStringLiteral("mar"), 1145.60, 10.51}}},
        {"a group without entries", vista(ErpPeriodoFiltro::mes, QStringLiteral("g9"), marzo2026()), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(puntos(calcularCifrasGraficos(libro, c.vista)), c.esperado);
    }
    EXPECT_TRUE(calcularCifrasGraficos({}, vista(ErpPeriodoFiltro::mes)).puntosFlujo.empty());
}

TEST(CifrasGraficosTest, OneMonthInTwoYearsMakesTwoMonthBucketsWithTheSameLabel) {
    const std::vector<ErpTransaccion> libro = {
        entrada(kIngreso, 20, en(2026, 3, 2)),
        entrada(kGasto, 5, en(2025, 3, 30)),
        entrada(kIngreso, 7, en(2025, 3, 1)),
    };
    // March 2025 gives +7 and -5, March 2026 gives +20. The label carries no year, so grouping by
    // label alone would merge them into a single point of 27 and 5.
    const auto c = calcularCifrasGraficos(libro, vista(ErpPeriodoFiltro::anio));
    EXPECT_EQ(puntos(c), (std::vector<Punto>{{QStringLiteral("mar"), 7, 5}, {QStringLiteral("mar"), 20, 0}}));
    // A bucket's date is its latest entry's.
    EXPECT_EQ(c.puntosFlujo[0].fecha, en(2025, 3, 30));
}

TEST(CifrasGraficosTest, TotalsMarginAndSigns) {
    // The margin is the net over the income as a percentage with one decimal: 300 in and 200 out
    // leaves 100 / 300, or 33.3 %. With no income it is 0.0 %, even when there are expenses. In
    // the centavos case 145.59 / 145.60 is about 99.99 % and rounds to 100.0 %.
    const struct {
        const char* caso;
        std::vector<ErpTransaccion> libro;
        double ingresos;
        double gastos;
        double neto;
        QString margen;
    } casos[] = {
        {"nothing", {}, 0, 0, 0, QStringLiteral("0.0 %")},
        {"expenses only", {entrada(kGasto, 10.50, en(2026, 3, 3))}, 0, 10.50, -10.50, QStringLiteral("0.0 %")},
        {"a third kept",
         {entrada(kIngreso, 300, en(2026, 3, 3)), entrada(kGasto, 200, en(2026, 3, 3))},
         300,
         200,
         100,
         QStringLiteral("33.3 %")},
        {"a loss above the income",
         {entrada(kIngreso, 100, en(2026, 3, 3)), entrada(kGasto, 150, en(2026, 3, 3))},
         100,
         150,
         -50,
         QStringLiteral("-50.0 %")},
        {"centavos add exactly",
         {entrada(kIngreso, 99.90, en(2026, 3, 3)), entrada(kIngreso, 45.70, en(2026, 3, 3)),
          entrada(kGasto, 0.01, en(2026, 3, 3))},
         145.60,
         0.01,
         145.59,
         QStringLiteral("100.0 %")},
        {"another kind and transfers count in neither total",
         {entrada(kIngreso, 50, en(2026, 3, 3)), entrada(QStringLiteral("ajuste"), 20, en(2026, 3, 3)),
          entrada(kTransferencia, 30, en(2026, 3, 3))},
         50,
         0,
         50,
         QStringLiteral("100.0 %")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto r = calcularCifrasGraficos(c.libro, vista(ErpPeriodoFiltro::mes, {}, marzo2026()));
        // Compared with EXPECT_EQ, not with a tolerance, so the sums must land on the very double
        // that the literal gives.
        EXPECT_EQ(r.totalIngresos, c.ingresos);
        EXPECT_EQ(r.totalGastos, c.gastos);
        EXPECT_EQ(r.balanceNeto, c.neto);
        EXPECT_EQ(textoMargen(r.margenUtilidad), c.margen);
    }
    // A tiny negative margin rounds to zero and must not keep its minus sign.
    EXPECT_EQ(textoMargen(-0.01), QStringLiteral("0.0 %"));
}

TEST(CifrasGraficosTest, ExpensesByMethodInFirstSeenOrderAnEmptyMethodIsCash) {
    // Tarjeta adds 10.50 + 4.49 = 14.99, and the empty method joins efectivo for 0.01 + 1 = 1.01.
    // Only expenses count: vales appears only on an income and gets no row, and the transfer of 80
    // is skipped for its kind although an expense uses the same word as its method.
    const std::vector<ErpTransaccion> libro = {
        entrada(kGasto, 10.50, en(2026, 3, 9), QStringLiteral("g1"), QStringLiteral("Tarjeta")),
        entrada(kGasto, 0.01, en(2026, 3, 8), QStringLiteral("g1"), QString()),
        entrada(kIngreso, 500, en(2026, 3, 8), QStringLiteral("g1"), QStringLiteral("vales")),
        entrada(kGasto, 4.49, en(2026, 3, 7), QStringLiteral("g1"), QStringLiteral("Tarjeta")),
        entrada(kGasto, 2, en(2026, 3, 6), QStringLiteral("g2"), QStringLiteral("transferencia")),
        entrada(kTransferencia, 80, en(2026, 3, 6), QStringLiteral("g1"), QStringLiteral("transferencia")),
        entrada(kGasto, 1, en(2026, 3, 5), QStringLiteral("g1"), QStringLiteral("efectivo")),
    };
    using Metodos = std::vector<std::pair<QString, double>>;
    EXPECT_EQ(calcularCifrasGraficos(libro, vista(ErpPeriodoFiltro::mes, {}, marzo2026())).gastosPorMetodo,
              (Metodos{{QStringLiteral("Tarjeta"), 14.99},
                       {QStringLiteral("efectivo"), 1.01},
                       {QStringLiteral("transferencia"), 2}}));
    // With g1 selected the transferencia row disappears, since its one expense belongs to g2.
    EXPECT_EQ(
        calcularCifrasGraficos(libro, vista(ErpPeriodoFiltro::mes, QStringLiteral("g1"), marzo2026())).gastosPorMetodo,
        (Metodos{{QStringLiteral("Tarjeta"), 14.99}, {QStringLiteral("efectivo"), 1.01}}));
}

TEST(CifrasGraficosTest, ComparisonByGroupCoversEveryGroupWhateverIsSelected) {
    // A split expense has no group of its own and carries its shares in the distribution. The
    // comparison ignores those shares: the full 90 goes to the unassigned row instead of 45 to
    // each group.
    auto split = entrada(kGasto, 90, en(2026, 3, 4), std::nullopt);
    split.tipoAsignacion = QStringLiteral("prorrateo");
    split.distribucionProrrateo = {{QStringLiteral("g1"), QStringLiteral("Cocina"), 50, 45},
                                   {QStringLiteral("g2"), QStringLiteral("Barra"), 50, 45}};
    const std::vector<ErpTransaccion> libro = {
        entrada(kIngreso, 1000, en(2026, 3, 10), QStringLiteral("g2")),
        entrada(QStringLiteral("ajuste"), 20.25, en(2026, 3, 9)),
        entrada(kTransferencia, 300, en(2026, 3, 9)),
        entrada(kGasto, 10.50, en(2026, 3, 8)),
        split,
        entrada(kIngreso, 1, en(2026, 2, 8)),
    };
    // Runs once with no group and once with g1 selected; the same three rows must come out both
    // times.
    for (const auto& grupo : {std::optional<QString>{}, std::optional<QString>(QStringLiteral("g1"))}) {
        SCOPED_TRACE(grupo.value_or(QStringLiteral("consolidado")).toStdString());
        const auto c = calcularCifrasGraficos(libro, vista(ErpPeriodoFiltro::mes, grupo, marzo2026()));
        // Fatal, because the rows are indexed right after. Their order is that of first appearance
        // in the ledger: g2 with the income, g1 with the adjustment, then the unassigned split.
        ASSERT_EQ(c.rendimientoPorGrupo.size(), 3u);
        EXPECT_EQ(c.rendimientoPorGrupo[0].first, QStringLiteral("g2"));
        EXPECT_EQ(c.rendimientoPorGrupo[0].second.ingresos, 1000);
        EXPECT_EQ(c.rendimientoPorGrupo[0].second.gastos, 0);
        EXPECT_EQ(c.rendimientoPorGrupo[1].first, QStringLiteral("g1"));
        EXPECT_EQ(c.rendimientoPorGrupo[1].second.ingresos, 0) << "February is outside the range";
        // 10.50 of the expense plus 20.25 of the adjustment.
        EXPECT_EQ(c.rendimientoPorGrupo[1].second.gastos, 30.75) << "another kind is an expense; transfers nothing";
        EXPECT_EQ(c.rendimientoPorGrupo[2].first, QString::fromUtf16(kSinAsignar));
        EXPECT_EQ(c.rendimientoPorGrupo[2].second.gastos, 90);
    }
    // The split names no group in its own field: it is not one of g1's entries.
    const auto g1 = calcularCifrasGraficos(libro, vista(ErpPeriodoFiltro::mes, QStringLiteral("g1"), marzo2026()));
    // The adjustment is treated differently by each figure: it stays out of the expense total,
    // which is 10.50, yet the trend shows it as an outflow of 20.25 on 9 March, and the comparison
    // above counts it as an expense too.
    EXPECT_EQ(g1.totalGastos, 10.50);
    EXPECT_EQ(puntos(g1),
              (std::vector<Punto>{{QStringLiteral("8 mar"), 0, 10.50}, {QStringLiteral("9 mar"), 0, 20.25}}));
}

// Loads the March ledger into a real provider, so the charts state is fed the way the provider
// exposes it and not from a hand-made view.
class ErpGraficosProviderTest : public ::testing::Test {
protected:
    // The clock is fixed before SetUp creates the provider, so the active range is worked out from
    // 11 March 2026 and takes in March but not the entry of 27 February.
    ErpGraficosProviderTest() : reloj(en(2026, 3, 11, 10)) {}
    void SetUp() override {
        libro = std::make_shared<test::LibroEnMemoria>();
        libro->transacciones = libroDeMarzo();
        erp = std::make_shared<ErpProvider>(libro);
        erp->cargarDatos(QStringLiteral("n1"));
        // The load is asynchronous and its result is not kept, so the status tells when the
        // entries are there.
        ASSERT_TRUE(test::waitUntil([&] { return erp->status() == ErpStatus::loaded; }, 10000));
    }
    core::ScopedFixedClock reloj;
    std::shared_ptr<test::LibroEnMemoria> libro;
    std::shared_ptr<ErpProvider> erp;
};

TEST_F(ErpGraficosProviderTest, FeedSharesTheListTakesPeriodRangeAndGroupAndNotifiesOnce) {
    ErpGraficosProvider graficos;
    EXPECT_EQ(graficos.filtroPeriodo(), ErpPeriodoFiltro::mes);
    EXPECT_FALSE(graficos.idGrupo());
    EXPECT_TRUE(graficos.transacciones().empty());
    EXPECT_TRUE(graficos.puntosFlujo().empty());

    // Attached before the first feed. Period, range, group and list all arrive in one call, and
    // that must raise one signal, not one for each value.
    QSignalSpy avisos(&graficos, &ErpGraficosProvider::changed);
    graficos.actualizarDesdeErp(*erp);
    EXPECT_EQ(avisos.count(), 1);
    // Compares addresses: both providers have to refer to the same vector.
    EXPECT_EQ(&graficos.transacciones(), &erp->transacciones()) << "shared, not copied";
    EXPECT_EQ(graficos.totalIngresos(), 1145.60);
    EXPECT_EQ(graficos.totalGastos(), 10.51);
    // One point each for 5, 9 and 10 March.
    EXPECT_EQ(graficos.puntosFlujo().size(), 3u);

    // The figures follow the ledger only through a new feed.
    erp->seleccionarGrupo(QStringLiteral("g2"));
    erp->setFiltroPeriodo(ErpPeriodoFiltro::anio);
    // Still the consolidated March figure, although the ledger has already moved to g2 and to the
    // year.
    EXPECT_EQ(graficos.totalIngresos(), 1145.60);
    graficos.actualizarDesdeErp(*erp);
    EXPECT_EQ(avisos.count(), 2);
    EXPECT_EQ(graficos.idGrupo(), QStringLiteral("g2"));
    EXPECT_EQ(graficos.filtroPeriodo(), ErpPeriodoFiltro::anio);
    EXPECT_EQ(graficos.totalIngresos(), 45.70);
    // The yearly period groups by month, so g2's income of 5 March and its expense of 10 March
    // fall into one point.
    EXPECT_EQ(puntos(graficos.cifras()), (std::vector<Punto>{{QStringLiteral("mar"), 45.70, 10.50}}));

    // The whole history takes February in.
    erp->seleccionarGrupo(std::nullopt);
    erp->setFiltroTodos();
    graficos.actualizarDesdeErp(*erp);
    // Choosing everything removes the range instead of widening it, and the 200 of February joins
    // in: 10.51 + 200 = 210.51.
    EXPECT_FALSE(graficos.vista().rango);
    EXPECT_EQ(graficos.totalGastos(), 210.51);

    // A ledger that is gone leaves nothing to draw.
    erp.reset();
    // The fixture has just dropped its pointer to the ledger. The charts state does not keep the
    // ledger alive and has to answer with an empty list, not with a reference to entries that no
    // longer exist.
    EXPECT_TRUE(graficos.transacciones().empty());
}

} // namespace
} // namespace korvel::ui
