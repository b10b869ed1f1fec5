/*
 * Checks bulk pricing in both directions, from grams to amount and back, and then that a cart
 * item's subtotal agrees with the same helper.
 */
#include "app/domain/entities/carrito/cart_item.h"
#include "app/domain/entities/catalogo/precio_granel.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

TEST(PrecioGranelTest, GramsAndMillilitresPricePerUnitEveryOtherUnitPerThousand) {
    struct Caso {
        const char* unidad;
        double precio;
        double gramos;
        double importe;
    };
    // For kg, 80 * 250 / 1000 = 20; for gr, 0.5 * 250 = 125 with no division. " GR " and "Ml" show
    // that blanks and case in the unit are ignored, and pza follows the per-thousand rule.
    const Caso casos[] = {
        {"kg", 80, 250, 20}, {"lts", 30, 1500, 45}, {"gr", 0.5, 250, 125}, {"ml", 0.2, 500, 100},
        {"pza", 10, 500, 5}, {" GR ", 2, 10, 20},   {"Ml", 1, 3, 3},       {"lt", 40, 250, 10},
    };
    for (const Caso& caso : casos) {
        const QString unidad = QString::fromLatin1(caso.unidad);
        EXPECT_DOUBLE_EQ(PrecioGranel::importe(caso.precio, caso.gramos, unidad), caso.importe) << caso.unidad;
        EXPECT_DOUBLE_EQ(PrecioGranel::gramosPorImporte(caso.importe, caso.precio, unidad), caso.gramos) << caso.unidad;
    }
    // A zero or negative price has no meaningful weight, so the inverse returns 0 instead of
    // dividing by it.
    EXPECT_EQ(PrecioGranel::gramosPorImporte(100, 0, QStringLiteral("kg")), 0);
    EXPECT_EQ(PrecioGranel::gramosPorImporte(100, -5, QStringLiteral("gr")), 0);
}

TEST(PrecioGranelTest, TheCartChargesWhatTheHelperSays) {
    for (const char* unidad : {"kg", "gr", "ml", "lts"}) {
        CartItem item;
        item.producto.unidadMedida = QString::fromLatin1(unidad);
        item.producto.precioBase = 80;
        item.pesoGramos = 250;
        EXPECT_DOUBLE_EQ(item.subtotal(), PrecioGranel::importe(80, 250, item.producto.unidadMedida)) << unidad;
    }
}

} // namespace
} // namespace korvel::domain
