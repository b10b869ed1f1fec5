#pragma once

#include <QChar>
#include <QDate>
#include <QString>

namespace korvel::domain {

// An attendance day as the backend stores it and the week keys it: "2026-03-09", from the local calendar day.
inline QString textoFechaAsistencia(const QDate& dia) {
    const QChar cero(u'0');
    return QStringLiteral("%1-%2-%3")
        .arg(dia.year(), 4, 10, cero)
        .arg(dia.month(), 2, 10, cero)
        .arg(dia.day(), 2, 10, cero);
}

} // namespace korvel::domain
