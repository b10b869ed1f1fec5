// The decimal a person types or a record stores as text, read once for screens and records alike.
#include "app/core/utils/texto_decimal.h"

#include <gtest/gtest.h>

#include <optional>

namespace korvel::core {
namespace {

struct CasoDecimal {
    const char* texto;
    std::optional<double> valor;
};

class LeerDecimalTest : public ::testing::TestWithParam<CasoDecimal> {};

TEST_P(LeerDecimalTest, ReadsTheNumberOrNothing) {
    const CasoDecimal& c = GetParam();
    EXPECT_EQ(leerDecimal(QString::fromUtf8(c.texto)), c.valor) << c.texto;
}

INSTANTIATE_TEST_SUITE_P(Textos, LeerDecimalTest,
                         ::testing::Values(CasoDecimal{"10.50", 10.50}, CasoDecimal{" 0.01 ", 0.01},
                                           CasoDecimal{"350", 350.0}, CasoDecimal{"-3.5", -3.5},
                                           CasoDecimal{"", std::nullopt}, CasoDecimal{"12,5", std::nullopt},
                                           CasoDecimal{"nan", std::nullopt}, CasoDecimal{"inf", std::nullopt},
                                           CasoDecimal{"$10", std::nullopt}));

// The forms that read a comma as the decimal point: the same number, and a second separator still reads as none.
class LeerDecimalConComaTest : public ::testing::TestWithParam<CasoDecimal> {};

TEST_P(LeerDecimalConComaTest, ReadsTheCommaAsThePoint) {
    const CasoDecimal& c = GetParam();
    EXPECT_EQ(leerDecimalConComa(QString::fromUtf8(c.texto)), c.valor) << c.texto;
}

INSTANTIATE_TEST_SUITE_P(Textos, LeerDecimalConComaTest,
                         ::testing::Values(CasoDecimal{"12,5", 12.5}, CasoDecimal{" 0,01 ", 0.01},
                                           CasoDecimal{"10.50", 10.50}, CasoDecimal{"1,000.50", std::nullopt},
                                           CasoDecimal{"", std::nullopt}, CasoDecimal{"inf", std::nullopt}));

} // namespace
} // namespace korvel::core
