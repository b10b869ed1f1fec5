/*
 * Builds the ESC/POS bytes of a reservation voucher from top to bottom in one TicketWriter. The
 * business header and folio come first, then the booking details, then the optional pre-order,
 * deposit and notes, and last the farewell and the cut. Blocks without data are left out along
 * with their separators, so the order of the calls is the layout on paper. Amounts are printed as
 * stored in the reservation; nothing is added up here.
 */
#include "app/data/services/printing/reservacion_ticket_builder.h"

#include "app/core/json/json_read.h"
#include "app/core/utils/formatters.h"
#include "app/data/services/printing/ticket_venta_textos.h"
#include "app/data/services/printing/ticket_writer.h"

namespace korvel::data {

namespace {

namespace json = core::json;
using platform::escpos::PaperSize;
using platform::escpos::TextStyle;

// Pre-ordered items come as stored by whichever app took the reservation: every key is optional.
void itemPrePedido(TicketWriter& out, const json::Json& item) {
    // Missing fields fall back rather than fail: quantity 1, subtotal 0, and the name from
    // `nombre`, then `producto_nombre`, then "Articulo".
    const qint64 cantidad = json::wholeOr(item, "qty", 1);
    QString nombre = QStringLiteral("Articulo");
    if (const auto texto = json::optTextForm(item, "nombre")) {
        nombre = *texto;
    } else if (const auto producto = json::optTextForm(item, "producto_nombre")) {
        nombre = *producto;
    }
    const double subtotal = json::tolerantNumberOr(item, "subtotal", 0.0);
    // Column widths are shares that add up to 12, here 8 and 4. The stored subtotal is taken as
    // the amount for the whole line and is not multiplied by the quantity: qty 2 with subtotal 150
    // prints "2x ..." and "$150".
    out.row({{QString::number(cantidad) + QStringLiteral("x ") + nombre, 8},
             {u'$' + core::formatFixed(subtotal, 0), 4, TextStyle::right()}});
    if (const auto variante = json::optTextForm(item, "variante_nombre"); variante && !variante->isEmpty()) {
        out.line(QStringLiteral("  * ") + *variante);
    }
    // The options may be absent or have another type, so each level is checked before it is read.
    // An entry that is not an object, or has no `nombre`, is skipped without losing the others.
    if (const json::Json* opciones = json::find(item, "opciones"); opciones && opciones->is_array()) {
        for (const json::Json& opcion : *opciones) {
            if (opcion.is_object() && json::has(opcion, "nombre")) {
                out.line(QStringLiteral("  + ") + json::textForm(opcion.at("nombre")));
            }
        }
    }
    if (const auto notas = textoNoVacio(json::optTextForm(item, "notas"))) {
        out.line(QStringLiteral("  Nota: ") + *notas);
    }
}

} // namespace

QByteArray ReservacionTicketBuilder::generateReservacionTicketBytes(const domain::Reservacion& reservacion,
                                                                    const QStringList& mesas,
                                                                    const QString& nombreNegocio,
                                                                    const std::optional<QString>& direccionNegocio,
                                                                    const std::optional<QString>& telefonoNegocio,
                                                                    const QString& paperWidth) {
    TicketWriter out(paperWidth.startsWith(QLatin1String("58")) ? PaperSize::mm58 : PaperSize::mm80);
    const TextStyle centeredBold = TextStyle::centered().withBold();
    const TextStyle bold = TextStyle{}.withBold();
    // These separators keep the default left alignment; they fill the line anyway.
    const QString solid = EscPosHelpers::separatorText(Separator::solid, out.paper());

    out.reset();
    if (!nombreNegocio.trimmed().isEmpty()) {
        out.line(nombreNegocio.trimmed().toUpper(), centeredBold);
    }
    if (const auto direccion = textoNoVacio(direccionNegocio)) {
        out.line(*direccion, TextStyle::centered());
    }
    if (const auto telefono = textoNoVacio(telefonoNegocio)) {
        out.lineAsIs(QStringLiteral("Tel: ") + *telefono, TextStyle::centered());
    }
    out.separator(Separator::solid);
    out.line(QStringLiteral("COMPROBANTE DE RESERVACION"), centeredBold);
    // The folio is the start of the id, enough to read aloud: "3f2a9c1e-77b0" gives "#3F2A9C1E". A
    // shorter id is used whole, and an empty one drops the line.
    const QString folio = reservacion.id.left(8).toUpper();
    if (!folio.isEmpty()) {
        out.lineAsIs(QStringLiteral("Folio: #") + folio, centeredBold);
    }
    out.separator(Separator::solid);
    // Converted to local time once, before it is split, so date and hour describe the same moment.
    // At UTC-6, 02:30 UTC prints as 20:30 of the previous day, which would be wrong if only the
    // hour were converted.
    const QDateTime fechaHora = reservacion.fechaHora.toLocalTime();
    out.lineAsIs(QStringLiteral("Fecha: ") + core::formatDate(fechaHora.date()));
    out.lineAsIs(QStringLiteral("Hora:  ") + core::formatTime12h(fechaHora.time(), true, core::Meridiem::EsMx), bold);
    out.lineAsIs(QStringLiteral("Personas: ") + QString::number(reservacion.numeroPersonas));
    out.line(QStringLiteral("Cliente: ") + reservacion.nombreCliente, bold);
    if (const auto telefono = textoNoVacio(reservacion.telefonoCliente)) {
        out.lineAsIs(QStringLiteral("Tel: ") + *telefono);
    }
    // An empty table list is a normal case and prints the "to be assigned" text instead of a bare
    // label.
    out.line(QStringLiteral("Mesa(s): ") +
                 (mesas.isEmpty() ? QStringLiteral("Por asignar al llegar") : mesas.join(QStringLiteral(", "))),
             bold);
    // The estimated total belongs to this block, so a reservation without a pre-order prints no
    // total, even if totalEstimado is set.
    if (!reservacion.carritoDraft.empty()) {
        out.lineAsIs(solid);
        out.lineAsIs(QStringLiteral("PRE-PEDIDO CONFIGURADO:"), bold);
        for (const json::Json& item : reservacion.carritoDraft) {
            itemPrePedido(out, item);
        }
        out.lineAsIs(solid);
        out.rowAsIs({{QStringLiteral("TOTAL ESTIMADO:"), 7, bold},
                     {core::formatPlainMoney(reservacion.totalEstimado), 5, TextStyle::right().withBold()}});
    }
    // A zero or negative deposit prints nothing. Otherwise the line also says whether the payment
    // was verified or is still pending.
    if (reservacion.montoAnticipo > 0) {
        out.lineAsIs(
            QStringLiteral("Anticipo: $") + core::formatFixed(reservacion.montoAnticipo) + QStringLiteral(" (") +
                (reservacion.anticipoVerificado ? QStringLiteral("Verificado") : QStringLiteral("Pendiente")) + u')',
            bold);
    }
    // The notes bring their own separator, so without them a single line stands before the
    // farewell and not two in a row.
    if (const auto notas = textoNoVacio(reservacion.notas)) {
        out.lineAsIs(solid);
        out.line(QStringLiteral("Notas: ") + *notas);
    }
    out.lineAsIs(solid);
    out.line(QStringLiteral("Te esperamos puntualmente."), TextStyle::centered());
    out.line(QStringLiteral("Gracias por tu preferencia."), TextStyle::centered().withBold());
    // The cut has to be the last thing written, since text added after it would come out on the
    // next ticket.
    out.endingWithCut();
    return out.bytes();
}

} // namespace korvel::data
