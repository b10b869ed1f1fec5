/*
 * Adds up the money of a cash cut and the cash its drawer is expected to hold.
 * calcularTotalesVentasCorteDesdeFilas matches payments to sales and returns the totals together
 * with the ids of the movements it counted. That set goes to
 * ResumenMovimientosCorte::fromMovimientos, which leaves those entries out, so the sales totals
 * must be computed first. efectivoEsperadoCorte then joins both results with the opening float,
 * and diferenciaCorte compares the outcome with the count. Amounts are added as whole centavos and
 * become pesos again on return.
 */
#include "app/domain/services/cortes_caja/totales_corte.h"

#include "app/core/json/json_read.h"
#include "app/core/utils/montos.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace korvel::domain {

namespace json = core::json;

namespace {

qint64 centavos(double pesos) {
    return core::aCentavos(pesos);
}

double pesos(qint64 centavos) {
    return core::desdeCentavos(centavos);
}

double numero(const json::Json& row, std::string_view key) {
    return json::tolerantNumberOr(row, key, 0.0);
}

// An absent value gives an empty string, so callers test isEmpty() or compare without a null
// check.
QString texto(const json::Json& row, std::string_view key) {
    const json::Json* value = json::find(row, key);
    if (json::isAbsent(value)) {
        return {};
    }
    return json::textForm(*value);
}

} // namespace

double redondearCentavos(double valor) {
    return core::alCentavo(valor);
}

double diferenciaCorte(double efectivoContado, double efectivoEsperado) {
    const qint64 diferencia = centavos(efectivoContado) - centavos(efectivoEsperado);
    return pesos(diferencia);
}

namespace {

// Cash, card, or transfer for any other method: the buckets a cut's totals have.
struct PorMetodo {
    qint64 efectivo = 0;
    qint64 tarjeta = 0;
    qint64 transferencia = 0;

    void sumar(const QString& metodo, qint64 monto) {
        (metodo == u"efectivo" ? efectivo : (metodo == u"tarjeta" ? tarjeta : transferencia)) += monto;
    }
};

// An entry movement that pays a sale, by its `id_venta` or a "#folio" in its concept.
struct PagoDeVenta {
    QString idMovimiento;
    QString metodo;
    qint64 monto = 0;
    // False for a payment received in another cut: it lowers what the sale still owes but adds
    // nothing to this cut.
    bool enEsteCorte = true;
    // Set once the payment is used, so a second match by id or folio can't count it again.
    bool contado = false;
};

// A row without `estado_venta` passes this first test; a value that is present must be exactly
// "Pagada". The order state can still exclude the sale.
bool esVentaDelCorte(const json::Json& venta) {
    const json::Json* estadoVenta = json::find(venta, "estado_venta");
    if (!json::isAbsent(estadoVenta) && json::textForm(*estadoVenta) != u"Pagada") {
        return false;
    }
    const QString estadoPedido = texto(venta, "estado_pedido");
    return estadoPedido != u"cancelado" && estadoPedido != u"rechazado";
}

// The markup kept on a "b2c" sale, in centavos. A positive `ganancia_markup` is taken as it is;
// otherwise it is what the customer paid for the goods above `total_pos`. With base 120.00, tip
// 10.00, subtotal 105.00, no extra charge or discounts and `total_pos` 90.00, the price is 110.00,
// capped at 105.00, and the markup is 15.00.
qint64 markupDe(const json::Json& venta, qint64 base) {
    if (texto(venta, "origen_venta") != u"b2c") {
        return 0;
    }
    const qint64 ganancia = centavos(numero(venta, "ganancia_markup"));
    if (ganancia > 0) {
        return ganancia;
    }
    const qint64 totalPos = centavos(numero(venta, "total_pos"));
    if (totalPos <= 0) {
        return 0;
    }
    qint64 precioCliente =
        std::max<qint64>(base - centavos(numero(venta, "propina")) - centavos(numero(venta, "cargo_extra")), 0);
    const qint64 subtotal = centavos(numero(venta, "subtotal"));
    if (subtotal > 0) {
        const qint64 tope = std::max<qint64>(
            subtotal - centavos(numero(venta, "descuento")) - centavos(numero(venta, "descuento_puntos")), 0);
        precioCliente = std::min(precioCliente, tope);
    }
    return std::max<qint64>(precioCliente - totalPos, 0);
}

} // namespace

// Takes the first match: "#45b" gives "45", and a letter other than "a" after the sign gives
// nothing. Lower-casing comes first because the pattern knows only the small "a".
QString folioEnConcepto(const QString& concepto) {
    static const QRegularExpression folio(QStringLiteral("#(a-\\d+|\\d+)"));
    const auto match = folio.match(concepto.toLower());
    return match.hasMatch() ? match.captured(1) : QString();
}

// Works in three steps: index the payments by sale id or folio, let each sale take its payments
// and add what is left under its own method, then sweep up the payments by id that no sale took.
// The kind of movement is not read here, so each row with a positive amount that names a sale is
// taken as money received.
TotalesVentasCorte calcularTotalesVentasCorteDesdeFilas(const std::vector<json::Json>& movimientos,
                                                        const std::vector<json::Json>& ventas, const QString& idCorte) {
    std::vector<PagoDeVenta> pagos;
    QHash<QString, std::vector<std::size_t>> porVenta;
    QHash<QString, std::vector<std::size_t>> porFolio;
    for (const json::Json& movimiento : movimientos) {
        const qint64 monto = centavos(numero(movimiento, "monto"));
        if (monto <= 0) {
            continue;
        }
        const QString corte = texto(movimiento, "id_corte");
        // With no cut named, or none on the movement, the payment is treated as received in this
        // cut.
        PagoDeVenta pago{texto(movimiento, "id_movimiento"), texto(movimiento, "metodo_pago"), monto,
                         idCorte.isEmpty() || corte.isEmpty() || corte == idCorte};
        const QString idVenta = texto(movimiento, "id_venta").trimmed();
        if (!idVenta.isEmpty()) {
            // The index is read before the push, so it is the place the payment is about to take.
            // Indexes stay valid when `pagos` grows, which pointers would not.
            porVenta[idVenta].push_back(pagos.size());
            pagos.push_back(std::move(pago));
            continue;
        }
        // The folio is tried only without an `id_venta`, so a payment sits in one index. A
        // movement that names no sale is left for fromMovimientos.
        if (const QString folio = folioEnConcepto(texto(movimiento, "concepto")); !folio.isEmpty()) {
            porFolio[folio].push_back(pagos.size());
            pagos.push_back(std::move(pago));
        }
    }

    PorMetodo cobrado;
    qint64 abonos = 0;
    qint64 digital = 0;
    qint64 markup = 0;
    int count = 0;
    QSet<QString> pagosDeVentas;
    // A payment received in this cut counts here once, under its method.
    const auto tomar = [&](PagoDeVenta& pago, bool esAbono) {
        if (pago.contado) {
            return qint64{0};
        }
        pago.contado = true;
        if (pago.enEsteCorte) {
            cobrado.sumar(pago.metodo, pago.monto);
            abonos += esAbono ? pago.monto : 0;
            pagosDeVentas.insert(pago.idMovimiento);
        }
        // Returned even for a payment of another cut: a 200.00 sale with 50.00 received there
        // leaves 150.00 to count here.
        return pago.monto;
    };
    for (const json::Json& venta : ventas) {
        if (!esVentaDelCorte(venta)) {
            continue;
        }
        ++count;
        const QString metodo = texto(venta, "metodo_pago");
        // A credit sale brings no money; what is paid on it later is a payment on account.
        const bool aCredito = metodo == u"credito";
        qint64 cubierto = 0;
        const auto tomarTodos = [&](const QHash<QString, std::vector<std::size_t>>& indices, const QString& clave) {
            for (const std::size_t i : clave.isEmpty() ? std::vector<std::size_t>{} : indices.value(clave)) {
                cubierto += tomar(pagos[i], aCredito);
            }
        };
        tomarTodos(porVenta, texto(venta, "id_venta").trimmed());
        // Lower-cased to match the keys folioEnConcepto produced.
        tomarTodos(porFolio, texto(venta, "folio").toLower());
        // Placed after the payments are taken, so the parts are counted while the bill's total,
        // wallet amount and markup are not. The bill still adds one to `count`.
        if (json::trueOnly(venta, "es_cuenta_dividida")) {
            // A split bill comes in through its parts alone.
            continue;
        }
        const qint64 total = centavos(numero(venta, "total"));
        const qint64 base = total - centavos(numero(venta, "costo_envio"));
        const qint64 billetera = centavos(numero(venta, "monto_billetera"));
        markup += markupDe(venta, base);
        // The delivery fee of a cash or food-only charge never enters the register.
        const qint64 monto = (metodo == u"efectivo" || json::trueOnly(venta, "cobro_solo_comida")) ? base : total;
        // Cash sale of 230.00 with 30.00 delivery, 50.00 from the wallet and 100.00 already paid:
        // 200.00 - 50.00 - 100.00 leaves 50.00. Each max stops an excess of wallet money or
        // payments from turning into a negative amount.
        const qint64 restante = std::max<qint64>(std::max<qint64>(monto - billetera, 0) - cubierto, 0);
        // PorMetodo::sumar would put an unknown method under transfer, so this test keeps the
        // unpaid rest of a credit sale out of the totals.
        if (metodo == u"efectivo" || metodo == u"tarjeta" || metodo == u"transferencia") {
            cobrado.sumar(metodo, restante);
        }
        digital += billetera;
    }
    // What this cut received for a sale that is none of its own (or not paid in full yet): a payment on account.
    for (const auto& indices : porVenta) {
        // Payments already used are passed over by their `contado` mark. Those found by folio
        // alone are not swept: without a matching sale they stay out of `pagosDeVentas` and remain
        // ordinary entries.
        for (const std::size_t i : indices) {
            tomar(pagos[i], true);
        }
    }

    // `efectivoApartado` is not filled here, though efectivoEsperadoCorte adds it to the drawer.
    TotalesVentasCorte totales;
    totales.count = count;
    totales.digital = pesos(digital);
    totales.efectivo = pesos(cobrado.efectivo);
    totales.markupRetenido = pesos(markup);
    totales.tarjeta = pesos(cobrado.tarjeta);
    totales.transferencia = pesos(cobrado.transferencia);
    totales.abonos = pesos(abonos);
    totales.pagosDeVentas = std::move(pagosDeVentas);
    return totales;
}

ResumenMovimientosCorte ResumenMovimientosCorte::fromMovimientos(const std::vector<MovimientoCaja>& movimientos,
                                                                 const QSet<QString>& pagosDeVentas) {
    qint64 entradasEfectivo = 0, salidasEfectivo = 0, reembolsosEfectivo = 0, entradasTransferencia = 0,
           salidasTransferencia = 0, entradasTarjeta = 0, salidasTarjeta = 0;
    for (const MovimientoCaja& movimiento : movimientos) {
        const qint64 monto = centavos(movimiento.monto);
        const QString& metodo = movimiento.metodoPago;
        switch (movimiento.tipo) {
        case TipoMovimientoCaja::entrada:
            // Already inside the sales totals; adding it here would count the same money twice.
            if (pagosDeVentas.contains(movimiento.idMovimiento)) {
                break;
            }
            (metodo == u"efectivo" ? entradasEfectivo
                                   : (metodo == u"tarjeta" ? entradasTarjeta : entradasTransferencia)) += monto;
            break;
        case TipoMovimientoCaja::salida:
            (metodo == u"tarjeta" ? salidasTarjeta
                                  : (metodo == u"transferencia" ? salidasTransferencia : salidasEfectivo)) += monto;
            break;
        case TipoMovimientoCaja::reembolso:
            // Other refunds by card or transfer join the exits of that method; only cash refunds
            // have a sum of their own.
            if (movimiento.subtipoSalida == u"ajuste_venta") {
                break;
            }
            (metodo == u"tarjeta" ? salidasTarjeta
                                  : (metodo == u"transferencia" ? salidasTransferencia : reembolsosEfectivo)) += monto;
            break;
        }
    }
    // Initialised by position, so this order must follow the field order of the struct.
    return ResumenMovimientosCorte{pesos(entradasEfectivo),      pesos(salidasEfectivo),      pesos(reembolsosEfectivo),
                                   pesos(entradasTransferencia), pesos(salidasTransferencia), pesos(entradasTarjeta),
                                   pesos(salidasTarjeta)};
}

// Float 500.00, cash sales 1200.00, entries 100.00, exits 300.00 and refunds 50.00 give 1450.00.
// Card and transfer movements have no part in it.
double efectivoEsperadoCorte(double fondoInicial, double ventasEfectivo, const ResumenMovimientosCorte& resumen) {
    return pesos(centavos(fondoInicial) + centavos(ventasEfectivo) + centavos(resumen.entradasEfectivo) -
                 centavos(resumen.salidasEfectivo) - centavos(resumen.reembolsosEfectivo));
}

double efectivoEsperadoCorte(double fondoInicial, const TotalesVentasCorte& totales,
                             const ResumenMovimientosCorte& resumen) {
    return pesos(centavos(efectivoEsperadoCorte(fondoInicial, totales.efectivo, resumen)) +
                 centavos(totales.efectivoApartado));
}

} // namespace korvel::domain
