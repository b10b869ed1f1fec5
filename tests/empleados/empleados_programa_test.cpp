// The running program against the stand-in: the owner opens "Empleados" from the rail, creates a cashier (a PIN
// already in use is refused with the dialog kept open), edits a cashier's phone without changing her salary to the
// centavo, and switches her access off. Writes the screenshots empleados_programa_*.png.

#include "app/presentation/screens/empleados/empleados_screen.h"
#include "app/presentation/screens/empleados/widgets/empleado_card_delegate.h"
#include "app/presentation/screens/empleados/widgets/form/empleado_form_secciones.h"
#include "app/presentation/screens/empleados/widgets/form/empleado_form_sheet.h"
#include "app/presentation/screens/empleados/widgets/form/selector_multi_rol_empleado.h"
#include "app/presentation/screens/empleados/widgets/plantilla_empleados_tab.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/botones_en_pantalla.h"

#include <QLineEdit>
#include <QToolButton>

namespace korvel::test {
namespace {

using domain::UserRole;

// Gives each test a cashier, Rosa, with a known phone and salary, and the helpers that drive the
// window with real clicks and keys. Results are checked in two places: in the widgets, and through
// fila() in the stored row.
class EmpleadosProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        rosa = crearEmpleado("Rosa Jiménez", "cajero", kPinRosa);
        // The salary has centavos on purpose: if the form rounded it on loading or saving, 1234.56
        // would come back as another number.
        admin->from("empleados_negocio")
            .update({{"sueldo_base", 1234.56}, {"telefono", "5512345678"}})
            .eq("id", rosa.toStdString())
            .execute();
    }

    // Returns the one row of this business that matches, or a null Json when there is none or more
    // than one. A null result therefore does not tell "missing" from "duplicated".
    Json fila(const std::string& campo, const std::string& valor) {
        const Json filas = admin->from("empleados_negocio")
                               .select("*")
                               .eq("id_negocio", negocio.toStdString())
                               .eq(campo, valor)
                               .execute();
        return filas.size() == 1 ? filas[0] : Json();
    }

    static void clic(QWidget* w) {
        // In a helper this assertion leaves just the helper: the failure is recorded, but the
        // calling test goes on to its next line.
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // Types through key events instead of setText(), so that the field's handling of keystrokes
    // takes part. The old text is selected and deleted first; without that the new text would be
    // added to it.
    static void escribir(QLineEdit* campo, const QString& texto) {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, texto);
    }
    // The form that opened over the window, once past its click guard.
    ui::EmpleadoFormSheet* formulario(Programa& programa) {
        ui::EmpleadoFormSheet* form = nullptr;
        const bool visto = waitUntil([&] {
            form = programa.window.findChild<ui::EmpleadoFormSheet*>();
            return form != nullptr && form->isVisible() && form->preparado();
        });
        if (!visto) {
            ADD_FAILURE() << "no employee form";
            return nullptr;
        }
        // A click sent too soon after opening would fall within the form's click guard, so the
        // wait covers the platform's double-click interval plus 50 ms.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        return form;
    }
    // A screenshot once the layout has settled after the last click.
    static void mirar(QWidget& w, const QString& nombre) {
        // One pass over the event queue can post further layout and paint events; three passes let
        // those run too before the picture is taken.
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
        }
        saveScreenshot(w, nombre);
    }
    // Gives the employee's rectangle in viewport coordinates, or a null one when the id is not
    // among the rows; callers poll isNull() to wait for a card. The position in filas() doubles as
    // the model row.
    static QRect celda(ui::PlantillaEmpleadosTab* tab, const QString& id) {
        const auto& filas = tab->modelo()->filas();
        for (int i = 0; i < static_cast<int>(filas.size()); ++i) {
            if (filas[i].empleado.id == id) {
                return tab->lista()->visualRect(tab->modelo()->index(i));
            }
        }
        return {};
    }

    static constexpr const char* kPinRosa = "735102";
    // The id of Rosa's row, set anew in SetUp() and used to find both her card and her stored
    // data.
    QString rosa;
};

// One long run in which later steps build on earlier ones: the refused PIN leaves the form that
// then saves Pedro, and Rosa's card is looked up again after his row has been added.
TEST_F(EmpleadosProgramaTest, TheOwnerCreatesAndEditsStaffAndSwitchesAccess) {
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    QTest::mouseClick(shell->rail()->tile(u"staff"_s), Qt::LeftButton);
    ui::PlantillaEmpleadosTab* tab = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        tab = programa->window.findChild<ui::PlantillaEmpleadosTab*>();
        return tab != nullptr && tab->isVisible();
    }));
    // The list may have been loaded without Rosa's row. Refresh is clicked just in that case, and
    // the wait that follows covers both a pending load and a refresh.
    if (celda(tab, rosa).isNull()) {
        clic(programa->window.findChild<QToolButton*>(u"actualizarEmpleados"_s));
    }
    ASSERT_TRUE(waitUntil([&] { return !celda(tab, rosa).isNull(); }, std::chrono::seconds(15)));
    saveScreenshot(programa->window, u"empleados_programa_plantilla"_s);

    // "Crear empleado": the roles show their sections; a cashier is left.
    const int ultima = static_cast<int>(tab->modelo()->filas().size());
    QTest::mouseClick(tab->lista()->viewport(), Qt::LeftButton, {},
                      tab->lista()->visualRect(tab->modelo()->index(ultima)).center());
    ui::EmpleadoFormSheet* form = formulario(*programa);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), u"Crear empleado"_s);
    auto* roles = form->datos()->roles();
    const auto tocar = [&](UserRole r) { clic(roles->chip(r)); };
    // Roles are changed by tapping the wanted chip first and the previous one second, and the
    // assertion checks that the wanted role ends up alone. The same pair of taps is used below for
    // admin, kiosk and cashier.
    tocar(UserRole::cocinero);
    tocar(UserRole::mesero);
    ASSERT_EQ(form->valores().roles, std::vector<UserRole>{UserRole::cocinero});
    EXPECT_TRUE(form->estaciones()->isVisible());
    EXPECT_FALSE(form->catalogo()->interruptorCatalogo()->isVisible()) << "cook only";
    mirar(*form, u"empleados_programa_form_cocinero"_s);
    tocar(UserRole::admin);
    tocar(UserRole::cocinero);
    EXPECT_TRUE(form->permisos()->panelErp()->isVisible());
    EXPECT_TRUE(form->estaciones()->avisoAdmin()->isVisible());
    mirar(*form, u"empleados_programa_form_admin"_s);
    tocar(UserRole::autoservicio);
    tocar(UserRole::admin);
    EXPECT_FALSE(form->nomina()->isVisible()) << "a kiosk has no payroll";
    EXPECT_TRUE(form->catalogo()->filaMesa()->isVisible());
    mirar(*form, u"empleados_programa_form_kiosco"_s);
    // The form must be a cashier's again before the fields are filled: the payroll section, hidden
    // for the kiosk, holds the salary typed below.
    tocar(UserRole::cajero);
    tocar(UserRole::autoservicio);
    ASSERT_EQ(form->valores().roles, std::vector<UserRole>{UserRole::cajero});
    escribir(form->datos()->campoNombre(), u"Pedro Salas"_s);
    escribir(form->datos()->campoTelefono(), u"55-8765-4321"_s);
    EXPECT_EQ(form->datos()->campoTelefono()->text(), u"5587654321"_s) << "only digits are typed";
    escribir(form->datos()->campoPin(), QString::fromLatin1(kPin));
    // The third decimal is dropped and not rounded: 2500.505 stays at 2500.50 and does not become
    // 2500.51.
    escribir(form->nomina()->campoSueldo(), u"2500.505"_s);
    EXPECT_EQ(form->nomina()->campoSueldo()->text(), u"2500.50"_s);
    mirar(*form, u"empleados_programa_form_cajero"_s);

    // The owner's PIN is in use: refused, the dialog keeps everything.
    clic(form->botonGuardar());
    // The refusal arrives some time after the click, so the notice is polled. If it does not come,
    // the notices that are on the form are printed with the failure.
    ASSERT_TRUE(waitUntil(
        [&] {
            return avisos(form).contains(
                u"El PIN ingresado ya está asignado a otro colaborador. Elige un PIN distinto."_s);
        },
        std::chrono::seconds(15)))
        << avisos(form).join(u" | "_s).toStdString();
    // The next attempt clicks this same button, so the notice alone is not enough: the button has
    // to be visible again first.
    ASSERT_TRUE(waitUntil([&] { return form->botonGuardar()->isVisible(); }));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->datos()->campoNombre()->text(), u"Pedro Salas"_s);
    EXPECT_TRUE(fila("nombre_pos", "Pedro Salas").is_null());

    // Just the PIN is typed again. The row checked afterwards thus also shows that the name,
    // phone, role and salary survived the refusal.
    escribir(form->datos()->campoPin(), u"918273"_s);
    clic(form->botonGuardar());
    // The form leaving the window's children is the sign that the save went through, so the row is
    // read after this and not right after the click.
    ASSERT_TRUE(waitUntil([&] { return programa->window.findChild<ui::EmpleadoFormSheet*>() == nullptr; },
                          std::chrono::seconds(15)));
    Json pedro = fila("nombre_pos", "Pedro Salas");
    ASSERT_TRUE(pedro.is_object());
    EXPECT_EQ(pedro["rol"], "cajero");
    EXPECT_EQ(pedro["roles"], Json::array({"cajero"}));
    EXPECT_EQ(pedro["telefono"], "5587654321");
    EXPECT_DOUBLE_EQ(pedro["sueldo_base"].get<double>(), 2500.50);

    // Rosa's phone is corrected; her salary stays to the centavo.
    ASSERT_TRUE(waitUntil([&] { return !celda(tab, rosa).isNull(); }));
    // The position is computed again because the list may have moved with the new employee. The
    // click goes near the card's corner, away from its switch: a card at (0, 200) is hit at (30,
    // 230).
    QTest::mouseClick(tab->lista()->viewport(), Qt::LeftButton, {}, celda(tab, rosa).topLeft() + QPoint(30, 30));
    form = formulario(*programa);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), u"Editar empleado"_s);
    // The salary is checked before anything is typed, so a wrong amount in the row later can be
    // told apart from one that was already wrong on loading.
    EXPECT_EQ(form->nomina()->campoSueldo()->text(), u"1234.56"_s);
    EXPECT_NE(form->botonBaja(), nullptr);
    escribir(form->datos()->campoTelefono(), u"5511112222"_s);
    mirar(*form, u"empleados_programa_form_editar"_s);
    clic(form->botonGuardar());
    ASSERT_TRUE(waitUntil([&] { return programa->window.findChild<ui::EmpleadoFormSheet*>() == nullptr; },
                          std::chrono::seconds(15)));
    Json filaRosa = fila("id", rosa.toStdString());
    ASSERT_TRUE(filaRosa.is_object());
    EXPECT_EQ(filaRosa["telefono"], "5511112222");
    // The salary field was not touched in this edit, yet the save must not alter the amount it
    // found.
    EXPECT_DOUBLE_EQ(filaRosa["sueldo_base"].get<double>(), 1234.56);

    // Her access off from her card's switch.
    ASSERT_TRUE(waitUntil([&] { return !celda(tab, rosa).isNull(); }));
    const QRect suya = celda(tab, rosa);
    // The delegate's own geometry function locates the switch, so the click follows it if the
    // card's layout changes. The cell is first reduced by one pixel on each side: 300 × 120 at (0,
    // 0) becomes 298 × 118 at (1, 1).
    QTest::mouseClick(tab->lista()->viewport(), Qt::LeftButton, {},
                      ui::EmpleadoCardDelegate::rectInterruptor(suya.adjusted(1, 1, -1, -1)).center());
    ASSERT_TRUE(
        waitUntil([&] { return fila("id", rosa.toStdString())["estado_acceso"] == false; }, std::chrono::seconds(15)));
    saveScreenshot(programa->window, u"empleados_programa_acceso"_s);

    // The owner's own card opens without the dismissal.
    ASSERT_TRUE(waitUntil([&] { return !celda(tab, uid).isNull(); }));
    // uid is the signed-in owner's id. The form opens as it did for Rosa, but here the dismissal
    // button must not exist at all, whereas hers did.
    QTest::mouseClick(tab->lista()->viewport(), Qt::LeftButton, {}, celda(tab, uid).topLeft() + QPoint(30, 30));
    form = formulario(*programa);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->botonBaja(), nullptr);
    clic(form->botonCerrar());
}

// "Crear empleado" in a window of 1366 × 768 and of 1000 × 700 at the screen's corner: the form grows as it fills
// after opening, and still lies inside the window with every button (the salary's and "Guardar" included) on it.
TEST_F(EmpleadosProgramaTest, TheEmployeeFormFitsTheWindowWithEveryButtonOnIt) {
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    QTest::mouseClick(shell->rail()->tile(u"staff"_s), Qt::LeftButton);
    ui::PlantillaEmpleadosTab* tab = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        tab = programa->window.findChild<ui::PlantillaEmpleadosTab*>();
        // Besides being visible, the tab must have rows, because the position of the create card
        // is worked out from the row count below.
        return tab != nullptr && tab->isVisible() && tab->modelo()->rowCount() > 0;
    }));
    for (const QSize tamano : {QSize(1366, 768), QSize(1000, 700)}) {
        SCOPED_TRACE(tamano.height());
        programa->window.setGeometry(QRect(QPoint(0, 0), tamano));
        // Leaves time for the new window size to reach the list; the card's rectangle is read
        // afterwards, and an old one would send the click to the wrong place.
        QTest::qWait(200);
        const int ultima = static_cast<int>(tab->modelo()->filas().size());
        QTest::mouseClick(tab->lista()->viewport(), Qt::LeftButton, {},
                          tab->lista()->visualRect(tab->modelo()->index(ultima)).center());
        ui::EmpleadoFormSheet* form = formulario(*programa);
        ASSERT_NE(form, nullptr);
        // The window's area is expressed in screen coordinates, with its top-left corner mapped to
        // global, so that the form's controls can be compared with it wherever the window lies.
        const QRect area(programa->window.mapToGlobal(QPoint(0, 0)), programa->window.size());
        // The result is dropped on purpose: the form gets up to three seconds to settle, and the
        // next line measures again so that a failure names the controls left outside.
        waitUntil([&] { return controlesFuera(*form, area).isEmpty(); }, std::chrono::seconds(3));
        const QStringList fuera = controlesFuera(*form, area);
        EXPECT_TRUE(fuera.isEmpty()) << fuera.join(u", "_s).toStdString() << " form at " << form->geometry().y() << "+"
                                     << form->height();
        mirar(programa->window, u"empleados_programa_formulario_%1"_s.arg(tamano.height()));
        clic(form->botonCerrar());
        // The next size looks the form up by type, so the old one must be gone first or
        // findChild() could return it.
        ASSERT_TRUE(waitUntil([&] { return programa->window.findChild<ui::EmpleadoFormSheet*>() == nullptr; }));
    }
}

} // namespace
} // namespace korvel::test
