/*
 * Converts catalogue rows between JSON and the domain product types. A product is read in two
 * passes: the joined arrays first, each element handed to the fromJson of its own type, then the
 * product's own columns. Writing is narrower than reading, since the product's toJson emits its
 * columns and packages but neither variants nor groups. A product written and read back therefore
 * comes out without those two lists.
 */
#include "app/data/models/catalogo/producto_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/data/models/catalogo/personalizacion_model.h"

namespace korvel::data {

using namespace core::json;

ProductoVarianteModel ProductoVarianteModel::fromJson(const Json& row) {
    ProductoVarianteModel v;
    v.idVariante = requiredText(row, "id_variante");
    v.idProducto = requiredText(row, "id_producto");
    // "nombre_variante" wins over "nombre" whenever optText finds it: with "Grande" under the
    // first and "Pizza" under the second, the variant is "Grande". toJson writes the name under
    // the first key, so its output reads back the same way.
    const auto nombreVariante = optText(row, "nombre_variante");
    v.nombre = nombreVariante ? *nombreVariante : textOr(row, "nombre");
    v.precio = requiredNumber(row, "precio");
    v.stock = intOr(row, "stock", 0);
    v.sku = optText(row, "sku");
    v.activo = flagOr(row, "activo", true);
    v.tipoVehiculo = optText(row, "tipo_vehiculo");
    return v;
}

// With the flag left out, fromJson takes its default and reads this output back as an active
// variant.
Json ProductoVarianteModel::toJson() const {
    Json out;
    out["id_variante"] = text(idVariante);
    out["id_producto"] = text(idProducto);
    out["nombre_variante"] = text(nombre);
    out["precio"] = real(precio);
    out["stock"] = stock;
    out["sku"] = textOrNull(sku);
    out["tipo_vehiculo"] = textOrNull(tipoVehiculo);
    return out;
}

ProductoModel ProductoModel::fromJson(const Json& row) {
    ProductoModel p;
    if (const Json* variantes = optArray(row, "producto_variantes")) {
        for (const Json& fila : *variantes) {
            ProductoVarianteModel variante = ProductoVarianteModel::fromJson(fila);
            // The filter runs after the whole row is read, so an inactive variant with a missing
            // required key still fails the product.
            if (variante.activo) {
                p.variantes.push_back(variante);
            }
        }
    }
    if (const Json* enlaces = optArray(row, "producto_grupos_modificadores")) {
        for (const Json& enlace : *enlaces) {
            // The two condition ids belong to the link row, not to the group nested in it, so they
            // are read from the link and passed beside the group.
            const Json* grupo = find(enlace, "grupos_modificadores");
            if (isAbsent(grupo)) {
                continue;
            }
            p.gruposPersonalizacion.push_back(GrupoPersonalizacionModel::fromJson(
                *grupo, optText(enlace, "id_variante_condicion"), optText(enlace, "id_opcion_condicion")));
        }
    }
    if (const Json* paquetes = optArray(row, "paquetes_cantidad")) {
        for (const Json& paquete : *paquetes) {
            if (paquete.is_object()) {
                p.paquetesCantidad.push_back(domain::ProductoPaquete::fromJson(paquete));
            }
        }
    }
    p.id = requiredText(row, "id");
    p.idNegocio = requiredText(row, "id_negocio");
    p.idCategoria = optText(row, "id_categoria");
    p.nombre = requiredText(row, "nombre");
    p.descripcion = optText(row, "descripcion");
    p.precioBase = requiredNumber(row, "precio_base");
    p.unidadMedida = textOr(row, "unidad_medida", QStringLiteral("pza"));
    p.enStock = numberOr(row, "en_stock", 0);
    p.imagenUrl = optText(row, "imagen_url");
    p.sku = optText(row, "sku");
    p.activo = flagOr(row, "activo", true);
    p.controlarStock = trueOnly(row, "controlar_stock");
    p.publicadoB2c = trueOnlyUnlessAbsent(row, "publicado_b2c");
    p.tipoProducto = textOr(row, "tipo_producto", QStringLiteral("fisico"));
    p.modalidadServicio = optText(row, "modalidad_servicio");
    // Without a list in the row, the entity keeps the value it was constructed with.
    if (auto dias = optTruncatedIntList(row, "dias_disponible")) {
        p.diasDisponible = std::move(*dias);
    }
    // The default hours span the whole day, 00:00:00 to 23:59:59, so a row without them sets no
    // limit.
    p.horaDisponibleInicio = textOr(row, "hora_disponible_inicio", QStringLiteral("00:00:00"));
    p.horaDisponibleFin = textOr(row, "hora_disponible_fin", QStringLiteral("23:59:59"));
    return p;
}

Json ProductoModel::toJson() const {
    Json out;
    out["id"] = text(id);
    out["id_negocio"] = text(idNegocio);
    out["id_categoria"] = textOrNull(idCategoria);
    out["nombre"] = text(nombre);
    out["descripcion"] = textOrNull(descripcion);
    out["precio_base"] = real(precioBase);
    out["unidad_medida"] = text(unidadMedida);
    out["en_stock"] = real(enStock);
    out["imagen_url"] = textOrNull(imagenUrl);
    out["sku"] = textOrNull(sku);
    out["activo"] = activo;
    out["controlar_stock"] = controlarStock;
    out["publicado_b2c"] = publicadoB2c;
    out["tipo_producto"] = text(tipoProducto);
    out["modalidad_servicio"] = textOrNull(modalidadServicio);
    out["dias_disponible"] = diasDisponible;
    out["hora_disponible_inicio"] = text(horaDisponibleInicio);
    out["hora_disponible_fin"] = text(horaDisponibleFin);
    // Starting from an explicit array makes a product without packages write [] instead of null,
    // which a default-constructed Json would give.
    Json paquetes = Json::array();
    for (const domain::ProductoPaquete& paquete : paquetesCantidad) {
        paquetes.push_back(paquete.toJson());
    }
    out["paquetes_cantidad"] = paquetes;
    return out;
}

} // namespace korvel::data
