#pragma once

#include "app/domain/entities/modulos/configuracion_modulos.h"

#include <QString>

#include <functional>

namespace korvel::domain {

// Storage of a business's module switches. Calls block until answered.
class ModulosRepository {
public:
    virtual ~ModulosRepository() = default;

    // The device's copy when it reads, else the business row's (kept as the copy), else the default.
    virtual ConfiguracionModulos getConfiguracion(const QString& idNegocio) = 0;
    // A change of one value, e.g. one switch set to on. `vista` is the configuration the user saw.
    using CambioModulos = std::function<void(ConfiguracionModulos&)>;
    // Writes `vista` with `cambio` applied (the map with the slot length and capacity columns), only while the
    // row still holds what `vista` holds; on a miss the change is applied again to the row's fresh values, up
    // to three tries. Then the device's copy. Returns the configuration written; throws on failure.
    virtual ConfiguracionModulos guardarCambio(const QString& idNegocio, const ConfiguracionModulos& vista,
                                               const CambioModulos& cambio) = 0;
    // The business row's configuration (the default when it holds none); a backend failure throws.
    virtual ConfiguracionModulos refrescarConfiguracionRemota(const QString& idNegocio) = 0;
};

} // namespace korvel::domain
