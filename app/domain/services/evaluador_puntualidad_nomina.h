#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/erp/erp_configuracion.h"
#include "app/domain/entities/nominas/asistencia_empleado.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// Whether an employee earned the punctuality bonus of a pay period, and the counts behind it.
struct EvaluacionPuntualidad {
    bool reglaActiva = false;
    double montoBonoConfigurado = 0.0;
    double bonoGanado = 0.0;
    bool bonoPerdido = false;
    int diasAsistidos = 0;
    int diasPuntuales = 0;
    int retardos = 0;
    int faltas = 0;
    int diasDescanso = 0;
    int diasJustificados = 0;
    int diasSinSalida = 0;
    int minutosRetardoTotal = 0;
    int minutosExtraTotal = 0;
    int minutosTrabajadosTotal = 0;
    QString motivo;

    // The form stored with the payroll as its attendance summary; the keys in this order.
    core::json::Json toAuditJson() const;
};

// Pure: reads the rows of `empleado` only, counts the days from `inicio` to `fin` (never past today).
class EvaluadorPuntualidadNomina {
public:
    EvaluadorPuntualidadNomina() = delete;

    static EvaluacionPuntualidad evaluar(const std::vector<AsistenciaEmpleado>& asistencias,
                                         const std::optional<ErpConfiguracion>& configuracion, const Empleado& empleado,
                                         const QDateTime& fin, const QDateTime& inicio);
    // The same for each of `empleados` (in their order), reading the rows once.
    static std::vector<EvaluacionPuntualidad> evaluarTodos(const std::vector<AsistenciaEmpleado>& asistencias,
                                                           const std::optional<ErpConfiguracion>& configuracion,
                                                           const std::vector<Empleado>& empleados, const QDateTime& fin,
                                                           const QDateTime& inicio);

private:
    // `filas`: the employee's rows, in the list's order.
    static EvaluacionPuntualidad evaluarFilas(const std::vector<const AsistenciaEmpleado*>& filas,
                                              const std::optional<ErpConfiguracion>& configuracion,
                                              const Empleado& empleado, const QDate& fin, const QDate& inicio,
                                              const QDate& hoy);
};

} // namespace korvel::domain
