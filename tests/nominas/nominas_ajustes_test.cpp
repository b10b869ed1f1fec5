// The salary and payroll-period dialogs offscreen with real clicks and keys over in-memory state holders: the bonus
// modes and what each saves, the pay period that falls back to weekly, the cap that keeps an unrounded stored value
// until the slider moves, validation, a backend that drops the newer columns, a failed save; the period's first
// start, a weekday change that keeps the start, a restart that keeps the balances, and a failed restart.
// Screenshots build/screenshots/nominas_<dialog>.png.

#include "app/presentation/screens/empleados/nominas/modal_configurar_salario.h"
#include "app/presentation/screens/empleados/nominas/modal_periodo_nomina_config.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/nominas/nominas_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace korvel::ui {
namespace {

using test::waitUntil;

// Drives the two dialogs by object name: a test opens one over the shared parent window, clicks or
// types through the fixture's helpers, and waits with waitUntil for the asynchronous save to
// settle. It then compares what the dialog shows with what the in-memory fakes recorded. A save
// that closes the dialog and one that fails and leaves it open need different waits: the first
// watches the dialog close, the second watches guardando() drop. The clock is fixed at this
// instant, so a period started "now" can be compared for equality.
const QDateTime kAhora(QDate(2026, 3, 15), QTime(10, 0));

// Each value probes an edge: "catorcenal" is a period the dialog does not open with, 35 is not a
// multiple of ten, 200 opens the bonus as "personalizado", and the cents in 2400.75 would expose
// rounding. It returns a fresh object, so a test may alter its copy.
domain::Empleado beto() {
    domain::Empleado e;
    e.id = QStringLiteral("emp-beto");
    e.nombre = QStringLiteral("Beto Ruiz");
    e.rol = domain::UserRole::mesero;
    e.sueldoBase = 2400.75;
    e.periodoPago = QStringLiteral("catorcenal");
    e.topeRetencion = 35;
    e.bonoPuntualidadMonto = 200;
    return e;
}

class AjustesNominaTest : public ::testing::Test {
protected:
    // A child widget reports isVisible() only while its ancestors are shown, so a parent left
    // hidden would fail the visibility checks of anything placed inside it.
    void SetUp() override {
        ventana.resize(900, 820);
        ventana.show();
    }
    // Searches all descendants by type and object name. The check is non-fatal because gtest's
    // ASSERT macros need a void function; a wrong name is reported and null is returned.
    template <typename T = QWidget>
    T* hijo(QWidget* m, const char* nombre) {
        auto* w = m->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(w, nullptr) << nombre;
        return w;
    }
    void clic(QWidget* m, const char* nombre) { QTest::mouseClick(hijo(m, nombre), Qt::LeftButton); }
    // Picks the entry by its item data, not its visible label, so rewording a label does not
    // matter. An unknown value gives index -1, which leaves the combo with no selection.
    void elegir(QWidget* m, const char* combo, const char* valor) {
        auto* c = hijo<QComboBox>(m, combo);
        c->setCurrentIndex(c->findData(QString::fromLatin1(valor)));
    }
    // Returns a copy made under the lock. The index follows the order of successful saves, as the
    // fake throws before recording a failed one; at() throws if there is no such save.
    domain::ConfiguracionSalarial guardado(std::size_t i = 0) {
        std::lock_guard lock(banco.nominas->mutex);
        return banco.nominas->salarios.at(i).second;
    }
    // Polled from waitUntil while a save may still be in flight, hence the lock.
    std::size_t guardados() {
        std::lock_guard lock(banco.nominas->mutex);
        return banco.nominas->salarios.size();
    }
    // Puts the settings in the fake and then loads them through the provider. The load has to
    // finish before a dialog is opened, or the dialog could start from the defaults. A null inicio
    // describes a period that was never started.
    void cargarAjustes(std::optional<QDateTime> inicio, int dia = 6) {
        auto c = domain::ErpConfiguracion::porDefecto(QStringLiteral("neg"));
        c.diaCorteNomina = dia;
        c.fechaInicioNomina = inicio;
        banco.configuracion->guardada = c;
        auto f = banco.s.configuracion->cargarConfiguracion(QStringLiteral("neg"));
        ASSERT_TRUE(waitUntil([&] { return f.isFinished(); }));
    }

    // Members are destroyed in reverse order: ventana goes first, with any widgets it still owns,
    // while the bench and the fixed clock are alive.
    core::ScopedFixedClock reloj{kAhora};
    test::BancoNominas banco;
    QWidget ventana;
};

TEST_F(AjustesNominaTest, ElSalarioAbreConLoGuardado_YElTopeSinRedondearSeGuardaIgualHastaMoverlo) {
    QPointer<ModalConfigurarSalario> m =
        ModalConfigurarSalario::mostrar(&ventana, banco.s, beto(), QStringLiteral("neg"));
    // The stored value is "catorcenal"; the fallback is also what an untouched save writes back,
    // as checked below.
    EXPECT_EQ(m->periodoPago(), QStringLiteral("semanal"));
    EXPECT_EQ(m->modoBono(), QStringLiteral("personalizado"));
    EXPECT_EQ(hijo<QLineEdit>(m, "bonoPersonalizado")->text(), QStringLiteral("200.00"));
    EXPECT_TRUE(hijo(m, "bonoPersonalizado")->isVisible());
    EXPECT_EQ(hijo<QLineEdit>(m, "sueldoBase")->text(), QStringLiteral("2400.75"));
    EXPECT_EQ(hijo<QLabel>(m, "textoTope")->text(), QStringLiteral("35% del sueldo"));
    test::saveScreenshot(*m, QStringLiteral("nominas_salario"));
    clic(m, "guardarSalario");
    // The fake records the save before the dialog learns of it, so waiting for the count alone
    // could end with the dialog still open.
    ASSERT_TRUE(waitUntil([&] { return guardados() == 1 && test::cerrado(m); }));
    auto c = guardado();
    EXPECT_DOUBLE_EQ(c.topeRetencion, 35);
    EXPECT_EQ(c.periodoPago, QStringLiteral("semanal"));
    EXPECT_DOUBLE_EQ(c.sueldoBase, 2400.75);
    EXPECT_EQ(c.bonoPuntualidadActivo, true);
    EXPECT_EQ(c.bonoPuntualidadMonto, 200.0);
    EXPECT_FALSE(c.bonoSigueAlNegocio);
    EXPECT_TRUE(test::avisos(ventana).contains(QStringLiteral("Configuración salarial actualizada correctamente.")));

    // The calculator's result replaces the salary when above 0.
    m = ModalConfigurarSalario::mostrar(&ventana, banco.s, beto(), QStringLiteral("neg"));
    clic(m, "calculadoraSueldo");
    // The bench opens no calculator; it only keeps the callback, and the test plays the calculator
    // by calling it with a result.
    ASSERT_TRUE(banco.calculadora);
    banco.calculadora(0);
    EXPECT_EQ(hijo<QLineEdit>(m, "sueldoBase")->text(), QStringLiteral("2400.75"));
    banco.calculadora(1234.5);
    EXPECT_EQ(hijo<QLineEdit>(m, "sueldoBase")->text(), QStringLiteral("1234.50"));
    clic(m, "cancelarSalario");
    ASSERT_TRUE(waitUntil([&] { return test::cerrado(m); }));
    // Still the one save from the first dialog: cancelling discards the 1234.50.
    EXPECT_EQ(guardados(), 1u);

    // Moved, the cap lands on tens only.
    auto e = beto();
    // A stored cap of 0 is not shown as 0: the dialog opens at 50, and one key press takes it to
    // 60.
    e.topeRetencion = 0;
    m = ModalConfigurarSalario::mostrar(&ventana, banco.s, e, QStringLiteral("neg"));
    EXPECT_DOUBLE_EQ(m->topeRetencion(), 50);
    auto* deslizador = hijo<QSlider>(m, "deslizadorTope");
    deslizador->setFocus();
    QTest::keyClick(deslizador, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(m->topeRetencion(), 60);
    EXPECT_EQ(hijo<QLabel>(m, "textoTope")->text(), QStringLiteral("60% del sueldo"));
    // Six presses from 60 go 70, 80, 90, 100, and the last two must stay at the maximum.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(deslizador, Qt::Key_Right);
    }
    EXPECT_DOUBLE_EQ(m->topeRetencion(), 100);
}

// "heredar" saves neither flag nor amount, while "desactivado" saves an explicit false; that
// difference separates following the business from opting out. A blank personal amount saves 150,
// not the 200 stored for the employee.
TEST_F(AjustesNominaTest, CadaModoDeBonoGuardaLoSuyo) {
    struct Caso {
        const char* modo;
        const char* monto; // typed into the personal amount
        bool sigue;
        std::optional<bool> activo;
        std::optional<double> valor;
    } casos[] = {
        {"heredar", "", true, std::nullopt, std::nullopt},
        {"personalizado", "", false, true, 150.0},
        {"personalizado", "99.5", false, true, 99.5},
        {"desactivado", "", false, false, std::nullopt},
    };
    std::size_t i = 0;
    for (const auto& caso : casos) {
        QPointer<ModalConfigurarSalario> m =
            ModalConfigurarSalario::mostrar(&ventana, banco.s, beto(), QStringLiteral("neg"));
        elegir(m, "modoBono", caso.modo);
        EXPECT_EQ(hijo(m, "bonoPersonalizado")->isVisible(), QString::fromLatin1(caso.modo) == u"personalizado");
        auto* monto = hijo<QLineEdit>(m, "bonoPersonalizado");
        // The field opens with the stored 200.00, so it is cleared first. In the modes that hide
        // it the text is empty and no key is sent.
        monto->clear();
        QTest::keyClicks(monto, QString::fromLatin1(caso.monto));
        clic(m, "guardarSalario");
        // The bench is shared by all the cases and saves accumulate, so case i waits for i + 1
        // records and then reads record i.
        ASSERT_TRUE(waitUntil([&] { return guardados() == i + 1 && test::cerrado(m); })) << caso.modo;
        const auto c = guardado(i++);
        EXPECT_EQ(c.bonoSigueAlNegocio, caso.sigue) << caso.modo;
        EXPECT_EQ(c.bonoPuntualidadActivo, caso.activo) << caso.modo;
        EXPECT_EQ(c.bonoPuntualidadMonto, caso.valor) << caso.modo;
    }
}

TEST_F(AjustesNominaTest, ElSueldoSeValida_UnFalloConservaLoEscrito_YSinColumnasNuevasSeAvisa) {
    QPointer<ModalConfigurarSalario> m =
        ModalConfigurarSalario::mostrar(&ventana, banco.s, beto(), QStringLiteral("neg"));
    auto* sueldo = hijo<QLineEdit>(m, "sueldoBase");
    sueldo->clear();
    clic(m, "guardarSalario");
    EXPECT_EQ(hijo<QLabel>(m, "errorSueldo")->text(), QStringLiteral("Ingresa el sueldo base"));
    // Typed key by key, ".x3100.505" must end as "3100.50": the leading dot, the letter and the
    // third decimal are kept out.
    QTest::keyClicks(sueldo, QStringLiteral(".x3100.505"));
    EXPECT_EQ(sueldo->text(), QStringLiteral("3100.50"));
    // setText bypasses the filtering of keystrokes, so a malformed amount can reach the check made
    // on saving.
    sueldo->setText(QStringLiteral("1.2.3"));
    clic(m, "guardarSalario");
    EXPECT_EQ(hijo<QLabel>(m, "errorSueldo")->text(), QStringLiteral("Monto inválido"));
    EXPECT_EQ(guardados(), 0u);

    sueldo->setText(QStringLiteral("3100.50"));
    banco.nominas->fallaSalario = true;
    clic(m, "guardarSalario");
    // A failed save keeps the dialog open, so the wait is for the end of saving and not for
    // closing.
    ASSERT_TRUE(waitUntil([&] { return !m->guardando(); }));
    EXPECT_TRUE(test::avisos(ventana).contains(QStringLiteral("Error al guardar configuración: sin red")));
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(sueldo->text(), QStringLiteral("3100.50"));

    banco.nominas->fallaSalario = false;
    // The fake still records this save but reports these columns as left out, which must replace
    // the success notice with the partial one.
    banco.nominas->omitidas = {QStringLiteral("bono_puntualidad_activo"), QStringLiteral("descuento_prestamo_semanal")};
    clic(m, "guardarSalario");
    ASSERT_TRUE(waitUntil([&] { return test::cerrado(m); }));
    EXPECT_TRUE(test::avisos(ventana).contains(
        QStringLiteral("Se guardó el sueldo, pero el servidor no admite el bono ni el abono fijo.")));
    EXPECT_FALSE(test::avisos(ventana).contains(QStringLiteral("Configuración salarial actualizada correctamente.")));
}

// No settings are loaded here, so the dialog works from its defaults. With no start to preserve,
// the button that changes only the day stays hidden and the balance reset begins switched on.
TEST_F(AjustesNominaTest, ElPrimerPeriodoIniciaHoyConElDiaElegido_SinAjustesEsSabado) {
    QPointer<ModalPeriodoNominaConfig> m = ModalPeriodoNominaConfig::mostrar(&ventana, banco.s, QStringLiteral("neg"));
    EXPECT_EQ(m->diaCorte(), 6);
    EXPECT_TRUE(hijo<QPushButton>(m, "dia_6")->isChecked());
    EXPECT_TRUE(hijo<ToggleSwitch>(m, "reiniciarSaldos")->isChecked());
    EXPECT_FALSE(hijo(m, "soloCambiarDia")->isVisible());
    EXPECT_EQ(hijo<QLabel>(m, "estadoPeriodo")->text(),
              QStringLiteral("Periodo sin iniciar. Inicia el conteo para acumular deudas semanales."));
    test::saveScreenshot(*m, QStringLiteral("nominas_periodo_sin_iniciar"));
    clic(m, "dia_3");
    clic(m, "reiniciarPeriodo");
    ASSERT_TRUE(waitUntil([&] { return test::cerrado(m); }));
    ASSERT_EQ(banco.configuracion->reinicios.size(), 1u);
    EXPECT_EQ(banco.configuracion->reinicios[0].dia, 3);
    EXPECT_EQ(banco.configuracion->reinicios[0].inicio, kAhora);
    EXPECT_TRUE(banco.configuracion->reinicios[0].reiniciarSaldos);
    // Starting the period must also run the payroll accrual once.
    EXPECT_EQ(banco.nominas->devengos, 1);
    EXPECT_TRUE(test::avisos(ventana).contains(QStringLiteral("Periodo semanal iniciado (Miércoles).")));
}

// With a period under way the reset switch opens off. Changing only the day sends the old start, 2
// March, while a restart sends the fixed clock's 15 March.
TEST_F(AjustesNominaTest, SoloCambiarDiaConservaElInicio_YReiniciarSinSaldosLosConserva) {
    const QDateTime inicio(QDate(2026, 3, 2), QTime(0, 0));
    cargarAjustes(inicio);
    QPointer<ModalPeriodoNominaConfig> m = ModalPeriodoNominaConfig::mostrar(&ventana, banco.s, QStringLiteral("neg"));
    EXPECT_FALSE(hijo<ToggleSwitch>(m, "reiniciarSaldos")->isChecked());
    EXPECT_EQ(hijo<QLabel>(m, "estadoPeriodo")->text(), QStringLiteral("Contando desde: 02 mar 2026, 00:00"));
    test::saveScreenshot(*m, QStringLiteral("nominas_periodo_iniciado"));
    QTest::mouseClick(hijo<ToggleSwitch>(m, "reiniciarSaldos"), Qt::LeftButton); // ignored by a day change
    clic(m, "dia_5");
    clic(m, "soloCambiarDia");
    ASSERT_TRUE(waitUntil([&] { return test::cerrado(m); }));
    ASSERT_EQ(banco.configuracion->reinicios.size(), 1u);
    EXPECT_EQ(banco.configuracion->reinicios[0].dia, 5);
    EXPECT_EQ(banco.configuracion->reinicios[0].inicio, inicio);
    EXPECT_FALSE(banco.configuracion->reinicios[0].reiniciarSaldos);
    EXPECT_TRUE(test::avisos(ventana).contains(QStringLiteral("Día de corte actualizado a Viernes.")));

    m = ModalPeriodoNominaConfig::mostrar(&ventana, banco.s, QStringLiteral("neg"));
    // The fake writes each change into its stored settings, which is how the reopened dialog can
    // show 5.
    EXPECT_EQ(m->diaCorte(), 5);
    clic(m, "reiniciarPeriodo");
    ASSERT_TRUE(waitUntil([&] { return test::cerrado(m); }));
    ASSERT_EQ(banco.configuracion->reinicios.size(), 2u);
    EXPECT_EQ(banco.configuracion->reinicios[1].inicio, kAhora);
    // The switch was not touched in this second dialog, so the restart keeps the balances.
    EXPECT_FALSE(banco.configuracion->reinicios[1].reiniciarSaldos);

    // The fake now throws before recording anything; the dialog must stay open and show the
    // error's text.
    banco.configuracion->fallaReinicio = true;
    m = ModalPeriodoNominaConfig::mostrar(&ventana, banco.s, QStringLiteral("neg"));
    clic(m, "reiniciarPeriodo");
    ASSERT_TRUE(waitUntil([&] { return !m->guardando(); }));
    EXPECT_TRUE(m->isVisible());
    EXPECT_TRUE(
        test::avisos(ventana).contains(QStringLiteral("Error al configurar periodo: procedimiento no disponible")));
}

} // namespace
} // namespace korvel::ui
