// The employee form's pieces with real input: the role chips, the hours card, and the dialog's save, whose late
// answer never reaches a closed dialog and is never cancelled by closing it.

#include "app/presentation/screens/empleados/widgets/form/empleado_form_secciones.h"
#include "app/presentation/screens/empleados/widgets/form/empleado_form_sheet.h"
#include "app/presentation/screens/empleados/widgets/form/empleado_horario_asistencia_card.h"
#include "app/presentation/screens/empleados/widgets/form/selector_multi_rol_empleado.h"
#include "app/presentation/widgets/toggle_switch.h"

#include "tests/empleados/empleados_fixture.h"
#include "tests/support/compuerta.h"
#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace korvel::ui {
namespace {

using domain::UserRole;
using test::empleadoDe;
using namespace Qt::StringLiterals;

// The callback only records the new list; the test hands it back through mostrar, as the form
// would. Clicks therefore build on the roles last shown, not on a list the chips keep by
// themselves.
TEST(SelectorMultiRol, AppendKeepOneAndTheNextBecomesMain) {
    std::vector<UserRole> recibidos{UserRole::mesero};
    SelectorMultiRolEmpleado selector([&](const std::vector<UserRole>& r) { recibidos = r; });
    selector.mostrar(recibidos);
    // A child widget reports itself visible only when its parent is shown, so without this the
    // check for a hidden chip would pass for the wrong reason.
    selector.show();
    EXPECT_FALSE(selector.chip(UserRole::superAdmin)->isVisible()) << "never offered to somebody without it";
    // Clicking a checkable button unchecks it, so the selector has to check the chip again as well
    // as refuse to empty the list.
    QTest::mouseClick(selector.chip(UserRole::mesero), Qt::LeftButton);
    EXPECT_EQ(recibidos, std::vector<UserRole>{UserRole::mesero}) << "the last role stays";
    EXPECT_TRUE(selector.chip(UserRole::mesero)->isChecked());
    QTest::mouseClick(selector.chip(UserRole::cajero), Qt::LeftButton);
    selector.mostrar(recibidos);
    QTest::mouseClick(selector.chip(UserRole::cocinero), Qt::LeftButton);
    selector.mostrar(recibidos);
    // Roles keep the order in which they were added, and the first is the main one. That is why
    // removing mesero next promotes cajero.
    EXPECT_EQ(recibidos, (std::vector<UserRole>{UserRole::mesero, UserRole::cajero, UserRole::cocinero}));
    EXPECT_EQ(selector.resumen(),
              u"Multi-rol activo: el empleado podrá elegir entre Mesero, Cajero, Cocina al ingresar su PIN."_s);
    QTest::mouseClick(selector.chip(UserRole::mesero), Qt::LeftButton);
    EXPECT_EQ(recibidos.front(), UserRole::cajero) << "the next role becomes the main one";
    // A held role without a chip stays and counts.
    EXPECT_EQ(SelectorMultiRolEmpleado::alternar({UserRole::repartidor, UserRole::cajero}, UserRole::cajero),
              std::vector<UserRole>{UserRole::repartidor});
    selector.mostrar({UserRole::superAdmin});
    EXPECT_TRUE(selector.chip(UserRole::superAdmin)->isVisible());
}

// The card keeps no values of its own here: each edit reaches v through the callback, and mostrar
// then draws the card again from v.
TEST(HorarioAsistenciaCard, ControlHoursDaysAndTolerance) {
    ValoresEmpleadoForm v;
    std::optional<QString> horaPedida;
    EmpleadoHorarioAsistenciaCard::Acciones acciones;
    // Stands in for the time picker: it notes the time it was asked to open at and answers 07:45
    // at once, so no dialog has to be driven.
    acciones.elegirHora = [&](QWidget*, const QString& inicial, std::function<void(std::optional<QString>)> fin) {
        horaPedida = inicial;
        fin(u"07:45"_s);
    };
    // Declared before it is created because the callback captures it by reference and calls
    // mostrar on it after each change.
    EmpleadoHorarioAsistenciaCard* card = nullptr;
    card = new EmpleadoHorarioAsistenciaCard(std::nullopt, 10, acciones,
                                             [&](const std::function<void(ValoresEmpleadoForm&)>& f) {
                                                 f(v);
                                                 card->mostrar(v);
                                             });
    // The card has no parent, so this pointer owns it and deletes it even when an assertion ends
    // the test early. Being declared last, it goes before the values its callbacks refer to.
    std::unique_ptr<EmpleadoHorarioAsistenciaCard> dueno(card);
    card->mostrar(v);
    card->show();
    EXPECT_FALSE(card->tileEntrada()->isVisible()) << "control off: only the header and the notice";
    QTest::mouseClick(card->interruptor(), Qt::LeftButton);
    ASSERT_TRUE(v.controlAsistenciaActivo);
    EXPECT_EQ(card->tileEntrada()->text(), u"--:--"_s);
    EXPECT_EQ(card->resumen()->text(), u"Descanso asignado: Dom (no marcan falta ni quitan bono)"_s);

    QTest::mouseClick(card->tileEntrada(), Qt::LeftButton);
    EXPECT_EQ(horaPedida, std::optional(u"08:00"_s)) << "no time yet: the picker opens at 08:00";
    EXPECT_EQ(v.horaInicio, std::optional(u"07:45"_s));
    // Written straight into v, past the callback, so the card has to be shown again before it
    // knows the new time.
    v.horaFin = u"18:30:00"_s;
    card->mostrar(v);
    QTest::mouseClick(card->tileSalida(), Qt::LeftButton);
    EXPECT_EQ(horaPedida, std::optional(u"18:30"_s)) << "seconds are not read";
    QTest::mouseClick(card->limpiarEntrada(), Qt::LeftButton);
    EXPECT_EQ(v.horaInicio, std::nullopt);
    EXPECT_EQ(card->tileEntrada()->text(), u"--:--"_s);

    // Day 7 joins at the end and leaves no rest day; removing day 1 next gives 2 to 7. The list
    // stays in day order.
    QTest::mouseClick(card->chipDia(7), Qt::LeftButton);
    EXPECT_EQ(v.diasLaborales, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(card->resumen()->text(), u"Sin día de descanso asignado: todos los días contarán como laborales."_s);
    QTest::mouseClick(card->chipDia(1), Qt::LeftButton);
    EXPECT_EQ(v.diasLaborales, (std::vector<int>{2, 3, 4, 5, 6, 7}));

    // Selecting the text first makes typing replace the current value. Of 1x5 the letter is
    // refused, leaving 15.
    card->campoTolerancia()->selectAll();
    QTest::keyClicks(card->campoTolerancia(), u"1x5"_s);
    EXPECT_EQ(card->campoTolerancia()->text(), u"15"_s);
    EXPECT_EQ(v.toleranciaMinutos, 15);
    card->campoTolerancia()->selectAll();
    QTest::keyClick(card->campoTolerancia(), Qt::Key_Backspace);
    EXPECT_EQ(v.toleranciaMinutos, 10) << "an empty field counts 10";
    EXPECT_EQ(card->botonHuella()->text(), u"Enrolar Huella USB"_s);
}

// Opens the real dialog over a window, with an administrator's session and the fixture's services,
// and collects each answer it gives. An empty employee opens the form for a new one.
struct Form {
    explicit Form(std::optional<domain::Empleado> empleado) : s(UserRole::admin, {}) {
        EmpleadoFormServicios servicios;
        servicios.empleados = s.empleados;
        servicios.activo = s.activo;
        servicios.perfil = s.perfiles;
        ventana.resize(1000, 800);
        ventana.show();
        form = new EmpleadoFormSheet(servicios, std::move(empleado), {}, {}, &ventana);
        // Closing destroys the dialog, and the QPointer then turns null by itself; the tests use
        // that to tell that it is really gone.
        form->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(form, &EmpleadoFormSheet::terminado, &ventana,
                         [this](std::optional<bool> r) { resultados.push_back(r); });
        // Calls QDialog's own open(), which returns at once, so the test can go on to click and
        // type while the dialog is up.
        form->QDialog::open();
        // The form prepares itself through the event loop, so fields are not touched until it
        // reports ready.
        EXPECT_TRUE(test::waitUntil([this] { return form && form->preparado(); }));
    }
    void escribir(QLineEdit* campo, const QString& texto) {
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }
    // Declared first so that it is destroyed last, after the window and the dialog that use its
    // services.
    test::SesionEmpleados s;
    QWidget ventana;
    QPointer<EmpleadoFormSheet> form;
    // One entry per answer: true after a completed save, an empty optional when the dialog is
    // closed without one.
    std::vector<std::optional<bool>> resultados;
};

// Saving an untouched form must show the name and PIN messages together, not stop at the first bad
// field, and must never reach the repository.
TEST(EmpleadoFormSheetTest, InvalidFieldsShowTheirMessagesAndNothingIsSaved) {
    Form f(std::nullopt);
    QTest::mouseClick(f.form->botonGuardar(), Qt::LeftButton);
    auto* error = f.form->findChild<QLabel*>(u"errorNombre"_s);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), u"Ingresa el nombre"_s);
    EXPECT_EQ(f.form->findChild<QLabel*>(u"errorPin"_s)->text(), u"Ingresa un PIN de 6 dígitos"_s);
    // Of 12a34567 the letter is refused and the 7 comes after the sixth digit, leaving 123456.
    QTest::keyClicks(f.form->datos()->campoPin(), u"12a34567"_s);
    EXPECT_EQ(f.form->datos()->campoPin()->text(), u"123456"_s) << "digits only, at most six";
    EXPECT_FALSE(f.form->guardando());
    EXPECT_EQ(f.s.repositorio->cuantosGuardados(), 0u);
}

TEST(EmpleadoFormSheetTest, ClosingDuringASaveDoesNotStopItAndTheLateAnswerLeavesTheDialogAlone) {
    // The gate holds the repository's answer until abrir() is called, which keeps the save pending
    // for as long as the test needs.
    test::Compuerta puerta;
    Form f(std::nullopt);
    f.s.repositorio->espera = puerta.futuro;
    f.escribir(f.form->datos()->campoNombre(), u"Lucia Mora"_s);
    f.escribir(f.form->datos()->campoTelefono(), u"5512345678"_s);
    f.escribir(f.form->datos()->campoPin(), u"482915"_s);
    QTest::mouseClick(f.form->botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(f.form->guardando());
    EXPECT_FALSE(f.form->botonGuardar()->isVisible()) << "one save at a time";
    QTest::mouseClick(f.form->botonCerrar(), Qt::LeftButton);
    // The dialog is deleted later by the event loop, not inside the click, so the test waits for
    // the pointer to clear before it opens the gate.
    ASSERT_TRUE(test::waitUntil([&] { return f.form.isNull(); }));
    ASSERT_EQ(f.resultados.size(), 1u);
    EXPECT_EQ(f.resultados[0], std::nullopt);
    puerta.abrir();
    // The write completes with no dialog left, so the save cannot depend on the form still
    // existing.
    ASSERT_TRUE(test::waitUntil([&] { return f.s.repositorio->cuantosGuardados() == 1; }));
    EXPECT_EQ(f.s.repositorio->guardados[0].nombre, u"Lucia Mora"_s);
    EXPECT_EQ(f.resultados.size(), 1u) << "the closed dialog answered once";
}

TEST(EmpleadoFormSheetTest, ASavePressedAgainAfterAFailureWritesTheSameEmployee) {
    Form f(std::nullopt);
    // The first write is stored but its answer is lost, so the form sees a failure although the
    // employee is already there.
    f.s.repositorio->answersLost = 1;
    f.escribir(f.form->datos()->campoNombre(), u"Beto Ruiz"_s);
    f.escribir(f.form->datos()->campoTelefono(), u"5587654321"_s);
    f.escribir(f.form->datos()->campoPin(), u"604213"_s);
    QTest::mouseClick(f.form->botonGuardar(), Qt::LeftButton);
    // Waits for both the stored write and the end of the saving state; the count alone could reach
    // 1 while the form is still busy. The pointer is checked before use in case the dialog has
    // closed.
    ASSERT_TRUE(test::waitUntil([&] {
        return f.s.repositorio->cuantosGuardados() == 1 && f.form && !f.form->guardando();
    })) << f.s.repositorio->cuantosGuardados()
        << " " << (f.form ? f.form->guardando() : -1);
    ASSERT_TRUE(f.form->botonGuardar()->isVisible()) << "the form stays for another try";
    QTest::mouseClick(f.form->botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return f.resultados.size() == 1; }));
    EXPECT_EQ(f.resultados[0], std::optional<bool>(true));
    ASSERT_EQ(f.s.repositorio->cuantosGuardados(), 2u);
    // Checked first because two empty ids would also be equal and let the next check pass without
    // proving anything.
    EXPECT_FALSE(f.s.repositorio->guardados[0].id.isEmpty());
    EXPECT_EQ(f.s.repositorio->guardados[1].id, f.s.repositorio->guardados[0].id) << "one employee, written twice";
}

TEST(EmpleadoFormSheetTest, TheOwnRowAndASuperAdminHaveNoDismissal) {
    {
        // Each form lives in its own block, so its dialog and session are gone before the next one
        // is opened.
        Form f(empleadoDe(u"owner"_s, u"Dueña"_s, UserRole::admin));
        EXPECT_EQ(f.form->botonBaja(), nullptr);
    }
    {
        Form f(empleadoDe(u"sa"_s, u"Soporte"_s, UserRole::superAdmin));
        EXPECT_EQ(f.form->botonBaja(), nullptr);
    }
    // The counterpart: an ordinary cashier does get the button, which shows that the null results
    // above come from who is being edited.
    Form f(empleadoDe(u"e9"_s, u"Rosa"_s, UserRole::cajero));
    ASSERT_NE(f.form->botonBaja(), nullptr);
    EXPECT_EQ(f.form->botonBaja()->text(), u"Dar de baja del negocio"_s);
}

} // namespace
} // namespace korvel::ui
