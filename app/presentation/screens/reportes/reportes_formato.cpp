/*
 * Turns report values into the Spanish text and figures shown on the cards and the chart, using
 * pure functions that keep no state of their own beyond one constant locale. The range ids tested
 * here are the same ones the chart card's segments send.
 */
#include "app/presentation/screens/reportes/reportes_formato.h"

#include "app/core/utils/dia_negocio.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"

#include <QLocale>

#include <cmath>

namespace korvel::ui::reportes {

QString subtituloRango(const QString& rango) {
    if (rango == u"1d") {
        return QStringLiteral("Últimas 24 horas");
    }
    if (rango == u"1w") {
        return QStringLiteral("Últimos 7 días");
    }
    if (rango == u"1m") {
        return QStringLiteral("Últimos 30 días");
    }
    if (rango == u"1y") {
        return QStringLiteral("Último año");
    }
    return QStringLiteral("Historial completo");
}

QString fechaPunto(const QDateTime& instante, const QString& rango) {
    // Built once and fixed to Mexican Spanish, so the month names do not depend on the system's
    // language.
    static const QLocale mx(QLocale::Spanish, QLocale::Mexico);
    // The slots are the sales day's hours, days and months, whatever the device's zone.
    const QDateTime reloj = instante.toOffsetFromUtc(static_cast<int>(-core::dia_negocio::kDesfaseSegundos));
    QString patron;
    if (rango == u"1d") {
        patron = QStringLiteral("dd MMM, hh:mm ap");
    } else if (rango == u"1w") {
        // The "00" is literal text, not minutes: 14:37 reads as 02:00 p. m. here, but as 02:37 p.
        // m. under "1d".
        patron = QStringLiteral("ddd, dd MMM hh:00 ap");
    } else if (rango == u"1m") {
        patron = QStringLiteral("dd MMM, yyyy");
    } else {
        // Covers "1y", "all" and any unknown range.
        patron = QStringLiteral("MMMM yyyy");
    }
    // Qt's es_MX markers carry no-break spaces; plain ones read the same and wrap the same.
    return mx.toString(reloj, patron).replace(QChar(0x202F), u' ').replace(QChar(0x00A0), u' ');
}

QString formatCantidad(double cantidad) {
    return core::formatCantidad(cantidad);
}

double ticketPromedio(double ingresoNeto, int ventas) {
    // Zero or negative counts return early, which avoids a division by zero.
    if (ventas <= 0) {
        return 0.0;
    }
    return core::alCentavo(ingresoNeto / ventas);
}

} // namespace korvel::ui::reportes
