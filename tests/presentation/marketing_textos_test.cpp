// What the coupons screen, the coupon form and the loyalty panel show and check, as tables: the state pill's
// precedence and the expiry boundary, the figures, the form's filters and refusals, the expiry picker's offer,
// and the loyalty example, readers and expiry labels.

#include "app/presentation/screens/marketing/marketing_textos.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using domain::Cupon;

// Stands in for the current time: the state and expiry functions take "now" as an argument, so no
// result here depends on the day the tests run. It has no zone, so it means local time.
const QDateTime kAhora(QDate(2026, 3, 10), QTime(12, 0));

// Sets only the fields that the state rows vary; every other field keeps the default that Cupon
// gives it.
Cupon cupon(bool activo, std::optional<QDateTime> vence, int usados, int maximo) {
    Cupon c;
    c.activo = activo;
    c.fechaLimite = vence;
    c.stockUsado = usados;
    c.stockMaximo = maximo;
    return c;
}

TEST(MarketingTextos, StatePillPrecedenceAndTheExpiryBoundary) {
    struct Caso {
        Cupon c;
        const char* esperado;
    };
    // The rows settle which state wins when several apply. A coupon that is both past its date and
    // used up (100 of 100) is VENCIDO, and an inactive one that is used up is AGOTADO, so INACTIVO
    // shows only when neither holds. Use above the maximum, 101 of 100, still counts as used up.
    const Caso casos[] = {
        {cupon(true, std::nullopt, 0, 10), "ACTIVO"},
        {cupon(false, kAhora.addSecs(-1), 0, 10), "VENCIDO"},
        {cupon(false, std::nullopt, 100, 100), "AGOTADO"},
        {cupon(false, std::nullopt, 3, 10), "INACTIVO"},
        {cupon(true, kAhora.addSecs(-60), 100, 100), "VENCIDO"},
        {cupon(true, std::nullopt, 101, 100), "AGOTADO"},
        {cupon(true, kAhora, 0, 10), "ACTIVO"}, // an expiry equal to now is not yet past
        {cupon(true, kAhora.addDays(1), 0, 10), "ACTIVO"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(etiquetaEstadoCupon(estadoCupon(caso.c, kAhora)), QString::fromUtf8(caso.esperado));
    }
}

TEST(MarketingTextos, DiscountMinimumUseAndFooterTexts) {
    // One coupon is changed step by step, so the order matters: the "Ninguno" check has to run
    // before compraMinima gets a value, and the "Sin vencimiento" check before fechaLimite does.
    Cupon c;
    c.tipoDescuento = u"porcentaje"_s;
    // A half rounds up: 12.5 gives 13%, where rounding halves to even would give 12%. 10.49 stays
    // below the half and gives 10%.
    c.valor = 12.5;
    EXPECT_EQ(textoDescuentoCupon(c), u"13%"_s);
    c.valor = 10.49;
    EXPECT_EQ(textoDescuentoCupon(c), u"10%"_s);
    c.tipoDescuento = u"monto"_s;
    c.valor = 1250;
    EXPECT_EQ(textoDescuentoCupon(c), u"$1,250"_s);
    EXPECT_EQ(textoMinimoCupon(c), u"Ninguno"_s);
    // One cent is already a minimum, so only zero may read "Ninguno". Cents appear when there are
    // some ($0.01) and are left out of whole amounts ($1,500).
    c.compraMinima = 0.01;
    EXPECT_EQ(textoMinimoCupon(c), u"$0.01"_s);
    c.compraMinima = 1500;
    EXPECT_EQ(textoMinimoCupon(c), u"$1,500"_s);
    c.stockUsado = 3;
    c.stockMaximo = 50;
    EXPECT_EQ(textoUsoCupon(c), u"3 / 50"_s);
    EXPECT_EQ(textoVencimientoCupon(c), u"Sin vencimiento"_s);
    // Mexico City is six hours behind UTC, so a text built from the UTC date would wrongly say
    // 01/04/2026.
    c.fechaLimite = QDateTime(QDate(2026, 4, 1), QTime(5, 59), Qt::UTC); // 23:59 of the 31st in Mexico City
    EXPECT_EQ(textoVencimientoCupon(c), u"31/03/2026"_s);
    EXPECT_EQ(textoCanalCupon(c), u"Solo local (POS)"_s);
    c.publicadoB2c = true;
    EXPECT_EQ(textoCanalCupon(c), u"Publicado en Marevia B2C"_s);
}

TEST(MarketingTextos, FormFiltersAndFieldTexts) {
    EXPECT_EQ(filtrarCodigoCupon(u"apertura-50"_s), u"apertura-50"_s);
    // Characters that are not allowed are dropped, not replaced: both spaces, the # and the ñ
    // vanish and the rest closes up to VIP1_x. Lower case is kept as typed.
    EXPECT_EQ(filtrarCodigoCupon(u"VIP #1 ñ_x"_s), u"VIP1_x"_s);
    EXPECT_EQ(textoCampoCupon(15), u"15"_s);
    // A value with decimals is padded to two places, while a whole one such as 15 has none.
    EXPECT_EQ(textoCampoCupon(12.5), u"12.50"_s);
    EXPECT_EQ(textoCampoCupon(0.01), u"0.01"_s);
}

TEST(MarketingTextos, FormRefusals) {
    EXPECT_EQ(errorNombreCupon(u"  "_s), u"Requerido"_s);
    EXPECT_FALSE(errorNombreCupon(u"Apertura"_s));
    EXPECT_EQ(errorCodigoCupon(u""_s), u"Requerido"_s);
    EXPECT_EQ(errorCodigoCupon(u"AB1"_s), u"Mínimo 4 caracteres"_s);
    EXPECT_FALSE(errorCodigoCupon(u"AB12"_s));
    struct Valor {
        const char* texto;
        const char* tipo;
        std::optional<QString> error;
    };
    // The upper limit belongs to the percentage type alone: 500 is refused as a percentage and
    // accepted as an amount. Exactly 100 passes. An empty text gets its own message and is not
    // treated as zero.
    const Valor valores[] = {
        {"", "porcentaje", u"Requerido"_s},
        {"0", "porcentaje", u"Debe ser mayor a 0"_s},
        {"0.00", "monto", u"Debe ser mayor a 0"_s},
        {"100", "porcentaje", std::nullopt},
        {"100.5", "porcentaje", u"No puede ser mayor a 100%"_s},
        {"500", "monto", std::nullopt},
        {"500", "porcentaje", u"No puede ser mayor a 100%"_s},
        {"0.01", "monto", std::nullopt},
    };
    for (const auto& v : valores) {
        EXPECT_EQ(errorValorCupon(QString::fromUtf8(v.texto), QString::fromUtf8(v.tipo)), v.error) << v.texto;
    }
    EXPECT_EQ(errorUsosCupon(u""_s, std::nullopt), u"Requerido"_s);
    EXPECT_EQ(errorUsosCupon(u"0"_s, std::nullopt), u"Debe ser mayor a 0"_s);
    // The second argument is how many uses are already spent. The new maximum may equal it (30
    // with 30 used) but not fall below it (20 with 30 used).
    EXPECT_EQ(errorUsosCupon(u"20"_s, 30), u"No puede ser menor a los usados (30)"_s);
    EXPECT_FALSE(errorUsosCupon(u"30"_s, 30));
    // An empty text reads as 0.0, so this reader cannot tell "nothing typed" from "0";
    // errorValorCupon is what keeps the two apart.
    EXPECT_EQ(leerDecimalCupon(u""_s), 0.0);
    EXPECT_EQ(leerDecimalCupon(u"10.50"_s), 10.5);
}

TEST(MarketingTextos, ExpiryOfferAndTheDismissedTime) {
    const OfertaVencimiento nueva = ofertaVencimiento(std::nullopt, kAhora);
    // The first offer is 30 days ahead: 21 days remain in March after the 10th, and 9 more reach 9
    // April.
    EXPECT_EQ(nueva.inicial, QDate(2026, 4, 9));
    EXPECT_EQ(nueva.minimo, QDate(2026, 3, 10));
    EXPECT_EQ(nueva.maximo, kAhora.addDays(1825).date());
    EXPECT_EQ(ofertaVencimiento(QDateTime(QDate(2025, 1, 1), QTime(9, 0)), kAhora).inicial, QDate(2026, 3, 10))
        << "a passed expiry offers today";
    EXPECT_EQ(horaInicialVencimiento(std::nullopt), (core::TimeOfDay{23, 59}));
    EXPECT_EQ(horaInicialVencimiento(QDateTime(QDate(2026, 5, 1), QTime(8, 30))), (core::TimeOfDay{8, 30}));
    // With no time chosen the expiry falls at 23:59, so the coupon lasts through the chosen day.
    EXPECT_EQ(vencimientoElegido(QDate(2026, 5, 1), std::nullopt), QDateTime(QDate(2026, 5, 1), QTime(23, 59)));
    EXPECT_EQ(vencimientoElegido(QDate(2026, 5, 1), core::TimeOfDay{7, 5}), QDateTime(QDate(2026, 5, 1), QTime(7, 5)));
    EXPECT_EQ(textoVencimientoFormulario(std::nullopt), u"Sin límite (Permanente)"_s);
    EXPECT_EQ(textoVencimientoFormulario(QDateTime(QDate(2026, 5, 1), QTime(23, 59))), u"01/05/2026 23:59"_s);
}

TEST(MarketingTextos, LoyaltySimulatorTable) {
    struct Caso {
        const char* porcentaje;
        const char* valor;
        int puntos;
        const char* dinero;
    };
    // The rows fit a purchase of 200: points are 200 times the percentage, divided by the point's
    // value and rounded down. For 7.5% at 2, 15 / 2 = 7.5 gives 7 points, worth $14.00. Blank or
    // unreadable texts count as 5% and a value of 1, and a decimal comma is accepted. A value of 0
    // does not divide: it still gives 10 points, worth nothing.
    const Caso casos[] = {
        {"5", "1", 10, "$10.00 MXN"},      {"3", "0.5", 12, "$6.00 MXN"},      {"7.5", "2", 7, "$14.00 MXN"},
        {"2,5", "1", 5, "$5.00 MXN"},      {"5", "0", 10, "$0.00 MXN"},        {"", "", 10, "$10.00 MXN"},
        {"abc", "1.00", 10, "$10.00 MXN"}, {"10", "0.01", 2000, "$20.00 MXN"},
    };
    for (const auto& c : casos) {
        const auto s = simularPuntos(leerPorcentajeFidelidad(QString::fromUtf8(c.porcentaje)),
                                     leerValorPuntoFidelidad(QString::fromUtf8(c.valor)));
        EXPECT_EQ(s.puntos, c.puntos) << c.porcentaje << " " << c.valor;
        EXPECT_EQ(s.dinero, QString::fromUtf8(c.dinero)) << c.porcentaje << " " << c.valor;
    }
}

TEST(MarketingTextos, LoyaltyChipsLabelsAndWhatASaveSends) {
    // A chip counts as chosen when the percentage is less than 0.1 away from it, so the edges 2.9
    // and 3.1 select nothing.
    EXPECT_TRUE(chipPorcentajeElegido(2.95, 3));
    EXPECT_TRUE(chipPorcentajeElegido(3.09, 3));
    EXPECT_FALSE(chipPorcentajeElegido(2.9, 3));
    EXPECT_FALSE(chipPorcentajeElegido(3.1, 3));
    EXPECT_EQ(etiquetaVencimientoPuntos(0), u"Sin vencimiento"_s);
    EXPECT_EQ(etiquetaVencimientoPuntos(3), u"3 meses"_s);
    EXPECT_EQ(etiquetaVencimientoPuntos(12), u"1 año (12 meses)"_s);
    EXPECT_EQ(etiquetaVencimientoPuntos(24), u"2 años (24 meses)"_s);
    EXPECT_EQ(lineaVigenciaPuntos(0), u"• Sus puntos no vencerán nunca."_s);
    EXPECT_EQ(lineaVigenciaPuntos(6),
              u"• Sus puntos tendrán una vigencia de 6 meses a partir de la fecha de compra."_s);

    // Texts that cannot be used fall back: "abc" to 5%, an empty value to 1 and a negative minimum
    // to 0.
    auto c = configuracionFidelidad(false, u"abc"_s, u""_s, 24, u"-4"_s);
    EXPECT_FALSE(c.activa);
    EXPECT_EQ(c.porcentajeAcumulacion, 5.0);
    EXPECT_EQ(c.valorPunto, 1.0);
    EXPECT_EQ(c.vencimientoMeses, 24);
    EXPECT_EQ(c.minimoPuntosCanje, 0);
    // The simulator shows a value of 0 as $0.00, but a save replaces it with 1.
    c = configuracionFidelidad(true, u"2,5"_s, u"0"_s, 0, u""_s);
    EXPECT_EQ(c.porcentajeAcumulacion, 2.5);
    EXPECT_EQ(c.valorPunto, 1.0) << "a point worth 0 is saved as 1";
    EXPECT_EQ(c.minimoPuntosCanje, 0);
    EXPECT_EQ(configuracionFidelidad(true, u"5"_s, u"0.50"_s, 12, u"50"_s).valorPunto, 0.5);
}

} // namespace
} // namespace korvel::ui
