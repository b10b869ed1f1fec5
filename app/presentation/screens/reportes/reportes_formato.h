#pragma once

#include <QDateTime>
#include <QString>

namespace korvel::ui::reportes {

// "Últimas 24 horas", "Últimos 7 días", "Últimos 30 días", "Último año"; any other range "Historial completo".
QString subtituloRango(const QString& rango);
// A chart point's time for its tooltip, on the sales day's clock: "1d" "19 dic., 02:00 p. m.", "1w"
// "sáb., 19 dic. 02:00 p. m." (the hour alone), "1m" "19 dic., 2026", any other range "diciembre 2026".
QString fechaPunto(const QDateTime& instante, const QString& rango);
// Units sold: 3 as "3", 2.5 as "2.50".
QString formatCantidad(double cantidad);
// Net income per sale, 0 without sales.
double ticketPromedio(double ingresoNeto, int ventas);

} // namespace korvel::ui::reportes
