#pragma once

#include <QString>
#include <QTime>

#include <optional>

namespace korvel::ui::b2c_tarjetas {

// A typed amount: the trimmed text read as a decimal number, kept to the centavo; none when it is not one.
std::optional<double> montoDe(const QString& texto);
// A pick-up margin chip: "15 min", "1 hr", "1.5 hr".
QString formatoMinutos(int minutos);
// The earliest pick-up time for an order placed at `ahora` with `margen` minutes, as "12:40 AM".
QString ejemploHoraRecoleccion(const QTime& ahora, int margen);
// Simultaneous reservations shown and saved: 1..50.
int capacidadLimitada(int capacidad);

} // namespace korvel::ui::b2c_tarjetas
