/*
 * Turns an order into the creation text, folio, coloured pills and reprint entries of the headers,
 * keeping no state between calls. The pill functions test from the most specific case to the most
 * general and return at the first match, so the order of their tests decides what is shown.
 * Optional fields fall back to a plainer label when absent.
 */
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_header_reglas.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_reglas.h"

#include <array>

namespace korvel::ui::pedido_header {

using domain::EstadoPedido;
using domain::EstadoVenta;
using domain::TipoEntrega;
using domain::Venta;
using theme::Rol;

QString textoCreacion(const QDateTime& creadoEn) {
    static const std::array<const char*, 12> meses = {"enero",      "febrero", "marzo",     "abril",
                                                      "mayo",       "junio",   "julio",     "agosto",
                                                      "septiembre", "octubre", "noviembre", "diciembre"};
    // Converted before the day, month and year are read, since the zone can change all three:
    // 00:30 UTC on 1 March 2025 is 28 February at UTC-6.
    const QDateTime local = creadoEn.toLocalTime();
    const int mes = local.date().month();
    // An invalid date reports month 0, which would index the table at -1; the caller gets an empty
    // string instead.
    if (!local.isValid() || mes < 1 || mes > 12) {
        return {};
    }
    return QStringLiteral("%1 de %2 de %3 · %4")
        .arg(local.date().day())
        .arg(QString::fromLatin1(meses[static_cast<std::size_t>(mes - 1)]))
        .arg(local.date().year())
        .arg(core::formatTime12h(local.time(), true, core::Meridiem::Capitals));
}

QString textoFolio(const Venta& venta) {
    return QStringLiteral("#") + venta.folio;
}

Pildora tipo(const Venta& v) {
    // An absent subtype becomes an empty string, so the comparisons below just fail.
    const QString sub = v.subTipoEntrega.value_or(QString());
    // The origin outranks the delivery type: a "mandado" order reads "Mandado" even when its type
    // is domicilio.
    if (v.origenVenta.value_or(QString()) == u"mandado") {
        return {QStringLiteral("Mandado"), Rol::primario, QStringLiteral("directions_run")};
    }
    // Both subtypes must be tested before the switch, whose llevar case takes the rest: "pasa"
    // gives "Para recoger", an absent or other subtype gives "Para llevar".
    if (v.tipoEntrega == TipoEntrega::llevar && sub == u"domicilio") {
        return {QStringLiteral("Para llevar (Domicilio)"), Rol::violeta, QStringLiteral("delivery_dining")};
    }
    if (v.tipoEntrega == TipoEntrega::llevar && sub == u"pasa") {
        return {QStringLiteral("Para recoger"), Rol::naranjaFuerte, QStringLiteral("storefront")};
    }
    switch (v.tipoEntrega) {
    case TipoEntrega::agendar:
        return {QStringLiteral("Servicio / Cita"), Rol::avisoFuerte, QStringLiteral("event")};
    case TipoEntrega::domicilio:
        return {QStringLiteral("Domicilio"), Rol::violeta, QStringLiteral("delivery_dining")};
    case TipoEntrega::llevar:
        return {QStringLiteral("Para llevar"), Rol::naranjaFuerte, QStringLiteral("shopping_bag")};
    case TipoEntrega::local:
        break;
    }
    // A name made of blanks counts as no table: "  " gives "Local", " 4 " gives "Local · 4".
    const QString mesa = v.nombreMesa.value_or(QString()).trimmed();
    return {mesa.isEmpty() ? QStringLiteral("Local") : QStringLiteral("Local · ") + mesa, Rol::cian,
            QStringLiteral("restaurant")};
}

Pildora estado(const Venta& v) {
    if (v.estadoVenta == EstadoVenta::cancelada) {
        return {QStringLiteral("Cancelado"), Rol::peligroFuerte, {}};
    }
    switch (v.estadoPedido) {
    case EstadoPedido::recibido:
        return {QStringLiteral("Recibido"), Rol::textoApagado, {}};
    case EstadoPedido::enPreparacion:
        return {QStringLiteral("Preparando"), Rol::avisoFuerte, {}};
    case EstadoPedido::preparado:
        return {QStringLiteral("Listo"), Rol::exitoFuerte, {}};
    case EstadoPedido::enCamino:
        return {QStringLiteral("En camino"), Rol::violeta, {}};
    case EstadoPedido::repartidorEnPuerta:
        return {QStringLiteral("En puerta"), Rol::primarioClaro, {}};
    case EstadoPedido::entregado:
        return {QStringLiteral("Entregado"), Rol::exitoFuerte, {}};
    case EstadoPedido::cancelado:
        break;
    }
    return {QStringLiteral("Cancelado"), Rol::peligroFuerte, {}};
}

Pildora cobro(const Venta& v) {
    if (v.estadoVenta == EstadoVenta::cancelada) {
        return {QStringLiteral("Cancelado"), Rol::peligroFuerte, QStringLiteral("block")};
    }
    // Runs before the method is looked at, so a credit sale not yet marked pagada reads "Cobro
    // pendiente" and not "En Crédito".
    if (v.estadoVenta != EstadoVenta::pagada) {
        return {QStringLiteral("Cobro pendiente"), Rol::avisoTexto, QStringLiteral("schedule")};
    }
    // An absent method compares unequal to credito, so it needs no test of its own. A credit sale
    // whose comparison is not above zero falls through to the "Pagada" pill with its method.
    if (v.metodoPago == domain::MetodoPago::credito && core::compararMontos(v.total, v.montoPagado) > 0) {
        return {QStringLiteral("En Crédito (Saldo pendiente)"), Rol::primario, QStringLiteral("credit_card")};
    }
    const QString metodo = v.metodoPago ? domain::toWire(*v.metodoPago).toUpper() : QStringLiteral("PAGADA");
    return {QStringLiteral("Pagada · ") + metodo, Rol::exitoFuerte, QStringLiteral("check_circle")};
}

Pildora autolavado() {
    return {QStringLiteral("Autolavado"), Rol::cielo, QStringLiteral("local_car_wash")};
}

// Both forms share the keys, titles and order; only the "caja" and "cocina" subtitles depend on
// `escritorio`. The keys are those AccionesHeader::imprimir is given, so they must change
// together.
std::vector<EntradaImpresion> entradasImpresion(bool escritorio) {
    return {
        {QStringLiteral("espera"), QStringLiteral("Imprimir Ticket de Espera"),
         QStringLiteral("Folio y productos para el cliente, sin precios")},
        {QStringLiteral("caja"), QStringLiteral("Imprimir Ticket de Caja"),
         escritorio ? QStringLiteral("Recibo de venta para el cliente")
                    : QStringLiteral("Genera el recibo de venta para el cliente")},
        {QStringLiteral("cocina"), QStringLiteral("Imprimir Comanda de Cocina"),
         escritorio ? QStringLiteral("Reimprime orden completa en cocinas")
                    : QStringLiteral("Imprime la orden completa en todas las cocinas")},
    };
}

} // namespace korvel::ui::pedido_header
