#pragma once

#include "app/domain/entities/actividad/registro_actividad.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

class RegistroActividadRepository {
public:
    virtual ~RegistroActividadRepository() = default;

    // Stores the entry; when the backend cannot take it the entry is queued and sent later, never failing.
    virtual void registrarActividad(const RegistroActividad& registro) = 0;
    // The business's entries, newest first, at most `limit`, within [desde, hasta] when given.
    virtual std::vector<RegistroActividad> getRegistros(const QString& idNegocio, int limit,
                                                        const std::optional<QDateTime>& desde = std::nullopt,
                                                        const std::optional<QDateTime>& hasta = std::nullopt) = 0;
};

} // namespace korvel::domain
