/*
 * Checks the values a Venta derives on demand from its stored fields: tax, extra charges, and the
 * vehicle's description and photo link. Explicit data is preferred over derived data, and zero, an
 * empty list or nullopt is the answer when nothing usable is there.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/domain/entities/ventas/venta.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using core::json::Json;

// A positive iva is returned as stored. Otherwise it is what the total leaves after the other
// amounts, rounded to cents and not below zero: 126 - (100 - 10 + 20) = 16, and a total of 0 gives
// 0 rather than -100.
TEST(VentaTest, EffectiveIva) {
    const struct {
        double iva, total, subtotal, descuento, costoEnvio, propina, expected;
    } cases[] = {
        {0, 116, 100, 0, 0, 0, 16}, {0, 100.004, 100, 0, 0, 0, 0}, {7, 116, 100, 0, 0, 0, 7},
        {-3, 100, 100, 0, 0, 0, 0}, {0, 126, 100, 10, 20, 0, 16},  {0, 116.675, 100, 0, 0, 0, 16.68},
        {0, 0, 100, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Venta venta;
        venta.iva = c.iva;
        venta.total = c.total;
        venta.subtotal = c.subtotal;
        venta.descuento = c.descuento;
        venta.costoEnvio = c.costoEnvio;
        venta.propina = c.propina;
        EXPECT_DOUBLE_EQ(venta.effectiveIva(), c.expected) << c.total;
    }
}

// Without a cargosExtra list, one item is built from the single-charge fields. cargoExtra must be
// non-zero for that; a percentage then replaces the amount, so 50 with 10 % yields amount 0 and
// percentage 10.
TEST(VentaTest, EffectiveCargosExtra) {
    Venta venta;
    venta.cargoExtra = 50;
    venta.cargoExtraPorcentaje = 10;
    EXPECT_EQ(venta.effectiveCargosExtra(), (std::vector<CargoExtraItem>{{"legacy", "", 0, 10}}));
    venta.cargoExtraPorcentaje = 0;
    venta.cargoExtraConcepto = "Servicio";
    EXPECT_EQ(venta.effectiveCargosExtra(), (std::vector<CargoExtraItem>{{"legacy", "Servicio", 50, 0}}));
    venta.cargoExtra = 0;
    venta.cargoExtraPorcentaje = 10;
    EXPECT_TRUE(venta.effectiveCargosExtra().empty());
    venta.cargosExtra = {{"a", "X", 5, 0}};
    EXPECT_EQ(venta.effectiveCargosExtra(), venta.cargosExtra);
}

// Null, empty and blank parts drop out together with their separators, and the plate is trimmed
// and upper-cased.
TEST(VentaTest, VehiculoDescripcion) {
    const struct {
        const char* snapshot;
        std::optional<QString> expected;
    } cases[] = {
        {R"({"marca_modelo":"Aveo","color":"Rojo","tipo_tamano":"suv_grande","placa":" abc123 "})",
         QString::fromUtf8("Aveo Rojo · (SUV Grande) · Placa: ABC123")},
        {R"({"tipo_tamano":"mini_van"})", QStringLiteral("(Mini Van)")},
        {R"({"tipo_tamano":"sedan","placa":"  "})", QString::fromUtf8("(Sedán)")},
        {R"({"color":"Azul"})", QStringLiteral("Azul")},
        {R"({})", std::nullopt},
        {R"({"marca_modelo":null,"tipo_tamano":""})", std::nullopt},
    };
    for (const auto& c : cases) {
        Venta venta;
        venta.vehiculoSnapshot = Json::parse(c.snapshot);
        EXPECT_EQ(venta.vehiculoDescripcion(), c.expected) << c.snapshot;
    }
    EXPECT_EQ(Venta{}.vehiculoDescripcion(), std::nullopt);

    // A numeric plate is an error, not an absent part.
    Venta malo;
    malo.vehiculoSnapshot = Json::parse(R"({"placa":123})");
    EXPECT_THROW(malo.vehiculoDescripcion(), core::TypeError);
}

TEST(VentaTest, VehiculoFotoUrl) {
    Venta venta;
    EXPECT_EQ(venta.vehiculoFotoUrl(), std::nullopt);
    venta.vehiculoSnapshot = Json::parse(R"({"foto_url":"  https://x/y.png "})");
    EXPECT_EQ(venta.vehiculoFotoUrl(), "https://x/y.png");
    // A blank link counts as having no photo.
    venta.vehiculoSnapshot = Json::parse(R"({"foto_url":"  "})");
    EXPECT_EQ(venta.vehiculoFotoUrl(), std::nullopt);
}

} // namespace
} // namespace korvel::domain
