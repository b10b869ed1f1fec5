/*
 * Checks the tickets for tip and partner settlements, credit payments, credit vouchers and
 * platform payments. Each test fills in only the fields behind the lines it checks and leaves the
 * rest at their defaults. Bytes come either straight from a builder or through the shared
 * PrintService, and are then decoded into lines; drawer pulses are looked for in the raw bytes.
 */
#include "app/core/utils/clock.h"
#include "app/data/services/print_service.h"
#include "app/data/services/printing/colaboradores_liquidacion_ticket_builder.h"
#include "app/data/services/printing/creditos_comprobantes_ticket_builder.h"
#include "app/platform/escpos/generator.h"

#include "tests/data/services/printing/ticket_fixtures.h"
#include "tests/data/services/printing/ticket_test_support.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using namespace korvel::test::tickets;
using platform::escpos::Generator;
using platform::escpos::PaperSize;

TEST(ColaboradoresLiquidacionTicketBuilderTest, TipCopiesAndTimes) {
    // The first copy sets no fechaHora, so its printed time comes from this pinned clock. Half
    // past midnight also covers the twelve-hour edge: hour 0 must print as 12:30 AM.
    const core::ScopedFixedClock reloj(local(14, 0, 30));
    TipSettlementTicketInput input;
    input.monto = 100;
    const QByteArray copia1 = ColaboradoresLiquidacionTicketBuilder::generateTipSettlementTicketBytes(input);
    // Checks position as well as presence: the printer reset comes first and the drawer pulse
    // right after it, ahead of any text.
    EXPECT_TRUE(copia1.startsWith(Generator(PaperSize::mm80).reset() + Generator::drawerKick()));
    QStringList lineas = transcript(copia1);
    EXPECT_TRUE(printed(lineas, "Fecha: 14/03/2026 Hora: 12:30 AM"));
    EXPECT_FALSE(printed(lineas, "Ref/Movimiento"));

    // The second copy must not open the drawer again. Its own fechaHora takes precedence over the
    // clock, which is still pinned, so 21:05 prints as 9:05 PM.
    input.copia = 2;
    input.fechaHora = local(14, 21, 5);
    input.paperWidth = QStringLiteral("58MM");
    const QByteArray copia2 = ColaboradoresLiquidacionTicketBuilder::generateTipSettlementTicketBytes(input);
    EXPECT_FALSE(copia2.contains(Generator::drawerKick()));
    lineas = transcript(copia2);
    EXPECT_TRUE(printed(lineas, "Hora: 9:05 PM"));
    EXPECT_TRUE(printed(lineas, "Firma de Empleado (Recibio)"));
    // Only the exact "58mm" selects narrow paper for the tip ticket.
    EXPECT_EQ(lineas.last(), "[CORTE]");
}

TEST(ColaboradoresLiquidacionTicketBuilderTest, PartnerWithoutShareGetsNothing) {
    LiquidacionSocioTicketInput input;
    input.porcentaje = 0;
    input.ventaTotal = 800;
    input.piezas = 12;
    // Unlike the tip ticket, this one accepts the width in capitals and with spaces around it:
    // narrow paper is selected, hence the mm58 decoding and no cut at the end.
    input.paperWidth = QStringLiteral(" 58MM ");
    const QByteArray bytes = ColaboradoresLiquidacionTicketBuilder::generateTicketResumenLiquidacionBytes(input);
    EXPECT_TRUE(bytes.contains(Generator::drawerKick()));
    const QStringList lineas = transcript(bytes, PaperSize::mm58);
    EXPECT_TRUE(printed(lineas, "PAGO SOCIO (0%): $0.00"));
    EXPECT_TRUE(printed(lineas, "(100%):"));
    EXPECT_TRUE(printed(lineas, "$800.00"));
    EXPECT_TRUE(printed(lineas, "VOLUMEN VENTA: 12 piezas"));
    EXPECT_FALSE(printed(lineas, "[CORTE]"));
}

// saldoRestante wins when both balances are given: the first row prints 0.00 and closes as settled
// despite an account balance of 500. The account balance is used only when the other is absent,
// and with neither there is no balance line and the account is not called settled. Two centavos
// still count as debt.
TEST(CreditosComprobantesTicketBuilderTest, PaymentReceiptBalanceAndClosing) {
    const struct {
        std::optional<double> restante;
        std::optional<double> actual;
        const char* saldo;
        const char* cierre;
    } cases[] = {
        {0.0, 500.0, "SALDO RESTANTE: $0.00", "¡CUENTA LIQUIDADA EN SU TOTALIDAD!"},
        {0.02, std::nullopt, "SALDO RESTANTE: $0.02", "¡Gracias por su abono puntual!"},
        {std::nullopt, 0.0, "SALDO ACTUAL CTA: $0.00", "¡CUENTA LIQUIDADA EN SU TOTALIDAD!"},
        {std::nullopt, std::nullopt, nullptr, "¡Gracias por su abono puntual!"},
    };
    for (const auto& c : cases) {
        ComprobanteAbonoInput input;
        input.saldoRestante = c.restante;
        input.saldoActualCuenta = c.actual;
        input.monto = 1500;
        const QStringList lineas = transcript(PrintService::instance().generateComprobanteAbonoReceiptBytes(input));
        EXPECT_TRUE(printed(lineas, QString::fromUtf8(c.cierre))) << c.cierre;
        EXPECT_TRUE(printed(lineas, "$1,500.00 MXN"));
        if (c.saldo) {
            EXPECT_TRUE(printed(lineas, c.saldo)) << c.saldo;
        } else {
            EXPECT_FALSE(printed(lineas, "SALDO"));
        }
        // Without a phone there is no invitation to the app.
        EXPECT_FALSE(printed(lineas, "[QR"));
        EXPECT_FALSE(printed(lineas, "Telefono:"));
    }
}

TEST(CreditosComprobantesTicketBuilderTest, VoucherAndPlatformReceipt) {
    ValeCreditoInput vale;
    vale.monto = 1500;
    vale.paper = PaperSize::mm58;
    const QByteArray bytes = PrintService::instance().generateValeCreditoReceiptBytes(vale);
    EXPECT_TRUE(bytes.contains(Generator::drawerKick()));
    QStringList lineas = transcript(bytes, PaperSize::mm58);
    // The voucher prints 1500 without a thousands separator, whereas the payment receipt above
    // prints the same amount as $1,500.00.
    EXPECT_TRUE(printed(lineas, "$1500.00 MXN"));
    EXPECT_FALSE(printed(lineas, "Autorizo:"));

    ComprobantePagoPlataformaInput pago;
    // A note made only of spaces counts as no note, so its label must not print either.
    pago.nota = QStringLiteral("   ");
    // Less than half a centavo would show as 0.00, so 0.004 is treated as fully settled.
    pago.deudaRestante = 0.004;
    lineas = transcript(CreditosComprobantesTicketBuilder::generateComprobantePagoKorvelBytes(pago));
    EXPECT_FALSE(printed(lineas, "Nota:"));
    EXPECT_TRUE(printed(lineas, "¡FELICIDADES! DEUDA TOTALMENTE LIQUIDADA"));
    // A centavo still owed is a debt.
    pago.deudaRestante = 0.01;
    lineas = transcript(CreditosComprobantesTicketBuilder::generateComprobantePagoKorvelBytes(pago));
    EXPECT_TRUE(printed(lineas, "¡Gracias por su liquidacion puntual!"));
}

} // namespace
} // namespace korvel::data
