/*
 * Completes an order's delivery contact from the customer and address records, and stores a
 * vehicle photo's URL with the order and with the customer's vehicle. The contact is filled in
 * steps: the order's own data first, then `clientes`, then `direcciones_cliente`, where each step
 * fills gaps and replaces nothing. Failed reads are logged and skipped there, whereas the photo
 * writes let their errors reach the caller.
 */
#include "app/data/datasources/remote/meta_pedido_remote_data_source.h"

#include "app/core/json/json_read.h"
#include "app/platform/backend/backend_client.h"

#include <QDebug>

namespace korvel::data {

using core::json::Json;

namespace {

// Blank counts as absent: "  " gives nothing and " Ana " gives "Ana", so the checks for gaps below
// need to test only the optional.
std::optional<QString> lleno(const std::optional<QString>& t) {
    if (!t || t->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return t->trimmed();
}

std::optional<QString> textoDe(const Json& fila, std::string_view clave) {
    const Json* valor = core::json::find(fila, clave);
    if (core::json::isAbsent(valor)) {
        return std::nullopt;
    }
    return lleno(core::json::textForm(*valor));
}

} // namespace

MetaPedidoRemoteDataSource::MetaPedidoRemoteDataSource(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

domain::ContactoEntrega MetaPedidoRemoteDataSource::resolverContactoEntrega(const domain::Venta& v) const {
    domain::ContactoEntrega c;
    c.telCliente = lleno(v.telefonoCliente);
    const auto idCliente = lleno(v.idCliente);
    // Asked only when the order lacks a phone and names a customer. Each read has its own try, so
    // a failure here still lets the address be asked.
    if (!c.telCliente && idCliente) {
        try {
            if (const auto fila =
                    _backend->from("clientes").select("telefono").eq("id", *idCliente).limit(1).maybeSingle()) {
                c.telCliente = textoDe(*fila, "telefono");
            }
        } catch (const std::exception& e) {
            qDebug().noquote() << "Contacto de entrega: sin teléfono del cliente:" << e.what();
        }
    }
    c.nomRecibe = lleno(v.nombreDestinatario);
    c.telRecibe = lleno(v.telefonoDestinatario);
    const auto idDireccion = lleno(v.idDireccion);
    // One gap is enough to ask: an order with a phone but no receiver skips the customer read and
    // still runs this one.
    if ((!c.telCliente || !c.nomRecibe || !c.telRecibe) && idDireccion) {
        try {
            const auto fila = _backend->from("direcciones_cliente")
                                  .select("id_cliente,nombre_destinatario,telefono_destinatario,clientes(telefono)")
                                  .eq("id_direccion", *idDireccion)
                                  .limit(1)
                                  .maybeSingle();
            if (fila) {
                if (!c.telCliente) {
                    // The embedded customer is the address's own, which covers an order that
                    // carries no customer id.
                    const Json* cliente = core::json::find(*fila, "clientes");
                    if (cliente != nullptr && cliente->is_object()) {
                        c.telCliente = textoDe(*cliente, "telefono");
                    }
                    if (!c.telCliente) {
                        c.telCliente = textoDe(*fila, "telefono");
                    }
                }
                if (!c.nomRecibe) {
                    c.nomRecibe = textoDe(*fila, "nombre_destinatario");
                }
                if (!c.telRecibe) {
                    c.telRecibe = textoDe(*fila, "telefono_destinatario");
                }
            }
        } catch (const std::exception& e) {
            qDebug().noquote() << "Contacto de entrega: sin datos de la dirección:" << e.what();
        }
    }
    return c;
}

Json MetaPedidoRemoteDataSource::snapshotConFoto(const domain::Venta& venta, const QString& url) {
    // Works on a copy and keeps the other keys: {"a": 1} becomes {"a": 1, "foto_url": url}. A
    // snapshot that is not an object is replaced by an empty one.
    Json snapshot =
        venta.vehiculoSnapshot && venta.vehiculoSnapshot->is_object() ? *venta.vehiculoSnapshot : Json::object();
    snapshot["foto_url"] = url.toStdString();
    return snapshot;
}

// The update replaces the whole snapshot column, not just the photo key, so `venta` must carry the
// current snapshot: keys stored after it was read are lost.
void MetaPedidoRemoteDataSource::guardarFotoEnVenta(const domain::Venta& venta, const QString& url) const {
    _backend->from("ventas")
        .update({{"vehiculo_snapshot", snapshotConFoto(venta, url)}})
        .eq("id_venta", venta.idVenta)
        .execute();
}

void MetaPedidoRemoteDataSource::guardarFotoEnVehiculo(const QString& idVehiculo, const QString& url) const {
    _backend->from("cliente_vehiculos").update({{"foto_url", url.toStdString()}}).eq("id", idVehiculo).execute();
}

} // namespace korvel::data
