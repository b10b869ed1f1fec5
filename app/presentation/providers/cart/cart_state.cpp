/*
 * Holds the ticket's lines and answers stock questions from them: nothing is reserved, so
 * availability is recounted from the lines on each call. Adding or editing a line first settles
 * its variant from the vehicle, then its adjusted price for that variant, and only then stores it.
 * Changes to lines end by bringing the coupon or the points redemption back in step with the new
 * total. Methods that change the ticket return false when they leave it as it was, and both ways
 * of emptying it issue a new draft id.
 */
#include "app/presentation/providers/cart/cart_state.h"

#include "app/domain/services/vehiculo_variant_matcher.h"

#include <QUuid>

#include <algorithm>
#include <cmath>

namespace korvel::ui {

using domain::CartItem;
using domain::Producto;
using domain::ProductoVariante;

namespace {

QString nuevoId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Compares by id alone, so two copies of a variant with different price or stock still match. Two
// absent variants match too; an absent one never matches a present one.
bool mismaVariante(const std::optional<ProductoVariante>& a, const std::optional<ProductoVariante>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return !a || a->idVariante == b->idVariante;
}

// A price this close to the catalogue price is no adjustment at all.
constexpr double kToleranciaPrecio = 0.001;

} // namespace

CartState::CartState() : _draftId(nuevoId()) {}

void CartState::_renovarDraft() {
    _draftId = nuevoId();
}

std::vector<CartItem>::iterator CartState::_buscar(const QString& id) {
    return std::find_if(_lineas.begin(), _lineas.end(), [&](const CartItem& l) { return l.id == id; });
}

std::vector<CartItem>::const_iterator CartState::_buscar(const QString& id) const {
    return std::find_if(_lineas.cbegin(), _lineas.cend(), [&](const CartItem& l) { return l.id == id; });
}

const CartItem* CartState::linea(const QString& id) const {
    const auto it = _buscar(id);
    return it == _lineas.cend() ? nullptr : &*it;
}

int CartState::count() const {
    int suma = 0;
    for (const CartItem& l : _lineas) {
        suma += l.qty;
    }
    return suma;
}

int CartState::qtyOf(const QString& idProducto) const {
    int suma = 0;
    for (const CartItem& l : _lineas) {
        if (l.producto.id == idProducto) {
            suma += l.qty;
        }
    }
    return suma;
}

// The same product and variant can sit on several lines, for instance with different options or
// notes, and they all draw on one stock, so their quantities are added.
int CartState::_enCarrito(const QString& idProducto, const std::optional<ProductoVariante>& variante) const {
    int suma = 0;
    for (const CartItem& l : _lineas) {
        if (l.producto.id == idProducto && mismaVariante(l.variante, variante)) {
            suma += l.qty;
        }
    }
    return suma;
}

// With 5 in stock and lines of 2 and 1, the answer is 2. A fractional product stock is cut to
// whole units, 2.7 to 2, and a ticket already over its stock gives 0, not a negative number.
int CartState::getAvailableStock(const Producto& producto, const std::optional<ProductoVariante>& variante) const {
    if (!producto.controlarStock) {
        return kSinControlStock;
    }
    const int stock = variante ? variante->stock : static_cast<int>(std::trunc(producto.enStock));
    const int disponible = stock - _enCarrito(producto.id, variante);
    return disponible < 1 ? 0 : disponible;
}

std::optional<ProductoVariante> CartState::_varianteParaVehiculo(const Producto& producto,
                                                                 const std::optional<ProductoVariante>& dada) const {
    if (!producto.esAutolavado() || !_vehiculo) {
        return dada;
    }
    auto encontrada = domain::VehiculoVariantMatcher::encontrarVariantePara(producto, _vehiculo->tipoTamano);
    // When no variant fits the vehicle's size, the line keeps the one it was given.
    return encontrada ? encontrada : dada;
}

std::optional<double> CartState::_precioParaVariante(const Producto& producto,
                                                     const std::optional<ProductoVariante>& anterior,
                                                     const std::optional<ProductoVariante>& nueva,
                                                     std::optional<double> precioAnterior) const {
    if (mismaVariante(anterior, nueva)) {
        return precioAnterior;
    }
    // The price was worked out for the other variant: charging it would sell a truck's wash at a car's price.
    if (!_precioAlOrdenar) {
        return std::nullopt;
    }
    const std::optional<double> precio = _precioAlOrdenar(producto, nueva);
    const double base = nueva ? nueva->precio : producto.precioBase;
    // A rule price of 120 against a base of 150 is returned; 150.0005 is within the tolerance and
    // gives none, so the line carries no adjustment.
    if (!precio || std::abs(*precio - base) <= kToleranciaPrecio) {
        return std::nullopt;
    }
    return precio;
}

bool CartState::addConfiguracion(const ConfiguracionLinea& c) {
    const std::optional<ProductoVariante> variante = _varianteParaVehiculo(c.producto, c.variante);
    int qty = c.qty;
    // Lines sold by weight skip this check. For the others the quantity is cut to what is left:
    // asking for 5 with 3 available adds a line of 3 and still returns true.
    if (c.producto.controlarStock && !c.pesoGramos) {
        const int disponible = getAvailableStock(c.producto, variante);
        if (disponible < 1) {
            return false;
        }
        qty = std::min(qty, disponible);
    }
    CartItem linea;
    linea.id = nuevoId();
    linea.producto = c.producto;
    linea.variante = variante;
    linea.opciones = c.opciones;
    linea.qty = qty;
    linea.paquete = c.paquete;
    linea.pesoGramos = c.pesoGramos;
    linea.nota = c.nota;
    // The incoming price belongs to the variant the caller chose, which the vehicle may have
    // replaced, so both variants are passed.
    linea.precioUnitarioAjustado = _precioParaVariante(c.producto, c.variante, variante, c.precioUnitarioAjustado);
    _lineas.push_back(std::move(linea));
    // Adding keeps the coupon; a line of negative price can still lower what the points may cover.
    _ajustarCanje();
    return true;
}

// Builds the whole new line before overwriting the old one, because the id, quantity and package
// may still come from it. The line keeps its id and its place in the ticket.
bool CartState::editConfiguracion(const QString& id, const EdicionLinea& e) {
    const auto it = _buscar(id);
    if (it == _lineas.end()) {
        return false;
    }
    const std::optional<ProductoVariante> variante = _varianteParaVehiculo(e.producto, e.variante);
    const int qty = std::max(1, e.qty.value_or(it->qty));
    std::optional<domain::ProductoPaquete> paquete;
    if (!e.clearPaquete) {
        paquete = e.paquete ? e.paquete : it->paquete;
        // A package needs its full quantity: one of 6 is dropped when the line goes to 5.
        if (paquete && qty < paquete->cantidad) {
            paquete.reset();
        }
    }
    CartItem linea;
    linea.id = it->id;
    linea.producto = e.producto;
    linea.variante = variante;
    linea.opciones = e.opciones;
    linea.qty = qty;
    linea.paquete = std::move(paquete);
    linea.pesoGramos = e.pesoGramos;
    linea.nota = e.nota;
    linea.precioUnitarioAjustado = _precioParaVariante(e.producto, e.variante, variante, e.precioUnitarioAjustado);
    *it = std::move(linea);
    reconciliarCuponYPuntos();
    return true;
}

bool CartState::canIncrement(const QString& id) const {
    const auto it = _buscar(id);
    if (it == _lineas.cend() || it->qty >= kMaxQtyPorLinea) {
        return false;
    }
    if (!it->producto.controlarStock) {
        return true;
    }
    const int stock = it->variante ? it->variante->stock : static_cast<int>(std::trunc(it->producto.enStock));
    // Compares the sum over all lines of this product and variant, not just this line's quantity.
    // With a stock of 3 and lines of 2 and 1, neither can grow.
    return _enCarrito(it->producto.id, it->variante) < stock;
}

bool CartState::incrByKey(const QString& id) {
    if (!canIncrement(id)) {
        return false;
    }
    // The lookup cannot fail here, since canIncrement returns false for an unknown id.
    _buscar(id)->qty += 1;
    reconciliarCuponYPuntos();
    return true;
}

bool CartState::decByKey(const QString& id) {
    const auto it = _buscar(id);
    if (it == _lineas.end()) {
        return false;
    }
    if (it->qty > 1) {
        it->qty -= 1;
        if (it->paquete && it->qty < it->paquete->cantidad) {
            it->paquete.reset();
        }
    } else {
        _lineas.erase(it);
        // Checked after the erase so the removed line no longer counts. The vehicle stays only
        // while some car-wash line remains.
        if (!hasAutolavado()) {
            _vehiculo.reset();
        }
    }
    reconciliarCuponYPuntos();
    return true;
}

bool CartState::_esPristino() const {
    return _lineas.empty() && _snapshot.empty() && _modality == domain::OrderModality::local && !_scheduled && !_mesa &&
           !_mesaId && !_clienteId && !_clienteNombre && !_vehiculo && !_subModalityLlevar && !_editingVentaId &&
           !_deudaCliente && !tieneAjustes();
}

// The business id, the two delivery fees and the price lookup are not among the fields reset here,
// as they are fed from outside and not part of one sale.
bool CartState::clear() {
    if (_esPristino()) {
        return false;
    }
    _lineas.clear();
    _snapshot.clear();
    limpiarAjustes();
    _modality = domain::OrderModality::local;
    _scheduled.reset();
    _mesa.reset();
    _mesaId.reset();
    _clienteId.reset();
    _clienteNombre.reset();
    _clienteTelefono.reset();
    _direccionId.reset();
    _direccionResumen.reset();
    _vehiculo.reset();
    _observacionesRecepcion.reset();
    _subModalityLlevar.reset();
    _editingVentaId.reset();
    _editingFolio.reset();
    _deudaCliente.reset();
    _numeroTapetes = 4;
    _draftId = nuevoId();
    _puntosDisponibles = 0;
    return true;
}

bool CartState::clearItemsOnly() {
    if (_lineas.empty() && _snapshot.empty() && !tieneAjustes()) {
        return false;
    }
    _lineas.clear();
    _snapshot.clear();
    // Copied before the adjustments are cleared and put back afterwards, so the tip box carries
    // over to the next ticket. Customer, table and modality are not touched here either.
    const std::optional<QString> cajita = _idCajita;
    limpiarAjustes();
    _idCajita = cajita;
    // The next ticket is another sale: it must not be created under the key of the one just dropped.
    _draftId = nuevoId();
    return true;
}

bool CartState::setDeliveryFee(double fee) {
    // A lower fee can lower the total that points may cover, so the redemption is adjusted along
    // with it. An equal fee returns false and changes nothing.
    return _cambiarAjustandoCanje(_deliveryFee, fee);
}

bool CartState::setDeliveryTakeawayFee(double fee) {
    return _cambiarAjustandoCanje(_deliveryTakeawayFee, fee);
}

// Moves the car-wash lines to the variant for a vehicle size; a line with no fitting variant keeps
// its variant and price. Coupon and points are not reconciled here, so that falls to the caller.
void CartState::_adaptarLineasAutolavado(const QString& clasificacion) {
    for (CartItem& l : _lineas) {
        if (!l.producto.esAutolavado()) {
            continue;
        }
        auto variante = domain::VehiculoVariantMatcher::encontrarVariantePara(l.producto, clasificacion);
        if (!variante) {
            continue;
        }
        // Must run before the variant is replaced: it compares the old variant with the new one,
        // and after the move below they could no longer be told apart.
        l.precioUnitarioAjustado = _precioParaVariante(l.producto, l.variante, variante, l.precioUnitarioAjustado);
        l.variante = std::move(variante);
    }
}

bool CartState::hasAutolavado() const {
    return std::any_of(_lineas.cbegin(), _lineas.cend(), [](const CartItem& l) { return l.producto.esAutolavado(); });
}

} // namespace korvel::ui
