// The first-run slides, the access notices, the map pin screen and the address search, with real input; each
// writes its screenshots under build/screenshots/registro_*.png.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/screens/auth/access_denied_screen.h"
#include "app/presentation/screens/auth/buscador_direcciones_modal.h"
#include "app/presentation/screens/auth/mapa_ajustar_pin_screen.h"
#include "app/presentation/screens/auth/solicitud_pendiente_screen.h"
#include "app/presentation/screens/onboarding/onboarding_screen.h"
#include "app/presentation/screens/onboarding/widgets/onboarding_card.h"
#include "app/presentation/widgets/aviso_circular.h"
#include "app/presentation/widgets/map/map_view.h"
#include "app/presentation/widgets/page_stack.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::waitUntil;

// Puts the fonts and the light theme on the application before each test builds its widgets, so
// measured sizes, colours and screenshots do not depend on which test ran earlier. The screens get
// their collaborators as callbacks: the slide and notice tests count how often these run, while
// the map and address tests store each lookup's answer callback and call it themselves. Answering
// by hand lets a newer request be answered before an older one without any timing. Screens pushed
// on a PageStack are fetched through top(), and a result comes back through the callback given to
// push.
void preparar() {
    core::AppFonts::apply(*qApp);
    core::AppTheme::applyLight(*qApp);
}

// Walks the slides by key and by button; pages count from 0, so 2 is the last. The completion
// counter must stay at 0 until Return is pressed there.
TEST(OnboardingScreenTest, KeysButtonsAndSkipEndTheSlidesOnce) {
    preparar();
    int completadas = 0;
    OnboardingScreen s([&] { ++completadas; });
    s.resize(900, 640);
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    auto* boton = s.findChild<QPushButton*>(u"siguiente"_s);
    test::saveScreenshot(s, u"registro_onboarding_1"_s);
    QTest::keyClick(&s, Qt::Key_Left);
    EXPECT_EQ(s.paginaActual(), 0) << "nothing before the first slide";
    QTest::keyClick(&s, Qt::Key_Right);
    EXPECT_EQ(s.paginaActual(), 1);
    // The same button moves forward and, on the last slide, changes its text to "Comenzar".
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(s.paginaActual(), 2);
    EXPECT_EQ(boton->text(), u"Comenzar"_s);
    ASSERT_TRUE(waitUntil([&] { return s.findChild<QLabel*>(u"tituloOnboarding"_s) != nullptr; }));
    QTest::qWait(400); // let the slide settle for the picture
    test::saveScreenshot(s, u"registro_onboarding_3"_s);
    // The button must still be found as a child here, and a click sent to it on the last slide
    // must not complete anything.
    QTest::mouseClick(s.findChild<QPushButton*>(u"omitir"_s), Qt::LeftButton);
    EXPECT_EQ(completadas, 0) << "\"Omitir\" is gone on the last slide";
    // Going back must also undo the button's text, not just change the page.
    QTest::keyClick(&s, Qt::Key_Left);
    EXPECT_EQ(boton->text(), u"Siguiente"_s) << "back on slide 2";
    QTest::keyClick(&s, Qt::Key_Right);
    QTest::keyClick(&s, Qt::Key_Return);
    EXPECT_EQ(completadas, 1);
    // The test still holds the screen after completion, so further keys can reach it; a second run
    // of the callback would take the count to 2.
    QTest::keyClick(&s, Qt::Key_Escape);
    EXPECT_EQ(completadas, 1) << "the completion runs once";
}

TEST(OnboardingScreenTest, SwipingMovesBetweenSlidesAndSkipEndsAtOnce) {
    preparar();
    int completadas = 0;
    OnboardingScreen s([&] { ++completadas; });
    s.resize(900, 640);
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    // Presses at the middle of the 900 x 640 screen and moves in ten steps before releasing, so
    // the screen sees a drag and not a jump: -200 goes from x = 450 to 250 in steps of 20 pixels.
    // A negative distance drags left, which brings the next slide.
    const auto deslizar = [&](int dx) {
        // On the screen itself: the slide under the finger moves with it.
        const QPoint desde(450, 320);
        QTest::mousePress(&s, Qt::LeftButton, {}, desde);
        for (int i = 1; i <= 10; ++i) {
            QTest::mouseMove(&s, desde + QPoint(dx * i / 10, 0));
        }
        QTest::mouseRelease(&s, Qt::LeftButton, {}, desde + QPoint(dx, 0));
    };
    deslizar(-200);
    EXPECT_EQ(s.paginaActual(), 1);
    // 30 pixels are too few to change slides, while 200 are enough in either direction.
    deslizar(30);
    EXPECT_EQ(s.paginaActual(), 1) << "a short drag snaps back";
    deslizar(200);
    EXPECT_EQ(s.paginaActual(), 0);
    // The swipe back left the first slide showing, so skipping must complete from there without
    // passing through the others.
    QTest::mouseClick(s.findChild<QPushButton*>(u"omitir"_s), Qt::LeftButton);
    EXPECT_EQ(completadas, 1);
}

// Each slide is styled by its card's one sheet (a sheet on every widget restyled each one as the layout took it
// in), and its texts still get their sizes, weights and colours from it.
TEST(OnboardingScreenTest, EachCardIsStyledByOneSheet) {
    preparar();
    // What one label must end up with once the sheet is applied; `nombre` is the object name it is
    // looked up by.
    struct Texto {
        const char* nombre;
        int pixeles;
        int peso;
        std::optional<theme::Rol> color; // none: the slide's accent
    };
    const Texto textos[] = {
        {"insigniaOnboarding", 11, QFont::ExtraBold, std::nullopt},
        {"tituloOnboarding", 28, QFont::ExtraBold, theme::Rol::tinta},
        {"descripcionOnboarding", 15, QFont::Normal, theme::Rol::textoSecundario},
        {"textoChip", 12, QFont::DemiBold, theme::Rol::textoFuerte},
    };
    // Runs over every slide because the accent differs by page data and is compared with that
    // page's own value.
    for (const auto& pagina : paginasOnboarding()) {
        QWidget ventana;
        ventana.resize(900, 640);
        // The window lives on the stack and owns the card as its child, so each round deletes its
        // card.
        auto* tarjeta = new OnboardingCard(pagina, &ventana);
        tarjeta->resize(ventana.size());
        ventana.show();
        // Qt applies style sheets to a widget when it is polished, at the latest on show, so fonts
        // and palettes are read after the window is up.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        for (const auto* w : tarjeta->findChildren<QWidget*>()) {
            const bool propia =
                w->objectName() == u"tarjetaOnboarding"_s || w->objectName() == u"desplazamientoTarjeta"_s;
            // Checks both ways: the two named widgets must carry a sheet of their own, and each
            // other descendant must carry none. The object name in the message tells which widget
            // broke the rule.
            EXPECT_EQ(w->styleSheet().isEmpty(), !propia)
                << qPrintable(pagina.titulo) << " " << qPrintable(w->objectName());
        }
        for (const auto& texto : textos) {
            const auto* etiqueta = tarjeta->findChild<QLabel*>(QString::fromLatin1(texto.nombre));
            ASSERT_NE(etiqueta, nullptr) << texto.nombre;
            EXPECT_EQ(etiqueta->font().pixelSize(), texto.pixeles) << texto.nombre;
            EXPECT_EQ(etiqueta->font().weight(), texto.peso) << texto.nombre;
            const QColor esperado = texto.color ? theme::color(*texto.color) : pagina.acento;
            // Compares rgb() values because QColor equality also looks at the colour spec and
            // alpha, which can differ for the same visible colour.
            EXPECT_EQ(etiqueta->palette().color(QPalette::WindowText).rgb(), esperado.rgb()) << texto.nombre;
        }
    }
}

// One sign-out counter runs through all the notices, so its expected value adds up: 1 after the
// pending notice and 2 after the denied one without retry.
TEST(AccesoAvisosTest, PendingNoticeInBothModesAndDeniedWithAndWithoutRetry) {
    preparar();
    int salidas = 0;
    AvisoAccesoServicios servicios;
    // The sole service filled in; the notices below must cope with the rest at their defaults.
    servicios.cerrarSesion = [&] { ++salidas; };
    {
        // With false the notice stands alone: it offers checking the state and signing out, but no
        // way back.
        SolicitudPendienteScreen s(servicios, false);
        s.resize(800, 700);
        s.show();
        EXPECT_EQ(s.findChild<QLabel*>(u"titulo"_s)->text(), u"Acceso Restringido / En Revisión"_s);
        EXPECT_NE(s.findChild<QPushButton*>(u"verificarEstado"_s), nullptr);
        EXPECT_EQ(s.findChild<QPushButton*>(u"regresar"_s), nullptr);
        // The check must end at once here; a screen left in its verifying state would fail the
        // next line.
        QTest::mouseClick(s.findChild<QPushButton*>(u"verificarEstado"_s), Qt::LeftButton);
        EXPECT_FALSE(s.verificando()) << "no signed-in user: nothing to check";
        QTest::mouseClick(s.findChild<QPushButton*>(u"cerrarSesion"_s), Qt::LeftButton);
        EXPECT_EQ(salidas, 1);
        test::saveScreenshot(s, u"registro_pendiente"_s);
    }
    {
        // The second mode needs a page beneath it, because its one way out is to go back.
        auto* base = new QWidget;
        PageStack stack(base);
        stack.resize(800, 700);
        stack.show();
        // The stack calls the factory to build the screen, so the test asks top() for it
        // afterwards.
        stack.push([&] { return new SolicitudPendienteScreen(servicios, true); });
        auto* s = qobject_cast<SolicitudPendienteScreen*>(stack.top());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->findChild<QLabel*>(u"titulo"_s)->text(), u"Sucursal en Revisión"_s);
        EXPECT_EQ(s->findChild<QPushButton*>(u"verificarEstado"_s), nullptr);
        EXPECT_EQ(s->findChild<QPushButton*>(u"cerrarSesion"_s), nullptr);
        test::saveScreenshot(*s, u"registro_pendiente_sucursal"_s);
        QTest::mouseClick(s->findChild<QPushButton*>(u"regresar"_s), Qt::LeftButton);
        // Just the base page is left once the notice has gone, so there is nothing more to pop.
        EXPECT_FALSE(stack.canPop()) << "back to the screen beneath";
    }
    EXPECT_EQ(SolicitudPendienteScreen::mensajeSoporte(true),
              u"Hola, necesito soporte con la aprobación de mi nueva sucursal en Korvel"_s);
    int reintentos = 0;
    AccessDeniedScreen conReintento(
        u"Problema de conexión"_s, u"No pudimos cargar tu perfil."_s, "wifi_off", [&] { ++reintentos; },
        [&] { ++salidas; });
    conReintento.resize(800, 600);
    QTest::mouseClick(conReintento.findChild<QPushButton*>(u"reintentar"_s), Qt::LeftButton);
    EXPECT_EQ(reintentos, 1);
    // The notice that can be retried is coloured as a warning, the one without retry below as a
    // danger.
    EXPECT_EQ(conReintento.findChild<AvisoCircular*>()->acento(), theme::Rol::aviso);
    test::saveScreenshot(conReintento, u"registro_denegado_reintento"_s);
    // An empty retry callback means the button is not created at all, rather than shown disabled.
    AccessDeniedScreen sinReintento(u"Acceso Denegado"_s, u"Solo personal del negocio puede acceder aquí."_s, "block",
                                    {}, [&] { ++salidas; });
    sinReintento.resize(800, 600);
    EXPECT_EQ(sinReintento.findChild<QPushButton*>(u"reintentar"_s), nullptr);
    EXPECT_EQ(sinReintento.findChild<AvisoCircular*>()->acento(), theme::Rol::peligro);
    QTest::mouseClick(sinReintento.findChild<QPushButton*>(u"cerrarSesion"_s), Qt::LeftButton);
    EXPECT_EQ(salidas, 2);
    test::saveScreenshot(sinReintento, u"registro_denegado"_s);
}

// Lookups answered when the test says, in the order it says.
struct GeocodificadorManual {
    // A lookup still waiting: the point asked for and the callback that delivers its address, or
    // nullopt for none.
    struct Pendiente {
        core::Coordenadas punto;
        MapaServicios::AlDireccion responder;
    };
    std::vector<Pendiente> pendientes;

    // The returned service captures this object, so it must outlive any screen that uses it; the
    // map test declares it before the stack for that reason.
    MapaServicios servicios() {
        MapaServicios s;
        // Stores the request and returns without answering. The context object is ignored, so a
        // stored callback should be called only while its screen still exists.
        s.reverseGeocode = [this](double lat, double lng, QObject*, MapaServicios::AlDireccion r) {
            pendientes.push_back({{lat, lng}, std::move(r)});
        };
        return s;
    }
    // Makes an address at the given point with a fixed number 10, so the street "Insurgentes"
    // shows as "Insurgentes 10".
    static data::DireccionGeocodificada en(const QString& calle, const core::Coordenadas& p) {
        data::DireccionGeocodificada d;
        d.calle = calle;
        d.numero = u"10"_s;
        d.colonia = u"Del Valle"_s;
        d.latitud = p.latitud;
        d.longitud = p.longitud;
        return d;
    }
};

TEST(MapaAjustarPinTest, StaleAnswersAreDroppedAndAPointWithoutAddressHandsNone) {
    preparar();
    GeocodificadorManual geo;
    auto* base = new QWidget;
    PageStack stack(base);
    stack.resize(900, 700);
    stack.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stack));
    // Stays empty unless the screen hands back a ResultadoMapaPin, which tells a confirmed point
    // from a plain close.
    std::optional<ResultadoMapaPin> devuelto;
    const core::Coordenadas inicio{19.3867, -99.1707};
    stack.push([&] { return new MapaAjustarPinScreen(geo.servicios(), inicio); },
               [&](const QVariant& r) {
                   // The callback gets a plain QVariant, so the type is checked before the value
                   // is taken out.
                   if (r.canConvert<ResultadoMapaPin>()) {
                       devuelto = r.value<ResultadoMapaPin>();
                   }
               });
    auto* pantalla = qobject_cast<MapaAjustarPinScreen*>(stack.top());
    ASSERT_TRUE(waitUntil([&] { return geo.pendientes.size() == 1; })) << "the first lookup, without any movement";
    geo.pendientes[0].responder(GeocodificadorManual::en(u"Insurgentes"_s, inicio));
    EXPECT_EQ(pantalla->findChild<QLabel*>(u"tituloDireccion"_s)->text(), u"Insurgentes 10"_s);
    test::saveScreenshot(stack, u"registro_mapa_pin"_s);

    // Two drags; the map rests after each. The first rest's lookup answers last and is dropped.
    MapView* mapa = pantalla->mapa();
    // Drags the map along one line in five moves: 120 goes in steps of 24 pixels, -60 in steps of
    // -12.
    const auto arrastrar = [&](int dx) {
        QTest::mousePress(mapa, Qt::LeftButton, {}, QPoint(300, 300));
        for (int i = 1; i <= 5; ++i) {
            QTest::mouseMove(mapa, QPoint(300 + dx * i / 5, 300));
        }
        QTest::mouseRelease(mapa, Qt::LeftButton, {}, QPoint(300 + dx, 300));
    };
    arrastrar(120);
    // Waits for this rest's own lookup before dragging again; otherwise the two drags could end in
    // a single request and there would be no stale answer to test.
    ASSERT_TRUE(waitUntil([&] { return geo.pendientes.size() == 2; }));
    arrastrar(-60);
    ASSERT_TRUE(waitUntil([&] { return geo.pendientes.size() == 3; }));
    // Read after the last rest, so it is the point that confirming must return.
    const core::Coordenadas ultimo = pantalla->centroActual();
    // The newest lookup answers first and finds nothing, which must also clear "Insurgentes" from
    // the opening lookup. The older answer then arrives with a real address and must not fill the
    // gap.
    geo.pendientes[2].responder(std::nullopt); // the point under the pin has no address
    geo.pendientes[1].responder(GeocodificadorManual::en(u"Vieja"_s, geo.pendientes[1].punto));
    EXPECT_FALSE(pantalla->buscandoDireccion());
    EXPECT_FALSE(pantalla->direccionActual().has_value()) << "neither the stale answer nor the first address";
    // A missing address does not block confirming: the point is returned, with no address and an
    // empty street line.
    QTest::mouseClick(pantalla->findChild<QPushButton*>(u"confirmarUbicacion"_s), Qt::LeftButton);
    ASSERT_TRUE(devuelto.has_value());
    EXPECT_EQ(devuelto->latLng, ultimo);
    EXPECT_FALSE(devuelto->direccionGeocodificada.has_value());
    EXPECT_TRUE(devuelto->calleNumero().isEmpty());
}

TEST(BuscadorDireccionesTest, OnlyThreeLettersSearchAndOnlyTheLatestAnswerShows) {
    preparar();
    // Each search's text with its answer callback, in the order they were asked.
    std::vector<std::pair<QString, std::function<void(std::vector<core::json::Json>)>>> busquedas;
    MapaServicios servicios;
    servicios.buscarLugares = [&](const QString& texto, QObject*,
                                  std::function<void(std::vector<core::json::Json>)> r) {
        busquedas.emplace_back(texto, std::move(r));
    };
    BuscadorDireccionesModal b(servicios);
    b.resize(800, 600);
    b.show();
    // Four characters are typed, but without the outer blanks just "ab" is left, below the three
    // needed to search.
    QTest::keyClicks(b.campo(), u" ab "_s);
    // Waits past the typing delay by a margin of 150 ms, so an empty list means nothing was asked
    // and not that it was still due.
    QTest::qWait(BuscadorDireccionesModal::kEspera + 150);
    EXPECT_TRUE(busquedas.empty()) << "two letters between blanks ask nothing";
    // The field now holds " ab cd". Both keys come within the typing delay, so the second restarts
    // the wait and one trimmed request goes out.
    QTest::keyClicks(b.campo(), u"c"_s);
    QTest::keyClicks(b.campo(), u"d"_s);
    ASSERT_TRUE(waitUntil([&] { return busquedas.size() == 1; }));
    EXPECT_EQ(busquedas[0].first, u"ab cd"_s) << "one request after the last keystroke";
    // A second request goes out while the first is still unanswered, which makes the first one
    // stale.
    QTest::keyClicks(b.campo(), u"e"_s);
    ASSERT_TRUE(waitUntil([&] { return busquedas.size() == 2; }));
    using core::json::Json;
    // The newer search is answered first, with one entry of each shape. Without a secondary text,
    // the description is split at its first comma: "Calle Amores 1520" and then the rest. The
    // second entry has no comma and takes its lower line from `secondary_text`.
    busquedas[1].second({Json{{"description", "Calle Amores 1520, Del Valle Centro, CDMX, México"}, {"place_id", "a"}},
                         Json{{"description", "Parque Hundido"},
                              {"structured_formatting", {{"secondary_text", "Extremadura Insurgentes"}}},
                              {"types", {"establishment"}}}});
    busquedas[0].second({Json{{"description", "Viejo"}}});
    // Had the late answer been accepted, the list would show the single entry "Viejo" or a third
    // row.
    ASSERT_EQ(b.lista()->count(), 2) << "the older text's answer is dropped";
    EXPECT_EQ(b.lista()->item(0)->text(), u"Calle Amores 1520\nDel Valle Centro, CDMX, México"_s);
    EXPECT_EQ(b.lista()->item(1)->text(), u"Parque Hundido\nExtremadura Insurgentes"_s);
    test::saveScreenshot(b, u"registro_buscador"_s);
}

} // namespace
} // namespace korvel::ui
