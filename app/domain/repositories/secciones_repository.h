/*
 * Lists and changes the zones of a business through an abstract interface. Listing and creating
 * take the business's id, while renaming, recolouring, locking and deleting find the zone by its
 * own id alone, so name, colour, layout and lock are saved by separate calls.
 */
#pragma once

#include "app/domain/entities/mesas/seccion_area.h"

#include <QString>

#include <vector>

namespace korvel::domain {

class SeccionesRepository {
public:
    virtual ~SeccionesRepository() = default;

    virtual std::vector<SeccionArea> getSeccionesByNegocio(const QString& idNegocio) = 0;
    // The backend gives the new zone its id.
    virtual void createSeccion(const SeccionArea& seccion, const QString& idNegocio) = 0;
    virtual void renameSeccion(const QString& idSeccion, const QString& nombre) = 0;
    virtual void changeColorSeccion(const QString& idSeccion, const QString& colorHex) = 0;
    // Saves position and size.
    virtual void updateLayoutSeccion(const SeccionArea& seccion) = 0;
    virtual void updateBloqueoSeccion(const QString& idSeccion, bool bloqueado) = 0;
    virtual void deleteSeccion(const QString& idSeccion) = 0;
};

} // namespace korvel::domain
