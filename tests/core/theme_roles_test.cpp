/*
 * Follows colour roles from their names to finished style sheets. A sheet's text carries marks
 * such as @borde, which hoja replaces with the role's current colour, and the application's sheet
 * has to follow the same values. Those values outlive a single test, so a case that changes one
 * depends on the fixture to put it back.
 */
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"

#include <QSet>

#include <gtest/gtest.h>

namespace korvel::theme {
namespace {

using namespace Qt::StringLiterals;

// A role known while compiling, as a screen's sheet names it.
static_assert(rolPorNombre("borde") == Rol::borde);
// An unknown name gives an empty result instead of some default role, so a misspelt one can be
// caught while compiling.
static_assert(!rolPorNombre("gris"));
static_assert(nombreDe(Rol::textoPrincipal) == "textoPrincipal");

class ThemeRoles : public ::testing::Test {
protected:
    // Runs even when a fatal assertion ends a test early, so a changed role does not reach the
    // next test.
    void TearDown() override { restablecerRoles(); }
};

TEST_F(ThemeRoles, ASheetTakesEachMarkAsItsRolesColour) {
    struct Case {
        QString got;
        QString expected;
    };
    // In the %2 case hoja has to leave the placeholder in place for arg. QString::arg fills the
    // lowest-numbered placeholder present, so 40 lands there although there is no %1.
    const Case cases[] = {
        {hoja("color: @textoPrincipal;"), u"color: #1f2937;"_s},
        {hoja("border: 1px solid @borde; background: @superficie;"),
         u"border: 1px solid #e2e8f0; background: #ffffff;"_s},
        // Alpha as 0..255 or as the fraction a style sheet accepts, written as it stands.
        {hoja("background: @tinta(60);"), u"background: rgba(15,23,42,60);"_s},
        {hoja("background: @primario(0.10);"), u"background: rgba(30,64,175,0.10);"_s},
        {hoja("background: @sombra(%2);").arg(40), u"background: rgba(0,0,0,40);"_s},
        // A role that has its own alpha.
        {hoja("border: 1px solid @lineaFina;"), u"border: 1px solid rgba(43,45,66,20);"_s},
        // Marks next to other text, and text without marks (accents and ids left alone).
        {hoja("#tarjetaÚnica{color:@peligro}"), u"#tarjetaÚnica{color:#ef4444}"_s},
        {hoja("font-size: 14px;"), u"font-size: 14px;"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST_F(ThemeRoles, ChangingARoleReachesColoursSheetsAndTheOlderNames) {
    const QColor rojo(255, 0, 0);
    cambiarRol(Rol::primario, rojo);
    EXPECT_EQ(color(Rol::primario), rojo);
    // The older name has to give the role's present value; a colour copied once at start would
    // still be blue here.
    EXPECT_EQ(core::brand::primary, rojo);
    EXPECT_EQ(css(Rol::primario), u"#ff0000"_s);
    EXPECT_EQ(color(Rol::primario, 40), QColor(255, 0, 0, 40));
    EXPECT_EQ(hoja("color: @primario;"), u"color: #ff0000;"_s);
    EXPECT_TRUE(hojaAplicacion().contains(u"background: #ff0000"_s));
    // Other roles with the same value today stay apart.
    EXPECT_EQ(color(Rol::primarioProfundo), QColor(0x1E, 0x3A, 0x8A));

    restablecerRoles();
    EXPECT_EQ(core::brand::primary, QColor(0x1E, 0x40, 0xAF));
    EXPECT_FALSE(hojaAplicacion().contains(u"#ff0000"_s));
}

TEST_F(ThemeRoles, EveryRoleHasOneNameAndEveryStyleASelector) {
    QSet<QString> nombres;
    // The cast relies on roles being numbered from 0 without gaps. The set drops duplicates, so a
    // size equal to the count shows that no two roles share a name.
    for (int i = 0; i < kNumeroRoles; ++i) {
        const auto rol = static_cast<Rol>(i);
        const std::string_view nombre = nombreDe(rol);
        EXPECT_EQ(rolPorNombre(nombre), rol);
        nombres.insert(QString::fromLatin1(nombre.data(), qsizetype(nombre.size())));
    }
    EXPECT_EQ(nombres.size(), kNumeroRoles);

    const QString aplicacion = hojaAplicacion();
    // This list is kept by hand: a new style is checked only once it is added here.
    for (const Estilo e :
         {Estilo::tarjeta, Estilo::chip, Estilo::chipSeleccionado, Estilo::botonPrimario, Estilo::botonSecundario,
          Estilo::botonPeligro, Estilo::botonDiscreto, Estilo::barraCabecera, Estilo::avisoInfo,
          Estilo::avisoAdvertencia, Estilo::avisoError, Estilo::filaLista, Estilo::insignia, Estilo::campo}) {
        const std::string_view nombre = nombreDe(e);
        const QString selector = u"[estilo=\"%1\"]"_s.arg(QLatin1String(nombre.data(), qsizetype(nombre.size())));
        EXPECT_TRUE(aplicacion.contains(selector)) << selector.toStdString();
    }
    EXPECT_FALSE(aplicacion.contains(u'@')) << "a mark left in the application's sheet";
}

} // namespace
} // namespace korvel::theme
