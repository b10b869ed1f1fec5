#pragma once

#include "app/domain/entities/modulos/configuracion_modulos.h"

#include <QString>

namespace korvel::domain {

// Storage of a business's module switches. Calls block until answered.
class ModulosRepository {
public:
    virtual ~ModulosRepository() = default;

    // The device's copy when it reads, else the business row's (kept as the copy), else the default.
    virtual ConfiguracionModulos getConfiguracion(const QString& idNegocio) = 0;
    // Writes the map with the slot length and capacity columns, then the device's copy.
    virtual void guardarConfiguracion(const QString& idNegocio, const ConfiguracionModulos& configuracion) = 0;
    // The business row's configuration (the default when it holds none); a backend failure throws.
    virtual ConfiguracionModulos refrescarConfiguracionRemota(const QString& idNegocio) = 0;
};

} // namespace korvel::domain
