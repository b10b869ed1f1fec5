/*
 * Checks the sums a checkout shows and charges by filling a plain input record, building a pricing
 * object from it and comparing the amounts that object derives. The input may hold an unsaved
 * ticket, a stored order, or an order charged with further sales, and the tests cover how delivery
 * fee, points, IVA, discount and earlier payments combine in each. To change a condition, a test
 * edits the input and builds a new pricing object. The payment sequences feed the result of one
 * step back in as the stored order of the next, so anything counted twice shows up.
 */
#include "app/presentation/providers/cobro/cobro_flow_pricing.h"
#include "tests/presentation/cobro/cobro_fixtures.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using domain::MetodoPago;
using domain::TipoEntrega;
using domain::Venta;
using namespace korvel::test::cobro;

// Far below a centavo, so an error of one centavo fails. Where amounts come from subtracting or
// multiplying decimals, the tests use the looser 1e-6 instead.
constexpr double kEps = 1e-9;

// Prices a ticket that has not been saved: neither the stored order nor the current one is set.
// Tests that need further fields copy the input back out with entrada(), change it and price
// again.
CobroFlowPricing conDraft(const domain::VentaDraft& d, MetodoPago metodo, const QString& recibido = {},
                          bool soloComida = false) {
    CobroFlowEntrada e;
    e.draft = d;
    e.metodo = metodo;
    e.recibidoTexto = recibido;
    e.cobroSoloComida = soloComida;
    return CobroFlowPricing(e);
}

TEST(CobroFlowPricingTest, ReceivedTextReadsAsANumberOrZero) {
    const struct {
        const char* texto;
        double valor;
    } casos[] = {{"1,250.50", 1250.5}, {" 12.5 ", 12.5}, {"", 0},      {"abc", 0},         {".", 0},
                 {"12.345", 12.345},   {"12a", 0},       {"1,,0", 10}, {"nan", 0},         {"inf", 0},
                 {"0.5", 0.5},         {",", 0},         {"200", 200}, {"  ,1,000 ", 1000}};
    for (const auto& c : casos) {
        EXPECT_NEAR(leerMontoRecibido(QString::fromUtf8(c.texto)), c.valor, kEps) << c.texto;
    }
}

// A cash payment never carries the delivery fee (the driver collects it); card and transfer do unless only the
// food is charged.
TEST(CobroFlowPricingTest, DeliverySplitsByMethodAndFoodOnlyChoice) {
    // With food at 200 and a fee of 40, cash gives 200 whatever the flag says, while card and
    // transfer give 240, or 200 when the flag is set. The last column is false for cash because
    // there is no choice left to offer.
    const struct {
        MetodoPago metodo;
        bool soloComida;
        double totalBase;
        bool puedeElegirSoloComida;
    } casos[] = {{MetodoPago::efectivo, false, 200, false},     {MetodoPago::efectivo, true, 200, false},
                 {MetodoPago::tarjeta, false, 240, true},       {MetodoPago::tarjeta, true, 200, true},
                 {MetodoPago::transferencia, false, 240, true}, {MetodoPago::transferencia, true, 200, true}};
    for (const auto& c : casos) {
        const auto p = conDraft(draftDomicilio(200, 40), c.metodo, {}, c.soloComida);
        SCOPED_TRACE(testing::Message() << toWire(c.metodo).toStdString() << " soloComida=" << c.soloComida);
        EXPECT_TRUE(p.esDomicilio());
        EXPECT_NEAR(p.totalBase(), c.totalBase, kEps);
        // The two alternative totals and the pending fee must come out the same in every row. They
        // describe both choices, so neither the method nor the flag may leak into them.
        EXPECT_NEAR(p.totalTodoConRedondeo(), 240, kEps);
        EXPECT_NEAR(p.totalSoloComidaConRedondeo(), 200, kEps);
        EXPECT_NEAR(p.envioPendienteUI(), 40, kEps);
        EXPECT_EQ(p.puedeElegirSoloComida(), c.puedeElegirSoloComida);
    }
    // Take-away counts as delivery only with a delivery sub-kind, an address or a fee.
    auto llevar = draft(100, 100);
    llevar.tipoEntrega = TipoEntrega::llevar;
    EXPECT_FALSE(conDraft(llevar, MetodoPago::tarjeta).esDomicilio());
    llevar.subTipoEntrega = QStringLiteral("domicilio");
    EXPECT_TRUE(conDraft(llevar, MetodoPago::tarjeta).esDomicilio());
    // Cleared so that the address alone has to make the next case a delivery.
    llevar.subTipoEntrega.reset();
    llevar.idDireccion = QStringLiteral("dir-1");
    EXPECT_TRUE(conDraft(llevar, MetodoPago::tarjeta).esDomicilio());
    auto mesa = draftDomicilio(100, 30);
    // Eating in wins over a fee already on the ticket: the 30 is still in the draft, yet nothing
    // is reported as pending for delivery.
    mesa.tipoEntrega = TipoEntrega::local;
    EXPECT_FALSE(conDraft(mesa, MetodoPago::tarjeta).esDomicilio());
    EXPECT_NEAR(conDraft(mesa, MetodoPago::tarjeta).envioPendienteUI(), 0, kEps);
}

// Food 20, fee 40, points worth 30: the points eat the food and 10 of the fee, which the till owes the driver.
TEST(CobroFlowPricingTest, PointsBeyondTheFoodSpillOntoTheFee) {
    auto d = draftDomicilio(20, 40);
    d.puntosCanjeados = 300;
    d.descuentoPuntos = 30;
    // The fields are set by hand, so the total has to agree with them: 20 + 40 - 30 = 30.
    d.total = 30;
    const auto efectivo = conDraft(d, MetodoPago::efectivo);
    const auto r = efectivo.calcularPrioridad();
    EXPECT_NEAR(r.pendienteComida, 0, kEps);
    // The first 20 of the points clear the food and the other 10 reduce the fee, which leaves 40 -
    // 10 = 30.
    EXPECT_NEAR(r.pendienteEnvio, 30, kEps);
    EXPECT_NEAR(efectivo.totalBase(), 0, kEps);
    // In cash the customer hands the remaining 30 to the driver, so the till adds just the 10 that
    // the points covered.
    EXPECT_NEAR(r.pagoRepartidor, 10, kEps);
    const auto tarjeta = conDraft(d, MetodoPago::tarjeta);
    EXPECT_NEAR(tarjeta.totalBase(), 30, kEps);
    // By card the till collects the 30 itself, so it owes the driver the full fee of 40.
    EXPECT_NEAR(tarjeta.calcularPrioridad().pagoRepartidor, 40, kEps);
    // Money already handed over for the points is not owed twice.
    CobroFlowEntrada e = tarjeta.entrada();
    e.envioEntregado = 10;
    EXPECT_NEAR(CobroFlowPricing(e).calcularPrioridad().pagoRepartidor, 30, kEps);
}

// Amounts are compared centavo by centavo: a centavo short is a payment on account, the same centavo pays.
TEST(CobroFlowPricingTest, PartialPaymentEdgeAndCashConfirmation) {
    // Change is the received amount less the 100 owed, after rounding to centavos: 99.995 counts
    // as 100.00 and leaves 0, while 99.99 leaves -0.01 and is partial. Empty, zero and unreadable
    // text count as no amount typed, so they can be confirmed and are not partial, although the
    // change still reads -100. A negative amount is refused.
    const struct {
        const char* recibido;
        bool parcial;
        bool confirma;
        double cambio;
    } casos[] = {{"", false, true, -100},      {"0", false, true, -100},    {"abc", false, true, -100},
                 {"100", false, true, 0},      {"150", false, true, 50},    {"99.995", false, true, 0},
                 {"99.99", true, true, -0.01}, {"100.004", false, true, 0}, {"99.9", true, true, -0.1},
                 {"50", true, true, -50},      {"-5", false, false, -105}};
    for (const auto& c : casos) {
        const auto p = conDraft(draft(100, 100), MetodoPago::efectivo, QString::fromUtf8(c.recibido));
        SCOPED_TRACE(c.recibido);
        EXPECT_EQ(p.esAbonoParcial(), c.parcial);
        EXPECT_EQ(p.puedeConfirmar(), c.confirma);
        EXPECT_NEAR(p.cambio(), c.cambio, 1e-6);
    }
    // Card: any amount may be confirmed; a smaller one is partial.
    EXPECT_TRUE(conDraft(draft(100, 100), MetodoPago::tarjeta, "30").esAbonoParcial());
    EXPECT_TRUE(conDraft(draft(100, 100), MetodoPago::tarjeta, "130").puedeConfirmar());
    // Nothing confirms while a confirmation runs.
    CobroFlowEntrada e = conDraft(draft(100, 100), MetodoPago::efectivo, "100").entrada();
    // The received 100 covers the total exactly, so the running confirmation is the one thing that
    // can block here.
    e.procesando = true;
    EXPECT_FALSE(CobroFlowPricing(e).puedeConfirmar());
    // With further sales a smaller amount is never partial.
    e.procesando = false;
    e.recibidoTexto = QStringLiteral("50");
    // The 50 is now short of 100 + 40 = 140, but a payment on account belongs to a single order,
    // so a group does not report one.
    e.ventasAdicionales = std::vector<Venta>{venta("v2", 40, 40)};
    EXPECT_FALSE(CobroFlowPricing(e).esAbonoParcial());
}

TEST(CobroFlowPricingTest, CreditNeedsAnIdentifiedCustomer) {
    // One usable identifier is enough. A phone needs seven characters after trimming, and a blank
    // id does not count. A name is refused when it contains "mostrador" in any case, but "deuda
    // general" is refused only as the whole trimmed name, so "deuda general 2" passes.
    const struct {
        const char* telefono;
        const char* id;
        const char* nombre;
        bool confirma;
    } casos[] = {{"  123456 ", nullptr, nullptr, false},
                 {"1234567", nullptr, nullptr, true},
                 {nullptr, "cli-1", nullptr, true},
                 {nullptr, "   ", nullptr, false},
                 {"123456", nullptr, "Mostrador", false},
                 {"123456", nullptr, "Cliente MOSTRADOR 2", false},
                 {nullptr, nullptr, "  Deuda General ", false},
                 {nullptr, nullptr, "deuda general 2", true},
                 {nullptr, nullptr, "Juan Pérez", true},
                 {nullptr, nullptr, "   ", false}};
    for (const auto& c : casos) {
        auto d = draft(100, 100);
        // A null column leaves the field unset, which is a different input from the blank strings
        // in the table.
        if (c.telefono) {
            d.telefonoCliente = QString::fromUtf8(c.telefono);
        }
        if (c.id) {
            d.idCliente = QString::fromUtf8(c.id);
        }
        if (c.nombre) {
            d.nombreClienteMostrador = QString::fromUtf8(c.nombre);
        }
        SCOPED_TRACE(testing::Message() << (c.telefono ? c.telefono : "-") << "|" << (c.id ? c.id : "-") << "|"
                                        << (c.nombre ? c.nombre : "-"));
        EXPECT_EQ(conDraft(d, MetodoPago::credito).puedeConfirmar(), c.confirma);
    }
}

// A split by lines and a grouped charge are compound: they start from everything owed, not from the split.
TEST(CobroFlowPricingTest, SimpleAndCompoundCheckouts) {
    CobroFlowEntrada e;
    e.venta = venta("v1", 300, 300);
    e.ventaActual = e.venta;
    e.metodo = MetodoPago::efectivo;
    EXPECT_TRUE(CobroFlowPricing(e).esSimple());
    EXPECT_NEAR(CobroFlowPricing(e).totalBase(), 300, kEps);

    // Choosing lines together with an amount turns the same order into a split: the base becomes
    // 120 although the order stands at 300.
    e.idsDetallesACobrar = QStringList{QStringLiteral("d1")};
    e.totalACobrar = 120;
    CobroFlowPricing division(e);
    EXPECT_TRUE(division.esDivision());
    EXPECT_FALSE(division.esSimple());
    EXPECT_NEAR(division.totalTodoOriginal(), 120, kEps);
    EXPECT_NEAR(division.totalBase(), 120, kEps);

    // A delivery order charged with others: cash leaves the fee to the driver, card charges it.
    CobroFlowEntrada g;
    Venta principal = venta("v1", 200, 240);
    principal.tipoEntrega = TipoEntrega::domicilio;
    // The order's total of 240 already includes this fee. The group therefore owes 240 + 50 = 290,
    // and leaving the fee to the driver gives 250.
    principal.costoEnvio = 40;
    g.ventaActual = principal;
    g.venta = principal;
    g.ventasAdicionales = std::vector<Venta>{venta("v2", 50, 50)};
    g.metodo = MetodoPago::efectivo;
    EXPECT_NEAR(CobroFlowPricing(g).totalTodoOriginal(), 290, kEps);
    EXPECT_NEAR(CobroFlowPricing(g).totalBase(), 250, kEps);
    EXPECT_NEAR(CobroFlowPricing(g).envioPendienteUI(), 40, kEps);
    EXPECT_NEAR(CobroFlowPricing(g).totalSoloComidaConRedondeo(), 250, kEps);
    g.metodo = MetodoPago::tarjeta;
    EXPECT_NEAR(CobroFlowPricing(g).totalBase(), 290, kEps);
    g.cobroSoloComida = true;
    EXPECT_NEAR(CobroFlowPricing(g).totalBase(), 250, kEps);
    // A discount added in the checkout comes off the compound amounts once.
    g.cobroSoloComida = false;
    // Taken once from the card total: 290 - 30 = 260.
    g.descuento = 30;
    EXPECT_NEAR(CobroFlowPricing(g).descuentoAdicional(), 30, kEps);
    EXPECT_NEAR(CobroFlowPricing(g).totalBase(), 260, kEps);
    EXPECT_NEAR(CobroFlowPricing(g).totalTodoConRedondeo(), 260, kEps);
}

TEST(CobroFlowPricingTest, GroupedChargeWithAndWithoutIva) {
    // The four companions differ in what they bring along: no IVA, 8 of IVA already inside the
    // total, 40 already paid, and fully paid.
    const Venta pendiente = venta("v2", 50, 50);
    const Venta conIvaGuardado = venta("v3", 50, 58, 0, 8);
    const Venta abonada = venta("v4", 100, 100, 40);
    const Venta saldada = venta("v5", 80, 80, 80);
    // The main order adds 100, or 116 with IVA. In the last row the pending sale adds 50 + 8, the
    // settled one nothing, and the part-paid one its balance of 60 plus 16. That IVA is worked out
    // on its full 100, not on the 60 still owed, so the row totals 250 with 40 of IVA.
    const struct {
        bool iva;
        std::vector<Venta> adicionales;
        double totalBase;
        double ivaMonto;
    } casos[] = {
        {false, {pendiente}, 150, 0},
        {true, {pendiente}, 100 + 16 + 50 + 8, 24},
        {false, {conIvaGuardado}, 150, 0},      // stored IVA taken off when IVA is not charged
        {true, {conIvaGuardado}, 116 + 58, 24}, // stored IVA kept, not recomputed
        {false, {abonada}, 160, 0},             // only its balance
        {false, {saldada}, 100, 0},             // settled: adds nothing
        {true, {saldada}, 116, 16},             // not even its IVA
        {true, {pendiente, saldada, abonada}, 116 + 58 + 60 + 16, 16 + 8 + 16},
    };
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const auto& c = casos[i];
        CobroFlowEntrada e;
        e.venta = venta("v1", 100, 100);
        e.ventaActual = e.venta;
        e.ventasAdicionales = c.adicionales;
        e.aplicarIva = c.iva;
        e.metodo = MetodoPago::efectivo;
        const CobroFlowPricing p(e);
        SCOPED_TRACE(i);
        EXPECT_NEAR(p.totalBase(), c.totalBase, kEps);
        EXPECT_NEAR(p.ivaMonto(), c.ivaMonto, kEps);
        // The main order's share and the companions' share must add up to the figure shown; in the
        // last row that is 16 + 24.
        EXPECT_NEAR(p.ivaMonto(), p.ivaPrincipal() + p.ivaAdicionales(), kEps);
    }
}

// The checkout's state after a payment on account: the order now exists and holds the chosen IVA and discount.
Venta trasAbono(const CobroFlowPricing& p, double abono, double subtotal) {
    // The paid amount builds on what was paid before, so the helper can be applied again after
    // each payment. The total already contains the IVA and the discount.
    Venta v = venta("v-creada", subtotal, p.totalPrincipalConIva(), p.pagadoHastaAhora() + abono, p.ivaPrincipal());
    // Without this copy the next pricing would see the checkout's discount as new and take it off
    // a second time.
    v.descuento = p.entrada().descuento;
    return v;
}

// Each sequence ends at its base plus IVA once, whichever way the checkout was opened.
TEST(CobroFlowPricingTest, PaymentOnAccountThenTheRestChargesIvaAndDiscountOnce) {
    // The discount comes off before IVA is added: 100 - 20 = 80, then 80 * 1.16 = 92.80.
    const struct {
        const char* nombre;
        bool desdeDraft;
        bool iva;
        double descuento;
        double totalFinal;
    } casos[] = {{"ticket nuevo con IVA", true, true, 0, 116},
                 {"cupón en el cobro", true, false, 20, 80},
                 {"cupón e IVA", true, true, 20, 80 * 1.16},
                 {"pedido guardado con IVA", false, true, 0, 116}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        CobroFlowEntrada e;
        if (c.desdeDraft) {
            e.draft = draft(100, 100);
        } else {
            e.venta = venta("v1", 100, 100);
            e.ventaActual = e.venta;
        }
        e.aplicarIva = c.iva;
        e.descuento = c.descuento;
        e.metodo = MetodoPago::efectivo;
        e.recibidoTexto = QStringLiteral("30");
        const CobroFlowPricing primero(e);
        // The later steps assume an unfinished payment, so the case stops here if 30 were not
        // partial.
        ASSERT_TRUE(primero.esAbonoParcial());
        EXPECT_NEAR(primero.totalBase(), c.totalFinal, 1e-6);

        // Only the current order is replaced. The original ticket or order, the IVA switch and the
        // discount stay in the input, as they do in an open checkout, and that is what could make
        // them count twice.
        e.ventaActual = trasAbono(primero, 30, 100);
        e.recibidoTexto.clear();
        const CobroFlowPricing resto(e);
        EXPECT_NEAR(resto.descuentoAdicional(), 0, kEps);
        EXPECT_NEAR(resto.totalPrincipalConIva(), c.totalFinal, 1e-6);
        // For the first case the rest is 116 - 30 = 86.
        EXPECT_NEAR(resto.totalBase(), c.totalFinal - 30, 1e-6);
        EXPECT_TRUE(resto.esRecobro());

        // Paying exactly that rest brings the paid amount to 30 + 86 = 116, so nothing may remain.
        e.ventaActual = trasAbono(resto, resto.totalBase(), 100);
        EXPECT_NEAR(CobroFlowPricing(e).totalBase(), 0, 1e-6);
    }
}

// Before the order exists, what this checkout already took is read from the session.
TEST(CobroFlowPricingTest, SessionPaymentCountsUntilTheOrderExists) {
    CobroFlowEntrada e;
    e.draft = draft(100, 100);
    // Lowers the balance to 100 - 40 = 60 but leaves the order's total at 100.
    e.montoPagadoSesion = 40;
    e.metodo = MetodoPago::efectivo;
    const CobroFlowPricing p(e);
    EXPECT_TRUE(p.esRecobro());
    EXPECT_NEAR(p.saldoPrincipal(), 60, kEps);
    EXPECT_NEAR(p.totalPrincipalConIva(), 100, kEps);
    EXPECT_NEAR(p.totalBase(), 60, kEps);
    // The session's 40 is still in the input. The order's own 70 replaces it rather than adding to
    // it, so 100 - 70 = 30 is left.
    e.ventaActual = venta("v1", 100, 100, 70);
    EXPECT_NEAR(CobroFlowPricing(e).totalBase(), 30, kEps);
}

} // namespace
} // namespace korvel::ui
