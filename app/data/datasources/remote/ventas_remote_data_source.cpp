#include "app/data/datasources/remote/ventas_remote_data_source.h"

#include "app/data/models/ventas/detalle_venta_model.h"
#include "app/data/models/ventas/venta_model.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/backend/backend_query.h"
#include "app/platform/http/network_exception.h"

namespace korvel::data {

namespace {

using core::json::Json;
using Reloj = std::chrono::steady_clock;

// What is left of a call's limit; spent, the call ends as a time-out.
std::chrono::milliseconds resta(Reloj::time_point fin) {
    const auto quedan = std::chrono::duration_cast<std::chrono::milliseconds>(fin - Reloj::now());
    if (quedan <= std::chrono::milliseconds::zero()) {
        throw platform::NetworkException(platform::NetworkException::Kind::Timeout,
                                         QStringLiteral("tiempo de espera agotado"));
    }
    return quedan;
}

class SinImplementar : public core::InvalidStateError {
public:
    SinImplementar() : core::InvalidStateError(QStringLiteral("Operación de pedidos aún no disponible")) {}
};

} // namespace

VentasRemoteDataSource::VentasRemoteDataSource(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

domain::Venta VentasRemoteDataSource::crearPedido(const domain::VentaDraft& draft, const QString& idVenta,
                                                  Limite limite) {
    const auto fin = Reloj::now() + limite;
    Json args = VentaModel::draftToRpcArgs(draft);
    args["p_id_venta"] = idVenta.toStdString();
    Json respuesta = _backend->rpc("fn_crear_pedido_pos", args, resta(fin));
    if (respuesta.is_array() && !respuesta.empty()) {
        respuesta = respuesta.front();
    }
    if (respuesta.is_null()) {
        throw core::InvalidStateError(QStringLiteral("fn_crear_pedido_pos devolvió null"));
    }
    if (!respuesta.is_object() || !respuesta.contains("id_venta") || !respuesta["id_venta"].is_string()) {
        throw core::TypeError(QStringLiteral("fn_crear_pedido_pos devolvió una respuesta sin id_venta"));
    }
    auto venta = fetchVenta(QString::fromStdString(respuesta["id_venta"].get<std::string>()), resta(fin));
    if (draft.esRedondeoConPuntos) {
        venta.esRedondeoConPuntos = true;
    }
    return venta;
}

domain::Venta VentasRemoteDataSource::fetchVenta(const QString& idVenta, Limite limite) {
    const auto fin = Reloj::now() + limite;
    const std::string id = idVenta.toStdString();
    const Json fila = _backend->from("ventas").select("*").eq("id_venta", id).timeout(resta(fin)).single();
    const Json lineas = _backend->from("detalles_venta")
                            .select("*")
                            .eq("id_venta", id)
                            .order("id_detalle")
                            .timeout(resta(fin))
                            .execute();
    std::vector<domain::DetalleVenta> detalles;
    for (const auto& linea : lineas) {
        detalles.push_back(DetalleVentaModel::fromJson(linea));
    }
    return VentaModel::fromJson(fila, std::move(detalles));
}

void VentasRemoteDataSource::cobrarPedido(const QString& idVenta, const CobroEnCola& cobro, Limite limite) {
    Json args = Json::object();
    args["p_id_venta"] = idVenta.toStdString();
    args["p_metodo_pago"] = domain::toWire(cobro.metodoPago).toStdString();
    args["p_monto_recibido"] = cobro.montoRecibido;
    args["p_redondeo"] = 0.0;
    args["p_cambio"] = cobro.cambio;
    args["p_id_corte"] = cobro.idCorte ? Json(cobro.idCorte->toStdString()) : Json(nullptr);
    args["p_id_cupon"] = cobro.idCupon ? Json(cobro.idCupon->toStdString()) : Json(nullptr);
    args["p_descuento"] = cobro.descuento;
    args["p_total"] = cobro.total ? Json(*cobro.total) : Json(nullptr);
    args["p_cobro_solo_comida"] = cobro.cobroSoloComida;
    try {
        _backend->rpc("fn_cobrar_pedido_pos", args, limite);
    } catch (const platform::BackendException& error) {
        if (error.code() == u"P0001") {
            if (error.message().contains(u"no está en pendiente_pago")) {
                throw domain::VentaYaCobradaException(domain::ventas_mensajes::ventaYaCobrada(idVenta));
            }
            if (error.message().contains(u"fue cancelada")) {
                throw domain::VentaRechazadaException(error.message());
            }
            if (error.message().contains(u"no existe")) {
                throw domain::VentaNoEncontradaException(domain::ventas_mensajes::ventaNoEncontrada(idVenta));
            }
        }
        throw;
    }
}

void VentasRemoteDataSource::transferirPedidoMesa(const QString&, const QString&, const std::optional<QString>&,
                                                  const std::optional<QString>&, const std::optional<QString>&,
                                                  Limite) {
    throw SinImplementar();
}

void VentasRemoteDataSource::marcarEntregado(const QString&, const std::optional<QString>&, Limite) {
    throw SinImplementar();
}

void VentasRemoteDataSource::marcarEnCamino(const QString&, Limite) {
    throw SinImplementar();
}

} // namespace korvel::data
