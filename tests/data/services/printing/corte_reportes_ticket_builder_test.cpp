/*
 * Builds three printouts from hand-filled inputs, the cash cut, the products report and the cash
 * movement voucher, and checks the text that comes out. The builder's bytes go through transcript,
 * which turns them back into lines, and the checks then look for texts in those lines. Decoding
 * needs the same paper width the builder was given, so each test passes or derives it beside the
 * input. Tests that build a cash cut fix the clock first, because a cut without a closing time
 * prints the current one. Several tests reuse one input and change a few fields between builds, so
 * the order of their steps matters.
 */
#include "app/data/services/printing/corte_reportes_ticket_builder.h"

#include "app/core/utils/clock.h"

#include "tests/data/services/printing/ticket_fixtures.h"
#include "tests/data/services/printing/ticket_test_support.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using namespace korvel::test::tickets;
using domain::TipoMovimientoCaja;
using platform::escpos::PaperSize;

// Takes the amount and payment method through the abono fixture, then overwrites type, concept and
// subtype. A field not set here keeps whatever the fixture gave it. Leaving out subtipo stores no
// subtype, which is different from an empty one.
domain::MovimientoCaja mov(TipoMovimientoCaja tipo, double monto, const QString& metodo,
                           std::optional<QString> subtipo = std::nullopt) {
    domain::MovimientoCaja m = abono(monto, metodo);
    m.tipo = tipo;
    m.concepto = QStringLiteral("Concepto");
    m.subtipoSalida = std::move(subtipo);
    return m;
}

// Derives the decoding width from the input's own paperWidth, so a test that changes the paper
// cannot decode with the wrong number of columns.
QStringList corte(const CorteCajaTicketInput& input) {
    return transcript(CorteReportesTicketBuilder::generateCorteCajaReceiptBytes(input),
                      EscPosHelpers::paperFromWidth(input.paperWidth));
}

TEST(CorteReportesTicketBuilderTest, CashCutDifferenceAndExpectations) {
    // Half past midnight on the 14th, with the opening at noon on the 13th: the shift crosses
    // midnight, so the closing line must show the next day and the hour 0 as 12. The guard has to
    // live until the last build of the test.
    const core::ScopedFixedClock reloj(local(14, 0, 30));
    CorteCajaTicketInput input;
    input.corte.idCorte = QStringLiteral("ab1");
    input.corte.fechaApertura = local(13, 12, 0);
    input.ventasTarjeta = 1000;
    input.ventasTransferencia = 500;
    // The expected card figure is 1000 in sales plus the 100 entry, 1100; the 999 refund carries
    // the subtype ajuste_venta and is left out, otherwise the figure would be 101. The expected
    // transfer figure is 500 less the 40 refund, 460. The 20 paid out in cash touches neither.
    input.movimientos = {
        mov(TipoMovimientoCaja::entrada, 100, QStringLiteral("tarjeta")),
        mov(TipoMovimientoCaja::reembolso, 40, QStringLiteral("transferencia")),
        mov(TipoMovimientoCaja::reembolso, 999, QStringLiteral("tarjeta"), QStringLiteral("ajuste_venta")),
        mov(TipoMovimientoCaja::salida, 20, QStringLiteral("efectivo"))};
    // One case for each sign. The sign goes before the currency symbol and the word in parentheses
    // follows from it; zero gets no sign.
    const struct {
        double diferencia;
        const char* texto;
    } cases[] = {{0, "DIFERENCIA: $0.00 (Exacto)"},
                 {12.5, "DIFERENCIA: +$12.50 (Sobrante)"},
                 {-3, "DIFERENCIA: -$3.00 (Faltante)"}};
    for (const auto& c : cases) {
        input.diferencia = c.diferencia;
        const QStringList lineas = corte(input);
        EXPECT_TRUE(printed(lineas, c.texto)) << c.texto;
        // A cut shorter than five characters prints whole; an open cut closes "now".
        EXPECT_TRUE(printed(lineas, "Turno: T-AB1"));
        EXPECT_TRUE(printed(lineas, "Cierre: 14/03/2026 12:30 AM"));
        EXPECT_TRUE(printed(lineas, "Apertura: 13/03/2026 12:00 PM"));
        EXPECT_TRUE(printed(lineas, "TARJETA ESPERADA: $1100.00"));
        EXPECT_TRUE(printed(lineas, "TRANSF. ESPERADA: $460.00"));
        // Nothing in this input was paid with a digital wallet, and then its row is absent rather
        // than printed with a zero.
        EXPECT_FALSE(printed(lineas, "Billetera Digital:"));
        // The sale adjustment is missing from the list of movements as well as from the expected
        // figures.
        EXPECT_FALSE(printed(lineas, "$999.00"));
        EXPECT_TRUE(printed(lineas, "-$40.00 · Concepto"));
        EXPECT_TRUE(printed(lineas, "+$100.00 · Concepto (tarjeta)"));
    }
    // An empty list drops the heading of the movements section too, so the ticket never shows a
    // heading with nothing under it.
    input.movimientos.clear();
    EXPECT_FALSE(printed(corte(input), "MOVIMIENTOS DE TURNO"));
}

TEST(CorteReportesTicketBuilderTest, ACashCutResidueIsRoundedToCentsBeforeItsSign) {
    const core::ScopedFixedClock reloj(local(14, 0, 30));
    CorteCajaTicketInput input;
    input.corte.idCorte = QStringLiteral("c1");
    input.corte.fechaApertura = local(13, 12, 0);
    // The sign and the word must come from the rounded amount. (0.1 + 0.2) - 0.3 is about 5.5e-17
    // in doubles, so testing the raw value would print a surplus of $0.00; -0.004 would likewise
    // print a shortage of $0.00. Half a cent, 0.005, rounds away from zero to $0.01 and is a real
    // surplus.
    const struct {
        double diferencia;
        const char* texto;
    } cases[] = {{(0.1 + 0.2) - 0.3, "DIFERENCIA: $0.00 (Exacto)"},
                 {-0.004, "DIFERENCIA: $0.00 (Exacto)"},
                 {0.005, "DIFERENCIA: +$0.01 (Sobrante)"},
                 {-1e-9, "DIFERENCIA: $0.00 (Exacto)"}};
    for (const auto& c : cases) {
        input.diferencia = c.diferencia;
        EXPECT_TRUE(printed(corte(input), c.texto)) << c.texto;
    }
}

TEST(CorteReportesTicketBuilderTest, ACutClosedWithoutACountPrintsSinConteoAndACountOfZeroItsShortage) {
    const core::ScopedFixedClock reloj(local(14, 0, 30));
    CorteCajaTicketInput input;
    input.corte.idCorte = QStringLiteral("c1");
    input.corte.fechaApertura = local(13, 12, 0);
    input.efectivoEsperado = 210.75;
    // Count and difference are both optional, and an absent value means nobody counted the cash.
    // It must stay apart from a count of zero, which is a valid result with its own shortage.
    input.efectivoContado.reset();
    input.diferencia.reset();
    QStringList lineas = corte(input);
    EXPECT_TRUE(printed(lineas, "EFECTIVO CONTADO: Sin conteo"));
    EXPECT_TRUE(printed(lineas, "DIFERENCIA: Sin conteo"));
    // Guards against an absent difference being read as 0, which would report an uncounted drawer
    // as exact.
    EXPECT_FALSE(printed(lineas, "DIFERENCIA: $0.00 (Exacto)"));
    // A counted zero against 210.75 expected gives 0 - 210.75 = -210.75. The test supplies that
    // difference itself along with the count.
    input.efectivoContado = 0.0;
    input.diferencia = -210.75;
    lineas = corte(input);
    EXPECT_TRUE(printed(lineas, "EFECTIVO CONTADO: $0.00"));
    EXPECT_TRUE(printed(lineas, "DIFERENCIA: -$210.75 (Faltante)"));
}

TEST(CorteReportesTicketBuilderTest, ProductsReportPrintsTheTicketsDiscountLineBelowTheProducts) {
    const core::ScopedFixedClock reloj(local(14, 0, 30));
    ReporteProductosTicketInput input;
    input.nombreNegocio = QStringLiteral("Taquería");
    domain::ReporteProductoItem taco;
    taco.idProducto = QStringLiteral("p1");
    taco.nombreProducto = QStringLiteral("Taco");
    taco.cantidadTotal = 3;
    taco.precioPromedio = 18.5;
    taco.totalGenerado = 55.5;
    // The discount travels as one more item, but with no product id and no quantity set. A builder
    // that treated it like a product would print it with a "0x" in front.
    domain::ReporteProductoItem ajuste;
    ajuste.nombreProducto = QStringLiteral("Descuentos y cargos del ticket");
    ajuste.nombreCategoria = QStringLiteral("Ticket");
    ajuste.totalGenerado = -10.5;
    input.items = {taco, ajuste};
    for (const PaperSize paper : {PaperSize::mm80, PaperSize::mm58}) {
        input.paperWidth = paper == PaperSize::mm58 ? QStringLiteral("58mm") : QStringLiteral("80mm");
        const QStringList lineas =
            transcript(CorteReportesTicketBuilder::generateReporteProductosTicketBytes(input), paper);
        EXPECT_FALSE(printed(lineas, "0x Descuentos y cargos del ticket")) << "not a product row";
        // Gives the index of the first line that contains the text, or -1 when none does, so the
        // order of two texts on paper can be compared as numbers.
        const auto pos = [&](const char* texto) {
            for (int i = 0; i < lineas.size(); ++i) {
                if (lineas[i].contains(QString::fromUtf8(texto))) {
                    return i;
                }
            }
            return -1;
        };
        const int linea = pos("Descuentos y cargos");
        // Stops the test here when the line is missing, because the index is used below to read
        // from lineas and -1 would be out of range.
        ASSERT_GE(linea, 0) << lineas.join(u'\n').toStdString();
        EXPECT_GT(linea, pos("Taco")) << "below the products";
        EXPECT_TRUE(lineas[linea].trimmed().endsWith(QStringLiteral("-$10.50"))) << lineas.join(u'\n').toStdString();
        // The discount is part of the total: 55.50 - 10.50 = 45.00. It adds nothing to the pieces,
        // which stay at the 3 tacos.
        EXPECT_TRUE(printed(lineas, "VENTA TOTAL: $45.00")) << lineas.join(u'\n').toStdString();
        EXPECT_TRUE(printed(lineas, "TOTAL PRODUCTOS: 3 piezas")) << lineas.join(u'\n').toStdString();
    }
}

TEST(CorteReportesTicketBuilderTest, ProductsReportSelectsLatin1AndNeverCutsAFigure) {
    ReporteProductosTicketInput input;
    input.nombreNegocio = QStringLiteral("Taquería");
    // A name of 39 characters and figures of up to ten digits and a point compete for the same
    // row. When they don't fit, the name has to give way, since a figure missing a digit still
    // looks like a valid amount.
    domain::ReporteProductoItem item;
    item.nombreProducto = QStringLiteral("Paquete familiar con refrescos y postre");
    item.cantidadTotal = 3;
    item.precioPromedio = 12345.67;
    item.totalGenerado = 1234567.89;
    input.items = {item};
    for (const PaperSize paper : {PaperSize::mm80, PaperSize::mm58}) {
        input.paperWidth = paper == PaperSize::mm58 ? QStringLiteral("58mm") : QStringLiteral("80mm");
        const QByteArray bytes = CorteReportesTicketBuilder::generateReporteProductosTicketBytes(input);
        // The Latin-1 table first, and no reset.
        EXPECT_TRUE(bytes.startsWith("\x1b\x74\x10"));
        // ESC @ sets the printer back to its defaults, which would undo the character table chosen
        // by the first bytes.
        EXPECT_FALSE(bytes.contains("\x1b@"));
        const QStringList lineas = transcript(bytes, paper);
        EXPECT_TRUE(printed(lineas, "TAQUERIA"));
        const QString total = QStringLiteral("$1234567.89");
        EXPECT_TRUE(std::any_of(lineas.begin(), lineas.end(), [&](const QString& l) { return l.contains(total); }))
            << lineas.join(u'\n').toStdString();
        // The unit price is looked for on 80 mm paper alone; the total is required on both widths.
        if (paper == PaperSize::mm80) {
            EXPECT_TRUE(std::any_of(lineas.begin(), lineas.end(),
                                    [](const QString& l) { return l.contains(QStringLiteral("$12345.67")); }));
        }
        // VENTA TOTAL in double width keeps its figure on one line too.
        EXPECT_TRUE(std::any_of(lineas.begin(), lineas.end(), [&](const QString& l) {
            return l.contains(QStringLiteral("VENTA TOTAL:")) && l.contains(total);
        })) << lineas.join(u'\n').toStdString();
    }
}

TEST(CorteReportesTicketBuilderTest, MovementVoucherByKind) {
    MovimientoCajaTicketInput input;
    input.nombreNegocio = QStringLiteral("Lupe");
    input.movimiento = mov(TipoMovimientoCaja::entrada, 1500, QStringLiteral("efectivo"));
    // A movement without an id still needs a reference on paper, and prints "#MANUAL" in its
    // place.
    input.movimiento.idMovimiento.clear();
    QStringList lineas = transcript(CorteReportesTicketBuilder::generateMovimientoCajaReceiptBytes(input));
    EXPECT_TRUE(printed(lineas, "Ref: #MANUAL"));
    EXPECT_TRUE(printed(lineas, "$1,500.00 MXN"));
    EXPECT_FALSE(printed(lineas, "FIRMA QUIEN RECIBE"));
    EXPECT_FALSE(printed(lineas, "[CAJON"));

    // The same movement turned into a refund: signature lines for the receiver and the cashier
    // appear, where the entry above had none for the receiver. The drawer pulse depends on
    // abrirCajon, and 58 mm paper ends without a cut.
    input.movimiento.tipo = TipoMovimientoCaja::reembolso;
    input.abrirCajon = true;
    input.paperWidth = QStringLiteral("58mm");
    lineas = transcript(CorteReportesTicketBuilder::generateMovimientoCajaReceiptBytes(input), PaperSize::mm58);
    EXPECT_TRUE(printed(lineas, "MONTO REEMBOLSADO:"));
    EXPECT_TRUE(printed(lineas, "FIRMA QUIEN RECIBE"));
    EXPECT_TRUE(printed(lineas, "FIRMA CAJERO / AUTORIZA"));
    EXPECT_TRUE(printed(lineas, "[CAJON"));
    EXPECT_FALSE(printed(lineas, "[CORTE]"));
}

TEST(CorteReportesTicketBuilderTest, ProductsReportQuantitiesAndSplit) {
    ReporteProductosTicketInput input;
    domain::ReporteProductoItem a;
    a.nombreProducto = QStringLiteral("Agua");
    a.cantidadTotal = 2;
    a.totalGenerado = 40;
    domain::ReporteProductoItem b = a;
    b.nombreProducto = QStringLiteral("Queso por kilo");
    b.cantidadTotal = 1.5;
    b.totalGenerado = 60;
    input.items = {a, b};
    input.porcentajeSocio = 30;
    // The width is accepted with spaces around it and in capitals. The bytes are decoded as 58 mm
    // below, so a width taken for 80 mm would break the expected rows.
    input.paperWidth = QStringLiteral(" 58MM ");
    const QByteArray bytes = CorteReportesTicketBuilder::generateReporteProductosTicketBytes(input);
    // The report begins with its title, without a reset.
    EXPECT_FALSE(bytes.startsWith("\x1b@"));
    QStringList lineas = transcript(bytes, PaperSize::mm58);
    EXPECT_TRUE(printed(lineas, "2x Agua $40.00"));
    // The item row is 8+4 on 58 mm: the quantity and a 14-letter name share one line with the total.
    EXPECT_TRUE(std::any_of(lineas.begin(), lineas.end(), [](const QString& l) {
        return l.contains(QStringLiteral("1.50x Queso por kilo")) && l.contains(QStringLiteral("$60.00"));
    })) << lineas.join(u'\n').toStdString();
    // The quantities add up to 2 + 1.5 = 3.5; a sum that is not whole prints with two decimals and
    // "unid", a whole one as an integer with "piezas". The 30% share is taken from 40 + 60 = 100,
    // which gives 30 and 70.
    EXPECT_TRUE(printed(lineas, "TOTAL PRODUCTOS: 3.50 unid"));
    EXPECT_TRUE(printed(lineas, "Socio (30%): $30.00"));
    EXPECT_TRUE(printed(lineas, "Negocio (70%): $70.00"));
    EXPECT_TRUE(printed(lineas, "CATEGORIA: TODAS LAS CATEGORIAS"));

    input.items = {a};
    // A share of zero removes the whole settlement section instead of printing a 0% partner.
    input.porcentajeSocio = 0;
    lineas = transcript(CorteReportesTicketBuilder::generateReporteProductosTicketBytes(input), PaperSize::mm58);
    EXPECT_TRUE(printed(lineas, "TOTAL PRODUCTOS: 2 piezas"));
    EXPECT_FALSE(printed(lineas, "LIQUIDACION / REPARTO:"));
}

} // namespace
} // namespace korvel::data
