// The cart's money: every figure is recomputed from the fields on each read, in a fixed order, so that
// what the screens show is exactly what the sale is created with. Each figure is brought to its centavo
// and the sums are made in integer centavos, so a total never carries a binary residue.

#include "app/core/utils/montos.h"
#include "app/core/utils/rounding.h"
#include "app/presentation/providers/cart/cart_state.h"

#include <algorithm>
#include <cmath>

namespace korvel::ui {

using domain::OrderModality;
using domain::TipoTarifaEnvio;

namespace {

// A missing sub-modality equals neither word, so a takeaway order without one is not a pickup.
bool esRecogida(const std::optional<QString>& subModality) {
    return subModality == u"pasa" || subModality == u"retiro";
}

} // namespace

// Each line is brought to whole centavos before it is added, so lines of 0.10 and 0.20 add up as
// 10 + 20 = 30 and give exactly 0.30. An empty cart gives 0.
double CartState::subtotal() const {
    std::int64_t suma = 0;
    for (const domain::CartItem& l : _lineas) {
        suma += core::aCentavos(l.subtotal());
    }
    return core::desdeCentavos(suma);
}

bool CartState::_esLlevarRecogido() const {
    return _modality == OrderModality::llevar && esRecogida(_subModalityLlevar);
}

// One sign is enough: an address id, a non-empty address summary, or a sub-modality that says so.
// The modality is not looked at here, so callers must check it first.
bool CartState::_seEnvia() const {
    return _direccionId || (_direccionResumen && !_direccionResumen->isEmpty()) || _subModalityLlevar == u"domicilio" ||
           _subModalityLlevar == u"envio";
}

// The order of the checks is the rule: modality first, then pickup, then tariff. A picked-up order
// therefore costs nothing to deliver even while a special tariff is still set.
double CartState::delivery() const {
    if (_modality != OrderModality::domicilio && _modality != OrderModality::llevar) {
        return 0.0;
    }
    if (_esLlevarRecogido()) {
        return 0.0;
    }
    switch (_tipoTarifaEnvio) {
    case TipoTarifaEnvio::gratis:
        return 0.0;
    case TipoTarifaEnvio::especial:
        // A special tariff with no stored cost charges 0 instead of falling back to the standard
        // fee.
        return core::alCentavo(_costoEnvioEspecial.value_or(0.0));
    case TipoTarifaEnvio::estandar:
        break;
    }
    if (_modality == OrderModality::domicilio) {
        return core::alCentavo(_deliveryFee);
    }
    // Standard takeaway pays its own fee, and only when there is a sign that it is sent; takeaway
    // with neither an address nor a sending sub-modality costs 0.
    return _seEnvia() ? core::alCentavo(_deliveryTakeawayFee) : 0.0;
}

// Handed the subtotal before discounts, as in totales(), so a discount does not shrink the base of
// the charges.
double CartState::cargoExtraTotal() const {
    return domain::CargoExtraItem::sumarImportes(_cargosExtra, subtotal());
}

// The steps depend on each other: discounts give the taxable base, the base gives tip and tax, and
// points come off last. A subtotal of 200.00 with 10% and a fixed 15.00 off has a discount of
// 35.00 and a base of 165.00, so a 10% tip is 16.50.
CartTotales CartState::totales() const {
    using core::aCentavos;
    using core::desdeCentavos;
    const std::int64_t subtotal = aCentavos(this->subtotal());
    const double subtotalPesos = desdeCentavos(subtotal);
    // Coupon and percentage are both taken from the full subtotal and then added; neither is
    // applied to what the other leaves.
    const std::int64_t cupon = _cupon ? aCentavos(_cupon->calcularDescuento(subtotalPesos)) : 0;
    const std::int64_t porcentaje =
        _descuentoPorcentaje > 0 ? aCentavos(subtotalPesos * (_descuentoPorcentaje / 100.0)) : 0;
    const std::int64_t monto = _descuentoMonto > 0 ? aCentavos(_descuentoMonto) : 0;
    // A cart below zero (options of negative price) gets no discount rather than a negative one.
    const std::int64_t descuento =
        std::clamp<std::int64_t>(cupon + porcentaje + monto, 0, std::max<std::int64_t>(0, subtotal));
    // Delivery, tip and extra charges stay out of this base, so none of them is taxed.
    const std::int64_t baseIva = std::max<std::int64_t>(0, subtotal - descuento);
    // A percentage above zero replaces the fixed tip; the two are not added.
    const std::int64_t propina = _propinaPorcentaje > 0
                                     ? aCentavos(desdeCentavos(baseIva) * (_propinaPorcentaje / 100.0))
                                     : aCentavos(_propinaMonto);
    const std::int64_t envio = aCentavos(delivery());
    const std::int64_t cargos = aCentavos(domain::CargoExtraItem::sumarImportes(_cargosExtra, subtotalPesos));
    const std::int64_t iva = _aplicarIva ? aCentavos(desdeCentavos(baseIva) * kTasaIva) : 0;
    // What points may pay for, so it has to exist before their value is limited to it. Points do
    // not lower the base, hence neither tax nor a percentage tip changes when they are redeemed.
    const std::int64_t previo = std::max<std::int64_t>(0, subtotal - descuento + envio + propina + cargos + iva);
    const std::int64_t puntos =
        _aplicarCanjePuntos && _puntosACanjear > 0
            ? std::clamp<std::int64_t>(aCentavos(static_cast<double>(_puntosACanjear) * _valorPunto), 0, previo)
            : 0;
    CartTotales t;
    t.subtotal = subtotalPesos;
    t.descuentoTotal = desdeCentavos(descuento);
    t.baseIva = desdeCentavos(baseIva);
    t.propina = desdeCentavos(propina);
    t.delivery = desdeCentavos(envio);
    t.cargoExtraTotal = desdeCentavos(cargos);
    t.ivaMonto = desdeCentavos(iva);
    t.totalPrevioPuntos = desdeCentavos(previo);
    t.descuentoPuntos = desdeCentavos(puntos);
    t.total = desdeCentavos(std::max<std::int64_t>(0, subtotal - descuento - puntos + envio + propina + cargos + iva));
    return t;
}

double CartState::cargoExtraMonto() const {
    std::int64_t suma = 0;
    for (const domain::CargoExtraItem& c : _cargosExtra) {
        // A charge counts as fixed unless its percentage is above zero; percentage charges are
        // left out of this sum.
        if (!(c.porcentaje > 0)) {
            suma += core::aCentavos(c.monto);
        }
    }
    return core::desdeCentavos(suma);
}

double CartState::cargoExtraPorcentaje() const {
    return domain::CargoExtraItem::porcentajeUnicoOResumen(_cargosExtra);
}

std::optional<QString> CartState::cargoExtraConcepto() const {
    return domain::CargoExtraItem::concatenarConceptos(_cargosExtra);
}

// A coupon or a listed extra charge counts as an adjustment even when it comes to 0.
bool CartState::tieneAjustes() const {
    if (_tipoTarifaEnvio != TipoTarifaEnvio::estandar || _descuentoMonto > 0 || _descuentoPorcentaje > 0 || _cupon) {
        return true;
    }
    if (propina() > 0 || (_aplicarCanjePuntos && _puntosACanjear > 0)) {
        return true;
    }
    if (!_cargosExtra.empty() || cargoExtraTotal() > 0) {
        return true;
    }
    return _aplicarIva;
}

bool CartState::permiteAjusteEnvio() const {
    if (_modality == OrderModality::domicilio) {
        return true;
    }
    return _modality == OrderModality::llevar && !_esLlevarRecogido() && _seEnvia();
}

// No value when a point is worth nothing, which also avoids the division by zero. The count is
// rounded up so that points can cover the whole total: 10.05 at 0.10 a point needs 101, and
// totales() cuts their 10.10 back to 10.05. The available balance limits the result.
std::optional<double> CartState::_topeCanje(double totalPrevioPuntos) const {
    if (!(_valorPunto > 0)) {
        return std::nullopt;
    }
    // Six decimals first, so that 1.10 / 0.10 (11.000000000000002 in binary) needs 11 points, not 12.
    const double puntos = std::ceil(core::roundMoney(totalPrevioPuntos / _valorPunto, 6));
    return std::clamp(puntos, 0.0, static_cast<double>(std::max<std::int64_t>(0, _puntosDisponibles)));
}

std::int64_t CartState::topePuntos() const {
    return static_cast<std::int64_t>(_topeCanje(totalPrevioPuntos()).value_or(0.0));
}

void CartState::_quitarCanje() {
    _aplicarCanjePuntos = false;
    _puntosACanjear = 0;
    _esRedondeoConPuntos = false;
}

// Only ever lowers a redemption or cancels it: with 200 points asked, a total of 15.00 and points
// worth 0.10, it leaves 150. Returns whether anything changed.
bool CartState::_ajustarCanje() {
    if (!_aplicarCanjePuntos || _puntosACanjear <= 0) {
        return false;
    }
    const double previo = totalPrevioPuntos();
    const std::optional<double> tope = _topeCanje(previo);
    if (previo > 0 && _puntosDisponibles > 0 && tope && *tope > 0) {
        const auto maximo = static_cast<std::int64_t>(*tope);
        if (_puntosACanjear <= maximo) {
            return false;
        }
        _puntosACanjear = maximo;
        return true;
    }
    _quitarCanje();
    return true;
}

// The coupon goes first, because losing it raises the total and with it the limit on points. A
// subtotal equal to the minimum purchase keeps the coupon.
bool CartState::reconciliarCuponYPuntos() {
    bool cambio = false;
    if (_cupon && subtotal() < _cupon->compraMinima) {
        _cupon.reset();
        cambio = true;
    }
    // The call stands on the left of the || so that it runs even when the coupon was already
    // removed.
    return _ajustarCanje() || cambio;
}

// Only proposes; the cart is not changed. 123.40 aims to cover the 0.40, 123.00 the 3.00 down to
// 120, and 120.00 a full 5.00 down to 115.
PropuestaRedondeo CartState::calcularPuntosParaRedondeo(double total) const {
    const double t = std::max(0.0, total);
    const PropuestaRedondeo nada{0.0, 0, t};
    if (!(t > 0) || !(_valorPunto > 0) || _puntosDisponibles <= 0 ||
        (_minimoPuntosCanje > 0 && _puntosDisponibles < _minimoPuntosCanje)) {
        return nada;
    }
    double cubrir = 0.0;
    double objetivo = 0.0;
    const double centavos = core::roundMoney(t - std::floor(t), 2);
    if (core::compararMontos(centavos, 0.0) > 0) {
        cubrir = centavos;
        objetivo = std::floor(t);
    } else {
        // Rounding to a whole number drops any binary residue, which fmod would otherwise report
        // as a tiny remainder.
        const double entero = core::roundMoney(t, 0);
        const double resto = std::fmod(entero, 5.0);
        cubrir = resto > 0 ? resto : 5.0;
        objetivo = resto > 0 ? entero - resto : std::max(0.0, entero - 5.0);
    }
    if (!(cubrir > 0) || objetivo < 0) {
        return nada;
    }
    // At least one point is proposed: covering 0.40 with points worth 1.00 rounds to 0 and is
    // raised to 1. The amount is then recomputed from the whole points and kept within the total.
    const double puntos =
        std::clamp(core::roundMoney(cubrir / _valorPunto, 0), 1.0, static_cast<double>(_puntosDisponibles));
    const double monto = std::clamp(puntos * _valorPunto, 0.0, t);
    return {monto, static_cast<std::int64_t>(puntos), std::max(0.0, t - monto)};
}

} // namespace korvel::ui
