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

QString texto(const json::Json& row, std::string_view key) {
    const json::Json* value = json::find(row, key);
    if (json::isAbsent(value)) {
        return {};
    }
    return json::textForm(*value);
}

void restarSalida(AjustesPorMetodo& ajustes, const MovimientoCaja& movimiento) {
    if (movimiento.metodoPago == u"transferencia") {
        ajustes.transferencia -= movimiento.monto;
    } else if (movimiento.metodoPago == u"tarjeta") {
        ajustes.tarjeta -= movimiento.monto;
    } else {
        ajustes.efectivo -= movimiento.monto;
    }
}

} // namespace

double redondearCentavos(double valor) {
    return core::alCentavo(valor);
}

double diferenciaCorte(double efectivoContado, double efectivoEsperado) {
    const qint64 diferencia = centavos(efectivoContado) - centavos(efectivoEsperado);
    return pesos(diferencia);
}

TotalesVentasCorte calcularTotalesVentasCorteDesdeFilas(const std::vector<json::Json>& movimientos,
                                                        const std::vector<json::Json>& ventas) {
    static const QRegularExpression folioEnConcepto(QStringLiteral("#(a-\\d+|\\d+)"));
    QHash<QString, qint64> porVenta;
    QHash<QString, qint64> porFolio;
    for (const json::Json& movimiento : movimientos) {
        const qint64 monto = centavos(numero(movimiento, "monto"));
        if (monto <= 0) {
            continue;
        }
        const QString idVenta = texto(movimiento, "id_venta").trimmed();
        if (!idVenta.isEmpty()) {
            porVenta[idVenta] += monto;
            continue;
        }
        const auto match = folioEnConcepto.match(texto(movimiento, "concepto").toLower());
        if (match.hasMatch()) {
            porFolio[match.captured(1)] += monto;
        }
    }

    qint64 efectivo = 0;
    qint64 tarjeta = 0;
    qint64 transferencia = 0;
    qint64 digital = 0;
    qint64 markup = 0;
    int count = 0;
    for (const json::Json& venta : ventas) {
        const json::Json* estadoVenta = json::find(venta, "estado_venta");
        if (!json::isAbsent(estadoVenta) && json::textForm(*estadoVenta) != u"Pagada") {
            continue;
        }
        const QString estadoPedido = texto(venta, "estado_pedido");
        if (estadoPedido == u"cancelado" || estadoPedido == u"rechazado") {
            continue;
        }
        ++count;
        if (json::trueOnly(venta, "es_cuenta_dividida")) {
            continue;
        }
        const qint64 total = centavos(numero(venta, "total"));
        const qint64 base = total - centavos(numero(venta, "costo_envio"));
        const qint64 billetera = centavos(numero(venta, "monto_billetera"));
        const QString metodo = texto(venta, "metodo_pago");
        const bool soloComida = json::trueOnly(venta, "cobro_solo_comida");

        if (texto(venta, "origen_venta") == u"b2c") {
            const qint64 ganancia = centavos(numero(venta, "ganancia_markup"));
            const qint64 totalPos = centavos(numero(venta, "total_pos"));
            if (ganancia > 0) {
                markup += ganancia;
            } else if (totalPos > 0) {
                qint64 precioCliente = std::max<qint64>(
                    base - centavos(numero(venta, "propina")) - centavos(numero(venta, "cargo_extra")), 0);
                const qint64 subtotal = centavos(numero(venta, "subtotal"));
                if (subtotal > 0) {
                    const qint64 tope = std::max<qint64>(subtotal - centavos(numero(venta, "descuento")) -
                                                             centavos(numero(venta, "descuento_puntos")),
                                                         0);
                    precioCliente = std::min(precioCliente, tope);
                }
                if (precioCliente > totalPos) {
                    markup += precioCliente - totalPos;
                }
            }
        }

        const qint64 monto = (metodo == u"efectivo" || soloComida) ? base : total;
        const qint64 neto = std::max<qint64>(monto - billetera, 0);
        const qint64 cubierto =
            porVenta.value(texto(venta, "id_venta"), 0) + porFolio.value(texto(venta, "folio").toLower(), 0);
        const qint64 restante = std::max<qint64>(neto - cubierto, 0);
        if (metodo == u"efectivo") {
            efectivo += restante;
        } else if (metodo == u"tarjeta") {
            tarjeta += restante;
        } else if (metodo == u"transferencia") {
            transferencia += restante;
        }
        digital += billetera;
    }

    TotalesVentasCorte totales;
    totales.count = count;
    totales.digital = pesos(digital);
    totales.efectivo = pesos(efectivo);
    totales.markupRetenido = pesos(markup);
    totales.tarjeta = pesos(tarjeta);
    totales.transferencia = pesos(transferencia);
    return totales;
}

AjustesPorMetodo ajustesDeMovimientos(const std::vector<MovimientoCaja>& movimientos) {
    AjustesPorMetodo ajustes;
    for (const MovimientoCaja& movimiento : movimientos) {
        switch (movimiento.tipo) {
        case TipoMovimientoCaja::entrada:
            if (movimiento.metodoPago == u"efectivo") {
                ajustes.efectivo += movimiento.monto;
            } else if (movimiento.metodoPago == u"tarjeta") {
                ajustes.tarjeta += movimiento.monto;
            } else {
                ajustes.transferencia += movimiento.monto;
            }
            break;
        case TipoMovimientoCaja::reembolso:
            if (movimiento.subtipoSalida == u"ajuste_venta") {
                break;
            }
            restarSalida(ajustes, movimiento);
            break;
        case TipoMovimientoCaja::salida:
            restarSalida(ajustes, movimiento);
            break;
        }
    }
    return ajustes;
}

TotalesCierre totalesDeCierre(const TotalesVentasCorte& ventas, const std::vector<MovimientoCaja>& movimientos) {
    const AjustesPorMetodo ajustes = ajustesDeMovimientos(movimientos);
    return TotalesCierre{
        .efectivo = redondearCentavos(ventas.efectivo + ajustes.efectivo),
        .tarjeta = redondearCentavos(ventas.tarjeta + ajustes.tarjeta),
        .transferencia = redondearCentavos(ventas.transferencia + ajustes.transferencia),
    };
}

ResumenMovimientosCorte ResumenMovimientosCorte::fromMovimientos(const std::vector<MovimientoCaja>& movimientos) {
    qint64 entradasEfectivo = 0, salidasEfectivo = 0, reembolsosEfectivo = 0, entradasTransferencia = 0,
           salidasTransferencia = 0, entradasTarjeta = 0, salidasTarjeta = 0;
    for (const MovimientoCaja& movimiento : movimientos) {
        const qint64 monto = centavos(movimiento.monto);
        const QString& metodo = movimiento.metodoPago;
        switch (movimiento.tipo) {
        case TipoMovimientoCaja::entrada:
            (metodo == u"efectivo" ? entradasEfectivo
                                   : (metodo == u"tarjeta" ? entradasTarjeta : entradasTransferencia)) += monto;
            break;
        case TipoMovimientoCaja::salida:
            (metodo == u"tarjeta" ? salidasTarjeta
                                  : (metodo == u"transferencia" ? salidasTransferencia : salidasEfectivo)) += monto;
            break;
        case TipoMovimientoCaja::reembolso:
            if (movimiento.subtipoSalida == u"ajuste_venta") {
                break;
            }
            (metodo == u"tarjeta" ? salidasTarjeta
                                  : (metodo == u"transferencia" ? salidasTransferencia : reembolsosEfectivo)) += monto;
            break;
        }
    }
    return ResumenMovimientosCorte{pesos(entradasEfectivo),      pesos(salidasEfectivo),      pesos(reembolsosEfectivo),
                                   pesos(entradasTransferencia), pesos(salidasTransferencia), pesos(entradasTarjeta),
                                   pesos(salidasTarjeta)};
}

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
