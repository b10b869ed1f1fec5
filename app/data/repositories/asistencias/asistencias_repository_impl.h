/*
 * Declares the attendance repository as a thin layer over one shared remote data source, which is
 * its only state. The interface's callers stay independent of that source, and any rule about
 * punches has to live on one side or the other of this class.
 */
#pragma once

#include "app/data/datasources/remote/asistencias_remote_data_source.h"
#include "app/domain/repositories/asistencias_repository.h"

#include <memory>

namespace korvel::data {

// Attendance straight from the backend: every call goes to the data source as it is.
class AsistenciasRepositoryImpl : public domain::AsistenciasRepository {
public:
    // The pointer is used without a check in every method, so it must not be null.
    explicit AsistenciasRepositoryImpl(std::shared_ptr<AsistenciasRemoteDataSource> remote);

    std::vector<domain::AsistenciaEmpleado>
    getAsistenciasPorRango(const QString& idNegocio, const QDate& desde, const QDate& hasta,
                           const std::optional<QString>& idEmpleado = std::nullopt) override;
    // The answer is handed on as raw JSON, so its keys are an agreement between the data source
    // and the caller.
    core::json::Json registrarChecado(const QString& idEmpleado, const QString& idNegocio,
                                      const QString& metodo) override;
    core::json::Json registrarChecadoPorPinOQr(const QString& idNegocio, const QString& metodo,
                                               const QString& valor) override;
    void vincularIdChecadorExterno(const QString& idChecadorExterno, const QString& idEmpleado,
                                   const QString& idNegocio) override;
    void enrolarHuella(const QString& huellaTemplate, const QString& idEmpleado, const QString& idNegocio) override;
    domain::AsistenciaEmpleado guardarAsistenciaManual(const domain::AsistenciaEmpleado& asistencia) override;
    int guardarAsistenciasLote(const std::vector<domain::AsistenciaEmpleado>& asistencias) override;

private:
    std::shared_ptr<AsistenciasRemoteDataSource> _remote;
};

} // namespace korvel::data
