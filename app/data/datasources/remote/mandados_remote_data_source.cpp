/*
 * Turns an errand into one row of `ventas` and answers the questions about fleets and drivers
 * around it, each method sending a single blocking request. The two fleet lookups give ids that a
 * `NuevoMandado` can carry; its `fila` builds the row and `insertar` sends it, reading two
 * unique-key refusals as results instead of errors. The driver methods list a fleet's drivers,
 * find an order still under way and switch access. The object holds nothing but the shared client,
 * so its methods depend on no order of calls.
 */
#include "app/data/datasources/remote/mandados_remote_data_source.h"

#include "app/core/json/json_read.h"
#include "app/domain/enums/estado_pedido.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"

namespace korvel::data {

using core::json::Json;
using core::json::toStd;

namespace {

// An absent text becomes an explicit JSON null, so the key is still sent; a present but empty text
// stays an empty string.
Json textoONulo(const std::optional<QString>& texto) {
    return texto ? Json(toStd(*texto)) : Json(nullptr);
}

// Both tests are needed: 23505 is PostgreSQL's unique violation and says that some key is taken,
// and the constraint's name in the text says which one.
bool esClaveDuplicada(const platform::BackendException& error, const char* restriccion) {
    return error.code() == u"23505" && error.text().contains(QLatin1String(restriccion));
}

} // namespace

Json NuevoMandado::fila() const {
    Json tareasJson = Json::array();
    for (const QString& t : tareas) {
        tareasJson.push_back(toStd(t));
    }
    Json f = Json::object();
    f["id_venta"] = toStd(idVenta);
    f["folio"] = toStd(folio);
    f["origen_venta"] = "mandado";
    f["tipo_entrega"] = "domicilio";
    // The errand starts as prepared, one of the three states `pedidoActivo` counts as under way.
    f["estado_pedido"] = toStd(domain::toWire(domain::EstadoPedido::preparado));
    f["costo_envio"] = costoEnvio;
    // The delivery cost is the whole price: a `costoEnvio` of 45.0 gives `monto_operacion` 0.0 and
    // `total` 45.0.
    f["monto_operacion"] = 0.0;
    f["total"] = costoEnvio;
    f["pin_entrega"] = toStd(pinEntrega);
    f["id_cliente"] = toStd(idCliente);
    f["id_direccion"] = textoONulo(idDireccion);
    f["id_flotilla"] = textoONulo(idFlotilla);
    f["id_operador"] = textoONulo(idOperador);
    f["nombre_origen"] = toStd(nombreOrigen);
    f["link_origen"] = toStd(linkOrigen);
    f["nombre_destino"] = toStd(nombreDestino);
    // The tasks go in twice: "a" and "b" become the text "a\nb" here and the array ["a", "b"] in
    // `items_mandado`, which keeps them apart even when a task contains a line break.
    f["instrucciones_mandado"] = toStd(tareas.join(u'\n'));
    f["items_mandado"] = tareasJson;
    return f;
}

MandadosRemoteDataSource::MandadosRemoteDataSource(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

FlotillaMandado MandadosRemoteDataSource::flotillaDeOperador(const QString& telefono) const {
    const auto fila =
        _backend->from("operadores_flotilla").select("id, id_flotilla").eq("telefono", telefono).maybeSingle();
    if (!fila || !fila->is_object()) {
        return {};
    }
    return {core::json::optText(*fila, "id_flotilla"), core::json::optText(*fila, "id")};
}

std::optional<QString> MandadosRemoteDataSource::flotillaDeAdministrador(const QString& idPerfil) const {
    const auto fila = _backend->from("flotillas").select("id").eq("id_administrador", idPerfil).limit(1).maybeSingle();
    if (!fila || !fila->is_object()) {
        return std::nullopt;
    }
    return core::json::optText(*fila, "id");
}

MandadosRemoteDataSource::Insercion MandadosRemoteDataSource::insertar(const NuevoMandado& mandado) const {
    try {
        _backend->from("ventas").insert(mandado.fila()).execute();
        return Insercion::guardado;
    } catch (const platform::BackendException& error) {
        // The id was made on the device, so a clash on the primary key means that an earlier
        // attempt landed.
        if (esClaveDuplicada(error, "ventas_pkey")) {
            return Insercion::guardado;
        }
        if (esClaveDuplicada(error, "ventas_folio_mandado_unico")) {
            return Insercion::folioOcupado;
        }
        throw;
    }
}

Json MandadosRemoteDataSource::repartidores(const QString& idFlotilla) const {
    return _backend->from("repartidores")
        .select("*, profiles!repartidores_id_fkey(display_name, email, telefono)")
        .eq("id_flotilla", idFlotilla)
        .order("created_at", false)
        .execute();
}

std::optional<QString> MandadosRemoteDataSource::pedidoActivo(const QString& idRepartidor) const {
    using domain::EstadoPedido;
    using domain::toWire;
    const Json filas = _backend->from("ventas")
                           .select("id_venta, folio, estado_pedido")
                           .eq("id_repartidor", idRepartidor)
                           .in("estado_pedido", {toWire(EstadoPedido::preparado), toWire(EstadoPedido::enCamino),
                                                 toWire(EstadoPedido::repartidorEnPuerta)})
                           .limit(1)
                           .execute();
    // No row means no order under way; a row without a folio still answers, with an empty text, so
    // test the optional and not the text.
    if (!filas.is_array() || filas.empty()) {
        return std::nullopt;
    }
    return core::json::textOr(filas.front(), "folio");
}

void MandadosRemoteDataSource::aplicarEstado(const QString& idRepartidor, bool activo,
                                             const std::optional<QString>& motivo) const {
    Json cambios = Json::object();
    cambios["estado_aprobacion"] = activo ? "aprobado" : "suspendido";
    // Without a reason the key is left out of the update, so the column keeps what it had.
    if (motivo) {
        cambios["motivo_desconexion"] = toStd(*motivo);
    }
    _backend->from("repartidores").update(cambios).eq("id", idRepartidor).execute();
}

} // namespace korvel::data
