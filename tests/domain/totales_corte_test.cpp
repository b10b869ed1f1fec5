/*
 * Checks the arithmetic of a cash cut: sales totals per payment method, the summary of cash
 * movements, and the cash expected in the drawer. Sales rows and payment entries are combined
 * first, and the ids of the entries used as sale payments are then handed to the movement summary
 * so the same money is not counted twice. Expected cash joins both results with the opening float,
 * and the difference compares it with what was counted. Amounts must come out exact in centavos,
 * so the comparisons use no tolerance.
 */
#include "app/domain/services/cortes_caja/totales_corte.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using core::json::Json;

// The name is printed when a check fails, which tells the rows of the table apart.
struct CasoTotales {
    const char* nombre;
    std::vector<Json> movimientos;
    std::vector<Json> ventas;
    TotalesVentasCorte esperado;
};

// The base row is a paid sale with id v1 and folio A-15, the two keys by which the entries in the
// table refer to it.
Json venta(const char* metodo, double total, Json extra = Json::object()) {
    Json fila{
        {"id_venta", "v1"}, {"folio", "A-15"}, {"estado_venta", "Pagada"}, {"metodo_pago", metodo}, {"total", total}};
    // Extra keys overwrite the base ones, so a case can change the id to "v2" or the state as well
    // as add fields.
    for (const auto& [clave, valor] : extra.items()) {
        fila[clave] = valor;
    }
    return fila;
}

// The trailing amounts default to 0, so a case that names only the first four also requires no
// digital, markup or account payments.
TotalesVentasCorte totales(int count, double efectivo, double tarjeta, double transferencia, double digital = 0,
                           double markup = 0, double abonos = 0) {
    TotalesVentasCorte t;
    t.abonos = abonos;
    t.count = count;
    t.efectivo = efectivo;
    t.tarjeta = tarjeta;
    t.transferencia = transferencia;
    t.digital = digital;
    t.markupRetenido = markup;
    return t;
}

TEST(TotalesCorteTest, SalesTotalsOfACutAsOneTable) {
    // For a 300 sale paid in cash, 300 - 40 - 50 leaves 210 in cash and 50 digital. By card the
    // fee stays, so 300 - 50 leaves 250.
    const Json envioYBilletera{{"costo_envio", 40}, {"monto_billetera", 50}};
    // Entries split a sale by method and the row's own method gets the rest: 200 - 80 - 50 leaves
    // 70 by transfer, with the zero and negative entries ignored. When entries exceed the sale,
    // the rest is 0. A split bill gets no rest at all, so just its entries bring money. Derived
    // markup is total less delivery less total_pos, 130 - 20 - 100 = 10, and a given
    // ganancia_markup takes its place. Credit counts as a sale but adds to no method.
    const std::vector<CasoTotales> casos{
        {"cash: delivery fee out, wallet part digital",
         {},
         {venta("efectivo", 300, envioYBilletera)},
         totales(1, 210, 0, 0, 50)},
        {"card keeps the fee, nets the wallet",
         {},
         {venta("tarjeta", 300, envioYBilletera)},
         totales(1, 0, 250, 0, 50)},
        {"food-only charge by card leaves the fee out",
         {},
         {venta("tarjeta", 300, {{"costo_envio", 40}, {"cobro_solo_comida", true}})},
         totales(1, 0, 260, 0)},
        {"split bill counts, brings no money",
         {},
         {venta("efectivo", 300, {{"es_cuenta_dividida", true}})},
         totales(1, 0, 0, 0)},
        {"entries by sale id and by folio in the concept are parts of the sale under their method",
         {Json{{"id_movimiento", "m1"}, {"id_venta", "v1"}, {"monto", 80}, {"metodo_pago", "efectivo"}},
          Json{{"id_movimiento", "m2"}, {"concepto", "Abono ticket #A-15"}, {"monto", 50}, {"metodo_pago", "tarjeta"}},
          Json{{"id_movimiento", "m3"}, {"id_venta", "v1"}, {"monto", 0}},
          Json{{"id_movimiento", "m4"}, {"id_venta", "v1"}, {"monto", -20}}},
         {venta("transferencia", 200)},
         totales(1, 80, 50, 70)},
        {"entries beyond the sale are what the cut took, the rest never negative",
         {Json{{"id_venta", "v1"}, {"monto", 500}, {"metodo_pago", "efectivo"}}},
         {venta("efectivo", 200)},
         totales(1, 500, 0, 0)},
        {"$290.00 as $100.00 in cash and the rest by card, stored as a split card sale",
         {Json{{"id_movimiento", "m1"}, {"id_venta", "v1"}, {"monto", 100}, {"metodo_pago", "efectivo"}},
          Json{{"id_movimiento", "m2"}, {"id_venta", "v1"}, {"monto", 190}, {"metodo_pago", "tarjeta"}}},
         {venta("tarjeta", 290, {{"es_cuenta_dividida", true}}), venta("efectivo", 197, {{"id_venta", "v2"}})},
         totales(2, 297, 190, 0)},
        {"a split bill's two cash parts",
         {Json{{"id_movimiento", "m1"}, {"id_venta", "v1"}, {"monto", 63}, {"metodo_pago", "efectivo"}},
          Json{{"id_movimiento", "m2"}, {"id_venta", "v1"}, {"monto", 63}, {"metodo_pago", "efectivo"}}},
         {venta("efectivo", 126, {{"es_cuenta_dividida", true}})},
         totales(1, 126, 0, 0)},
        {"a payment on account of a credit sale, and of a sale of no row here",
         {Json{{"id_movimiento", "m1"}, {"id_venta", "v1"}, {"monto", 50.50}, {"metodo_pago", "efectivo"}},
          Json{{"id_movimiento", "m2"}, {"id_venta", "otra"}, {"monto", 30.25}, {"metodo_pago", "tarjeta"}},
          Json{{"id_movimiento", "m3"}, {"concepto", "Cambio #999"}, {"monto", 9}, {"metodo_pago", "efectivo"}}},
         {venta("credito", 120)},
         totales(1, 50.50, 30.25, 0, 0, 0, 80.75)},
        {"credit counts and goes to no method",
         {},
         {venta("credito", 120, {{"monto_billetera", 20}})},
         totales(1, 0, 0, 0, 20)},
        {"cancelled, rejected and unpaid are not counted",
         {},
         {venta("efectivo", 10, {{"estado_pedido", "cancelado"}}),
          venta("efectivo", 10, {{"estado_pedido", "rechazado"}}),
          venta("efectivo", 10, {{"estado_venta", "pendiente_pago"}})},
         totales(0, 0, 0, 0)},
        {"a local row without a state counts",
         {},
         {Json{{"id_venta", "x"}, {"metodo_pago", "efectivo"}, {"total", "45.5"}}},
         totales(1, 45.5, 0, 0)},
        {"consumer-app markup given",
         {},
         {venta("tarjeta", 130, {{"origen_venta", "b2c"}, {"ganancia_markup", 12}, {"total_pos", 1}})},
         totales(1, 0, 130, 0, 0, 12)},
        {"consumer-app markup derived",
         {},
         {venta("tarjeta", 130, {{"origen_venta", "b2c"}, {"costo_envio", 20}, {"subtotal", 115}, {"total_pos", 100}})},
         totales(1, 0, 130, 0, 0, 10)},
        {"sums are exact in centavos",
         {},
         {venta("efectivo", 0.1, {{"id_venta", "a"}}), venta("efectivo", 0.2, {{"id_venta", "b"}}),
          venta("efectivo", 0.7, {{"id_venta", "c"}})},
         totales(3, 1.0, 0, 0)},
    };
    for (const CasoTotales& caso : casos) {
        // No cut id is given here, so entries are not told apart by the cut that received them.
        const TotalesVentasCorte t = calcularTotalesVentasCorteDesdeFilas(caso.movimientos, caso.ventas);
        EXPECT_EQ(t.count, caso.esperado.count) << caso.nombre;
        EXPECT_EQ(t.efectivo, caso.esperado.efectivo) << caso.nombre;
        EXPECT_EQ(t.tarjeta, caso.esperado.tarjeta) << caso.nombre;
        EXPECT_EQ(t.transferencia, caso.esperado.transferencia) << caso.nombre;
        EXPECT_EQ(t.digital, caso.esperado.digital) << caso.nombre;
        EXPECT_EQ(t.markupRetenido, caso.esperado.markupRetenido) << caso.nombre;
        EXPECT_EQ(t.abonos, caso.esperado.abonos) << caso.nombre;
    }
}

// A payment counts in the cut that received it: a $200.50 order of cut c2 with $80.00 paid in c1 adds only
// its $120.50 to c2; in c1 the $80.00 is a payment on account. The entries counted are named, so the movement
// summary leaves them out of the manual entries while a manual entry stays there.
TEST(TotalesCorteTest, APaymentCountsInTheCutThatReceivedItAndIsNoManualEntry) {
    const std::vector<Json> movimientos{Json{{"id_movimiento", "m1"},
                                             {"id_corte", "c1"},
                                             {"id_venta", "v1"},
                                             {"monto", 80},
                                             {"metodo_pago", "efectivo"}},
                                        Json{{"id_movimiento", "m2"},
                                             {"id_corte", "c2"},
                                             {"id_venta", "v1"},
                                             {"monto", 120.50},
                                             {"metodo_pago", "tarjeta"}}};
    // A split bill brings no money of its own, which leaves the entry received in c2 as the only
    // amount.
    const std::vector<Json> ventas{venta("tarjeta", 200.50, {{"es_cuenta_dividida", true}})};
    const TotalesVentasCorte c2 = calcularTotalesVentasCorteDesdeFilas(movimientos, ventas, "c2");
    EXPECT_EQ(c2.count, 1);
    EXPECT_EQ(c2.tarjeta, 120.50);
    EXPECT_EQ(c2.efectivo, 0);
    // Just the entry of this cut is named; m1 belongs to the summary of c1.
    EXPECT_EQ(c2.pagosDeVentas, QSet<QString>{"m2"});
    // With no sales row at hand the entry still brings its money. The 80 appears in both efectivo
    // and abonos: abonos tells how much of the method totals was paid on account, so adding it to
    // them would count it twice.
    const TotalesVentasCorte c1 = calcularTotalesVentasCorteDesdeFilas({movimientos[0]}, {}, "c1");
    EXPECT_EQ(c1.count, 0);
    EXPECT_EQ(c1.efectivo, 80);
    EXPECT_EQ(c1.abonos, 80);

    MovimientoCaja pago;
    pago.idMovimiento = "m1";
    pago.tipo = TipoMovimientoCaja::entrada;
    pago.monto = 80;
    // Copied from the payment, so the two entries differ just in id and amount, and the id alone
    // decides which one is left out.
    MovimientoCaja manual = pago;
    manual.idMovimiento = "m9";
    manual.monto = 20.10;
    const auto resumen = ResumenMovimientosCorte::fromMovimientos({pago, manual}, c1.pagosDeVentas);
    EXPECT_EQ(resumen.entradasEfectivo, 20.10);
    // 100 of float + 80 of sales cash + 20.10 of manual entry = 200.10. Had the summary kept m1,
    // the 80 would be in twice and give 280.10.
    EXPECT_EQ(efectivoEsperadoCorte(100, c1, resumen), 200.10);
}

MovimientoCaja mov(TipoMovimientoCaja tipo, const char* metodo, double monto, const char* subtipo = nullptr) {
    MovimientoCaja m;
    m.tipo = tipo;
    m.metodoPago = QString::fromUtf8(metodo);
    m.monto = monto;
    // Without a subtype the field keeps its default, which is what the plain bucket cases need.
    if (subtipo != nullptr) {
        m.subtipoSalida = QString::fromUtf8(subtipo);
    }
    return m;
}

TEST(TotalesCorteTest, MovementSummaryBuckets) {
    using T = TipoMovimientoCaja;
    // The pointer to member names the one field in which the amount of 1 must land.
    struct Caso {
        MovimientoCaja movimiento;
        double ResumenMovimientosCorte::*campo;
    };
    // The less obvious cases: a credit entry goes with transfers, an exit with an unknown method
    // counts as cash, and a credit refund counts as a cash refund. Refunds by card or transfer
    // have no field of their own and join the exits of that method.
    const std::vector<Caso> casos{
        {mov(T::entrada, "efectivo", 1), &ResumenMovimientosCorte::entradasEfectivo},
        {mov(T::entrada, "tarjeta", 1), &ResumenMovimientosCorte::entradasTarjeta},
        {mov(T::entrada, "transferencia", 1), &ResumenMovimientosCorte::entradasTransferencia},
        {mov(T::entrada, "credito", 1), &ResumenMovimientosCorte::entradasTransferencia},
        {mov(T::salida, "efectivo", 1), &ResumenMovimientosCorte::salidasEfectivo},
        {mov(T::salida, "otro", 1), &ResumenMovimientosCorte::salidasEfectivo},
        {mov(T::salida, "tarjeta", 1), &ResumenMovimientosCorte::salidasTarjeta},
        {mov(T::salida, "transferencia", 1), &ResumenMovimientosCorte::salidasTransferencia},
        {mov(T::reembolso, "efectivo", 1), &ResumenMovimientosCorte::reembolsosEfectivo},
        {mov(T::reembolso, "credito", 1), &ResumenMovimientosCorte::reembolsosEfectivo},
        {mov(T::reembolso, "tarjeta", 1), &ResumenMovimientosCorte::salidasTarjeta},
        {mov(T::reembolso, "transferencia", 1), &ResumenMovimientosCorte::salidasTransferencia},
    };
    for (const Caso& caso : casos) {
        // Comparing the whole summary also catches an amount that lands in a second field.
        ResumenMovimientosCorte esperado;
        esperado.*caso.campo = 1;
        EXPECT_EQ(ResumenMovimientosCorte::fromMovimientos({caso.movimiento}), esperado)
            << toWire(caso.movimiento.tipo).toStdString() << " " << caso.movimiento.metodoPago.toStdString();
    }
    // Refunds with the ajuste_venta subtype leave the summary at zero for card and cash alike.
    EXPECT_EQ(ResumenMovimientosCorte::fromMovimientos(
                  {mov(T::reembolso, "tarjeta", 9, "ajuste_venta"), mov(T::reembolso, "efectivo", 9, "ajuste_venta")}),
              ResumenMovimientosCorte{});
    EXPECT_EQ(ResumenMovimientosCorte::fromMovimientos({}), ResumenMovimientosCorte{});
}

TEST(TotalesCorteTest, AnExactCountIsAnExactDifference) {
    // Float 0.10 + cash sales 0.20 + cash entry 0.70 - exit 0.30: doubles give 0.7000000000000001.
    TotalesVentasCorte ventas;
    ventas.efectivo = 0.2;
    const std::vector<MovimientoCaja> movimientos{mov(TipoMovimientoCaja::entrada, "efectivo", 0.7),
                                                  mov(TipoMovimientoCaja::salida, "efectivo", 0.3)};
    // This form takes the cash sales as a plain amount instead of the whole totals. In centavos it
    // is 10 + 20 + 70 - 30 = 70.
    const double esperado =
        efectivoEsperadoCorte(0.1, ventas.efectivo, ResumenMovimientosCorte::fromMovimientos(movimientos));
    EXPECT_EQ(esperado, 0.7);
    EXPECT_EQ(diferenciaCorte(0.7, esperado), 0.0);
    // The gap of -0.004 rounds to zero. The sign bit is tested because -0.0 equals 0.0 in a
    // comparison but could be shown with a minus sign.
    EXPECT_FALSE(std::signbit(diferenciaCorte(0.7, 0.704)));
    // A gap of -0.006 is past half a centavo and becomes a full one; the negative sign means less
    // was counted than expected.
    EXPECT_EQ(diferenciaCorte(0.7, 0.706), -0.01);
    // 0.125 has an exact binary form, so this is a true tie at 12.5 centavos, and it goes up to
    // 13.
    EXPECT_EQ(redondearCentavos(0.125), 0.13);
}

} // namespace
} // namespace korvel::domain
