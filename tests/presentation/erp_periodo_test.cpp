// The ledger's period and figures as plain values under a fixed clock: steps of each kind, clamps to now, custom
// ranges and labels across year turns and 53-week years; split shares with and without a selected group,
// transfers per method, method texts, outflows by concept, an empty ledger, and the kept figures matching a
// fresh computation after every change.

#include "app/core/utils/clock.h"
#include "app/presentation/providers/erp/erp_estado.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using domain::ErpCategoria;
using domain::ErpTransaccion;
using domain::GrupoNegocio;
using Par = std::pair<QString, double>;

// Builds a local-time moment. The time defaults to midnight, so a bare date in these tables means
// the first instant of that day.
QDateTime en(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}

// Without a group the entry belongs to none, which is the nullopt case rather than an empty id.
// The amount is passed as a positive number, and its sign in the figures comes from the type.
ErpTransaccion asiento(const char* id, const char* tipo, double monto, const char* metodo = "efectivo",
                       std::optional<QString> grupo = {}, const char* asignacion = "especifico") {
    ErpTransaccion t;
    t.idTransaccion = QString::fromLatin1(id);
    t.tipo = QString::fromLatin1(tipo);
    t.monto = monto;
    // Method texts carry accents, as in "Crédito", so this one is read as UTF-8, while ids, types
    // and assignments are plain ASCII.
    t.metodoPago = QString::fromUtf8(metodo);
    t.idGrupo = std::move(grupo);
    t.tipoAsignacion = QString::fromLatin1(asignacion);
    // Every entry shares this moment, noon on Tuesday 10 March 2026. States in these tests start
    // at 15 March, whose initial period includes it. A test that needs an entry outside the period
    // has to move the reference, not the entry.
    t.fecha = en(2026, 3, 10, 12);
    return t;
}

// Sets only the kind and the reference. The custom limits and filtroTodos keep their defaults, so
// tests that need them set them afterwards.
PeriodoErp periodo(ErpPeriodoFiltro filtro, QDateTime referencia) {
    PeriodoErp p;
    p.filtro = filtro;
    p.fechaReferencia = std::move(referencia);
    return p;
}

// Month and year steps land on the first day at midnight, whatever day they start from, while day
// and week steps keep the time of day. A forward step that would pass now lands on now: 4 March
// 18:00 plus 24 h is 5 March 18:00, and with the clock at 10:00 the result is 5 March 10:00.
TEST(ErpPeriodoTest, EachKindStepsBackAndForwardAndNeverPastNow) {
    using F = ErpPeriodoFiltro;
    // Only forward steps receive ahora. For the backward rows it is filler, since retroceder takes
    // no clock.
    const struct {
        const char* caso;
        F filtro;
        QDateTime referencia;
        QDateTime ahora;
        bool adelante;
        QDateTime esperada;
    } casos[] = {
        {"mes atrás cruza el año", F::mes, en(2026, 1, 15, 9), en(2026, 6, 1), false, en(2025, 12, 1)},
        {"mes adelante cruza el año", F::mes, en(2025, 12, 1), en(2026, 6, 1), true, en(2026, 1, 1)},
        {"mes adelante se queda en ahora", F::mes, en(2025, 12, 20), en(2026, 1, 1, 0, 0, 0, 0), true, en(2026, 1, 1)},
        {"mes adelante al mes en curso", F::mes, en(2026, 2, 27, 18), en(2026, 3, 5, 8), true, en(2026, 3, 1)},
        {"día atrás, 24 h", F::dia, en(2026, 3, 1, 18, 30), en(2026, 3, 5), false, en(2026, 2, 28, 18, 30)},
        {"día adelante pasaría de ahora", F::dia, en(2026, 3, 4, 18), en(2026, 3, 5, 10), true, en(2026, 3, 5, 10)},
        {"semana atrás, 7 × 24 h", F::semana, en(2026, 1, 2, 7), en(2026, 3, 5), false, en(2025, 12, 26, 7)},
        {"semana adelante", F::semana, en(2025, 12, 26, 7), en(2026, 3, 5), true, en(2026, 1, 2, 7)},
        {"año atrás", F::anio, en(2026, 7, 4, 15), en(2026, 8, 1), false, en(2025, 1, 1)},
        {"año adelante se queda en ahora", F::anio, en(2025, 7, 4), en(2026, 1, 1, 0, 0, 0, 0), true, en(2026, 1, 1)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        PeriodoErp p = periodo(c.filtro, c.referencia);
        // Set so that a backward step has something to clear: stepping back also leaves the
        // full-history view.
        p.filtroTodos = true;
        if (c.adelante) {
            // Cleared first, because no forward step is possible while the whole history is shown.
            p.filtroTodos = false;
            ASSERT_TRUE(p.avanzar(c.ahora));
        } else {
            p.retroceder();
        }
        EXPECT_FALSE(p.filtroTodos);
        EXPECT_EQ(p.fechaReferencia, c.esperada);
    }
}

// The comparison is between whole periods, not instants. With now at 11 March 10:00, a reference
// at 23:00 the same day cannot advance although it is later than now, while 10 March 23:59 can.
// Weeks begin on Monday, so Monday 9 March is in the current week and Sunday 8 March is not.
TEST(ErpPeriodoTest, AForwardStepIsPossibleOnlyBeforeTheCurrentPeriod) {
    using F = ErpPeriodoFiltro;
    const QDateTime ahora = en(2026, 3, 11, 10); // a Wednesday
    const struct {
        F filtro;
        QDateTime referencia;
        bool puede;
    } casos[] = {
        {F::dia, en(2026, 3, 11, 23), false}, {F::dia, en(2026, 3, 10, 23, 59), true},
        {F::semana, en(2026, 3, 9), false},   {F::semana, en(2026, 3, 8, 23), true},
        {F::mes, en(2026, 3, 1), false},      {F::mes, en(2026, 2, 28), true},
        {F::mes, en(2025, 12, 31), true},     {F::anio, en(2026, 1, 1), false},
        {F::anio, en(2025, 12, 31), true},
    };
    for (const auto& c : casos) {
        PeriodoErp p = periodo(c.filtro, c.referencia);
        EXPECT_EQ(p.puedeAvanzar(ahora), c.puede)
            << toText(c.filtro).toStdString() << " " << c.referencia.toString(Qt::ISODate).toStdString();
        // Copied before the attempt, to show that a refused step returns false and leaves the
        // reference untouched.
        PeriodoErp sinCambio = p;
        if (!c.puede) {
            EXPECT_FALSE(p.avanzar(ahora));
            EXPECT_EQ(p.fechaReferencia, sinCambio.fechaReferencia);
        }
    }
    // January 2024 is long past, so only filtroTodos blocks the forward step here. Stepping back
    // clears the flag and moves in the same call, from the reference kept underneath: 1 January
    // 2024 becomes 1 December 2023.
    PeriodoErp historico = periodo(F::mes, en(2024, 1, 1));
    historico.filtroTodos = true;
    EXPECT_FALSE(historico.puedeAvanzar(ahora));
    EXPECT_EQ(historico.etiqueta(ahora), u"Histórico Completo");
    historico.retroceder();
    EXPECT_FALSE(historico.filtroTodos);
    EXPECT_EQ(historico.fechaReferencia, en(2023, 12, 1));
}

TEST(ErpPeriodoTest, ACustomRangeIsClampedToNowAndStepsByItsOwnLength) {
    const QDateTime ahora = en(2026, 3, 11, 10);
    PeriodoErp p;
    p.fechaReferencia = ahora;
    // Choosing a custom range must switch off the full-history view, so the flag starts on.
    p.filtroTodos = true;
    // A start after the end: both at the end, which is now at the latest.
    p.setPeriodoPersonalizado(en(2026, 4, 2), en(2026, 3, 20), ahora);
    EXPECT_EQ(p.filtro, ErpPeriodoFiltro::periodo);
    EXPECT_FALSE(p.filtroTodos);
    EXPECT_EQ(p.fechaInicio, ahora);
    EXPECT_EQ(p.fechaFin, ahora);

    // From 1 to 7 March is a length of six days, and both ends move by it: back gives 23 February
    // to 1 March. Neighbouring ranges therefore share their boundary day.
    p.setPeriodoPersonalizado(en(2026, 3, 1), en(2026, 3, 7), ahora);
    EXPECT_TRUE(p.puedeAvanzar(ahora));
    p.retroceder();
    EXPECT_EQ(p.fechaInicio, en(2026, 2, 23));
    EXPECT_EQ(p.fechaFin, en(2026, 3, 1));
    EXPECT_EQ(p.etiqueta(ahora), u"23 feb 2026 - 1 mar 2026");
    // Forward twice: the second would end after now, so it ends now and keeps its six days.
    ASSERT_TRUE(p.avanzar(ahora));
    EXPECT_EQ(p.fechaFin, en(2026, 3, 7));
    ASSERT_TRUE(p.avanzar(ahora));
    EXPECT_EQ(p.fechaFin, ahora);
    // The full step would have ended on 13 March. Pulled back to 11 March 10:00, the end takes the
    // start with it, to 5 March 10:00, so the length survives and the limits pick up the clock's
    // time of day.
    EXPECT_EQ(p.fechaInicio, en(2026, 3, 5, 10));
    // A range that ends earlier today may still step.
    EXPECT_TRUE(p.puedeAvanzar(ahora.addSecs(3600)));

    // Across the turn of the year.
    p.setPeriodoPersonalizado(en(2025, 12, 29, 15), en(2026, 1, 4), ahora);
    EXPECT_EQ(p.etiqueta(ahora), u"29 dic 2025 - 4 ene 2026");
    // The start keeps its own time, 15:00, while the end is stretched to the last millisecond of
    // its day, so entries made during 4 January fall inside the range.
    EXPECT_EQ(p.rango(), (std::pair{en(2025, 12, 29, 15), en(2026, 1, 4, 23, 59, 59, 999)}));

    // A custom period whose limits were never set has no length to step by. It cannot advance,
    // stepping back leaves the reference alone, and the label falls back to a general text.
    PeriodoErp sinLimites;
    sinLimites.filtro = ErpPeriodoFiltro::periodo;
    sinLimites.fechaReferencia = en(2026, 2, 15);
    EXPECT_FALSE(sinLimites.puedeAvanzar(ahora));
    EXPECT_EQ(sinLimites.etiqueta(ahora), u"Período Personalizado");
    sinLimites.retroceder();
    EXPECT_EQ(sinLimites.fechaReferencia, en(2026, 2, 15));

    PeriodoErp futuro = periodo(ErpPeriodoFiltro::dia, en(2025, 1, 1));
    futuro.filtroTodos = true;
    // A reference after now becomes now, and setting one also leaves the full-history view. A past
    // reference is kept to the minute.
    futuro.setFechaReferencia(en(2027, 1, 1, 8), ahora);
    EXPECT_EQ(futuro.fechaReferencia, ahora);
    EXPECT_FALSE(futuro.filtroTodos);
    futuro.setFechaReferencia(en(2026, 3, 2, 17, 45), ahora);
    EXPECT_EQ(futuro.fechaReferencia, en(2026, 3, 2, 17, 45));
}

// Week numbers follow the ISO rule: Monday to Sunday, numbered in the year that holds the
// Thursday. The week of 28 December 2026 has its Thursday on 31 December, so 1 January 2027 is
// still in week 53. The week of 30 December 2024 has its Thursday on 2 January, so it is already
// week 1.
TEST(ErpPeriodoTest, LabelsNameTheDayWeekMonthAndYearAcrossYearTurns) {
    using F = ErpPeriodoFiltro;
    // Just after midnight, so "Ayer" has to come from calendar days: 10 March 23:00 is only an
    // hour and a half earlier.
    const QDateTime ahora = en(2026, 3, 11, 0, 30);
    const struct {
        F filtro;
        QDateTime referencia;
        const char* etiqueta;
    } casos[] = {
        {F::dia, en(2026, 3, 11, 0, 10), "Hoy (11 mar)"},
        {F::dia, en(2026, 3, 10, 23), "Ayer (10 mar)"},
        {F::dia, en(2026, 3, 9, 23), "lun, 9 mar 2026"},
        {F::semana, en(2025, 12, 29), "Semana 1 (29 dic - 4 ene)"},
        {F::semana, en(2026, 1, 4, 22), "Semana 1 (29 dic - 4 ene)"},
        {F::semana, en(2026, 1, 5), "Semana 2 (5 ene - 11 ene)"},
        {F::semana, en(2027, 1, 1), "Semana 53 (28 dic - 3 ene)"}, // 2026 begins on a Thursday
        {F::semana, en(2021, 1, 3), "Semana 53 (28 dic - 3 ene)"}, // 2020: a leap year beginning on a Wednesday
        {F::semana, en(2022, 1, 2), "Semana 52 (27 dic - 2 ene)"},
        {F::semana, en(2024, 12, 31), "Semana 1 (30 dic - 5 ene)"},
        {F::mes, en(2026, 1, 15), "Enero 2026"},
        {F::mes, en(2025, 9, 30), "Septiembre 2025"},
        {F::anio, en(2025, 6, 1), "2025"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(periodo(c.filtro, c.referencia).etiqueta(ahora), QString::fromUtf8(c.etiqueta))
            << c.referencia.toString(Qt::ISODate).toStdString();
    }
}

TEST(ErpPeriodoTest, TheStateHolderClampsToTheClockAndNotifiesNothingForAStepItCannotTake) {
    // The state's methods take no moment and read the clock themselves, so this must be in place
    // before the state is used and stay alive to the end of the test.
    core::ScopedFixedClock reloj(en(2026, 3, 11, 10));
    ErpEstado estado(en(2026, 3, 11, 9));
    estado.setFiltroTodos();
    EXPECT_TRUE(estado.filtroTodos());
    EXPECT_EQ(estado.etiquetaRangoActivo(), u"Histórico Completo");
    // Choosing a kind of period leaves the full-history view and keeps the reference, still 11
    // March 09:00, hence the label for today below.
    estado.setFiltroPeriodo(ErpPeriodoFiltro::dia);
    EXPECT_FALSE(estado.puedeAvanzarPeriodo());
    EXPECT_FALSE(estado.avanzarPeriodo());
    EXPECT_EQ(estado.etiquetaRangoActivo(), u"Hoy (11 mar)");
    estado.retrocederPeriodo();
    EXPECT_EQ(estado.etiquetaRangoActivo(), u"Ayer (10 mar)");
    EXPECT_TRUE(estado.avanzarPeriodo());
    // One day back and one forward returns to 09:00 exactly. The clamp does not interfere, since
    // 09:00 is before the clock's 10:00.
    EXPECT_EQ(estado.fechaReferencia(), en(2026, 3, 11, 9));
    estado.setFechaReferencia(en(2026, 5, 1));
    EXPECT_EQ(estado.fechaReferencia(), en(2026, 3, 11, 10));
    EXPECT_EQ(toText(ErpStatus::loaded), u"ErpStatus.loaded");
    EXPECT_EQ(toText(ErpPeriodoFiltro::anio), u"ErpPeriodoFiltro.anio");
}

// Holds static helpers and no data, so each test builds its own state and nothing carries over
// between tests.
class ErpCifrasTest : public ::testing::Test {
protected:
    // The entry itself has no group. Which groups it concerns follows from the parts alone, each
    // giving a group, a percentage and an amount.
    static ErpTransaccion reparto(const char* id, const char* tipo, double monto, const char* metodo,
                                  std::vector<domain::ProrrateoItem> partes) {
        auto t = asiento(id, tipo, monto, metodo, std::nullopt, "prorrateo");
        t.distribucionProrrateo = std::move(partes);
        return t;
    }
    // The amount is positive both ways. The direction is carried only by the second tag, so a
    // transfer out and its counterpart differ in group and tag, not in sign.
    static ErpTransaccion traspaso(const char* id, double monto, const char* grupo, bool entrada) {
        auto t = asiento(id, "transferencia", monto, "transferencia", QString::fromLatin1(grupo));
        t.etiquetas = {QStringLiteral("transferencia"),
                       entrada ? QStringLiteral("traspaso_entrada") : QStringLiteral("traspaso_salida")};
        return t;
    }
    // The same lists and period in a state that computes everything afresh.
    static void igualQueRecienHecho(const ErpEstado& e) {
        // Only the kind of period, the reference and the group are carried over, not custom limits
        // or filtroTodos, so use this on states with a day, week, month or year period. Amounts
        // are compared for exact equality, which holds when both states run the same sums over the
        // same lists in the same order.
        ErpEstado fresco(e.fechaReferencia());
        fresco.setDatos(e.grupos(), e.categorias(), e.transacciones());
        fresco.setFiltroPeriodo(e.filtroPeriodo());
        fresco.seleccionarGrupo(e.idGrupo());
        EXPECT_EQ(e.totalGastosPeriodo(), fresco.totalGastosPeriodo());
        EXPECT_EQ(e.balanceNetoPeriodo(), fresco.balanceNetoPeriodo());
        EXPECT_EQ(e.montosPorCategoriaIngresos(), fresco.montosPorCategoriaIngresos());
        EXPECT_EQ(e.montosPorCategoriaGastos(), fresco.montosPorCategoriaGastos());
        // The breakdown takes its group as an argument, so the selected one is passed explicitly.
        // The outflows below are compared by number of concepts, not by their totals.
        EXPECT_EQ(e.desglosePorMetodoPago(e.idGrupo()), fresco.desglosePorMetodoPago(e.idGrupo()));
        EXPECT_EQ(e.salidasCajaAgrupadasPorConcepto().size(), fresco.salidasCajaAgrupadasPorConcepto().size());
    }
};

TEST_F(ErpCifrasTest, ASplitCountsTheSelectedGroupsShareAndTheWholeAmountConsolidated) {
    const QString a = QStringLiteral("A");
    ErpEstado e(en(2026, 3, 15));
    e.setDatos(
        {}, {},
        {
            // An expense of neither group, split 60/40 between A and B.
            reparto("r", "gasto", 1000, "tarjeta", {{a, {}, 60, 600}, {QStringLiteral("B"), {}, 40, 400}}),
            // Thirds of 10.01: A holds 33.33 % of it.
            reparto(
                "t", "gasto", 10.01, "efectivo",
                {{a, {}, 33.33, 3.34}, {QStringLiteral("B"), {}, 33.33, 3.34}, {QStringLiteral("C"), {}, 33.34, 3.33}}),
            reparto("i", "ingreso", 200.50, "SPEI", {{a, {}, 50, 100.25}, {QStringLiteral("B"), {}, 50, 100.25}}),
            asiento("g", "gasto", 0.01, "efectivo", a),
            asiento("otro", "gasto", 99, "efectivo", QStringLiteral("B")),
        });
    // No group means the consolidated view. Its expenses are 1000 + 10.01 + 0.01 + 99 = 1109.02,
    // and 200.50 less that is -908.52. For A the expenses are 600 + 3.34 + 0.01 = 603.35, leaving
    // out the 99 that belongs to B.
    const struct {
        std::optional<QString> grupo;
        double gastos;
        double neto;
        std::vector<Par> desglose;
    } casos[] = {
        {std::nullopt, 1109.02, -908.52, {{"efectivo", -109.02}, {"transferencia", 200.50}, {"tarjeta", -1000}}},
        // -600 by card (60 % of 1000), -(3.34 + 0.01) cash (33.33 % of 10.01 is 3.336...), +100.25 by transfer.
        {a, 603.35, -402.85, {{"efectivo", -3.35}, {"transferencia", 100.25}, {"tarjeta", -600}}},
    };
    // The same state serves both rows, so the second also shows that selecting a group renews
    // figures already read.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.grupo.value_or(QStringLiteral("Total")).toStdString());
        e.seleccionarGrupo(c.grupo);
        EXPECT_DOUBLE_EQ(e.totalGastosPeriodo(), c.gastos);
        EXPECT_DOUBLE_EQ(e.balanceNetoPeriodo(), c.neto);
        // Unlike the two checks above, which allow a tiny floating-point difference, this compares
        // the amounts exactly. A's share of 10.01 must therefore be rounded to cents, 3.34 and not
        // 3.336.
        EXPECT_EQ(e.desglosePorMetodoPago(c.grupo), c.desglose);
        igualQueRecienHecho(e);
    }
}

TEST_F(ErpCifrasTest, TransfersCountOnlyInAGroupsBreakdownInwardPlusOutwardMinus) {
    ErpEstado e(en(2026, 3, 15));
    // The second inward transfer has no outward counterpart. If transfers were merely cancelling
    // out, the consolidated line would show 10.50, so its zero proves that they are left out.
    e.setDatos({}, {},
               {traspaso("sale", 150, "A", false), traspaso("entra", 150, "B", true),
                traspaso("entra2", 10.50, "A", true),
                asiento("ing", "ingreso", 0.01, "efectivo", QStringLiteral("A"))});
    EXPECT_EQ(e.desglosePorMetodoPago(), (std::vector<Par>{{"efectivo", 0.01}, {"transferencia", 0}, {"tarjeta", 0}}));
    // For A, -150 out and +10.50 in give -139.50. No group is selected in the state: the argument
    // alone decides whose breakdown this is.
    EXPECT_EQ(e.desglosePorMetodoPago(QStringLiteral("A")),
              (std::vector<Par>{{"efectivo", 0.01}, {"transferencia", -139.50}, {"tarjeta", 0}}));
    EXPECT_EQ(e.desglosePorMetodoPago(QStringLiteral("B")),
              (std::vector<Par>{{"efectivo", 0}, {"transferencia", 150}, {"tarjeta", 0}}));
    // Neither an income nor an expense: no period figure counts them.
    EXPECT_DOUBLE_EQ(e.totalGastosPeriodo(), 0);
    EXPECT_DOUBLE_EQ(e.balanceNetoPeriodo(), 0.01);
}

// Matching ignores case and works on part of the text, so "Banca móvil" is a transfer and
// "Terminal" with spaces around it a card. Text that fits neither falls to cash, and "credito"
// alone is not enough for a card.
TEST_F(ErpCifrasTest, MethodTextsFallIntoCashCardOrTransfer) {
    const struct {
        const char* metodo;
        // Also the index into the breakdown, whose three lines come in this fixed order even when
        // their amount is zero.
        int cuenta; // 0 efectivo, 1 transferencia, 2 tarjeta
    } casos[] = {
        {"Tarjeta de Crédito Visa", 2},
        {"TARJETA", 2},
        {"Credit Card", 2},
        {" Terminal ", 2},
        {"Transferencia bancaria", 1},
        {"SPEI", 1},
        {"Banca móvil", 1},
        {"efectivo", 0},
        {"credito", 0},
        {"", 0},
        {"vales", 0},
    };
    for (const auto& c : casos) {
        ErpEstado e(en(2026, 3, 15));
        e.setDatos({}, {}, {asiento("x", "ingreso", 10.50, c.metodo)});
        std::vector<Par> esperado = {{"efectivo", 0}, {"transferencia", 0}, {"tarjeta", 0}};
        esperado[c.cuenta].second = 10.50;
        EXPECT_EQ(e.desglosePorMetodoPago(), esperado) << c.metodo;
    }
}

TEST_F(ErpCifrasTest, OutflowsGroupByConceptWhateverTheCaseAndSpacing) {
    // An entry with an explicit concept needs no cash tags to be counted.
    auto conConcepto = [](const char* id, double monto, const char* concepto) {
        auto t = asiento(id, "gasto", monto);
        t.conceptoAgrupacion = QString::fromUtf8(concepto);
        return t;
    };
    // Has no explicit concept, so the description has to supply one. The tags decide whether the
    // entry counts as an outflow at all.
    auto deCaja = [](const char* id, double monto, const char* descripcion, bool etiqueta) {
        auto t = asiento(id, "gasto", monto);
        t.descripcion = QString::fromUtf8(descripcion);
        if (etiqueta) {
            t.etiquetas = {QStringLiteral("pos_auto"), QStringLiteral("movimiento_caja")};
        }
        return t;
    };
    auto repartida = reparto("rep", "gasto", 100, "efectivo", {{QStringLiteral("A"), {}, 25, 25}});
    repartida.conceptoAgrupacion = QStringLiteral("gas");
    ErpEstado e(en(2026, 3, 15));
    e.setDatos({}, {},
               {conConcepto("1", 10.50, "Hielo  para Bebidas"), conConcepto("2", 0.01, " hielo para\tbebidas "),
                deCaja("3", 40, "Salida de caja: hielo", true), deCaja("4", 300, "Salida de caja: hielo", false),
                deCaja("5", 7, "  ", true), repartida, asiento("6", "ingreso", 500)});
    const auto& salidas = e.salidasCajaAgrupadasPorConcepto();
    // Concepts come largest total first: 100, 40, 10.51, 7. The size is asserted because the lines
    // below index into the list.
    ASSERT_EQ(salidas.size(), 4u);
    EXPECT_EQ(salidas[0].concepto, u"gas");
    EXPECT_DOUBLE_EQ(salidas[0].total, 100);
    EXPECT_EQ(salidas[1].concepto, u"hielo");
    EXPECT_DOUBLE_EQ(salidas[1].total, 40);
    EXPECT_EQ(salidas[2].concepto, u"Hielo  para Bebidas");
    EXPECT_EQ(salidas[2].cantidad, 2);
    EXPECT_DOUBLE_EQ(salidas[2].total, 10.51);
    // The tagged entry with a blank description still counts, under this general name.
    EXPECT_EQ(salidas[3].concepto, u"Sin concepto");
    // Only the split entry concerns A, with 25 % of 100. The others have no group and drop out, so
    // a single concept remains.
    e.seleccionarGrupo(QStringLiteral("A"));
    ASSERT_EQ(e.salidasCajaAgrupadasPorConcepto().size(), 1u);
    EXPECT_DOUBLE_EQ(e.salidasCajaAgrupadasPorConcepto()[0].total, 25);
}

TEST_F(ErpCifrasTest, IncomeByMainCategoryAndTheMainCategoriesOfEachKind) {
    ErpCategoria ventas;
    ventas.idCategoriaErp = QStringLiteral("ventas");
    ventas.tipo = QStringLiteral("ingreso");
    // Copied from the parent to share its type, then made a subcategory by naming that parent.
    ErpCategoria propinas = ventas;
    propinas.idCategoriaErp = QStringLiteral("propinas");
    propinas.idCategoriaPadre = QStringLiteral("ventas");
    // Its type is not set, and the default places it among the expense categories, as the last
    // checks show.
    ErpCategoria renta;
    renta.idCategoriaErp = QStringLiteral("renta");
    renta.idGrupo = QStringLiteral("B");
    ErpCategoria huerfana = ventas;
    huerfana.idCategoriaErp = QStringLiteral("sin-padre");
    // A parent that is present but empty counts as no parent, so this is a main category.
    huerfana.idCategoriaPadre = QString();
    auto ingreso = [](const char* id, double monto, std::optional<QString> categoria) {
        auto t = asiento(id, "ingreso", monto);
        t.idCategoriaErp = std::move(categoria);
        return t;
    };
    ErpEstado e(en(2026, 3, 15));
    // Tips roll up into their parent: 0.01 + 100 = 100.01 under "ventas". Income without a
    // category goes to "sin_categoria", and an id found in no category, "borrada", keeps its
    // amount under that id instead of being lost. The result runs from the largest amount to the
    // smallest.
    e.setDatos({}, {ventas, propinas, renta, huerfana},
               {ingreso("1", 0.01, QStringLiteral("propinas")), ingreso("2", 10.50, std::nullopt),
                ingreso("3", 100, QStringLiteral("ventas")), ingreso("4", 5, QStringLiteral("borrada"))});
    EXPECT_EQ(e.montosPorCategoriaIngresos(),
              (std::vector<Par>{{"ventas", 100.01}, {"sin_categoria", 10.50}, {"borrada", 5}}));
    // Propinas is missing because it has a parent.
    ASSERT_EQ(e.categoriasPrincipalesIngresos().size(), 2u);
    EXPECT_EQ(e.categoriasPrincipalesIngresos()[1].idCategoriaErp, u"sin-padre");
    e.seleccionarGrupo(QStringLiteral("A"));
    ASSERT_EQ(e.categoriasPrincipalesGastos().size(), 1u); // whatever the selected group
    EXPECT_EQ(e.categoriasPrincipalesGastos()[0].idCategoriaErp, u"renta");
}

TEST_F(ErpCifrasTest, AnEmptyLedgerHasZeroFiguresAndStillTheThreeMethods) {
    ErpEstado e(en(2026, 3, 15));
    EXPECT_DOUBLE_EQ(e.totalGastosPeriodo(), 0);
    EXPECT_DOUBLE_EQ(e.balanceNetoPeriodo(), 0);
    EXPECT_TRUE(e.montosPorCategoriaIngresos().empty());
    EXPECT_TRUE(e.salidasCajaAgrupadasPorConcepto().empty());
    EXPECT_TRUE(e.categoriasPrincipalesGastos().empty());
    const std::vector<Par> ceros = {{"efectivo", 0}, {"transferencia", 0}, {"tarjeta", 0}};
    EXPECT_EQ(e.desglosePorMetodoPago(), ceros);
    // A group that appears in no entry gets the same three zero lines, not an empty list.
    EXPECT_EQ(e.desglosePorMetodoPago(QStringLiteral("A")), ceros);
}

TEST_F(ErpCifrasTest, KeptFiguresFollowEveryChangeOfListPeriodAndGroup) {
    ErpEstado e(en(2026, 3, 15));
    e.setDatos({}, {}, {asiento("a", "gasto", 10.50, "efectivo", QStringLiteral("A"))});
    // Read before each change so that a figure already exists when the data moves under it.
    // Without these reads a figure that was not renewed would go unnoticed.
    EXPECT_DOUBLE_EQ(e.totalGastosPeriodo(), 10.50);
    // In the breakdown an expense is negative, while the expense total just above is positive.
    EXPECT_EQ(e.desglosePorMetodoPago()[0].second, -10.50);
    auto nueva = asiento("b", "ingreso", 0.01, "tarjeta", QStringLiteral("B"));
    e.insertarTransaccionAlFrente(nueva);
    EXPECT_DOUBLE_EQ(e.balanceNetoPeriodo(), -10.49);
    EXPECT_EQ(e.desglosePorMetodoPago()[2].second, 0.01);
    igualQueRecienHecho(e);
    nueva.monto = 20;
    // The id "b" is already in the list, so the entry is replaced rather than added: 20 - 10.50 =
    // 9.50. Adding it would give 9.51.
    e.ponerTransaccion(nueva);
    EXPECT_DOUBLE_EQ(e.balanceNetoPeriodo(), 9.50);
    igualQueRecienHecho(e);
    e.seleccionarGrupo(QStringLiteral("B"));
    // The only expense belongs to A, so none is left for B.
    EXPECT_DOUBLE_EQ(e.totalGastosPeriodo(), 0);
    igualQueRecienHecho(e);
    e.setFiltroPeriodo(ErpPeriodoFiltro::dia);
    // The entries are dated 10 March, so with a one-day period on 11 March nothing remains to
    // count.
    e.setFechaReferencia(en(2026, 3, 11));
    EXPECT_DOUBLE_EQ(e.balanceNetoPeriodo(), 0);
    igualQueRecienHecho(e);
}

} // namespace
} // namespace korvel::ui
