/*
 * Declares two repositories built alike, one for areas and one for sections. Each combines the
 * backend, a shared local store and its own record of which business the cached rows belong to.
 * Reads can fall back to the store, while writes need the backend.
 */
#pragma once

#include "app/data/repositories/mesas/plano_cache_negocio.h"
#include "app/domain/repositories/areas_repository.h"
#include "app/domain/repositories/secciones_repository.h"

#include <memory>

namespace korvel::platform {
// Forward declarations are enough here, as the classes hold only a pointer and a reference to
// these types.
class BackendClient;
class LocalStore;
} // namespace korvel::platform

namespace korvel::data {

// Dining areas: the backend first, the local copy when it cannot be reached.
class SupabaseAreasRepository : public domain::AreasRepository {
public:
    // `store` is kept by reference and must outlive the repository. Without `preferences` the
    // owner is known only in memory, so the first read after each start empties the copy before
    // fetching.
    SupabaseAreasRepository(std::shared_ptr<platform::BackendClient> backend, platform::LocalStore& store,
                            std::shared_ptr<platform::Preferences> preferences = nullptr);

    std::vector<domain::AreaMesa> getAreasByNegocio(const QString& idNegocio) override;
    domain::AreaMesa createArea(const domain::AreaMesa& area, const QString& idNegocio) override;
    void updateArea(const domain::AreaMesa& area) override;
    // Marks the area inactive instead of removing its row.
    void deleteArea(const QString& idArea) override;

private:
    std::shared_ptr<platform::BackendClient> _backend;
    platform::LocalStore& _store;
    PlanoCacheNegocio _negocio;
};

// Coloured sections drawn on an area's plan: the backend first, the local copy when it cannot be reached.
class SupabaseSeccionesRepository : public domain::SeccionesRepository {
public:
    SupabaseSeccionesRepository(std::shared_ptr<platform::BackendClient> backend, platform::LocalStore& store,
                                std::shared_ptr<platform::Preferences> preferences = nullptr);

    std::vector<domain::SeccionArea> getSeccionesByNegocio(const QString& idNegocio) override;
    void createSeccion(const domain::SeccionArea& seccion, const QString& idNegocio) override;
    void renameSeccion(const QString& idSeccion, const QString& nombre) override;
    void changeColorSeccion(const QString& idSeccion, const QString& colorHex) override;
    void updateLayoutSeccion(const domain::SeccionArea& seccion) override;
    void updateBloqueoSeccion(const QString& idSeccion, bool bloqueado) override;
    void deleteSeccion(const QString& idSeccion) override;

private:
    // Applies `cambio` to the cached row of one section. The body is in the .cpp, so only code
    // there can instantiate it.
    template <class Cambio>
    void cambiarCache(const QString& idSeccion, Cambio cambio);

    std::shared_ptr<platform::BackendClient> _backend;
    platform::LocalStore& _store;
    PlanoCacheNegocio _negocio;
};

} // namespace korvel::data
