// The linking menu and the pieces its sheets share: each card closes the menu before its screen opens, the
// authorisation request's optional fields, the code's white space and the countdown's text.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/presentation/screens/vinculaciones/qr_vinculacion_dialog.h"
#include "app/presentation/screens/vinculaciones/vinculacion_servicios.h"
#include "app/presentation/screens/vinculaciones/vinculaciones_sheet.h"
#include "app/presentation/screens/vinculaciones/vincular_monitor_sheet.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace korvel::test {
namespace {

using core::json::Json;
namespace v = ui::vinculacion;

TEST(VinculacionRequest, OptionalFieldsAreSentOnlyWhenTheyHoldSomething) {
    struct Caso {
        std::optional<QString> negocio;
        QString nombre;
        QString tipo;
        Json esperado;
    };
    // The terminal's name is trimmed, and a business or name that is empty, blank or absent leaves
    // its key out altogether instead of sending an empty text or null. Whole objects are compared,
    // so an unexpected key fails too.
    const std::vector<Caso> casos{
        {QStringLiteral("n1"),
         QStringLiteral("  Caja Principal  "),
         QStringLiteral("pos"),
         {{"sessionId", "123456"}, {"idNegocio", "n1"}, {"nombreTerminal", "Caja Principal"}, {"tipoTerminal", "pos"}}},
        {QStringLiteral(""),
         QStringLiteral("   "),
         QStringLiteral("kds"),
         {{"sessionId", "123456"}, {"tipoTerminal", "kds"}}},
        {std::nullopt,
         QString(),
         QStringLiteral("autoservicio"),
         {{"sessionId", "123456"}, {"tipoTerminal", "autoservicio"}}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(v::solicitudAutorizacion(QStringLiteral("123456"), c.negocio, c.nombre, c.tipo), c.esperado)
            << c.esperado.dump();
    }
}

TEST(VinculacionCodigo, WhiteSpaceGoesBeforeTheLengthTest) {
    struct Caso {
        QString texto;
        QString limpio;
        bool valido;
    };
    // Spaces, tabs and line breaks are removed first and then the length must be six: " 12\t34
    // 56\n" becomes 123456 and passes, while five or seven characters fail. Letters are allowed,
    // as AB12CD shows.
    const std::vector<Caso> casos{{"123456", "123456", true},       {"123 456", "123456", true},
                                  {" 12\t34 56\n", "123456", true}, {"12345", "12345", false},
                                  {"1234567", "1234567", false},    {"AB12CD", "AB12CD", true}};
    for (const Caso& c : casos) {
        EXPECT_EQ(v::sinEspacios(c.texto), c.limpio);
        EXPECT_EQ(v::codigoValido(c.texto), c.valido) << c.texto.toStdString();
    }
    EXPECT_EQ(v::codigoLegible(QStringLiteral("100000")), QStringLiteral("100 000"));
    // The seconds left are shown as minutes and seconds with two digits each, so 61 gives 01:01.
    EXPECT_EQ(ui::QrVinculacionDialog::textoRestante(300), QStringLiteral("Expira en: 05:00"));
    EXPECT_EQ(ui::QrVinculacionDialog::textoRestante(61), QStringLiteral("Expira en: 01:01"));
    EXPECT_EQ(ui::QrVinculacionDialog::textoRestante(0), QStringLiteral("Expira en: 00:00"));
}

// Builds a station with only the fields that these tests read; it is active unless told otherwise.
domain::EstacionCocina estacion(const QString& id, const QString& nombre, bool activa = true) {
    domain::EstacionCocina c;
    c.id = id;
    c.nombre = nombre;
    c.activa = activa;
    return c;
}

// A given cocina ties the employee to that station through id_cocina in filtroKds; without one the
// filter keeps its default. acceso set to false makes an employee without access.
domain::Empleado empleado(const QString& id, const QString& nombre, domain::UserRole rol,
                          std::optional<QString> cocina = std::nullopt, bool acceso = true) {
    domain::Empleado e;
    e.id = id;
    e.nombre = nombre;
    e.rol = rol;
    e.estadoAcceso = acceso;
    if (cocina) {
        e.filtroKds = Json{{"id_cocina", cocina->toStdString()}};
    }
    return e;
}

TEST(MonitorCocinas, ListsActiveStationsAndCooksNotAlreadyShownThroughOne) {
    using domain::UserRole;
    // Each employee tests one rule. Lupita is left out because her active station is already
    // listed. Chuy has no station, Rosa's is inactive and Beto's is not in the list, so they
    // appear under their own names. Toño is no cook and the last one has no access, so neither
    // appears.
    const auto opciones = ui::monitor::opcionesCocina(
        {estacion("c1", "Caliente"), estacion("c2", "Fría", false)},
        {empleado("e1", "Lupita", UserRole::cocinero, QStringLiteral("c1")), empleado("e2", "Chuy", UserRole::cocinero),
         empleado("e3", "Rosa", UserRole::cocinero, QStringLiteral("c2")),
         empleado("e4", "Beto", UserRole::cocinero, QStringLiteral("borrada")),
         empleado("e5", "Toño", UserRole::cajero), empleado("e6", "Sin Acceso", UserRole::cocinero, {}, false)});
    QStringList etiquetas;
    for (const auto& o : opciones) {
        etiquetas << o.etiqueta;
    }
    // The order matters as well: the general entry, then the stations, then the cooks as they came
    // in.
    EXPECT_EQ(etiquetas, (QStringList{"Todas las Cocinas (General / Empaque)", "Cocina: Caliente", "Cocinero: Chuy",
                                      "Cocinero: Rosa", "Cocinero: Beto"}));
    // The general entry has no key, which is how a choice of all kitchens is told apart. The other
    // keys carry a prefix that says whether the id belongs to a station or an employee.
    EXPECT_FALSE(opciones[0].clave.has_value());
    EXPECT_EQ(opciones[1].clave, QStringLiteral("estacion:c1"));
    EXPECT_EQ(opciones[2].clave, QStringLiteral("empleado:e2"));
    // Takes the name out of a label by dropping the prefix and the spaces after it, however many
    // there are.
    EXPECT_EQ(ui::monitor::nombreDeEtiqueta(QStringLiteral("Cocina: Caliente")), QStringLiteral("Caliente"));
    EXPECT_EQ(ui::monitor::nombreDeEtiqueta(QStringLiteral("Cocinero:   Chuy")), QStringLiteral("Chuy"));
}

TEST(MonitorSolicitud, RequestForEachRoleAndKitchen) {
    domain::Negocio conLogo;
    conLogo.nombre = QStringLiteral("Taquería Tito");
    conLogo.urlLogo = QStringLiteral("https://cdn.example/logo.png");
    domain::Negocio sinLogo;
    sinLogo.nombre = QStringLiteral("Tito");
    struct Caso {
        ui::monitor::Eleccion eleccion;
        std::optional<domain::Negocio> negocio;
        Json esperado;
    };
    // The key's prefix decides the fields: estacion:c1 gives the monitor id estacion_c1 and the
    // idCocina fields, empleado:e2 gives cocina_e2 and the idEmpleadoCocina ones. Without a key
    // the monitor id is the role alone. A missing business is named Mi Negocio, and a missing logo
    // is sent as null instead of being left out. The theme appears only where one was chosen.
    const std::vector<Caso> casos{
        {{"123456", "cocina", QStringLiteral("estacion:c1"), QStringLiteral("Caliente")},
         conLogo,
         {{"sessionId", "123456"},
          {"idNegocio", "n1"},
          {"monitorId", "estacion_c1"},
          {"tipoMonitor", "cocina"},
          {"nombreNegocio", "Taquería Tito"},
          {"urlLogo", "https://cdn.example/logo.png"},
          {"idCocina", "c1"},
          {"nombreCocina", "Caliente"}}},
        {{"123456", "cocina", QStringLiteral("empleado:e2"), QStringLiteral("Chuy")},
         sinLogo,
         {{"sessionId", "123456"},
          {"idNegocio", "n1"},
          {"monitorId", "cocina_e2"},
          {"tipoMonitor", "cocina"},
          {"nombreNegocio", "Tito"},
          {"urlLogo", nullptr},
          {"idEmpleadoCocina", "e2"},
          {"nombreEmpleadoCocina", "Chuy"}}},
        {{"123456", "cocina", std::nullopt, std::nullopt},
         std::nullopt,
         {{"sessionId", "123456"},
          {"idNegocio", "n1"},
          {"monitorId", "cocina"},
          {"tipoMonitor", "cocina"},
          {"nombreNegocio", "Mi Negocio"},
          {"urlLogo", nullptr}}},
        {{"123456", "clientes", std::nullopt, std::nullopt, "claro"},
         sinLogo,
         {{"sessionId", "123456"},
          {"idNegocio", "n1"},
          {"monitorId", "clientes"},
          {"tipoMonitor", "clientes"},
          {"nombreNegocio", "Tito"},
          {"urlLogo", nullptr},
          {"tema", "claro"}}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(ui::monitor::solicitud(c.eleccion, QStringLiteral("n1"), c.negocio), c.esperado) << c.esperado.dump();
    }
}

TEST(MonitorSheet, RoleSwitchResetsTheKitchenAndTheCodeStepValidates) {
    core::AppFonts::apply(*qApp);
    core::AppTheme::applyLight(*qApp);
    // Only the services this test reaches are filled in. The profile without a business is what
    // makes the linking attempt at the end fail.
    ui::VincularMonitorSheet::Servicios s;
    s.cocinas = [] { return std::vector<domain::EstacionCocina>{estacion("c1", "Caliente")}; };
    s.idNegocioPerfil = [] { return std::optional<QString>(); };
    std::vector<QString> lecturas{QStringLiteral("12345"), QStringLiteral("1234567"), QStringLiteral("654321")};
    std::size_t leidas = 0;
    // Hands out the three readings in turn and then nullopt, as a closed scanner would, so
    // repeated scanning comes to an end even if no code is accepted.
    s.escaner = [&](QWidget*) -> std::optional<QString> {
        return leidas < lecturas.size() ? std::optional(lecturas[leidas++]) : std::nullopt;
    };
    ui::VincularMonitorSheet hoja(s);
    hoja.resize(520, 640);
    // The qualified call picks QWidget's own show(), whatever show the sheet's class may declare.
    hoja.QWidget::show();
    // Seven characters are typed, but only five remain without the spaces, so the code is refused.
    hoja.prevalidar(QStringLiteral("12 34 5"));
    EXPECT_EQ(hoja.error()->text(), QStringLiteral("El código debe tener 6 dígitos."));
    EXPECT_FALSE(hoja.codigoAceptado());
    saveScreenshot(hoja, QStringLiteral("monitor_codigo"));
    hoja.escanear(); // five and seven characters are passed over
    // All three readings were used: scanning goes on by itself until a code has the right length.
    EXPECT_EQ(leidas, 3u);
    ASSERT_TRUE(hoja.codigoAceptado());
    EXPECT_EQ(hoja.eleccion().codigo, QStringLiteral("654321"));
    EXPECT_FALSE(hoja.error()->isVisible());
    // An accepted code is not enough for the link button to appear, as no role has been chosen
    // yet.
    EXPECT_FALSE(hoja.botonVincular()->isVisible());
    QTest::mouseClick(hoja.findChild<QPushButton*>(QStringLiteral("rolCocina")), Qt::LeftButton);
    // The two entries are the general one at index 0 and the station Caliente at index 1.
    ASSERT_EQ(hoja.selectorCocina()->count(), 2);
    hoja.elegirCocina(1);
    EXPECT_EQ(hoja.eleccion().claveCocina, QStringLiteral("estacion:c1"));
    EXPECT_EQ(hoja.eleccion().nombreCocina, QStringLiteral("Caliente"));
    QApplication::processEvents();
    saveScreenshot(hoja, QStringLiteral("monitor_cocina"));
    // Going to the customers' role and back must drop the kitchen chosen before, so that an old
    // choice cannot end up in a later request.
    QTest::mouseClick(hoja.findChild<QPushButton*>(QStringLiteral("rolClientes")), Qt::LeftButton);
    QTest::mouseClick(hoja.findChild<QPushButton*>(QStringLiteral("rolCocina")), Qt::LeftButton);
    EXPECT_FALSE(hoja.eleccion().claveCocina.has_value());
    EXPECT_EQ(hoja.selectorCocina()->currentText(), QStringLiteral("Todas las Cocinas (General / Empaque)"));
    // Without a profile's business no call is made.
    hoja.vincular();
    // The failure may be shown after vincular() has returned, so the test waits until the sheet is
    // no longer busy and its error is visible.
    ASSERT_TRUE(waitUntil([&] { return !hoja.ocupado() && hoja.error()->isVisible(); }));
    EXPECT_EQ(hoja.error()->text(),
              QStringLiteral("Error de vinculación: Exception: No se encontró perfil o negocio activo."));
}

TEST(VinculacionesMenu, EachCardClosesTheMenuBeforeItsScreenOpens) {
    core::AppFonts::apply(*qApp);
    core::AppTheme::applyLight(*qApp);
    // Puts the pointer away from the window, so that a hovered card does not change the
    // screenshot.
    QCursor::setPos(4000, 4000);
    QWidget ventana;
    ventana.resize(1000, 760);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    QStringList abiertos;
    // Starts as true, so the check below cannot pass unless a destination has run and found the
    // menu closed.
    bool menuAbiertoAlAbrir = true;
    const auto destino = [&](const QString& nombre) {
        // nombre is captured by value because the returned function outlives the call that made
        // it; the test's own variables are captured by reference and outlive both.
        return [&, nombre](QWidget* sobre) {
            // A menu that still exists but is hidden counts as closed, since it need not have been
            // deleted by the time the next screen opens.
            menuAbiertoAlAbrir = sobre->findChild<ui::VinculacionesSheet*>() != nullptr &&
                                 sobre->findChild<ui::VinculacionesSheet*>()->isVisible();
            abiertos << nombre;
        };
    };
    // The destinations stand in the same order as the card names below, and the final comparison
    // relies on that to show that each card opens its own screen.
    ui::VinculacionesSheet::Destinos d{destino("carrito"), destino("pc"), destino("monitor"), destino("terminales")};
    const QStringList tarjetas{"vincularCarrito", "vincularPc", "vincularMonitor", "terminalesVinculadas"};
    for (int i = 0; i < tarjetas.size(); ++i) {
        auto* menu = ui::VinculacionesSheet::show(&ventana, d);
        // The sheet may be deleted once it closes. QPointer then turns null, so the wait at the
        // end of the round can test it without touching a deleted object.
        QPointer<ui::BottomSheet> hoja(ui::BottomSheet::of(menu));
        ASSERT_TRUE(hoja);
        // The panel stays at 560 or less although the window is 1000 wide.
        EXPECT_LE(hoja->panel()->width(), 560);
        if (i == 0) {
            QApplication::processEvents();
            saveScreenshot(ventana, QStringLiteral("vinculaciones_menu"));
        }
        // Waits longer than the double-click interval, so that this click is not joined with the
        // one from the previous round into a double click.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(menu->findChild<QPushButton*>(tarjetas[i]), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return abiertos.size() == i + 1; }));
        EXPECT_FALSE(menuAbiertoAlAbrir) << tarjetas[i].toStdString();
        // The old sheet must be gone before the next round, or the lookup in the destination could
        // find the previous menu instead of the new one.
        ASSERT_TRUE(waitUntil([&] { return !hoja || !hoja->isVisible(); }));
    }
    EXPECT_EQ(abiertos, (QStringList{"carrito", "pc", "monitor", "terminales"}));
}

} // namespace
} // namespace korvel::test
