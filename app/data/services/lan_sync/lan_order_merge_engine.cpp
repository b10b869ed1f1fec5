/*
 * Merges two copies of a sale, or of a raw kitchen ticket, so that terminals that edited apart can
 * converge. Sales are joined line by line, then totals are recomputed and states move only
 * forward; tickets are overlaid key by key with their done flags kept. Nothing is stored here:
 * each call returns a new value. The incoming copy usually wins, except where a larger amount, a
 * further state or a definitive folio must not be lost.
 */
#include "app/data/services/lan_sync/lan_order_merge_engine.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace korvel::data {

namespace {

using domain::DetalleVenta;
using domain::EstadoPedido;
using domain::EstadoVenta;

// Goes through decimal text to keep two places.
double redondear2(double valor) {
    return QString::number(valor, 'f', 2).toDouble();
}

// Ranks a state by how far it has advanced; the merge keeps the higher rank. Cancelled is highest,
// so a late "paid" copy cannot revive a cancelled sale. A new state needs its rank here.
int progreso(EstadoVenta estado) {
    switch (estado) {
    case EstadoVenta::pendientePago:
        return 0;
    case EstadoVenta::pagada:
        return 1;
    case EstadoVenta::cancelada:
        return 2;
    }
    return 0;
}

// Same rule for the order: a copy still at enPreparacion (1) cannot pull back one at enCamino (3).
int progreso(EstadoPedido estado) {
    switch (estado) {
    case EstadoPedido::recibido:
        return 0;
    case EstadoPedido::enPreparacion:
        return 1;
    case EstadoPedido::preparado:
        return 2;
    case EstadoPedido::enCamino:
        return 3;
    case EstadoPedido::repartidorEnPuerta:
        return 4;
    case EstadoPedido::entregado:
        return 5;
    case EstadoPedido::cancelado:
        return 6;
    }
    return 0;
}

// An absent incoming value means "not known", not "cleared", so a merge cannot empty a field.
template <typename T>
std::optional<T> elPresente(const std::optional<T>& entrante, const std::optional<T>& existente) {
    return entrante ? entrante : existente;
}

DetalleVenta lineaUnida(const DetalleVenta& e, const DetalleVenta& i) {
    DetalleVenta l;
    l.idDetalle = i.idDetalle;
    l.idVenta = i.idVenta;
    l.idProducto = elPresente(i.idProducto, e.idProducto);
    l.idVariante = elPresente(i.idVariante, e.idVariante);
    l.pesoGramos = elPresente(i.pesoGramos, e.pesoGramos);
    l.unidadMedida = elPresente(i.unidadMedida, e.unidadMedida);
    l.opciones = i.opciones.empty() ? e.opciones : i.opciones;
    // Quantity and subtotal each take the larger side and are not recomputed from the price: 3 at
    // 30.00 merged with 2 at 20.00 gives 3 at 30.00, whichever came first.
    l.cantidad = std::max(e.cantidad, i.cantidad);
    l.precioUnitario = i.precioUnitario > 0 ? i.precioUnitario : e.precioUnitario;
    l.subtotal = std::max(e.subtotal, i.subtotal);
    l.notasCocina = i.notasCocina && !i.notasCocina->isEmpty() ? i.notasCocina : e.notasCocina;
    // These flags only switch on: one terminal marking the line is enough, and an older copy
    // cannot undo it.
    l.preparado = e.preparado || i.preparado;
    l.pagado = e.pagado || i.pagado;
    return l;
}

// A definitive folio beats a provisional one from either side, and the incoming one wins between
// equals. "A-45" held and "OFF-12" incoming gives "A-45"; with both provisional, the incoming one
// stays.
QString folioUnido(const QString& existente, const QString& entrante) {
    if (!entrante.isEmpty() && !LanOrderMergeEngine::esFolioProvisional(entrante)) {
        return entrante;
    }
    if (!existente.isEmpty() && !LanOrderMergeEngine::esFolioProvisional(existente)) {
        return existente;
    }
    return entrante.isEmpty() ? existente : entrante;
}

} // namespace

bool LanOrderMergeEngine::esFolioProvisional(const QString& folio) {
    return folio.toUpper().startsWith(QStringLiteral("OFF-"));
}

domain::Venta LanOrderMergeEngine::mergeVentas(const domain::Venta& e, const domain::Venta& i,
                                               const QSet<QString>& cancelados) {
    // Lines keyed by id, in first-seen order.
    std::vector<DetalleVenta> lineas;
    // Maps each line id to its index in lineas, which keeps the display order the map itself would
    // lose. Lines are never erased from the vector, so the indices stay valid.
    std::map<QString, std::size_t> posicion;
    for (const auto& linea : e.detalles) {
        if (cancelados.contains(linea.idDetalle)) {
            continue;
        }
        if (const auto it = posicion.find(linea.idDetalle); it != posicion.end()) {
            // An id repeated inside the existing copy is replaced, not merged: the last one wins,
            // in the first one's place.
            lineas[it->second] = linea;
        } else {
            posicion.emplace(linea.idDetalle, lineas.size());
            lineas.push_back(linea);
        }
    }
    for (const auto& linea : i.detalles) {
        if (cancelados.contains(linea.idDetalle)) {
            continue;
        }
        if (const auto it = posicion.find(linea.idDetalle); it != posicion.end()) {
            lineas[it->second] = lineaUnida(lineas[it->second], linea);
        } else {
            posicion.emplace(linea.idDetalle, lineas.size());
            lineas.push_back(linea);
        }
    }

    // Fields not assigned below keep the existing copy's value, so a new field that should follow
    // the incoming copy needs its own line.
    domain::Venta v = e;
    // A copy with lines is summed from them, also when the last one was cancelled; copies without lines on
    // both sides (headers only) keep the larger subtotal.
    double subtotal = 0.0;
    // Tests the original lists as well as the result: if the only line, of 80, was cancelled, the
    // subtotal is 0 and not the header's old 80.
    if (!lineas.empty() || !e.detalles.empty() || !i.detalles.empty()) {
        for (const auto& linea : lineas) {
            subtotal += linea.subtotal;
        }
    } else {
        subtotal = std::max(e.subtotal, i.subtotal);
    }
    v.detalles = std::move(lineas);
    v.descuento = std::max(e.descuento, i.descuento);
    v.descuentoPuntos = std::max(e.descuentoPuntos, i.descuentoPuntos);
    v.propina = std::max(e.propina, i.propina);
    v.costoEnvio = i.costoEnvio > 0 ? i.costoEnvio : e.costoEnvio;
    v.cargoExtra = i.cargoExtra > 0 ? i.cargoExtra : e.cargoExtra;
    v.iva = i.iva > 0 ? i.iva : e.iva;
    // Compared with zero rather than tested for being positive, because rounding may be negative.
    v.redondeo = i.redondeo != 0 ? i.redondeo : e.redondeo;
    // For example, 200 less 20 discount and 10 in points, plus 30 delivery and 15 tip, gives 215.
    // Discounts larger than the rest are held at 0.
    double total =
        subtotal - v.descuento - v.descuentoPuntos + v.costoEnvio + v.cargoExtra + v.propina + v.iva + v.redondeo;
    if (total < 0) {
        total = 0;
    }
    v.subtotal = redondear2(subtotal);
    v.total = redondear2(total);
    v.folio = folioUnido(e.folio, i.folio);
    v.estadoVenta = progreso(e.estadoVenta) > progreso(i.estadoVenta) ? e.estadoVenta : i.estadoVenta;
    v.estadoPedido = progreso(e.estadoPedido) > progreso(i.estadoPedido) ? e.estadoPedido : i.estadoPedido;
    v.metodoPago = elPresente(i.metodoPago, e.metodoPago);
    v.montoRecibido = elPresente(i.montoRecibido, e.montoRecibido);
    v.cambio = elPresente(i.cambio, e.cambio);
    v.idCorte = elPresente(i.idCorte, e.idCorte);
    v.idMesa = elPresente(i.idMesa, e.idMesa);
    v.nombreMesa = elPresente(i.nombreMesa, e.nombreMesa);
    v.nombreRepartidor = elPresente(i.nombreRepartidor, e.nombreRepartidor);
    v.nombreClienteMostrador = elPresente(i.nombreClienteMostrador, e.nombreClienteMostrador);
    v.telefonoCliente = elPresente(i.telefonoCliente, e.telefonoCliente);
    v.direccionEntregaSnapshot = elPresente(i.direccionEntregaSnapshot, e.direccionEntregaSnapshot);
    v.montoPagado = std::max(e.montoPagado, i.montoPagado);
    // A paid sale counts as paid in full: if 100 was paid and the merge adds a line that brings
    // the total to 130, montoPagado becomes 130.
    if (v.estadoVenta == EstadoVenta::pagada) {
        v.montoPagado = std::max(v.montoPagado, total);
    }
    v.ticketImpreso = e.ticketImpreso || i.ticketImpreso;
    return v;
}

domain::Venta LanOrderMergeEngine::cancelItem(const domain::Venta& venta, const QString& idDetalle) {
    // Merging a sale with itself leaves maxima and present values as they were, so the effect is
    // dropping the line and recomputing the totals.
    return mergeVentas(venta, venta, QSet<QString>{idDetalle});
}

namespace {

bool verdadero(const core::json::Json& mapa, const char* clave) {
    const auto it = mapa.find(clave);
    // A missing key, or a value that is not a boolean, such as 1 or "true", counts as false.
    return it != mapa.end() && it->is_boolean() && it->get<bool>();
}

QString folioDe(const core::json::Json& mapa) {
    const auto it = mapa.find("folio");
    if (it == mapa.end() || it->is_null()) {
        return {};
    }
    // A numeric folio such as 45 is read as "45". Strings are taken directly, since dump would add
    // quotes.
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
}

} // namespace

core::json::Json LanOrderMergeEngine::mergeKdsTicketRaw(const core::json::Json* existente,
                                                        const core::json::Json& entrante) {
    using core::json::Json;
    // With nothing usable to merge into, the incoming value is returned unchanged, even if it is
    // not an object.
    if (existente == nullptr || !existente->is_object()) {
        return entrante;
    }
    Json r = *existente;
    if (entrante.is_object()) {
        for (auto it = entrante.begin(); it != entrante.end(); ++it) {
            // The overlay is shallow and replaces "items", "entregado" and "folio" too, so those
            // three are settled again below from the two originals. Keys missing from the incoming
            // ticket survive.
            r[it.key()] = it.value();
        }
    }
    const auto itemsDe = [](const Json& m) {
        const auto it = m.is_object() ? m.find("items") : m.end();
        return (m.is_object() && it != m.end() && it->is_object()) ? *it : Json::object();
    };
    // Read from the existing ticket, not from r, whose items may already be the incoming ones.
    // Items the incoming ticket leaves out are therefore kept.
    Json items = itemsDe(*existente);
    const Json nuevos = itemsDe(entrante);
    for (auto it = nuevos.begin(); it != nuevos.end(); ++it) {
        auto previo = items.find(it.key());
        if (previo != items.end() && previo->is_object() && it.value().is_object()) {
            Json unido = *previo;
            for (auto campo = it.value().begin(); campo != it.value().end(); ++campo) {
                unido[campo.key()] = campo.value();
            }
            // Set after the field overlay, which may have written false over true: a prepared or
            // cancelled item stays so.
            unido["preparado"] = verdadero(*previo, "preparado") || verdadero(it.value(), "preparado");
            unido["cancelado"] = verdadero(*previo, "cancelado") || verdadero(it.value(), "cancelado");
            items[it.key()] = std::move(unido);
        } else {
            items[it.key()] = it.value();
        }
    }
    r["items"] = std::move(items);
    r["entregado"] = verdadero(*existente, "entregado") || (entrante.is_object() && verdadero(entrante, "entregado"));
    const QString folioExistente = folioDe(*existente);
    // A definitive folio is put back when the incoming one is provisional. If the incoming ticket
    // has no folio, the overlay left the existing one in place.
    if (!folioExistente.isEmpty() && !esFolioProvisional(folioExistente) && entrante.is_object() &&
        esFolioProvisional(folioDe(entrante))) {
        r["folio"] = existente->at("folio");
    }
    return r;
}

} // namespace korvel::data
