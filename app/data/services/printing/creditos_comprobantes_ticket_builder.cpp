/*
 * Prints three money receipts: a customer's payment on account, a cash credit voucher and the
 * business's payment to the platform. The first two share comienzo, which resets the printer,
 * opens the drawer on request and prints the heading; the third carries the operator's names and
 * builds its own heading. After that the builders run alike: details, the amount in double size,
 * closing texts, ending() and the bytes. Balances arrive computed, and an optional one that is
 * absent leaves out its line instead of printing zero.
 */
#include "app/data/services/printing/creditos_comprobantes_ticket_builder.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/data/services/printing/ticket_writer.h"

namespace korvel::data {

namespace {

using platform::escpos::Font;
using platform::escpos::TextStyle;

QString currency(double amount) {
    return core::formatMoney(amount);
}

// Reset, drawer kick, the business name big on both widths with the address under it, the title, the
// reprint mark and the header separator.
void comienzo(TicketWriter& out, bool abrirCajon, const QString& nombreNegocio, const std::optional<QString>& direccion,
              const QString& titulo, bool esReimpresion) {
    // The reset has to lead: it puts the printer back to its default modes, so bold or double size
    // left on by an earlier job cannot carry over into this receipt.
    out.reset();
    if (abrirCajon) {
        out.drawerKick();
    }
    out.line(nombreNegocio, TextStyle::centered().withBold().sized(2, 2));
    if (direccion && !direccion->isEmpty()) {
        out.line(*direccion, TextStyle::centered());
    }
    out.feed(1);
    out.line(titulo, TextStyle::centered().withBold());
    if (esReimpresion) {
        out.line(QStringLiteral("** REIMPRESION DE COMPROBANTE **"), TextStyle::centered().withBold());
    }
    out.voucherSeparator();
}

} // namespace

QByteArray CreditosComprobantesTicketBuilder::generateComprobanteAbonoReceiptBytes(const ComprobanteAbonoInput& input) {
    TicketWriter out(input.paper);
    const TextStyle bold = TextStyle{}.withBold();
    const TextStyle centeredBold = TextStyle::centered().withBold();
    comienzo(out, input.abrirCajon, input.nombreNegocio, input.direccionNegocio,
             QStringLiteral("*** COMPROBANTE DE ABONO ***"), input.esReimpresion);
    out.line(QStringLiteral("Fecha:    ") + EscPosHelpers::formatFechaHora(input.fecha));
    out.line(QStringLiteral("Atendio:  ") + input.atendio);
    out.line(QStringLiteral("Cliente:  ") + input.nombreCliente, bold);
    // One flag rules both the phone line and the QR invitation at the end, so a customer without a
    // phone number gets neither.
    const bool conTelefono = input.telefonoCliente && !input.telefonoCliente->isEmpty();
    if (conTelefono) {
        out.line(QStringLiteral("Telefono: ") + *input.telefonoCliente);
    }
    out.line(QStringLiteral("Metodo:   ") + input.metodoPago.toUpper());
    out.line(QStringLiteral("Detalle:  ") + input.detalle);
    out.voucherDashes().feed(1);
    // The balance labels are padded to twenty characters, so the amounts start in the same column
    // on this line and on the one after the payment.
    if (input.saldoAnterior) {
        out.lineAsIs(QStringLiteral("Saldo Anterior:     ") + currency(*input.saldoAnterior)).feed(1);
    }
    out.line(QStringLiteral("ABONO RECIBIDO:"), centeredBold);
    out.lineAsIs(currency(input.monto) + QStringLiteral(" MXN"), TextStyle::centered().withBold().sized(2, 2)).feed(1);
    // At most one balance is printed after the payment. The remaining balance goes first even when
    // the account balance is also known, so the customer does not face two figures.
    if (input.saldoRestante) {
        out.lineAsIs(QStringLiteral("SALDO RESTANTE:     ") + currency(*input.saldoRestante), bold).feed(1);
    } else if (input.saldoActualCuenta) {
        out.lineAsIs(QStringLiteral("SALDO ACTUAL CTA:   ") + currency(*input.saldoActualCuenta), bold).feed(1);
    }
    // The same precedence as above keeps the closing text in step with the printed balance. A
    // balance of 150 gives thanks and 0 declares the debt settled. With neither balance known the
    // receipt gives thanks too, since it cannot vouch that nothing is owed.
    const std::optional<double> saldo = input.saldoRestante ? input.saldoRestante : input.saldoActualCuenta;
    out.line(!saldo || core::compararMontos(*saldo, 0.0) > 0 ? QStringLiteral("¡Gracias por su abono puntual!")
                                                             : QStringLiteral("¡CUENTA LIQUIDADA EN SU TOTALIDAD!"),
             centeredBold)
        .feed(1);
    if (conTelefono) {
        out.line(QStringLiteral("Consulta tu estado de cuenta en la app:"), TextStyle::centered());
        out.qrOrLog(input.enlaces.descargaApp, "[PrintService] Error generando QR en comprobante de abono: ").feed(1);
    }
    out.feed(1).signature();
    out.line(QStringLiteral("FIRMA DE CONFORMIDAD"), TextStyle::centered().withFont(Font::b));
    out.ending();
    return out.bytes();
}

QByteArray CreditosComprobantesTicketBuilder::generateValeCreditoReceiptBytes(const ValeCreditoInput& input) {
    TicketWriter out(input.paper);
    const TextStyle bold = TextStyle{}.withBold();
    const TextStyle centeredBold = TextStyle::centered().withBold();
    comienzo(out, input.abrirCajon, input.nombreNegocio, input.direccionNegocio,
             QStringLiteral("*** VALE DE CREDITO EN EFECTIVO ***"), input.esReimpresion);
    out.line(QStringLiteral("Folio:    #") + input.folio, bold);
    out.line(QStringLiteral("Fecha:    ") + EscPosHelpers::formatFechaHora(input.fecha));
    out.line(QStringLiteral("Cliente:  ") + input.nombreCliente, bold);
    if (input.telefonoCliente && !input.telefonoCliente->isEmpty()) {
        out.line(QStringLiteral("Telefono: ") + *input.telefonoCliente);
    }
    out.voucherDashes().feed(1);
    out.line(QStringLiteral("MONTO ENTREGADO:"), centeredBold);
    out.lineAsIs(core::formatPlainMoney(input.monto) + QStringLiteral(" MXN"),
                 TextStyle::centered().withBold().sized(2, 2))
        .feed(1);
    out.line(QStringLiteral("Concepto: ") + input.concepto);
    if (input.nombreAutorizador && !input.nombreAutorizador->isEmpty()) {
        out.line(QStringLiteral("Autorizo: ") + *input.nombreAutorizador);
    }
    out.feed(1);
    out.line(QStringLiteral("Me comprometo a liquidar el importe arriba señalado."),
             TextStyle::centered().withFont(Font::b));
    // The customer signs for the promise printed above. The feed before each signature leaves
    // blank paper to write on.
    out.feed(2).signature().line(QStringLiteral("FIRMA DEL CLIENTE"), centeredBold);
    out.feed(2).signature().line(QStringLiteral("FIRMA AUTORIZADA"), centeredBold);
    out.ending();
    return out.bytes();
}

QByteArray
CreditosComprobantesTicketBuilder::generateComprobantePagoKorvelBytes(const ComprobantePagoPlataformaInput& input) {
    TicketWriter out(input.paper);
    const TextStyle bold = TextStyle{}.withBold();
    const TextStyle centeredBold = TextStyle::centered().withBold();
    // There is no drawer kick and no reprint mark, as the input has no flag for either. The
    // operator heads the paper and the business appears below as the payer.
    out.reset();
    out.line(input.operador.marca, TextStyle::centered().withBold().sized(2, 2));
    out.line(input.operador.razonSocial, centeredBold);
    out.line(input.operador.dominio, TextStyle::centered()).feed(1);
    out.line(QStringLiteral("*** COMPROBANTE DE PAGO ***"), centeredBold);
    out.line(QStringLiteral("LIQUIDACION CON LA PLATAFORMA"), TextStyle::centered());
    out.voucherSeparator();
    out.line(QStringLiteral("Negocio:  ") + input.nombreNegocio, bold);
    out.line(QStringLiteral("Folio:    #") + input.folio);
    out.line(QStringLiteral("Fecha:    ") + EscPosHelpers::formatFechaHora(input.fecha));
    out.line(QStringLiteral("Tipo:     ") + input.tipoPago.toUpper());
    // The state is fixed text and no field of the input carries one, so the caller has to ask for
    // this receipt only once the payment is approved.
    out.line(QStringLiteral("Estado:   APROBADO Y LIBERADO"), bold);
    if (input.nota && !input.nota->trimmed().isEmpty()) {
        out.line(QStringLiteral("Nota:     ") + input.nota->trimmed());
    }
    out.voucherDashes().feed(1);
    out.line(QStringLiteral("MONTO LIQUIDADO:"), centeredBold);
    out.lineAsIs(currency(input.montoPagado) + QStringLiteral(" MXN"), TextStyle::centered().withBold().sized(2, 2))
        .feed(1);
    out.lineAsIs(QStringLiteral("DEUDA RESTANTE:     ") + currency(input.deudaRestante), bold).feed(1);
    // The debt is not optional here, so it alone picks the text: anything above zero at the
    // centavo gives thanks, while zero or a negative debt reads as fully settled.
    out.line(core::compararMontos(input.deudaRestante, 0.0) > 0
                 ? QStringLiteral("¡Gracias por su liquidacion puntual!")
                 : QStringLiteral("¡FELICIDADES! DEUDA TOTALMENTE LIQUIDADA"),
             centeredBold)
        .feed(1);
    const TextStyle fontB = TextStyle::centered().withFont(Font::b);
    out.line(QStringLiteral("Este documento es un comprobante valido"), fontB);
    out.line(QStringLiteral("de recepcion y liberacion de fondos."), fontB);
    out.ending();
    return out.bytes();
}

} // namespace korvel::data
