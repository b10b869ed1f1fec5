#pragma once

#include <QDateTime>
#include <QString>

namespace korvel::domain {

// Dated exception to the weekly hours; only its calendar days count.
struct ExcepcionHorario {
    QString idExcepcion;
    QDateTime fechaInicio;
    QDateTime fechaFin; // included
    bool estaCerrado = true;

    // Whether the exception covers the calendar day of fecha (both ends included).
    bool aplicaAFecha(const QDateTime& fecha) const;
};

} // namespace korvel::domain
