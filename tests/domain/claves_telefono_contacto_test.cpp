// The phone forms used to reach a person from an order: the WhatsApp number, the digits a call dials and the
// exactly-ten-digit form, over one table of written numbers.

#include "app/domain/services/claves_telefono.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using namespace Qt::StringLiterals;

struct CasoTelefono {
    const char* texto;
    std::optional<QString> whatsApp;
    QString llamada;
    std::optional<QString> exacto10;
};

class TelefonoContactoTest : public testing::TestWithParam<CasoTelefono> {};

TEST_P(TelefonoContactoTest, EachFormFollowsItsRule) {
    const auto& c = GetParam();
    const QString texto = QString::fromUtf8(c.texto);
    EXPECT_EQ(telefonoWhatsApp52(texto), c.whatsApp) << c.texto;
    EXPECT_EQ(telefonoLlamada(texto), c.llamada) << c.texto;
    EXPECT_EQ(telefonoExacto10(texto), c.exacto10) << c.texto;
}

INSTANTIATE_TEST_SUITE_P(
    Numeros, TelefonoContactoTest,
    testing::Values(CasoTelefono{"33 1234 5678", u"523312345678"_s, u"3312345678"_s, u"3312345678"_s},
                    CasoTelefono{"(33) 1234-5678", u"523312345678"_s, u"3312345678"_s, u"3312345678"_s},
                    // Country code and a leading 1: the last ten count for WhatsApp, a call dials them all.
                    CasoTelefono{"+52 1 33 1234 5678", u"523312345678"_s, u"5213312345678"_s, std::nullopt},
                    CasoTelefono{"+52 33 1234 5678", u"523312345678"_s, u"523312345678"_s, std::nullopt},
                    CasoTelefono{"331234567", std::nullopt, u"331234567"_s, std::nullopt},
                    CasoTelefono{"sin teléfono", std::nullopt, QString(), std::nullopt},
                    CasoTelefono{"", std::nullopt, QString(), std::nullopt}));

} // namespace
} // namespace korvel::domain
