// The staff screen's tabs: which the viewer gets, the pages other features register, and the position kept
// when the operator changes.

#include "app/presentation/screens/empleados/empleados_screen.h"

#include "tests/empleados/empleados_fixture.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace korvel::ui {
namespace {

using domain::UserRole;
using test::empleadoDe;
using namespace Qt::StringLiterals;

// Reads the titles from left to right, so a comparison with a list checks the order of the tabs as
// well as which ones exist.
QStringList titulos(const EmpleadosScreen& screen) {
    QStringList t;
    for (int i = 0; i < screen.tabs()->count(); ++i) {
        t << screen.tabs()->tabText(i);
    }
    return t;
}

EmpleadosScreenServicios servicios(const test::SesionEmpleados& s) {
    EmpleadosScreenServicios out;
    out.empleados = s.empleados;
    out.activo = s.activo;
    out.perfil = s.perfiles;
    return out;
}

class EmpleadosPestanasTest : public ::testing::Test {
protected:
    // Registration goes through a free function and not through a screen, so it is undone here.
    // The builder registered below captures locals of its test by reference and must not be called
    // once that test has ended.
    void TearDown() override { quitarPestanaEmpleados(pestana_empleados::asistencias); }
};

TEST_F(EmpleadosPestanasTest, TabSetsFollowTheMainRoleOfTheOperatorElseTheProfile) {
    struct Caso {
        const char* nombre;
        UserRole perfil;
        // Empty means that operar() is not called and the profile's role decides. When set, it
        // wins in both directions: a cashier operator on an admin profile gets two tabs, an admin
        // operator on a cashier profile gets three.
        std::optional<UserRole> operador;
        QStringList esperadas;
    };
    const QStringList tres{u"Plantilla"_s, u"Asistencias"_s, u"Nóminas"_s};
    const QStringList dos{u"Asistencias"_s, u"Nóminas"_s};
    const std::vector<Caso> casos{
        {"owner without operator", UserRole::admin, std::nullopt, tres},
        {"super admin profile", UserRole::superAdmin, std::nullopt, tres},
        {"cashier operator on the owner's device", UserRole::admin, UserRole::cajero, dos},
        {"admin operator on a cashier's profile", UserRole::cajero, UserRole::admin, tres},
        {"waiter profile", UserRole::mesero, std::nullopt, dos},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A new session for each case keeps the operator of one case from deciding the tabs of the
        // next.
        test::SesionEmpleados s(caso.perfil);
        if (caso.operador) {
            s.operar(empleadoDe(u"op"_s, u"Operador"_s, *caso.operador));
        }
        EmpleadosScreen screen(servicios(s));
        EXPECT_EQ(titulos(screen), caso.esperadas);
        EXPECT_EQ(screen.tabs()->currentIndex(), 0);
    }
}

TEST_F(EmpleadosPestanasTest, ARegisteredTabIsBuiltOnFirstShowWithTheBusinessAndTheFlag) {
    // Both locals are written by the builder through references, so they are declared ahead of the
    // screen and outlive it.
    int construidas = 0;
    ContextoPestanaEmpleados recibido;
    // Registered before the screen is constructed, so that the page is known when the tabs are put
    // together.
    registrarPestanaEmpleados(
        {pestana_empleados::asistencias, u"Asistencias"_s, [&](const ContextoPestanaEmpleados& c) {
             ++construidas;
             recibido = c;
             auto* l = new QLabel(u"semana"_s);
             l->setObjectName(u"paginaAsistencias"_s);
             return l;
         }});
    test::SesionEmpleados s(UserRole::admin);
    EmpleadosScreen screen(servicios(s));
    screen.resize(900, 600);
    screen.show();
    EXPECT_EQ(construidas, 0) << "not built before its tab shows";
    QTabBar* barra = screen.tabs()->tabBar();
    // An admin has the tabs "Plantilla", "Asistencias" and "Nóminas" at 0, 1 and 2, so tabRect(1)
    // is the registered one. Clicking the bar takes the path of a real user, which
    // setCurrentIndex() would skip.
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
    ASSERT_EQ(screen.tabs()->currentIndex(), 1);
    EXPECT_EQ(construidas, 1);
    EXPECT_EQ(recibido.idNegocio, u"n1"_s);
    EXPECT_TRUE(recibido.esAdministrador);
    EXPECT_NE(screen.findChild<QLabel*>(u"paginaAsistencias"_s), nullptr);
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(0).center());
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
    EXPECT_EQ(construidas, 1) << "built once";
    // The payroll tab, not registered, is the labelled placeholder.
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(2).center());
    EXPECT_NE(screen.findChild<QWidget*>(u"pestanaPendiente_nominas"_s), nullptr);
}

TEST_F(EmpleadosPestanasTest, AnOperatorChangeRebuildsTheTabsAtTheSamePosition) {
    test::SesionEmpleados s(UserRole::cajero);
    s.operar(empleadoDe(u"c1"_s, u"Carla"_s, UserRole::cajero));
    EmpleadosScreen screen(servicios(s));
    screen.show();
    // This pointer is used again after the operator has changed, so the test relies on the screen
    // keeping its tab bar and replacing just the tabs on it.
    QTabBar* barra = screen.tabs()->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
    ASSERT_EQ(screen.tabs()->tabText(screen.tabs()->currentIndex()), u"Nóminas"_s);

    // The change reaches a screen that is already open. The position is kept and not the title:
    // index 1 was "Nóminas" among two tabs and is "Asistencias" among three.
    s.operar(empleadoDe(u"a1"_s, u"Ana"_s, UserRole::admin));
    EXPECT_EQ(titulos(screen), (QStringList{u"Plantilla"_s, u"Asistencias"_s, u"Nóminas"_s}));
    EXPECT_EQ(screen.tabs()->currentIndex(), 1) << "position 1 is now the attendance tab";

    // Back to a cashier from "Nóminas" (position 2, which is gone): the first tab.
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(2).center());
    // Two tabs leave 0 and 1 as valid positions, so the old position 2 cannot be kept and the
    // selection falls back to 0.
    s.operar(empleadoDe(u"c1"_s, u"Carla"_s, UserRole::cajero));
    EXPECT_EQ(titulos(screen), (QStringList{u"Asistencias"_s, u"Nóminas"_s}));
    EXPECT_EQ(screen.tabs()->currentIndex(), 0);
}

} // namespace
} // namespace korvel::ui
