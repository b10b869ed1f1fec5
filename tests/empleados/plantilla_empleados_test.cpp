// The staff tab: statistics over everybody, the bulk switches, the order of the cards, the columns by width,
// the operator's own switch and the badges, through real clicks. Writes plantilla_empleados_*.png.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/presentation/screens/empleados/empleados_screen.h"
#include "app/presentation/screens/empleados/widgets/empleado_card_delegate.h"
#include "app/presentation/screens/empleados/widgets/plantilla_empleados_tab.h"

#include "tests/empleados/empleados_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QToolButton>

namespace korvel::ui {
namespace {

using domain::Empleado;
using domain::UserRole;
using test::empleadoDe;
using namespace Qt::StringLiterals;

// Runs the staff tab over a prepared list of employees, clicks and types into it, and checks the
// labels, the row model and the access changes that reach the repository. This list gives eight
// people, each with a trait that some test leans on: access switched off, a phone of blanks, a
// station that no longer exists, a personal catalogue. `Pantalla` loads such a list, makes Marisol
// the operator and shows the tab. Positions in the model follow the sorted order and not the order
// given here, so row 0 is Marisol and row 3 is Zoe.
std::vector<Empleado> plantilla() {
    auto ana = empleadoDe(u"e1"_s, u"ana"_s, UserRole::cajero);
    auto beto = empleadoDe(u"e2"_s, u"Beto"_s, UserRole::cajero);
    // Beto and Kiosco are the two without access, which gives the "6" and "de 8" of the statistics
    // test.
    beto.estadoAcceso = false;
    beto.telefono = u"5512345678"_s;
    auto cocina = empleadoDe(u"e3"_s, u"Rogelio"_s, UserRole::cocinero);
    cocina.filtroKds = core::json::Json{{"id_cocina", "k1"}, {"nombre_cocina", "Cocina Caliente"}};
    auto mesero = empleadoDe(u"e4"_s, u"Zoe"_s, UserRole::mesero);
    // The id matches no known station, so the badge has to fall back on the name stored in the
    // filter.
    mesero.filtroKds = core::json::Json{{"id_caja", "gone"}, {"nombre_caja", "Caja Terraza"}};
    mesero.telefono = u"   "_s;
    auto admin = empleadoDe(u"e5"_s, u"Marisol"_s, UserRole::admin);
    // An administrator with a cash filter: the badge test expects the filter to be ignored for
    // this role.
    admin.filtroKds = core::json::Json{{"id_caja", "c1"}, {"nombre_caja", "Caja 1"}};
    auto kiosco = empleadoDe(u"e6"_s, u"Kiosco"_s, UserRole::autoservicio);
    kiosco.estadoAcceso = false;
    auto lavador = empleadoDe(u"e7"_s, u"Luis"_s, UserRole::lavador);
    lavador.filtroKds = core::json::Json{{"catalogo_personalizado", true}, {"productos", {"p1", "p2", "p3"}}};
    auto repartidor = empleadoDe(u"e8"_s, u"Rafa"_s, UserRole::repartidor);
    return {ana, beto, cocina, mesero, admin, kiosco, lavador, repartidor};
}

// Holds the session and the tab together for one test. The session is declared before the tab, so
// it is destroyed after it and the tab does not outlive what it uses.
struct Pantalla {
    explicit Pantalla(std::vector<Empleado> lista, UserRole perfil = UserRole::admin) : s(perfil, std::move(lista)) {
        // The program's fonts and light theme, so the screenshots show what a person sees.
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        s.empleados->cargarEmpleados(u"n1"_s);
        // This is an EXPECT because googletest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(test::waitUntil([&] { return !s.empleados->empleados().empty(); }));
        // The operator has the id e5, the same as Marisol in `plantilla()`. That match makes her
        // card the operator's own; in lists without e5, no card is.
        s.operar(empleadoDe(u"e5"_s, u"Marisol"_s, UserRole::admin));
        PlantillaEmpleadosTab::Servicios servicios;
        servicios.empleados = s.empleados;
        servicios.activo = s.activo;
        // Requests for the form are recorded instead of opening one: an employee means edit, an
        // empty optional means create. The lambda keeps `this`, so a `Pantalla` must stay where it
        // was built.
        servicios.abrirFormulario = [this](const std::optional<Empleado>& e) { abiertos.push_back(e); };
        tab = std::make_unique<PlantillaEmpleadosTab>(servicios, u"n1"_s);
        tab->resize(1000, 900);
        tab->show();
    }
    // Gives the names in the order of the model's rows, after filter, search and sorting. The
    // create tile is not among them.
    QStringList nombres() const {
        QStringList out;
        for (const auto& f : tab->modelo()->filas()) {
            out << f.empleado.nombre;
        }
        return out;
    }
    // Finds a card by name, since its row depends on the sorting. The rectangle is in viewport
    // coordinates, ready for a mouse click; a name that is not listed gives an empty one.
    QRect celda(const QString& nombre) const {
        for (int i = 0; i < static_cast<int>(tab->modelo()->filas().size()); ++i) {
            if (tab->modelo()->filas()[i].empleado.nombre == nombre) {
                return tab->lista()->visualRect(tab->modelo()->index(i));
            }
        }
        return {};
    }
    test::SesionEmpleados s;
    std::unique_ptr<PlantillaEmpleadosTab> tab;
    std::vector<std::optional<Empleado>> abiertos;
};

TEST(PlantillaEmpleados, StatisticsCountEverybodyWhateverTheFilterAndSearch) {
    Pantalla p(plantilla());
    EXPECT_EQ(p.tab->conAcceso()->text(), u"6"_s);
    EXPECT_EQ(p.tab->total()->text(), u"de 8"_s);
    QTest::mouseClick(p.tab->chipFiltro(u"cajero"_s), Qt::LeftButton);
    EXPECT_EQ(p.nombres(), (QStringList{u"ana"_s, u"Beto"_s}));
    // The search works on top of the cashier filter that is still set, and it ignores case: "bet"
    // finds Beto. The statistics after it must not move.
    QTest::keyClicks(p.tab->busqueda(), u"bet"_s);
    EXPECT_EQ(p.nombres(), (QStringList{u"Beto"_s}));
    EXPECT_EQ(p.tab->conAcceso()->text(), u"6"_s);
    EXPECT_EQ(p.tab->total()->text(), u"de 8"_s);
    test::saveScreenshot(*p.tab, u"plantilla_empleados_filtrada"_s);
    // The clear button empties the field and the search.
    QTest::mouseClick(p.tab->limpiarBusqueda(), Qt::LeftButton);
    // The search text lives in the shared employees object, so clearing the field has to clear it
    // there too.
    EXPECT_EQ(p.s.empleados->queryBusqueda(), u""_s);
    QTest::mouseClick(p.tab->chipFiltro(u"todos"_s), Qt::LeftButton);
    EXPECT_EQ(p.nombres().size(), 8);
}

TEST(PlantillaEmpleados, CardsSortByRoleRankThenLowerCaseName) {
    Pantalla p(plantilla());
    // Roles come first: administrator, cashier, waiter, washer, cook, self-service, driver. Within
    // the cashiers, "ana" comes before "Beto" because case is ignored; by raw character codes the
    // capital B would go first.
    EXPECT_EQ(p.nombres(), (QStringList{u"Marisol"_s, u"ana"_s, u"Beto"_s, u"Zoe"_s, u"Luis"_s, u"Rogelio"_s,
                                        u"Kiosco"_s, u"Rafa"_s}));
    // The eight employees take rows 0 to 7, so index 8 is the tile.
    EXPECT_TRUE(p.tab->modelo()->esCrear(8)) << "the create tile comes last";
}

TEST(PlantillaEmpleados, BulkSwitchesFollowTheManagedSet) {
    {
        // An administrator and a super administrator are outside the set that the bulk switches
        // manage. With nobody to change, both buttons are off.
        Pantalla p({empleadoDe(u"a"_s, u"Ana"_s, UserRole::admin), empleadoDe(u"s"_s, u"Sam"_s, UserRole::superAdmin)});
        EXPECT_FALSE(p.tab->activarTodos()->isEnabled());
        EXPECT_FALSE(p.tab->desactivarTodos()->isEnabled());
    }
    auto cajeraAdmin = empleadoDe(u"c"_s, u"Carla"_s, UserRole::cajero);
    // The main role is cashier, and admin is held in addition. She stays in the managed set, so
    // the main role decides and not the full list of roles.
    cajeraAdmin.roles = {UserRole::cajero, UserRole::admin};
    Pantalla p({empleadoDe(u"a"_s, u"Ana"_s, UserRole::admin), cajeraAdmin});
    // Carla already has access, so there is nobody to switch on and just the other button is live.
    // After the click the two change places.
    EXPECT_FALSE(p.tab->activarTodos()->isEnabled());
    EXPECT_TRUE(p.tab->desactivarTodos()->isEnabled()) << "a cashier who also holds admin is managed";
    QTest::mouseClick(p.tab->desactivarTodos(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return p.tab->activarTodos()->isEnabled(); }));
    EXPECT_FALSE(p.tab->desactivarTodos()->isEnabled());
    // The one left is Ana. She keeps her access because administrators are not managed.
    EXPECT_EQ(p.tab->conAcceso()->text(), u"1"_s);
}

TEST(PlantillaEmpleados, ColumnsByWidth) {
    struct Caso {
        int ancho;
        int columnas;
    };
    // The cases sit on both sides of each limit: 679 gives one column and 680 two, 1499 gives two
    // and 1500 three.
    for (const Caso c : {Caso{679, 1}, Caso{680, 2}, Caso{1499, 2}, Caso{1500, 3}}) {
        SCOPED_TRACE(c.ancho);
        EXPECT_EQ(columnasPlantilla(c.ancho), c.columnas);
    }
    Pantalla p(plantilla());
    // 1000 comes last on purpose of the position checks below, which need the two-column layout.
    for (const int ancho : {560, 1600, 1000}) {
        p.tab->resize(ancho, 900);
        QApplication::processEvents();
        // The list is expected to count its columns on the width without the scroll bar, whether
        // or not the bar is showing. Otherwise its appearance could change the number of columns.
        EXPECT_EQ(p.tab->lista()->columnas(),
                  columnasPlantilla(
                      p.tab->lista()->maximumViewportSize().width() -
                      p.tab->lista()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, p.tab->lista())));
    }
    const QRect marisol = p.celda(u"Marisol"_s);
    const QRect ana = p.celda(u"ana"_s);
    EXPECT_EQ(marisol.top(), ana.top()) << "two columns side by side";
    EXPECT_LE(marisol.right() + 14, ana.left());
    // Beto is the third card, so with two columns he starts the second row, directly under
    // Marisol: one cell height plus 10 pixels lower.
    EXPECT_EQ(p.celda(u"Beto"_s).top(), marisol.top() + EmpleadoCardDelegate::kAltoCelda + 10);
}

TEST(PlantillaEmpleados, TheOperatorsOwnSwitchIsDisabledOthersFlipAccess) {
    Pantalla p(plantilla());
    // Pending events are processed first so that the list is laid out before the cell positions
    // are read.
    QApplication::processEvents();
    const QRect propia = p.celda(u"Marisol"_s);
    // The switch is no widget of its own, so the click point is worked out from the delegate's
    // geometry. The cell is shrunk by one pixel on each side before the delegate is asked.
    const QPoint interruptor = EmpleadoCardDelegate::rectInterruptor(propia.adjusted(1, 1, -1, -1)).center();
    QTest::mouseClick(p.tab->lista()->viewport(), Qt::LeftButton, {}, interruptor);
    EXPECT_TRUE(p.s.repositorio->accesos.empty());
    // Administrators sort first, so the front row is Marisol, the operator herself.
    EXPECT_EQ(EmpleadoCardDelegate::tooltipInterruptor(p.tab->modelo()->filas().front()),
              u"No puedes desactivar tu propia sesión"_s);

    const QRect beto = p.celda(u"Beto"_s);
    QTest::mouseClick(p.tab->lista()->viewport(), Qt::LeftButton, {},
                      EmpleadoCardDelegate::rectInterruptor(beto.adjusted(1, 1, -1, -1)).center());
    ASSERT_TRUE(test::waitUntil([&] { return !p.s.repositorio->accesos.empty(); }));
    // Beto starts without access, so the tap must ask for true, and for his id e2.
    EXPECT_EQ(p.s.repositorio->accesos.front(), std::pair(u"e2"_s, true));
    EXPECT_TRUE(p.abiertos.empty()) << "the switch does not open the form";

    // A tap elsewhere on the card opens it; the last cell creates.
    QTest::mouseClick(p.tab->lista()->viewport(), Qt::LeftButton, {}, p.celda(u"Zoe"_s).topLeft() + QPoint(30, 30));
    ASSERT_EQ(p.abiertos.size(), 1u);
    // The point 30 pixels in from the card's corner is away from the switch, so the tap opens
    // Zoe's form, and e4 is her id.
    EXPECT_EQ(p.abiertos.back()->id, u"e4"_s);
    const QRect crear = p.tab->lista()->visualRect(p.tab->modelo()->index(8));
    QTest::mouseClick(p.tab->lista()->viewport(), Qt::LeftButton, {}, crear.center());
    ASSERT_EQ(p.abiertos.size(), 2u);
    // The tile asks for the form with no employee, which is how creation is told from editing.
    EXPECT_FALSE(p.abiertos.back().has_value());
    test::saveScreenshot(*p.tab, u"plantilla_empleados_1000"_s);
}

TEST(PlantillaEmpleados, StationCashAndCatalogueBadges) {
    Pantalla p(plantilla());
    // The badges are keyed by name so that the checks do not depend on the sorted position.
    std::map<QString, InsigniasEmpleado> porNombre;
    for (const auto& f : p.tab->modelo()->filas()) {
        porNombre[f.empleado.nombre] = f.insignias;
    }
    EXPECT_EQ(porNombre[u"Rogelio"_s].cocina, u"Cocina Caliente"_s);
    EXPECT_EQ(porNombre[u"Marisol"_s].caja, u""_s) << "an administrator shows no cash badge";
    EXPECT_EQ(porNombre[u"Zoe"_s].caja, u"Solo: Caja Terraza"_s) << "the stored name of a station that is gone";
    EXPECT_EQ(porNombre[u"Zoe"_s].telefono, u""_s) << "a phone of blanks";
    EXPECT_EQ(porNombre[u"Luis"_s].catalogo, u"Catálogo (3)"_s);
    EXPECT_EQ(porNombre[u"Beto"_s].telefono, u"5512345678"_s);
    // Now a station with the id "gone" does exist, under a new name. The live name must win over
    // the one stored in the employee's filter, so the badge changes from "Caja Terraza" to
    // "Terraza Nueva".
    domain::EstacionCaja terraza;
    terraza.id = u"gone"_s;
    terraza.nombre = u"Terraza Nueva"_s;
    EXPECT_EQ(insigniasEmpleado(p.tab->modelo()->filas()[3].empleado, {}, {terraza}).caja, u"Solo: Terraza Nueva"_s);
}

TEST(PlantillaEmpleados, ScreenOpensWithAnEmptySearchAndShowsEveryWidth) {
    test::SesionEmpleados s(UserRole::admin, plantilla());
    s.empleados->cargarEmpleados(u"n1"_s);
    ASSERT_TRUE(test::waitUntil([&] { return !s.empleados->empleados().empty(); }));
    // A search left over from earlier use is set up before the screen exists. Building the screen
    // must clear it, or the tab would open showing Zoe alone.
    s.empleados->setQueryBusqueda(u"zoe"_s);
    EmpleadosScreenServicios servicios;
    servicios.empleados = s.empleados;
    servicios.activo = s.activo;
    servicios.perfil = s.perfiles;
    EmpleadosScreen screen(servicios);
    EXPECT_EQ(s.empleados->queryBusqueda(), u""_s);
    for (const int ancho : {420, 1000, 1600}) {
        screen.resize(ancho, 800);
        screen.show();
        QApplication::processEvents();
        test::saveScreenshot(screen, u"empleados_screen_%1"_s.arg(ancho));
    }
    auto* tab = screen.findChild<PlantillaEmpleadosTab*>();
    ASSERT_NE(tab, nullptr);
    // All eight rows are listed, so the old search has gone from the model as well as from the
    // shared state.
    EXPECT_EQ(tab->modelo()->filas().size(), 8u);
}

} // namespace
} // namespace korvel::ui
