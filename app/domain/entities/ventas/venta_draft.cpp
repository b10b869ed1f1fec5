#include "app/domain/entities/ventas/venta_draft.h"

#include "app/core/json/json_write.h"

namespace korvel::domain {

namespace json = core::json;

json::Json DetalleVentaDraft::toJson() const {
    json::Json map = json::Json::object();
    map["idDetalle"] = json::textOrNull(idDetalle);
    map["idProducto"] = json::text(idProducto);
    map["idCategoria"] = json::textOrNull(idCategoria);
    map["idVariante"] = json::textOrNull(idVariante);
    map["opciones"] = json::arrayOf(opciones);
    map["cantidad"] = cantidad;
    map["precioUnitario"] = json::real(precioUnitario);
    map["subtotal"] = json::real(subtotal);
    map["notas"] = json::textOrNull(notas);
    map["pesoGramos"] = json::realOrNull(pesoGramos);
    map["unidadMedida"] = json::textOrNull(unidadMedida);
    map["nombreProducto"] = json::text(nombreProducto);
    map["nombreVariante"] = json::textOrNull(nombreVariante);
    map["costoOriginal"] = json::realOrNull(costoOriginal);
    map["precioOriginal"] = json::realOrNull(precioOriginal);
    return map;
}

json::Json VentaDraft::toJson() const {
    json::Json lineas = json::Json::array();
    for (const auto& detalle : detalles) {
        lineas.push_back(detalle.toJson());
    }
    json::Json map = json::Json::object();
    map["idNegocio"] = json::text(idNegocio);
    map["idUsuario"] = json::text(idUsuario);
    map["tipoEntrega"] = json::text(name(tipoEntrega));
    map["subtotal"] = json::real(subtotal);
    map["costoEnvio"] = json::real(costoEnvio);
    map["total"] = json::real(total);
    map["descuento"] = json::real(descuento);
    map["idCupon"] = json::textOrNull(idCupon);
    map["puntosCanjeados"] = puntosCanjeados;
    map["descuentoPuntos"] = json::real(descuentoPuntos);
    map["esRedondeoConPuntos"] = esRedondeoConPuntos;
    map["cargoExtra"] = json::real(cargoExtra);
    map["cargoExtraPorcentaje"] = json::real(cargoExtraPorcentaje);
    map["cargoExtraConcepto"] = json::textOrNull(cargoExtraConcepto);
    map["cargosExtra"] = CargoExtraItem::toJsonList(cargosExtra);
    map["propina"] = json::real(propina);
    map["idCajitaPropina"] = json::textOrNull(idCajitaPropina);
    map["aplicarIva"] = aplicarIva;
    map["iva"] = json::real(iva);
    map["idCliente"] = json::textOrNull(idCliente);
    map["idDireccion"] = json::textOrNull(idDireccion);
    map["direccionEntregaSnapshot"] = json::textOrNull(direccionEntregaSnapshot);
    map["telefonoCliente"] = json::textOrNull(telefonoCliente);
    map["idMesa"] = json::textOrNull(idMesa);
    map["personas"] = personas;
    map["nombreClienteMostrador"] = json::textOrNull(nombreClienteMostrador);
    map["origenVenta"] = json::text(origenVenta);
    map["agendadoPara"] = json::localOrNull(agendadoPara);
    map["subTipoEntrega"] = json::textOrNull(subTipoEntrega);
    map["idVehiculoCliente"] = json::textOrNull(idVehiculoCliente);
    map["vehiculoSnapshot"] = vehiculoSnapshot.value_or(json::Json(nullptr));
    map["numeroTapetes"] = numeroTapetes;
    map["observacionesRecepcion"] = json::textOrNull(observacionesRecepcion);
    map["detalles"] = lineas;
    return map;
}

} // namespace korvel::domain
