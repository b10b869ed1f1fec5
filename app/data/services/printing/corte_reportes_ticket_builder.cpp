/*
 * Builds the ESC/POS bytes of three cash-register tickets: the cut of a shift, the voucher of one
 * movement and the report of products sold. Each builder creates its own TicketWriter for the
 * paper width, appends from top to bottom, closes with ending() and returns bytes(), so the order
 * of the calls is the order on the paper and nothing is kept between tickets. Expected cash and
 * the sales by method arrive computed, while the sales total, the card and transfer expectations
 * and the partner split are worked out here.
 */
#include "app/data/services/printing/corte_reportes_ticket_builder.h"

#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/data/services/printing/ticket_writer.h"

#include <cmath>

namespace korvel::data {

namespace {

using domain::MovimientoCaja;
using domain::TipoMovimientoCaja;
using platform::escpos::Font;
using platform::escpos::TextStyle;

QString money(double amount) {
    return core::formatPlainMoney(amount);
}

// The two cells share twelve columns, so labelWidth has to leave the amount some room: 8 leaves it
// 4, and the wordy difference text gets 7 by passing 5.
void moneyRow(TicketWriter& out, const QString& label, int labelWidth, const QString& amount, bool bold = false) {
    out.row({{label, labelWidth, TextStyle{}.withBold(bold)},
             {amount, 12 - labelWidth, TextStyle::right().withBold(bold)}});
}

void businessTitle(TicketWriter& out, const QString& nombreNegocio) {
    out.line(nombreNegocio.toUpper(), out.bigOnWide(TextStyle::centered().withBold()));
}

bool esAjusteVenta(const MovimientoCaja& movimiento) {
    return movimiento.tipo == TipoMovimientoCaja::reembolso &&
           movimiento.subtipoSalida == QLatin1String("ajuste_venta");
}

// The sign comes from the comparison at the centavo and the digits from the rounded amount, so
// both agree. A raw 20.0 gives "+$20.00 (Sobrante)", -12.5 gives "-$12.50 (Faltante)" and 1e-13
// gives the exact text.
QString diferenciaTexto(double diferenciaCruda) {
    // Compared to the centavo: a floating residue such as 1e-13 is no surplus.
    const int signo = core::compararMontos(diferenciaCruda, 0.0);
    const double diferencia = core::alCentavo(diferenciaCruda);
    if (signo == 0) {
        return QStringLiteral("$0.00 (Exacto)");
    }
    if (signo > 0) {
        return QStringLiteral("+$") + core::formatFixed(diferencia) + QStringLiteral(" (Sobrante)");
    }
    return QStringLiteral("-$") + core::formatFixed(-diferencia) + QStringLiteral(" (Faltante)");
}

// An absent subtype equals none of the texts, so it falls through to the general expense together
// with the unknown ones. A new subtype prints as that too until it gets a branch here.
QString subtipoLabel(const std::optional<QString>& subtipo) {
    if (subtipo == QLatin1String("pago_proveedor")) {
        return QStringLiteral("Pago a Proveedor");
    }
    if (subtipo == QLatin1String("propina")) {
        return QStringLiteral("Retiro de Propinas");
    }
    if (subtipo == QLatin1String("envio_repartidor")) {
        return QStringLiteral("Pago Envio Repartidor");
    }
    return QStringLiteral("Gasto General");
}

// Read at the moment the bytes are built, so a reprint carries the time of the reprint and not
// that of the movement.
QString impreso() {
    return QStringLiteral("Impreso: ") + EscPosHelpers::formatFechaHora(core::Clock::now());
}

} // namespace

QString fechaHoraLocal(const QDateTime& instant) {
    return EscPosHelpers::formatFechaHora(instant.toLocalTime());
}

// The exact double decides: 3.0 equals its floor and gives "3" plus whole, 1.5 does not and gives
// "1.50" plus fraction. A space before the suffix has to come from the caller.
QString cantidadPiezas(double cantidad, const QString& whole, const QString& fraction) {
    if (cantidad == std::floor(cantidad)) {
        return core::formatFixed(cantidad, 0) + whole;
    }
    return core::formatFixed(cantidad) + fraction;
}

QByteArray CorteReportesTicketBuilder::generateCorteCajaReceiptBytes(const CorteCajaTicketInput& input) {
    TicketWriter out(EscPosHelpers::paperFromWidth(input.paperWidth));
    const TextStyle centeredBold = TextStyle::centered().withBold();
    const TextStyle bold = TextStyle{}.withBold();
    out.reset();
    businessTitle(out, input.nombreNegocio);
    if (input.esCierrePreliminarOffline) {
        out.line(QStringLiteral("CORTE PRELIMINAR OFFLINE"), centeredBold);
        out.line(QStringLiteral("(PENDIENTE DE CONSOLIDACION)"), centeredBold);
    } else {
        out.line(QStringLiteral("CORTE DE CAJA (TURNO)"), centeredBold);
    }
    if (!input.nombreImpresora.isEmpty()) {
        out.line(QStringLiteral("Caja: ") + input.nombreImpresora, centeredBold);
    }
    // The first five characters of the id are printed in capitals: "a1b2c3d4" becomes "T-A1B2C".
    // Two shifts may share them, so this is a hint for the reader and no key for a lookup.
    out.line(QStringLiteral("Turno: T-") + input.corte.idCorte.left(5).toUpper(), centeredBold);
    out.separator(Separator::solid);
    out.line(QStringLiteral("Cajero: ") + input.nombreCajero);
    out.line(QStringLiteral("Apertura: ") + fechaHoraLocal(input.corte.fechaApertura));
    out.line(QStringLiteral("Cierre:   ") + fechaHoraLocal(input.corte.fechaCierre.value_or(core::Clock::now())));
    out.line(QStringLiteral("Estado:   ") + (input.corte.estado == domain::CorteCajaEstado::abierta
                                                 ? QStringLiteral("ABIERTA")
                                                 : QStringLiteral("CERRADA")));
    out.separator(Separator::solid);

    out.line(QStringLiteral("RESUMEN DE VENTAS"), bold);
    out.row({{QStringLiteral("Metodo"), 6, bold}, {QStringLiteral("Ventas"), 6, TextStyle::right().withBold()}});
    moneyRow(out, QStringLiteral("Efectivo:"), 6, money(input.ventasEfectivo));
    moneyRow(out, QStringLiteral("Tarjeta:"), 6, money(input.ventasTarjeta));
    moneyRow(out, QStringLiteral("Transferencia:"), 6, money(input.ventasTransferencia));
    // These payments are already inside the amounts by method, so the row only informs and stays
    // out of totalVentas. With cash 100, card 50 and abonos 20 the total is 150, not 170.
    if (core::compararMontos(input.abonos, 0.0) > 0) {
        moneyRow(out, QStringLiteral("Incluye abonos a cuenta:"), 8, money(input.abonos));
    }
    if (input.ventasBilletera > 0) {
        moneyRow(out, QStringLiteral("Billetera Digital:"), 6, money(input.ventasBilletera));
    }
    const double totalVentas =
        input.ventasEfectivo + input.ventasTarjeta + input.ventasTransferencia + input.ventasBilletera;
    moneyRow(out, QStringLiteral("TOTAL VENTAS (") + QString::number(input.numeroVentas) + QStringLiteral("):"), 8,
             money(totalVentas), true);

    out.separator(Separator::dashed);
    out.line(QStringLiteral("FLUJO DE EFECTIVO"), bold);
    // These rows explain the expected cash but are not summed here. The caller computes
    // efectivoEsperado and has to use the same figures, or the ticket will not add up.
    moneyRow(out, QStringLiteral("Fondo Inicial:"), 8, money(input.corte.fondoInicial));
    moneyRow(out, QStringLiteral("(+) Ventas Efectivo:"), 8, money(input.ventasEfectivo));
    moneyRow(out, QStringLiteral("(+) Entradas Manuales:"), 8, money(input.entradasManuales));
    moneyRow(out, QStringLiteral("(-) Salidas Manuales:"), 8, money(input.salidasManuales));
    moneyRow(out, QStringLiteral("(-) Reembolsos:"), 8, money(input.reembolsos));
    out.separator(Separator::dashed);
    moneyRow(out, QStringLiteral("EFECTIVO ESPERADO:"), 7, money(input.efectivoEsperado), true);
    // The count alone decides this row and the difference below it. Without one, both print
    // kSinConteo, because a zero would read as an empty drawer or an exact match.
    moneyRow(out, QStringLiteral("EFECTIVO CONTADO:"), 7,
             input.efectivoContado ? money(*input.efectivoContado) : domain::kSinConteo, true);
    moneyRow(out, QStringLiteral("DIFERENCIA:"), 5,
             input.efectivoContado ? diferenciaTexto(input.diferencia.value_or(0.0)) : domain::kSinConteo, true);

    // The sales by method leave out the shift's other card and transfer movements, so those are
    // netted here. Transfer sales of 500 with an entry of 100 and a withdrawal of 30 give a
    // correction of 70 and an expected 570. Cash needs no correction, since its expected amount
    // arrives finished.
    double correccionTarjeta = 0.0;
    double correccionTransferencia = 0.0;
    for (const MovimientoCaja& movimiento : input.movimientos) {
        // Movements in pagosDeVentas are already in the sales figures; without this check a
        // transfer payment of 100 would count twice. Sale adjustments are skipped whatever their
        // method.
        if (esAjusteVenta(movimiento) || input.pagosDeVentas.contains(movimiento.idMovimiento)) {
            continue;
        }
        // Withdrawals and refunds both subtract. The direction comes from tipo alone, so monto is
        // expected without a sign; a negative one would turn the correction round.
        const double monto = movimiento.tipo == TipoMovimientoCaja::entrada ? movimiento.monto : -movimiento.monto;
        if (movimiento.metodoPago == QLatin1String("transferencia")) {
            correccionTransferencia += monto;
        } else if (movimiento.metodoPago == QLatin1String("tarjeta")) {
            correccionTarjeta += monto;
        }
    }
    moneyRow(out, QStringLiteral("TRANSF. ESPERADA:"), 7, money(input.ventasTransferencia + correccionTransferencia),
             true);
    moneyRow(out, QStringLiteral("TARJETA ESPERADA:"), 7, money(input.ventasTarjeta + correccionTarjeta), true);
    out.separator(Separator::solid);

    // The heading waits for the first movement that is printed, so a shift with nothing but sale
    // adjustments gets neither the heading nor the closing separator.
    bool conMovimientos = false;
    for (const MovimientoCaja& movimiento : input.movimientos) {
        if (esAjusteVenta(movimiento)) {
            continue;
        }
        if (!conMovimientos) {
            out.line(QStringLiteral("MOVIMIENTOS DE TURNO"), bold);
            conMovimientos = true;
        }
        const bool entrada = movimiento.tipo == TipoMovimientoCaja::entrada;
        QString texto = QStringLiteral("  ") + (entrada ? u'+' : u'-') + u'$' + core::formatFixed(movimiento.monto) +
                        QStringLiteral(" · ") + movimiento.concepto;
        if (entrada) {
            texto += QStringLiteral(" (") + movimiento.metodoPago + u')';
        }
        out.line(texto);
    }
    if (conMovimientos) {
        out.separator(Separator::solid);
    }
    out.ending();
    return out.bytes();
}

QByteArray CorteReportesTicketBuilder::generateMovimientoCajaReceiptBytes(const MovimientoCajaTicketInput& input) {
    const MovimientoCaja& movimiento = input.movimiento;
    TicketWriter out(EscPosHelpers::paperFromWidth(input.paperWidth));
    const TextStyle centeredBold = TextStyle::centered().withBold();
    const TextStyle fontB = TextStyle::centered().withFont(Font::b);
    out.reset();
    if (input.abrirCajon) {
        out.drawerKick();
    }
    businessTitle(out, input.nombreNegocio);
    if (input.direccionNegocio && !input.direccionNegocio->isEmpty()) {
        out.line(*input.direccionNegocio, TextStyle::centered());
    }
    out.feed(1);
    QString titulo;
    QString montoLabel;
    // The switch has no default: a further kind of movement would leave the title and the amount
    // label empty until it gets a case here.
    switch (movimiento.tipo) {
    case TipoMovimientoCaja::entrada:
        titulo = QStringLiteral("*** ENTRADA DE DINERO A CAJA ***");
        montoLabel = QStringLiteral("MONTO INGRESADO:");
        break;
    case TipoMovimientoCaja::salida:
        titulo = QStringLiteral("*** SALIDA DE DINERO DE CAJA ***");
        montoLabel = QStringLiteral("MONTO RETIRADO:");
        break;
    case TipoMovimientoCaja::reembolso:
        titulo = QStringLiteral("*** REEMBOLSO EN CAJA ***");
        montoLabel = QStringLiteral("MONTO REEMBOLSADO:");
        break;
    }
    out.line(titulo, centeredBold);
    if (input.esReimpresion) {
        out.line(QStringLiteral("** REIMPRESION DE COMPROBANTE **"), centeredBold);
    }
    out.voucherSeparator();
    const TextStyle bold = TextStyle{}.withBold();
    // The labels of this block are ten characters long so that the values line up, which is why
    // "Proveedor:" has no space after it.
    out.line(QStringLiteral("Ref:      #") + (movimiento.idMovimiento.isEmpty()
                                                  ? QStringLiteral("MANUAL")
                                                  : movimiento.idMovimiento.left(8).toUpper()),
             bold);
    out.line(QStringLiteral("Fecha:    ") + fechaHoraLocal(movimiento.creadoEn));
    out.line(QStringLiteral("Metodo:   ") + movimiento.metodoPago.toUpper());
    if (movimiento.tipo == TipoMovimientoCaja::salida) {
        out.line(QStringLiteral("Subtipo:  ") + subtipoLabel(movimiento.subtipoSalida));
    }
    // Trimming comes before the test, so a name made of blanks counts as absent and leaves no bare
    // label on the voucher. The same holds for the two names below.
    if (const auto proveedor = input.nombreProveedor; proveedor && !proveedor->trimmed().isEmpty()) {
        out.line(QStringLiteral("Proveedor:") + proveedor->trimmed(), bold);
    }
    if (const auto cajero = input.nombreCajero; cajero && !cajero->trimmed().isEmpty()) {
        out.line(QStringLiteral("Cajero:   ") + cajero->trimmed());
    }
    if (const auto autorizo = input.nombreAutorizador; autorizo && !autorizo->trimmed().isEmpty()) {
        out.line(QStringLiteral("Autorizo: ") + autorizo->trimmed());
    }
    out.voucherDashes().feed(1);
    out.line(montoLabel, centeredBold);
    out.line(core::formatMoney(movimiento.monto) + QStringLiteral(" MXN"), out.bigOnWide(centeredBold)).feed(1);
    out.line(QStringLiteral("Concepto:"), bold);
    out.line(movimiento.concepto).feed(1);
    if (movimiento.tipo != TipoMovimientoCaja::entrada) {
        out.feed(2).signature().line(QStringLiteral("FIRMA QUIEN RECIBE"), fontB);
        out.feed(2).signature().line(QStringLiteral("FIRMA CAJERO / AUTORIZA"), fontB);
    }
    out.feed(1).voucherSeparator();
    out.line(impreso(), fontB);
    out.ending();
    return out.bytes();
}

QByteArray CorteReportesTicketBuilder::generateReporteProductosTicketBytes(const ReporteProductosTicketInput& input) {
    // paperFromWidth compares exactly, so the text is brought to its form first and " 58MM "
    // selects 58 mm here. The other two builders pass the text as it comes.
    TicketWriter out(EscPosHelpers::paperFromWidth(input.paperWidth.trimmed().toLower()));
    const TextStyle bold = TextStyle{}.withBold();
    // The Latin-1 table without a reset, so the printer's own settings stay.
    out.append(platform::escpos::Generator::characterTable());
    businessTitle(out, input.nombreNegocio);
    out.line(QStringLiteral("REPORTE DE PRODUCTOS VENDIDOS"), TextStyle::centered().withBold());
    out.separator(Separator::solid);
    out.line(QStringLiteral("DEL: ") + EscPosHelpers::formatFechaHora(input.inicio), bold);
    out.line(QStringLiteral("AL:  ") + EscPosHelpers::formatFechaHora(input.fin), bold);
    out.line(QStringLiteral("CATEGORIA: ") +
                 (input.categoriaNombre ? input.categoriaNombre->toUpper() : QStringLiteral("TODAS LAS CATEGORIAS")),
             bold);
    out.separator(Separator::solid);
    // Both layouts have to fill twelve columns and match the product rows below: 8 + 4 on narrow
    // paper, 2 + 4 + 3 + 3 on wide. The narrow one drops the average price and puts the quantity
    // before the name.
    if (out.isNarrow()) {
        out.row({{QStringLiteral("Cant/Prod"), 8, bold}, {QStringLiteral("Total"), 4, TextStyle::right().withBold()}});
    } else {
        out.row({{QStringLiteral("Cant"), 2, bold},
                 {QStringLiteral("Producto / Descripcion"), 4, bold},
                 {QStringLiteral("P. Prom"), 3, TextStyle::right().withBold()},
                 {QStringLiteral("Total"), 3, TextStyle::right().withBold()}});
    }
    out.separator(Separator::dashed);
    double cantidadTotal = 0.0;
    double ventaTotal = 0.0;
    const auto filas = domain::FilasReporteProductos::de(input.items);
    for (const domain::ReporteProductoItem& item : filas.productos) {
        const QString cantidad = cantidadPiezas(item.cantidadTotal, QStringLiteral("x"), QStringLiteral("x"));
        if (out.isNarrow()) {
            out.row({{cantidad + u' ' + item.nombreProducto, 8}, {money(item.totalGenerado), 4, TextStyle::right()}});
        } else {
            out.row({{cantidad, 2},
                     {item.nombreProducto, 4},
                     {money(item.precioPromedio), 3, TextStyle::right()},
                     {money(item.totalGenerado), 3, TextStyle::right()}});
        }
        cantidadTotal += item.cantidadTotal;
        ventaTotal += item.totalGenerado;
    }
    if (filas.ajusteDelTicket) {
        // Not a product: its own line below them, in the sale's total.
        out.separator(Separator::dashed);
        out.row({{filas.ajusteDelTicket->nombreProducto + u':', 8},
                 {money(filas.ajusteDelTicket->totalGenerado), 4, TextStyle::right()}});
        // The adjustment changes the money but not cantidadTotal: products worth 1000 with an
        // adjustment of -50 give a sale of 950 and the same number of pieces.
        ventaTotal += filas.ajusteDelTicket->totalGenerado;
    }
    out.separator(Separator::solid);
    // One product sold by fraction can make the whole sum fractional and so change its suffix: 3 +
    // 1.5 prints "4.50 unid", while 3 + 2 prints "5 piezas".
    moneyRow(out, QStringLiteral("TOTAL PRODUCTOS:"), 7,
             cantidadPiezas(cantidadTotal, QStringLiteral(" piezas"), QStringLiteral(" unid")), true);
    out.row({{QStringLiteral("VENTA TOTAL:"), 5, bold},
             {money(ventaTotal), 7, out.bigOnWide(TextStyle::right().withBold())}});
    if (input.porcentajeSocio > 0) {
        // The business gets the remainder instead of a percentage of its own, so the two shares
        // add up to the sale before rounding. The percentages are printed without decimals while
        // the amounts use the full value: 33.33 of 1000 prints 33% and 67%, with 333.30 and
        // 666.70.
        const double socio = input.porcentajeSocio / 100.0 * ventaTotal;
        out.separator(Separator::dashed);
        out.line(QStringLiteral("LIQUIDACION / REPARTO:"), bold);
        moneyRow(out, QStringLiteral("  Socio (") + core::formatFixed(input.porcentajeSocio, 0) + QStringLiteral("%):"),
                 7, money(socio), true);
        moneyRow(out,
                 QStringLiteral("  Negocio (") + core::formatFixed(100.0 - input.porcentajeSocio, 0) +
                     QStringLiteral("%):"),
                 7, money(ventaTotal - socio), true);
    }
    out.separator(Separator::solid);
    out.line(impreso(), TextStyle::centered());
    out.ending();
    return out.bytes();
}

} // namespace korvel::data
