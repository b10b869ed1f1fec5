/*
 * Builds two tickets that record money handed over: the delivery of tips and the settlement of a
 * partner's share of sales. Both methods are independent and keep no state; each writes from top
 * to bottom into its own TicketWriter and returns the bytes. Both have room for a signature, but
 * they differ in when the drawer opens: the tip ticket opens it on one copy only, the settlement
 * on every print.
 */
#include "app/data/services/printing/colaboradores_liquidacion_ticket_builder.h"

#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/data/services/printing/corte_reportes_ticket_builder.h"
#include "app/data/services/printing/ticket_writer.h"

namespace korvel::data {

using platform::escpos::TextStyle;

// Produces one copy per call, so a full set takes two calls with different copia values. The
// amount, receiver and reference are printed as given, and an empty reference is left out.
QByteArray
ColaboradoresLiquidacionTicketBuilder::generateTipSettlementTicketBytes(const TipSettlementTicketInput& input) {
    TicketWriter out(EscPosHelpers::paperFromWidth(input.paperWidth));
    const TextStyle centeredBold = TextStyle::centered().withBold();
    // Only the value 1 selects the receiver's copy; any other number prints the cash control copy.
    // As the drawer is tied to copy 1, printing both copies opens it once.
    const bool copiaReceptor = input.copia == 1;
    out.reset();
    if (copiaReceptor) {
        out.drawerKick();
    }
    out.line(input.nombreNegocio.toUpper(), out.bigOnWide(centeredBold));
    out.line(QStringLiteral("ENTREGA DE PROPINAS"), centeredBold);
    out.line(copiaReceptor ? QStringLiteral("COPIA 1: RECEPTOR (CAJITA / PERSONAL)")
                           : QStringLiteral("COPIA 2: CONTROL DE CAJA / NEGOCIO"),
             centeredBold);
    out.separator(Separator::solid);
    // The moment is read once, so the date and the hour cannot fall on different sides of
    // midnight. Pass fechaHora to keep the original time on a reprint; otherwise the current time
    // is used.
    const QDateTime fecha = input.fechaHora.value_or(core::Clock::now());
    out.lineAsIs(QStringLiteral("Fecha: ") + EscPosHelpers::formatFecha(fecha) + QStringLiteral("  Hora: ") +
                 EscPosHelpers::formatHora(fecha));
    if (input.referencia && !input.referencia->isEmpty()) {
        out.lineAsIs(QStringLiteral("Ref/Movimiento: #") + *input.referencia);
    }
    out.line(QStringLiteral("Cajita / Receptor: ") + input.receptor, TextStyle{}.withBold());
    out.line(QStringLiteral("Entrego (Caja): ") + input.entrego);
    out.separator(Separator::solid);
    out.line(QStringLiteral("MONTO ENTREGADO"), centeredBold);
    out.line(core::formatPlainMoney(input.monto) + QStringLiteral(" MXN"),
             TextStyle::centered().withBold().sized(2, 2));
    out.line(QStringLiteral("Concepto: Retiro de cajita de propinas"), TextStyle::centered());
    out.separator(Separator::dashed).feed(2);
    out.signature();
    // Each copy carries the signature of the other party: the receiver keeps the one signed by the
    // till, and the till keeps the one signed by the employee.
    out.line(copiaReceptor ? QStringLiteral("Firma / Sello de Caja (Entrego)")
                           : QStringLiteral("Firma de Empleado (Recibio)"),
             TextStyle::centered());
    out.ending();
    return out.bytes();
}

QByteArray
ColaboradoresLiquidacionTicketBuilder::generateTicketResumenLiquidacionBytes(const LiquidacionSocioTicketInput& input) {
    // The width is trimmed and lowercased first, so " 58MM " is still recognised as 58mm paper.
    TicketWriter out(EscPosHelpers::paperFromWidth(input.paperWidth.trimmed().toLower()));
    const TextStyle centeredBold = TextStyle::centered().withBold();
    const TextStyle bold = TextStyle{}.withBold();
    out.reset().drawerKick();
    out.line(input.nombreNegocio.toUpper(), out.bigOnWide(centeredBold));
    out.line(QStringLiteral("COMPROBANTE DE LIQUIDACION"), centeredBold);
    out.separator(Separator::solid);
    out.line(QStringLiteral("SOCIO: ") + input.nombreSocio.toUpper(), bold);
    if (input.telefonoSocio && !input.telefonoSocio->isEmpty()) {
        out.line(QStringLiteral("TEL: ") + *input.telefonoSocio);
    }
    out.line(QStringLiteral("DEL: ") + EscPosHelpers::formatFechaHora(input.inicio));
    out.line(QStringLiteral("AL:  ") + EscPosHelpers::formatFechaHora(input.fin));
    out.separator(Separator::dashed);
    // The share is a percentage of total sales: 60 percent of 1000 gives 600. A percentage of zero
    // or less pays nothing, which leaves the whole sale as margin.
    const double pagoSocio = input.porcentaje > 0 ? input.porcentaje / 100.0 * input.ventaTotal : 0.0;
    out.row(
        {{QStringLiteral("VOLUMEN VENTA:"), 7},
         {cantidadPiezas(input.piezas, QStringLiteral(" piezas"), QStringLiteral(" unid")), 5, TextStyle::right()}});
    out.row({{QStringLiteral("VENTA TOTAL:"), 6, bold},
             {core::formatPlainMoney(input.ventaTotal), 6, TextStyle::right().withBold()}});
    out.separator(Separator::dashed);
    out.row({{QStringLiteral("PAGO SOCIO (") + core::formatFixed(input.porcentaje, 0) + QStringLiteral("%):"), 7, bold},
             {core::formatPlainMoney(pagoSocio), 5, out.bigOnWide(TextStyle::right().withBold())}});
    // The margin is obtained by subtraction, so share and margin add up to the total sale: 1000 -
    // 600 leaves 400, labelled 40%. The labels show percentages without decimals, while the
    // amounts use the full value.
    out.row(
        {{QStringLiteral("MARGEN NEGOCIO (") + core::formatFixed(100.0 - input.porcentaje, 0) + QStringLiteral("%):"),
          7},
         {core::formatPlainMoney(input.ventaTotal - pagoSocio), 5, TextStyle::right()}});
    out.separator(Separator::solid).feed(1);
    out.lineAsIs(QString(24, u'_'), TextStyle::centered());
    out.line(QStringLiteral("FIRMA DE RECIBIDO"), centeredBold);
    out.line(input.nombreSocio, TextStyle::centered()).feed(1);
    // This is the time of printing, separate from the settled period shown above, so a reprint
    // carries a new time.
    out.line(QStringLiteral("Impreso: ") + EscPosHelpers::formatFechaHora(core::Clock::now()), TextStyle::centered());
    out.ending();
    return out.bytes();
}

} // namespace korvel::data
