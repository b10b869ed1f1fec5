/*
 * Builds a sale from a row with its joined relations, and writes a sale as a cache map or a draft
 * as procedure arguments. Three field tables drive the plain columns in both directions, and the
 * remaining fields are handled one by one. fromJson reads the row's own columns first and then
 * fills gaps from the joined table, client, address and courier, so the fallback steps have to
 * stay after the table reads. What it resolves is stored in the sale itself, which lets
 * toCacheJson leave out the client and address relations.
 */
#include "app/data/models/ventas/venta_model.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"
#include "app/data/models/campos_registro.h"
#include "app/data/models/ventas/detalle_venta_model.h"

namespace korvel::data {

namespace json = core::json;
using domain::Venta;
using json::Json;

namespace {

// The sale's amounts, the amounts that may be absent and its plain texts: one list reads a row and writes it.
constexpr campos::Campo<Venta, double> kMontos[] = {
    {"subtotal", &Venta::subtotal},
    {"costo_envio", &Venta::costoEnvio},
    {"total", &Venta::total},
    {"redondeo", &Venta::redondeo},
    {"ganancia_markup", &Venta::gananciaMarkup},
    {"monto_pagado", &Venta::montoPagado},
    {"monto_billetera", &Venta::montoBilletera},
    {"descuento", &Venta::descuento},
    {"descuento_puntos", &Venta::descuentoPuntos},
    {"cargo_extra", &Venta::cargoExtra},
    {"cargo_extra_porcentaje", &Venta::cargoExtraPorcentaje},
    {"propina", &Venta::propina},
    {"iva", &Venta::iva},
    {"monto_operacion", &Venta::montoOperacion},
};

// Kept apart from kMontos because the member type is part of Campo, and because an optional keeps
// "no value" distinct from 0, as with cambio. The two coordinates may be completed later from the
// address.
constexpr campos::Campo<Venta, std::optional<double>> kMontosOpcionales[] = {
    {"monto_recibido", &Venta::montoRecibido},
    {"cambio", &Venta::cambio},
    {"total_pos", &Venta::totalPos},
    {"latitud_entrega", &Venta::latitudEntrega},
    {"longitud_entrega", &Venta::longitudEntrega},
};

// telefono_cliente is not listed, since it is resolved from several sources in fromJson. A column
// added here is both read and written to the cache, with no other change.
constexpr campos::Campo<Venta, std::optional<QString>> kTextos[] = {
    {"id_usuario", &Venta::idUsuario},
    {"id_corte", &Venta::idCorte},
    {"id_cliente", &Venta::idCliente},
    {"id_direccion", &Venta::idDireccion},
    {"direccion_entrega_snapshot", &Venta::direccionEntregaSnapshot},
    {"id_mesa", &Venta::idMesa},
    {"id_cupon", &Venta::idCupon},
    {"id_cajita_propina", &Venta::idCajitaPropina},
    {"nombre_cliente_mostrador", &Venta::nombreClienteMostrador},
    {"nombre_destinatario", &Venta::nombreDestinatario},
    {"telefono_destinatario", &Venta::telefonoDestinatario},
    {"sub_tipo_entrega", &Venta::subTipoEntrega},
    {"motivo_cancelacion", &Venta::motivoCancelacion},
    {"id_vehiculo_cliente", &Venta::idVehiculoCliente},
    {"observaciones_recepcion", &Venta::observacionesRecepcion},
    {"origen_venta", &Venta::origenVenta},
    {"reporte_repartidor", &Venta::reporteRepartidor},
    {"id_repartidor", &Venta::idRepartidor},
    {"link_origen", &Venta::linkOrigen},
    {"link_destino", &Venta::linkDestino},
    {"nombre_origen", &Venta::nombreOrigen},
    {"nombre_destino", &Venta::nombreDestino},
    {"instrucciones_mandado", &Venta::instruccionesMandado},
    {"id_flotilla", &Venta::idFlotilla},
    {"id_operador", &Venta::idOperador},
    {"cargo_extra_concepto", &Venta::cargoExtraConcepto},
};

// The text form of the first of `keys` present in the joined map.
std::optional<QString> primerTextoDe(const Json* join, std::initializer_list<std::string_view> keys) {
    // Callers may pass a relation that was not joined. The order of keys is the order of
    // preference.
    if (join == nullptr) {
        return std::nullopt;
    }
    for (const auto key : keys) {
        if (auto texto = json::optTextForm(*join, key)) {
            return texto;
        }
    }
    return std::nullopt;
}

// Trims the text and turns a blank one into nullopt, so that a fallback can take over: " Ana "
// gives "Ana", "   " gives nothing.
std::optional<QString> noVacio(std::optional<QString> texto) {
    if (texto) {
        *texto = texto->trimmed();
        if (texto->isEmpty()) {
            return std::nullopt;
        }
    }
    return texto;
}

// "Calle 1, Centro (junto al parque)"; nullopt when street and neighbourhood are both empty.
std::optional<QString> direccionDe(const Json* direccion) {
    if (direccion == nullptr) {
        return std::nullopt;
    }
    const QString calle = json::textOr(*direccion, "calle_numero");
    const QString colonia = json::textOr(*direccion, "colonia");
    // References alone do not make an address, so they are looked at only after this test.
    if (calle.isEmpty() && colonia.isEmpty()) {
        return std::nullopt;
    }
    QString linea = calle + QStringLiteral(", ") + colonia;
    const QString referencias = json::textOr(*direccion, "referencias");
    if (!referencias.isEmpty()) {
        linea += QStringLiteral(" (") + referencias + QLatin1Char(')');
    }
    return linea;
}

// One key list serves the client and the address, in order of preference. A new spelling of the
// phone key added here applies to both.
std::optional<QString> telefonoDeJoin(const Json* join) {
    return primerTextoDe(join, {"telefono", "phone", "telefono_cliente", "telefono_contacto"});
}

// A line that is not a map throws here, whereas a bad option inside a line is dropped. The key is
// detalles_venta, not the detalles that toCacheJson writes, so the lines of a cache map have to
// come in through the detalles argument of fromJson.
std::vector<domain::DetalleVenta> detallesDe(const Json& row) {
    std::vector<domain::DetalleVenta> detalles;
    if (const Json* lineas = json::optArray(row, "detalles_venta")) {
        for (const Json& linea : *lineas) {
            if (!linea.is_object()) {
                throw core::TypeError(QStringLiteral("Tipo inválido en \"detalles_venta\": se esperaba un mapa"));
            }
            detalles.push_back(DetalleVentaModel::fromJson(linea));
        }
    }
    return detalles;
}

// Reads the amounts and settles the tax. The tables go first because the tax step at the end works
// on total, subtotal, discounts and charges already stored in the sale.
void leerMontos(const Json& row, Venta& venta) {
    campos::leer(row, venta, kMontos);
    campos::leer(row, venta, kMontosOpcionales);
    // Without a payment method in the row the sale keeps its initial value; the text is converted
    // only when there is one.
    if (const auto metodo = json::optText(row, "metodo_pago")) {
        venta.metodoPago = domain::metodoPagoFromWire(*metodo);
    }
    venta.puntosGanados = json::intOr(row, "puntos_ganados", 0);
    venta.puntosCanjeados = json::intOr(row, "puntos_canjeados", 0);
    venta.esRedondeoConPuntos = json::trueOnly(row, "es_redondeo_con_puntos");
    const Json* cargos = json::find(row, "cargos_extra");
    // A missing list is passed on as a null Json, so parseList deals with both cases.
    venta.cargosExtra = domain::CargoExtraItem::parseList(cargos != nullptr ? *cargos : Json());
    venta.cobroSoloComida = json::trueOnly(row, "cobro_solo_comida");
    // When the row brings no positive tax but does bring a total, the tax is derived from the
    // other amounts. The negated test also lets a NaN through to the derivation, which iva <= 0
    // would not. A derived value of 0 or less is ignored and iva stays as read.
    if (!(venta.iva > 0) && venta.total > 0) {
        const double implicito =
            domain::ivaImplicito(venta.total, venta.subtotal, venta.descuento, venta.descuentoPuntos, venta.costoEnvio,
                                 venta.cargoExtra, venta.propina, venta.redondeo);
        if (implicito > 0) {
            venta.iva = implicito;
        }
    }
    // Has to come after the derivation, because a derived tax also turns the flag on. A row with
    // both flags false and an iva of 16 therefore ends with aplicarIva true.
    venta.aplicarIva = json::trueOnly(row, "aplicar_iva") || json::trueOnly(row, "aplicarIva") || venta.iva > 0;
}

// Completes the delivery and errand fields. It expects the field tables to have been read already,
// since it tests linkDestino and the coordinates to decide whether the address must supply them.
void leerRepartoYMandado(const Json& row, const Json* direccion, Venta& venta) {
    // A blank link is cleared first; otherwise it would count as present and block the address's
    // link_maps.
    venta.linkDestino = noVacio(venta.linkDestino);
    if (!venta.linkDestino && direccion != nullptr) {
        venta.linkDestino = noVacio(json::optText(*direccion, "link_maps"));
    }
    venta.itemsMandado = json::textFormList(row, "items_mandado");
    const Json* repartidor = json::optObject(row, "repartidor");
    if (repartidor != nullptr) {
        venta.nombreRepartidor = json::optText(*repartidor, "display_name");
        venta.telefonoRepartidor = json::optText(*repartidor, "telefono");
    }
    // The joined courier's name wins, and the flat column serves when there is no join or the join
    // has no name.
    if (!venta.nombreRepartidor) {
        venta.nombreRepartidor = json::optText(row, "nombre_repartidor");
    }
    if (const Json* operador = json::optObject(row, "operador")) {
        venta.nombreOperador = json::optText(*operador, "nombre");
    }
    // A coordinate stored in the sale wins over the address. The test is on presence, so a stored
    // 0 is kept, and latitude and longitude fall back independently.
    if (!venta.latitudEntrega && direccion != nullptr) {
        venta.latitudEntrega = json::optTolerantNumber(*direccion, "latitud");
    }
    if (!venta.longitudEntrega && direccion != nullptr) {
        venta.longitudEntrega = json::optTolerantNumber(*direccion, "longitud");
    }
}

} // namespace

// Relations that were not joined are null pointers from here on, and the steps that use them test
// for that or pass them to helpers that do.
Venta VentaModel::fromJson(const Json& row, std::vector<domain::DetalleVenta> detalles) {
    const Json* mesa = json::joinObject(json::find(row, "mesas"));
    const Json* cliente = json::joinObject(json::find(row, "clientes"));
    const Json* direccion = json::joinObject(json::find(row, "direcciones_cliente"));

    Venta venta;
    // Lines given by the caller win over those in the row. An empty vector means "read them from
    // the row", so it cannot be used to ask for a sale without lines.
    venta.detalles = detalles.empty() ? detallesDe(row) : std::move(detalles);
    venta.idVenta = json::requiredText(row, "id_venta");
    venta.folio = json::textOr(row, "folio");
    venta.folioOffline = json::optText(row, "folio_offline");
    venta.idNegocio = json::textOr(row, "id_negocio");
    // For this and the two states below, an absent text leaves the entity's initial value in
    // place.
    if (const auto tipo = json::optText(row, "tipo_entrega")) {
        venta.tipoEntrega = domain::tipoEntregaFromWire(*tipo);
    }
    if (const auto estado = json::optText(row, "estado_venta")) {
        venta.estadoVenta = domain::estadoVentaFromWire(*estado);
    }
    if (const auto estado = json::optText(row, "estado_pedido")) {
        venta.estadoPedido = domain::estadoPedidoFromWire(*estado);
    }
    // Both calls have to precede the fallbacks below, which look at whether the row itself already
    // gave a value.
    leerMontos(row, venta);
    campos::leer(row, venta, kTextos);
    // The address saved with the sale has priority, so a later edit of the client's address does
    // not change a sale that has its own snapshot.
    if (!venta.direccionEntregaSnapshot) {
        venta.direccionEntregaSnapshot = direccionDe(direccion);
    }
    if (mesa != nullptr) {
        venta.nombreMesa = json::optText(*mesa, "nombre_mesa");
    }
    // A sale without a head count is taken as one person.
    venta.personas = json::intOr(row, "personas", 1);
    if (!venta.nombreClienteMostrador) {
        venta.nombreClienteMostrador = primerTextoDe(cliente, {"nombre_completo", "nombre", "display_name"});
    }
    // The phone is searched in four places, stopping at the first that has one: the row's
    // telefono_cliente, its cliente_telefono, the client and the address. A row with no phone
    // columns and a client whose phone is "555" gives "555", and the address is not consulted.
    venta.telefonoCliente = json::optTextForm(row, "telefono_cliente");
    if (!venta.telefonoCliente) {
        venta.telefonoCliente = json::optTextForm(row, "cliente_telefono");
    }
    if (!venta.telefonoCliente) {
        venta.telefonoCliente = telefonoDeJoin(cliente);
    }
    if (!venta.telefonoCliente) {
        venta.telefonoCliente = telefonoDeJoin(direccion);
    }
    // Recipient data from the address is trimmed and dropped when blank, while a value from the
    // row's own column is kept as it came.
    if (!venta.nombreDestinatario) {
        venta.nombreDestinatario = noVacio(primerTextoDe(direccion, {"nombre_destinatario"}));
    }
    if (!venta.telefonoDestinatario) {
        venta.telefonoDestinatario = noVacio(primerTextoDe(direccion, {"telefono_destinatario"}));
    }
    leerRepartoYMandado(row, direccion, venta);
    // Sales without a creation time take the current clock, so their date changes with every read
    // of the row.
    const auto creadoEn = json::optLocalDateTime(row, "creado_en");
    venta.creadoEn = creadoEn ? *creadoEn : core::Clock::now();
    venta.agendadoPara = json::optLocalDateTime(row, "agendado_para");
    venta.esCuentaDividida = json::flagOr(row, "es_cuenta_dividida");
    if (const Json* vehiculo = json::optObject(row, "vehiculo_snapshot")) {
        venta.vehiculoSnapshot = *vehiculo;
    }
    // An absent mat count reads as 4, not 0, so a sale that has none needs an explicit 0 in the
    // row.
    venta.numeroTapetes = json::intOr(row, "numero_tapetes", 4);
    venta.inicioLavadoEn = json::optLocalDateTime(row, "inicio_lavado_en");
    venta.finLavadoEn = json::optLocalDateTime(row, "fin_lavado_en");
    venta.entregadoEn = json::optLocalDateTime(row, "entregado_en");
    venta.ticketImpreso = json::flagOr(row, "ticket_impreso");
    return venta;
}

// Writes the sale in the shape fromJson reads, apart from the lines. Values taken from the client
// or the address are written as the sale's own columns, so those relations are not needed to read
// it back.
Json VentaModel::toCacheJson(const Venta& venta, const std::optional<QString>& folioOffline) {
    // A non-empty argument wins over the folio the sale already has, and an empty one does not
    // erase it: with "" given and "A-7" in the sale, "A-7" is written. If neither has text, the
    // key is left out.
    const std::optional<QString> folioProvisional =
        folioOffline && !folioOffline->isEmpty() ? folioOffline : venta.folioOffline;

    Json map = Json::object();
    map["id_venta"] = json::text(venta.idVenta);
    map["folio"] = json::text(venta.folio);
    if (folioProvisional && !folioProvisional->isEmpty()) {
        map["folio_offline"] = json::text(*folioProvisional);
    }
    map["id_negocio"] = json::text(venta.idNegocio);
    map["tipo_entrega"] = json::text(domain::toWire(venta.tipoEntrega));
    map["estado_venta"] = json::text(domain::toWire(venta.estadoVenta));
    map["estado_pedido"] = json::text(domain::toWire(venta.estadoPedido));
    map["metodo_pago"] = venta.metodoPago ? json::text(domain::toWire(*venta.metodoPago)) : Json(nullptr);
    campos::escribir(map, venta, kMontos);
    campos::escribir(map, venta, kMontosOpcionales);
    campos::escribir(map, venta, kTextos);
    // The phone and the courier's name are outside the text table, so they are written by hand
    // with the values fromJson settled on.
    map["telefono_cliente"] = json::textOrNull(venta.telefonoCliente);
    map["nombre_repartidor"] = json::textOrNull(venta.nombreRepartidor);
    // The name is nested as in the joined relation, because fromJson looks for the table's name
    // only under mesas.
    if (venta.nombreMesa) {
        map["mesas"] = Json{{"nombre_mesa", json::toStd(*venta.nombreMesa)}};
    }
    map["puntos_ganados"] = venta.puntosGanados;
    map["puntos_canjeados"] = venta.puntosCanjeados;
    map["es_redondeo_con_puntos"] = venta.esRedondeoConPuntos;
    map["cargos_extra"] = domain::CargoExtraItem::toJsonList(venta.cargosExtra);
    map["cobro_solo_comida"] = venta.cobroSoloComida;
    map["aplicar_iva"] = venta.aplicarIva;
    map["personas"] = venta.personas;
    // The map is written if either value exists and holds just the ones present. The courier's
    // phone has no flat column, so without this map it would be lost on the next read.
    if (venta.nombreRepartidor || venta.telefonoRepartidor) {
        Json repartidor = Json::object();
        if (venta.nombreRepartidor) {
            repartidor["display_name"] = json::text(*venta.nombreRepartidor);
        }
        if (venta.telefonoRepartidor) {
            repartidor["telefono"] = json::text(*venta.telefonoRepartidor);
        }
        map["repartidor"] = repartidor;
    }
    if (venta.nombreOperador) {
        map["operador"] = Json{{"nombre", json::toStd(*venta.nombreOperador)}};
    }
    // Times are written in UTC, while fromJson reads them as local date-times, so the stored text
    // does not depend on the device's time zone.
    map["creado_en"] = json::utcOrNull(venta.creadoEn);
    map["agendado_para"] = json::utcOrNull(venta.agendadoPara);
    map["es_cuenta_dividida"] = venta.esCuentaDividida;
    map["items_mandado"] = json::textList(venta.itemsMandado);
    // A sale without a vehicle writes null, which keeps the key present in the map.
    map["vehiculo_snapshot"] = venta.vehiculoSnapshot.value_or(Json(nullptr));
    map["numero_tapetes"] = venta.numeroTapetes;
    map["inicio_lavado_en"] = json::utcOrNull(venta.inicioLavadoEn);
    map["fin_lavado_en"] = json::utcOrNull(venta.finLavadoEn);
    map["entregado_en"] = json::utcOrNull(venta.entregadoEn);
    map["ticket_impreso"] = venta.ticketImpreso;
    Json lineas = Json::array();
    for (const auto& detalle : venta.detalles) {
        lineas.push_back(DetalleVentaModel::toCacheJson(detalle));
    }
    // Stored under detalles, a key detallesDe does not look at, so whoever loads this map converts
    // the lines and passes them to fromJson.
    map["detalles"] = lineas;
    return map;
}

// Builds the named arguments of the order procedure. The keys are its parameter names, so they
// change together with the procedure and not with the names of the draft's members.
Json VentaModel::draftToRpcArgs(const domain::VentaDraft& draft) {
    Json lineas = Json::array();
    for (const auto& detalle : draft.detalles) {
        lineas.push_back(DetalleVentaModel::draftToJson(detalle));
    }
    Json args = Json::object();
    args["p_id_negocio"] = json::text(draft.idNegocio);
    args["p_id_usuario"] = json::text(draft.idUsuario);
    args["p_tipo_entrega"] = json::text(domain::toWire(draft.tipoEntrega));
    args["p_subtotal"] = json::real(draft.subtotal);
    args["p_costo_envio"] = json::real(draft.costoEnvio);
    args["p_total"] = json::real(draft.total);
    args["p_descuento"] = json::real(draft.descuento);
    // Optional identifiers and the counter name go through the trimming helper, unlike texts such
    // as the charge's concept, so stray spaces do not end up in an id.
    args["p_id_cupon"] = json::trimmedOrNull(draft.idCupon);
    args["p_puntos_canjeados"] = draft.puntosCanjeados;
    args["p_descuento_puntos"] = json::real(draft.descuentoPuntos);
    args["p_cargo_extra"] = json::real(draft.cargoExtra);
    args["p_cargo_extra_porcentaje"] = json::real(draft.cargoExtraPorcentaje);
    args["p_cargo_extra_concepto"] = json::textOrNull(draft.cargoExtraConcepto);
    args["p_cargos_extra"] = domain::CargoExtraItem::toJsonList(draft.cargosExtra);
    args["p_id_cliente"] = json::trimmedOrNull(draft.idCliente);
    args["p_id_direccion"] = json::trimmedOrNull(draft.idDireccion);
    args["p_id_mesa"] = json::trimmedOrNull(draft.idMesa);
    args["p_personas"] = draft.personas;
    args["p_nombre_mostrador"] = json::trimmedOrNull(draft.nombreClienteMostrador);
    args["p_origen_venta"] = json::text(draft.origenVenta);
    args["p_detalles"] = lineas;
    args["p_agendado_para"] = json::utcOrNull(draft.agendadoPara);
    args["p_sub_tipo_entrega"] = json::textOrNull(draft.subTipoEntrega);
    // Adds the reception arguments to the same map, which has to be an object by now.
    addRecepcionArgs(args, draft);
    args["p_propina"] = json::real(draft.propina);
    args["p_id_cajita_propina"] = json::trimmedOrNull(draft.idCajitaPropina);
    return args;
}

// Writes into the caller's map and replaces these keys if they are already there. The map must be
// an object or null, since indexing another JSON type by key throws.
void VentaModel::addRecepcionArgs(Json& args, const domain::VentaDraft& draft) {
    args["p_id_vehiculo_cliente"] = json::trimmedOrNull(draft.idVehiculoCliente);
    // Without a vehicle the argument is sent as null and not omitted, so the set of argument names
    // is the same for every draft.
    args["p_vehiculo_snapshot"] = draft.vehiculoSnapshot.value_or(Json(nullptr));
    args["p_numero_tapetes"] = draft.numeroTapetes;
    args["p_observaciones_recepcion"] = json::textOrNull(draft.observacionesRecepcion);
}

} // namespace korvel::data
