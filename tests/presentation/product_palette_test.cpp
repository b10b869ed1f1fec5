// Category colours, their neighbour harmonising, placeholder gradients and category icons.

#include "app/presentation/providers/catalogo/product_palette.h"
#include "app/presentation/providers/catalogo_provider.h"

#include <QColor>

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

using ui::ProductPalette;

TEST(ProductPaletteTest, HashRunsOverUtf16UnitsAndPicksStablePaletteColours) {
    // Reference values of the one-at-a-time hash over UTF-16 units (30 bits).
    EXPECT_EQ(ProductPalette::hashTexto(QStringLiteral("otros")), 6290484u);
    EXPECT_EQ(ProductPalette::hashTexto(QStringLiteral("Otros")), 847698357u);
    EXPECT_EQ(ProductPalette::hashTexto(QStringLiteral("niño")), 421784004u) << "an accent is its own unit";
    EXPECT_EQ(ProductPalette::hashTexto(QStringLiteral("nino")), 69760211u);
    EXPECT_EQ(ProductPalette::hashTexto(QString::fromUtf8("😀")), 472421242u) << "a surrogate pair is two units";
    EXPECT_EQ(ProductPalette::hashTexto(QString()), 1u) << "0 becomes 1";

    // No keyword: the palette colour of the trimmed, lower-cased name; the same for the id without a name.
    EXPECT_EQ(ProductPalette::colorForCategoria(QStringLiteral("  Otros ")), 0xFFD97706u);
    EXPECT_EQ(ProductPalette::colorForCategoria(std::nullopt, QStringLiteral("Nino")), 0xFF16A34Au);
    EXPECT_EQ(ProductPalette::colorForCategoria(QStringLiteral("niño")), 0xFFD97706u);
}

TEST(ProductPaletteTest, KeywordsInTableOrderAndNeutralCases) {
    struct Caso {
        std::optional<QString> nombre;
        std::optional<QString> id;
        std::uint32_t color;
    };
    const Caso casos[] = {
        {QStringLiteral("Aguas Frescas"), {}, 0xFF0284C7},
        {QStringLiteral("Tacos"), {}, 0xFF65A30D},
        {QStringLiteral("Mariscos"), {}, 0xFF0891B2},          // through "mar"
        {QStringLiteral("Tacos de mariscos"), {}, 0xFF65A30D}, // "taco" comes first in the table
        {QStringLiteral("Combos y paquetes"), {}, 0xFF4F46E5},
        {QStringLiteral("CAFÉ"), {}, 0xFF78350F},
        {QStringLiteral("Uñas"), {}, 0xFFEC4899},
        {QStringLiteral("Autolavado"), {}, 0xFF0EA5E9}, // "lavado" and "auto" share the last row
        {{}, QStringLiteral("sin_categoria"), ProductPalette::kNeutral},
        {QStringLiteral("   "), QStringLiteral("cat-7"), ProductPalette::kNeutral}, // a blank name wins over the id
        {QStringLiteral("Default"), {}, ProductPalette::kNeutral},
        {{}, {}, ProductPalette::kNeutral},
        {{}, QStringLiteral("cat-7"), 0xFF16A34A},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(ProductPalette::colorForCategoria(c.nombre, c.id), c.color)
            << c.nombre.value_or("<none>").toStdString() << " / " << c.id.value_or("<none>").toStdString();
    }
}

TEST(ProductPaletteTest, HueDistanceKeepsGreysApart) {
    EXPECT_NEAR(ProductPalette::calcularDistanciaHue(0xFF0284C7, 0xFFEA580C), 179.87, 0.05);
    EXPECT_NEAR(ProductPalette::calcularDistanciaHue(0xFFEA580C, 0xFF0284C7), 179.87, 0.05) << "symmetric";
    EXPECT_NEAR(ProductPalette::calcularDistanciaHue(0xFFFF0000, 0xFFFF00FF), 60, 0.05) << "wraps past 360";
    // The neutral slate is greyish (saturation under 0.2): against any colour, 180.
    EXPECT_EQ(ProductPalette::calcularDistanciaHue(ProductPalette::kNeutral, 0xFF0284C7), 180);
    EXPECT_EQ(ProductPalette::calcularDistanciaHue(ProductPalette::kNeutral, 0xFF475569), 180);
    // Two greys: their difference in value.
    EXPECT_NEAR(ProductPalette::calcularDistanciaHue(0xFFFFFFFF, 0xFF000000), 180, 1e-9);
    EXPECT_NEAR(ProductPalette::calcularDistanciaHue(0xFF808080, 0xFF404040), (128 - 64) / 255.0 * 180, 1e-4);
}

TEST(ProductPaletteTest, HarmonisingMovesCloseNeighboursWithPenaltiesAndStoredColours) {
    using Lista = std::vector<std::pair<QString, QString>>;
    EXPECT_TRUE(ProductPalette::armonizarColoresCategorias({}, {}).isEmpty());
    const auto uno = ProductPalette::armonizarColoresCategorias(Lista{{"a", "Bebidas"}}, {{"a", 0xFF0284C7}});
    EXPECT_EQ(uno.value("a"), 0xFF0284C7u) << "a single category keeps its candidate";

    // Two neighbours both blue: the second moves to the palette colour scoring best (orange, ~180 away).
    const auto dos = ProductPalette::armonizarColoresCategorias(Lista{{"a", "Bebidas"}, {"b", "Aguas"}}, {});
    EXPECT_EQ(dos.value("a"), 0xFF0284C7u);
    EXPECT_EQ(dos.value("b"), 0xFFEA580Cu);
    EXPECT_GE(ProductPalette::calcularDistanciaHue(dos.value("a"), dos.value("b")), 42);

    // Blue, orange, orange: the best scorer for the third would be blue again, but it sits within 30 of
    // the colour two places back (penalty 150), so indigo wins.
    const auto pen = ProductPalette::armonizarColoresCategorias(
        Lista{{"a", "x"}, {"b", "y"}, {"c", "z"}}, {{"a", 0xFF0284C7}, {"b", 0xFFEA580C}, {"c", 0xFFEA580C}});
    EXPECT_EQ(pen.value("c"), 0xFF6366F1u);

    // Six blue ones alternate; every neighbour pair ends at least 42 apart.
    Lista seis;
    for (int i = 0; i < 6; ++i) {
        seis.emplace_back(QStringLiteral("c%1").arg(i), QStringLiteral("Bebidas %1").arg(i));
    }
    const auto alternadas = ProductPalette::armonizarColoresCategorias(seis, {});
    const std::uint32_t esperados[] = {0xFF0284C7, 0xFFEA580C, 0xFF0284C7, 0xFFE11D48, 0xFF0284C7, 0xFFEA580C};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(alternadas.value(QStringLiteral("c%1").arg(i)), esperados[i]) << i;
    }
    // Far enough neighbours are left as they are.
    const auto lejos = ProductPalette::armonizarColoresCategorias(Lista{{"a", "Tacos"}, {"b", "Bebidas"}}, {});
    EXPECT_EQ(lejos.value("a"), 0xFF65A30Du);
    EXPECT_EQ(lejos.value("b"), 0xFF0284C7u);
}

TEST(ProductPaletteTest, GradientsAndIcons) {
    EXPECT_EQ(ProductPalette::gradientFor(QStringLiteral("otros")),
              std::make_pair(std::uint32_t{0xFFF59E0B}, std::uint32_t{0xFFDC2626})); // index 0
    EXPECT_EQ(ProductPalette::gradientFor(QStringLiteral("nino")),
              std::make_pair(std::uint32_t{0xFF6366F1}, std::uint32_t{0xFF312E81})); // index 11
    EXPECT_EQ(ProductPalette::gradientFor(QStringLiteral("prod-1")),
              std::make_pair(std::uint32_t{0xFFFB923C}, std::uint32_t{0xFF7C2D12})); // index 1
    const QGradientStops stops = ProductPalette::gradientStopsFor(QStringLiteral("otros"));
    ASSERT_EQ(stops.size(), 2);
    EXPECT_EQ(stops[0].second, QColor::fromRgba(0xFFF59E0B));

    struct Caso {
        const char* nombre;
        core::MaterialIcon icono;
    };
    const Caso casos[] = {
        {"Top vendidos", "local_fire_department"},
        {"Desayunos", "bakery_dining"},
        {"Otros", "restaurant"},
        {"Hamburguesas", "lunch_dining"},
        {"Café", "local_cafe"},
        {"Pasta fresca", "ramen_dining"},
        {"Mariscos", "set_meal"},
        {"Bebidas", "local_drink"},
        {"Postres", "icecream"},
        {"Papas", "fastfood"},
        {"Combos", "celebration"},
        {"Cervezas", "sports_bar"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(ui::iconForCategoria(QString::fromUtf8(c.nombre)), c.icono) << c.nombre;
    }
}

} // namespace
} // namespace korvel::test
