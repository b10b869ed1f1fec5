/*
 * Works out what a checkout charges from one snapshot of its inputs. Small lookups read the
 * current sale first and the draft second; the IVA, discount and balance getters build on them.
 * Those feed totalPrincipalConIva, which calcularPrioridad hands to the delivery calculator
 * together with the payments so far. A simple checkout takes its totals from that calculator,
 * while a split or grouped one adds them up here. The getters are const and cache nothing, so they
 * can be called in any order.
 */
#include "app/presentation/providers/cobro/cobro_flow_pricing.h"

#include "app/core/utils/montos.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvel::ui {

using domain::MetodoPago;
using domain::TipoEntrega;
using domain::Venta;

namespace {

double alMenosCero(double valor) {
    return std::max(valor, 0.0);
}

bool esElectronico(MetodoPago metodo) {
    return metodo == MetodoPago::transferencia || metodo == MetodoPago::tarjeta;
}

// A grouped sale already settled adds nothing to the charge, IVA included.
bool estaSaldada(const Venta& v) {
    // Compared by centavos, so a stray fraction of floating-point error does not leave a sale
    // open; an overpaid sale counts as settled too.
    return core::compararMontos(v.montoPagado, v.total) >= 0;
}

bool noVacio(const std::optional<QString>& texto) {
    return texto.has_value() && !texto->trimmed().isEmpty();
}

} // namespace

double leerMontoRecibido(const QString& texto) {
    QString limpio = texto.trimmed();
    // Commas are taken as thousands separators: "1,250.50" reads as 1250.50, but "12,50" reads as
    // 1250. A minus sign survives, so the result can be negative.
    limpio.remove(QLatin1Char(','));
    bool ok = false;
    const double valor = limpio.toDouble(&ok);
    return ok && std::isfinite(valor) ? valor : 0.0;
}

bool clienteIdentificadoParaCredito(const std::optional<QString>& telefono, const std::optional<QString>& idCliente) {
    return (telefono.has_value() && telefono->trimmed().size() >= 7) || noVacio(idCliente);
}

bool nombreMostradorIdentifica(const std::optional<QString>& nombre) {
    if (!noVacio(nombre)) {
        return false;
    }
    const QString n = nombre->trimmed().toLower();
    return n != QStringLiteral("deuda general") && !n.contains(QStringLiteral("mostrador"));
}

CobroFlowPricing::CobroFlowPricing(CobroFlowEntrada entrada) : _e(std::move(entrada)) {}

double CobroFlowPricing::pagadoHastaAhora() const {
    // The sale's own paid total replaces the session amount as soon as the sale exists; the two
    // are never added together.
    return _e.ventaActual ? _e.ventaActual->montoPagado : _e.montoPagadoSesion;
}

// Once the order exists its own discount and IVA already hold what this checkout chose; reading the opening
// draft or sale instead would count them twice after a payment on account.
double CobroFlowPricing::descuentoGuardado() const {
    if (_e.ventaActual) {
        return _e.ventaActual->descuento;
    }
    if (_e.draft) {
        return _e.draft->descuento;
    }
    return _e.venta ? _e.venta->descuento : 0.0;
}

double CobroFlowPricing::ivaGuardado() const {
    if (_e.ventaActual) {
        return _e.ventaActual->iva;
    }
    if (_e.draft) {
        return _e.draft->iva;
    }
    return _e.venta ? _e.venta->iva : 0.0;
}

// Unlike the stored discount and IVA, this lookup and the ones below do not fall back to the
// opening sale: without a current sale or a draft they give zero or nothing.
double CobroFlowPricing::costoEnvio() const {
    if (_e.ventaActual) {
        return _e.ventaActual->costoEnvio;
    }
    return _e.draft ? _e.draft->costoEnvio : 0.0;
}

double CobroFlowPricing::subtotal() const {
    if (_e.ventaActual) {
        return _e.ventaActual->subtotal;
    }
    return _e.draft ? _e.draft->subtotal : 0.0;
}

std::optional<QString> CobroFlowPricing::telefonoCliente() const {
    if (_e.ventaActual) {
        // The choice is made per source, not per field: a current sale without a phone gives no
        // phone, even if the draft has one.
        return _e.ventaActual->telefonoCliente;
    }
    return _e.draft ? _e.draft->telefonoCliente : std::nullopt;
}

std::optional<QString> CobroFlowPricing::idCliente() const {
    if (_e.ventaActual) {
        return _e.ventaActual->idCliente;
    }
    return _e.draft ? _e.draft->idCliente : std::nullopt;
}

std::optional<QString> CobroFlowPricing::nombreClienteMostrador() const {
    if (_e.ventaActual) {
        return _e.ventaActual->nombreClienteMostrador;
    }
    return _e.draft ? _e.draft->nombreClienteMostrador : std::nullopt;
}

int CobroFlowPricing::puntosCanjeados() const {
    if (_e.ventaActual) {
        return _e.ventaActual->puntosCanjeados;
    }
    return _e.draft ? _e.draft->puntosCanjeados : 0;
}

double CobroFlowPricing::descuentoPuntos() const {
    if (_e.ventaActual) {
        return _e.ventaActual->descuentoPuntos;
    }
    return _e.draft ? _e.draft->descuentoPuntos : 0.0;
}

double CobroFlowPricing::saldoPrincipal() const {
    if (_e.totalACobrar) {
        // Returned as given, with no floor. The draft branch can also go below zero, so the totals
        // built on this apply alMenosCero themselves.
        return *_e.totalACobrar;
    }
    if (_e.ventaActual) {
        return alMenosCero(_e.ventaActual->total - _e.ventaActual->montoPagado);
    }
    return _e.draft ? _e.draft->total - _e.montoPagadoSesion : 0.0;
}

double CobroFlowPricing::recVal() const {
    return leerMontoRecibido(_e.recibidoTexto);
}

double CobroFlowPricing::cambio() const {
    // Subtracts whole centavos to avoid floating-point residue. Negative while the amount received
    // falls short: 100 received against 104.40 gives -4.40.
    return core::desdeCentavos(core::aCentavos(recVal()) - core::aCentavos(totalBase()));
}

double CobroFlowPricing::baseIvaPrincipal() const {
    return alMenosCero(subtotal() - _e.descuento);
}

double CobroFlowPricing::ivaPrincipal() const {
    return _e.aplicarIva ? core::alCentavo(baseIvaPrincipal() * kTasaIva) : 0.0;
}

double CobroFlowPricing::ivaParaVentaAdicional(const Venta& v) const {
    if (!_e.aplicarIva) {
        return 0.0;
    }
    if (v.iva > 0) {
        // IVA already stored on the grouped sale wins over a recalculation, so its tax stays the
        // amount it was saved with.
        return v.iva;
    }
    return core::alCentavo(alMenosCero(v.subtotal - v.descuento) * kTasaIva);
}

double CobroFlowPricing::ivaAdicionales() const {
    double suma = 0.0;
    if (_e.ventasAdicionales) {
        for (const Venta& v : *_e.ventasAdicionales) {
            if (!estaSaldada(v)) {
                suma += ivaParaVentaAdicional(v);
            }
        }
    }
    return suma;
}

double CobroFlowPricing::ivaMonto() const {
    return ivaPrincipal() + ivaAdicionales();
}

double CobroFlowPricing::descuentoAdicional() const {
    // Only the part of the shown discount not yet stored: 25 shown with 10 stored gives 15. It is
    // negative when the shown discount is lower, which raises the totals it is subtracted from.
    return _e.descuento - descuentoGuardado();
}

double CobroFlowPricing::totalPrincipalConIva() const {
    // Rebuilds the full total, paid part included, swapping the stored IVA for the current one.
    // With subtotal 100, stored IVA 16, total 116, 50 paid and a new discount of 10: 50 + 66 - 16
    // + 14.40 - 10 = 104.40.
    return alMenosCero(pagadoHastaAhora() + saldoPrincipal() - ivaGuardado() + ivaPrincipal() - descuentoAdicional());
}

bool CobroFlowPricing::esDomicilio() const {
    TipoEntrega tipo = TipoEntrega::local;
    std::optional<QString> subTipo;
    std::optional<QString> idDireccion;
    if (_e.ventaActual) {
        tipo = _e.ventaActual->tipoEntrega;
        subTipo = _e.ventaActual->subTipoEntrega;
        idDireccion = _e.ventaActual->idDireccion;
    } else if (_e.draft) {
        tipo = _e.draft->tipoEntrega;
        subTipo = _e.draft->subTipoEntrega;
        idDireccion = _e.draft->idDireccion;
    }
    if (tipo == TipoEntrega::domicilio) {
        return true;
    }
    if (tipo != TipoEntrega::llevar) {
        return false;
    }
    // A takeaway order counts as delivery on any one of these signs. A local order returned above,
    // so a delivery cost on it does not make it one.
    return subTipo == QStringLiteral("domicilio") || noVacio(idDireccion) || costoEnvio() > 0;
}

bool CobroFlowPricing::esDivision() const {
    return _e.idsDetallesACobrar && !_e.idsDetallesACobrar->isEmpty();
}

bool CobroFlowPricing::tieneAdicionales() const {
    return _e.ventasAdicionales && !_e.ventasAdicionales->empty();
}

bool CobroFlowPricing::esRecobro() const {
    return pagadoHastaAhora() > 0;
}

domain::ResultadoPrioridadPagoEnvio CobroFlowPricing::calcularPrioridad(const PrioridadOverrides& o) const {
    domain::PagoEnvio pago;
    pago.abonoActual = o.abonoActual;
    pago.esPagoElectronico = o.esElectronicoOverride.value_or(esElectronico(_e.metodo));
    // Food-only applies to electronic payments alone, so esPagoElectronico must be set first; in
    // cash even an override of true is ignored.
    pago.soloComida = pago.esPagoElectronico && o.soloComidaOverride.value_or(_e.cobroSoloComida);
    pago.puntosCanjeados = puntosCanjeados();
    pago.descuentoPuntos = descuentoPuntos();
    // A delivery cost left on an order that is not a delivery is kept out of the calculation.
    pago.costoEnvio = esDomicilio() ? costoEnvio() : 0.0;
    pago.envioYaEntregado = _e.envioEntregado;
    pago.montoPagadoPrevio = pagadoHastaAhora();
    pago.totalConIva = totalPrincipalConIva();
    return domain::CalculadorPrioridadPagosEnvio::calcular(pago);
}

double CobroFlowPricing::totalBase() const {
    if (esSimple()) {
        return calcularPrioridad().montoACobrar;
    }
    double total = totalTodoOriginal();
    const double envio = costoEnvio();
    // In a split or grouped checkout, cash or food-only leaves the delivery cost out: 300 with 40
    // of delivery and 10 of extra discount charges 250, and by card with delivery included 290.
    if (esDomicilio() && envio > 0 && (_e.metodo == MetodoPago::efectivo || _e.cobroSoloComida)) {
        total -= envio;
    }
    return alMenosCero(total - descuentoAdicional());
}

double CobroFlowPricing::totalTodoOriginal() const {
    if (esSimple()) {
        // Both overrides are fixed so that the figure covers food and delivery whatever method is
        // selected. The extra discount is already inside totalPrincipalConIva here, whereas the
        // sum below leaves it for the callers to subtract.
        return calcularPrioridad({.esElectronicoOverride = true, .soloComidaOverride = false}).montoACobrar;
    }
    return alMenosCero(saldoPrincipal() - ivaGuardado()) + ivaPrincipal() + totalVentasAdicionales();
}

double CobroFlowPricing::totalTodoConRedondeo() const {
    if (esSimple()) {
        return totalTodoOriginal();
    }
    return alMenosCero(totalTodoOriginal() - descuentoAdicional());
}

double CobroFlowPricing::totalSoloComidaConRedondeo() const {
    if (esSimple()) {
        // The calculator's pending food amount already reflects the extra discount, so it is not
        // subtracted again as in the branch below.
        return calcularPrioridad({.esElectronicoOverride = true, .soloComidaOverride = true}).pendienteComida;
    }
    return alMenosCero(totalTodoOriginal() - costoEnvio() - descuentoAdicional());
}

double CobroFlowPricing::envioPendienteUI() const {
    if (!esDomicilio() || !(costoEnvio() > 0)) {
        return 0.0;
    }
    if (esSimple()) {
        // Asked as a full electronic payment, so the selected method and the food-only choice do
        // not enter the call and cannot hide the option that depends on this amount.
        return calcularPrioridad({.esElectronicoOverride = true, .soloComidaOverride = false}).pendienteEnvio;
    }
    return costoEnvio();
}

bool CobroFlowPricing::puedeElegirSoloComida() const {
    return esDomicilio() && costoEnvio() > 0 && core::compararMontos(envioPendienteUI(), 0.0) > 0 &&
           esElectronico(_e.metodo);
}

double CobroFlowPricing::saldoConIvaParaVentaAdicional(const Venta& v) const {
    if (estaSaldada(v)) {
        return 0.0;
    }
    // Takes the stored IVA out before adding the applicable one, so it is not counted twice: total
    // 116 with IVA 16 and 16 paid leaves 84 + 16 = 100, or 84 with IVA switched off.
    return alMenosCero(v.total - v.montoPagado - v.iva) + ivaParaVentaAdicional(v);
}

double CobroFlowPricing::totalVentasAdicionales() const {
    double suma = 0.0;
    if (_e.ventasAdicionales) {
        for (const Venta& v : *_e.ventasAdicionales) {
            suma += saldoConIvaParaVentaAdicional(v);
        }
    }
    return suma;
}

bool CobroFlowPricing::esAbonoParcial() const {
    if (tieneAdicionales()) {
        // Grouped sales take no partial payment; a short amount there is not treated as one.
        return false;
    }
    const double recibido = recVal();
    return core::compararMontos(recibido, 0.0) > 0 && core::compararMontos(recibido, totalBase()) < 0;
}

bool CobroFlowPricing::puedeConfirmar() const {
    if (_e.procesando) {
        return false;
    }
    // Checked before the method, so a partial amount confirms without reaching the credit or cash
    // conditions below.
    if (esAbonoParcial()) {
        return true;
    }
    switch (_e.metodo) {
    case MetodoPago::credito:
        return clienteIdentificadoParaCredito(telefonoCliente(), idCliente()) ||
               nombreMostradorIdentifica(nombreClienteMostrador());
    case MetodoPago::efectivo: {
        const double recibido = recVal();
        // A received amount of 0, which is also what an empty or unreadable field gives, is
        // accepted in cash. What remains refused is a short amount on grouped sales, or a negative
        // one.
        return core::compararMontos(recibido, totalBase()) >= 0 || recibido == 0.0;
    }
    default:
        return true;
    }
}

} // namespace korvel::ui
