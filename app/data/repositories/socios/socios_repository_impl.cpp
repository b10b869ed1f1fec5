/*
 * Maps partner entities to rows and back, with one backend request per operation. Create and
 * update share columnas, so both send the same columns, and both return the row as the backend
 * stored it.
 */
#include "app/data/repositories/socios/socios_repository_impl.h"

#include "app/core/utils/clock.h"

namespace korvel::data {

using core::json::Json;

namespace {

// What create and update write: the stored row's columns without its id.
Json columnas(const domain::SocioNegocio& socio) {
    Json fila = socio.toJson();
    // The id never travels in the body: a new row gets its id from the backend, and an update
    // names its row through the filter.
    fila.erase("id_socio");
    return fila;
}

} // namespace

SociosRepositoryImpl::SociosRepositoryImpl(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

std::vector<domain::SocioNegocio> SociosRepositoryImpl::getSocios(const QString& idNegocio) {
    const Json filas =
        _backend->from("socios_negocio").select("*").eq("id_negocio", idNegocio).order("nombre").execute();
    std::vector<domain::SocioNegocio> socios;
    for (const Json& fila : filas) {
        socios.push_back(domain::SocioNegocio::fromJson(fila));
    }
    // Sorted again after the backend's own ordering, so the final order follows the domain's rule
    // and not the database's collation.
    domain::ordenarPorNombre(socios);
    return socios;
}

domain::SocioNegocio SociosRepositoryImpl::crearSocio(const domain::SocioNegocio& socio) {
    return domain::SocioNegocio::fromJson(
        _backend->from("socios_negocio").insert(columnas(socio)).select("*").single());
}

domain::SocioNegocio SociosRepositoryImpl::actualizarSocio(const domain::SocioNegocio& socio) {
    Json cambios = columnas(socio);
    // Set after columnas, so it replaces any time the entity carried.
    cambios["actualizado_en"] = core::Clock::nowUtc().toString(Qt::ISODateWithMs).toStdString();
    return domain::SocioNegocio::fromJson(
        _backend->from("socios_negocio").update(cambios).eq("id_socio", socio.idSocio).select("*").single());
}

void SociosRepositoryImpl::eliminarSocio(const QString& idSocio) {
    _backend->from("socios_negocio").remove().eq("id_socio", idSocio).execute();
}

} // namespace korvel::data
