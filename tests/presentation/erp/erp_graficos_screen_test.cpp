// The console's charts screen offscreen with real clicks, drags and keys: reached from the drawer, the summary
// cards' values, colours and captions, the trend's mode switch, tooltips and selected point, the chips and the
// pickers they open, the group and period followed by every figure, the comparison's shared scale, the
// payment methods, reload and F5 with their busy state and a failed load, a profile without a business, and a
// feed that never rebuilds the screen. Screenshots of the main states.

#include "app/core/utils/clock.h"
#include "app/presentation/providers/erp_graficos_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/consola/erp_drawer.h"
#include "app/presentation/screens/erp/dashboard/erp_dashboard_screen.h"
#include "app/presentation/screens/erp/graficos/erp_graficos_screen.h"
#include "app/presentation/screens/erp/graficos/estilo_graficos.h"
#include "app/presentation/screens/erp/graficos/grafica_comparativa_grupos.h"
#include "app/presentation/screens/erp/graficos/grafica_metodos_pago.h"
#include "app/presentation/screens/erp/graficos/grafica_tendencia_flujo.h"
#include "app/presentation/screens/erp/graficos/graficos_kpi_summary.h"
#include "app/presentation/screens/erp/widgets/chips_periodo_erp.h"
#include "app/presentation/screens/erp/widgets/erp_fecha_sub_bar.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/charts/barra_proporcion.h"
#include "app/presentation/widgets/charts/grafica_dos_series.h"
#include "app/presentation/widgets/page_stack.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/libro_erp_en_memoria.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <atomic>

namespace korvel::ui::erp {
namespace {

using namespace std::chrono_literals;
using domain::ErpTransaccion;
using domain::GrupoNegocio;
using test::waitUntil;

// Clicks the centre unless a point is given; QPoint(0, 0) counts as null, so the top left corner
// cannot be asked for. A null widget fails the test but only leaves this helper, and the caller
// goes on.
void clic(QWidget* w, QPoint donde = {}) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, donde.isNull() ? w->rect().center() : donde);
}

// The month comes last because it is nearly always March 2026, the month of the fixture's fixed
// clock.
QDateTime en(int d, int h = 12, int m = 3) {
    return QDateTime(QDate(2026, m, d), QTime(h, 0));
}

GrupoNegocio grupo(const QString& id, const QString& nombre, int orden) {
    GrupoNegocio g;
    g.idGrupo = id;
    g.idNegocio = QStringLiteral("n1");
    g.nombre = nombre;
    g.orden = orden;
    g.color = QStringLiteral("#3B82F6");
    g.icono = QStringLiteral("store");
    return g;
}

// The counter is static, so ids stay unique across all the tests of the run. An entry outside any
// group passes std::nullopt as idGrupo.
ErpTransaccion entrada(const QString& tipo, double monto, const QDateTime& fecha, std::optional<QString> idGrupo,
                       const QString& metodo = QStringLiteral("efectivo")) {
    static int n = 0;
    ErpTransaccion t;
    t.idTransaccion = QStringLiteral("e%1").arg(++n);
    t.idNegocio = QStringLiteral("n1");
    t.tipo = tipo;
    t.monto = monto;
    t.fecha = fecha;
    t.idGrupo = std::move(idGrupo);
    t.metodoPago = metodo;
    return t;
}

// A ledger in memory that counts its loads, and can hold one or fail it.
class LibroContado : public test::LibroEnMemoria {
public:
    std::atomic<int> cargas{0};
    std::atomic<int> forzadas{0};
    std::atomic<bool> retener{false};
    std::atomic<bool> fallar{false};

    std::vector<ErpTransaccion> getTransacciones(const QString& id, bool force) override {
        // Counted before the hold and the failure, so held and failed loads are in the totals too.
        ++cargas;
        if (force) {
            ++forzadas;
        }
        // Waits in steps of 5 ms until the test clears the flag, 2000 times at most, so a test
        // that stops early delays the load by about ten seconds and does not hang it.
        for (int i = 0; retener && i < 2000; ++i) {
            QThread::msleep(5);
        }
        // Read after the hold, which lets a test hold a load, decide that it must fail and then
        // release it.
        if (fallar) {
            throw std::runtime_error("sin red");
        }
        return LibroEnMemoria::getTransacciones(id, force);
    }
};

const QString kIngreso = QStringLiteral("ingreso");
const QString kGasto = QStringLiteral("gasto");

// Call order in a test: fill the ledger with datosDemo(), then arrancar(), which creates the
// provider and the console, walks to the charts screen and sets pantalla. Before that, pantalla is
// null and erp is empty.
class GraficosTest : public ::testing::Test {
protected:
    // The clock is fixed at Wednesday 11 March 2026 before anything else exists, so the current
    // day, week and month are the same on every run.
    GraficosTest() : reloj(QDateTime(QDate(2026, 3, 11), QTime(10, 0))) {}
    void SetUp() override {
        libro = std::make_shared<LibroContado>();
        registro = std::make_shared<RegistroConsolaErp>();
        graficos = std::make_shared<ErpGraficosProvider>();
    }
    void TearDown() override {
        // The console goes first, so its screens are destroyed while the fixture still holds the
        // provider they listen to.
        consola.reset();
        erp.reset();
    }
    // Figures chosen to be told apart. March's income is 1,500 + 800 + 999.99 = 3,299.99 and its
    // expenses 350.25 + 120.50 + 2,000 = 2,470.75. The transfer of 400 belongs to neither, one
    // income has no group, and g3 has entries only in February.
    void datosDemo() {
        libro->grupos = {grupo(QStringLiteral("g1"), QStringLiteral("Cocina"), 1),
                         grupo(QStringLiteral("g2"), QStringLiteral("Barra"), 2),
                         grupo(QStringLiteral("g3"), QStringLiteral("Eventos"), 3)};
        libro->transacciones = {
            entrada(kIngreso, 1500.00, en(10, 20), QStringLiteral("g1"), QStringLiteral("tarjeta")),
            entrada(kGasto, 350.25, en(10, 9), QStringLiteral("g1"), QStringLiteral("Tarjeta")),
            entrada(QStringLiteral("transferencia"), 400.00, en(9, 18), QStringLiteral("g2")),
            entrada(kGasto, 120.50, en(9, 11), QStringLiteral("g2"), QString()),
            entrada(kIngreso, 800.00, en(6), QStringLiteral("g2")),
            entrada(kGasto, 2000.00, en(3), QStringLiteral("g1"), QStringLiteral("transferencia")),
            entrada(kIngreso, 999.99, en(2), std::nullopt),
            entrada(kGasto, 5000.00, en(20, 12, 2), QStringLiteral("g3")), // February
        };
    }
    void arrancar(int ancho = 1000, std::optional<QString> negocio = QStringLiteral("n1")) {
        erp = std::make_shared<ErpProvider>(libro);
        // The factory runs when the drawer opens the entry, and calls servicios() again then; the
        // screen gets the fixture's graficos, so a test can watch the same provider that the
        // screen feeds.
        registro->registrarPantalla(EntradaConsola::graficos,
                                    [this] { return new ErpGraficosScreen(servicios(), graficos); });
        // Set before the console is built, since its session service reads this member whenever it
        // is asked for the active business.
        idNegocio = std::move(negocio);
        consola = std::make_unique<ConsolaErpScreen>(servicios());
        consola->resize(ancho, 1400);
        consola->show();
        // Without a business no load ever starts, so waiting for one would run into the timeout.
        if (idNegocio) {
            ASSERT_TRUE(waitUntil([&] { return erp->status() == ErpStatus::loaded; }, 10s));
        }
        clic(consola->dashboard()->findChild<QToolButton*>(QStringLiteral("menuErp")));
        ASSERT_TRUE(consola->drawerAbierto());
        // Taken before the click: the status is already loaded from the console's own load, so
        // only a higher count proves that the charts screen's load has started.
        const int cargasAntes = libro->cargas;
        clic(consola->drawer()->boton(EntradaConsola::graficos));
        // The pointer is borrowed from the console's page stack and is valid only while the
        // console lives.
        pantalla = qobject_cast<ErpGraficosScreen*>(consola->pila()->top());
        ASSERT_NE(pantalla, nullptr);
        if (idNegocio) {
            // The screen's own load after its first frame.
            ASSERT_TRUE(
                waitUntil([&] { return libro->cargas > cargasAntes && erp->status() == ErpStatus::loaded; }, 10s));
        }
        // Key presses such as F5 need an active window, so the tests get the console only once it
        // is active.
        consola->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(consola.get()));
    }
    // Called once for the console and again for the charts screen; both get the same provider and
    // registry, so a change made through erp reaches either.
    ConsolaErpServicios servicios() {
        ConsolaErpServicios s;
        s.sesion.idNegocioActivo = [this] { return idNegocio; };
        s.erp = erp;
        s.registro = registro;
        return s;
    }
    // The tests index this list: 0 is the title, 1 the value, 2 the caption, 3 the colour role and
    // 4 the icon.
    QStringList tarjeta(int i) {
        TarjetaKpi* t = pantalla->resumen()->tarjeta(i);
        return {t->titulo(), t->valor(), t->pie(), t->color(), t->icono()};
    }
    // What a person sees once the pending layouts ran.
    void foto(const QString& nombre) {
        QCoreApplication::sendPostedEvents();
        test::saveScreenshot(*consola, nombre);
    }
    // Gives the class name of the open sheet's content, and also closes the sheet and waits until
    // none is visible, so the next click lands on the screen and not on the sheet.
    QString pickerAbierto() {
        // Sheets already waiting for deletion are removed first, so one closed earlier is not
        // taken for an open one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BottomSheet* hoja = nullptr;
        for (auto* h : consola->window()->findChildren<BottomSheet*>()) {
            if (h->isVisible()) {
                hoja = h;
            }
        }
        if (hoja == nullptr || hoja->content() == nullptr) {
            return {};
        }
        // Read before finish(), while the content is certain to exist. The meta-object's name
        // carries the namespaces, so the expected names are written in full.
        const QString nombre = QString::fromLatin1(hoja->content()->metaObject()->className());
        hoja->finish();
        waitUntil(
            [&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                for (auto* h : consola->window()->findChildren<BottomSheet*>()) {
                    if (h->isVisible()) {
                        return false;
                    }
                }
                return true;
            },
            5s);
        return nombre;
    }

    // Declared first, so it is destroyed last: the providers and the console never outlive the
    // fixed time.
    core::ScopedFixedClock reloj;
    std::shared_ptr<LibroContado> libro;
    std::shared_ptr<RegistroConsolaErp> registro;
    std::shared_ptr<ErpGraficosProvider> graficos;
    std::shared_ptr<ErpProvider> erp;
    std::optional<QString> idNegocio;
    std::unique_ptr<ConsolaErpScreen> consola;
    ErpGraficosScreen* pantalla = nullptr;
};

TEST_F(GraficosTest, FromTheDrawerTheCardsShowTheMonthOfTheWholeBusiness) {
    datosDemo();
    arrancar();
    EXPECT_EQ(consola->entradaActual(), EntradaConsola::graficos);
    EXPECT_EQ(pantalla->botonMenu()->toolTip(), QStringLiteral("Menú ERP"));
    EXPECT_EQ(pantalla->botonRecargar()->toolTip(), QStringLiteral("Recargar"));
    EXPECT_EQ(pantalla->chips()->seleccionado(), 2);
    EXPECT_TRUE(pantalla->chips()->chip(2)->property("seleccionado").toBool());

    // March only (February's 5,000 stays out), transfers nowhere; a method stored as "Tarjeta" keeps its case.
    EXPECT_EQ(tarjeta(0), (QStringList{QStringLiteral("TOTAL INGRESOS"), QStringLiteral("$3,299.99"),
                                       QStringLiteral("Entradas acumuladas"), QStringLiteral("exito"),
                                       QStringLiteral("trending_up")}));
    EXPECT_EQ(tarjeta(1), (QStringList{QStringLiteral("TOTAL EGRESOS"), QStringLiteral("$2,470.75"),
                                       QStringLiteral("Gastos y compras"), QStringLiteral("peligro"),
                                       QStringLiteral("trending_down")}));
    // 3,299.99 - 2,470.75 = 829.24, and the margin below is that over the income, 829.24 /
    // 3,299.99 = 25.1 %.
    EXPECT_EQ(tarjeta(2), (QStringList{QStringLiteral("UTILIDAD NETA"), QStringLiteral("$829.24"),
                                       QStringLiteral("Superávit operativo"), QStringLiteral("primarioClaro"),
                                       QStringLiteral("account_balance_wallet")}));
    EXPECT_EQ(tarjeta(3), (QStringList{QStringLiteral("MARGEN OPERATIVO"), QStringLiteral("25.1 %"),
                                       QStringLiteral("Rendimiento sobre ventas"), QStringLiteral("violetaClaro"),
                                       QStringLiteral("pie_chart")}));

    GraficaTendenciaFlujo* t = pantalla->tendencia();
    // One point per day with income or expenses: the 2nd, 3rd, 6th, 9th and 10th. Days without
    // entries leave no gap point.
    ASSERT_EQ(t->puntos().size(), 5u);
    EXPECT_EQ(t->puntos().front().etiqueta, QStringLiteral("2 mar"));
    EXPECT_EQ(t->puntos().back().etiqueta, QStringLiteral("10 mar"));
    EXPECT_TRUE(t->textoVacio()->isHidden());
    EXPECT_TRUE(t->franja()->isHidden());
    EXPECT_EQ(t->grafica()->height(), GraficaTendenciaFlujo::kAltoGrafica);

    // Only expenses count here: the card income of 1,500 is not in the 350.25. The rows are
    // expected in the order in which the ledger lists its expenses, not by amount, and the entry
    // stored without a method falls under EFECTIVO.
    const auto& metodos = pantalla->metodos()->filas();
    ASSERT_EQ(metodos.size(), 3u);
    EXPECT_EQ(metodos[0].nombre->text(), QStringLiteral("TARJETA"));
    EXPECT_EQ(metodos[0].claveIcono, QStringLiteral("credit_card"));
    EXPECT_EQ(metodos[0].monto->text(), QStringLiteral("$350.25 (14.2%)"));
    EXPECT_EQ(metodos[1].nombre->text(), QStringLiteral("EFECTIVO"));
    EXPECT_EQ(metodos[1].claveIcono, QStringLiteral("payments"));
    EXPECT_EQ(metodos[1].monto->text(), QStringLiteral("$120.50 (4.9%)"));
    EXPECT_EQ(metodos[2].nombre->text(), QStringLiteral("TRANSFERENCIA"));
    EXPECT_EQ(metodos[2].claveIcono, QStringLiteral("account_balance"));
    // The bar shows the share of all expenses, about 0.81, so even the greatest method does not
    // fill it.
    EXPECT_NEAR(metodos[2].barra->fraccion(), 2000.00 / 2470.75, 1e-12);
    EXPECT_EQ(GraficaMetodosPago::iconoMetodo(QStringLiteral("vales")).name(), "account_balance_wallet");

    const auto& bloques = pantalla->comparativa()->bloques();
    ASSERT_EQ(bloques.size(), 3u);
    EXPECT_FALSE(pantalla->comparativa()->isHidden());
    // 350.25 + 2,000 = 2,350.25. One scale serves the income and expense bars of all groups, so
    // their lengths can be compared across blocks, and the bar holding the maximum has a fraction
    // of exactly 1.
    EXPECT_DOUBLE_EQ(pantalla->comparativa()->escala(), 2350.25) << "Cocina's expenses are the greatest figure";
    EXPECT_EQ(bloques[0].nombre->text(), QStringLiteral("Cocina"));
    EXPECT_EQ(bloques[0].neto->text(), QStringLiteral("Neto: -$850.25"));
    EXPECT_EQ(tonoDe(bloques[0].neto), QStringLiteral("naranja"));
    EXPECT_EQ(bloques[0].ingresos->text(), QStringLiteral("$1,500.00"));
    EXPECT_EQ(bloques[0].egresos->text(), QStringLiteral("$2,350.25"));
    EXPECT_DOUBLE_EQ(bloques[0].barraEgresos->fraccion(), 1);
    EXPECT_EQ(bloques[1].neto->text(), QStringLiteral("Neto: $679.50"));
    EXPECT_EQ(tonoDe(bloques[1].neto), QStringLiteral("primarioClaro"));
    // A group without entries in the period keeps its block with zeros.
    EXPECT_EQ(bloques[2].nombre->text(), QStringLiteral("Eventos"));
    EXPECT_EQ(bloques[2].ingresos->text(), QStringLiteral("$0.00")) << "February is outside the month";
    EXPECT_DOUBLE_EQ(bloques[2].barraIngresos->fraccion(), 0);
    foto(QStringLiteral("erp_graficos_lineas"));
}

TEST_F(GraficosTest, ModeSwitchTooltipsAndTheSelectedPointStrip) {
    datosDemo();
    arrancar();
    GraficaTendenciaFlujo* t = pantalla->tendencia();
    EXPECT_FALSE(t->barras());
    EXPECT_EQ(t->botonModo()->toolTip(), QStringLiteral("Ver en Barras"));
    clic(t->botonModo());
    EXPECT_TRUE(t->barras());
    EXPECT_EQ(t->botonModo()->toolTip(), QStringLiteral("Ver en Línea"));
    foto(QStringLiteral("erp_graficos_barras"));

    // Five points across the plot: the press nearest the last point picks it, a drag leftwards the first.
    charts::GraficaDosSeries* g = t->grafica();
    const int ancho = g->width();
    // The last point lies 16 px from the right edge, so this press misses it by 4 px and still
    // picks it.
    QTest::mousePress(g, Qt::LeftButton, {}, QPoint(ancho - 20, 90));
    ASSERT_EQ(g->seleccionado(), 4);
    EXPECT_FALSE(t->franja()->isHidden());
    EXPECT_EQ(t->etiquetaFranja()->text(), QStringLiteral("10 mar"));
    EXPECT_EQ(t->ingresosFranja()->text(), QStringLiteral("+$1,500.00"));
    EXPECT_EQ(t->egresosFranja()->text(), QStringLiteral("-$350.25"));
    // 1,500 - 350.25, both from the 10th: the strip shows that day's figures, not the period's.
    EXPECT_EQ(t->netoFranja()->text(), QStringLiteral("Neto: $1,149.75"));
    EXPECT_EQ(tonoDe(t->netoFranja()), QStringLiteral("primarioClaro"));
    QTest::mouseMove(g, QPoint(-10, 90));
    QTest::mouseRelease(g, Qt::LeftButton, {}, QPoint(-10, 90));
    EXPECT_EQ(t->etiquetaFranja()->text(), QStringLiteral("2 mar"));
    // The second point is one step from the left margin, (width - 32) / 4; the integer division
    // loses less than a pixel. It is the 3rd, with just the 2,000 expense.
    QTest::mousePress(g, Qt::LeftButton, {}, QPoint(16 + (ancho - 32) / 4, 90));
    QTest::mouseRelease(g, Qt::LeftButton, {}, QPoint(16 + (ancho - 32) / 4, 90));
    EXPECT_EQ(t->etiquetaFranja()->text(), QStringLiteral("3 mar"));
    EXPECT_EQ(t->netoFranja()->text(), QStringLiteral("Neto: -$2,000.00"));
    EXPECT_EQ(tonoDe(t->netoFranja()), QStringLiteral("naranja"));
    foto(QStringLiteral("erp_graficos_punto"));

    // A shorter series (one group) keeps the index but shows no strip until the next touch; the mode stays.
    QTest::mousePress(g, Qt::LeftButton, {}, QPoint(ancho - 20, 90));
    QTest::mouseRelease(g, Qt::LeftButton, {}, QPoint(ancho - 20, 90));
    erp->seleccionarGrupo(QStringLiteral("g2"));
    // Group g2 has entries on the 6th and the 9th of March only.
    ASSERT_EQ(t->puntos().size(), 2u);
    EXPECT_TRUE(t->franja()->isHidden());
    EXPECT_TRUE(t->barras());
    QTest::mousePress(g, Qt::LeftButton, {}, QPoint(20, 90));
    EXPECT_FALSE(t->franja()->isHidden());
    EXPECT_EQ(t->etiquetaFranja()->text(), QStringLiteral("6 mar"));
    // The finger lifts: a press left held would make the next test's first click the second half of a double
    // click for the program's click guard.
    QTest::mouseRelease(g, Qt::LeftButton, {}, QPoint(20, 90));
}

TEST_F(GraficosTest, ChipsOpenTheirPickersAndEveryFigureFollowsPeriodAndGroup) {
    datosDemo();
    arrancar();
    ChipsPeriodoErp* chips = pantalla->chips();
    // The rows depend on their order, as each starts from the period the one before left. The
    // month is in force on arrival, so its first tap already opens the picker; the week is tapped
    // twice before its own is expected, while the range opens at the first tap.
    const struct {
        int chip;
        ErpPeriodoFiltro filtro;
        const char* abre;
    } toques[] = {
        {2, ErpPeriodoFiltro::mes, "korvel::ui::erp::ModalFiltroMes"},
        {1, ErpPeriodoFiltro::semana, ""},
        {1, ErpPeriodoFiltro::semana, "korvel::ui::erp::ModalFiltroSemana"},
        {2, ErpPeriodoFiltro::mes, ""},
        {4, ErpPeriodoFiltro::periodo, "korvel::ui::erp::ModalFiltroPeriodo"},
        {0, ErpPeriodoFiltro::dia, ""},
        {0, ErpPeriodoFiltro::dia, ""},
        {3, ErpPeriodoFiltro::anio, ""},
        {3, ErpPeriodoFiltro::anio, ""},
    };
    for (const auto& toque : toques) {
        SCOPED_TRACE(toque.chip);
        clic(chips->chip(toque.chip));
        EXPECT_EQ(erp->estado().filtroPeriodo(), toque.filtro);
        EXPECT_TRUE(chips->chip(toque.chip)->property("seleccionado").toBool());
        // Besides naming the picker this closes it, which keeps the next row's chip reachable.
        EXPECT_EQ(pickerAbierto(), QString::fromLatin1(toque.abre));
    }

    // The year: February comes in, one point per month.
    EXPECT_EQ(tarjeta(1)[1], QStringLiteral("$7,470.75"));
    ASSERT_EQ(pantalla->tendencia()->puntos().size(), 2u);
    EXPECT_EQ(pantalla->tendencia()->puntos()[0].etiqueta, QStringLiteral("feb"));
    EXPECT_EQ(pantalla->comparativa()->bloques()[2].egresos->text(), QStringLiteral("$5,000.00"));

    // The week of the 9th to the 15th, then the day before it through the date bar's arrow.
    clic(chips->chip(1));
    // The income of the 6th falls outside the week and the transfer of the 9th is not income, so
    // only the 1,500 of the 10th remains. The trend has two points, the 9th and the 10th.
    EXPECT_EQ(tarjeta(0)[1], QStringLiteral("$1,500.00"));
    EXPECT_EQ(pantalla->tendencia()->puntos().size(), 2u);
    clic(chips->chip(0));
    // The reference date is still the clock's 11 March, so one step back gives the 10th.
    clic(pantalla->fechas()->anterior());
    EXPECT_EQ(erp->estado().fechaReferencia().date(), QDate(2026, 3, 10));
    EXPECT_EQ(tarjeta(0)[1], QStringLiteral("$1,500.00"));
    EXPECT_EQ(tarjeta(1)[1], QStringLiteral("$350.25"));
    ASSERT_EQ(pantalla->tendencia()->puntos().size(), 1u);

    // One group: the cards and methods count only its entries; the comparison keeps every group and its scale.
    clic(chips->chip(2));
    clic(chips->chip(2));
    pickerAbierto();
    erp->seleccionarGrupo(QStringLiteral("g2"));
    EXPECT_EQ(tarjeta(0)[1], QStringLiteral("$800.00"));
    EXPECT_EQ(tarjeta(1)[1], QStringLiteral("$120.50"));
    // (800 - 120.50) / 800 = 84.94 %, shown with one decimal.
    EXPECT_EQ(tarjeta(3)[1], QStringLiteral("84.9 %"));
    ASSERT_EQ(pantalla->metodos()->filas().size(), 1u);
    EXPECT_EQ(pantalla->metodos()->filas()[0].monto->text(), QStringLiteral("$120.50 (100.0%)"));
    EXPECT_EQ(pantalla->comparativa()->bloques().size(), 3u);
    EXPECT_DOUBLE_EQ(pantalla->comparativa()->escala(), 2350.25);
}

TEST(TarjetaKpiTest, ALongValueIsCutWithAnEllipsisOnOneLine) {
    QWidget ventana;
    auto* t = new TarjetaKpi(QStringLiteral("TOTAL INGRESOS"), QStringLiteral("kpi"), &ventana);
    t->setGeometry(0, 0, 150, 100);
    ventana.show();
    t->setDatos(QStringLiteral("$1,234,567,890.12"), QStringLiteral("Entradas acumuladas"), theme::Rol::exito,
                "trending_up");
    EXPECT_EQ(t->valor(), QStringLiteral("$1,234,567,890.12"));
    EXPECT_TRUE(t->valorMostrado().endsWith(QChar(0x2026))) << t->valorMostrado().toStdString();
    // No new setDatos() here: the resize alone must cut the text again, starting from the full
    // value that valor() keeps and not from the shortened one.
    t->setGeometry(0, 0, 400, 100);
    EXPECT_EQ(t->valorMostrado(), t->valor()) << "whole again with room";
}

TEST_F(GraficosTest, WithoutEntriesOrGroupsTheCardsAreZeroAndTheOtherChartsAbsent) {
    arrancar(700);
    EXPECT_EQ(tarjeta(0)[1], QStringLiteral("$0.00"));
    EXPECT_EQ(tarjeta(1)[1], QStringLiteral("$0.00"));
    EXPECT_EQ(tarjeta(2)[1], QStringLiteral("$0.00"));
    // A result of exactly zero counts as a surplus, and a margin without income is shown as 0.0
    // instead of dividing by zero.
    EXPECT_EQ(tarjeta(2)[2], QStringLiteral("Superávit operativo"));
    EXPECT_EQ(tarjeta(2)[3], QStringLiteral("primarioClaro"));
    EXPECT_EQ(tarjeta(3)[1], QStringLiteral("0.0 %"));
    GraficaTendenciaFlujo* t = pantalla->tendencia();
    EXPECT_FALSE(t->textoVacio()->isHidden());
    EXPECT_EQ(t->textoVacio()->text(), QStringLiteral("Sin transacciones registradas en este período"));
    // The plot may be hidden itself or through a parent inside the trend; either way it does not
    // show.
    EXPECT_TRUE(t->grafica()->isHidden() || !t->grafica()->isVisibleTo(t));
    EXPECT_TRUE(pantalla->comparativa()->isHidden());
    EXPECT_TRUE(pantalla->metodos()->isHidden());
    foto(QStringLiteral("erp_graficos_vacio"));

    // Expenses without any group: a deficit card; still no comparison, since the ledger has no group.
    libro->transacciones = {entrada(kGasto, 10.50, en(5), std::nullopt, QString())};
    clic(pantalla->botonRecargar());
    // The status was already loaded before the click, so the wait also asks for entries, which
    // only the new load can bring.
    ASSERT_TRUE(waitUntil([&] { return erp->status() == ErpStatus::loaded && !erp->transacciones().empty(); }, 10s));
    EXPECT_EQ(tarjeta(2)[1], QStringLiteral("-$10.50"));
    EXPECT_EQ(tarjeta(2)[2], QStringLiteral("Déficit operativo"));
    EXPECT_EQ(tarjeta(2)[3], QStringLiteral("peligro"));
    EXPECT_EQ(tarjeta(2)[4], QStringLiteral("money_off"));
    // Still 0.0 with a loss of 10.50: the margin depends on having income, not on the sign of the
    // result.
    EXPECT_EQ(tarjeta(3)[1], QStringLiteral("0.0 %"));
    EXPECT_TRUE(pantalla->comparativa()->isHidden());
    ASSERT_FALSE(pantalla->metodos()->isHidden());
    EXPECT_EQ(pantalla->metodos()->filas()[0].nombre->text(), QStringLiteral("EFECTIVO"));
    foto(QStringLiteral("erp_graficos_sin_grupos"));
}

TEST_F(GraficosTest, ReloadAndF5LoadAfreshABusyButtonAndAFailedLoadKeepsWhatWasShown) {
    datosDemo();
    arrancar();
    EXPECT_EQ(libro->forzadas, 0) << "the first load may answer from the cache";
    const int antes = libro->cargas;

    // Set before the click, so the load stays in progress long enough to look at the busy button
    // and its spinner.
    libro->retener = true;
    clic(pantalla->botonRecargar());
    ASSERT_TRUE(waitUntil([&] { return erp->status() == ErpStatus::loading; }, 5s));
    EXPECT_FALSE(pantalla->botonRecargar()->isEnabled());
    EXPECT_FALSE(pantalla->ruedaRecarga()->isHidden());
    // The failure is armed before the hold is released; the other way round, the load could finish
    // well before the flag is set.
    libro->fallar = true;
    libro->retener = false;
    ASSERT_TRUE(waitUntil([&] { return erp->status() == ErpStatus::error; }, 10s));
    EXPECT_TRUE(pantalla->botonRecargar()->isEnabled());
    EXPECT_TRUE(pantalla->ruedaRecarga()->isHidden());
    EXPECT_EQ(tarjeta(0)[1], QStringLiteral("$3,299.99")) << "what the ledger held stays drawn";
    EXPECT_EQ(pantalla->tendencia()->puntos().size(), 5u);

    libro->fallar = false;
    pantalla->setFocus();
    // The status is error at this point, so reaching loaded below can only come from the load that
    // F5 starts.
    QTest::keyClick(pantalla, Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return erp->status() == ErpStatus::loaded; }, 10s));
    // The failed load and the one from F5, both forced past the cache.
    EXPECT_EQ(libro->cargas, antes + 2);
    EXPECT_EQ(libro->forzadas, 2);
}

TEST_F(GraficosTest, WithoutABusinessNothingLoadsAndThePullStillCompletes) {
    datosDemo();
    arrancar(1000, std::nullopt);
    clic(pantalla->botonRecargar());
    QTest::keyClick(pantalla, Qt::Key_F5);
    // The future must come back already finished: whoever pulled to refresh waits on it, and no
    // load will ever complete it.
    const QFuture<void> tiron = pantalla->sincronizarDatos(true);
    EXPECT_TRUE(tiron.isFinished());
    // Leaves time for a load started late to show up in the count.
    QTest::qWait(50);
    EXPECT_EQ(libro->cargas, 0);
    EXPECT_EQ(erp->status(), ErpStatus::initial);
}

TEST_F(GraficosTest, FeedingTheChartsDuringABuildNeverBuildsTheScreenAgain) {
    datosDemo();
    arrancar();
    int avisosLedger = 0;
    int avisosGraficos = 0;
    QObject::connect(erp.get(), &ErpProvider::changed, [&] { ++avisosLedger; });
    QObject::connect(graficos.get(), &ErpGraficosProvider::changed, [&] { ++avisosGraficos; });
    // Taken after arrancar(), so the builds of the opening and of the first loads are not counted.
    const int antes = pantalla->construcciones();
    erp->seleccionarGrupo(QStringLiteral("g1"));
    erp->setFiltroPeriodo(ErpPeriodoFiltro::semana);
    // Feeds the charts directly, with no change in the ledger: the charts provider announces it,
    // but the screen must not build for it.
    graficos->actualizarDesdeErp(*erp);
    QTest::qWait(20);
    EXPECT_EQ(avisosLedger, 2);
    // Each of the two ledger changes builds the screen once, and each build feeds the charts once;
    // the direct call makes three. If the charts' signal also led to a build, every build would
    // cause another one, and the count below would pass antes + 2.
    EXPECT_EQ(avisosGraficos, 3);
    EXPECT_EQ(pantalla->construcciones(), antes + 2);
}

} // namespace
} // namespace korvel::ui::erp
