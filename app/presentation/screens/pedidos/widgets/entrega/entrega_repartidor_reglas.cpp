/*
 * Works out, from a sale alone, what money changes hands when a driver takes an order. decidir()
 * splits the total into food and fee, picks the payment box from the method, then goes through
 * early returns to a notice, and just its last path books a payout. The other functions give the
 * texts, the print default and the payout id. No state is kept here.
 */
#include "app/presentation/screens/pedidos/widgets/entrega/entrega_repartidor_reglas.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/id_derivado.h"

#include <algorithm>

namespace korvel::ui::entrega_repartidor {

using domain::MetodoPago;
using domain::Venta;

QString dinero(double monto) {
    return core::formatPlainMoney(monto);
}

// The order of the cases matters, since each one returns before the next is tried. A card sale of
// 250 with a fee of 40 and no recorded amounts counts as fully paid, leaves no balance and ends in
// a payout of 40.
Decision decidir(const Venta& v) {
    Decision d;
    d.envio = v.costoEnvio;
    // A fee above the total must not make the food negative: 30 with a fee of 40 gives 0.
    d.comida = std::max(0.0, v.total - d.envio);
    const QString metodo = domain::etiquetaMetodoPago(v.metodoPago);
    const bool efectivo = v.metodoPago == MetodoPago::efectivo;
    const bool digital = v.metodoPago == MetodoPago::tarjeta || v.metodoPago == MetodoPago::transferencia;
    if (d.envio > 0 && efectivo) {
        d.caja = {TonoPago::efectivo, QStringLiteral("Comida pagada en Efectivo (%1)").arg(dinero(d.comida)),
                  QStringLiteral("Envío de %1 a cobrar al cliente en destino").arg(dinero(d.envio))};
    } else if (d.envio > 0 && digital) {
        d.caja = {TonoPago::liquidado, QStringLiteral("Pedido liquidado por %1 (%2)").arg(metodo, dinero(v.total)),
                  QStringLiteral("Comida (%1) + Envío pagado (%2)").arg(dinero(d.comida), dinero(d.envio))};
    } else {
        d.caja = {TonoPago::pagado, QStringLiteral("Pedido pagado por %1 (%2)").arg(metodo, dinero(v.total)), {}};
    }
    if (d.envio <= 0) {
        return d;
    }
    const QString noEntregues = QStringLiteral("• NO entregues dinero de caja al repartidor.");
    if (efectivo) {
        d.aviso = Aviso{TipoAviso::sinSalidaCaja, QStringLiteral("SIN SALIDA DE CAJA"), noEntregues,
                        QStringLiteral("• El repartidor cobrará %1 al cliente (%2 productos + %3 envío).")
                            .arg(dinero(v.total), dinero(d.comida), dinero(d.envio))};
        return d;
    }
    // A positive montoPagado wins, then montoRecibido, then the full total. Food of 210 with 100
    // paid leaves 110 to take from the driver, who collects 150 at the door when the fee is 40.
    const double pagado = v.montoPagado > 0 ? v.montoPagado : v.montoRecibido.value_or(v.total);
    const double saldo = std::max(0.0, d.comida - pagado);
    if (saldo > 0) {
        // The driver collects the balance and the fee at the door: nothing is paid out to him.
        d.aviso =
            Aviso{TipoAviso::cobrarAlRepartidor, QStringLiteral("COBRAR AL REPARTIDOR"),
                  QStringLiteral("• Cobrarle %1 en efectivo al repartidor.").arg(dinero(saldo)),
                  QStringLiteral("• El repartidor cobrará %1 al cliente en destino.").arg(dinero(saldo + d.envio))};
        return d;
    }
    // No food balance is left at this point. The 0.05 absorbs rounding: for a total of 250,
    // receiving 249.96 counts as full, while 210 leaves the fee of 40 to the driver.
    if (v.montoRecibido && *v.montoRecibido < v.total - 0.05) {
        d.aviso = Aviso{TipoAviso::sinSalidaCaja, QStringLiteral("SIN SALIDA DE CAJA"), noEntregues,
                        QStringLiteral("• El repartidor cobrará %1 de envío al cliente.").arg(dinero(d.envio))};
        return d;
    }
    // The fee was paid to the shop (card, transfer, credit or a digital payment without a method): the till
    // pays it to the driver, and that is what gets booked.
    d.aviso = Aviso{TipoAviso::pagarEnvio, QStringLiteral("PAGAR ENVÍO AL REPARTIDOR"),
                    QStringLiteral("• Entrégale %1 en efectivo de caja al repartidor.").arg(dinero(d.envio)),
                    QStringLiteral("• El repartidor NO debe cobrar nada al cliente.")};
    d.pagarEnvio = true;
    return d;
}

// Missing and blank values count alike, because both end up as an empty trimmed string.
QString lineaReceptor(const Venta& v) {
    const QString nombre = v.nombreDestinatario.value_or(QString()).trimmed();
    const QString telefono = v.telefonoDestinatario.value_or(QString()).trimmed();
    if (!nombre.isEmpty()) {
        return QStringLiteral("Recibe otra persona: ") + nombre +
               (telefono.isEmpty() ? QString() : QStringLiteral(" · ") + telefono);
    }
    return telefono.isEmpty() ? QString() : QStringLiteral("Tel. quien recibe: ") + telefono;
}

bool imprimirAlAbrir(const Venta& v, bool ticketYaImpreso) {
    const bool digital = v.metodoPago == MetodoPago::tarjeta || v.metodoPago == MetodoPago::transferencia;
    return digital && !ticketYaImpreso;
}

QString conceptoPagoEnvio(const QString& folio) {
    return QStringLiteral("Pago envío a repartidor (Completo) · pedido #") + folio;
}

// The tag takes part in the derivation, so changing it would give an order already paid out a
// second id.
QString idPagoEnvio(const QString& idVenta) {
    return core::idDerivado({QStringLiteral("pago_envio_repartidor"), idVenta});
}

} // namespace korvel::ui::entrega_repartidor
