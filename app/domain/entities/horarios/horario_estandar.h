#pragma once

#include <QString>

namespace korvel::domain {

// One opening range of one weekday; a weekday may have several ranges or none (closed all day).
// A range never crosses midnight.
struct HorarioEstandar {
    int diaSemana = 1;    // 1 Monday ... 7 Sunday
    QString horaApertura; // "HH:mm:ss" ("HH:mm" also reads)
    QString horaCierre;

    // Seconds since midnight of a time text; throws FormatException when it does not read.
    static int _parseTimeToSeconds(const QString& hora);
};

} // namespace korvel::domain
