// The payroll tab offscreen with real clicks over in-memory state holders: the first load, the summary and cut-off
// texts with and without settings, administrators' and cashiers' buttons, the search, the grid's columns at its
// breakpoints, the employee card's figures, the history card's detail and reprint and the reprint's debt
// fall-backs. Screenshots build/screenshots/nominas_tab_<state>.png.

#include "app/core/utils/formatters.h"
#include "app/presentation/screens/empleados/nominas/nominas_reglas.h"
#include "app/presentation/screens/empleados/nominas/nominas_tab_view.h"
#include "app/presentation/screens/empleados/nominas/widgets/empleado_nomina_item_card.h"
#include "app/presentation/screens/empleados/nominas/widgets/nomina_historial_card.h"
#include "app/presentation/widgets/pintura_tarjeta.h"
#include "app/presentation/widgets/rejilla_pintada.h"
#include "tests/nominas/nominas_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace korvel::ui {
namespace {

using test::visible;
using test::waitUntil;

// Builds an employee with only the fields these tests read. The id is plain ASCII, while the name
// is decoded as UTF-8 so that "López" or "Peña" keep their accents. `acumulado` is the pay already
// owed and is independent of the base salary, so an employee can have one without the other.
domain::Empleado empleado(const char* id, const char* nombre, domain::UserRole rol, double base, double acumulado) {
    domain::Empleado e;
    e.id = QString::fromLatin1(id);
    e.nombre = QString::fromUtf8(nombre);
    e.rol = rol;
    e.sueldoBase = base;
    e.saldoSueldoPendiente = acumulado;
    // The hash is cut to at most eight digits and padded with zeros, so the phone has ten digits:
    // "55" and eight more. It holds no letters, so a search by name or role can't match a phone by
    // chance.
    e.telefono = QStringLiteral("55%1").arg(qHash(e.id) % 100000000, 8, 10, QChar(u'0'));
    return e;
}

// Builds a payroll for the seven days that end on `dia` of March 2026, paid that evening: 14 gives
// the 8th to the 14th. `dia` must be 7 to 31, or one of the dates is invalid. Base, gross and net
// are the same amount and no deduction is set, so the detail dialog has no loan to show.
domain::Nomina nomina(const char* id, const char* idEmpleado, const char* nombre, double neto, int dia) {
    domain::Nomina n;
    n.idNomina = QString::fromLatin1(id);
    n.idEmpleado = QString::fromLatin1(idEmpleado);
    n.nombreEmpleado = QString::fromUtf8(nombre);
    n.fechaInicio = QDateTime(QDate(2026, 3, dia - 6), QTime(0, 0));
    n.fechaFin = QDateTime(QDate(2026, 3, dia), QTime(23, 59));
    n.fechaPago = QDateTime(QDate(2026, 3, dia), QTime(18, 30));
    n.sueldoBase = neto;
    n.totalPercepciones = neto;
    n.sueldoNeto = neto;
    n.metodoPago = QStringLiteral("transferencia");
    n.nombre = QStringLiteral("Cocina");
    return n;
}

// Each test gets its own in-memory holders in `banco` and opens the tab when it is ready, so it
// can change the data first. `tab` is declared after `banco` and so is destroyed before it, while
// the holders it listens to still exist.
class NominasTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The figures are picked for the summary: the owed pay adds up to 1200.10 + 350.25 =
        // 1550.35, and three of the four have a salary. Caro has owed pay but no salary, and she
        // and Ana are the two cashiers the role search must find.
        banco.personal->cambiar({empleado("emp-ana", "Ana López", domain::UserRole::cajero, 2800.00, 1200.10),
                                 empleado("emp-beto", "Beto Ruiz", domain::UserRole::mesero, 2500.00, 0),
                                 empleado("emp-caro", "Caro Díaz", domain::UserRole::cajero, 0, 350.25),
                                 empleado("emp-dani", "Dani Peña", domain::UserRole::cocinero, 3200.50, 0)});
        // Newest first, as the history test expects Ana's payroll in row 0. The two nets add up to
        // 4000.50, the total paid in the summary.
        banco.nominas->historial = {nomina("n-2", "emp-ana", "Ana López", 1500.50, 14),
                                    nomina("n-1", "emp-beto", "Beto Ruiz", 2500.00, 7)};
    }

    // Shows the tab and waits until both loads have arrived, the employees and the history. The
    // wait counts exactly four cards and two payrolls, so a test that replaces the data before
    // opening must keep those sizes. The width decides the columns: the default gives three, 600
    // gives one.
    NominasTabView* abrir(bool administrador, int ancho = 1100) {
        tab = std::make_unique<NominasTabView>(banco.s, QStringLiteral("neg"), administrador);
        tab->resize(ancho, 900);
        tab->show();
        EXPECT_TRUE(waitUntil([&] { return tab->tarjetas().size() == 4 && banco.s.nominas->nominas().size() == 2; }));
        // Lets the events queued by the last load run, so the tests measure a settled layout.
        QTest::qWait(10);
        return tab.get();
    }
    // The label must exist, since its text is read straight away. `boton` returns null for a
    // button that was not built, which is how the cashier test proves its absence.
    QString texto(const char* nombre) { return tab->findChild<QLabel*>(QString::fromLatin1(nombre))->text(); }
    QPushButton* boton(const char* nombre) { return tab->findChild<QPushButton*>(QString::fromLatin1(nombre)); }

    test::BancoNominas banco;
    std::unique_ptr<NominasTabView> tab;
};

TEST(NominasReglas, TextosDelCorteYDelBono) {
    // Days count from Monday as 1 to Sunday as 7. A value outside that range, such as 0 or 9,
    // falls back to Saturday instead of giving an empty name.
    EXPECT_EQ(nominas::nombreDiaCorte(0), QStringLiteral("Sábado"));
    EXPECT_EQ(nominas::nombreDiaCorte(9), QStringLiteral("Sábado"));
    EXPECT_EQ(nominas::nombreDiaCorte(7), QStringLiteral("Domingo"));
    EXPECT_EQ(nominas::nombreDiaCorte(3), QStringLiteral("Miércoles"));
    auto c = domain::ErpConfiguracion::porDefecto(QStringLiteral("neg"));
    EXPECT_EQ(nominas::textoBotonBono(std::nullopt), QStringLiteral("Bono Puntualidad"));
    EXPECT_EQ(nominas::textoBotonBono(c), QStringLiteral("Bono Puntualidad"));
    c.bonoPuntualidadActivo = true;
    // A whole amount is written without decimals and any other with two: 200 gives "$200", 150.5
    // gives "$150.50". Before the bonus is active the button keeps its plain name.
    c.bonoPuntualidadMonto = 200;
    EXPECT_EQ(nominas::textoBotonBono(c), QStringLiteral("Bono $200"));
    c.bonoPuntualidadMonto = 150.5;
    EXPECT_EQ(nominas::textoBotonBono(c), QStringLiteral("Bono $150.50"));
    // Both sides of each breakpoint: the second column starts at exactly 680 and the third at
    // exactly 1020.
    const std::pair<int, int> columnas[] = {{679, 1}, {680, 2}, {1019, 2}, {1020, 3}};
    for (const auto& [ancho, n] : columnas) {
        EXPECT_EQ(nominas::columnasTarjetas(ancho), n) << ancho;
    }
}

TEST(NominasReglas, LaTarjetaDelEmpleadoDiceLoQueSeLeDebeYLoQueDebe) {
    // Amounts this small count as nothing: half a centavo owed to the employee doesn't turn the
    // label into a weekly debt, and a debt of exactly 0.01 still shows the plain "Ver vales".
    auto e = empleado("emp-x", "X", domain::UserRole::cajero, 0, 0.005);
    auto v = VistaTarjetaNomina::de(e, 0.01, QStringLiteral("Matriz"));
    EXPECT_EQ(v.etiquetaPago, QStringLiteral("SUELDO BASE"));
    EXPECT_EQ(v.valorPago, QStringLiteral("Sin configurar"));
    EXPECT_EQ(v.etiquetaCredito, QStringLiteral("CARTERA"));
    EXPECT_EQ(v.valorCredito, QStringLiteral("Ver vales"));
    // With pay owed, the owed amount takes the main figure and the salary moves to the line below.
    // The helper sets no pay period, and the texts show that it reads as weekly.
    e.sueldoBase = 2500;
    e.saldoSueldoPendiente = 1200;
    v = VistaTarjetaNomina::de(e, 310.40, QStringLiteral("Cocina"));
    EXPECT_EQ(v.etiquetaPago, QStringLiteral("DEUDA SEMANAL"));
    EXPECT_EQ(v.valorPago, QStringLiteral("$1,200.00"));
    EXPECT_EQ(v.lineaBase, QStringLiteral("Base: $2,500.00/semanal"));
    EXPECT_EQ(v.etiquetaCredito, QStringLiteral("ADEUDO / VALES"));
    EXPECT_EQ(v.valorCredito, QStringLiteral("$310.40"));
    // With nothing owed, the salary returns to the main figure with its period. A phone made only
    // of spaces counts as missing.
    e.saldoSueldoPendiente = 0;
    e.telefono = QStringLiteral("  ");
    v = VistaTarjetaNomina::de(e, 0, QStringLiteral("Cocina"));
    EXPECT_EQ(v.valorPago, QStringLiteral("$2,500.00 / semanal"));
    EXPECT_EQ(v.telefono, QStringLiteral("Sin teléfono"));
}

TEST(NominasReglas, LaReimpresionTomaLaDeudaGuardada_OElCreditoPersonalDeHoy) {
    domain::Nomina n;
    n.deduccionPrestamos = 200;
    domain::EmpleadoCartera cartera;
    cartera.totalCargos = 1000.10;
    cartera.totalAbonos = 450.05;
    // Nothing is stored on the payroll yet, so today's account gives the remainder, 1000.10 -
    // 450.05 = 550.05. Adding back the 200 this payroll deducted gives the debt before it, 750.05.
    auto d = deudasParaReimprimir(n, cartera);
    EXPECT_DOUBLE_EQ(d.restante, 550.05);
    EXPECT_DOUBLE_EQ(d.anterior, 750.05);
    // Without an account either, the remainder is zero and the earlier debt is just the deduction.
    d = deudasParaReimprimir(n, std::nullopt);
    EXPECT_DOUBLE_EQ(d.restante, 0.0);
    EXPECT_DOUBLE_EQ(d.anterior, 200.0);
    // Balances stored on the payroll win over today's account, even when the stored remainder is
    // zero: a debt paid off must not be reprinted as 550.05.
    n.saldoDeudaAnterior = 800;
    n.saldoDeudaRestante = 0;
    d = deudasParaReimprimir(n, cartera);
    EXPECT_DOUBLE_EQ(d.restante, 0.0);
    EXPECT_DOUBLE_EQ(d.anterior, 800.0);
}

TEST_F(NominasTabTest, SinAjustesElCorteEsSabadoSinIniciar_YElResumenSumaLaPlantilla) {
    abrir(true);
    EXPECT_EQ(banco.nominas->devengos, 1); // the history load accrues first
    // No settings are saved yet, so the tab must show its defaults rather than blank texts.
    EXPECT_EQ(texto("corteSemanal"), QStringLiteral("Corte semanal: Sábado"));
    EXPECT_EQ(texto("estadoPeriodo"), QStringLiteral("Periodo automático sin iniciar todavía"));
    EXPECT_EQ(boton("botonBonoPuntualidad")->text(), QStringLiteral("Bono Puntualidad"));
    EXPECT_EQ(boton("botonPeriodoNomina")->text(), QStringLiteral("Iniciar Periodo"));
    EXPECT_EQ(texto("pagosRealizados"), QStringLiteral("2 pagos realizados"));
    EXPECT_EQ(texto("kpiDeudaSemanal"), QStringLiteral("$1,550.35"));
    EXPECT_EQ(texto("kpiTotalPagado"), QStringLiteral("$4,000.50"));
    EXPECT_EQ(texto("kpiConSueldo"), QStringLiteral("3 de 4"));
    // The counts on the two segments are those of the lists behind them: four employees and two
    // payrolls.
    EXPECT_EQ(boton("segmentoPorPagar")->text(), QStringLiteral("Por Pagar (4)"));
    EXPECT_EQ(boton("segmentoHistorial")->text(), QStringLiteral("Historial (2)"));
    EXPECT_EQ(tab->columnas(), 3);
    test::saveScreenshot(*tab, QStringLiteral("nominas_tab_rejilla"));

    // The settings are put in the backing store behind the tab's back, so only a reload can bring
    // them in. Each field drives one of the texts below; the start date changes both the period's
    // state and its button, from "Iniciar Periodo" to "Corte".
    domain::ErpConfiguracion c = domain::ErpConfiguracion::porDefecto(QStringLiteral("neg"));
    c.diaCorteNomina = 7;
    c.bonoPuntualidadActivo = true;
    c.bonoPuntualidadMonto = 150.5;
    c.fechaInicioNomina = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
    banco.configuracion->guardada = c;
    QTest::keyClick(tab.get(), Qt::Key_F5);
    // The reload may end after the key press returns, so the other texts are read only once the
    // cut-off day has changed.
    ASSERT_TRUE(waitUntil([&] { return texto("corteSemanal") == QStringLiteral("Corte semanal: Domingo"); }));
    EXPECT_EQ(texto("estadoPeriodo"), QStringLiteral("Acumulando desde 02 mar 2026"));
    EXPECT_EQ(boton("botonBonoPuntualidad")->text(), QStringLiteral("Bono $150.50"));
    EXPECT_EQ(boton("botonPeriodoNomina")->text(), QStringLiteral("Corte"));
}

TEST_F(NominasTabTest, UnCajeroNoVeLosBotonesDeAdministrador_PeroSiLiquidarYPagar) {
    abrir(false, 600);
    // The buttons must not exist at all for a cashier; a hidden one would still be found here and
    // fail the test.
    EXPECT_EQ(boton("botonBonoPuntualidad"), nullptr);
    EXPECT_EQ(boton("botonPeriodoNomina"), nullptr);
    ASSERT_NE(boton("botonLiquidarMasivo"), nullptr);
    EXPECT_EQ(tab->columnas(), 1);
    for (auto* t : tab->tarjetas()) {
        // The same split holds on each card: setting a salary is the administrator's, paying is
        // open to both.
        EXPECT_EQ(t->botonSalario(), nullptr);
        EXPECT_NE(t->botonPagar(), nullptr);
    }
    test::saveScreenshot(*tab, QStringLiteral("nominas_tab_columna"));
}

// Every holder notifies as the tab opens or reloads: cards that would show the same stay as they are (laid out and
// measured once), and a changed figure brings the cards again with it.
TEST_F(NominasTabTest, LasTarjetasSeQuedanMientrasNoCambiaLoQueMuestran) {
    abrir(true);
    // The pointers are kept, not the texts, so a card rebuilt with the same content would still be
    // noticed.
    const std::vector<EmpleadoNominaItemCard*> antes = tab->tarjetas();
    emit banco.s.empleados->changed();
    emit banco.s.nominas->changed();
    emit banco.s.configuracion->changed();
    emit banco.s.credito.creditos->changed();
    // Gives a rebuild deferred to the event loop time to happen; comparing at once could pass
    // before it ran.
    QTest::qWait(20);
    EXPECT_EQ(tab->tarjetas(), antes) << "a notification that changed nothing built the cards again";

    // Looks for a text on any of the current cards. It asks the tab for them on each call, since a
    // rebuild replaces the pointers.
    const auto muestra = [&](const QString& texto) {
        for (auto* t : tab->tarjetas()) {
            if (t->textos().contains(texto)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(muestra(QStringLiteral("$1,200.10")));
    // Only Ana's owed pay differs, from 1200.10 to 1300.55; the other three are the same as in the
    // setup.
    banco.personal->cambiar({empleado("emp-ana", "Ana López", domain::UserRole::cajero, 2800.00, 1300.55),
                             empleado("emp-beto", "Beto Ruiz", domain::UserRole::mesero, 2500.00, 0),
                             empleado("emp-caro", "Caro Díaz", domain::UserRole::cajero, 0, 350.25),
                             empleado("emp-dani", "Dani Peña", domain::UserRole::cocinero, 3200.50, 0)});
    banco.s.empleados->cargarEmpleados(QStringLiteral("neg"));
    ASSERT_TRUE(waitUntil([&] { return muestra(QStringLiteral("$1,300.55")); }));
    // The old figure must be gone and the count still four, so the new cards replace the old ones
    // instead of joining them.
    EXPECT_FALSE(muestra(QStringLiteral("$1,200.10")));
    EXPECT_EQ(tab->tarjetas().size(), 4u);
}

// Opened again, the tab builds its cards from the loaded holders before its viewport has its width, and a window
// resized changes the columns: the cards built already move to their places (a grid card keeps one height)
// instead of being built again.
TEST_F(NominasTabTest, OtroNumeroDeColumnasMueveLasMismasTarjetas) {
    abrir(true);
    // The first tab was opened only to fill the holders. The second finds them loaded, so its
    // cards exist as soon as it is constructed, before it has been resized or shown.
    tab.reset();
    tab = std::make_unique<NominasTabView>(banco.s, QStringLiteral("neg"), true);
    const std::vector<EmpleadoNominaItemCard*> hechas = tab->tarjetas();
    ASSERT_EQ(hechas.size(), 4u);
    tab->resize(1100, 900);
    tab->show();
    ASSERT_TRUE(waitUntil([&] { return tab->columnas() == 3 && banco.s.nominas->nominas().size() == 2; }));
    QTest::qWait(10);
    EXPECT_EQ(tab->tarjetas(), hechas) << "opening the tab built its cards again";
    // One width inside each bracket, going up, so the grid passes through one, two and three
    // columns and ends at three.
    const struct {
        int ancho;
        int columnas;
    } anchos[] = {{600, 1}, {800, 2}, {1100, 3}};
    for (const auto& caso : anchos) {
        tab->resize(caso.ancho, 900);
        ASSERT_TRUE(waitUntil([&] { return tab->columnas() == caso.columnas; })) << caso.ancho;
        QTest::qWait(10);
        EXPECT_EQ(tab->tarjetas(), hechas) << caso.ancho;
        for (auto* t : hechas) {
            EXPECT_TRUE(t->isVisible()) << caso.ancho;
            // In a grid each card has the fixed height of 215, which lets it move without being
            // measured again. In a single column the height may vary, and only a minimum is
            // checked.
            if (caso.columnas > 1) {
                EXPECT_EQ(t->height(), 215) << caso.ancho;
            } else {
                EXPECT_GE(t->height(), 200) << caso.ancho;
            }
        }
    }
    // Side by side in a row of their own grid cells, in the order of the list.
    EXPECT_EQ(hechas[0]->y(), hechas[2]->y());
    EXPECT_LT(hechas[0]->x(), hechas[1]->x());
    // The last width left three columns, so the fourth card opens the second row.
    EXPECT_LT(hechas[2]->y(), hechas[3]->y());
}

TEST_F(NominasTabTest, LaBusquedaRecortadaEncuentraPorRolNombreOTelefono) {
    abrir(true);
    auto* buscar = tab->findChild<QLineEdit*>(QStringLiteral("buscarNomina"));
    // The spaces around the text are trimmed and part of the role is enough: "caj" finds the two
    // cashiers, in list order, and not the cook or the waiter.
    QTest::keyClicks(buscar, QStringLiteral("  caj "));
    ASSERT_EQ(tab->empleadosMostrados().size(), 2u);
    EXPECT_EQ(tab->empleadosMostrados()[0].id, QStringLiteral("emp-ana"));
    EXPECT_EQ(tab->empleadosMostrados()[1].id, QStringLiteral("emp-caro"));
    EXPECT_EQ(boton("segmentoPorPagar")->text(), QStringLiteral("Por Pagar (2)"));
    // The keys are typed after what the field already holds, so it is emptied before each new
    // search.
    buscar->clear();
    // Capitals match a name in lower case, the accented letter included.
    QTest::keyClicks(buscar, QStringLiteral("DÍAZ"));
    ASSERT_EQ(tab->empleadosMostrados().size(), 1u);
    buscar->clear();
    QTest::keyClicks(buscar, QStringLiteral("nadie"));
    EXPECT_TRUE(tab->findChild<QLabel*>(QStringLiteral("sinColaboradores"))->isVisible());
}

TEST_F(NominasTabTest, ElHistorialMuestraElDetalleYReimprimeLaCopia) {
    abrir(true);
    QTest::mouseClick(boton("segmentoHistorial"), Qt::LeftButton);
    EXPECT_EQ(tab->listaSeleccionada(), 1);
    RejillaPintada* historial = tab->historial();
    ASSERT_TRUE(waitUntil([&] { return historial->isVisible() && historial->model()->rowCount() == 2; }));
    test::saveScreenshot(*tab, QStringLiteral("nominas_tab_historial"));
    // The history's cards are painted rather than being widgets, so there is no button to find.
    // The card gives its button's place relative to its own corner, and adding the card's top left
    // turns that into a point of the viewport.
    const QRect tarjeta = historial->rectTarjeta(0);
    const QRect detalle = NominaHistorialCard::rectDetalle(QRect(QPoint(0, 0), tarjeta.size()));
    QTest::mouseClick(historial->viewport(), Qt::LeftButton, {}, tarjeta.topLeft() + detalle.center());
    QWidget* dialogo = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialogo = visible<QWidget>(QStringLiteral("DetalleNomina"))) != nullptr; }));
    QStringList textos;
    for (auto* l : dialogo->findChildren<QLabel*>()) {
        textos << l->text();
    }
    EXPECT_TRUE(textos.contains(QStringLiteral("Ana López")));
    EXPECT_TRUE(textos.contains(QStringLiteral("GENERAL")));
    // Row 0 is the payroll that ends on the 14th, so its period starts six days before, on the
    // 8th.
    EXPECT_TRUE(textos.contains(QStringLiteral("08/03/2026 al 14/03/2026")));
    EXPECT_TRUE(textos.contains(QStringLiteral("TRANSFERENCIA")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Cocina")));
    EXPECT_FALSE(textos.contains(QStringLiteral("Resta de Préstamo:")));
    test::saveScreenshot(*dialogo, QStringLiteral("nominas_tab_detalle"));
    QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("imprimirDetalle")), Qt::LeftButton);
    // The print job may arrive after the click returns, so it is waited for before its label and
    // lines are read.
    ASSERT_TRUE(waitUntil([&] { return banco.impresos.size() == 1; }));
    EXPECT_EQ(banco.impresos[0].etiqueta, QStringLiteral("Copia de Recibo de Nómina"));
    EXPECT_TRUE(banco.impresos[0].lineas80.contains(QStringLiteral("COLABORADOR: Ana López")));

    // The reprint button on the card itself; a failing printer says so.
    banco.fallaImpresion = true;
    const QRect reimprimir = NominaHistorialCard::rectReimprimir(QRect(QPoint(0, 0), tarjeta.size()));
    QTest::mouseClick(historial->viewport(), Qt::LeftButton, {}, tarjeta.topLeft() + reimprimir.center());
    ASSERT_TRUE(waitUntil(
        [&] { return test::avisos(*tab).contains(QStringLiteral("Error al reimprimir ticket: impresora apagada")); }));
}

// The history's cards keep their shaped texts: a repaint only draws, and a new payroll is shaped when it comes.
TEST_F(NominasTabTest, ElHistorialRepintaSinVolverAFormarSusTextos) {
    // Texts no other test painted: the kept layouts outlive a test.
    banco.nominas->historial = {nomina("n-5", "emp-ana", "Ana López", 1500.51, 21),
                                nomina("n-4", "emp-beto", "Beto Ruiz", 2499.99, 14)};
    abrir(true);
    // The counter is shared by all the painting in the process, so only differences between two
    // readings mean anything. This one is taken before the history is shown, because showing it
    // may already shape the texts.
    const long long alPrincipio = pintura::disposicionesHechas();
    QTest::mouseClick(boton("segmentoHistorial"), Qt::LeftButton);
    RejillaPintada* historial = tab->historial();
    ASSERT_TRUE(waitUntil([&] { return historial->isVisible() && historial->model()->rowCount() == 2; }));
    // Places the cards before the painting, so the picture holds them at their final size.
    historial->doItemsLayout();
    QPixmap lienzo(historial->viewport()->size());
    historial->viewport()->render(&lienzo);
    EXPECT_GT(pintura::disposicionesHechas(), alPrincipio) << "the cards' texts are kept layouts";
    // From here all the visible texts have been shaped once, so two more paintings must leave the
    // count as it is.
    const long long antes = pintura::disposicionesHechas();
    historial->viewport()->render(&lienzo);
    historial->viewport()->render(&lienzo);
    EXPECT_EQ(pintura::disposicionesHechas(), antes) << "a repaint shaped its texts again";

    // The new payroll goes first, where it is inside the visible area and so gets painted. Its
    // name and amount are not in the two cards painted before, so new texts have to be shaped.
    banco.nominas->historial.insert(banco.nominas->historial.begin(),
                                    nomina("n-3", "emp-dani", "Dani Peña", 3200.55, 21));
    banco.s.nominas->cargarNominas(QStringLiteral("neg"));
    ASSERT_TRUE(waitUntil([&] { return historial->model()->rowCount() == 3; }));
    historial->doItemsLayout();
    historial->viewport()->render(&lienzo);
    EXPECT_GT(pintura::disposicionesHechas(), antes) << "the new payroll was painted";
}

} // namespace
} // namespace korvel::ui
