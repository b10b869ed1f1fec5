/*
 * Turns a sale draft and its lines into JSON and back. The draft's writer and reader each hand the
 * lines to the matching method of the line type. Keys are spelled out separately on both sides, so
 * a new field has to be added to the writer and the reader under the same key, or it is lost on a
 * round trip. A failed read throws, so the caller never gets a half-filled draft.
 */
#include "app/domain/entities/ventas/venta_draft.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

namespace korvel::domain {

namespace json = core::json;

json::Json DetalleVentaDraft::toJson() const {
    json::Json map = json::Json::object();
    // Optional fields are written as null instead of being left out, so each line has the same
    // fifteen keys whatever it holds.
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
    // Starts as an array, so a draft without lines writes an empty list and not null.
    json::Json lineas = json::Json::array();
    for (const auto& detalle : detalles) {
        lineas.push_back(detalle.toJson());
    }
    json::Json map = json::Json::object();
    map["idNegocio"] = json::text(idNegocio);
    map["idUsuario"] = json::text(idUsuario);
    // Written by name and read back through tipoEntregaFromWire, so the two spellings have to stay
    // in step.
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
    // Writes each charge, but parseList drops those with neither amount nor percentage above 0
    // when reading, so the list can come back shorter.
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
    // The reader uses optLocalDateTime for this key; changing the format or the time zone on one
    // side alone would shift or break the scheduled time.
    map["agendadoPara"] = json::localOrNull(agendadoPara);
    map["subTipoEntrega"] = json::textOrNull(subTipoEntrega);
    map["idVehiculoCliente"] = json::textOrNull(idVehiculoCliente);
    map["vehiculoSnapshot"] = vehiculoSnapshot.value_or(json::Json(nullptr));
    map["numeroTapetes"] = numeroTapetes;
    map["observacionesRecepcion"] = json::textOrNull(observacionesRecepcion);
    map["detalles"] = lineas;
    return map;
}

namespace {

// Copies the objects of the list under the key, in order; without a list to read, the result is
// empty. One element that is not an object fails the whole read: [{}, 5] throws at the 5. This is
// stricter than the extra charges, where such an entry is skipped.
std::vector<json::Json> mapasDe(const json::Json& map, std::string_view key) {
    std::vector<json::Json> mapas;
    if (const json::Json* lista = json::optArray(map, key)) {
        for (const auto& elemento : *lista) {
            if (!elemento.is_object()) {
                // The size is passed along because a string_view need not end in a null character.
                throw core::TypeError(QStringLiteral("Tipo inválido en \"%1\": se esperaba una lista de mapas")
                                          .arg(QString::fromUtf8(key.data(), key.size())));
            }
            mapas.push_back(elemento);
        }
    }
    return mapas;
}

} // namespace

DetalleVentaDraft DetalleVentaDraft::fromJson(const json::Json& map) {
    DetalleVentaDraft linea;
    linea.idDetalle = json::optText(map, "idDetalle");
    // Product id and name are plain texts, so a missing one becomes "", whereas the optional
    // fields stay empty and can be told apart from a stored "".
    linea.idProducto = json::textOr(map, "idProducto");
    linea.idCategoria = json::optText(map, "idCategoria");
    linea.idVariante = json::optText(map, "idVariante");
    linea.opciones = mapasDe(map, "opciones");
    // The fallback is the member's own initial value, which keeps the default quantity defined in
    // one place, the struct.
    linea.cantidad = json::intOr(map, "cantidad", linea.cantidad);
    linea.precioUnitario = json::numberOr(map, "precioUnitario");
    linea.subtotal = json::numberOr(map, "subtotal");
    linea.notas = json::optText(map, "notas");
    linea.pesoGramos = json::optNumber(map, "pesoGramos");
    linea.unidadMedida = json::optText(map, "unidadMedida");
    linea.nombreProducto = json::textOr(map, "nombreProducto");
    linea.nombreVariante = json::optText(map, "nombreVariante");
    linea.costoOriginal = json::optNumber(map, "costoOriginal");
    linea.precioOriginal = json::optNumber(map, "precioOriginal");
    return linea;
}

VentaDraft VentaDraft::fromJson(const json::Json& map) {
    VentaDraft draft;
    draft.idNegocio = json::textOr(map, "idNegocio");
    draft.idUsuario = json::textOr(map, "idUsuario");
    // Without a text here the draft keeps the delivery type it was initialised with.
    if (const auto tipo = json::optText(map, "tipoEntrega")) {
        draft.tipoEntrega = tipoEntregaFromWire(*tipo);
    }
    // These three amounts have to be present: a draft lacking one is refused, not loaded with a 0
    // that would pass for a real total. The amounts read with numberOr may be missing.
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
    const json::Json* cargos = json::find(map, "cargosExtra");
    // A missing key is passed on as a JSON null, which is not an array, so parseList returns an
    // empty list. A value of another type ends the same way, without an error.
    draft.cargosExtra = CargoExtraItem::parseList(cargos != nullptr ? *cargos : json::Json());
    draft.propina = json::numberOr(map, "propina");
    draft.idCajitaPropina = json::optText(map, "idCajitaPropina");
    draft.aplicarIva = json::flagOr(map, "aplicarIva");
    draft.iva = json::numberOr(map, "iva");
    draft.idCliente = json::optText(map, "idCliente");
    draft.idDireccion = json::optText(map, "idDireccion");
    draft.direccionEntregaSnapshot = json::optText(map, "direccionEntregaSnapshot");
    draft.telefonoCliente = json::optText(map, "telefonoCliente");
    draft.idMesa = json::optText(map, "idMesa");
    draft.personas = json::intOr(map, "personas", draft.personas);
    draft.nombreClienteMostrador = json::optText(map, "nombreClienteMostrador");
    draft.origenVenta = json::textOr(map, "origenVenta", draft.origenVenta);
    draft.agendadoPara = json::optLocalDateTime(map, "agendadoPara");
    draft.subTipoEntrega = json::optText(map, "subTipoEntrega");
    draft.idVehiculoCliente = json::optText(map, "idVehiculoCliente");
    // Assigned only when an object was found, so the member otherwise stays empty and does not
    // hold a JSON null.
    if (const json::Json* vehiculo = json::optObject(map, "vehiculoSnapshot")) {
        draft.vehiculoSnapshot = *vehiculo;
    }
    draft.numeroTapetes = json::intOr(map, "numeroTapetes", draft.numeroTapetes);
    draft.observacionesRecepcion = json::optText(map, "observacionesRecepcion");
    // The list is checked in full before the first line is parsed, and a line that fails to parse
    // fails the whole draft. Lines keep their stored order.
    for (const auto& linea : mapasDe(map, "detalles")) {
        draft.detalles.push_back(DetalleVentaDraft::fromJson(linea));
    }
    return draft;
}

} // namespace korvel::domain
