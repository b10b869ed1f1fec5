// The selling screen's first-use tour: its five cards, its buttons, and the home screen showing it once per
// business on this device, in the phone and the counter layouts, with real taps.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/home/home_screen.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/widgets/pos/pos_tour_overlay.h"

#include "tests/presentation/perfil_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <QApplication>
#include <QFrame>
#include <QGraphicsEffect>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

using namespace Qt::StringLiterals;
using ui::PosTourOverlay;

QString texto(QWidget* dentro, const char* nombre) {
    auto* l = dentro->findChild<QLabel*>(QString::fromLatin1(nombre));
    return l != nullptr ? l->text() : QString();
}

QPushButton* boton(QWidget* dentro, const char* nombre) {
    return dentro->findChild<QPushButton*>(QString::fromLatin1(nombre));
}

void tocar(QWidget* w) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    QTest::mouseClick(w, Qt::LeftButton);
}

// The cards in order, "Atrás" from the second, "¡Comenzar a Vender!" on the last; taps around the card do
// nothing, and only the buttons leave the tour.
// As the program starts: its fonts and light theme, so the screenshots show what a person sees.
void comoElPrograma() {
    core::AppFonts::apply(*qApp);
    core::AppTheme::applyLight(*qApp);
}

TEST(PosTourOverlayTest, WalksItsFiveStepsForwardAndBackAndLeavesOnlyThroughItsButtons) {
    comoElPrograma();
    QWidget pantalla;
    pantalla.resize(420, 820);
    int completado = 0;
    auto* tour = new PosTourOverlay([&] { ++completado; }, &pantalla);
    pantalla.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pantalla));
    EXPECT_EQ(tour->geometry(), pantalla.rect());
    EXPECT_EQ(tour->tarjeta()->width(), 420 - 48) << "a narrow screen: 24 from each side";

    const QStringList titulos{u"Buscador y Escáner 🔍"_s, u"Categorías y Favoritos ⭐"_s,
                              u"Mapa de Mesas Interactivo 🪑"_s, u"Pedidos B2C en Tiempo Real 🔔"_s,
                              u"Drawer de Configuración ⚙\uFE0F"_s};
    ASSERT_EQ(PosTourOverlay::pasos().size(), 5u);
    EXPECT_EQ(texto(tour, "pasoTour"), u"Paso 1 de 5"_s);
    EXPECT_EQ(texto(tour, "ubicacionTour"), u"UBICADO EN LA PARTE SUPERIOR DEL POS"_s);
    EXPECT_FALSE(boton(tour, "atrasTour")->isVisible()) << "no way back from the first step";
    EXPECT_EQ(boton(tour, "siguienteTour")->text(), u"Siguiente"_s);
    saveScreenshot(pantalla, u"pos_tour_primer_paso"_s);

    // The darkened area around the card swallows taps.
    QTest::mouseClick(tour, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(tour->isVisible());
    EXPECT_EQ(completado, 0);

    for (int i = 1; i < 5; ++i) {
        tocar(boton(tour, "siguienteTour"));
        EXPECT_EQ(tour->pasoActual(), i);
        EXPECT_EQ(texto(tour, "tituloTour"), titulos.at(i));
        EXPECT_EQ(texto(tour, "pasoTour"), u"Paso %1 de 5"_s.arg(i + 1));
        EXPECT_TRUE(boton(tour, "atrasTour")->isVisible());
    }
    EXPECT_EQ(boton(tour, "siguienteTour")->text(), u"¡Comenzar a Vender!"_s);
    EXPECT_EQ(texto(tour, "ubicacionTour"), u"MENÚ DE TRES LÍNEAS (HAMBURGUESA)"_s);
    ASSERT_TRUE(waitUntil([&] { return tour->tarjeta()->graphicsEffect()->inherits("QGraphicsDropShadowEffect"); }))
        << "the card's fade ends";
    saveScreenshot(pantalla, u"pos_tour_ultimo_paso"_s);
    tocar(boton(tour, "atrasTour"));
    EXPECT_EQ(tour->pasoActual(), 3);
    EXPECT_EQ(boton(tour, "siguienteTour")->text(), u"Siguiente"_s);
    EXPECT_EQ(completado, 0);
    tocar(boton(tour, "siguienteTour"));
    tocar(boton(tour, "siguienteTour"));
    EXPECT_EQ(completado, 1);

    // The cross completes from any step, the first included.
    PosTourOverlay otro([&] { ++completado; });
    otro.resize(1280, 800);
    otro.show();
    EXPECT_EQ(otro.tarjeta()->width(), 500) << "a wide screen: at most 500";
    tocar(otro.findChild<QToolButton*>(u"cerrarTour"_s));
    EXPECT_EQ(completado, 2);
}

class TourHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QCursor::setPos(4000, 4000);
        comoElPrograma();
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(u"prefs.ini"_s));
    }
    void TearDown() override { ventana.reset(); }

    // The home screen of a profile of `idNegocio` (none: a profile without a business) at `tamano`.
    ui::HomeScreen* abrir(const std::optional<QString>& idNegocio, QSize tamano = QSize(420, 820)) {
        domain::UserProfile perfil;
        perfil.id = u"owner"_s;
        perfil.rol = domain::UserRole::admin;
        perfil.idNegocio = idNegocio;
        perfiles = std::make_shared<ui::ProfileProvider>(std::make_shared<PerfilSinConexion>(perfil), nullptr,
                                                         std::make_shared<SesionDelDispositivo>(), nullptr);
        perfiles->loadProfile(perfil.id);
        auto servicios = std::make_shared<ui::ShellServicios>();
        servicios->preferences = prefs;
        servicios->profile = perfiles;
        ui::DrawerState d;
        d.rolPerfil = domain::UserRole::admin;
        d.rolOperador = domain::UserRole::admin;
        ventana = std::make_unique<QWidget>();
        ventana->resize(tamano);
        auto* home = new ui::HomeScreen(d, {}, ventana.get(), servicios);
        home->resize(tamano);
        ventana->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
        return home;
    }

    QTemporaryDir dir;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    std::shared_ptr<ui::ProfileProvider> perfiles;
    std::unique_ptr<QWidget> ventana;
};

// Closing the tour on any step marks it for that business only; the next home screen of the same business
// shows none, another business's shows it again, and a profile without a business shows nothing.
TEST_F(TourHomeTest, ClosingOnAnyStepMarksItForThatBusinessOnly) {
    auto* home = abrir(u"n1"_s);
    EXPECT_EQ(home->layoutShown(), ui::HomeScreen::Layout::phone);
    ASSERT_NE(home->tour(), nullptr);
    EXPECT_TRUE(home->tour()->isVisible());
    EXPECT_EQ(home->tour()->geometry(), home->rect());
    tocar(boton(home->tour(), "siguienteTour"));
    tocar(home->tour()->findChild<QToolButton*>(u"cerrarTour"_s));
    EXPECT_EQ(home->tour(), nullptr);
    EXPECT_EQ(prefs->getBool(u"tour_completado_n1"_s), std::optional(true));
    EXPECT_FALSE(prefs->contains(u"tour_completado_n2"_s));

    home = abrir(u"n1"_s);
    EXPECT_EQ(home->tour(), nullptr) << "completed once for this business";

    home = abrir(u"n2"_s, QSize(1280, 800));
    EXPECT_EQ(home->layoutShown(), ui::HomeScreen::Layout::tablet);
    ASSERT_NE(home->tour(), nullptr) << "another business sees it again, over the counter layout too";
    EXPECT_TRUE(home->tour()->isVisible());
    saveScreenshot(*ventana, u"pos_tour_mostrador"_s);
    for (int i = 0; i < 4; ++i) {
        tocar(boton(home->tour(), "siguienteTour"));
    }
    tocar(boton(home->tour(), "siguienteTour"));
    EXPECT_EQ(home->tour(), nullptr);
    EXPECT_EQ(prefs->getBool(u"tour_completado_n2"_s), std::optional(true));

    home = abrir(std::nullopt);
    EXPECT_EQ(home->tour(), nullptr) << "no business, no tour";
    EXPECT_FALSE(prefs->keys().contains(u"tour_completado_"_s));
}

} // namespace
} // namespace korvel::test
