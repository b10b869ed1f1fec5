/*
 * Drives the checkout confirmation against fake services and a fake screen, then reads back what
 * both recorded. A test builds an entry from a draft or a stored sale, wraps it in pricing and
 * runs it until the returned future ends. The fakes log calls as colon-separated strings, next to
 * lists of messages, charges, receipts and busy states. Those records pile up over the life of one
 * run, so cases that must not see each other's calls use a fresh one. Outcomes such as a failed
 * charge or a lost connection are set on the fake before confirming.
 */
#include "app/presentation/providers/cobro/cobro_flow_coordinator.h"
#include "tests/presentation/cobro/cobro_fixtures.h"
#include "tests/presentation/cobro/cobro_servicios_fake.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using domain::MetodoPago;
using domain::Venta;
using namespace korvel::test::cobro;

// Ties one set of fake services to one fake screen. Confirming twice on the same object plays a
// cashier who goes on with the same checkout, and the counts then cover both confirmations.
struct Corrida {
    FakeCobro fake;
    PantallaFake pantalla;

    // Waits for the confirmation to end, so the caller can check results on the next line. The
    // ASSERT inside leaves just this helper when it fails; the calling test carries on with its
    // own checks. The ventaReemplazada flag is not set here, so a case that needs it builds the
    // confirmation itself.
    void confirmar(const CobroFlowEntrada& e, bool imprimir = false, bool comandaEnviada = false,
                   std::optional<domain::Cupon> cupon = std::nullopt) {
        ConfirmacionCobro c;
        c.pricing = CobroFlowPricing(e);
        c.logTag = QStringLiteral("CobroDialog");
        c.imprimirTicket = imprimir;
        c.comandaEnviada = comandaEnviada;
        c.cupon = std::move(cupon);
        ASSERT_TRUE(esperar(CobroFlowCoordinator::ejecutarConfirmacion(fake.servicios(), &pantalla, c)));
    }
    // Drops the message kind and keeps the order. A test that cares whether a message was a
    // warning reads fake.mensajes directly.
    QStringList textos() const {
        QStringList r;
        for (const auto& [t, k] : fake.mensajes) {
            r << t;
        }
        return r;
    }
};

// Subtotal equals total, so any tax or discount has to be added by the test. With recibido left
// empty, the confirmation takes the whole amount due as the payment.
CobroFlowEntrada entradaDraft(double total, MetodoPago metodo, const QString& recibido = {}) {
    CobroFlowEntrada e;
    e.draft = draft(total, total);
    e.metodo = metodo;
    e.recibidoTexto = recibido;
    return e;
}

// Puts the same sale in venta and ventaActual, as for a checkout opened on an order that is
// already stored. No draft is set, so confirming has nothing to create.
CobroFlowEntrada entradaVenta(const Venta& v, MetodoPago metodo, const QString& recibido = {}) {
    CobroFlowEntrada e;
    e.venta = v;
    e.ventaActual = v;
    e.metodo = metodo;
    e.recibidoTexto = recibido;
    return e;
}

// Folio and id differ, Fv1 against v1, so an expected text shows which of the two was used: charge
// messages carry #Fv1, while the send-to-credit message carries #v1.
Venta creada(const QString& id = QStringLiteral("v1"), double total = 100) {
    Venta v = venta(id, total, total);
    v.folio = QStringLiteral("F") + id;
    return v;
}

// Takes the sale by value, so the caller's copy stays without a customer. Sending to credit needs
// an identified customer; without one the confirmation does not start.
Venta conCliente(Venta v) {
    v.idCliente = QStringLiteral("c1");
    return v;
}

// Which settlement path a confirmation takes, first match wins.
TEST(CobroFlowCoordinatorTest, PathTable) {
    Venta aCredito = creada();
    // This is the method stored on the sale, not the one picked at the checkout. The first row
    // picks cash, and it is the stored credit method that sends it to the customer payment path.
    aCredito.metodoPago = MetodoPago::credito;
    const struct {
        const char* nombre;
        CobroFlowEntrada entrada;
        // The whole recorded call, so a wrong amount fails the row as much as a wrong path. An
        // empty received text pays the full 100 in the first row, while "30" against 100 makes the
        // third a payment on account.
        QString llamada;
    } casos[] = {
        {"venta a crédito, pago", entradaVenta(aCredito, MetodoPago::efectivo), "abonoCliente:v1:efectivo:100:u-1"},
        {"mandar a crédito", entradaVenta(conCliente(creada()), MetodoPago::credito), "credito:v1:c1::"},
        {"abono parcial", entradaVenta(creada(), MetodoPago::tarjeta, "30"), "abono:pendiente_pago:v1:tarjeta:30:0"},
        {"liquidación", entradaVenta(creada(), MetodoPago::transferencia), "cobrar:v1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new run per row keeps the calls of one path from satisfying the check of another.
        Corrida r;
        r.confirmar(c.entrada);
        EXPECT_TRUE(r.fake.llamadas.contains(c.llamada)) << r.fake.llamadas.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(r.fake.que(QStringLiteral("crearPedido")).isEmpty());
    }
}

TEST(CobroFlowCoordinatorTest, EarlyStopsCreateNothingAndEndTheBusyState) {
    {
        SCOPED_TRACE("sin caja");
        Corrida r;
        r.fake.corte.reset();
        // The order is ready to be created, so an empty call list shows that the missing register
        // stopped the flow before creation, not that creation failed.
        r.fake.creada = creada();
        r.confirmar(entradaDraft(100, MetodoPago::efectivo));
        EXPECT_TRUE(r.fake.llamadas.isEmpty());
        EXPECT_EQ(r.textos(), QStringList{"No hay ninguna caja activa seleccionada para registrar este cobro."});
        EXPECT_EQ(r.pantalla.procesando, (std::vector<bool>{true, false}));
    }
    {
        SCOPED_TRACE("crédito sin internet");
        Corrida r;
        r.fake.enLinea = false;
        r.fake.creada = creada();
        auto e = entradaDraft(100, MetodoPago::credito);
        // The phone identifies the customer. Without it the confirmation would stop earlier, as in
        // the credit case without a customer below, and neither the connection guard nor the busy
        // state would be reached.
        e.draft->telefonoCliente = QStringLiteral("5512345678");
        r.confirmar(e);
        EXPECT_TRUE(r.fake.que(QStringLiteral("crearPedido")).isEmpty());
        EXPECT_EQ(r.fake.guardias, QStringList{"enviar ventas a crédito o fiado"});
        EXPECT_EQ(r.pantalla.procesando.back(), false);
    }
    {
        SCOPED_TRACE("abono de ticket nuevo sin internet");
        Corrida r;
        r.fake.enLinea = false;
        // 40 against 100 makes this a payment on account, which needs a connection. The guard
        // comes before the order is created, so no unpaid order is left behind.
        r.confirmar(entradaDraft(100, MetodoPago::tarjeta, "40"));
        EXPECT_TRUE(r.fake.llamadas.isEmpty());
        EXPECT_EQ(r.fake.guardias, QStringList{"registrar abonos parciales"});
    }
    {
        SCOPED_TRACE("creación fallida");
        Corrida r;
        // No created order is set on the fake, which makes creation fail. The charge must not
        // follow, since there would be no order to book it on.
        r.confirmar(entradaDraft(100, MetodoPago::efectivo));
        EXPECT_EQ(r.fake.que(QStringLiteral("crearPedido")).size(), 1);
        EXPECT_TRUE(r.fake.que(QStringLiteral("cobrar")).isEmpty());
        EXPECT_EQ(r.textos(), QStringList{"Error al crear el pedido: sin conexión"});
        EXPECT_EQ(r.pantalla.procesando.back(), false);
    }
    {
        SCOPED_TRACE("no puede confirmar: crédito sin cliente");
        Corrida r;
        r.confirmar(entradaDraft(100, MetodoPago::credito));
        EXPECT_TRUE(r.fake.llamadas.isEmpty());
        // Empty, not true then false: an entry that cannot be confirmed is turned away before the
        // busy state begins.
        EXPECT_TRUE(r.pantalla.procesando.empty());
    }
    {
        SCOPED_TRACE("sincronización de precios fallida");
        Corrida r;
        r.fake.sincronizaOk = false;
        ConfirmacionCobro c;
        c.pricing = CobroFlowPricing(entradaVenta(creada(), MetodoPago::efectivo));
        // Asks for the price synchronisation ahead of the charge. It is the one call recorded
        // here, so a failure there stops the flow before any money is booked at the old prices.
        c.ventaReemplazada = true;
        c.logTag = QStringLiteral("CobroDialog");
        ASSERT_TRUE(esperar(CobroFlowCoordinator::ejecutarConfirmacion(r.fake.servicios(), &r.pantalla, c)));
        EXPECT_EQ(r.fake.llamadas, QStringList{"sincronizarPrecios"});
        ASSERT_EQ(r.textos().size(), 1);
        EXPECT_TRUE(r.textos()[0].startsWith(QStringLiteral("Error al procesar el cobro: ")));
    }
}

// The draft is completed with the checkout's IVA, coupon and discount; the order is created once and the
// screen learns it at once, so the next confirmation charges that order.
TEST(CobroFlowCoordinatorTest, CompletedDraftAndSecondConfirmationChargesTheSameOrder) {
    Corrida r;
    r.fake.creada = creada();
    // The received amount is below the total, so this first confirmation creates the order and
    // then records a payment on account instead of settling it.
    auto e = entradaDraft(100, MetodoPago::efectivo, "30");
    e.aplicarIva = true;
    e.descuento = 10;
    domain::Cupon cupon;
    cupon.idCupon = QStringLiteral("c-9");
    r.confirmar(e, false, false, cupon);
    ASSERT_EQ(r.fake.drafts.size(), 1u);
    const auto& d = r.fake.drafts[0];
    EXPECT_TRUE(d.aplicarIva);
    // Tax applies after the discount: 100 - 10 = 90, and 90 * 0.16 = 14.40. The total is then 100
    // + 14.40 - 10 = 104.40.
    EXPECT_NEAR(d.iva, 90 * 0.16, 1e-9);
    EXPECT_EQ(d.idCupon, QStringLiteral("c-9"));
    EXPECT_NEAR(d.descuento, 10, 1e-9);
    EXPECT_NEAR(d.total, 100 + 90 * 0.16 - 10, 1e-9);
    ASSERT_EQ(r.pantalla.actualizadas.size(), 1u);
    EXPECT_EQ(r.pantalla.actualizadas[0].idVenta, QStringLiteral("v1"));
    // A cash payment of 30 on 104.40 is a payment on account: the checkout stays open on the new balance.
    ASSERT_EQ(r.pantalla.abonos.size(), 1u);
    EXPECT_NEAR(r.pantalla.abonos[0].montoPagado, 30, 1e-9);
    EXPECT_EQ(r.pantalla.cerrada, 0);
    EXPECT_EQ(r.fake.que(QStringLiteral("mov:")), QStringList{"mov:Abono efectivo · pedido #Fv1"});

    // Second confirmation, built as the screen would after the update: the rest is charged on v1.
    CobroFlowEntrada resto = e;
    // The entry still holds the draft. It is ventaActual that tells the flow the order exists;
    // without it the second confirmation would look like a new ticket and create another order.
    resto.ventaActual = r.pantalla.abonos[0].venta;
    // With no amount typed, the flow charges what is left: 104.40 - 30 = 74.40.
    resto.recibidoTexto.clear();
    r.confirmar(resto);
    // The count covers both confirmations, so one creation means the second reused the order.
    // Likewise, the single charge below is the second confirmation, because the first went through
    // as a payment on account.
    EXPECT_EQ(r.fake.que(QStringLiteral("crearPedido")).size(), 1);
    ASSERT_EQ(r.fake.cobros.size(), 1u);
    EXPECT_EQ(r.fake.cobros[0].idVenta, QStringLiteral("v1"));
    EXPECT_NEAR(r.fake.cobros[0].total, 100 + 90 * 0.16 - 10, 1e-6);
    // The charge carries the full total of 104.40 and the earlier 30 separately. Passing just the
    // balance as the total would make the 30 count twice.
    EXPECT_NEAR(r.fake.cobros[0].montoPagadoPrevio, 30, 1e-9);
    EXPECT_TRUE(r.fake.llamadas.contains(QStringLiteral("mov:Cobro de saldo restante (efectivo) · pedido #Fv1")));
    EXPECT_TRUE(r.fake.llamadas.contains(QStringLiteral("cuentaDividida:v1")));
    EXPECT_EQ(r.pantalla.cerrada, 1);
}

TEST(CobroFlowCoordinatorTest, CashSettlementReportsChangeClosesAndPrints) {
    Corrida r;
    r.fake.creada = creada(QStringLiteral("v1"), 180);
    // The change in the message comes from the answer to the charge, not from the typed amount, so
    // it is set by hand to match 200 - 180.
    r.fake.cambioPorDefecto = 20;
    r.confirmar(entradaDraft(180, MetodoPago::efectivo, "200"));
    ASSERT_EQ(r.fake.cobros.size(), 1u);
    // The charge receives the full 200 handed over, not the 180 due.
    EXPECT_NEAR(r.fake.cobros[0].montoRecibido, 200, 1e-9);
    EXPECT_EQ(r.fake.cobros[0].idCorte, QStringLiteral("corte-1"));
    EXPECT_TRUE(r.textos().contains(QStringLiteral("Pedido #Fv1 cobrado exitosamente · Cambio: $20")));
    EXPECT_EQ(r.pantalla.cerrada, 1);
    EXPECT_EQ(r.fake.cartClears, 1);
    // Switch off: the drawer opens, no receipt; a new ticket sends its kitchen ticket.
    EXPECT_TRUE(r.fake.que(QStringLiteral("ticket")).isEmpty());
    EXPECT_EQ(r.fake.que(QStringLiteral("cajon:")), QStringList{"cajon:Cobro #Fv1"});
    EXPECT_EQ(r.fake.que(QStringLiteral("comanda:")), QStringList{"comanda:v1"});
    EXPECT_TRUE(r.fake.que(QStringLiteral("mov:")).isEmpty());
    // Busy state left alone: the screen closed.
    EXPECT_EQ(r.pantalla.procesando, std::vector<bool>{true});
}

TEST(CobroFlowCoordinatorTest, SuccessTextsByPath) {
    const struct {
        const char* nombre;
        MetodoPago metodo;
        // An empty value stands for a failed charge, while 0.0 is a success with nothing to give
        // back. Whole amounts print without decimals, as $20 does in the test above, and 12.5
        // prints as $12.50.
        std::optional<double> cambio;
        QString texto;
    } casos[] = {
        {"tarjeta sin cambio", MetodoPago::tarjeta, 0.0, "Pedido #Fv1 cobrado exitosamente"},
        {"efectivo con centavos", MetodoPago::efectivo, 12.5, "Pedido #Fv1 cobrado exitosamente · Cambio: $12.50"},
        {"cobro rechazado", MetodoPago::efectivo, std::nullopt, "Error al cobrar: sin conexión"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Corrida r;
        r.fake.cambioPorDefecto = c.cambio;
        r.confirmar(entradaVenta(creada(), c.metodo));
        EXPECT_EQ(r.textos(), QStringList{c.texto});
        // Tests whether there is a value, not its size: the card row with 0.0 still expects the
        // screen to close.
        EXPECT_EQ(r.pantalla.cerrada, c.cambio ? 1 : 0);
        // A stored order's checkout never clears the cart (it holds another ticket).
        EXPECT_EQ(r.fake.cartClears, 0);
    }
}

// Printing by path: receipt switch, drawer, kitchen rule; a failed receipt still opens the drawer.
TEST(CobroFlowCoordinatorTest, PostChargePrintingTable) {
    const struct {
        const char* nombre;
        bool imprimir, cajon, comanda, ticketFalla;
        // The first number after "ticket" follows the drawer flag: 1 in the rows with cajon set, 0
        // in the row without. A receipt that prints opens the drawer itself, so a separate "cajon"
        // call appears when no receipt was asked for or when it failed.
        QStringList esperado;
    } casos[] = {
        {"nada", false, false, false, false, {}},
        {"solo cajón", false, true, false, false, {"cajon:Cobro #1"}},
        {"ticket con cajón", true, true, true, false, {"ticket:1:1", "comanda:v1"}},
        {"ticket fallido abre cajón", true, true, false, true, {"ticket:1:1", "cajon:Cobro #1"}},
        {"ticket fallido sin cajón", true, false, true, true, {"ticket:0:1", "comanda:v1"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        FakeCobro fake;
        fake.ticketFalla = c.ticketFalla;
        ArgumentosImpresion a;
        a.abrirCajon = c.cajon;
        a.enviarComanda = c.comanda;
        a.imprimirTicket = c.imprimir;
        a.logTag = QStringLiteral("CobroDialog");
        a.motivoCajon = QStringLiteral("Cobro #1");
        a.omitirConsultaAbonos = true;
        a.ventaAntes = creada();
        a.ventaCobrada = creada();
        // A null screen is passed, so this step has to finish without one.
        ASSERT_TRUE(esperar(CobroFlowCoordinator::despacharImpresionPostCobro(fake.servicios(), nullptr, a)));
        // Compares the whole list, so order counts: the receipt goes first, then the drawer or the
        // kitchen ticket. An extra call fails the row too.
        EXPECT_EQ(fake.llamadas, c.esperado);
        EXPECT_EQ(fake.lineasLog.size(), c.ticketFalla ? 1 : 0);
    }
}

TEST(CobroFlowCoordinatorTest, KitchenRuleAndGeneralDebt) {
    Venta autoservicio = creada();
    autoservicio.origenVenta = QStringLiteral("autoservicio");
    // With the first flag set, an ordinary sale goes to the kitchen unless the second flag says
    // its ticket was already sent. With the first flag off, the ordinary sale is skipped and the
    // self-service one still goes.
    EXPECT_TRUE(CobroFlowCoordinator::enviarComanda(true, false, creada()));
    EXPECT_FALSE(CobroFlowCoordinator::enviarComanda(true, true, creada()));
    EXPECT_FALSE(CobroFlowCoordinator::enviarComanda(false, false, creada()));
    EXPECT_TRUE(CobroFlowCoordinator::enviarComanda(false, false, autoservicio));
    // Nothing else changes on the sale, so the prepared state alone turns the answer around: the
    // kitchen has no more work on it.
    autoservicio.estadoPedido = domain::EstadoPedido::preparado;
    EXPECT_FALSE(CobroFlowCoordinator::enviarComanda(false, false, autoservicio));

    // A debt is general when nothing identifies who owes it. Generic counter names count as no
    // name, even with spaces around them. A phone identifies from 7 digits on, so "5512345" does
    // and "551234" does not. An id wins over a generic name, as the last row shows.
    const struct {
        std::optional<QString> id, tel, nombre;
        bool deuda;
    } casos[] = {
        {std::nullopt, std::nullopt, std::nullopt, true},
        {std::nullopt, std::nullopt, QStringLiteral("  Deuda General "), true},
        {std::nullopt, std::nullopt, QStringLiteral("Cliente Mostrador"), true},
        {std::nullopt, std::nullopt, QStringLiteral("Lupita"), false},
        {std::nullopt, QStringLiteral("5512345"), std::nullopt, false},
        {std::nullopt, QStringLiteral("551234"), std::nullopt, true},
        {QStringLiteral("c1"), std::nullopt, QStringLiteral("mostrador"), false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(CobroFlowCoordinator::esDeudaGeneral(c.id, c.tel, c.nombre), c.deuda)
            << c.nombre.value_or("-").toStdString();
    }
}

TEST(CobroFlowCoordinatorTest, MovementsAndDriverPayoutLabels) {
    {
        SCOPED_TRACE("puntos cubren comida y parte del envío");
        Corrida r;
        Venta v = creada(QStringLiteral("v2"), 30);
        v.tipoEntrega = domain::TipoEntrega::domicilio;
        v.subtotal = 20;
        v.costoEnvio = 40;
        // The points pay the food first: 30 - 20 = 10 is left over for delivery. The sale still
        // totals 20 + 40 - 30 = 30, and the cash movement to the driver is for the 10 that the
        // points covered, not for the full 40.
        v.descuentoPuntos = 30;
        v.puntosCanjeados = 30;
        r.confirmar(entradaVenta(v, MetodoPago::efectivo));
        EXPECT_TRUE(r.fake.llamadas.contains(QStringLiteral("envioYaEntregado")));
        ASSERT_EQ(r.fake.movimientos.size(), 1u);
        const auto& m = r.fake.movimientos[0];
        EXPECT_EQ(m.concepto, QStringLiteral("Pago envío a repartidor (Canje puntos) · pedido #Fv2"));
        EXPECT_EQ(m.tipo, domain::TipoMovimientoCaja::salida);
        EXPECT_EQ(m.subtipoSalida, QStringLiteral("envio_repartidor"));
        EXPECT_NEAR(m.monto, 10, 1e-9);
        // The test checks just that an id is present, and leaves its value open.
        EXPECT_FALSE(m.idMovimiento.isEmpty());
    }
    {
        SCOPED_TRACE("división por líneas");
        Corrida r;
        Venta v = creada();
        v.idMesa = QStringLiteral("m1");
        auto e = entradaVenta(v, MetodoPago::tarjeta);
        e.idsDetallesACobrar = QStringList{"d1"};
        // 40 of the 100 is charged for line d1, so the sale stays partly unpaid and the movement
        // is labelled as a split payment.
        e.totalACobrar = 40;
        r.confirmar(e);
        ASSERT_EQ(r.fake.selecciones.size(), 1u);
        EXPECT_NEAR(r.fake.selecciones[0].total, 40, 1e-9);
        EXPECT_EQ(r.fake.que(QStringLiteral("mov:")), QStringList{"mov:Pago parcial (división) · pedido #Fv1"});
        // The board does not show the sale paid yet: the table stays.
        EXPECT_TRUE(r.fake.que(QStringLiteral("mesaLimpiar")).isEmpty());
        EXPECT_TRUE(r.fake.llamadas.contains(QStringLiteral("refrescarPedidos")));
    }
    {
        SCOPED_TRACE("venta a crédito cobrada entera en un grupo");
        Corrida r;
        Venta v = creada();
        v.idMesa = QStringLiteral("m1");
        // This sale is paid in full, so table m1 is cleared, unlike after the split above. The
        // scheduled delivery type is what adds the "cita" call.
        v.tipoEntrega = domain::TipoEntrega::agendar;
        r.confirmar(entradaVenta(v, MetodoPago::efectivo));
        EXPECT_TRUE(r.fake.llamadas.contains(QStringLiteral("cita:v1")));
        EXPECT_TRUE(r.fake.llamadas.contains(QStringLiteral("mesaLimpiar:m1")));
    }
}

// A grouped cash charge books on the main sale only its own due plus the change; a grouped sale whose charge
// fails is named, stays off the receipt and keeps its table.
TEST(CobroFlowCoordinatorTest, GroupedChargeBooksOwnDueAndNamesFailures) {
    Corrida r;
    Venta principal = creada(QStringLiteral("v1"), 100);
    Venta ok = creada(QStringLiteral("v2"), 50);
    Venta mala = creada(QStringLiteral("v3"), 30);
    // Of the three sales, this is the one with a table. The check that no table is cleared
    // therefore speaks for the sale whose charge fails.
    mala.idMesa = QStringLiteral("m3");
    r.fake.cambioPorVenta[QStringLiteral("v1")] = 20.0;
    // Stores an empty answer for v3, which the fake reports as a failed charge. Sale v2 needs no
    // entry to succeed.
    r.fake.cambioPorVenta[QStringLiteral("v3")] = std::nullopt;
    auto e = entradaVenta(principal, MetodoPago::efectivo, "200");
    e.ventasAdicionales = std::vector<Venta>{ok, mala};
    r.confirmar(e, true);
    // The failed attempt is recorded too, hence three. The main sale is charged first and sits at
    // index 0.
    ASSERT_EQ(r.fake.cobros.size(), 3u);
    // The three sales add up to 180, so 200 leaves 20 of change. The main sale is booked with 100
    // + 20 = 120 and v2 with its own 50; giving the main sale all 200 would count the grouped
    // sales' money twice.
    EXPECT_NEAR(r.fake.cobros[0].montoRecibido, 100 + (200 - 180), 1e-9);
    EXPECT_NEAR(r.fake.cobros[1].montoRecibido, 50, 1e-9);
    EXPECT_TRUE(r.fake.que(QStringLiteral("mesaLimpiar")).isEmpty());
    bool avisado = false;
    for (const auto& [t, k] : r.fake.mensajes) {
        // Accumulates over the messages, so one warning that names the folio is enough and the
        // success message in the same list does no harm.
        avisado |= k == SnackBar::Kind::warning && t.contains(QStringLiteral("#Fv3"));
    }
    EXPECT_TRUE(avisado);
    ASSERT_EQ(r.fake.ticketsImpresos.size(), 1u);
    EXPECT_EQ(r.fake.ticketsImpresos[0].folio, QStringLiteral("Fv1 + Fv2"));
    // 100 + 50, without the 30 of the sale that failed.
    EXPECT_NEAR(r.fake.ticketsImpresos[0].total, 150, 1e-9);
    EXPECT_TRUE(r.textos().contains(QStringLiteral("Pedido #Fv1 + Fv2 cobrado exitosamente · Cambio: $20")));

    // Card: no change on the main sale.
    Corrida t;
    auto et = entradaVenta(principal, MetodoPago::tarjeta);
    et.ventasAdicionales = std::vector<Venta>{ok};
    t.confirmar(et);
    ASSERT_EQ(t.fake.cobros.size(), 2u);
    // Exactly its own due, although the group comes to 150.
    EXPECT_NEAR(t.fake.cobros[0].montoRecibido, 100, 1e-9);
}

// Once charged, the movements, cart and printing go on even if the cashier closed the checkout meanwhile;
// only the screen is left alone.
TEST(CobroFlowCoordinatorTest, ChargedSaleFinishesAfterTheCheckoutClosed) {
    Corrida r;
    r.fake.creada = creada();
    CobroServicios s = r.fake.servicios();
    // Copied before the member is replaced. The new function must call this copy, because calling
    // s.cobrar from inside it would call itself without end.
    auto cobrar = s.cobrar;
    s.cobrar = [&r, cobrar](const VentasProvider::Cobro& c) {
        // Closes the screen as the charge starts, when the order already exists and the result is
        // still to come.
        r.pantalla.abierta = false;
        return cobrar(c);
    };
    CobroFlowEntrada e = entradaDraft(100, MetodoPago::efectivo);
    e.draft->idMesa = QStringLiteral("m1");
    r.fake.creada->idMesa = QStringLiteral("m1");
    // Built by hand because the run's own helper takes a new set of services from the fake and
    // would bypass the wrapped charge.
    ConfirmacionCobro c;
    c.pricing = CobroFlowPricing(e);
    c.logTag = QStringLiteral("CobroDialog");
    ASSERT_TRUE(esperar(CobroFlowCoordinator::ejecutarConfirmacion(s, &r.pantalla, c)));
    EXPECT_TRUE(r.fake.llamadas.contains(QStringLiteral("mesaLimpiar:m1")));
    EXPECT_EQ(r.fake.cartClears, 1);
    EXPECT_TRUE(r.fake.llamadas.contains(QStringLiteral("cajon:Cobro #Fv1")));
    EXPECT_TRUE(r.fake.llamadas.contains(QStringLiteral("comanda:v1")));
    EXPECT_EQ(r.pantalla.cerrada, 0);
}

TEST(CobroFlowCoordinatorTest, SendToCreditNamesTheCustomerAndChecksTheLimit) {
    {
        SCOPED_TRACE("teléfono de 7 sin nombre");
        Corrida r;
        Venta v = creada();
        v.telefonoCliente = QStringLiteral("5512345");
        r.confirmar(entradaVenta(v, MetodoPago::credito));
        // The fields are sale id, customer id, name and phone. Here the two in the middle are
        // empty, because a 7-digit phone is enough to identify the customer.
        EXPECT_TRUE(r.fake.llamadas.contains(QStringLiteral("credito:v1:::5512345")));
        // With no name to show, the text falls back to "Cliente" and the phone.
        EXPECT_TRUE(r.textos().contains(QStringLiteral("Venta #v1 enviada a crédito exitosamente (Cliente 5512345)")));
        EXPECT_EQ(r.fake.que(QStringLiteral("cajon")).size(), 0);
        EXPECT_TRUE(r.fake.llamadas.contains(QStringLiteral("cartera")));
        EXPECT_EQ(r.pantalla.cerrada, 1);
    }
    {
        SCOPED_TRACE("límite rebasado");
        Corrida r;
        // A text here means the limit was exceeded. It is shown as it stands, nothing is sent to
        // credit, and the checkout stays open so that another method can be chosen.
        r.fake.limiteCredito = QStringLiteral("El cliente rebasa su límite de crédito.");
        Venta v = creada();
        v.idCliente = QStringLiteral("c1");
        r.confirmar(entradaVenta(v, MetodoPago::credito));
        EXPECT_TRUE(r.fake.que(QStringLiteral("credito:")).isEmpty());
        EXPECT_EQ(r.textos(), QStringList{"El cliente rebasa su límite de crédito."});
        EXPECT_EQ(r.pantalla.cerrada, 0);
    }
    {
        SCOPED_TRACE("agrupadas: una falla");
        Corrida r;
        Venta v = creada();
        v.nombreClienteMostrador = QStringLiteral("Lupita");
        v.telefonoCliente = QStringLiteral("5512345678");
        r.fake.creditoFalla.insert(QStringLiteral("v3"));
        auto e = entradaVenta(v, MetodoPago::credito);
        // The grouped sales carry no customer of their own. They take the main sale's name and
        // phone, as the call for v2 shows; otherwise their debt would belong to nobody.
        e.ventasAdicionales = std::vector<Venta>{creada(QStringLiteral("v2")), creada(QStringLiteral("v3"))};
        r.confirmar(e);
        EXPECT_TRUE(r.fake.llamadas.contains(QStringLiteral("credito:v2::Lupita:5512345678")));
        // Lists the ids that went through, v1 and v2, and leaves out v3, which failed.
        EXPECT_TRUE(r.textos().contains(QStringLiteral("Venta #v1 + v2 enviada a crédito exitosamente (Lupita)")));
    }
    {
        SCOPED_TRACE("pedido solo en la cola offline");
        Corrida r;
        Venta v = conCliente(creada());
        // The folio prefix alone marks the order as still waiting in the offline queue. The same
        // sale with a normal folio is sent to credit in the path table.
        v.folio = QStringLiteral("OFF-1234");
        r.confirmar(entradaVenta(v, MetodoPago::credito));
        EXPECT_TRUE(r.fake.que(QStringLiteral("credito:")).isEmpty());
        EXPECT_EQ(r.fake.guardias, QStringList{"aviso:enviar ventas a crédito o fiado"});
    }
}

TEST(CobroFlowCoordinatorTest, PaymentOnAccountKeepsTheCheckoutOpenOnTheBalance) {
    Corrida r;
    Venta v = creada(QStringLiteral("v1"), 400);
    v.folio = QStringLiteral("12");
    r.confirmar(entradaVenta(v, MetodoPago::efectivo, "150"));
    ASSERT_EQ(r.pantalla.abonos.size(), 1u);
    // The screen gets the sale with the payment already added, so the next confirmation starts
    // from the 250 that remain: 400 - 150.
    EXPECT_NEAR(r.pantalla.abonos[0].venta.montoPagado, 150, 1e-9);
    EXPECT_TRUE(r.textos().contains(QStringLiteral("Abono de $150 registrado (efectivo). Saldo restante: $250")));
    EXPECT_EQ(r.pantalla.cerrada, 0);
    EXPECT_EQ(r.fake.que(QStringLiteral("cajon:")), QStringList{"cajon:Abono parcial #12"});

    Corrida fallo;
    fallo.fake.abonoOk = false;
    fallo.confirmar(entradaVenta(v, MetodoPago::efectivo, "150"));
    EXPECT_EQ(fallo.textos(), QStringList{"Error al registrar abono: sin conexión"});
    // A rejected payment must leave no cash movement, or the register would expect 150 that no
    // sale accounts for.
    EXPECT_TRUE(fallo.fake.que(QStringLiteral("mov:")).isEmpty());

    Corrida cola;
    Venta offline = v;
    // The fake is still online here. The queued folio is what blocks the payment, and the guard is
    // recorded with "aviso:", unlike the lost-connection cases.
    offline.folio = QStringLiteral("OFF-77");
    cola.confirmar(entradaVenta(offline, MetodoPago::efectivo, "150"));
    EXPECT_TRUE(cola.fake.que(QStringLiteral("abono:")).isEmpty());
    EXPECT_EQ(cola.fake.guardias, QStringList{"aviso:registrar abonos parciales"});
}

TEST(CobroFlowCoordinatorTest, PaymentsOnACreditSale) {
    Venta v = creada(QStringLiteral("v1"), 400);
    v.metodoPago = MetodoPago::credito;
    // 100 of the 400 is already paid, so both cases start from a balance of 300.
    v.montoPagado = 100;
    v.folio = QStringLiteral("7");
    {
        SCOPED_TRACE("500 sobre 300 pendientes liquida");
        Corrida r;
        r.confirmar(entradaVenta(v, MetodoPago::efectivo, "500"), true);
        // The payment is capped at the balance: 500 typed against 300 due records 300. That
        // settles the account, which is why the checkout closes.
        EXPECT_TRUE(r.fake.llamadas.contains(QStringLiteral("abonoCliente:v1:efectivo:300:u-1")));
        EXPECT_TRUE(r.fake.llamadas.contains(QStringLiteral("recargarMovimientos")));
        EXPECT_TRUE(r.textos().contains(QStringLiteral("Cuenta a crédito #7 liquidada exitosamente.")));
        EXPECT_EQ(r.pantalla.cerrada, 1);
        ASSERT_EQ(r.fake.comprobantes.size(), 1u);
        EXPECT_EQ(r.fake.comprobantes[0].titulo, QStringLiteral("Abono Nota #7"));
        EXPECT_NEAR(r.fake.comprobantes[0].saldoAnterior, 300, 1e-9);
        EXPECT_NEAR(r.fake.comprobantes[0].saldoRestante, 0, 1e-9);
        // The drawer is opened through the payment receipt, which was requested by the print
        // switch.
        EXPECT_TRUE(r.fake.comprobantes[0].abrirCajon);
        EXPECT_FALSE(r.fake.idsOperacion[0].isEmpty());
    }
    {
        SCOPED_TRACE("abono con tarjeta sin imprimir");
        Corrida r;
        r.confirmar(entradaVenta(v, MetodoPago::tarjeta, "100"));
        ASSERT_EQ(r.pantalla.abonos.size(), 1u);
        // This is the running total, not the payment just made: 100 from before plus 100 now. The
        // balance is 400 - 200 = 200.
        EXPECT_NEAR(r.pantalla.abonos[0].montoPagado, 200, 1e-9);
        EXPECT_TRUE(
            r.textos().contains(QStringLiteral("Abono de $100 registrado a crédito (tarjeta). Saldo restante: $200")));
        EXPECT_TRUE(r.fake.que(QStringLiteral("cajon")).isEmpty());
        EXPECT_TRUE(r.fake.que(QStringLiteral("comprobante")).isEmpty());
        EXPECT_EQ(r.pantalla.cerrada, 0);
    }
}

TEST(CobroFlowCoordinatorTest, LoyaltyPointsLookup) {
    FakeCobro fake;
    auto s = fake.servicios();
    // The first value says whether the programme is active. When it is off, the lookup gives no
    // result at all and the 2.0 beside it is ignored.
    s.fidelidadNegocio = [] { return std::optional(std::pair{false, 2.0}); };
    auto f = CobroFlowCoordinator::cargarPuntosClienteSiAplica(s, draft(10, 10), std::nullopt);
    ASSERT_TRUE(esperar(f));
    EXPECT_FALSE(f.result().has_value());

    s.fidelidadNegocio = [] { return std::optional(std::pair{true, 0.0}); };
    f = CobroFlowCoordinator::cargarPuntosClienteSiAplica(s, draft(10, 10), std::nullopt);
    ASSERT_TRUE(esperar(f));
    // An active programme without a customer gives zero points, which is different from no result.
    // The configured 0.0 comes back as 1.0.
    EXPECT_EQ(f.result(), (std::optional(std::pair{0, 1.0})));

    auto conCliente = draft(10, 10);
    conCliente.idCliente = QStringLiteral("c1");
    // A zero from the cart does not end the lookup: the business is asked next, and its 35 is what
    // comes back.
    s.puntosCarrito = [](const QString&) { return std::optional(0); };
    s.puntosClienteEnNegocio = [](const QString&, const QString&) {
        // Already finished when returned, so the lookup has no real wait here.
        return QtFuture::makeReadyFuture(std::optional(35));
    };
    f = CobroFlowCoordinator::cargarPuntosClienteSiAplica(s, conCliente, std::nullopt);
    ASSERT_TRUE(esperar(f));
    EXPECT_EQ(f.result(), (std::optional(std::pair{35, 1.0})));
}

} // namespace
} // namespace korvel::ui
