/*
 * Turns the cart into an order draft, using free functions that keep no state between calls.
 * construirVentaDraft leads: it checks the profile and the cart, takes the money figures from one
 * CartTotales, reads the scheduled time through parseScheduled and converts the lines through
 * detalleDesdeLinea, in cart order. operadorEfectivo and mapaDrafts stand beside that path, for
 * callers that need the acting person or the draft lines by key. The current time comes in as an
 * argument and is not read from the clock here.
 */
#include "app/presentation/providers/venta_draft_builder.h"

#include "app/core/json/json_write.h"
#include "app/domain/entities/ventas/cargo_extra_item.h"
#include "app/domain/enums/order_modality.h"
#include "app/domain/services/paquete_display_helper.h"

#include <QDebug>
#include <QTime>

namespace korvel::ui {

using domain::CartItem;
using domain::DetalleVentaDraft;
using domain::UserRole;
using domain::VentaDraft;

// rol is optional, and an empty one equals no role: while the role is unknown, both this check and
// esAdmin give false.
bool OperadorPos::esMeseroOLavador() const {
    return rol == UserRole::mesero || rol == UserRole::lavador;
}

bool OperadorPos::esAdmin() const {
    return rol == UserRole::admin || rol == UserRole::superAdmin;
}

OperadorPos operadorEfectivo(const std::optional<OperadorPos>& operador,
                             const std::optional<domain::UserProfile>& perfil) {
    OperadorPos efectivo;
    // Each field falls back on its own, so the result can mix both sources: an operator with id
    // "7" but no name or role gives id "7" with the profile's name and role. std::optional(...)
    // around the profile's role gives the conditional a common type with std::nullopt.
    efectivo.rol = operador && operador->rol ? operador->rol : perfil ? std::optional(perfil->rol) : std::nullopt;
    efectivo.id = operador && !operador->id.isEmpty() ? operador->id : perfil ? perfil->id : QString();
    efectivo.nombre = operador && !operador->nombre.isEmpty() ? operador->nombre
                      : perfil && !perfil->nombre.isEmpty()   ? perfil->nombre
                                                              : QStringLiteral("Cajero");
    return efectivo;
}

// With ahora on 10 March at 15:00 local time, "1|09:30" gives 11 March at 09:30 and "0|18:00"
// gives the same day at 18:00. Text after a second bar or after the minutes is ignored.
std::optional<QDateTime> parseScheduled(const std::optional<QString>& texto, const QDateTime& ahora) {
    if (!texto || !texto->contains(u'|')) {
        return std::nullopt;
    }
    const QStringList partes = texto->split(u'|');
    if (partes.size() < 2) {
        return std::nullopt;
    }
    bool ok = false;
    const int dias = partes[0].toInt(&ok);
    if (!ok) {
        return std::nullopt;
    }
    const QStringList hora = partes[1].split(u':');
    if (hora.size() < 2) {
        return std::nullopt;
    }
    bool okH = false;
    bool okM = false;
    const int h = hora[0].toInt(&okH);
    const int m = hora[1].toInt(&okM);
    const QTime tiempo(h, m);
    // A failed toInt leaves 0, so without okH and okM a text such as "ab:30" would pass as 00:30.
    // isValid turns away numbers outside the clock, such as 24:00 or 12:60.
    if (!okH || !okM || !tiempo.isValid()) {
        return std::nullopt;
    }
    // The date is taken after the change to local time, so an ahora given in UTC still counts from
    // the terminal's own day. The cast keeps the product in 64 bits; as an int it would overflow
    // past 24855 days.
    const QDate dia = ahora.toLocalTime().addSecs(static_cast<qint64>(dias) * 24 * 3600).date();
    return QDateTime(dia, tiempo, Qt::LocalTime);
}

DetalleVentaDraft detalleDesdeLinea(const CartItem& linea) {
    DetalleVentaDraft d;
    d.idProducto = linea.producto.id;
    d.idCategoria = linea.producto.idCategoria;
    if (linea.variante) {
        d.idVariante = linea.variante->idVariante;
        d.nombreVariante = linea.variante->nombre;
    }
    d.opciones.reserve(linea.opciones.size() + (linea.paquete ? 1 : 0));
    if (linea.paquete) {
        d.opciones.push_back(domain::PaqueteDisplayHelper::buildPaqueteOpcionMap(*linea.paquete, linea.qty));
    }
    for (const domain::OpcionPersonalizacion& opcion : linea.opciones) {
        core::json::Json mapa = core::json::Json::object();
        // Room for every key at once: a large ticket builds hundreds of these maps.
        mapa.get_ref<core::json::Json::object_t&>().reserve(5);
        mapa["id"] = core::json::text(opcion.id);
        mapa["id_grupo"] = core::json::text(opcion.idGrupo);
        mapa["nombre"] = core::json::text(opcion.nombre);
        mapa["precioExtra"] = static_cast<double>(opcion.precioAdicional);
        // The option holds only its group's id, so the flag is looked up in the product's groups,
        // where the first match decides. The key is written only when true: a group without the
        // flag, or no matching group, leaves the map with its four fixed keys.
        for (const domain::GrupoPersonalizacion& grupo : linea.producto.gruposPersonalizacion) {
            if (grupo.id == opcion.idGrupo) {
                if (grupo.vincularCantidad) {
                    mapa["vincular_cantidad"] = true;
                }
                break;
            }
        }
        d.opciones.push_back(std::move(mapa));
    }
    // Quantity, unit price and subtotal come from the cart line itself, so the draft shows the
    // cart's own figures. idDetalle is not filled here; where it is empty, mapaDrafts uses
    // idProducto as the key.
    d.cantidad = linea.qty;
    d.precioUnitario = linea.precioUnitario();
    d.subtotal = linea.subtotal();
    d.notas = linea.nota;
    d.pesoGramos = linea.pesoGramos;
    d.unidadMedida = linea.producto.unidadMedida;
    d.nombreProducto = linea.producto.nombre;
    return d;
}

std::optional<VentaDraft> construirVentaDraft(const CartState& carrito,
                                              const std::optional<domain::UserProfile>& perfil,
                                              const std::optional<OperadorPos>& operador,
                                              const std::vector<domain::Categoria>& categorias, const QDateTime& ahora,
                                              const QString& etiqueta) {
    // The profile is required even when an operator is set, because the business is read only from
    // the profile. The dereferences of perfil and idNegocio below rely on this check.
    if (!perfil || !perfil->idNegocio || perfil->idNegocio->isEmpty() || carrito.isEmpty()) {
        return std::nullopt;
    }
    VentaDraft d;
    d.id = carrito.draftId();
    d.idNegocio = *perfil->idNegocio;
    d.idUsuario = operador && !operador->id.isEmpty() ? operador->id : perfil->id;
    d.tipoEntrega = domain::tipoEntregaDe(carrito.modality());
    // The money figures priced once (each getter prices the whole cart again).
    const CartTotales t = carrito.totales();
    d.subtotal = t.subtotal;
    d.costoEnvio = t.delivery;
    d.total = t.total;
    d.descuento = t.descuentoTotal;
    if (carrito.cupon()) {
        d.idCupon = carrito.cupon()->idCupon;
    }
    d.puntosCanjeados = static_cast<int>(carrito.puntosACanjear());
    d.descuentoPuntos = t.descuentoPuntos;
    d.esRedondeoConPuntos = carrito.esRedondeoConPuntos();
    // The extra charges travel twice: condensed into one amount, one percentage and one concept,
    // and as the full list. The amount is worked out on the same subtotal the draft carries.
    d.cargoExtra = domain::CargoExtraItem::sumarImportes(carrito.cargosExtra(), t.subtotal);
    d.cargoExtraPorcentaje = domain::CargoExtraItem::porcentajeUnicoOResumen(carrito.cargosExtra());
    d.cargoExtraConcepto = domain::CargoExtraItem::concatenarConceptos(carrito.cargosExtra());
    d.cargosExtra = carrito.cargosExtra();
    d.propina = t.propina;
    d.idCajitaPropina = carrito.idCajita();
    d.aplicarIva = carrito.aplicarIva();
    d.iva = t.ivaMonto;
    d.idCliente = carrito.clienteId();
    d.idDireccion = carrito.direccionId();
    d.direccionEntregaSnapshot = carrito.direccionResumen();
    d.telefonoCliente = carrito.clienteTelefono();
    d.idMesa = carrito.mesaId();
    d.personas = 1;
    d.nombreClienteMostrador = carrito.clienteNombre();
    d.origenVenta = QStringLiteral("pos");
    // A malformed schedule does not stop the draft; it leaves agendadoPara empty. The two log
    // lines below show the raw text beside the parsed value, so a discarded one can be recognised.
    d.agendadoPara = parseScheduled(carrito.scheduled(), ahora);
    d.subTipoEntrega = carrito.subModalityLlevar();
    qDebug().noquote() << QStringLiteral("=== %1 scheduled: %2, modality: %3 ===")
                              .arg(etiqueta, carrito.scheduled().value_or(QStringLiteral("null")),
                                   domain::toWire(d.tipoEntrega));
    qDebug().noquote() << QStringLiteral("parsed agendadoPara: ") +
                              (d.agendadoPara ? d.agendadoPara->toString(Qt::ISODate) : QStringLiteral("null"));

    // Vehicle data is copied only when the cart needs it under these categories; otherwise a
    // vehicle still held by the cart stays out of the draft. A vehicle with a blank id still sends
    // its snapshot, with idVehiculoCliente left unset.
    if (carrito.requiereVehiculo(categorias)) {
        const auto& vehiculo = carrito.vehiculo();
        if (vehiculo) {
            const QString id = vehiculo->id.trimmed();
            if (!id.isEmpty()) {
                d.idVehiculoCliente = id;
            }
            d.vehiculoSnapshot = vehiculo->toSnapshot(static_cast<int>(carrito.numeroTapetes()));
        }
        d.numeroTapetes = static_cast<int>(carrito.numeroTapetes());
        d.observacionesRecepcion = carrito.observacionesRecepcion();
    } else {
        d.numeroTapetes = 0;
    }
    d.detalles.reserve(carrito.items().size());
    for (const CartItem& linea : carrito.items()) {
        d.detalles.push_back(detalleDesdeLinea(linea));
    }
    return d;
}

MapaDrafts mapaDrafts(const std::vector<DetalleVentaDraft>& detalles) {
    MapaDrafts mapa;
    for (const DetalleVentaDraft& d : detalles) {
        const QString clave = d.idDetalle.value_or(d.idProducto);
        // A linear search over a vector keeps the order of first appearance: keys A, B, A give two
        // entries, A with the third line's data and then B.
        const auto it = std::find_if(mapa.begin(), mapa.end(), [&](const auto& par) { return par.first == clave; });
        if (it != mapa.end()) {
            it->second = d;
        } else {
            mapa.emplace_back(clave, d);
        }
    }
    return mapa;
}

} // namespace korvel::ui
