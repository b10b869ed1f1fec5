/*
 * Builds the ESC/POS bytes of a payroll receipt: heading, employee data, earnings, deductions, net
 * pay, loan state and a signature area, in that order. The small helpers above the method format
 * amounts and lay out rows, and one TicketWriter collects the bytes. Totals, net pay and loan
 * balances are printed as received, not calculated, so the caller must pass figures that agree.
 */
#include "app/data/services/printing/ticket_nomina_helper.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/data/services/printing/ticket_writer.h"

namespace korvel::data {

namespace {

using platform::escpos::Column;
using platform::escpos::PaperSize;
using platform::escpos::TextStyle;

// The rules are 32 characters long on either paper width, so they are printed centred instead of
// being stretched to the line.
const QString kGuiones(32, u'-');
const QString kIguales(32, u'=');
const QString kFirma(32, u'_');

QString monto(double pesos) {
    return core::formatMoney(pesos);
}

// Expects the deduction as a positive amount; the minus sign is added here, so a negative input
// would get a second sign source.
QString menos(double pesos) {
    return u'-' + core::formatMoney(pesos);
}

// Decides whether an optional row appears. Zero and negative amounts both count as absent.
bool presente(double pesos) {
    return core::compararMontos(pesos, 0.0) > 0;
}

// Label and value share the row 7 to 5, with the value aligned right so the amounts form a column.
void fila(TicketWriter& out, const QString& etiqueta, const QString& valor, bool negrita = false) {
    out.rowAsIs(
        {Column{etiqueta, 7, TextStyle{}.withBold(negrita)}, Column{valor, 5, TextStyle::right().withBold(negrita)}});
}

} // namespace

QByteArray TicketNominaHelper::generarBytesReciboNomina(const QString& nombreNegocio, const domain::Nomina& n,
                                                        int anchoPapelMm, double deudaAnterior, double deudaRestante) {
    // Only exactly 80 selects the wide paper; any other number, 0 included, gives 58 mm.
    TicketWriter out(anchoPapelMm == 80 ? PaperSize::mm80 : PaperSize::mm58);
    const TextStyle centrada = TextStyle::centered();
    const TextStyle centradaNegrita = TextStyle::centered().withBold();
    const TextStyle negrita = TextStyle{}.withBold();

    out.reset();
    out.lineAsIs(nombreNegocio.toUpper(), centradaNegrita);
    if (n.nombre && !n.nombre->trimmed().isEmpty()) {
        out.lineAsIs(QStringLiteral("UNIDAD: ") + n.nombre->toUpper(), centradaNegrita);
    }
    out.lineAsIs(kGuiones, centrada);
    out.lineAsIs(QStringLiteral("RECIBO DE NÓMINA"), TextStyle::centered().withBold().sized(2, 1));
    out.lineAsIs(kGuiones, centrada);
    // The labels in this block are padded to 13 characters, so the values start in the same
    // column: "PUESTO:" has 7 and takes 6 spaces. A new label needs the same padding.
    out.lineAsIs(QStringLiteral("COLABORADOR: ") + n.nombreEmpleado, negrita);
    if (n.telefono && !n.telefono->trimmed().isEmpty()) {
        out.lineAsIs(QStringLiteral("TELÉFONO:    ") + *n.telefono);
    }
    if (n.rol && !n.rol->trimmed().isEmpty()) {
        out.lineAsIs(QStringLiteral("PUESTO:      ") + n.rol->toUpper());
    }
    const QString formatoDia = QStringLiteral("dd/MM/yyyy");
    out.lineAsIs(QStringLiteral("PERÍODO:     ") + n.fechaInicio.toLocalTime().toString(formatoDia) +
                 QStringLiteral(" al ") + n.fechaFin.toLocalTime().toString(formatoDia));
    out.lineAsIs(QStringLiteral("FECHA PAGO:  ") +
                 n.fechaPago.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    out.lineAsIs(kIguales, centrada);

    out.lineAsIs(QStringLiteral("PERCEPCIONES:"), negrita);
    // Base pay and the totals are always shown, while the extras appear only when positive. A
    // hidden extra does not change the total, which comes from the payroll record.
    fila(out, QStringLiteral("Sueldo Base:"), monto(n.sueldoBase));
    if (presente(n.propinas)) {
        fila(out, QStringLiteral("Propinas POS:"), monto(n.propinas));
    }
    if (presente(n.bonoPuntualidad)) {
        fila(out, QStringLiteral("Bono Puntualidad:"), monto(n.bonoPuntualidad));
    }
    if (presente(n.percepcionesExtra)) {
        fila(out, QStringLiteral("Bonos / Extra:"), monto(n.percepcionesExtra));
    }
    fila(out, QStringLiteral("TOTAL PERCEPCIONES:"), monto(n.totalPercepciones), true);
    out.lineAsIs(kGuiones, centrada);

    out.lineAsIs(QStringLiteral("DEDUCCIONES:"), negrita);
    if (presente(n.deduccionPrestamos)) {
        fila(out, QStringLiteral("Deducción Préstamo:"), menos(n.deduccionPrestamos));
    }
    if (presente(n.deduccionesExtra)) {
        fila(out, QStringLiteral("Otras Retenciones:"), menos(n.deduccionesExtra));
    }
    fila(out, QStringLiteral("TOTAL DEDUCCIONES:"), menos(n.totalDeducciones), true);
    out.lineAsIs(kIguales, centrada);

    const TextStyle neto = TextStyle{}.withBold().sized(2, 1);
    // The net amount is enlarged like its label, so the row is split 6 and 6 to give the figure
    // more room than the 5 of a normal row.
    out.rowAsIs({Column{QStringLiteral("NETO RECIBIDO:"), 6, neto},
                 Column{monto(n.sueldoNeto), 6, TextStyle::right().withBold().sized(2, 1)}});
    out.lineAsIs(QStringLiteral("MÉTODO DE PAGO: ") + n.metodoPago.toUpper());
    out.lineAsIs(kGuiones, centrada);

    out.lineAsIs(QStringLiteral("ESTADO DE PRÉSTAMO / CRÉDITO:"), negrita);
    // Either amount brings in both rows, so the balance can be followed: 1000 before, 200
    // deducted, 800 left. The remaining balance below is printed even when there is no loan.
    if (presente(deudaAnterior) || presente(n.deduccionPrestamos)) {
        fila(out, QStringLiteral("Préstamo anterior:"), monto(deudaAnterior));
        fila(out, QStringLiteral("Descuento nómina:"), menos(n.deduccionPrestamos));
    }
    fila(out, QStringLiteral("RESTA PRÉSTAMO:"), monto(deudaRestante), true);
    if (n.notas && !n.notas->trimmed().isEmpty()) {
        out.lineAsIs(QStringLiteral("NOTAS: ") + *n.notas);
    }
    // The blank lines leave room to sign above the rule; those after the name separate it from the
    // cut.
    out.feed(2);
    out.lineAsIs(kFirma, centrada);
    out.lineAsIs(QStringLiteral("FIRMA DE CONFORMIDAD"), centradaNegrita);
    out.lineAsIs(n.nombreEmpleado, centrada);
    out.feed(2);
    out.append(out.generator().cut());
    return out.bytes();
}

} // namespace korvel::data
