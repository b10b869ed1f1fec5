#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/nominas/asistencia_empleado.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

// Attendance days on the backend (`asistencias_empleados`), the two check-in procedures and the employee's
// reader code and external clock id. Calls block; a failure is logged and thrown on unchanged.
class AsistenciasRemoteDataSource {
public:
    explicit AsistenciasRemoteDataSource(std::shared_ptr<platform::BackendClient> backend);

    // Both days included, ordered by day; names and roles from the business's staff, else the profile join.
    std::vector<domain::AsistenciaEmpleado> getAsistencias(const QString& idNegocio, const QDate& desde,
                                                           const QDate& hasta,
                                                           const std::optional<QString>& idEmpleado);
    // The procedures' reply objects, as they came.
    core::json::Json registrarChecado(const QString& idEmpleado, const QString& idNegocio, const QString& metodo);
    core::json::Json registrarChecadoPorPinOQr(const QString& idNegocio, const QString& metodo, const QString& valor);
    domain::AsistenciaEmpleado guardarAsistenciaManual(const domain::AsistenciaEmpleado& asistencia);
    // Chunks of 100, one after another; a refused chunk leaves the earlier ones stored.
    int guardarAsistenciasLote(const std::vector<domain::AsistenciaEmpleado>& asistencias);
    void enrolarHuella(const QString& huellaTemplate, const QString& idEmpleado, const QString& idNegocio);
    // Never fails: when the id cannot be written, attendance control is still switched on if it can be.
    void vincularIdChecadorExterno(const QString& idChecadorExterno, const QString& idEmpleado,
                                   const QString& idNegocio);

    static constexpr int kTamanoLote = 100;

private:
    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
