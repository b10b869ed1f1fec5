// The bulk payroll dialog offscreen with real clicks over in-memory payrolls, attendance, staff credit and settings:
// candidates and preselection, the totals texts, the cashier PIN, progress, receipts decoded and 220 ms apart on the
// manual clock, and a failure part-way after which a second press pays each employee once. A redraw with 300
// candidates is held by bench/bench_nomina. Screenshots build/screenshots/nominas_masiva_<state>.png.

#include "app/core/utils/formatters.h"
#include "app/presentation/screens/empleados/nominas/modal_liquidar_nomina_masiva.h"
#include "app/presentation/widgets/pos/dialogs/dialogos_pin.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/nominas/nominas_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace korvel::ui {
namespace {

using test::visible;
using test::waitUntil;
using ms = std::chrono::milliseconds;

// The fortnightly and monthly starts expected below, 1 March and 14 February at 10:00, are counted
// back from this instant.
const QDateTime kAhora(QDate(2026, 3, 15), QTime(10, 0));

// Salary and accrued pay are separate arguments because they decide different things: either one
// makes the employee a candidate, and accrued pay also leads to preselection. Names go through
// UTF-8 for their accents; ids are plain ASCII.
domain::Empleado empleado(const char* id, const char* nombre, double base, double acumulado,
                          const char* periodo = "semanal") {
    domain::Empleado e;
    e.id = QString::fromLatin1(id);
    e.nombre = QString::fromUtf8(nombre);
    e.rol = domain::UserRole::mesero;
    e.sueldoBase = base;
    e.saldoSueldoPendiente = acumulado;
    e.periodoPago = QString::fromLatin1(periodo);
    e.topeRetencion = 50;
    return e;
}

// Covers the cases the dialog tells apart: two employees with accrued pay, one with salary only
// and one with neither. The order matters, since rows, payment attempts and receipts follow it.
std::vector<domain::Empleado> plantilla() {
    return {empleado("emp-ana", "Ana López", 2500.00, 1200.10),
            empleado("emp-beto", "Beto Ruiz", 2400.75, 0, "quincenal"), empleado("emp-caro", "Caro Díaz", 0, 0),
            empleado("emp-dani", "Dani Peña", 1800.00, 950.45, "mensual")};
}

// No settings or attendance are stored here, unlike in the single payroll tests, and the totals
// below are just accrued pay or salary with no bonus added.
class NominaMasivaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ventana.resize(900, 820);
        ventana.show();
    }

    // Returns once attendance has been loaded, so the totals and the pay button can be used at
    // once. A test that needs other staff passes its own list in place of plantilla().
    ModalLiquidarNominaMasiva* abrir(const std::vector<domain::Empleado>& personal = plantilla()) {
        QPointer<ModalLiquidarNominaMasiva> m = ModalLiquidarNominaMasiva::mostrar(
            &ventana, banco.s, personal, QStringLiteral("neg"), QStringLiteral("emp-dueno"));
        EXPECT_TRUE(waitUntil([&] { return m->asistenciasCargadas(); }));
        return m;
    }
    // A missing label reads as an empty text, so a comparison with the expected text fails without
    // dereferencing null.
    QString texto(QWidget* m, const char* nombre) {
        auto* l = m->findChild<QLabel*>(QString::fromLatin1(nombre));
        return l ? l->text() : QString();
    }
    // Returns null when the button does not exist, which the test with no candidates uses to check
    // that no pay button was built.
    QPushButton* boton(QWidget* m, const char* nombre) {
        return m->findChild<QPushButton*>(QString::fromLatin1(nombre));
    }
    // Rows are painted by a list view and are not widgets, so the click goes to the viewport at
    // the centre of the row's rectangle. The index counts candidates, not staff: row 2 is the
    // fourth employee, because the third is left out.
    void tocarFila(ModalLiquidarNominaMasiva* m, int fila) {
        const QRect r = m->lista()->visualRect(m->modelo()->index(fila));
        QTest::mouseClick(m->lista()->viewport(), Qt::LeftButton, {}, r.center());
    }

    core::ScopedFixedClock reloj{kAhora};
    test::BancoNominas banco;
    QWidget ventana;
};

TEST_F(NominaMasivaTest, LosCandidatosTienenSueldo_SePreseleccionanLosAcumulados_YLosTotalesLoDicen) {
    QPointer<ModalLiquidarNominaMasiva> m = abrir();
    ASSERT_EQ(m->candidatos().size(), 3u); // Caro has neither salary nor accrued pay
    // Only the two employees with accrued pay start selected. The one with salary alone is a
    // candidate, but is left for the user to add.
    EXPECT_EQ(m->seleccion(), (QSet<QString>{QStringLiteral("emp-ana"), QStringLiteral("emp-dani")}));
    EXPECT_EQ(boton(m, "seleccionarTodos")->text(), QStringLiteral("Seleccionar todos (2/3)"));
    EXPECT_EQ(texto(m, "tituloTotalMasiva"), QStringLiteral("TOTAL NETO (2 EMPLEADOS)"));
    // Accrued pay is what counts for these two, 1200.10 + 950.45 = 2150.55, and not their salaries
    // of 2500.00 and 1800.00.
    EXPECT_EQ(texto(m, "totalMasiva"), QStringLiteral("$2,150.55"));
    EXPECT_EQ(m->modelo()->filas()[1].detalle, QStringLiteral("MESERO • quincenal"));
    test::saveScreenshot(*m, QStringLiteral("nominas_masiva_preseleccion"));

    tocarFila(m, 0); // Ana off
    EXPECT_EQ(texto(m, "tituloTotalMasiva"), QStringLiteral("TOTAL NETO (1 EMPLEADO)"));
    EXPECT_EQ(boton(m, "liquidarMasiva")->text(), QStringLiteral("Liquidar (1)"));
    tocarFila(m, 2); // Dani off
    EXPECT_EQ(boton(m, "liquidarMasiva")->text(), QStringLiteral("Liquidar (0)"));
    // With nothing selected the button still shows its count, but it cannot be pressed.
    EXPECT_FALSE(boton(m, "liquidarMasiva")->isEnabled());
    QTest::mouseClick(boton(m, "seleccionarTodos"), Qt::LeftButton);
    EXPECT_EQ(boton(m, "seleccionarTodos")->text(), QStringLiteral("Todos seleccionados (3)"));
    // The employee without accrued pay adds the base salary: 2150.55 + 2400.75 = 4551.30.
    EXPECT_EQ(texto(m, "totalMasiva"), QStringLiteral("$4,551.30"));

    // Nobody accrued: every salaried candidate is preselected; nobody salaried: the notice alone.
    QPointer<ModalLiquidarNominaMasiva> sinAcumulado = abrir({empleado("emp-beto", "Beto Ruiz", 2400.75, 0)});
    EXPECT_EQ(sinAcumulado->seleccion().size(), 1u);
    QPointer<ModalLiquidarNominaMasiva> vacio =
        ModalLiquidarNominaMasiva::mostrar(&ventana, banco.s, {empleado("emp-caro", "Caro Díaz", 0, 0)},
                                           QStringLiteral("neg"), QStringLiteral("emp-dueno"));
    EXPECT_EQ(texto(vacio, "sinCandidatos"), QStringLiteral("Ningún empleado tiene sueldo configurado todavía."));
    EXPECT_EQ(boton(vacio, "liquidarMasiva"), nullptr);
}

TEST_F(NominaMasivaTest, UnCajeroEscribeSuPin_CancelarloNoPagaNada) {
    banco.operador = test::BancoNominas::cajero();
    QPointer<ModalLiquidarNominaMasiva> m = abrir();
    QTest::mouseClick(boton(m, "liquidarMasiva"), Qt::LeftButton);
    DialogoConfirmarPinCajero* pin = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (pin = visible<DialogoConfirmarPinCajero>()) != nullptr; }));
    QStringList textos;
    for (auto* l : pin->findChildren<QLabel*>()) {
        textos << l->text();
    }
    EXPECT_TRUE(textos.contains(QStringLiteral("Autorizar Liquidación de Nómina")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Ingresa tu PIN de cajero para pagar 2 nómina(s).")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Total ERP: $2,150.55")));
    QTest::mouseClick(pin->botonCancelar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return visible<DialogoConfirmarPinCajero>() == nullptr; }));
    QTest::qWait(50);
    EXPECT_TRUE(banco.nominas->intentosHechos().empty());
    // Cancelling the PIN keeps the selection, so the second press asks for the same two payrolls
    // without choosing them again.
    EXPECT_EQ(m->seleccion().size(), 2u);

    QTest::mouseClick(boton(m, "liquidarMasiva"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return (pin = visible<DialogoConfirmarPinCajero>()) != nullptr; }));
    QTest::keyClicks(pin->campoPin(), QStringLiteral("300003"));
    // One PIN authorises the whole batch: both payrolls are sent after it is typed once, each
    // signed with the cashier's id.
    ASSERT_TRUE(waitUntil([&] { return banco.nominas->intentosHechos().size() == 2; }));
    for (const auto& n : banco.nominas->intentosHechos()) {
        EXPECT_EQ(n.idUsuario, QStringLiteral("emp-cajero"));
    }
}

TEST_F(NominaMasivaTest, UnFalloAMitadDejaLoPagado_YOtraPulsacionPagaACadaUnoUnaVez_ConRecibosCada220ms) {
    // Failures are keyed by attempt number from 1, and payments follow the list, so the first
    // employee is paid and the second one's payroll is stored in part.
    banco.nominas->fallas[2] = test::NominasEnMemoria::Alcance::aplicadoEnParte;
    QPointer<ModalLiquidarNominaMasiva> m = abrir();
    QTest::mouseClick(boton(m, "seleccionarTodos"), Qt::LeftButton);
    QTest::mouseClick(boton(m, "liquidarMasiva"), Qt::LeftButton);
    // Two attempts and not three: the batch stops at the failure, and the third employee is not
    // tried in this press.
    ASSERT_TRUE(waitUntil([&] { return banco.nominas->intentosHechos().size() == 2 && !m->procesando(); }));
    EXPECT_TRUE(test::avisos(ventana).contains(QStringLiteral("Error al liquidar nóminas: ") +
                                               domain::NominaException::mensajeEnParte()));
    EXPECT_TRUE(m->isVisible());
    // The first employee was paid, yet no receipt came out: a batch that stops part-way prints
    // none.
    EXPECT_TRUE(banco.impresos.empty());
    // The paid employee is remembered and taken out of the selection, so the next press covers
    // only the other two.
    EXPECT_EQ(m->pagados(), QSet<QString>{QStringLiteral("emp-ana")});
    EXPECT_FALSE(m->seleccion().contains(QStringLiteral("emp-ana")));
    EXPECT_EQ(boton(m, "liquidarMasiva")->text(), QStringLiteral("Liquidar (2)"));
    test::saveScreenshot(*m, QStringLiteral("nominas_masiva_fallo"));

    // The pause is armed once the first receipt's outcome is back, a turn of the event loop after it printed: the
    // clock moves only then.
    const auto pausas = [&] { return std::count(banco.reloj.inicios.begin(), banco.reloj.inicios.end(), ms(220)); };
    const auto pausasAntes = pausas();
    QTest::mouseClick(boton(m, "liquidarMasiva"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return banco.impresos.size() == 1 && pausas() == pausasAntes + 1; }));
    // Both payrolls are already sent at this point and the caption stays at 2/2 while receipts
    // print; cancelling is disabled during that stretch.
    EXPECT_EQ(boton(m, "liquidarMasiva")->text(), QStringLiteral("Pagando 2/2..."));
    EXPECT_FALSE(boton(m, "cancelarMasiva")->isEnabled());
    const auto intentos = banco.nominas->intentosHechos();
    // Attempts from both presses are kept in order: the first employee, the second failing, the
    // second again, then the third. The indexes below rely on that order.
    ASSERT_EQ(intentos.size(), 4u);
    EXPECT_EQ(intentos[1].idNomina, intentos[2].idNomina); // Beto's retry, the same payroll
    for (const char* id : {"emp-ana", "emp-beto", "emp-dani"}) {
        EXPECT_EQ(banco.nominas->pagosDe(QString::fromLatin1(id)), 1) << id;
    }
    // Each payroll gets the period of its own employee: the fortnightly one starts on 1 March and
    // the monthly one on 14 February, though they are paid in one batch.
    EXPECT_EQ(intentos[1].fechaInicio, QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
    EXPECT_EQ(intentos[3].fechaInicio, QDateTime(QDate(2026, 2, 14), QTime(10, 0)));
    EXPECT_EQ(intentos[3].notas, QStringLiteral("Liquidación masiva de nómina"));

    // The second receipt only after the pause.
    banco.reloj.avanzar(ms(219));
    QTest::qWait(20);
    EXPECT_EQ(banco.impresos.size(), 1u);
    banco.reloj.avanzar(ms(1));
    ASSERT_TRUE(waitUntil([&] { return banco.impresos.size() == 2; }));
    // The manual clock does not advance by itself, so it is moved by another pause before the test
    // waits for the dialog to close.
    banco.reloj.avanzar(ms(220));
    ASSERT_TRUE(waitUntil([&] { return test::cerrado(m); }));
    ASSERT_EQ(banco.impresos.size(), 2u); // Beto's and Dani's: Ana's was paid by the first press
    EXPECT_EQ(banco.impresos[0].etiqueta, QStringLiteral("Nómina Beto Ruiz"));
    // The times come from the manual clock, so the gap is exactly 220 ms however long the test
    // really takes.
    EXPECT_EQ(banco.momentosImpresion[1] - banco.momentosImpresion[0], ms(220));
    EXPECT_TRUE(banco.impresos[1].lineas80.contains(QStringLiteral("COLABORADOR: Dani Peña")));
    EXPECT_TRUE(banco.impresos[1].lineas58.contains(QStringLiteral("RECIBO DE NÓMINA")));
    // The notice counts only this press: two payrolls and the sum of the third and fourth
    // attempts, without the employee paid by the first press.
    EXPECT_TRUE(
        test::avisos(ventana).contains(QStringLiteral("2 nómina(s) liquidadas por %1 y descontadas de Matriz.")
                                           .arg(core::formatMoney(intentos[2].sueldoNeto + intentos[3].sueldoNeto))));
}

} // namespace
} // namespace korvel::ui
