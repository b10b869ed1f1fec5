#pragma once

#include "app/domain/entities/erp/erp_recordatorio.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui {

// The reminders screen's four filters.
struct FiltrosRecordatorios {
    // "pendientes", "urgentes", "hoy", "todos" or "completados"; any other value reads as "pendientes".
    QString estado = QStringLiteral("pendientes");
    // A `tipo`, or "todos"; none or empty: every type.
    std::optional<QString> tipo;
    QString busqueda;
    // A group id; none or empty: every group.
    std::optional<QString> grupo;
};

// The reminders of `lista` that pass the group, type, search and status filters, in their order. Due dates count
// from `hoy`.
std::vector<domain::ErpRecordatorio> filtrarRecordatorios(const std::vector<domain::ErpRecordatorio>& lista,
                                                          const FiltrosRecordatorios& filtros, const QDate& hoy);
bool pasaFiltros(const domain::ErpRecordatorio& r, const FiltrosRecordatorios& filtros, const QDate& hoy);

// The figures of the reminders screen and the drawer, over a whole list.
struct ConteosRecordatorios {
    int pendientes = 0;
    int venceHoy = 0;
    int vencidos = 0;
    int altaPrioridad = 0;
    int completados = 0;
    // The suggested amounts above 0 of the pending reminders, summed to the centavo.
    double totalMontoPendiente = 0.0;
};
ConteosRecordatorios contarRecordatorios(const std::vector<domain::ErpRecordatorio>& lista, const QDate& hoy);

} // namespace korvel::ui
