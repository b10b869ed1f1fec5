/*
 * Renders sales to ESC/POS bytes and checks what a cashier receipt prints and whether it opens the
 * cash drawer. Each test takes a sample sale, changes the fields that drive one rule and renders
 * it again. The text checks decode the bytes into lines and search those, while the drawer check
 * looks for the pulse in the raw bytes. Several tests keep changing the same sale or input from
 * one step to the next, so the order of their steps matters.
 */
#include "app/data/services/printing/cashier_ticket_builder.h"

#include "tests/data/services/printing/ticket_fixtures.h"
#include "tests/data/services/printing/ticket_test_support.h"
#include "tests/support/qstring_printer.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace korvel::data {
namespace {

using namespace korvel::test::tickets;
using platform::escpos::PaperSize;

// Returns a fresh value on each call, so a test can alter its copy freely. The business phone
// matters beyond the heading: AmountsAndCustomerLines relies on it matching a customer's number.
CashierReceiptInput entrada() {
    CashierReceiptInput input;
    input.drafts = draftsMuestra();
    input.nombreNegocio = QStringLiteral("Taquería Doña Lupe");
    input.telefonoNegocio = QStringLiteral("55 0000 1111");
    input.direccionNegocio = QStringLiteral("Av. Juárez 5, CDMX");
    input.cajeroNombre = QStringLiteral("Ana");
    return input;
}

// The width used for decoding comes from the same input that produced the bytes, so a test that
// switches paper has only paperWidth to change.
QStringList recibo(const domain::Venta& venta, const CashierReceiptInput& input = entrada()) {
    const QByteArray bytes = CashierTicketBuilder::generateCashierReceiptBytes(venta, input);
    return transcript(bytes, EscPosHelpers::paperFromWidth(input.paperWidth));
}

bool abreCajon(const domain::Venta& venta, const CashierReceiptInput& input) {
    return CashierTicketBuilder::generateCashierReceiptBytes(venta, input)
        .contains(platform::escpos::Generator::drawerKick());
}

// The rows show the order of precedence: a value set in abrirCajon wins in both directions, and
// without one the drawer stays shut for a pre-bill, a cancelled sale or a pending sale with
// nothing paid.
TEST(CashierTicketBuilderTest, DrawerOpensOnlyWhenMoneyWasTaken) {
    const struct {
        const char* caso;
        std::function<void(domain::Venta&, CashierReceiptInput&)> preparar;
        bool abre;
    } cases[] = {
        {"pagada", [](domain::Venta&, CashierReceiptInput&) {}, true},
        {"precuenta", [](domain::Venta&, CashierReceiptInput& i) { i.esPrecuenta = true; }, false},
        {"cancelada", [](domain::Venta& v, CashierReceiptInput&) { v.estadoVenta = domain::EstadoVenta::cancelada; },
         false},
        {"pendiente sin pagos",
         [](domain::Venta& v, CashierReceiptInput&) {
             v.estadoVenta = domain::EstadoVenta::pendientePago;
             v.montoPagado = 0;
         },
         false},
        {"pendiente con pago parcial",
         [](domain::Venta& v, CashierReceiptInput&) {
             // Differs from the previous row only in the amount, 100 instead of 0, which shows
             // that a pending sale opens the drawer because of the money received and not its
             // state.
             v.estadoVenta = domain::EstadoVenta::pendientePago;
             v.montoPagado = 100;
         },
         true},
        {"forzado",
         [](domain::Venta& v, CashierReceiptInput& i) {
             // Cancelling alone keeps the drawer shut, as an earlier row shows, so here only the
             // explicit abrirCajon can open it.
             v.estadoVenta = domain::EstadoVenta::cancelada;
             i.abrirCajon = true;
         },
         true},
        {"nunca", [](domain::Venta&, CashierReceiptInput& i) { i.abrirCajon = false; }, false},
    };
    // Sale and input are rebuilt for each row, so one row's changes cannot leak into the next, and
    // c.caso names the row that failed.
    for (const auto& c : cases) {
        domain::Venta venta = ventaPagada();
        CashierReceiptInput input = entrada();
        c.preparar(venta, input);
        EXPECT_EQ(abreCajon(venta, input), c.abre) << c.caso;
    }
}

TEST(CashierTicketBuilderTest, PaymentBlockFollowsPaymentsOnAccount) {
    // Two cash payments and one by card on a paid sale: grouped by method in order of first appearance.
    CashierReceiptInput input = entrada();
    // The two cash payments add up to 100 + 22.6 = 122.60. The card method carries a capital and a
    // trailing space, yet must print as a plain "Tarjeta:". Total and paid amount are both set to
    // the sum of the three, 172.6, so nothing is left over.
    input.abonos = {{abono(100, "efectivo"), abono(50, "Tarjeta "), abono(22.6, "efectivo")}};
    domain::Venta venta = ventaPagada();
    venta.montoPagado = 172.6;
    venta.total = 172.6;
    QStringList lineas = recibo(venta, input);
    EXPECT_TRUE(printed(lineas, "FORMAS DE PAGO:"));
    EXPECT_TRUE(printed(lineas, "Efectivo: $122.60"));
    EXPECT_TRUE(printed(lineas, "Tarjeta: $50.00"));
    // indexOf returns -1 for a missing line, so this comparison proves the order only together
    // with the two checks above it.
    EXPECT_LT(lineas.indexOf(QRegularExpression(".*Efectivo:.*")), lineas.indexOf(QRegularExpression(".*Tarjeta:.*")));

    // One payment of 100 on a sale of 300 paid in full: the rest was paid before ("Anticipo app" in the app).
    venta.total = 300;
    // The paid amount exceeds the listed payments by 300 - 100 = 200, which becomes the previous
    // payment line. Changing origenVenta to b2c afterwards alters the label but not the amount.
    venta.montoPagado = 300;
    input.abonos = {{abono(100, "efectivo")}};
    lineas = recibo(venta, input);
    EXPECT_TRUE(printed(lineas, "Efectivo: $100.00"));
    EXPECT_TRUE(printed(lineas, "Pago previo: $200.00"));
    venta.origenVenta = QStringLiteral("b2c");
    EXPECT_TRUE(printed(recibo(venta, input), "Anticipo app: $200.00"));

    // A single partial payment leaves the rest pending.
    venta.estadoVenta = domain::EstadoVenta::pendientePago;
    // Total and payment list carry over from the previous step. With 100 of 300 paid, the same
    // payment now prints as a deduction and 300 - 100 = 200 is shown as owed.
    venta.montoPagado = 100;
    lineas = recibo(venta, input);
    EXPECT_TRUE(printed(lineas, "Abono (Efectivo): -$100.00"));
    EXPECT_TRUE(printed(lineas, "PENDIENTE DE PAGO: $200.00"));
    EXPECT_TRUE(printed(lineas, "*** SALDO PENDIENTE: $200.00 ***"));
}

TEST(CashierTicketBuilderTest, TitlesAndFooterByKindOfSale) {
    domain::Venta cancelada = ventaPagada();
    cancelada.estadoVenta = domain::EstadoVenta::cancelada;
    QStringList lineas = recibo(cancelada);
    EXPECT_TRUE(printed(lineas, "*** VENTA CANCELADA / ANULADA ***"));
    EXPECT_TRUE(printed(lineas, ">>> NO COBRADO / SIN EFECTO FISCAL <<<"));
    EXPECT_FALSE(printed(lineas, "[QR"));

    // A table's open order prints as a pre-bill without payment lines but with the app invitation.
    lineas = recibo(ventaMesa());
    EXPECT_TRUE(printed(lineas, "PRECUENTA"));
    EXPECT_FALSE(printed(lineas, "Pago:"));
    EXPECT_FALSE(printed(lineas, "PENDIENTE DE PAGO"));
    EXPECT_TRUE(printed(lineas, "[QR https://korvel.mx/app]"));
    CashierReceiptInput precuenta = entrada();
    // The table's order already prints as a pre-bill without this flag; setting it explicitly is
    // what removes the QR code.
    precuenta.esPrecuenta = true;
    EXPECT_FALSE(printed(recibo(ventaMesa(), precuenta), "[QR"));

    // An open credit sale without a table.
    domain::Venta credito = ventaMesa();
    // With its table the same sale would print as a pre-bill, as checked above, so the table is
    // cleared to reach the credit title. The customer's name is expected without its accent, and
    // the debt without a thousands separator.
    credito.idMesa.reset();
    credito.metodoPago = domain::MetodoPago::credito;
    credito.nombreClienteMostrador = QStringLiteral("Don Ramón");
    CashierReceiptInput conDeuda = entrada();
    conDeuda.deudaConsolidada = 1250.5;
    lineas = recibo(credito, conDeuda);
    EXPECT_TRUE(printed(lineas, "VENTA A CREDITO"));
    EXPECT_TRUE(printed(lineas, "CUENTA: Don Ramon"));
    EXPECT_TRUE(printed(lineas, "DEUDA TOTAL ACUMULADA: $1250.50"));
    EXPECT_TRUE(printed(lineas, "Consulta tu saldo y abonos en la app:"));
}

TEST(CashierTicketBuilderTest, AmountsAndCustomerLines) {
    QStringList lineas = recibo(ventaPagada());
    EXPECT_TRUE(printed(lineas, "Servicio (10%): +$53.00"));
    EXPECT_TRUE(printed(lineas, "Desc. puntos (100 pts): -$10.00"));
    EXPECT_TRUE(printed(lineas, "Redondeo: -$0.40"));
    EXPECT_TRUE(printed(lineas, "IVA (16%): +$80.00"));
    EXPECT_TRUE(printed(lineas, "Pago: EFECTIVO $700.00"));
    EXPECT_TRUE(printed(lineas, "Cambio: $27.40"));
    EXPECT_TRUE(printed(lineas, "* 1.500 kg @ $120.00/kg"));
    EXPECT_TRUE(printed(lineas, "¡Gracias por la propina de $50.00 pesos!"));

    // No tip prints a zero tip; the business's own phone is no customer phone.
    domain::Venta venta = ventaDomicilio();
    // This is the number from entrada() with a country prefix and other punctuation: the last ten
    // digits, 5500001111, are the same, so it must be recognised as the business's own and the
    // customer lines left out.
    venta.telefonoCliente = QStringLiteral("+52 (55) 0000-1111");
    lineas = recibo(venta);
    EXPECT_TRUE(printed(lineas, "Propina: $0.00"));
    EXPECT_FALSE(printed(lineas, "Cliente:"));
    EXPECT_FALSE(printed(lineas, "Telefono:"));
    EXPECT_TRUE(printed(lineas, "[QR https://maps.google.com/?q=19.4326,-99.1332]"));
    EXPECT_TRUE(printed(lineas, "HORA DE ENTREGA: 3:30 PM"));
    EXPECT_TRUE(printed(lineas, "Fecha: 14/03/2026 Hora: 1:05 PM"));
}

TEST(CashierTicketBuilderTest, DesignSwitchesAndPaperEnding) {
    CashierReceiptInput input = entrada();
    // Each switch must remove its own line and nothing more: the farewell still prints and the cut
    // still comes last.
    input.settings.showProducts = false;
    input.settings.showTotal = false;
    input.settings.showServer = false;
    const QStringList lineas = recibo(ventaPagada(), input);
    EXPECT_FALSE(printed(lineas, "Producto"));
    EXPECT_FALSE(printed(lineas, "TOTAL:"));
    EXPECT_FALSE(printed(lineas, "Le atendio"));
    EXPECT_TRUE(printed(lineas, "¡Gracias por su preferencia!"));
    EXPECT_EQ(lineas.last(), "[CORTE]");

    // The input is otherwise unchanged, so the missing cut is due to the narrow paper alone.
    input.paperWidth = QStringLiteral("58mm");
    EXPECT_FALSE(printed(recibo(ventaPagada(), input), "[CORTE]"));
}

} // namespace
} // namespace korvel::data
