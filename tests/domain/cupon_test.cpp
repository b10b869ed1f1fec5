/*
 * Checks the three questions a coupon answers about itself: how much it takes off a subtotal,
 * whether it can be used now, and whether it suits a given customer. They are independent of each
 * other, so calculating a discount here says nothing about expiry, stock or owner. The expiry
 * check reads the shared clock, which its test fixes.
 */
#include "app/core/utils/clock.h"
#include "app/domain/entities/marketing/cupon.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

// A stock of 10 keeps the coupon from counting as used up unless a test spends it.
Cupon cupon(const char* tipo, double valor, double compraMinima = 0) {
    Cupon c;
    c.idCupon = QStringLiteral("c1");
    c.codigo = QStringLiteral("HOLA");
    c.tipoDescuento = QString::fromUtf8(tipo);
    c.valor = valor;
    c.compraMinima = compraMinima;
    c.stockMaximo = 10;
    return c;
}

struct DescuentoCase {
    const char* tipo;
    double valor;
    double compraMinima;
    double subtotal;
    double descuento;
};

class CalcularDescuentoTest : public ::testing::TestWithParam<DescuentoCase> {};

TEST_P(CalcularDescuentoTest, RoundsThenCapsAtTheSubtotal) {
    const DescuentoCase& c = GetParam();
    EXPECT_DOUBLE_EQ(cupon(c.tipo, c.valor, c.compraMinima).calcularDescuento(c.subtotal), c.descuento)
        << c.tipo << " " << c.valor << " on " << c.subtotal;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalcularDescuentoTest,
    ::testing::Values(DescuentoCase{"porcentaje", 15, 0, 99.90, 15}, DescuentoCase{"porcentaje", 10, 0, 25, 3},
                      DescuentoCase{"monto", 50, 0, 30, 30}, DescuentoCase{"porcentaje", 150, 0, 40, 40},
                      // A fixed 50 on 30.60 used to give 31, more than the ticket.
                      DescuentoCase{"monto", 50, 0, 30.60, 30.60}, DescuentoCase{"monto", 20.5, 0, 100, 21},
                      DescuentoCase{"porcentaje", 10, 200, 199.99, 0}, DescuentoCase{"porcentaje", 10, 200, 200, 20},
                      DescuentoCase{"Porcentaje", 10, 0, 100, 10}));

TEST(CuponTest, ExpiryStockAndSwitchDecideWhetherItIsUsable) {
    const core::ScopedFixedClock clock(QDateTime(QDate(2025, 3, 1), QTime(12, 0)));
    Cupon c = cupon("monto", 10);
    EXPECT_TRUE(c.esVigente());
    c.stockUsado = c.stockMaximo;
    EXPECT_FALSE(c.esVigente());
    c.stockUsado = 0;
    c.activo = false;
    EXPECT_FALSE(c.esVigente());
    // Each condition is restored before the next is broken, so every refusal has a single cause.
    c.activo = true;
    c.fechaLimite = QDateTime(QDate(2025, 3, 1), QTime(11, 59));
    EXPECT_FALSE(c.esVigente());
    c.fechaLimite = QDateTime(QDate(2025, 3, 1), QTime(12, 1));
    EXPECT_TRUE(c.esVigente());
}

TEST(CuponTest, ReservedCouponMatchesTheTrimmedCustomer) {
    Cupon c = cupon("monto", 10);
    EXPECT_TRUE(c.esValidoParaCliente(std::nullopt));
    // An owner made only of spaces counts as no owner, so the coupon stays open to everyone.
    c.idCliente = QStringLiteral("   ");
    EXPECT_TRUE(c.esValidoParaCliente(std::nullopt));
    c.idCliente = QStringLiteral(" cli-1 ");
    EXPECT_TRUE(c.esValidoParaCliente(QStringLiteral("cli-1")));
    // A reserved coupon is refused when the sale has no customer.
    EXPECT_FALSE(c.esValidoParaCliente(std::nullopt));
    EXPECT_FALSE(c.esValidoParaCliente(QStringLiteral("cli-2")));
}

} // namespace
} // namespace korvel::domain
