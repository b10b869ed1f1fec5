#include "app/data/models/local/venta_draft_map.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/domain/errors/korvel_exception.h"

#include <cmath>

namespace korvel::data {

namespace json = core::json;
using json::Json;

namespace {

std::vector<Json> opcionesDe(const Json& linea) {
    std::vector<Json> opciones;
    if (const Json* lista = json::optArray(linea, "opciones")) {
        for (const Json& elemento : *lista) {
            opciones.push_back(elemento.is_object() ? elemento : Json::object());
        }
    }
    return opciones;
}

domain::DetalleVentaDraft lineaDesdeMapa(const Json& linea) {
    domain::DetalleVentaDraft detalle;
    detalle.idDetalle = json::optText(linea, "idDetalle");
    detalle.idProducto = json::requiredText(linea, "idProducto");
    detalle.idCategoria = json::optText(linea, "idCategoria");
    detalle.idVariante = json::optText(linea, "idVariante");
    detalle.opciones = opcionesDe(linea);
    detalle.cantidad = static_cast<int>(std::trunc(json::requiredNumber(linea, "cantidad")));
    detalle.precioUnitario = json::requiredNumber(linea, "precioUnitario");
    detalle.subtotal = json::requiredNumber(linea, "subtotal");
    detalle.notas = json::optText(linea, "notas");
    detalle.pesoGramos = json::optNumber(linea, "pesoGramos");
    detalle.unidadMedida = json::optText(linea, "unidadMedida");
    detalle.nombreProducto = json::textOr(linea, "nombreProducto");
    detalle.nombreVariante = json::optText(linea, "nombreVariante");
    detalle.costoOriginal = json::optNumber(linea, "costoOriginal");
    detalle.precioOriginal = json::optNumber(linea, "precioOriginal");
    return detalle;
}

} // namespace

Json draftToMap(const domain::VentaDraft& draft) {
    // The draft's own map, but the scheduled time as an instant: a queue replayed after a change of time
    // zone must still book the same moment.
    Json map = draft.toJson();
    map["agendadoPara"] = json::utcOrNull(draft.agendadoPara);
    return map;
}

domain::VentaDraft draftFromMap(const Json& map) {
    domain::VentaDraft draft;
    if (const Json* detalles = json::optArray(map, "detalles")) {
        for (const Json& linea : *detalles) {
            draft.detalles.push_back(lineaDesdeMapa(linea));
        }
    }
    draft.idNegocio = json::requiredText(map, "idNegocio");
    draft.idUsuario = json::requiredText(map, "idUsuario");
    draft.tipoEntrega = domain::tipoEntregaFromWire(json::requiredText(map, "tipoEntrega"));
    draft.subtotal = json::requiredNumber(map, "subtotal");
    draft.costoEnvio = json::requiredNumber(map, "costoEnvio");
    draft.total = json::requiredNumber(map, "total");
    draft.descuento = json::numberOr(map, "descuento");
    draft.idCupon = json::optText(map, "idCupon");
    draft.puntosCanjeados = json::intOr(map, "puntosCanjeados", 0);
    draft.descuentoPuntos = json::numberOr(map, "descuentoPuntos");
    draft.esRedondeoConPuntos = json::flagOr(map, "esRedondeoConPuntos");
    draft.cargoExtra = json::numberOr(map, "cargoExtra");
    draft.cargoExtraPorcentaje = json::numberOr(map, "cargoExtraPorcentaje");
    draft.cargoExtraConcepto = json::optText(map, "cargoExtraConcepto");
    const Json* cargos = json::find(map, "cargosExtra");
    draft.cargosExtra = domain::CargoExtraItem::parseList(cargos == nullptr ? Json(nullptr) : *cargos);
    draft.propina = json::numberOr(map, "propina");
    draft.idCajitaPropina = json::optText(map, "idCajitaPropina");
    draft.aplicarIva = json::flagOr(map, "aplicarIva");
    draft.iva = json::numberOr(map, "iva");
    draft.idCliente = json::optText(map, "idCliente");
    draft.idDireccion = json::optText(map, "idDireccion");
    draft.direccionEntregaSnapshot = json::optText(map, "direccionEntregaSnapshot");
    draft.telefonoCliente = json::optText(map, "telefonoCliente");
    draft.idMesa = json::optText(map, "idMesa");
    draft.personas = json::intOr(map, "personas", 1);
    draft.nombreClienteMostrador = json::optText(map, "nombreClienteMostrador");
    draft.origenVenta = json::textOr(map, "origenVenta", QStringLiteral("pos"));
    draft.agendadoPara = json::optLocalDateTime(map, "agendadoPara");
    draft.subTipoEntrega = json::optText(map, "subTipoEntrega");
    draft.idVehiculoCliente = json::optText(map, "idVehiculoCliente");
    if (const Json* vehiculo = json::optObject(map, "vehiculoSnapshot")) {
        draft.vehiculoSnapshot = *vehiculo;
    }
    draft.numeroTapetes = json::intOr(map, "numeroTapetes", 4);
    draft.observacionesRecepcion = json::optText(map, "observacionesRecepcion");
    return draft;
}

} // namespace korvel::data
