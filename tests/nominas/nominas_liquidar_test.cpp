// The single payroll dialog offscreen with real clicks and keys on a fixed clock over in-memory payrolls,
// attendance, staff credit and settings: the period proposed per pay period, the bonus from the evaluation unless
// typed, a period change, automatic and manual deduction, no debt, the cashier-PIN texts and cancel, printing on and
// off, a payroll already paid in the period, a retry after a payment stored in part paying once, and the pay button
// waiting for the evaluation. Screenshots build/screenshots/nominas_liquidar_<state>.png.

#include "app/core/utils/formatters.h"
#include "app/platform/escpos/renderer.h"
#include "app/presentation/screens/empleados/nominas/modal_liquidar_nomina.h"
#include "app/presentation/screens/empleados/nominas/nominas_reglas.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/pos/dialogs/dialogos_pin.h"
#include "app/presentation/widgets/selector_fechas.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/nominas/nominas_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace korvel::ui {
namespace {

using test::visible;
using test::waitUntil;

// The expected dates in these tests are worked out from this instant. Its time of day counts too:
// a weekly, fortnightly or monthly period starts at 10:00 on its first day, while a daily one
// starts at midnight.
const QDateTime kAhora(QDate(2026, 3, 15), QTime(10, 0)); // a Sunday

// The figures meet in the expectations below: 3200.50 of salary plus the 150 bonus gives 3350.50,
// 30% of that is the suggested maximum of 1005.15, and the weekly loan discount of 250 lies under
// both that maximum and the debts used, so 250 is deducted.
domain::Empleado rosa() {
    domain::Empleado e;
    e.id = QStringLiteral("emp-rosa");
    e.nombre = QStringLiteral("Rosa Peña");
    e.telefono = QStringLiteral("5511223344");
    e.rol = domain::UserRole::cocinero;
    e.sueldoBase = 3200.50;
    e.periodoPago = QStringLiteral("semanal");
    e.topeRetencion = 30;
    e.descuentoPrestamoSemanal = 250;
    e.controlAsistenciaActivo = true;
    // Each day of the week is a working day, so the seven rows stored by SetUp leave no working
    // day of the proposed week without attendance.
    e.diasLaborales = {1, 2, 3, 4, 5, 6, 7};
    return e;
}

// One attendance row for the employee built by rosa(). The hours stay at 9:00 and 18:00 whatever
// the state, so only the entry state text tells a late day from a punctual one.
domain::AsistenciaEmpleado dia(const QDate& fecha, const char* estado) {
    domain::AsistenciaEmpleado a;
    a.idAsistencia = QStringLiteral("a-") + fecha.toString(Qt::ISODate);
    a.idNegocio = QStringLiteral("neg");
    a.idEmpleado = QStringLiteral("emp-rosa");
    a.fecha = QDateTime(fecha, QTime(0, 0));
    a.estadoEntrada = QString::fromLatin1(estado);
    a.estadoSalida = QStringLiteral("a_tiempo");
    a.entradaReal = QDateTime(fecha, QTime(9, 0));
    a.salidaReal = QDateTime(fecha, QTime(18, 0));
    return a;
}

// GoogleTest builds a new fixture object for each test, so payments, planned failures and receipts
// recorded in banco do not carry over from one test to the next.
class LiquidarNominaTest : public ::testing::Test {
protected:
    void SetUp() override {
        domain::ErpConfiguracion c = domain::ErpConfiguracion::porDefecto(QStringLiteral("neg"));
        c.bonoPuntualidadActivo = true;
        c.bonoPuntualidadMonto = 150;
        // The settings go into the in-memory store first and are then loaded through the service;
        // loading before this line would not find the 150 punctuality bonus that the net amounts
        // depend on.
        banco.configuracion->guardada = c;
        auto f = banco.s.configuracion->cargarConfiguracion(QStringLiteral("neg"));
        ASSERT_TRUE(waitUntil([&] { return f.isFinished(); }));
        // Seven punctual days, the 9th to the 15th, match the week proposed for a weekly employee
        // on the 15th. Days before the 9th have no row unless a test adds one.
        for (int d = 9; d <= 15; ++d) {
            banco.asistencias->filas.push_back(dia(QDate(2026, 3, d), "puntual"));
        }
        ventana.resize(900, 820);
        ventana.show();
    }
    // TearDown also runs when an ASSERT ends a test early, so attendance reads held back by a test
    // are released before the fixture is destroyed.
    void TearDown() override { banco.asistencias->soltarLecturas(); }

    // The debt is charges minus payments, so conDeuda(1000.00, 0.01) leaves 999.99. Tests call it
    // before abrir, so the credit portfolio is already loaded when the dialog is built. A failed
    // ASSERT here leaves only this helper, not the calling test.
    void conDeuda(double cargos, double abonos = 0) {
        domain::EmpleadoCartera e;
        e.id = QStringLiteral("emp-rosa");
        e.nombre = QStringLiteral("Rosa Peña");
        e.totalCargos = cargos;
        e.totalAbonos = abonos;
        banco.cartera->empleados = {e};
        auto f = banco.s.credito.creditos->cargarCartera(QStringLiteral("neg"));
        ASSERT_TRUE(waitUntil([&] { return f.isFinished(); }));
    }

    // Opens the dialog and returns once the attendance evaluation is over and the pay button is
    // enabled, so a test can read the bonus or click at once. Callers keep the result in a
    // QPointer, which turns null if the dialog is deleted after paying. The check is an EXPECT
    // because a fatal ASSERT cannot be used in a function that returns a value.
    ModalLiquidarNomina* abrir(const domain::Empleado& e = rosa()) {
        QPointer<ModalLiquidarNomina> m = ModalLiquidarNomina::mostrar(
            &ventana, banco.s, std::nullopt, e, QStringLiteral("neg"), QStringLiteral("emp-dueno"));
        EXPECT_TRUE(waitUntil([&] { return !m->evaluando() && m->botonConfirmar()->isEnabled(); }));
        return m;
    }
    // Finds a descendant by object name and type. The object names are therefore part of what
    // these tests rely on: renaming a widget in the dialog breaks them, and the failure prints the
    // name that was sought.
    template <typename T = QWidget>
    T* hijo(QWidget* m, const char* nombre) {
        auto* w = m->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }
    QString texto(QWidget* m, const char* nombre) { return hijo<QLabel>(m, nombre)->text(); }
    void clic(QWidget* m, const char* nombre) { QTest::mouseClick(hijo(m, nombre), Qt::LeftButton); }
    // Clears the field and types with key events, because setText would not emit textEdited as a
    // person's typing does. An empty text sends no keys after the Backspace, which simply leaves
    // the field empty.
    void escribir(QWidget* m, const char* nombre, const QString& t) {
        auto* campo = hijo<QLineEdit>(m, nombre);
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, t);
    }

    // Members are destroyed in reverse order: the window goes first, then the services its dialogs
    // were given, and the fixed clock last. Keep this order when adding members.
    core::ScopedFixedClock reloj{kAhora};
    test::BancoNominas banco;
    QWidget ventana;
};

// The first day counts as part of the period: a week goes back 6 days from the 15th to the 9th, a
// fortnight 14 days to the 1st, and a month 29 days to 14 February. An unlisted text such as
// "catorcenal" gets the weekly period.
TEST(NominasReglas, ElPeriodoSePropone_PorPeriodoDePago) {
    struct Caso {
        const char* periodo;
        QDateTime inicio;
    } casos[] = {
        {"diario", QDateTime(QDate(2026, 3, 15), QTime(0, 0))},
        {"semanal", QDateTime(QDate(2026, 3, 9), QTime(10, 0))},
        {"quincenal", QDateTime(QDate(2026, 3, 1), QTime(10, 0))},
        {"mensual", QDateTime(QDate(2026, 2, 14), QTime(10, 0))},
        {"catorcenal", QDateTime(QDate(2026, 3, 9), QTime(10, 0))},
    };
    for (const auto& c : casos) {
        const auto p = nominas::periodoDePago(QString::fromLatin1(c.periodo), kAhora);
        EXPECT_EQ(p.inicio, c.inicio) << c.periodo;
        EXPECT_EQ(p.fin, kAhora) << c.periodo;
    }
}

TEST_F(LiquidarNominaTest, ElBonoVieneDeLaEvaluacion_SalvoEscritoYVuelveAlCambiarElPeriodo) {
    QPointer<ModalLiquidarNomina> m = abrir();
    EXPECT_EQ(m->inicio(), QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
    EXPECT_EQ(hijo<QPushButton>(m, "periodoLiquidar")->text(), QStringLiteral("Periodo: 09 mar al 15 mar"));
    EXPECT_EQ(texto(m, "propinasLiquidar"), QStringLiteral("$0.00"));
    EXPECT_EQ(hijo<QLineEdit>(m, "bonoLiquidar")->text(), QStringLiteral("150.00"));
    EXPECT_TRUE(texto(m, "motivoBono").startsWith(QStringLiteral("Cumplido")));
    EXPECT_EQ(texto(m, "sueldoBaseLiquidar"), QStringLiteral("$3,200.50"));
    EXPECT_EQ(texto(m, "netoLiquidar"), QStringLiteral("$3,350.50"));
    EXPECT_TRUE(hijo(m, "sinDeuda")->isVisible());
    // Without debt the manual deduction field stays hidden and the "sinDeuda" notice takes its
    // place, so nothing is subtracted from 3350.50.
    EXPECT_FALSE(hijo(m, "deduccionManual")->isVisible());
    test::saveScreenshot(*m, QStringLiteral("nominas_liquidar_sin_deuda"));

    // A typed bonus replaces the evaluated one instead of adding to it: 3200.50 + 80.25 = 3280.75.
    escribir(m, "bonoLiquidar", QStringLiteral("80.25"));
    EXPECT_EQ(texto(m, "netoLiquidar"), QStringLiteral("$3,280.75"));

    // A later period with a late arrival: the hand-typed bonus goes, the new evaluation's is written.
    banco.asistencias->filas.push_back(dia(QDate(2026, 3, 2), "retardo"));
    clic(m, "periodoLiquidar");
    SelectorRangoFechas* rango = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (rango = visible<SelectorRangoFechas>()) != nullptr; }));
    // The range can go back to the start of 2025 but not past today, which the fixed clock puts at
    // 15 March.
    EXPECT_EQ(rango->desde()->minimumDate(), QDate(2025, 1, 1));
    EXPECT_EQ(rango->hasta()->maximumDate(), QDate(2026, 3, 15));
    rango->desde()->setSelectedDate(QDate(2026, 3, 2));
    rango->hasta()->setSelectedDate(QDate(2026, 3, 8));
    QTest::mouseClick(rango->findChild<QPushButton*>(QStringLiteral("aceptarFecha")), Qt::LeftButton);
    // Both conditions are needed: evaluando() can still be false before the new range is taken, so
    // the start date shows that the finished evaluation belongs to the new period.
    ASSERT_TRUE(waitUntil([&] { return !m->evaluando() && m->inicio().date() == QDate(2026, 3, 2); }));
    // The week of the 2nd to the 8th holds a single row, and it is late, so the bonus is lost and
    // 0.00 overwrites the typed 80.25.
    EXPECT_EQ(hijo<QLineEdit>(m, "bonoLiquidar")->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(hijo(m, "cajaBono")->property("bonoPerdido").toBool());
    EXPECT_TRUE(texto(m, "motivoBono").startsWith(QStringLiteral("Perdido")));
}

TEST_F(LiquidarNominaTest, LaDeduccionEsAutomatica_OLaEscrita_YVuelveAlBorrarla) {
    conDeuda(1000.00, 0.01);
    QPointer<ModalLiquidarNomina> m = abrir();
    EXPECT_EQ(texto(m, "insigniaDeuda"), QStringLiteral("Deuda: $999.99"));
    // The suggested maximum is 30% of salary plus bonus, 3350.50 x 0.30 = 1005.15, and not 30% of
    // the salary alone, which would be 960.15.
    EXPECT_EQ(texto(m, "subDescuento"), QStringLiteral("Máximo sugerido: $1,005.15 (30%)"));
    // The automatic deduction is shown as a placeholder, so the field itself is empty; an empty
    // field is what keeps the deduction automatic.
    EXPECT_EQ(hijo<QLineEdit>(m, "deduccionManual")->placeholderText(), QStringLiteral("250.00"));
    EXPECT_EQ(texto(m, "totalDeducciones"), QStringLiteral("-$250.00"));
    // 999.99 - 250.00 = 749.99 still owed, and 3350.50 - 250.00 = 3100.50 to pay.
    EXPECT_EQ(texto(m, "saldoRestante"), QStringLiteral("$749.99"));
    EXPECT_EQ(texto(m, "netoLiquidar"), QStringLiteral("$3,100.50"));
    test::saveScreenshot(*m, QStringLiteral("nominas_liquidar_con_deuda"));

    // The typed amount drives all three texts: 999.99 - 100.50 leaves 899.49 of debt, and 3350.50
    // - 100.50 leaves 3250.00 to pay.
    escribir(m, "deduccionManual", QStringLiteral("100.50"));
    EXPECT_EQ(texto(m, "totalDeducciones"), QStringLiteral("-$100.50"));
    EXPECT_EQ(texto(m, "saldoRestante"), QStringLiteral("$899.49"));
    EXPECT_EQ(texto(m, "netoLiquidar"), QStringLiteral("$3,250.00"));
    // Emptying the field is not the same as typing zero: the deduction goes back to the automatic
    // 250.
    escribir(m, "deduccionManual", QString());
    EXPECT_EQ(texto(m, "totalDeducciones"), QStringLiteral("-$250.00"));
}

TEST_F(LiquidarNominaTest, UnCajeroAutorizaConSuPin_CancelarNoPaga) {
    // The operator is set before the dialog opens. With a cashier the pay button asks for a PIN
    // first; the tests that leave the default operator pay without one.
    banco.operador = test::BancoNominas::cajero();
    conDeuda(1000.00);
    QPointer<ModalLiquidarNomina> m = abrir();
    clic(m, "confirmarLiquidar");
    DialogoConfirmarPinCajero* pin = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (pin = visible<DialogoConfirmarPinCajero>()) != nullptr; }));
    QStringList textos;
    for (auto* l : pin->findChildren<QLabel*>()) {
        textos << l->text();
    }
    EXPECT_TRUE(textos.contains(QStringLiteral("Autorizar Pago de Nómina")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Ingresa tu PIN de 6 dígitos para liquidar a Rosa Peña.")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Neto a pagar: $3,100.50")));
    QTest::mouseClick(pin->botonCancelar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return visible<DialogoConfirmarPinCajero>() == nullptr; }));
    // An absent payment cannot be waited for, so the event loop runs for a moment to let a wrongly
    // started one show up before the check that no attempt was made.
    QTest::qWait(50);
    EXPECT_TRUE(banco.nominas->intentosHechos().empty());
    EXPECT_TRUE(m->isVisible());

    clic(m, "confirmarLiquidar");
    ASSERT_TRUE(waitUntil([&] { return (pin = visible<DialogoConfirmarPinCajero>()) != nullptr; }));
    // No button is pressed after the PIN: typing its sixth digit is enough to send the payment.
    QTest::keyClicks(pin->campoPin(), QStringLiteral("300003"));
    ASSERT_TRUE(waitUntil([&] { return banco.nominas->pagosDe(QStringLiteral("emp-rosa")) == 1; }));
    const domain::Nomina n = banco.nominas->intentosHechos().front();
    // The payroll is signed by the cashier whose PIN was typed, not by the "emp-dueno" id that
    // abrir passes to the dialog.
    EXPECT_EQ(n.idUsuario, QStringLiteral("emp-cajero"));
    EXPECT_DOUBLE_EQ(n.deduccionPrestamos, 250.00);
    EXPECT_DOUBLE_EQ(n.saldoDeudaAnterior, 1000.00);
    // The payroll keeps the debt before and after the deduction, 1000.00 - 250.00 = 750.00, so the
    // receipt data does not depend on a later balance.
    EXPECT_DOUBLE_EQ(n.saldoDeudaRestante, 750.00);
    EXPECT_DOUBLE_EQ(n.bonoPuntualidad, 150.00);
    EXPECT_DOUBLE_EQ(banco.nominas->saldosPersonales.front(), 1000.00);
    EXPECT_EQ(n.fechaInicio, QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
    EXPECT_TRUE(n.resumenAsistencia.has_value());
}

TEST_F(LiquidarNominaTest, ElPagoImprimeElReciboYAvisa_SinImpresionSoloAvisa) {
    QPointer<ModalLiquidarNomina> m = abrir();
    clic(m, "confirmarLiquidar");
    ASSERT_TRUE(waitUntil([&] { return test::cerrado(m); }));
    // The receipt has its own wait because the dialog may be closed before the print job is
    // recorded.
    ASSERT_TRUE(waitUntil([&] { return banco.impresos.size() == 1; }));
    EXPECT_EQ(banco.impresos[0].etiqueta, QStringLiteral("Recibo de Nómina"));
    EXPECT_TRUE(banco.impresos[0].lineas80.contains(QStringLiteral("COLABORADOR: Rosa Peña")));
    EXPECT_TRUE(banco.impresos[0].lineas80.contains(QStringLiteral("RECIBO DE NÓMINA")));
    // The receipt bytes are also drawn to an image for viewing by eye. Nothing is asserted on it;
    // the text checks above decide the result.
    QDir carpeta(test::binDir() + QStringLiteral("/../screenshots"));
    carpeta.mkpath(QStringLiteral("."));
    platform::escpos::Renderer::render(banco.impresos[0].bytes80, platform::escpos::PaperSize::mm80)
        .save(carpeta.filePath(QStringLiteral("nominas_recibo.png")));
    EXPECT_TRUE(
        test::avisos(ventana).contains(QStringLiteral("Nómina liquidada y egreso asentado en el ERP con éxito.")));
    EXPECT_EQ(banco.s.nominas->nominas().size(), 1u);

    // The clock has not moved, so this dialog proposes the same 9 to 15 March as the payroll just
    // paid, and the two overlap.
    QPointer<ModalLiquidarNomina> otro = abrir();
    // Printing is on when the dialog opens, as the first payment showed, so a single click turns
    // it off.
    QTest::mouseClick(hijo<ToggleSwitch>(otro, "imprimirRecibo"), Qt::LeftButton);
    // The first payroll now covers this period: the question comes first.
    clic(otro, "confirmarLiquidar");
    QWidget* pregunta = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (pregunta = visible<QWidget>(QStringLiteral("confirmarNominaCruzada"))); }));
    QStringList textos;
    for (auto* l : pregunta->findChildren<QLabel*>()) {
        textos << l->text();
    }
    EXPECT_TRUE(textos.contains(
        QStringLiteral("Rosa Peña ya tiene una nómina pagada del 09/03/2026 al 15/03/2026. ¿Pagar de todos modos?")));
    // Declining sends nothing and leaves the dialog open, so the next click on the pay button has
    // to ask the same question again.
    QTest::mouseClick(pregunta->findChild<QPushButton*>(QStringLiteral("noPagarCruzada")), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(banco.nominas->intentosHechos().size(), 1u);
    clic(otro, "confirmarLiquidar");
    ASSERT_TRUE(waitUntil([&] { return (pregunta = visible<QWidget>(QStringLiteral("confirmarNominaCruzada"))); }));
    QTest::mouseClick(pregunta->findChild<QPushButton*>(QStringLiteral("pagarCruzada")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return test::cerrado(otro); }));
    // Paying twice for one period is allowed once it is confirmed: the question warns but does not
    // forbid.
    EXPECT_EQ(banco.nominas->pagosDe(QStringLiteral("emp-rosa")), 2);
    // The wait gives a late print job time to appear; the count must stay at the one receipt from
    // the first payment.
    QTest::qWait(50);
    EXPECT_EQ(banco.impresos.size(), 1u);
}

TEST_F(LiquidarNominaTest, UnPagoGuardadoEnParteSeReintentaConElMismoIdYPagaUnaVez) {
    // The failures are keyed by attempt number, counted from 1. Attempts 1 and 2 are stored in
    // part, and the third has no entry, so it completes.
    banco.nominas->fallas[1] = test::NominasEnMemoria::Alcance::aplicadoEnParte;
    banco.nominas->fallas[2] = test::NominasEnMemoria::Alcance::aplicadoEnParte;
    QPointer<ModalLiquidarNomina> m = abrir();
    clic(m, "confirmarLiquidar");
    // The attempt can be recorded while the dialog is still handling its result, so the test also
    // waits for procesando() to turn false before it reads the notice and the button.
    ASSERT_TRUE(waitUntil([&] { return banco.nominas->intentosHechos().size() == 1 && !m->procesando(); }));
    EXPECT_TRUE(test::avisos(ventana).contains(QStringLiteral("Error al liquidar nómina: ") +
                                               domain::NominaException::mensajeEnParte()));
    EXPECT_TRUE(m->isVisible());
    // The caption is a label inside the button, so it is read from the child and not from the
    // button's own text. This local name hides the fixture's texto() helper for the rest of the
    // test.
    auto* texto = m->botonConfirmar()->findChild<QLabel*>();
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(texto->text(), QStringLiteral("Reintentar"));
    // What was sent stays as it was until the retry completes it.
    EXPECT_FALSE(hijo(m, "bonoLiquidar")->isEnabled());
    test::saveScreenshot(*m, QStringLiteral("nominas_liquidar_reintentar"));
    clic(m, "confirmarLiquidar");
    ASSERT_TRUE(waitUntil([&] { return banco.nominas->intentosHechos().size() == 2 && !m->procesando(); }));
    clic(m, "confirmarLiquidar");
    ASSERT_TRUE(waitUntil([&] { return test::cerrado(m); }));
    const auto intentos = banco.nominas->intentosHechos();
    ASSERT_EQ(intentos.size(), 3u);
    // The same id and payment date on the first and third attempts mark them as one payroll, so
    // three attempts count as one payment. A new id on retry would look like another payroll.
    EXPECT_EQ(intentos[0].idNomina, intentos[2].idNomina);
    EXPECT_EQ(intentos[0].fechaPago, intentos[2].fechaPago);
    EXPECT_EQ(banco.nominas->pagosDe(QStringLiteral("emp-rosa")), 1);
}

TEST_F(LiquidarNominaTest, UnFalloSinNadaGuardadoDejaEditarYConservaElId) {
    // Here nothing was stored, so unlike a partial failure the fields stay editable and the retry
    // may carry other amounts under the same id.
    banco.nominas->fallas[1] = test::NominasEnMemoria::Alcance::nadaAplicado;
    QPointer<ModalLiquidarNomina> m = abrir();
    // The id is read before paying because the dialog is gone by the time it is compared.
    const QString id = m->idNomina();
    clic(m, "confirmarLiquidar");
    ASSERT_TRUE(waitUntil([&] { return banco.nominas->intentosHechos().size() == 1 && !m->procesando(); }));
    EXPECT_TRUE(hijo(m, "bonoLiquidar")->isEnabled());
    escribir(m, "extrasLiquidar", QStringLiteral("0.01"));
    clic(m, "confirmarLiquidar");
    ASSERT_TRUE(waitUntil([&] { return test::cerrado(m); }));
    const auto intentos = banco.nominas->intentosHechos();
    ASSERT_EQ(intentos.size(), 2u);
    EXPECT_EQ(intentos[1].idNomina, id);
    EXPECT_DOUBLE_EQ(intentos[1].percepcionesExtra, 0.01);
    // 3200.50 + 150.00 + 0.01 = 3350.51, so the retry sends the edited amount and not the one that
    // failed.
    EXPECT_DOUBLE_EQ(intentos[1].sueldoNeto, 3350.51);
}

// Both amount fields as a person uses them: a click at the left, middle or right of what they show, Backspace
// four times (as for "0.00"), then 350; what is paid is what was typed.
TEST_F(LiquidarNominaTest, LoTecleadoReemplazaLoMostrado_DondeSeaQueCaigaElClic) {
    QPointer<ModalLiquidarNomina> m = abrir();
    QTest::qWait(QApplication::doubleClickInterval() + 50); // past the dialog's click guard
    // The fields must replace their whole content wherever the click lands. With a plain caret at
    // the left of "150.00", Backspace would delete nothing and the result would be "350150.00"; at
    // the right, four of them would leave "15" and give "15350". Later rounds start from the 350
    // of the round before.
    for (const int lugar : {0, 1, 2}) {
        SCOPED_TRACE(lugar);
        for (const char* nombre : {"bonoLiquidar", "extrasLiquidar"}) {
            auto* campo = hijo<QLineEdit>(m, nombre);
            const int x = lugar == 0 ? 2 : lugar == 1 ? campo->width() / 2 : campo->width() - 3;
            QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(x, campo->height() / 2));
            for (int i = 0; i < 4; ++i) {
                QTest::keyClick(campo, Qt::Key_Backspace);
            }
            QTest::keyClicks(campo, QStringLiteral("350"));
            EXPECT_EQ(campo->text(), QStringLiteral("350")) << nombre;
        }
    }
    clic(m, "confirmarLiquidar");
    ASSERT_TRUE(waitUntil([&] { return test::cerrado(m); }));
    const auto intentos = banco.nominas->intentosHechos();
    ASSERT_EQ(intentos.size(), 1u);
    EXPECT_DOUBLE_EQ(intentos.back().bonoPuntualidad, 350.0);
    EXPECT_DOUBLE_EQ(intentos.back().percepcionesExtra, 350.0);
}

// "Otros Bonos / Extras" keeps a comma as typed and reads the text as no number, so 0, where "12,5" once paid
// $125. A paste reads as the same keys typed.
struct ExtrasTecleados {
    // Selects the route into the field: pasted from the clipboard when true, typed key by key when
    // false.
    bool pega;
    const char* entrada;
    double extras;
    // Salary plus bonus plus the extras read from the text: 3350.50 + 10.50 = 3361.00, or 3350.50
    // when the text is no number.
    double neto;
};

// WithParamInterface adds the parameter to a fixture that already derives from Test, so the set-up
// and helpers above are reused unchanged.
class ExtrasConComaTest : public LiquidarNominaTest, public ::testing::WithParamInterface<ExtrasTecleados> {};

TEST_P(ExtrasConComaTest, LoMostradoEsLoPagado) {
    const ExtrasTecleados& c = GetParam();
    QPointer<ModalLiquidarNomina> m = abrir();
    QTest::qWait(QApplication::doubleClickInterval() + 50); // past the dialog's click guard
    auto* campo = hijo<QLineEdit>(m, "extrasLiquidar");
    QTest::mouseClick(campo, Qt::LeftButton, {}, QPoint(2, campo->height() / 2));
    if (c.pega) {
        QApplication::clipboard()->setText(QString::fromUtf8(c.entrada));
        QTest::keySequence(campo, QKeySequence::Paste);
    } else {
        QTest::keyClicks(campo, QString::fromUtf8(c.entrada));
    }
    // The field must hold exactly the entry, with its comma and without leftovers of the amount
    // shown before.
    EXPECT_EQ(campo->text(), QString::fromUtf8(c.entrada));
    clic(m, "confirmarLiquidar");
    ASSERT_TRUE(waitUntil([&] { return test::cerrado(m); }));
    const auto intentos = banco.nominas->intentosHechos();
    ASSERT_EQ(intentos.size(), 1u);
    EXPECT_DOUBLE_EQ(intentos.back().percepcionesExtra, c.extras);
    EXPECT_DOUBLE_EQ(intentos.back().sueldoNeto, c.neto);
}

// Typing and pasting each get one entry with a comma and one with a decimal point, so both routes
// are checked for the amount that is refused and the one that is paid.
INSTANTIATE_TEST_SUITE_P(Nominas, ExtrasConComaTest,
                         ::testing::Values(ExtrasTecleados{false, "12,5", 0, 3350.50},
                                           ExtrasTecleados{true, "1,500", 0, 3350.50},
                                           ExtrasTecleados{false, "10.50", 10.50, 3361.00},
                                           ExtrasTecleados{true, "200.01", 200.01, 3550.51}));

TEST_F(LiquidarNominaTest, ElBotonDePagoEsperaLaEvaluacion) {
    // Reads are held before the dialog opens, and it is opened without abrir, whose wait for the
    // evaluation could not end while they are held.
    banco.asistencias->retenerLecturas();
    QPointer<ModalLiquidarNomina> m = ModalLiquidarNomina::mostrar(&ventana, banco.s, std::nullopt, rosa(),
                                                                   QStringLiteral("neg"), QStringLiteral("emp-dueno"));
    QTest::qWait(50);
    EXPECT_TRUE(m->evaluando());
    EXPECT_FALSE(m->botonConfirmar()->isEnabled());
    EXPECT_EQ(texto(m, "motivoBono"), QStringLiteral("Evaluando asistencias del periodo..."));
    // This click lands on a disabled button. It must not be remembered either: after the reads are
    // released and the button is enabled, there is still no payment attempt.
    QTest::mouseClick(m->botonConfirmar(), Qt::LeftButton);
    banco.asistencias->soltarLecturas();
    ASSERT_TRUE(waitUntil([&] { return m->botonConfirmar()->isEnabled(); }));
    EXPECT_TRUE(banco.nominas->intentosHechos().empty());
    EXPECT_EQ(hijo<QLineEdit>(m, "bonoLiquidar")->text(), QStringLiteral("150.00"));
}

} // namespace
} // namespace korvel::ui
