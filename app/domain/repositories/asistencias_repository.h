#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/nominas/asistencia_empleado.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// Attendance days. Calls block until answered and throw on failure.
class AsistenciasRepository {
public:
    virtual ~AsistenciasRepository() = default;

    // Days from `desde` to `hasta`, both included, ordered by day; one employee's when given and not empty.
    virtual std::vector<AsistenciaEmpleado>
    getAsistenciasPorRango(const QString& idNegocio, const QDate& desde, const QDate& hasta,
                           const std::optional<QString>& idEmpleado = std::nullopt) = 0;
    // The check-in procedures' reply objects: `ok`, `mensaje`, `empleado_id`, `empleado_nombre`, `tipo_checado`
    // ("entrada" or an exit), the states, times and minutes. The backend decides entry or exit.
    virtual core::json::Json registrarChecado(const QString& idEmpleado, const QString& idNegocio,
                                              const QString& metodo) = 0;
    // `valor` is the typed PIN or the scanned QR text; the backend finds whose it is.
    virtual core::json::Json registrarChecadoPorPinOQr(const QString& idNegocio, const QString& metodo,
                                                       const QString& valor) = 0;
    // Never throws: without the id, attendance control is still switched on where it can be.
    virtual void vincularIdChecadorExterno(const QString& idChecadorExterno, const QString& idEmpleado,
                                           const QString& idNegocio) = 0;
    virtual void enrolarHuella(const QString& huellaTemplate, const QString& idEmpleado, const QString& idNegocio) = 0;
    // Replaces the stored day of the same business, employee and date; returns the stored row.
    virtual AsistenciaEmpleado guardarAsistenciaManual(const AsistenciaEmpleado& asistencia) = 0;
    // In batches of 100 with the same replacement rule; returns how many were sent.
    virtual int guardarAsistenciasLote(const std::vector<AsistenciaEmpleado>& asistencias) = 0;
};

} // namespace korvel::domain
