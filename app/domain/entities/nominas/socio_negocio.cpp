/*
 * Converts a partner between JSON and a typed value and sorts lists of partners by name. Reading
 * is lenient with texts and the creation date but strict with the commission, the active switch
 * and the id lists.
 */
#include "app/domain/entities/nominas/socio_negocio.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

#include <algorithm>

namespace korvel::domain {

using namespace core::json;

SocioNegocio SocioNegocio::fromJson(const Json& json) {
    SocioNegocio s;
    s.idSocio = optTextForm(json, "id_socio").value_or(QString());
    s.idNegocio = optTextForm(json, "id_negocio").value_or(QString());
    s.nombre = optTextForm(json, "nombre").value_or(QString());
    s.porcentajeComision = numberOr(json, "porcentaje_comision", 0);
    s.telefono = optTextForm(json, "telefono");
    s.activo = flagOr(json, "activo", true);
    s.idsCategorias = textFormList(json, "ids_categorias");
    s.idsProductosExcluidos = textFormList(json, "ids_productos_excluidos");
    s.idsProductosAdicionales = textFormList(json, "ids_productos_adicionales");
    // Only a format error is swallowed; creadoEn then stays empty, just as when the key is absent.
    if (const auto creado = optTextForm(json, "creado_en")) {
        try {
            s.creadoEn = parseIsoDateTime(*creado, false);
        } catch (const core::FormatError&) {
            // An unreadable creation time is left out rather than failing the partner.
        }
    }
    return s;
}

// Since the creation time is left out, a partner written here and read back has an empty creadoEn.
Json SocioNegocio::toJson() const {
    Json out;
    out["id_socio"] = text(idSocio);
    out["id_negocio"] = text(idNegocio);
    out["nombre"] = text(nombre);
    out["porcentaje_comision"] = real(porcentajeComision);
    out["telefono"] = textOrNull(telefono);
    out["activo"] = activo;
    out["ids_categorias"] = textList(idsCategorias);
    out["ids_productos_excluidos"] = textList(idsProductosExcluidos);
    out["ids_productos_adicionales"] = textList(idsProductosAdicionales);
    return out;
}

void ordenarPorNombre(std::vector<SocioNegocio>& socios) {
    // The stable sort is what keeps partners with equal names in their incoming order. Comparison
    // is by code unit, so "Zoe" comes before "ana" (90 against 97).
    std::stable_sort(socios.begin(), socios.end(),
                     [](const SocioNegocio& a, const SocioNegocio& b) { return a.nombre < b.nombre; });
}

} // namespace korvel::domain
