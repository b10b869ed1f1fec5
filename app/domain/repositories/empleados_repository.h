#pragma once

#include "app/domain/entities/empleados/empleado.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// Storage of a business's staff. Calls block until answered and throw on failure.
class EmpleadosRepository {
public:
    virtual ~EmpleadosRepository() = default;

    // May answer from the device's copy and refresh it in the background.
    virtual std::vector<Empleado> getEmpleados(const QString& idNegocio) = 0;
    // From the backend, replacing the copy; the copy when the backend fails and one exists.
    virtual std::vector<Empleado> refreshEmpleados(const QString& idNegocio) = 0;
    virtual void guardarEmpleado(const Empleado& empleado, const QString& idNegocio) = 0;
    virtual void darDeBajaEmpleado(const QString& idEmpleado, const QString& idNegocio) = 0;
    // Limited to the business when its id is given and not empty.
    virtual void actualizarEstadoAcceso(const QString& idEmpleado, bool estadoAcceso,
                                        const std::optional<QString>& idNegocio = std::nullopt) = 0;
};

} // namespace korvel::domain
