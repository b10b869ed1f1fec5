/*
 * Checks the money arithmetic of CartState with worked tickets and short scenarios. The
 * table-driven test gives each ticket a new cart, lets a lambda fill it and compares every figure
 * of totales() with numbers worked out by hand. The other tests build their own carts and cover
 * the points ceiling, the extra-charge summaries, the delivery rules, the coupon minimum and the
 * rounding proposals. Apart from the shared table, no state passes between tests, but the first
 * table entry is also read by index, so its position and figures matter to a second test.
 */
#include "cart_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using namespace testing;
using domain::OrderModality;
using domain::TipoTarifaEnvio;

// One ticket of the table. armar receives an empty cart and sets everything up; esperado is filled
// by position, in the order in which esperarTotales compares the fields, so a value in the wrong
// place tests another figure.
struct TicketResuelto {
    const char* nombre;
    std::function<void(CartState&)> armar;
    CartTotales esperado;
};

// Expected figures are compared with a tolerance because they are decimal sums held in doubles.
// The getters are compared exactly: they must give the very same double as totales(), not one
// worked out by another route. EXPECT is used throughout so that one failing ticket reports all
// its wrong figures.
void esperarTotales(const CartState& cart, const CartTotales& e) {
    const CartTotales t = cart.totales();
    EXPECT_NEAR(t.subtotal, e.subtotal, 1e-9);
    EXPECT_NEAR(t.descuentoTotal, e.descuentoTotal, 1e-9);
    EXPECT_NEAR(t.baseIva, e.baseIva, 1e-9);
    EXPECT_NEAR(t.propina, e.propina, 1e-9);
    EXPECT_NEAR(t.delivery, e.delivery, 1e-9);
    EXPECT_NEAR(t.cargoExtraTotal, e.cargoExtraTotal, 1e-9);
    EXPECT_NEAR(t.ivaMonto, e.ivaMonto, 1e-9);
    EXPECT_NEAR(t.totalPrevioPuntos, e.totalPrevioPuntos, 1e-9);
    EXPECT_NEAR(t.descuentoPuntos, e.descuentoPuntos, 1e-9);
    EXPECT_NEAR(t.total, e.total, 1e-9);
    // The single getters read the same figures.
    EXPECT_EQ(cart.subtotal(), t.subtotal);
    EXPECT_EQ(cart.delivery(), t.delivery);
    EXPECT_EQ(cart.cargoExtraTotal(), t.cargoExtraTotal);
    EXPECT_EQ(cart.total(), t.total);
}

// Keep the coupon, tip, charge, tax and points ticket first: PointsCeilingOfTheWorkedTicket builds
// its cart from kTickets[0].
const TicketResuelto kTickets[] = {
    {"coupon, fixed discount, tip, delivery, percentage charge, tax and points",
     [](CartState& c) {
         agregar(c, producto(u"taco"_s, 25), 2);
         agregar(c, producto(u"agua"_s, 20));
         c.setCupon(cupon(u"porcentaje"_s, 15, 50)); // 10.50 rounds to 11
         // The 5 is added to the rounded coupon, 11 + 5 = 16, which leaves a base of 70 - 16 = 54.
         // The 10% tip is then taken on that base, 5.40.
         c.setDescuentoManual(5, 0);
         c.setPropinaManual(0, 10);
         c.setModality(OrderModality::domicilio);
         // The percentage runs on the undiscounted 70, so 5% gives 3.50 and not 2.70.
         c.setCargosExtra({cargo(u"Servicio"_s, 0, 5)});
         // The tax is 8.64, 16% of the base of 54; tip, delivery and charge stay out of it. The
         // sum is 54 + 5.40 + 30 + 3.50 + 8.64 = 101.54.
         c.setAplicarIva(true);
         c.setPuntosFidelidadCliente(0, 500, 0.5);
         // 20 points at 0.5 take 10 off 101.54. Points come off last, so they lower neither the
         // base nor the tax.
         c.setCanjePuntos(true, false, 20);
     },
     {70, 16, 54, 5.40, 30, 3.50, 8.64, 101.54, 10, 91.54}},
    {"discount above the subtotal, fixed tip, take-away picked up with a special fee",
     [](CartState& c) {
         agregar(c, producto(u"torta"_s, 40));
         // The discount of 50 is cut to the subtotal of 40, so the base is 0 and not -10. A fixed
         // tip does not depend on the base and is still charged.
         c.setDescuentoManual(50, 0);
         c.setPropinaManual(10, 0);
         c.setModality(OrderModality::llevar);
         c.setSubModalityLlevar(u"pasa"_s);
         // The fee of 25 must be ignored, since an order that is picked up has no delivery.
         c.setTarifaEnvioTipo(TipoTarifaEnvio::especial, 25);
     },
     {40, 40, 0, 10, 0, 0, 0, 10, 0, 10}},
    {"variant with option, package, weight; percentage discount, take-away sent, tax",
     [](CartState& c) {
         c.setDeliveryTakeawayFee(25);
         ConfiguracionLinea agua;
         agua.producto = producto(u"agua"_s, 20);
         agua.variante = variante(u"grande"_s, 35);
         agua.opciones = {opcion(5)};
         agua.qty = 2; // (35 + 5) x 2 = 80
         c.addConfiguracion(agua);
         ConfiguracionLinea tacos;
         tacos.producto = producto(u"taco"_s, 15);
         domain::ProductoPaquete seis;
         seis.cantidad = 6;
         seis.precio = 75;
         tacos.paquete = seis;
         tacos.qty = 7; // 75 + 15 = 90
         c.addConfiguracion(tacos);
         ConfiguracionLinea queso;
         queso.producto = producto(u"queso"_s, 200);
         queso.producto.unidadMedida = u"kg"_s;
         queso.pesoGramos = 250; // 50
         c.addConfiguracion(queso);
         // The lines add up to 80 + 90 + 50 = 220; 10% takes 22 and the tax is 16% of 198, 31.68.
         // The delivery of 25 is not taxed.
         c.setDescuentoManual(0, 10);
         c.setModality(OrderModality::llevar);
         c.setSubModalityLlevar(u"envio"_s);
         c.setAplicarIva(true);
     },
     {220, 22, 198, 0, 25, 0, 31.68, 254.68, 0, 254.68}},
    {"coupon of a half peso rounds away from zero; two extra charges on the undiscounted subtotal",
     [](CartState& c) {
         agregar(c, producto(u"comida"_s, 125));
         c.setCupon(cupon(u"porcentaje"_s, 10)); // 12.50 rounds to 13
         // Both charges are measured on 125: 12.50 + 20 = 32.50. On the discounted 112 the first
         // would be 11.20.
         c.setCargosExtra({cargo(u"Empaque"_s, 0, 10), cargo(u"Cubiertos"_s, 20)});
         c.setPropinaManual(15, 0);
     },
     {125, 13, 112, 15, 0, 32.5, 0, 159.5, 0, 159.5}},
    {"fixed coupon above the subtotal is capped at it",
     [](CartState& c) {
         agregar(c, producto(u"cafe"_s, 30.60));
         c.setCupon(cupon(u"monto"_s, 50));
         // A percentage tip on a base of 0 is 0, unlike the fixed tip of the take-away ticket
         // above.
         c.setPropinaManual(0, 10);
     },
     {30.60, 30.60, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"percentage of 100 plus a coupon never exceeds the subtotal",
     [](CartState& c) {
         agregar(c, producto(u"pan"_s, 18));
         c.setCupon(cupon(u"monto"_s, 5));
         c.setDescuentoManual(0, 100);
     },
     {18, 18, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"empty cart sent home still pays the delivery",
     [](CartState& c) { c.setModality(OrderModality::domicilio); },
     {0, 0, 0, 0, 30, 0, 0, 30, 0, 30}},
    {"home delivery with a special tariff and no fee",
     [](CartState& c) {
         agregar(c, producto(u"pizza"_s, 150));
         c.setModality(OrderModality::domicilio);
         // Choosing the special tariff without an amount means a fee of 0; it does not fall back
         // to the usual 30.
         c.setTarifaEnvioTipo(TipoTarifaEnvio::especial);
     },
     {150, 0, 150, 0, 0, 0, 0, 150, 0, 150}},
    {"take-away without sub-modality nor address pays no fee",
     [](CartState& c) {
         // The fee is configured but applies only once the order is known to be sent, so it must
         // not show up here.
         c.setDeliveryTakeawayFee(25);
         agregar(c, producto(u"pizza"_s, 150));
         c.setModality(OrderModality::llevar);
     },
     {150, 0, 150, 0, 0, 0, 0, 150, 0, 150}},
    {"points at the ceiling cancel the whole total",
     [](CartState& c) {
         agregar(c, producto(u"cena"_s, 120.50));
         c.setPuntosFidelidadCliente(0, 500, 1);
         // 121 points are worth 121, more than the total; the points discount stops at 120.50 so
         // that the total ends at 0 and not at -0.50.
         c.setCanjePuntos(true, false, 121);
     },
     {120.50, 0, 120.50, 0, 0, 0, 0, 120.50, 120.50, 0}},
    {"a price frozen by a scheduled rule replaces the catalogue price",
     [](CartState& c) {
         ConfiguracionLinea l;
         l.producto = producto(u"cerveza"_s, 45);
         l.qty = 2;
         l.precioUnitarioAjustado = 52;
         c.addConfiguracion(l);
     },
     {104, 0, 104, 0, 0, 0, 0, 104, 0, 104}},
};

TEST(CartTotales, WorkedTickets) {
    for (const TicketResuelto& ticket : kTickets) {
        SCOPED_TRACE(ticket.nombre);
        CartState cart;
        ticket.armar(cart);
        esperarTotales(cart, ticket.esperado);
    }
}

TEST(CartTotales, PointsCeilingOfTheWorkedTicket) {
    CartState cart;
    kTickets[0].armar(cart);
    // 101.54 / 0.5 = 203.08, rounded up to 204 so that points can cover the last cents. A request
    // for 500 is cut to that number, and a request for 0 switches the redemption off.
    EXPECT_EQ(cart.topePuntos(), 204);
    cart.setCanjePuntos(true, false, 500);
    EXPECT_EQ(cart.puntosACanjear(), 204);
    EXPECT_NEAR(cart.total(), 0, 1e-9);
    cart.setCanjePuntos(true, false, 0);
    EXPECT_FALSE(cart.aplicarCanjePuntos());
    EXPECT_EQ(cart.puntosACanjear(), 0);
}

TEST(CartTotales, CeilingIgnoresBinaryNoise) {
    CartState cart;
    agregar(cart, producto(u"chicle"_s, 1.10));
    cart.setPuntosFidelidadCliente(0, 100, 0.10);
    // 1.10 / 0.10 is 11 on paper, but neither number is exact in binary. A bare ceiling over a
    // quotient a hair above 11 would ask for a twelfth point.
    EXPECT_EQ(cart.topePuntos(), 11);
}

TEST(CartTotales, ExtraChargeSummaries) {
    CartState cart;
    agregar(cart, producto(u"x"_s, 200));
    cart.setCargosExtra({cargo(u" Servicio "_s, 0, 10), cargo(u"Envase"_s, 20), cargo(u"  "_s, 0.5)});
    // 10% of 200 is 20, plus 20 and 0.50. With several charges the percentage summary reads 0 and
    // the amount summary adds only the fixed parts; names are trimmed and a blank one is left out
    // of the joined text.
    EXPECT_NEAR(cart.cargoExtraTotal(), 40.5, 1e-9);
    EXPECT_EQ(cart.cargoExtraPorcentaje(), 0);
    EXPECT_NEAR(cart.cargoExtraMonto(), 20.5, 1e-9);
    EXPECT_EQ(cart.cargoExtraConcepto(), u"Servicio + Envase"_s);

    // A charge with neither percentage nor amount is dropped, which leaves a single charge whose
    // percentage can be reported.
    cart.setCargosExtra({cargo(u"Servicio"_s, 0, 10), cargo(u"Nada"_s, 0, 0)});
    ASSERT_EQ(cart.cargosExtra().size(), 1u);
    EXPECT_EQ(cart.cargoExtraPorcentaje(), 10);
    EXPECT_EQ(cart.cargoExtraMonto(), 0);
}

TEST(CartTotales, AdjustmentsAndDeliveryChoice) {
    CartState cart;
    EXPECT_FALSE(cart.tieneAjustes());
    cart.setAplicarIva(true);
    EXPECT_TRUE(cart.tieneAjustes());
    cart.limpiarAjustes();
    EXPECT_FALSE(cart.tieneAjustes());

    // The fee can be adjusted only for an order that travels: home delivery, or take-away with the
    // sub-modality "envio". Take-away alone is not enough.
    EXPECT_FALSE(cart.permiteAjusteEnvio());
    cart.setModality(OrderModality::domicilio);
    EXPECT_TRUE(cart.permiteAjusteEnvio());
    cart.setModality(OrderModality::llevar);
    EXPECT_FALSE(cart.permiteAjusteEnvio());
    cart.setSubModalityLlevar(u"envio"_s);
    EXPECT_TRUE(cart.permiteAjusteEnvio());
    cart.setSubModalityLlevar(u"retiro"_s);
    EXPECT_FALSE(cart.permiteAjusteEnvio());
    cart.setModality(std::nullopt);
    EXPECT_FALSE(cart.permiteAjusteEnvio());
    EXPECT_EQ(cart.delivery(), 0);
}

TEST(CartTotales, CouponBelowItsMinimumCountsNothingThenGoes) {
    CartState cart;
    // Two units make 120, above the minimum of 100, so the coupon starts out valid.
    const QString id = agregar(cart, producto(u"x"_s, 60), 2);
    cart.setCupon(cupon(u"monto"_s, 10, 100));
    EXPECT_EQ(cart.descuentoTotal(), 10);
    cart.decByKey(id); // 60 < 100
    EXPECT_FALSE(cart.cupon());
    cart.incrByKey(id);
    EXPECT_FALSE(cart.cupon()); // a dropped coupon is not restored

    // The same rule holds on entry: with 120 in the cart, a coupon that needs 500 is not kept.
    cart.setCupon(cupon(u"monto"_s, 10, 500));
    EXPECT_FALSE(cart.cupon());
}

TEST(CartTotales, RemovingEveryLineRemovesTheRedemption) {
    CartState cart;
    const QString id = agregar(cart, producto(u"x"_s, 50));
    cart.setPuntosFidelidadCliente(0, 100, 1);
    cart.setCanjePuntos(true, true, 30);
    ASSERT_TRUE(cart.aplicarCanjePuntos());
    // The only unit goes, and the line with it. The redemption, its points and the rounding mark
    // must all be cleared, or they would carry over to the next products added.
    cart.decByKey(id);
    EXPECT_FALSE(cart.aplicarCanjePuntos());
    EXPECT_EQ(cart.puntosACanjear(), 0);
    EXPECT_FALSE(cart.esRedondeoConPuntos());
}

TEST(CartTotales, RoundingProposals) {
    struct Caso {
        double total;
        double valorPunto;
        std::int64_t minimo;
        std::int64_t disponibles;
        PropuestaRedondeo esperada;
    };
    // The target is the next multiple of 5 below the total, or the whole peso below when there are
    // cents. 127 goes to 125, and 130, already a multiple, goes down a full step to 125. Points
    // are whole: 0.40 costs 4 points at 0.10, but 1 point at 1, which leaves 122.40. Fewer points
    // than the minimum, or a negative total, propose nothing; too few for the target are all used,
    // 130 - 2 = 128.
    const Caso casos[] = {
        {127.00, 1, 0, 500, {2, 2, 125}},       {130.00, 1, 0, 500, {5, 5, 125}},
        {123.40, 0.10, 0, 500, {0.40, 4, 123}}, {123.40, 1, 0, 500, {1, 1, 122.40}},
        {123.40, 1, 100, 50, {0, 0, 123.40}},   {-5, 1, 0, 500, {0, 0, 0}},
        {3.00, 1, 0, 500, {3, 3, 0}},           {5.00, 1, 0, 500, {5, 5, 0}},
        {130.00, 1, 0, 2, {2, 2, 128}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.total);
        CartState cart;
        cart.setPuntosFidelidadCliente(caso.minimo, caso.disponibles, caso.valorPunto);
        const PropuestaRedondeo p = cart.calcularPuntosParaRedondeo(caso.total);
        EXPECT_NEAR(p.monto, caso.esperada.monto, 1e-9);
        EXPECT_EQ(p.puntos, caso.esperada.puntos);
        EXPECT_NEAR(p.totalRestante, caso.esperada.totalRestante, 1e-9);
    }
}

} // namespace
} // namespace korvel::ui
