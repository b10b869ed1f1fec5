/*
 * Holds the calculations behind the ticket adjustments: it fills an editable draft from the cart,
 * estimates the total from that draft and turns the draft's discount into the form to be applied.
 * The functions keep no state, and the draft's amounts stay as typed text that leerNumero reads on
 * each use. The estimates build on each other: the discount gives the base for tip and tax, and
 * maximoPuntos turns a total into a limit of points.
 */
#include "app/presentation/widgets/pos/ajustes/ajustes_ticket_logica.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/rounding.h"
#include "app/presentation/providers/cart/cart_state.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace korvel::ui {

using domain::TipoTarifaEnvio;
using domain::UserRole;

double leerNumero(const QString& texto) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QString textoRetenido(double valor) {
    // Written as a negation so that NaN gives an empty text as well, along with zero and negative
    // values.
    if (!(valor > 0)) {
        return {};
    }
    // The shortest form drops trailing zeros: 12.50 becomes "12.5" and 10 becomes "10". It uses a
    // decimal point, which leerNumero can read back.
    return QString::number(core::roundMoney(valor, 2), 'f', QLocale::FloatingPointShortest);
}

AjustesTicketBorrador borradorDesdeCarrito(const CartState& cart, std::optional<UserRole> rol) {
    AjustesTicketBorrador b;
    b.aplicarIva = cart.aplicarIva();
    // The flag covers lavador as well as mesero, and is false without a role. It also hides the
    // shipping tab in the next line.
    b.esMesero = rol && (*rol == UserRole::mesero || *rol == UserRole::lavador);
    b.mostrarTabEnvio = !b.esMesero && cart.permiteAjusteEnvio();
    b.tipoTarifa = b.tipoTarifaInicial = cart.tipoTarifaEnvio();
    b.costoEspecial = textoRetenido(cart.costoEnvioEspecial().value_or(0));
    // Each value as held, so applying again without edits changes nothing.
    b.descuentoMonto = textoRetenido(cart.descuentoMonto());
    b.descuentoPorcentaje = textoRetenido(cart.descuentoPorcentaje());
    b.cuponValidado = cart.cupon();
    b.codigoCupon = cart.cupon() ? cart.cupon()->codigo : QString();
    // A coupon wins over a percentage, and a percentage over a fixed amount, so one kind is
    // selected even if the cart holds several.
    b.tipoDescuento = cart.cupon()                     ? AjustesTicketBorrador::cupon
                      : cart.descuentoPorcentaje() > 0 ? AjustesTicketBorrador::porcentaje
                                                       : AjustesTicketBorrador::monto;
    // Type 1 means a percentage, the same number propinaCalculada tests; a percentage in the cart
    // wins over an amount.
    if (cart.propinaPorcentaje() > 0) {
        b.tipoPropina = 1;
        b.propinaValor = textoRetenido(cart.propinaPorcentaje());
    } else if (cart.propinaMonto() > 0) {
        b.propinaValor = textoRetenido(cart.propinaMonto());
    }
    b.idCajita = cart.idCajita();
    b.cargosExtra = cart.cargosExtra();
    b.puntosManual = cart.puntosACanjear() >= 1 ? QString::number(cart.puntosACanjear()) : QString();
    b.aplicarPuntos = cart.aplicarCanjePuntos();
    b.puntosACanjear = cart.puntosACanjear();
    b.esRedondeo = cart.esRedondeoConPuntos();
    return b;
}

double descuentoLocalEstimado(const AjustesTicketBorrador& b, double subtotal) {
    double d = 0.0;
    switch (b.tipoDescuento) {
    case AjustesTicketBorrador::monto:
        d = leerNumero(b.descuentoMonto);
        break;
    case AjustesTicketBorrador::porcentaje:
        d = leerNumero(b.descuentoPorcentaje) / 100.0 * subtotal;
        break;
    default:
        d = b.cuponValidado ? b.cuponValidado->calcularDescuento(subtotal) : 0.0;
        break;
    }
    // The discount cannot exceed the subtotal: 15 percent of 200 gives 30, but a fixed 500 on 200
    // gives 200. The inner max keeps the upper bound from falling below 0, which std::clamp
    // requires.
    return std::clamp(d, 0.0, std::max(subtotal, 0.0));
}

double cargoPendiente(const AjustesTicketBorrador& b, double subtotal) {
    const double v = leerNumero(b.cargoValor);
    if (!(v > 0)) {
        return 0.0;
    }
    // Type 1 is a percentage of the subtotal before discount: 5 on 200 gives 10. Otherwise the
    // number is the amount itself.
    return b.tipoCargo == 1 ? subtotal * v / 100.0 : v;
}

double propinaCalculada(int tipo, const QString& valor, double base) {
    const double v = leerNumero(valor);
    if (!(v > 0)) {
        return 0.0;
    }
    return tipo == 1 ? std::max(base, 0.0) * v / 100.0 : v;
}

// With subtotal 200, a 15 percent discount, delivery 30, a 10 percent tip, tax on and no charges:
// base 170, tip 17, tax 27.20, total 244.20.
double totalPrevioPuntosEstimado(const AjustesTicketBorrador& b, double subtotal, double deliveryActual) {
    const double base = std::max(subtotal - descuentoLocalEstimado(b, subtotal), 0.0);
    // The current delivery cost stands unless the shipping tab is available and its rate is
    // special or free.
    double delivery = deliveryActual;
    if (b.mostrarTabEnvio) {
        switch (b.tipoTarifa) {
        case TipoTarifaEnvio::especial:
            delivery = leerNumero(b.costoEspecial);
            break;
        case TipoTarifaEnvio::gratis:
            delivery = 0.0;
            break;
        default:
            break;
        }
    }
    const double propina = propinaCalculada(b.tipoPropina, b.propinaValor, base);
    // Percentage charges are worked out on the full subtotal, unlike tip and tax, which use the
    // discounted base. The charge still in the input field is counted with those already listed.
    const double cargos = domain::CargoExtraItem::sumarImportes(b.cargosExtra, subtotal) + cargoPendiente(b, subtotal);
    const double iva = b.aplicarIva ? base * 0.16 : 0.0;
    return std::max(base + delivery + propina + cargos + iva, 0.0);
}

// The first failing test decides the message, and no value means the coupon is accepted. A
// subtotal equal to the minimum passes.
std::optional<QString> rechazoCupon(const std::optional<domain::Cupon>& cupon, bool enLinea,
                                    const std::optional<QString>& clienteId, double subtotal) {
    if (!cupon) {
        return QStringLiteral("Cupón no encontrado o inactivo");
    }
    // Comes before the customer test, so offline a personal coupon is refused even for its own
    // customer. An idCliente of blanks does not count as personal.
    if (!enLinea && cupon->idCliente && !cupon->idCliente->trimmed().isEmpty()) {
        return QStringLiteral("Los cupones personales no son válidos sin conexión");
    }
    if (!cupon->esValidoParaCliente(clienteId)) {
        return QStringLiteral("Este cupón es exclusivo para otro cliente");
    }
    if (!cupon->esVigente()) {
        return QStringLiteral("El cupón ya expiró o agotó sus usos");
    }
    if (subtotal < cupon->compraMinima) {
        return QStringLiteral("Compra mínima requerida: ") + core::formatMetaMoney(cupon->compraMinima);
    }
    return std::nullopt;
}

std::int64_t maximoPuntos(double total, double valorPunto, std::int64_t saldo) {
    const double valor = valorPunto > 0 ? valorPunto : 1.0;
    // Rounds up so that the points cover the whole total: 244.20 at 1 per point needs 245.
    // Subtracting 1e-9 keeps a quotient such as 3.0000000000000004 from costing a fourth point.
    const double puntos = std::ceil(std::max(total, 0.0) / valor - 1e-9);
    // The balance caps the result, so 245 with a balance of 100 gives 100. A negative balance
    // counts as 0, which also keeps the clamp bounds in order.
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(puntos), 0, std::max<std::int64_t>(saldo, 0));
}

// Unlike the estimate, this does not limit the discount to a subtotal; it only raises negative
// input to 0. The label stays empty when there is nothing to discount.
DescuentoAplicado descuentoAplicado(const AjustesTicketBorrador& b) {
    DescuentoAplicado d;
    switch (b.tipoDescuento) {
    case AjustesTicketBorrador::monto:
        d.tipo = QStringLiteral("monto");
        d.monto = std::max(leerNumero(b.descuentoMonto), 0.0);
        if (d.monto > 0) {
            d.etiqueta = core::formatPlainMoney(d.monto) + QStringLiteral(" fijo");
        }
        break;
    case AjustesTicketBorrador::porcentaje:
        d.tipo = QStringLiteral("porcentaje");
        d.porcentaje = std::max(leerNumero(b.descuentoPorcentaje), 0.0);
        if (d.porcentaje > 0) {
            // Only the label is rounded to whole percent; d.porcentaje keeps its decimals.
            d.etiqueta = QString::number(core::roundMoney(d.porcentaje, 0)) + QStringLiteral("%");
        }
        break;
    default:
        d.tipo = QStringLiteral("cupon");
        d.cupon = b.cuponValidado;
        if (d.cupon) {
            d.etiqueta = QStringLiteral("Cupón: ") + d.cupon->codigo;
            // The coupon's value goes into the field for its kind, and any kind other than
            // "porcentaje" is taken as an amount. Without a validated coupon only tipo is set.
            if (d.cupon->tipoDescuento == QLatin1String("porcentaje")) {
                d.porcentaje = d.cupon->valor;
            } else {
                d.monto = d.cupon->valor;
            }
        }
        break;
    }
    return d;
}

} // namespace korvel::ui
