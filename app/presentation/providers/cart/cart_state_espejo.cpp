// The mirror map: the picture of the ticket that the paired device shows and edits, and its reading.

#include "app/presentation/providers/cart/cart_state.h"

namespace korvel::ui {

using core::json::Json;
using domain::CartItem;
using domain::OrderModality;

namespace {

// An absent value is written as null instead of leaving the key out. leerTexto reads both cases as
// nullopt.
Json texto(const std::optional<QString>& valor) {
    return valor ? Json(valor->toStdString()) : Json(nullptr);
}

Json numero(const std::optional<double>& valor) {
    return valor ? Json(*valor) : Json(nullptr);
}

QString nombreModalidad(OrderModality m) {
    switch (m) {
    case OrderModality::local:
        return QStringLiteral("local");
    case OrderModality::llevar:
        return QStringLiteral("llevar");
    case OrderModality::domicilio:
        return QStringLiteral("domicilio");
    case OrderModality::agendar:
        return QStringLiteral("agendar");
    }
    // Reached only by a value outside the enumeration; the switch covers the named ones.
    return QStringLiteral("local");
}

// Searches through nombreModalidad, so writing and reading share the same names. A new modality
// has to be added both to that switch and to this list, or it would be sent but not read back. An
// unknown name gives nullopt.
std::optional<OrderModality> modalidadDeNombre(const QString& nombre) {
    for (const auto m :
         {OrderModality::local, OrderModality::llevar, OrderModality::domicilio, OrderModality::agendar}) {
        if (nombreModalidad(m) == nombre) {
            return m;
        }
    }
    return std::nullopt;
}

// A value of another type is treated like a missing key, so one malformed field does not spoil the
// reading of the whole map.
std::optional<QString> leerTexto(const Json& mapa, const char* clave) {
    const auto it = mapa.find(clave);
    if (it == mapa.end() || !it->is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(it->get<std::string>());
}

std::optional<double> leerNumero(const Json& mapa, const char* clave) {
    const auto it = mapa.find(clave);
    if (it == mapa.end() || !it->is_number()) {
        return std::nullopt;
    }
    return it->get<double>();
}

std::optional<std::int64_t> leerEntero(const Json& mapa, const char* clave) {
    const auto n = leerNumero(mapa, clave);
    // The number passes through double and loses its decimals towards zero: 2.9 is read as 2.
    return n ? std::optional<std::int64_t>(static_cast<std::int64_t>(*n)) : std::nullopt;
}

std::optional<bool> leerBool(const Json& mapa, const char* clave) {
    const auto it = mapa.find(clave);
    // Only a JSON boolean counts; 1 or "true" read as missing.
    if (it == mapa.end() || !it->is_boolean()) {
        return std::nullopt;
    }
    return it->get<bool>();
}

// The line travels as ids plus quantity and note. Names and catalogue prices are left out, as
// lineaDeEspejo rebuilds them from the reader's own products. The line's id is the key under which
// the caller stores this object.
Json lineaEspejo(const CartItem& l) {
    Json opciones = Json::array();
    for (const auto& o : l.opciones) {
        opciones.push_back(o.id.toStdString());
    }
    Json item = Json::object();
    item["p"] = l.producto.id.toStdString();
    item["v"] = l.variante ? Json(l.variante->idVariante.toStdString()) : Json(nullptr);
    item["o"] = std::move(opciones);
    item["q"] = l.qty;
    item["n"] = texto(l.nota);
    // Without these the paired device would charge a 250 g line as a whole kilo, a package as loose units
    // and a scheduled price as the catalogue's; older readers ignore the keys.
    if (l.paquete) {
        item["pk"] = l.paquete->id.toStdString();
    }
    if (l.pesoGramos) {
        item["g"] = *l.pesoGramos;
    }
    if (l.precioUnitarioAjustado) {
        item["pa"] = *l.precioUnitarioAjustado;
    }
    return item;
}

std::optional<CartItem> lineaDeEspejo(const QString& id, const Json& item,
                                      const std::function<const domain::Producto*(const QString&)>& buscarProducto) {
    const auto idProducto = leerTexto(item, "p");
    // Without a product id, a search function or a match in the catalogue there is nothing to
    // build a line on, so the caller gets nullopt and skips it.
    const domain::Producto* producto = idProducto && buscarProducto ? buscarProducto(*idProducto) : nullptr;
    if (producto == nullptr) {
        return std::nullopt;
    }
    CartItem linea;
    linea.id = id;
    linea.producto = *producto;
    // A variant id that the product does not have leaves the line without variant; the line itself
    // is kept.
    if (const auto idVariante = leerTexto(item, "v")) {
        for (const auto& v : producto->variantes) {
            if (v.idVariante == *idVariante) {
                linea.variante = v;
            }
        }
    }
    // Each id is searched in all the option groups of the product and the catalogue's option is
    // copied, with the catalogue's extra price. Ids that are not text or not found are skipped.
    if (const auto it = item.find("o"); it != item.end() && it->is_array()) {
        for (const auto& idOpcion : *it) {
            if (!idOpcion.is_string()) {
                continue;
            }
            const QString buscada = QString::fromStdString(idOpcion.get<std::string>());
            for (const auto& grupo : producto->gruposPersonalizacion) {
                for (const auto& o : grupo.opciones) {
                    if (o.id == buscada) {
                        linea.opciones.push_back(o);
                    }
                }
            }
        }
    }
    // A line without a readable quantity counts as one unit.
    linea.qty = static_cast<int>(leerEntero(item, "q").value_or(1));
    linea.nota = leerTexto(item, "n");
    if (const auto idPaquete = leerTexto(item, "pk")) {
        for (const auto& p : producto->paquetesCantidad) {
            if (p.id == *idPaquete) {
                linea.paquete = p;
            }
        }
    }
    // Weight and adjusted price stay empty when their keys are missing, which is how lineaEspejo
    // marks a line that has neither.
    linea.pesoGramos = leerNumero(item, "g");
    linea.precioUnitarioAjustado = leerNumero(item, "pa");
    return linea;
}

} // namespace

Json CartState::toSyncMap() const {
    Json items = Json::object();
    for (const CartItem& l : _lineas) {
        // Lines are keyed by their id, so ids must be unique within the ticket: a repeated one
        // would overwrite the earlier line.
        items[l.id.toStdString()] = lineaEspejo(l);
    }
    Json mapa = Json::object();
    mapa["modality"] = _modality ? Json(nombreModalidad(*_modality).toStdString()) : Json(nullptr);
    mapa["subModalityLlevar"] = texto(_subModalityLlevar);
    mapa["scheduled"] = texto(_scheduled);
    mapa["mesa"] = texto(_mesa);
    mapa["mesaId"] = texto(_mesaId);
    mapa["clienteId"] = texto(_clienteId);
    mapa["clienteNombre"] = texto(_clienteNombre);
    mapa["clienteTelefono"] = texto(_clienteTelefono);
    mapa["direccionId"] = texto(_direccionId);
    mapa["direccionResumen"] = texto(_direccionResumen);
    mapa["editingVentaId"] = texto(_editingVentaId);
    mapa["editingFolio"] = texto(_editingFolio);
    mapa["tipoTarifaEnvio"] = domain::toWire(_tipoTarifaEnvio).toStdString();
    mapa["costoEnvioEspecial"] = numero(_costoEnvioEspecial);
    mapa["descuentoMonto"] = _descuentoMonto;
    mapa["descuentoPorcentaje"] = _descuentoPorcentaje;
    // The tip goes out as the single figure from propina(), without saying whether it was set as a
    // percentage. applyRemoteState therefore stores it as a fixed amount.
    mapa["propina"] = propina();
    // These three keys describe the extra charges as one; leerMapaEspejo ignores them and takes
    // the charges from the cargosExtra list.
    mapa["cargoExtraMonto"] = cargoExtraMonto();
    mapa["cargoExtraPorcentaje"] = cargoExtraPorcentaje();
    mapa["cargoExtraConcepto"] = texto(cargoExtraConcepto());
    mapa["cargosExtra"] = domain::CargoExtraItem::toJsonList(_cargosExtra);
    mapa["aplicarIva"] = _aplicarIva;
    mapa["puntosDisponibles"] = _puntosDisponibles;
    mapa["valorPunto"] = _valorPunto;
    mapa["minimoPuntosCanje"] = _minimoPuntosCanje;
    mapa["aplicarCanjePuntos"] = _aplicarCanjePuntos;
    mapa["puntosACanjear"] = _puntosACanjear;
    mapa["esRedondeoConPuntos"] = _esRedondeoConPuntos;
    mapa["items"] = std::move(items);
    return mapa;
}

// Writes the lines the sale had when editing began, in the same form as the items of toSyncMap.
// Outside editing the object is empty, even if a snapshot is still held.
Json CartState::originalesEspejo() const {
    Json items = Json::object();
    if (_editingVentaId) {
        for (const CartItem& l : _snapshot) {
            items[l.id.toStdString()] = lineaEspejo(l);
        }
    }
    return items;
}

bool CartState::restaurarTicket(const EstadoRemotoCarrito& estado, std::vector<CartItem> originales,
                                const std::optional<domain::Cupon>& cupon) {
    // Goes first because it replaces the lines and the adjustments. The snapshot and the coupon
    // are not part of the remote state, so they are set afterwards from their own arguments.
    applyRemoteState(estado);
    // Without a sale being edited there is no original to compare with, so any lines passed in are
    // dropped.
    _snapshot = estado.editingVentaId ? std::move(originales) : std::vector<CartItem>();
    _cupon = cupon;
    // Must wait until the lines, the discount and the coupon are all in place, since it settles
    // the coupon and the points against the restored ticket.
    reconciliarCuponYPuntos();
    return true;
}

// Follows two rules. The lines and the order context are replaced outright, so a missing table or
// customer clears the local one. Most adjustments keep the local value when the other side sent
// none: a missing descuentoMonto leaves the current discount, whereas 0 removes it. Nothing is
// trimmed here, so the redemption is taken as it was sent.
bool CartState::applyRemoteState(const EstadoRemotoCarrito& e) {
    _lineas = e.items;
    _modality = e.modality;
    _subModalityLlevar = e.subModalityLlevar;
    _scheduled = e.scheduled;
    _mesa = e.mesa;
    _mesaId = e.mesaId;
    _clienteId = e.clienteId;
    _clienteNombre = e.clienteNombre;
    _clienteTelefono = e.clienteTelefono;
    _direccionId = e.direccionId;
    _direccionResumen = e.direccionResumen;
    _editingVentaId = e.editingVentaId;
    _editingFolio = e.editingFolio;
    // Continued on this device, the ticket is created under a key of its own.
    _renovarDraft();
    if (e.tipoTarifaEnvio) {
        _tipoTarifaEnvio = *e.tipoTarifaEnvio;
    }
    // Replaced even when empty, unlike the fee type above it, so an old special cost does not
    // outlive the state that carried it.
    _costoEnvioEspecial = e.costoEnvioEspecial;
    _descuentoMonto = e.descuentoMonto.value_or(_descuentoMonto);
    _descuentoPorcentaje = e.descuentoPorcentaje.value_or(_descuentoPorcentaje);
    if (e.propina) {
        _propinaMonto = *e.propina;
        // The received figure already stands for the whole tip; a local percentage kept beside it
        // would count as a second source.
        _propinaPorcentaje = 0.0;
    }
    // The list has no "not sent" state: an empty one removes the charges of this cart.
    _cargosExtra = e.cargosExtra;
    _aplicarIva = e.aplicarIva.value_or(_aplicarIva);
    _puntosDisponibles = e.puntosDisponibles.value_or(_puntosDisponibles);
    // A zero or negative value is ignored and the current one stays, which keeps the value of a
    // point positive here as in setPuntosFidelidadCliente.
    if (e.valorPunto && *e.valorPunto > 0) {
        _valorPunto = *e.valorPunto;
    }
    _minimoPuntosCanje = e.minimoPuntosCanje.value_or(_minimoPuntosCanje);
    _aplicarCanjePuntos = e.aplicarCanjePuntos.value_or(_aplicarCanjePuntos);
    _puntosACanjear = e.puntosACanjear.value_or(_puntosACanjear);
    _esRedondeoConPuntos = e.esRedondeoConPuntos.value_or(_esRedondeoConPuntos);
    return true;
}

// Turns the map into a state without touching any cart; applyRemoteState or restaurarTicket puts
// it into effect. Unreadable fields stay empty, and what that means is decided there.
EstadoRemotoCarrito leerMapaEspejo(const Json& mapa,
                                   const std::function<const domain::Producto*(const QString&)>& buscarProducto) {
    EstadoRemotoCarrito e;
    // Anything but an object gives an empty state. Applying it would clear the lines and the order
    // context, so the caller has to tell this case apart beforehand.
    if (!mapa.is_object()) {
        return e;
    }
    if (const auto it = mapa.find("items"); it != mapa.end() && it->is_object()) {
        for (const auto& [id, item] : it->items()) {
            if (!item.is_object()) {
                continue;
            }
            // A line whose product the search does not find is left out, so the result can hold
            // fewer lines than the map.
            if (auto linea = lineaDeEspejo(QString::fromStdString(id), item, buscarProducto)) {
                e.items.push_back(std::move(*linea));
            }
        }
    }
    if (const auto nombre = leerTexto(mapa, "modality")) {
        // An unknown name ends as no modality, the same as a null.
        e.modality = modalidadDeNombre(*nombre);
    }
    e.subModalityLlevar = leerTexto(mapa, "subModalityLlevar");
    e.scheduled = leerTexto(mapa, "scheduled");
    e.mesa = leerTexto(mapa, "mesa");
    e.mesaId = leerTexto(mapa, "mesaId");
    e.clienteId = leerTexto(mapa, "clienteId");
    e.clienteNombre = leerTexto(mapa, "clienteNombre");
    e.clienteTelefono = leerTexto(mapa, "clienteTelefono");
    e.direccionId = leerTexto(mapa, "direccionId");
    e.direccionResumen = leerTexto(mapa, "direccionResumen");
    e.editingVentaId = leerTexto(mapa, "editingVentaId");
    e.editingFolio = leerTexto(mapa, "editingFolio");
    // Only a text is translated. Otherwise the type stays empty and applyRemoteState keeps the
    // cart's current fee type.
    if (const auto tarifa = leerTexto(mapa, "tipoTarifaEnvio")) {
        e.tipoTarifaEnvio = domain::tipoTarifaEnvioFromWire(*tarifa);
    }
    e.costoEnvioEspecial = leerNumero(mapa, "costoEnvioEspecial");
    e.descuentoMonto = leerNumero(mapa, "descuentoMonto");
    e.descuentoPorcentaje = leerNumero(mapa, "descuentoPorcentaje");
    e.propina = leerNumero(mapa, "propina");
    // A missing key leaves the list empty, which clears the charges once the state is applied.
    if (const auto it = mapa.find("cargosExtra"); it != mapa.end()) {
        e.cargosExtra = domain::CargoExtraItem::parseList(*it);
    }
    e.aplicarIva = leerBool(mapa, "aplicarIva");
    // Point counts are read as whole numbers, whereas the value of a point keeps its decimals.
    e.puntosDisponibles = leerEntero(mapa, "puntosDisponibles");
    e.valorPunto = leerNumero(mapa, "valorPunto");
    e.minimoPuntosCanje = leerEntero(mapa, "minimoPuntosCanje");
    e.aplicarCanjePuntos = leerBool(mapa, "aplicarCanjePuntos");
    e.puntosACanjear = leerEntero(mapa, "puntosACanjear");
    e.esRedondeoConPuntos = leerBool(mapa, "esRedondeoConPuntos");
    return e;
}

} // namespace korvel::ui
