// The partner calculator's labels, the custom percentage dialog and the card's clicks.

#include "app/core/theme/app_theme.h"
#include "app/presentation/screens/reportes/socio_calculator_card.h"
#include "tests/presentation/shell_screenshot.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using korvel::ui::PorcentajePersonalizadoDialog;
using korvel::ui::SocioCalculatorCard;
namespace cs = korvel::ui::calculadora_socio;

namespace {

// Pins two different number formats. The custom button shows one decimal even for whole values (35
// gives "35.0%"), but keeps its generic text for 0 and 40. The share and margin labels drop the
// decimal for whole values.
TEST(SocioCalculatorLabels, PercentagesFiltersAndFigures) {
    const struct {
        double pct;
        const char* personalizado;
        const char* socio;
        const char* comision;
        const char* margen;
    } casos[] = {
        {0, "Personalizado...", "Socio (0%)", "Comisión (0%)", "Margen (100%)"},
        {40, "Personalizado...", "Socio (40%)", "Comisión (40%)", "Margen (60%)"},
        {35, "35.0%", "Socio (35%)", "Comisión (35%)", "Margen (65%)"},
        {33.5, "33.5%", "Socio (33.5%)", "Comisión (33.5%)", "Margen (66.5%)"},
        {33.33, "33.3%", "Socio (33.3%)", "Comisión (33.3%)", "Margen (66.7%)"},
        {0.01, "0.0%", "Socio (0.0%)", "Comisión (0.0%)", "Margen (100.0%)"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(cs::textoPersonalizado(c.pct), QString::fromUtf8(c.personalizado)) << c.pct;
        EXPECT_EQ(cs::etiquetaParte(c.pct, true), QString::fromUtf8(c.socio)) << c.pct;
        EXPECT_EQ(cs::etiquetaParte(c.pct, false), QString::fromUtf8(c.comision)) << c.pct;
        EXPECT_EQ(cs::etiquetaMargen(c.pct), QString::fromUtf8(c.margen)) << c.pct;
    }
    // With no category selected the exception count is ignored, so the 3 does not appear in the
    // text.
    EXPECT_EQ(cs::textoFiltro(0, 3), QStringLiteral("Todas las categorías incluidas (Filtrar multicategoría)"));
    EXPECT_EQ(cs::textoFiltro(2, 0), QStringLiteral("2 categorías seleccionadas"));
    EXPECT_EQ(cs::textoFiltro(3, 2), QStringLiteral("3 categorías seleccionadas (2 excepciones)"));
    korvel::domain::SocioNegocio s;
    s.porcentajeComision = 40;
    // The phone is still empty here, which must leave out the separator as well as the number.
    EXPECT_EQ(cs::lineaComision(s), QStringLiteral("Comisión base: 40%"));
    s.telefono = QStringLiteral("5512345678");
    EXPECT_EQ(cs::lineaComision(s), QStringLiteral("Comisión base: 40% • 📞 5512345678"));
}

// An empty optional marks refused text, which keeps it distinct from a valid 0. Both bounds are
// accepted, surrounding blanks are ignored, and a comma works as the decimal sign, so "12,5" reads
// as 12.5.
TEST(SocioCalculatorLabels, TypedPercentageAcceptsZeroToHundredWithCommaOrPoint) {
    const struct {
        const char* texto;
        std::optional<double> valor;
    } casos[] = {
        {"0", 0.0},           {"100", 100.0},        {"12,5", 12.5},     {" 40.5 ", 40.5}, {"100.1", std::nullopt},
        {"-1", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt}, {"0,01", 0.01}};
    for (const auto& c : casos) {
        EXPECT_EQ(cs::leerPorcentaje(QString::fromUtf8(c.texto)), c.valor) << c.texto;
    }
}

TEST(PorcentajePersonalizadoDialog, RefusesOutOfRangeAndAppliesOnEnter) {
    korvel::core::AppTheme::applyLight(*qApp);
    PorcentajePersonalizadoDialog d(QStringLiteral("35"));
    d.show();
    // The dialog was opened with "35"; without clearing, the typed characters could join the text
    // already in the field.
    d.campo()->clear();
    QTest::keyClicks(d.campo(), QStringLiteral("100.1"));
    QTest::keyClick(d.campo(), Qt::Key_Return);
    // A refused value must leave the dialog open with the message, so the user can correct it in
    // place.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.error()->text(), QStringLiteral("Ingresa un porcentaje válido entre 0 y 100"));
    d.campo()->clear();
    QTest::keyClicks(d.campo(), QStringLiteral("12,5"));
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("aplicarPorcentaje")), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.valor(), 12.5);
}

// Follows the card through two states: first with a sale total and no partners, then with one
// partner selected. Clicks come back through the callbacks in Acciones, which record into locals
// declared before the card so that they outlive it.
TEST(SocioCalculatorCard, ShowsTheFiguresAndReportsTheOwnersChoices) {
    korvel::core::AppTheme::applyLight(*qApp);
    std::vector<std::optional<korvel::domain::SocioNegocio>> elegidos;
    std::vector<double> porcentajes;
    int nuevos = 0;
    SocioCalculatorCard::Acciones a;
    a.socioElegido = [&](const std::optional<korvel::domain::SocioNegocio>& s) { elegidos.push_back(s); };
    a.porcentajeElegido = [&](double p) { porcentajes.push_back(p); };
    a.nuevoSocio = [&] { ++nuevos; };
    SocioCalculatorCard card(a);
    card.resize(640, 420);
    card.show();
    SocioCalculatorCard::Datos d;
    d.ventaTotal = 10.50;
    card.setDatos(d);
    // Widgets are found by object name at every call, so the helpers still work after setDatos
    // refreshes the card. findChild returns null for an unknown name, so renaming a widget crashes
    // the test instead of failing a check.
    auto texto = [&](const char* nombre) { return card.findChild<QLabel*>(QString::fromLatin1(nombre))->text(); };
    auto boton = [&](const QString& nombre) { return card.findChild<QPushButton*>(nombre); };
    EXPECT_EQ(texto("ventaTotal"), QStringLiteral("$10.50"));
    EXPECT_FALSE(card.findChild<QLabel*>(QStringLiteral("montoSocio"))->isVisibleTo(&card));
    EXPECT_EQ(boton(QStringLiteral("porcentajePersonalizado"))->text(), QStringLiteral("Personalizado..."));
    QTest::mouseClick(boton(QStringLiteral("modoSocio")), Qt::LeftButton);
    EXPECT_EQ(nuevos, 1) << "no partners yet: the form opens instead";
    QTest::mouseClick(boton(QStringLiteral("preset30")), Qt::LeftButton);
    EXPECT_EQ(porcentajes, std::vector<double>{30.0});

    korvel::domain::SocioNegocio s;
    s.idSocio = QStringLiteral("s1");
    s.nombre = QStringLiteral("Hamburguesas Doña Ñeli");
    s.porcentajeComision = 35;
    d.socios = {s};
    d.seleccionado = s;
    d.porcentaje = 35;
    d.ventaTotal = 10.51;
    // The amounts are passed unrounded and the card rounds them for display: 10.51 * 35 / 100 is
    // 3.6785, shown as $3.68, and the remaining 6.8315 is shown as $6.83. The two displayed
    // figures still add up to 10.51.
    d.montoSocio = 10.51 * 35 / 100;
    d.montoNegocio = 10.51 - d.montoSocio;
    d.categorias = 2;
    d.excepciones = 1;
    card.setDatos(d);
    EXPECT_EQ(texto("montoSocioEtiqueta"), QStringLiteral("Socio (35%)"));
    EXPECT_EQ(texto("montoSocio"), QStringLiteral("$3.68"));
    EXPECT_EQ(texto("montoNegocioEtiqueta"), QStringLiteral("Margen (65%)"));
    EXPECT_EQ(texto("montoNegocio"), QStringLiteral("$6.83"));
    EXPECT_EQ(texto("porcentajeActual"), QStringLiteral("35.0%"));
    EXPECT_EQ(boton(QStringLiteral("porcentajePersonalizado"))->text(), QStringLiteral("35.0%"));
    EXPECT_EQ(boton(QStringLiteral("filtroAvanzado"))->text(),
              QStringLiteral("2 categorías seleccionadas (1 excepciones)"));
    korvel::test::saveScreenshot(card, QStringLiteral("reporte_productos_calculadora_socio"));
    // The chip's object name ends in the partner's idSocio, so it can be found only after setDatos
    // has supplied that partner.
    QTest::mouseClick(boton(QStringLiteral("chipSocio_s1")), Qt::LeftButton);
    QTest::mouseClick(boton(QStringLiteral("modoLibre")), Qt::LeftButton);
    // Fatal, because the lines below index the vector. Exactly two entries also shows that the
    // earlier modoSocio click, made with no partners, reported no choice.
    ASSERT_EQ(elegidos.size(), 2U);
    EXPECT_EQ(elegidos[0]->idSocio, QStringLiteral("s1")) << "the chip already chosen reports it again";
    // Free mode is reported as an empty optional, meaning no partner is chosen.
    EXPECT_FALSE(elegidos[1]);
}

} // namespace
