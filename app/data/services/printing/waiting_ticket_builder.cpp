/*
 * Writes the waiting ticket from top to bottom into one TicketWriter: heading, folio, table or
 * customer, then the lines with their options and notes. Shared wording comes from
 * TicketVentaTextos, and optional parts are skipped when blank, so no empty labels are printed.
 */
#include "app/data/services/printing/waiting_ticket_builder.h"

#include "app/data/services/printing/ticket_writer.h"

namespace korvel::data {

namespace {

using platform::escpos::TextStyle;

// "  + Queso" or "  + 3x Queso": an option chosen once per unit counts once per unit of the line.
QString opcionDeEspera(const core::OpcionAgrupadaDisplay& opcion, const LineaTicket& linea) {
    // In a package the option's own label is printed, and the line's quantity does not multiply
    // it.
    if (linea.display.esPaquete) {
        return QStringLiteral("  + ") + opcion.formatLabel();
    }
    // A `vinculado` option already carries its total; otherwise the quantity is per unit. A line
    // of 3 with one cheese each gives 3 x 1 and prints "  + 3x Queso", while a `vinculado` cheese
    // of quantity 1 stays "  + Queso".
    const int cantidad = opcion.vinculado ? opcion.cantidad : linea.display.cantidadLinea * opcion.cantidad;
    if (cantidad < 2) {
        return QStringLiteral("  + ") + opcion.nombre;
    }
    return QStringLiteral("  + ") + QString::number(cantidad) + QStringLiteral("x ") + opcion.nombre;
}

} // namespace

QByteArray WaitingTicketBuilder::generateWaitingTicketBytes(const domain::Venta& venta, const DraftsPorLinea& drafts,
                                                            const QString& nombreNegocio,
                                                            const std::optional<QString>& telefonoNegocio,
                                                            const QString& paperWidth) {
    TicketWriter out(EscPosHelpers::paperFromWidth(paperWidth));
    const TextStyle centeredBold = TextStyle::centered().withBold();
    out.reset();
    out.lineAsIs(QStringLiteral("TICKET DE ESPERA"), centeredBold);
    if (!nombreNegocio.trimmed().isEmpty()) {
        out.line(nombreNegocio.trimmed().toUpper(), centeredBold);
    }
    out.lineAsIs(QStringLiteral("Hora: ") + EscPosHelpers::formatHora(venta.creadoEn), TextStyle::centered());
    out.separator(Separator::solid);
    // Double size on both widths, unlike `bigOnWide`; only the bold depends on the paper, and 58
    // mm goes without it.
    out.lineAsIs(QStringLiteral("Folio: #") + venta.folio, TextStyle::centered().sized(2, 2).withBold(!out.isNarrow()));
    // The id decides whether a table is printed, and the name only what is shown: a table name
    // without an id prints nothing.
    if (textoNoVacio(venta.idMesa)) {
        out.line(QStringLiteral("Mesa: ") + TicketVentaTextos::mesa(venta), centeredBold);
    }
    const auto telefono = TicketVentaTextos::telefonoCliente(venta, telefonoNegocio);
    if (const auto nombre = textoNoVacio(venta.nombreClienteMostrador)) {
        out.line(QStringLiteral("Cliente: ") + *nombre, centeredBold);
        // Both texts are trimmed by now, so a counter name that is just the phone number is not
        // printed a second time as "Tel:".
        if (telefono && telefono != nombre) {
            out.line(QStringLiteral("Tel: ") + *telefono, TextStyle::centered());
        }
    } else if (telefono) {
        out.line(QStringLiteral("Tel: ") + *telefono, centeredBold);
    }
    out.separator(Separator::solid);
    const TextStyle bold = TextStyle{}.withBold();
    for (const domain::DetalleVenta& detalle : venta.detalles) {
        const LineaTicket linea = TicketVentaTextos::linea(detalle, drafts);
        out.line(linea.titulo(), bold);
        if (const auto extra = linea.display.lineaExtraImpresion()) {
            out.line(QStringLiteral("  ") + *extra, bold);
        }
        for (const auto& opcion : linea.display.todasLasOpciones()) {
            out.line(opcionDeEspera(opcion, linea));
        }
        auto nota = textoNoVacio(detalle.notasCocina);
        // The line's kitchen note wins; the draft's note is used only when that one is absent or
        // blank.
        if (!nota && linea.draft) {
            nota = textoNoVacio(linea.draft->notas);
        }
        if (nota) {
            out.line(QStringLiteral("  Nota: ") + *nota);
        }
    }
    out.endingWithCut();
    return out.bytes();
}

} // namespace korvel::data
