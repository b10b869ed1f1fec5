#pragma once

#include "app/domain/entities/erp/erp_recordatorio.h"
#include "app/domain/entities/erp/pago_habitual.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::test {

// Tuesday 10 March 2026, the fixed "today" of the reminders' tables.
inline const QDate kHoyRecordatorios{2026, 3, 10};

// A pending reminder of business "n1" due `dias` days from kHoyRecordatorios (local midnight, as loaded).
inline domain::ErpRecordatorio recordatorioDe(const QString& id, int dias, const QString& estado = "pendiente",
                                              const QString& prioridad = "media") {
    domain::ErpRecordatorio r;
    r.idRecordatorio = id;
    r.idNegocio = QStringLiteral("n1");
    r.titulo = QStringLiteral("Recordatorio ") + id;
    r.tipo = QStringLiteral("servicio");
    r.prioridad = prioridad;
    r.estado = estado;
    r.fechaLimite = QDateTime(kHoyRecordatorios.addDays(dias), QTime(0, 0));
    return r;
}

// An active recurring payment of business "n1" due `dias` days from kHoyRecordatorios.
inline domain::PagoHabitual pagoDe(const QString& id, int dias, int recordatorioDias = 3, bool activo = true) {
    domain::PagoHabitual p;
    p.idPagoHabitual = id;
    p.idNegocio = QStringLiteral("n1");
    p.nombre = QStringLiteral("Pago ") + id;
    p.proximaFecha = QDateTime(kHoyRecordatorios.addDays(dias), QTime(0, 0));
    p.recordatorioDiasAntes = recordatorioDias;
    p.activo = activo;
    return p;
}

inline std::vector<QString> idsDe(const std::vector<domain::ErpRecordatorio>& lista) {
    std::vector<QString> ids;
    for (const auto& r : lista) {
        ids.push_back(r.idRecordatorio);
    }
    return ids;
}

} // namespace korvel::test
