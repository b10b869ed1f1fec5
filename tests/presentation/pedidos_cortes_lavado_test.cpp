// The board's cash-cut chips and the car-wash average strip: chip texts and counts as a table, taps that
// narrow and widen the board, the period keys, and the period control by role with a failed save.

#include "app/core/utils/clock.h"
#include "app/domain/repositories/modulos_repository.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/screens/pedidos/widgets/pedidos_controles.h"
#include "tests/presentation/cortes_caja_fakes.h"
#include "tests/presentation/modulos_fakes.h"
#include "tests/presentation/pedidos_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/mock_ventas_repository.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

#include <mutex>

namespace korvel::ui {
namespace {

using domain::CorteCaja;
using domain::Venta;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// The state is derived from the closing time, so a fixture cut cannot be closed without one or
// open with one. An absent user stays absent, which lets the tests tell a missing name from a
// blank one.
CorteCaja corte(const char* id, std::optional<QString> usuario, QDateTime apertura, std::optional<QDateTime> cierre,
                bool superAdmin = false) {
    CorteCaja c;
    c.idCorte = QString::fromUtf8(id);
    c.nombreUsuario = std::move(usuario);
    c.fechaApertura = apertura;
    c.fechaCierre = cierre;
    c.estado = cierre ? domain::CorteCajaEstado::cerrada : domain::CorteCajaEstado::abierta;
    c.esSuperAdmin = superAdmin;
    return c;
}

// Sales are paid unless a test says otherwise; only the id, the cut and the state are set, and the
// rest keeps its defaults.
Venta venta(const char* id, const char* idCorte, domain::EstadoVenta estado = domain::EstadoVenta::pagada) {
    Venta v;
    v.idVenta = QString::fromUtf8(id);
    v.idCorte = QString::fromUtf8(idCorte);
    v.estadoVenta = estado;
    return v;
}

TEST(PedidosCortesTest, ChipTextsAndCounts) {
    const QDate hoy(2026, 1, 15);
    // The four cuts cover the naming and date cases: c1 opened the day before `hoy`, so its label
    // carries "14 ene"; c2 has no name but the super admin flag; c3 has a blank name and c4 none,
    // and both fall back to "Cajero". The 00:10 opening checks that midnight reads as 12:10 AM.
    const std::vector<CorteCaja> cortes{
        corte("c1", u"Ana"_s, QDateTime(QDate(2026, 1, 14), QTime(21, 5)), std::nullopt),
        corte("c2", std::nullopt, QDateTime(hoy, QTime(9, 5)), QDateTime(hoy, QTime(13, 30)), true),
        corte("c3", u"  "_s, QDateTime(hoy, QTime(14, 0)), std::nullopt),
        corte("c4", std::nullopt, QDateTime(hoy, QTime(0, 10)), QDateTime(hoy, QTime(8, 0))),
    };
    // c1 owns three sales, but the cancelled one is left out while the one pending payment counts,
    // giving 2. c3 and c4 own none: the open cut then has no count at all, while the closed one
    // shows 0.
    const std::vector<Venta> ventas{venta("a", "c1"), venta("b", "c1", domain::EstadoVenta::cancelada),
                                    venta("c", "c2"), venta("d", "c1", domain::EstadoVenta::pendientePago)};
    const auto chips = pedidos_cortes::chips(cortes, ventas, u"c2"_s, hoy);
    // The loop below indexes both lists with the same position, so a different size has to stop
    // the test here.
    ASSERT_EQ(chips.size(), 4u);
    struct Esperado {
        QString etiqueta;
        std::optional<int> cuenta;
        bool seleccionado;
    };
    const std::vector<Esperado> esperados{
        {u"Activo #1 · Ana (14 ene 09:05 PM)"_s, 2, false},
        {u"Turno #2 · Super Admin (09:05 AM - 01:30 PM)"_s, 1, true},
        {u"Activo #3 · Cajero (02:00 PM)"_s, std::nullopt, false},
        {u"Turno #4 · Cajero (12:10 AM - 08:00 AM)"_s, 0, false},
    };
    for (size_t i = 0; i < chips.size(); ++i) {
        EXPECT_EQ(chips[i].etiqueta, esperados[i].etiqueta) << i;
        EXPECT_EQ(chips[i].cuenta, esperados[i].cuenta) << i;
        EXPECT_EQ(chips[i].seleccionado, esperados[i].seleccionado) << i;
    }
}

TEST(PedidosCortesTest, PeriodKeysAndAverages) {
    struct Caso {
        std::optional<QString> clave;
        PeriodoMedicionLavado periodo;
        QString escrita;
        QString etiqueta;
    };
    // An absent or unknown key falls back to the day, and matching is case sensitive, so "Semana"
    // is unknown too. Six months is read from two spellings but written back as "6_meses" only, so
    // reading and writing again does not always return the same key.
    const std::vector<Caso> casos{
        {std::nullopt, PeriodoMedicionLavado::dia, u"dia"_s, u"Día"_s},
        {u"dia"_s, PeriodoMedicionLavado::dia, u"dia"_s, u"Día"_s},
        {u"semana"_s, PeriodoMedicionLavado::semana, u"semana"_s, u"Semana"_s},
        {u"mes"_s, PeriodoMedicionLavado::mes, u"mes"_s, u"Mes"_s},
        {u"6_meses"_s, PeriodoMedicionLavado::seisMeses, u"6_meses"_s, u"6 Meses"_s},
        {u"seis_meses"_s, PeriodoMedicionLavado::seisMeses, u"6_meses"_s, u"6 Meses"_s},
        {u"Semana"_s, PeriodoMedicionLavado::dia, u"dia"_s, u"Día"_s},
        {u"anual"_s, PeriodoMedicionLavado::dia, u"dia"_s, u"Día"_s},
    };
    for (const Caso& c : casos) {
        const auto p = periodo_lavado::fromKey(c.clave);
        EXPECT_EQ(p, c.periodo) << c.clave.value_or(u"(none)"_s).toStdString();
        EXPECT_EQ(periodo_lavado::clave(p), c.escrita);
        EXPECT_EQ(periodo_lavado::etiqueta(p), c.etiqueta);
    }
    // An average needs both a wash count and a duration above zero, otherwise dashes are shown.
    // The second value is already the average in seconds: 5400 gives 1 h 30 min, whereas dividing
    // it by the 3 washes would give 30 min.
    EXPECT_EQ(periodo_lavado::promedio({1, 0}), u"--"_s);
    EXPECT_EQ(periodo_lavado::promedio({0, 300}), u"--"_s);
    EXPECT_EQ(periodo_lavado::promedio({3, 5400}), u"1 h 30 min"_s);
    domain::EstadisticaTiempoLavado e;
    e.semana = {7, 600};
    EXPECT_EQ(periodo_lavado::metrica(e, PeriodoMedicionLavado::semana).totalLavados, 7);
    // Absent statistics read as zero washes, so a caller need not check for them first.
    EXPECT_EQ(periodo_lavado::metrica(std::nullopt, PeriodoMedicionLavado::semana).totalLavados, 0);
}

using test::ModulosEnMemoria;

class PedidosControlesCortesTest : public test::TableroEnMemoriaTest {};

// The day's cuts as the cash records answer them.
class CortesDelDia : public test::FakeCortesRepo {
public:
    std::vector<CorteCaja> delDia;
    // The arguments are ignored and a copy is returned, so `delDia` has to be filled before the
    // load is started.
    std::vector<CorteCaja> getCortesDelDia(const QDateTime&, const QString&, bool) override { return delDia; }
};

TEST_F(PedidosControlesCortesTest, TappingACutNarrowsTheBoardAndTappingItAgainWidensIt) {
    const QDate hoy(2026, 1, 15);
    // Filled before start(), because the fixture's repository answers with whatever this vector
    // holds when it is asked.
    ventas = {venta("a", "c1"), venta("b", "c2"), venta("c", "c2")};
    (void)pedidos->start(u"n1"_s);
    ASSERT_TRUE(test::waitUntil([&] { return pedidos->ventas().size() == 3; }, 5s));
    auto registro = std::make_shared<CortesDelDia>();
    registro->delDia = {corte("c1", u"Ana"_s, QDateTime(hoy, QTime(8, 0)), QDateTime(hoy, QTime(12, 0))),
                        corte("c2", u"Luis"_s, QDateTime(hoy, QTime(12, 5)), std::nullopt)};
    QWidget ventana;
    ventana.resize(900, 120);
    // The window owns the selector through Qt's parent link. Being a local, it is destroyed before
    // the fixture releases the board that the selector was given.
    auto* selector = new PedidosCortesSelector(pedidos.get(), &ventana);
    selector->setGeometry(0, 0, 900, 40);
    ventana.show();
    EXPECT_TRUE(selector->isHidden()) << "no cuts, nothing loading: no room taken";
    auto carga = pedidos->cargarCortesDelDia(registro, u"n1"_s);
    ASSERT_TRUE(test::waitUntil([&] { return carga.isFinished(); }, 5s));
    // A finished load does not prove that the chips are already built, so the button gets its own
    // wait before the lookups below dereference their results.
    ASSERT_TRUE(test::waitUntil([&] { return selector->findChild<QPushButton*>(u"corte_c2"_s) != nullptr; }, 5s));
    EXPECT_EQ(selector->findChild<QPushButton*>(u"corteTodos"_s)->text(), u"Todos (3)"_s);
    // The trailing (1) is the sale count, here sale "a" alone; both times fall on the board's day,
    // so no date is shown.
    EXPECT_EQ(selector->findChild<QPushButton*>(u"corte_c1"_s)->text(), u"Turno #1 · Ana (08:00 AM - 12:00 PM) (1)"_s);
    QTest::mouseClick(selector->findChild<QPushButton*>(u"corte_c2"_s), Qt::LeftButton);
    EXPECT_EQ(pedidos->idCorteSeleccionado(), u"c2"_s);
    ASSERT_TRUE(test::waitUntil(
        [&] {
            // The button is looked up again on each pass and may be null, so the wait still holds
            // if the chips are rebuilt after the tap.
            auto* b = selector->findChild<QPushButton*>(u"corte_c2"_s);
            return b && b->isChecked();
        },
        2s));
    EXPECT_TRUE(selector->isVisible());
    // The predicate never holds, so this is a plain 60 ms pause before the picture is taken, and
    // its result does not matter.
    test::waitUntil([] { return false; }, 60ms);
    test::saveScreenshot(*selector, u"pedidos_cortes_selector"_s);
    QTest::mouseClick(selector->findChild<QPushButton*>(u"corte_c2"_s), Qt::LeftButton);
    EXPECT_FALSE(pedidos->idCorteSeleccionado().has_value()) << "the selected chip again: all cuts";
}

TEST_F(PedidosControlesCortesTest, TheWashStripByRoleAndAFailedSaveShowsTheOldPeriod) {
    auto modulosRepo = std::make_shared<ModulosEnMemoria>();
    // The stored setting starts with the alternative spelling of six months, which the strip has
    // to show as "6 Meses".
    modulosRepo->guardada.periodoPromedioLavado = u"seis_meses"_s;
    auto modulos = std::make_shared<ModulosProvider>(modulosRepo, nullptr);
    auto carga = modulos->cargar(u"n1"_s);
    ASSERT_TRUE(test::waitUntil([&] { return carga.isFinished(); }, 5s));
    std::optional<domain::UserRole> rol = domain::UserRole::cajero;
    std::optional<QString> negocio = u"n1"_s;
    // Both lambdas read the locals by reference, so later changes to `rol` and `negocio` reach the
    // strip. The locals are declared before the window and therefore outlive it.
    PedidosTiempoLavadoIndicator::Fuentes f{modulos, [&] { return rol; }, [&] { return negocio; }};
    QWidget ventana;
    ventana.resize(480, 60);
    auto* tira = new PedidosTiempoLavadoIndicator(pedidos.get(), f, &ventana);
    tira->setGeometry(0, 0, 470, 50);
    ventana.show();
    EXPECT_TRUE(tira->isHidden()) << "a business without car washes sees no strip";

    domain::Producto lavado;
    lavado.id = u"lav"_s;
    // One product with this service mode in the catalogue is enough to make the strip appear.
    lavado.modalidadServicio = u"autolavado"_s;
    pedidos->syncCatalogo({lavado}, {});
    ASSERT_TRUE(test::waitUntil([&] { return !tira->isHidden(); }, 2s));
    EXPECT_EQ(tira->findChild<QLabel*>(u"promedioLavado"_s)->text(), u"--"_s) << "nothing loaded yet";
    EXPECT_EQ(tira->findChild<QLabel*>(u"cuentaLavados"_s)->text(), u"(0)"_s);
    EXPECT_TRUE(tira->botonPeriodo()->isHidden()) << "a cashier cannot change the period";
    EXPECT_EQ(tira->findChild<QLabel*>(u"periodoLavadoFijo"_s)->text(), u"6 Meses"_s);

    rol = domain::UserRole::admin;
    // Assigning `rol` notifies nobody; the strip has to be told to read the role again.
    tira->refrescar();
    EXPECT_FALSE(tira->botonPeriodo()->isHidden());
    EXPECT_EQ(tira->botonPeriodo()->text(), u"6 Meses"_s);
    test::saveScreenshot(ventana, u"pedidos_lavado_indicador"_s);
    // The period menu lists the four periods; a tap outside it closes it and changes nothing.
    QStringList periodos;
    bool menuAbierto = false;
    // The timer is armed before the click because the click does not return while the menu is
    // open. Its callback runs inside the menu's loop, records what it sees, and closes the menu so
    // that the test can go on.
    QTimer::singleShot(100, tira, [&] {
        QMenu* menu = tira->botonPeriodo()->menu();
        menuAbierto = menu->isVisible();
        for (auto* a : menu->actions()) {
            periodos << a->text();
        }
        // Negative coordinates lie outside the menu's top left corner, so no action is triggered.
        QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(-20, -20));
    });
    QTest::mouseClick(tira->botonPeriodo(), Qt::LeftButton); // the menu's own loop runs until it closes
    EXPECT_TRUE(menuAbierto);
    EXPECT_EQ(periodos.size(), 4) << periodos.join(u", "_s).toStdString();
    EXPECT_FALSE(tira->botonPeriodo()->menu()->isVisible());
    EXPECT_EQ(tira->botonPeriodo()->text(), u"6 Meses"_s);
    EXPECT_EQ(modulosRepo->guardados, 0);
    tira->seleccionarPeriodo(PeriodoMedicionLavado::semana);
    EXPECT_EQ(tira->botonPeriodo()->text(), u"Semana"_s) << "shown at once";
    ASSERT_TRUE(test::waitUntil([&] { return modulosRepo->guardados == 1; }, 5s));
    EXPECT_EQ(modulosRepo->guardada.periodoPromedioLavado, u"semana"_s);
    // The setting began as "seis_meses"; choosing six months again stores the other spelling.
    tira->seleccionarPeriodo(PeriodoMedicionLavado::seisMeses);
    ASSERT_TRUE(test::waitUntil([&] { return modulosRepo->guardada.periodoPromedioLavado == u"6_meses"_s; }, 5s))
        << "six months is written as 6_meses";

    modulosRepo->falla = true;
    tira->seleccionarPeriodo(PeriodoMedicionLavado::mes);
    // The counter includes failed attempts: week is 1, six months 2 and this one 3. Checking it
    // with the label proves that the save was tried, not merely that the label never changed.
    ASSERT_TRUE(test::waitUntil(
        [&] { return tira->botonPeriodo()->text() == u"6 Meses"_s && modulosRepo->guardados == 3; }, 5s))
        << "a failed save shows the old period again";
    negocio.reset();
    // The business is asked for at the moment of choosing, so no refresh is needed. An accepted
    // period would show at once, so the unchanged label, read without waiting, means the choice
    // was ignored.
    tira->seleccionarPeriodo(PeriodoMedicionLavado::dia);
    EXPECT_EQ(tira->botonPeriodo()->text(), u"6 Meses"_s) << "without a business nothing changes";
}

} // namespace
} // namespace korvel::ui
