/*
 * Serves a floor plan's areas and sections from the backend and keeps a copy of each on the
 * device. A list read first makes sure the copy belongs to the requested business, then replaces
 * it whole with the fetched rows; the copy is the answer only when that work throws. Writes have
 * no such fallback: the backend call goes first, and if it throws, the copy stays as it was and
 * the caller gets the exception.
 */
#include "app/data/repositories/mesas/supabase_areas_repository.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/data/models/local/mesa_cache.h"
#include "app/data/models/mesas/area_mesa_dto.h"
#include "app/data/models/mesas/seccion_area_model.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/local_store/local_collection.h"
#include "app/platform/local_store/local_store.h"

#include <QDebug>

#include <algorithm>

namespace korvel::data {

namespace json = core::json;
using domain::AreaMesa;
using domain::SeccionArea;
using platform::LocalCollection;
using platform::LocalQuery;

namespace {

QString texto(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

} // namespace

// The preference key must differ from the one for sections. With a shared key, clearing the areas
// for business B would also mark the sections as B's, and after a restart A's sections would pass
// as B's.
SupabaseAreasRepository::SupabaseAreasRepository(std::shared_ptr<platform::BackendClient> backend,
                                                 platform::LocalStore& store,
                                                 std::shared_ptr<platform::Preferences> preferences)
    : _backend(std::move(backend)), _store(store),
      _negocio(QStringLiteral("mesas/negocio_cache_areas"), std::move(preferences)) {}

std::vector<AreaMesa> SupabaseAreasRepository::getAreasByNegocio(const QString& idNegocio) {
    LocalCollection<AreaMesaCache> cache(_store);
    // Runs before the fetch because the cached rows carry no business id: if the fetch then fails,
    // the fallback below can't return another business's areas.
    _negocio.asegurar(idNegocio, cache);
    try {
        const json::Json filas = _backend->from("areas_mesas")
                                     .select("*")
                                     .eq("id_negocio", idNegocio)
                                     .eq("activa", true)
                                     .order("orden")
                                     .execute();
        std::vector<AreaMesa> areas;
        std::vector<AreaMesaCache> filasCache;
        for (const auto& fila : filas) {
            areas.push_back(AreaMesaDto::fromJson(fila).toDomain());
            filasCache.push_back(AreaMesaCache::fromEntity(areas.back()));
        }
        // The empty query covers the whole collection, so areas gone from the backend leave the
        // copy too, and an empty answer empties it. It runs after the loop, so a row that fails to
        // parse halfway leaves the old copy whole.
        cache.replaceWhere(LocalQuery{}, filasCache);
        return areas;
    } catch (const std::exception& error) {
        // Reached by any std::exception, not just a lost connection; a row that can't be converted
        // also ends up here. The read then goes on with the copy instead of failing.
        qWarning().noquote() << QStringLiteral(
                                    "[AreasRepository] fallo remoto en getAreasByNegocio, usando caché local: ") +
                                    texto(error);
    }
    std::vector<AreaMesa> areas;
    for (const auto& fila : cache.where()) {
        // The backend query filters and sorts, but the copy must do both itself: deleteArea leaves
        // its row there with `activa` false.
        if (fila.activa) {
            areas.push_back(fila.toEntity());
        }
    }
    // Stable, so areas with an equal `orden` keep the order the copy gave them.
    std::stable_sort(areas.begin(), areas.end(),
                     [](const AreaMesa& a, const AreaMesa& b) { return a.orden < b.orden; });
    return areas;
}

// The business id is added by hand from the argument. What is cached and returned is the row as
// the backend stored it, not the `area` passed in.
AreaMesa SupabaseAreasRepository::createArea(const AreaMesa& area, const QString& idNegocio) {
    json::Json fila = AreaMesaDto::fromDomain(area).toJson();
    fila["id_negocio"] = json::text(idNegocio);
    const AreaMesa creada =
        AreaMesaDto::fromJson(_backend->from("areas_mesas").insert(fila).select("*").single()).toDomain();
    LocalCollection<AreaMesaCache>(_store).put(AreaMesaCache::fromEntity(creada));
    return creada;
}

void SupabaseAreasRepository::updateArea(const AreaMesa& area) {
    _backend->from("areas_mesas").update(AreaMesaDto::fromDomain(area).toJson()).eq("id_area", area.id).execute();
    LocalCollection<AreaMesaCache>(_store).put(AreaMesaCache::fromEntity(area));
}

// A soft delete: the row stays on both sides with `activa` false, and getAreasByNegocio leaves it
// out.
void SupabaseAreasRepository::deleteArea(const QString& idArea) {
    _backend->from("areas_mesas").update({{"activa", false}}).eq("id_area", idArea).execute();
    LocalCollection<AreaMesaCache> cache(_store);
    // A throwaway row holding just the id serves to work out the local key. An area that was never
    // cached is left alone.
    if (auto fila = cache.byId(AreaMesaCache{idArea}.isarId())) {
        fila->activa = false;
        cache.put(*fila);
    }
}

SupabaseSeccionesRepository::SupabaseSeccionesRepository(std::shared_ptr<platform::BackendClient> backend,
                                                         platform::LocalStore& store,
                                                         std::shared_ptr<platform::Preferences> preferences)
    : _backend(std::move(backend)), _store(store),
      _negocio(QStringLiteral("mesas/negocio_cache_secciones"), std::move(preferences)) {}

// Same path as the areas, but with no active flag and no sorting: the sections come in whatever
// order the backend or the copy gives them.
std::vector<SeccionArea> SupabaseSeccionesRepository::getSeccionesByNegocio(const QString& idNegocio) {
    LocalCollection<SeccionCache> cache(_store);
    _negocio.asegurar(idNegocio, cache);
    try {
        const json::Json filas = _backend->from("secciones_areas").select("*").eq("id_negocio", idNegocio).execute();
        std::vector<SeccionArea> secciones;
        std::vector<SeccionCache> filasCache;
        for (const auto& fila : filas) {
            secciones.push_back(SeccionAreaModel::fromJson(fila));
            filasCache.push_back(SeccionCache::fromEntity(secciones.back()));
        }
        cache.replaceWhere(LocalQuery{}, filasCache);
        return secciones;
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("[SeccionesRepository] Error al obtener secciones REST: ") +
                                    texto(error);
    }
    std::vector<SeccionArea> secciones;
    for (const auto& fila : cache.where()) {
        secciones.push_back(fila.toEntity());
    }
    return secciones;
}

// Only the new id is asked back, so the cached row is the caller's section with that id put in.
// Nothing is returned; a caller that needs the id has to read the list again.
void SupabaseSeccionesRepository::createSeccion(const SeccionArea& seccion, const QString& idNegocio) {
    const json::Json creada = _backend->from("secciones_areas")
                                  .insert(SeccionAreaModel::toJson(seccion, idNegocio))
                                  .select("id_seccion")
                                  .single();
    SeccionArea guardada = seccion;
    guardada.id = json::requiredText(creada, "id_seccion");
    LocalCollection<SeccionCache>(_store).put(SeccionCache::fromEntity(guardada));
}

// Changes one cached row in place, keeping its other fields, and does nothing when the section is
// not cached. Callers run it after their backend update, so a failed update never reaches the
// copy.
template <class Cambio>
void SupabaseSeccionesRepository::cambiarCache(const QString& idSeccion, Cambio cambio) {
    LocalCollection<SeccionCache> cache(_store);
    if (auto fila = cache.byId(SeccionCache{idSeccion}.isarId())) {
        cambio(*fila);
        cache.put(*fila);
    }
}

void SupabaseSeccionesRepository::renameSeccion(const QString& idSeccion, const QString& nombre) {
    _backend->from("secciones_areas").update({{"nombre", json::text(nombre)}}).eq("id_seccion", idSeccion).execute();
    cambiarCache(idSeccion, [&](SeccionCache& fila) { fila.nombre = nombre; });
}

void SupabaseSeccionesRepository::changeColorSeccion(const QString& idSeccion, const QString& colorHex) {
    _backend->from("secciones_areas")
        .update({{"color_hex", json::text(colorHex)}})
        .eq("id_seccion", idSeccion)
        .execute();
    cambiarCache(idSeccion, [&](SeccionCache& fila) { fila.colorHex = colorHex; });
}

void SupabaseSeccionesRepository::updateBloqueoSeccion(const QString& idSeccion, bool bloqueado) {
    _backend->from("secciones_areas").update({{"bloqueado", bloqueado}}).eq("id_seccion", idSeccion).execute();
    cambiarCache(idSeccion, [&](SeccionCache& fila) { fila.bloqueado = bloqueado; });
}

// Four geometry columns go to the backend, but the whole `seccion` replaces the cached row. It
// must therefore carry the current name, colour and lock as well, or the copy will differ from the
// backend until the next successful read.
void SupabaseSeccionesRepository::updateLayoutSeccion(const SeccionArea& seccion) {
    _backend->from("secciones_areas")
        .update({{"pos_x", json::real(seccion.posX)},
                 {"pos_y", json::real(seccion.posY)},
                 {"ancho", json::real(seccion.ancho)},
                 {"alto", json::real(seccion.alto)}})
        .eq("id_seccion", seccion.id)
        .execute();
    LocalCollection<SeccionCache>(_store).put(SeccionCache::fromEntity(seccion));
}

// Unlike an area, a section is really removed, from the backend first and then from the copy.
void SupabaseSeccionesRepository::deleteSeccion(const QString& idSeccion) {
    _backend->from("secciones_areas").remove().eq("id_seccion", idSeccion).execute();
    LocalCollection<SeccionCache>(_store).deleteById(SeccionCache{idSeccion}.isarId());
}

} // namespace korvel::data
