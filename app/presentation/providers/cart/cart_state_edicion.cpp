/*
 * Loads a stored sale into the cart for editing, tells how the ticket has moved away from it, and
 * reprices the lines at payment time. Both ways into editing put the same lines in _lineas and
 * _snapshot; later changes go to _lineas, and the snapshot remains the reference for comparison.
 * The two summaries subtract one list from the other by line signature and are empty unless
 * _editingVentaId is set. Repricing starts from catalogue prices and not from the last adjusted
 * ones.
 */
#include "app/presentation/providers/cart/cart_state.h"

#include <algorithm>
#include <cmath>

namespace korvel::ui {

using domain::CartItem;

namespace {

// Lines that are the same order line for the kitchen: product, variant, options and note.
QString firma(const CartItem& l) {
    QStringList opciones;
    for (const auto& o : l.opciones) {
        opciones << o.id;
    }
    // Sorting makes the order in which options were picked irrelevant: "b" then "a" gives the same
    // signature as "a" then "b".
    opciones.sort();
    return l.producto.id + u'|' + (l.variante ? l.variante->idVariante : QString()) + u'|' + opciones.join(u',') +
           u'|' + l.nota.value_or(QString());
}

// Gives for example "2× Café (Grande)", or "2× Café" for a line without variant.
QString etiqueta(int cantidad, const CartItem& l) {
    QString texto = QString::number(cantidad) + QStringLiteral("× ") + l.producto.nombre;
    if (l.variante) {
        texto += QStringLiteral(" (") + l.variante->nombre + u')';
    }
    return texto;
}

// What `desde` has beyond `hasta`, by signature, in `desde`'s order.
QStringList diferencia(const std::vector<CartItem>& desde, const std::vector<CartItem>& hasta) {
    // Quantities are added up per signature because the same order line may be split over several
    // cart lines.
    QHash<QString, int> restante;
    for (const CartItem& l : hasta) {
        restante[firma(l)] += l.qty;
    }
    QHash<QString, int> sumas;
    QStringList orden;
    QHash<QString, const CartItem*> primera;
    for (const CartItem& l : desde) {
        const QString f = firma(l);
        // The first line with a signature fixes its place in the result and supplies the label.
        // The stored pointer refers to an element of `desde`, which must not change while the map
        // is in use.
        if (!sumas.contains(f)) {
            orden << f;
            primera.insert(f, &l);
        }
        sumas[f] += l.qty;
    }
    QStringList resumen;
    for (const QString& f : orden) {
        // With 3 in `desde` and 1 in `hasta` the summary says 2. A signature missing from `hasta`
        // counts as 0 there, and a negative difference is left to the call with the lists swapped.
        const int cantidad = sumas.value(f) - restante.value(f);
        if (cantidad > 0) {
            resumen << etiqueta(cantidad, *primera.value(f));
        }
    }
    return resumen;
}

} // namespace

bool CartState::entrarEdicion(const QString& idVenta, const std::optional<QString>& folio,
                              std::vector<CartItem> lineas) {
    // The copy has to come before the move below, which leaves `lineas` without guaranteed
    // contents.
    _lineas = lineas;
    _snapshot = std::move(lineas);
    _editingVentaId = idVenta;
    _editingFolio = folio;
    reconciliarCuponYPuntos();
    return true;
}

namespace {

// Fees closer than this count as equal, so floating-point noise does not turn a standard fee into
// a special one.
constexpr double kToleranciaTarifa = 0.009;

bool esRecogida(const std::optional<QString>& subModalidad) {
    return subModalidad == u"pasa" || subModalidad == u"retiro";
}

// The catalogue's extra price of an option: the last modifier group of the product that holds its id wins.
double precioCatalogoOpcion(const domain::Producto& producto, const domain::OpcionPersonalizacion& opcion) {
    // An option that the product no longer lists keeps the price it has on the line.
    double precio = opcion.precioAdicional;
    for (const auto& grupo : producto.gruposPersonalizacion) {
        for (const auto& o : grupo.opciones) {
            if (o.id == opcion.id) {
                precio = o.precioAdicional;
            }
        }
    }
    return precio;
}

} // namespace

bool CartState::cargarDesdeVenta(const VentaParaEdicion& v) {
    _lineas = v.lineas;
    _snapshot = v.lineas;
    _editingVentaId = v.idVenta;
    _editingFolio = v.folio;
    _renovarDraft();
    _modality = v.modality;
    _mesa = v.mesa;
    _mesaId = v.mesaId;
    _clienteId = v.clienteId;
    _clienteNombre = v.clienteNombre;
    _clienteTelefono = v.clienteTelefono;
    _direccionId = v.direccionId;
    _direccionResumen = v.direccionResumen;
    _subModalityLlevar = v.subModalityLlevar;
    _vehiculo = v.vehiculo;
    _numeroTapetes = v.numeroTapetes;
    _observacionesRecepcion = v.observacionesRecepcion;
    // A time left over from the ticket that was open before must not pass to this sale.
    _scheduled.reset();

    // Needs the modality, the sub-modality and the address restored above, since it reads them to
    // interpret the cost.
    _restaurarTarifaEnvio(v.costoEnvio);
    _cupon = v.cupon;
    // The manual part of the discount travels beside a coupon's own, so it is kept with a coupon too.
    _descuentoMonto = v.descuentoMonto > 0 ? v.descuentoMonto : 0.0;
    // Discount and tip come back as amounts. A percentage left from the previous ticket would
    // compete with them, so both percentages are zeroed.
    _descuentoPorcentaje = 0.0;
    _propinaMonto = v.propina;
    _propinaPorcentaje = 0.0;

    if (!v.cargosExtra.empty()) {
        _cargosExtra = v.cargosExtra;
    } else if (v.cargoExtraMontoLegado > 0 || v.cargoExtraPorcentajeLegado > 0) {
        // A sale with the older single charge is turned into a list of one, so the rest of the
        // cart handles one form only. The percentage wins: an amount of 20 with 5 percent becomes
        // 0 and 5.
        domain::CargoExtraItem legado;
        legado.id = QStringLiteral("legacy");
        legado.concepto = v.cargoExtraConceptoLegado.value_or(QString());
        legado.monto = v.cargoExtraPorcentajeLegado > 0 ? 0.0 : v.cargoExtraMontoLegado;
        legado.porcentaje = v.cargoExtraPorcentajeLegado;
        _cargosExtra = {legado};
    } else {
        _cargosExtra.clear();
    }
    _aplicarIva = v.aplicarIva;
    _minimoPuntosCanje = v.minimoPuntosCanje;

    if (v.puntosCanjeados < 1) {
        if (v.valorPuntoNegocio > 0) {
            _valorPunto = v.valorPuntoNegocio;
        }
        _puntosDisponibles = 0;
        _aplicarCanjePuntos = false;
        _puntosACanjear = 0;
        _esRedondeoConPuntos = false;
    } else {
        double valor = v.valorPuntoNegocio;
        if (valor <= 0) {
            // Without a value from the business, the one used in the sale is worked out: 100
            // points that paid 50 give 0.5 per point. If that is not known either, a point is
            // worth 1.
            valor = v.valorPuntosCanjeados > 0 ? v.valorPuntosCanjeados / static_cast<double>(v.puntosCanjeados) : 1.0;
        }
        _valorPunto = valor > 0 ? valor : 1.0;
        // The points already redeemed are taken as the whole balance, so the redemption is covered
        // until actualizarSaldoPuntosDisponible brings the customer's real one.
        _puntosDisponibles = v.puntosCanjeados;
        _aplicarCanjePuntos = true;
        _puntosACanjear = v.puntosCanjeados;
        _esRedondeoConPuntos = v.esRedondeoConPuntos;
    }
    return true;
}

// Works the fee type out from the amount charged. With a standard fee of 35, a cost of 35 stays
// estandar, 0 becomes gratis and 40 becomes especial with 40 stored.
void CartState::_restaurarTarifaEnvio(double costo) {
    _tipoTarifaEnvio = domain::TipoTarifaEnvio::estandar;
    _costoEnvioEspecial.reset();
    const bool domicilio = _modality == domain::OrderModality::domicilio;
    const bool llevar = _modality == domain::OrderModality::llevar;
    if (!domicilio && !llevar) {
        return;
    }
    if (llevar && esRecogida(_subModalityLlevar)) {
        return;
    }
    const bool subEnvia = _subModalityLlevar == u"domicilio" || _subModalityLlevar == u"envio";
    const bool sinDireccion = !_direccionId && _direccionResumen.value_or(QString()).trimmed().isEmpty();
    // A takeaway order with no sign of delivery and no cost was picked up. Without this exit it
    // would be labelled as a free delivery.
    if (llevar && !subEnvia && sinDireccion && costo <= 0) {
        return;
    }
    const double estandar = domicilio ? _deliveryFee : _deliveryTakeawayFee;
    if (costo <= kToleranciaTarifa) {
        _tipoTarifaEnvio = domain::TipoTarifaEnvio::gratis;
    } else if (std::abs(costo - estandar) > kToleranciaTarifa) {
        _tipoTarifaEnvio = domain::TipoTarifaEnvio::especial;
        _costoEnvioEspecial = costo;
    }
}

bool CartState::actualizarSaldoPuntosDisponible(std::int64_t saldo) {
    // The points held by this ticket's redemption are added back, because they can still be used
    // on it: a balance of 120 with 30 redeemed gives 150. A negative balance counts as 0.
    const std::int64_t disponibles = std::max<std::int64_t>(0, saldo) + _puntosACanjear;
    if (disponibles == _puntosDisponibles) {
        return false;
    }
    _puntosDisponibles = disponibles;
    return true;
}

bool CartState::recalcularPreciosDinamicosAlCobrar(const ReglaAlCobrar& regla) {
    bool cambio = false;
    for (CartItem& l : _lineas) {
        // Lines for which there is no rule, or no result from it, keep their prices.
        const auto r = regla ? regla(l.producto.id, l.producto.idCategoria) : std::nullopt;
        if (!r) {
            continue;
        }
        // The base is the list price, so running this twice under the same rule does not apply the
        // adjustment twice.
        const double base = l.variante ? l.variante->precio : l.producto.precioBase;
        const double unitario = r->calcularPrecioAjustado(base);
        bool opcionesCambiaron = false;
        for (auto& opcion : l.opciones) {
            const double nuevo = r->calcularPrecioModificadorAjustado(precioCatalogoOpcion(l.producto, opcion));
            if (nuevo != opcion.precioAdicional) {
                opcion.precioAdicional = nuevo;
                opcionesCambiaron = true;
            }
        }
        // A line that had no adjusted price yet also counts as changed, even if the result equals
        // its list price.
        if (opcionesCambiaron || l.precioUnitarioAjustado != unitario) {
            l.precioUnitarioAjustado = unitario;
            cambio = true;
        }
    }
    return cambio;
}

QStringList CartState::itemsAgregadosResumen() const {
    // Current minus original gives what was added; the removed items come from the same
    // subtraction the other way round. Raising a quantity from 1 to 3 shows up here as 2.
    return _editingVentaId ? diferencia(_lineas, _snapshot) : QStringList();
}

QStringList CartState::itemsEliminadosResumen() const {
    return _editingVentaId ? diferencia(_snapshot, _lineas) : QStringList();
}

} // namespace korvel::ui
