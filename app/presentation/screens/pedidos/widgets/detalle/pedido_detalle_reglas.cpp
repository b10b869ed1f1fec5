/*
 * Turns an order, the acting role and the split state into what its detail shows: the action bar,
 * the money figures and the draft left after a line is cancelled. `hechos` first reduces the order
 * and role to flags, and `barraAcciones` picks buttons from those flags. The money helpers below
 * it feed the totals card and do not depend on the role. `ventaSinLinea` stands apart: it rebuilds
 * the sums from the remaining lines and copies over most of the stored order. Everything here is a
 * free function that keeps no state between calls and leaves the order it is given unchanged.
 */
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_reglas.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/presentation/providers/pedidos/pedidos_vistas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace korvel::ui::pedido_detalle {

using domain::EstadoVenta;
using domain::UserRole;
using domain::Venta;

namespace {

// An absent text and one of nothing but spaces count the same, so an id stored as "" or " " reads
// as no id.
bool enBlanco(const std::optional<QString>& texto) {
    return !texto || texto->trimmed().isEmpty();
}

BotonBarra boton(Boton tipo, const QString& etiqueta, Tono tono, bool relleno = false, bool habilitado = true) {
    return {tipo, etiqueta, tono, relleno, habilitado};
}

} // namespace

double saldoPendiente(const Venta& venta) {
    // In centavos, as the one comparison reads them: 299.995 paid of 300 leaves nothing.
    return core::desdeCentavos(
        std::max<std::int64_t>(0, core::aCentavos(venta.total) - core::aCentavos(venta.montoPagado)));
}

// Facts read straight from the order and role come first, then the permissions built on them;
// `puedeDividir` reads `puedeCobrar`, so it has to stay after it. With no role given, every role
// comparison is false: such a caller may still charge and deliver, since those only exclude mesero
// and lavador, but cannot edit or cancel, since those require a manager or cashier.
Hechos hechos(const Venta& venta, std::optional<UserRole> rol) {
    Hechos h;
    h.cancelada = venta.estadoVenta == EstadoVenta::cancelada;
    const QString reporte = venta.reporteRepartidor.value_or(QString());
    h.devolucionPendiente = reporte == QStringLiteral("cliente_no_salio");
    h.devolucionConfirmada = reporte == QStringLiteral("devolucion_confirmada");
    h.meseroOLavador = rol == UserRole::mesero || rol == UserRole::lavador;
    h.gerente = rol == UserRole::admin || rol == UserRole::superAdmin;
    h.cajero = rol == UserRole::cajero;
    // A credit order stops being pending once the paid amount matches the total in this
    // comparison, whatever its sale state says.
    h.creditoPendiente =
        venta.metodoPago == domain::MetodoPago::credito && core::compararMontos(venta.total, venta.montoPagado) > 0;
    h.sinPagar = venta.estadoVenta == EstadoVenta::pendientePago;
    h.agendado = venta.tipoEntrega == domain::TipoEntrega::agendar;
    h.envio = pedidos::esEnvio(venta);
    h.conVehiculo = venta.vehiculoSnapshot.has_value() || !enBlanco(venta.idVehiculoCliente);
    h.puedeCobrar = !h.meseroOLavador && !h.cancelada && (h.sinPagar || h.creditoPendiente) && !h.devolucionPendiente;
    // Delivery requires a sale in state `pagada`, so an unpaid order offers charging first. An
    // order with a vehicle never gets a delivery button here.
    h.puedeEntregar = !h.meseroOLavador && !h.cancelada && venta.estadoPedido != domain::EstadoPedido::entregado &&
                      !h.devolucionPendiente && !h.conVehiculo && venta.estadoVenta == EstadoVenta::pagada;
    h.puedeEditar = (h.gerente || h.cajero) && !h.cancelada;
    h.puedeCancelar = (h.gerente || h.cajero) && !h.cancelada && !h.devolucionPendiente;
    h.propinaVisible = h.sinPagar && !h.devolucionPendiente;
    // Split needs an ordinary unpaid sale: a credit balance or a scheduled order rules it out. A
    // missing origin reads as empty text and so does not block it.
    h.puedeDividir = h.puedeCobrar && !h.creditoPendiente && !h.agendado &&
                     venta.origenVenta.value_or(QString()) != QStringLiteral("mandado");
    return h;
}

// The special states are tested from strongest to weakest and each returns at once: closed order,
// return awaiting confirmation, split mode. Only an order past all three gets the usual buttons,
// so moving a block changes which state wins.
BarraAcciones barraAcciones(const Venta& venta, std::optional<UserRole> rol, bool modoDivision, double totalSeleccion) {
    const Hechos h = hechos(venta, rol);
    BarraAcciones barra;
    if (h.cancelada || h.devolucionConfirmada) {
        // When an order is both cancelled and confirmed as returned, the cancellation text is the
        // one shown.
        barra.sinAcciones = h.cancelada ? QStringLiteral("Pedido cancelado — sin acciones disponibles.")
                                        : QStringLiteral("Devolución física confirmada — Pedido cancelado.");
        return barra;
    }
    // A mesero or lavador falls through to the code below, where the pending return and the role
    // switch off every button except Precuenta on an unpaid order.
    if (h.devolucionPendiente && !h.meseroOLavador) {
        barra.principales = {
            boton(Boton::confirmarDevolucion, QStringLiteral("Confirmar Devolución"), Tono::verde, true),
            boton(Boton::cargarARepartidor, QStringLiteral("Cargar a Repartidor"), Tono::rojo)};
        return barra;
    }
    // With nothing selected the total is 0, so the charge button stays visible but disabled;
    // leaving split mode is still possible.
    if (modoDivision) {
        barra.principales = {boton(Boton::cobrarSeleccion,
                                   QStringLiteral("Cobrar Selección (%1)").arg(core::formatMetaMoney(totalSeleccion)),
                                   Tono::verde, true, totalSeleccion > 0),
                             boton(Boton::cancelarDivision, QStringLiteral("Cancelar División"), Tono::rojo)};
        return barra;
    }
    // Remembers whether split already took a place among the main buttons, so that it is not
    // offered twice.
    bool dividirEnPrincipal = false;
    if (h.puedeCobrar) {
        // The credit label is tested first because it carries the balance: a total of 500 with 200
        // paid gives the amount for 300. Otherwise a scheduled order, or one with something
        // already paid, gets the wording that allows a part payment.
        const QString etiqueta =
            h.creditoPendiente ? QStringLiteral("Cobrar Crédito (%1)").arg(core::formatMetaMoney(saldoPendiente(venta)))
            : h.agendado || venta.montoPagado > 0 ? QStringLiteral("Cobrar / Abonar")
                                                  : QStringLiteral("Cobrar");
        barra.principales.push_back(boton(Boton::cobrar, etiqueta, Tono::verde, true));
        // A delivery order gives its second main place to the repartidor button; its split button
        // then goes to the secondary row further down.
        if (h.envio) {
            barra.principales.push_back(
                boton(Boton::entregarARepartidor, QStringLiteral("Entregar a repartidor"), Tono::azul));
        } else if (h.puedeDividir) {
            barra.principales.push_back(boton(Boton::dividir, QStringLiteral("Dividir"), Tono::azul));
            dividirEnPrincipal = true;
        }
    } else if (h.puedeEntregar) {
        // Reached only when there is nothing to charge, so the single button is filled as the main
        // action, unlike the same repartidor button beside Cobrar. Delivery is tested before the
        // table, and an order with neither is simply marked as delivered.
        if (h.envio) {
            barra.principales.push_back(
                boton(Boton::entregarARepartidor, QStringLiteral("Entregar a repartidor"), Tono::azul, true));
        } else if (!enBlanco(venta.idMesa)) {
            barra.principales.push_back(boton(Boton::limpiarMesa, QStringLiteral("Limpiar mesa"), Tono::verde, true));
        } else {
            barra.principales.push_back(
                boton(Boton::marcarEntregado, QStringLiteral("Marcar entregado"), Tono::azul, true));
        }
    }
    if (h.propinaVisible) {
        barra.secundarios.push_back(
            boton(Boton::propina,
                  venta.propina > 0 ? QStringLiteral("Propina (+%1)").arg(core::formatMetaMoney(venta.propina))
                                    : QStringLiteral("Añadir propina"),
                  Tono::azul));
    }
    if (h.sinPagar) {
        barra.secundarios.push_back(boton(Boton::precuenta, QStringLiteral("Precuenta"), Tono::gris));
    }
    if (h.puedeDividir && h.envio && !dividirEnPrincipal) {
        barra.secundarios.push_back(boton(Boton::dividir, QStringLiteral("Dividir"), Tono::azul));
    }
    if (h.puedeEditar) {
        barra.secundarios.push_back(boton(Boton::editar, QStringLiteral("Editar"), Tono::ambar));
    }
    if (h.puedeCancelar) {
        barra.secundarios.push_back(boton(Boton::cancelar, QStringLiteral("Cancelar"), Tono::rojo));
    }
    return barra;
}

// The stored gain is trusted only up to the difference between subtotal and POS total. With
// subtotal 120 and POS total 100 the difference is 20: a stored 15 returns 15, while a stored 30
// or 0 returns 20. A POS total equal to the subtotal returns 0, even if a gain is stored. A POS
// total of 150 lies above the subtotal, so the stored gain is used alone.
double markupEfectivo(const Venta& venta) {
    const double pos = venta.totalPos.value_or(0.0);
    if (pos > 0 && pos <= venta.subtotal) {
        const double d = venta.subtotal - pos;
        if (venta.gananciaMarkup > 0 && venta.gananciaMarkup <= d) {
            return venta.gananciaMarkup;
        }
        return d;
    }
    return venta.gananciaMarkup > 0 ? venta.gananciaMarkup : 0.0;
}

double costoOriginal(const Venta& venta) {
    const double pos = venta.totalPos.value_or(0.0);
    return pos > 0 ? pos : venta.subtotal;
}

QString etiquetaAbono(const QDateTime& creadoEn) {
    // Spanish month names kept here, so the label does not change with the system locale.
    static const std::array<const char*, 12> meses = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                                      "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
    const QDateTime local = creadoEn.toLocalTime();
    // An invalid date reports month 0; the clamp keeps the index between 0 and 11, so the array is
    // never read outside its bounds.
    return QStringLiteral("Abono (%1 %2 %3)")
        .arg(local.date().day())
        .arg(QString::fromLatin1(meses[static_cast<size_t>(std::clamp(local.date().month(), 1, 12) - 1)]),
             core::formatTime12h(local.time(), true, core::Meridiem::Capitals));
}

std::vector<FilaCargo> filasCargosExtra(const Venta& venta) {
    std::vector<FilaCargo> filas;
    for (const auto& cargo : venta.effectiveCargosExtra()) {
        FilaCargo f;
        f.etiqueta = cargo.concepto.trimmed().isEmpty() ? QStringLiteral("Cargo extra") : cargo.concepto.trimmed();
        // A percentage above 0 wins over the fixed amount. The label shows it rounded to a whole
        // number while the amount uses it exactly: 12.5 on a subtotal of 200 reads "(13%)" and
        // gives 25.
        if (cargo.porcentaje > 0) {
            f.etiqueta += QStringLiteral(" (%1%)").arg(static_cast<long long>(std::llround(cargo.porcentaje)));
            f.monto = cargo.porcentaje / 100.0 * venta.subtotal;
        } else {
            f.monto = cargo.monto;
        }
        filas.push_back(f);
    }
    return filas;
}

// Sums run in whole centavos to avoid drift between steps. Example: remaining lines of 150,
// discount 20, delivery 30, one 10% charge, no tip, tax on. The base is 130, the tax 20.80, the
// charge 15 and the gross 195.80; 5 in points leave a total of 190.80. Each step reads the one
// before it, so the order matters.
domain::VentaDraft ventaSinLinea(const Venta& v,
                                 const std::vector<std::pair<QString, domain::DetalleVentaDraft>>& lineas,
                                 const QString& idDetalleCancelado, const std::optional<domain::Cupon>& cupon,
                                 const QString& idNegocio, const QString& idUsuarioPerfil) {
    using core::aCentavos;
    using core::desdeCentavos;
    domain::VentaDraft d;
    for (const auto& [id, linea] : lineas) {
        // A line is known by its own id or, when it has none, by the key it is paired with. If no
        // line matches, all of them stay.
        if (linea.idDetalle.value_or(id) != idDetalleCancelado) {
            d.detalles.push_back(linea);
        }
    }
    std::int64_t s = 0;
    for (const auto& linea : d.detalles) {
        s += aCentavos(linea.subtotal);
    }
    // `std::clamp` needs a lower bound no greater than the upper one, so a negative sum of lines
    // must not become the limit.
    const std::int64_t tope = std::max<std::int64_t>(0, s);
    const double sPesos = desdeCentavos(s);
    const bool conCupon = !enBlanco(v.idCupon);
    // Without a coupon, or with one that was not found, the stored discount is kept whole and only
    // cut to the new subtotal; the coupon id then stays as it was.
    std::int64_t descuento = std::clamp<std::int64_t>(aCentavos(v.descuento), 0, tope);
    std::optional<QString> idCupon = conCupon ? v.idCupon : std::nullopt;
    if (conCupon && cupon) {
        // The stored discount holds the coupon's part and any manual part; only the coupon's is worked out again.
        const std::int64_t manual =
            std::max<std::int64_t>(0, aCentavos(v.descuento) - aCentavos(cupon->calcularDescuento(v.subtotal)));
        std::int64_t delCupon = 0;
        if (sPesos >= cupon->compraMinima) {
            delCupon = aCentavos(cupon->calcularDescuento(sPesos));
        } else {
            idCupon.reset();
        }
        descuento = std::clamp<std::int64_t>(delCupon + manual, 0, tope);
    }
    // Each charge on the new subtotal: a percentage follows it, a fixed amount stays.
    const std::vector<domain::CargoExtraItem> cargos = v.effectiveCargosExtra();
    // Charges use the subtotal before the discount, while the tax below uses the amount after it
    // and leaves out delivery, tip and charges.
    const std::int64_t cargo = aCentavos(domain::CargoExtraItem::sumarImportes(cargos, sPesos));
    const std::int64_t base = std::max<std::int64_t>(0, s - descuento);
    const std::int64_t iva = v.aplicarIva ? aCentavos(desdeCentavos(base) * 0.16) : 0;
    const std::int64_t bruto =
        std::max<std::int64_t>(0, base + aCentavos(v.costoEnvio) + aCentavos(v.propina) + cargo + iva);
    // Points cannot pay more than the gross: 50 stored against a gross of 30 becomes 30, and the
    // total is 0.
    const std::int64_t puntos = std::clamp<std::int64_t>(aCentavos(v.descuentoPuntos), 0, bruto);

    d.idNegocio = idNegocio;
    // The order keeps its own user; the profile's is used only when the order has none.
    d.idUsuario = !enBlanco(v.idUsuario) ? *v.idUsuario : idUsuarioPerfil;
    d.tipoEntrega = v.tipoEntrega;
    d.subtotal = sPesos;
    d.costoEnvio = v.costoEnvio;
    d.total = desdeCentavos(std::max<std::int64_t>(0, bruto - puntos));
    d.descuento = desdeCentavos(descuento);
    d.idCupon = idCupon;
    d.puntosCanjeados = v.puntosCanjeados;
    d.descuentoPuntos = desdeCentavos(puntos);
    d.esRedondeoConPuntos = v.esRedondeoConPuntos;
    d.cargoExtra = desdeCentavos(cargo);
    d.cargoExtraPorcentaje = domain::CargoExtraItem::porcentajeUnicoOResumen(cargos);
    d.cargoExtraConcepto = domain::CargoExtraItem::concatenarConceptos(cargos);
    d.cargosExtra = cargos;
    d.propina = v.propina;
    d.idCajitaPropina = v.idCajitaPropina;
    d.aplicarIva = v.aplicarIva;
    d.iva = desdeCentavos(iva);
    d.idCliente = v.idCliente;
    d.idDireccion = v.idDireccion;
    d.telefonoCliente = v.telefonoCliente;
    d.idMesa = v.idMesa;
    d.nombreClienteMostrador = v.nombreClienteMostrador;
    d.origenVenta = QStringLiteral("pos");
    d.subTipoEntrega = v.subTipoEntrega;
    d.idVehiculoCliente = v.idVehiculoCliente;
    d.vehiculoSnapshot = v.vehiculoSnapshot;
    d.numeroTapetes = v.numeroTapetes;
    d.observacionesRecepcion = v.observacionesRecepcion;
    return d;
}

} // namespace korvel::ui::pedido_detalle
