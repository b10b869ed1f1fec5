/*
 * Turns the amounts, payment method and customer data of a charge into display texts, tones and
 * suggested amounts. The functions are free-standing and keep nothing between calls, so a caller
 * passes the current values again whenever they change. Customer checks share one rule,
 * tieneCliente, which also decides what the credit card shows. Coupon validation is the one step
 * that can refuse, and it answers with either a message or the accepted coupon and its discount.
 */
#include "app/presentation/providers/cobro/cobro_controles_logica.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/core/utils/rounding.h"

#include <algorithm>
#include <cmath>

namespace korvel::ui::cobro {

using domain::MetodoPago;
using domain::TipoEntrega;

namespace {

// The tolerance absorbs binary rounding, so a sum that lands a hair away from 250 still prints
// without cents.
bool esEntero(double v) {
    return std::fabs(v - std::round(v)) < 1e-9;
}

// A missing value and a blank one both become an empty string, so callers need a single isEmpty
// test.
QString recortado(const std::optional<QString>& t) {
    return t ? t->trimmed() : QString();
}

} // namespace

// Rounds the total up to multiples of 50, 100 and 500, plus one extra hundred. A total of 230
// gives 250, 300, 400, 500; 180 gives 200, 300, 500 because 200 comes up twice. Callers must
// therefore accept fewer than four values. Negative totals are treated as zero.
std::vector<int> montosRapidos(double total) {
    const double t = std::max(total, 0.0);
    const auto arriba = [t](double base) { return static_cast<int>(std::ceil(t / base) * base); };
    std::vector<int> montos{arriba(50), arriba(100), arriba(100) + 100, arriba(500)};
    // std::unique removes adjacent repeats only, so the sort has to come first.
    std::sort(montos.begin(), montos.end());
    montos.erase(std::unique(montos.begin(), montos.end()), montos.end());
    return montos;
}

// Returns four ascending amounts above the total. For 40 the notes suffice: 50, 100, 200, 500. For
// 230 only 500 and 1000 are larger, so multiples are added and the smallest four become 250, 300,
// 350, 400.
std::vector<double> denominacionesInteligentes(double total) {
    std::vector<double> valores;
    for (const double billete : {20.0, 50.0, 100.0, 200.0, 500.0, 1000.0}) {
        // Strictly greater: a note equal to the total is not offered.
        if (billete > total) {
            valores.push_back(billete);
        }
    }
    if (valores.size() >= 4) {
        valores.resize(4);
        return valores;
    }
    // The linear search keeps repeats out, since one amount can be a multiple of several bases
    // (500 is one of 50, 100 and 500).
    const auto agregar = [&valores](double v) {
        if (std::find(valores.begin(), valores.end(), v) == valores.end()) {
            valores.push_back(v);
        }
    };
    // Round i takes the i-th multiple of each base above the total. The size check waits until a
    // round ends, so no base is skipped within it.
    for (int i = 1; i <= 5; ++i) {
        for (const double base : {50.0, 100.0, 200.0, 500.0, 1000.0}) {
            const double v = (std::floor(total / base) + i) * base;
            if (v > total) {
                agregar(v);
            }
        }
        if (valores.size() >= 10) {
            break;
        }
    }
    std::sort(valores.begin(), valores.end());
    // Tops the list up in steps of 50, because resizing a shorter list would append zeros as
    // amounts.
    while (valores.size() < 4) {
        valores.push_back(valores.empty() ? total + 50 : valores.back() + 50);
    }
    valores.resize(4);
    return valores;
}

QString etiquetaDenominacion(double monto) {
    return QLatin1Char('$') + textoDenominacion(monto);
}

QString textoDenominacion(double monto) {
    return esEntero(monto) ? core::formatFixed(monto, 0) : core::formatFixed(monto, 2);
}

// The order of the branches is the priority: processing hides everything else, and a partial
// payment wins over the method, so a cash instalment reads as an instalment and not as change.
// Cash is also tested before soloComida. The last three branches leave the tone at its default.
BotonConfirmar botonConfirmar(bool procesando, bool puedeConfirmar, bool esParcial, MetodoPago metodo, double recibido,
                              double cambio, double totalACobrar, bool soloComida) {
    BotonConfirmar b;
    // Set apart from the label, so the button is disabled during processing whatever text it
    // shows.
    b.habilitado = puedeConfirmar && !procesando;
    if (procesando) {
        b.etiqueta = QStringLiteral("Procesando…");
        b.tono = Tono::azul;
    } else if (esParcial) {
        b.etiqueta = QStringLiteral("Registrar abono de ") + core::formatMetaMoney(recibido);
        b.tono = Tono::ambar;
    } else if (metodo == MetodoPago::credito) {
        b.etiqueta = QStringLiteral("Confirmar Venta a Crédito");
        b.tono = Tono::indigo;
    } else if (metodo == MetodoPago::efectivo) {
        // A negative change is shown as zero.
        b.etiqueta = QStringLiteral("Confirmar y dar %1 de cambio").arg(core::formatMetaMoney(std::max(cambio, 0.0)));
    } else if (soloComida) {
        b.etiqueta = QStringLiteral("Confirmar solo comida de ") + core::formatMetaMoney(totalACobrar);
    } else {
        b.etiqueta = QStringLiteral("Confirmar pago de ") + core::formatMetaMoney(totalACobrar);
    }
    return b;
}

// Gives help text for transfers and cards; other methods get an empty string.
QString textoSplitManager(MetodoPago metodo, double recibido, double total, bool esParcial, bool esDomicilio) {
    const QString r = core::formatPlainMoney(recibido);
    // Subtracting in cents avoids binary residue: 250.50 less 100.20 is 25050 - 10020 = 15030,
    // shown as 150.30.
    const QString resto =
        core::formatPlainMoney(core::desdeCentavos(core::aCentavos(total) - core::aCentavos(recibido)));
    switch (metodo) {
    case MetodoPago::transferencia:
        if (!esParcial) {
            return QStringLiteral("Escribe una cantidad menor para abonar o confirma el pago total transferido a la "
                                  "cuenta bancaria.");
        }
        return esDomicilio
                   ? QStringLiteral("Se registrará un abono de %1. El restante de %2 lo cobrará el repartidor.")
                         .arg(r, resto)
                   : QStringLiteral("Se registrará un abono de %1. Saldo restante por liquidar: %2.").arg(r, resto);
    case MetodoPago::tarjeta:
        return esParcial ? QStringLiteral("Se registrará un abono con tarjeta de %1. Saldo restante: %2.").arg(r, resto)
                         : QStringLiteral("Escribe una cantidad para abonar o confirma el cobro en terminal bancaria / "
                                          "CLIP.");
    default:
        return {};
    }
}

Tono tonoSplitManager(MetodoPago metodo) {
    return metodo == MetodoPago::tarjeta ? Tono::morado : Tono::azul;
}

// The sign of diferencia picks the box: 50 shows as change, -30 as 30 missing, and zero counts as
// covered.
CajaCambio cajaCambio(double recibido, double diferencia) {
    // Written as a negated comparison so that NaN lands here along with zero and negative amounts.
    if (!(recibido > 0)) {
        return {QStringLiteral("CAMBIO"), QStringLiteral("$0.00"), Tono::neutro};
    }
    if (core::compararMontos(diferencia, 0.0) >= 0) {
        return {QStringLiteral("CAMBIO / FERIA"), core::formatMetaMoney(core::alCentavo(diferencia)), Tono::verde};
    }
    return {QStringLiteral("FALTAN"), core::formatMetaMoney(std::fabs(diferencia)), Tono::rojo};
}

// One sufficient sign is enough: a phone of at least 7 characters after trimming, a non-blank id,
// or a real name. Placeholder names do not count in any letter case, so "Cliente Mostrador" alone
// gives false.
bool tieneCliente(const std::optional<QString>& nombreMostrador, const std::optional<QString>& telefono,
                  const std::optional<QString>& idCliente) {
    if (recortado(telefono).size() >= 7 || !recortado(idCliente).isEmpty()) {
        return true;
    }
    const QString nombre = recortado(nombreMostrador).toLower();
    return !nombre.isEmpty() && nombre != QStringLiteral("deuda general") &&
           !nombre.contains(QStringLiteral("mostrador"));
}

// The checks run in order and the first that fails supplies the message. A string in the result
// means refusal; CuponAceptado carries its own copy of the coupon.
std::variant<QString, CuponAceptado> validarCupon(const std::optional<domain::Cupon>& cupon, bool enLinea,
                                                  const std::optional<QString>& idCliente, double subtotal) {
    if (!cupon) {
        return QStringLiteral("Cupón no encontrado");
    }
    // Offline, only coupons tied to a customer are refused; general ones go on to the remaining
    // checks.
    if (!enLinea && !recortado(cupon->idCliente).isEmpty()) {
        return QStringLiteral("Los cupones de cliente no son válidos offline");
    }
    if (!cupon->esValidoParaCliente(idCliente)) {
        return QStringLiteral("Este cupón es exclusivo para otro cliente");
    }
    if (!cupon->esVigente()) {
        return QStringLiteral("El cupón ha expirado o está inactivo");
    }
    // A subtotal equal to the minimum passes.
    if (subtotal < cupon->compraMinima) {
        return QStringLiteral("Compra mínima requerida: $") + core::formatFixed(cupon->compraMinima, 0);
    }
    const double descuento = cupon->calcularDescuento(subtotal);
    // Also stops a NaN discount, which a plain "<= 0" test would let through.
    if (!(descuento > 0)) {
        return QStringLiteral("Este cupón no aplica descuento sobre este subtotal");
    }
    return CuponAceptado{*cupon, descuento};
}

QString avisoCuponAplicado(const domain::Cupon& cupon, double descuento) {
    // Both texts go in through one arg call, so a "%2" inside the coupon code is not taken for a
    // placeholder.
    return QStringLiteral("Cupón \"%1\" aplicado. Descuento: -$%2").arg(cupon.codigo, core::formatFixed(descuento, 0));
}

// Only the ends are trimmed: " promo 10 " becomes "PROMO 10", inner space included.
QString normalizarCodigoCupon(const QString& texto) {
    return texto.trimmed().toUpper();
}

QString tituloEditorMonto(MetodoPago metodo) {
    switch (metodo) {
    case MetodoPago::efectivo:
        return QStringLiteral("Ingresar Efectivo Recibido");
    case MetodoPago::transferencia:
        return QStringLiteral("Ingresar Monto Transferido");
    // Any method other than cash or transfer gets the card title.
    default:
        return QStringLiteral("Ingresar Monto con Tarjeta");
    }
}

// The main folio leads and is counted: "A1" with "A2" gives "Cobrar 2 Pedidos (#A1, #A2)".
QString tituloCobroConjunto(const QString& folioPrincipal, const QStringList& foliosAdicionales) {
    QStringList folios;
    folios << QLatin1Char('#') + folioPrincipal;
    for (const QString& f : foliosAdicionales) {
        folios << QLatin1Char('#') + f;
    }
    // The count is inserted before the folios, so a percent sign in a folio cannot disturb a later
    // replacement.
    return QStringLiteral("Cobrar %1 Pedidos (%2)").arg(folios.size()).arg(folios.join(QStringLiteral(", ")));
}

// On a re-charge, total is just the outstanding difference; the full amount is rebuilt by adding
// what was paid, so 100 before and 50 now reads as a total of 150. Both shipping notes can appear
// together, the cash one first.
TextosTotales textosTotalCard(double total, bool esRecobro, double pagadoAntes, TipoEntrega tipo, double costoEnvio,
                              MetodoPago metodo, bool soloComida) {
    TextosTotales t;
    t.titulo = esRecobro ? QStringLiteral("SALDO A COBRAR (DIFERENCIA)") : QStringLiteral("TOTAL A COBRAR");
    t.monto = core::formatMetaMoney(total);
    if (esRecobro) {
        t.pagadoAntes = QStringLiteral("Pagado antes %1 · Total %2")
                            .arg(core::formatMetaMoney(pagadoAntes), core::formatMetaMoney(pagadoAntes + total));
    }
    const QString envio = core::formatMetaMoney(costoEnvio);
    if ((tipo == TipoEntrega::domicilio || tipo == TipoEntrega::llevar) && costoEnvio > 0 &&
        metodo == MetodoPago::efectivo) {
        t.notas << QStringLiteral("El cobro al repartidor no incluye el envío (-%1)").arg(envio);
    }
    if (soloComida && costoEnvio > 0) {
        t.notas << QStringLiteral("Cobrando solo comida · Envío (-%1) lo paga el cliente al repartidor al recibir")
                       .arg(envio);
    }
    return t;
}

// Differs from textosTotalCard in using the plain money format and in giving the cash shipping
// note for llevar alone, not for domicilio.
TextosTotales textosResumenTotales(double total, bool esRecobro, double pagadoAntes, TipoEntrega tipo,
                                   double costoEnvio, MetodoPago metodo, bool soloComida) {
    TextosTotales t;
    t.titulo = esRecobro ? QStringLiteral("SALDO A COBRAR (DIFERENCIA)") : QStringLiteral("TOTAL A COBRAR");
    t.monto = core::formatPlainMoney(total);
    const QString envio = core::formatPlainMoney(costoEnvio);
    if (tipo == TipoEntrega::llevar && costoEnvio > 0 && metodo == MetodoPago::efectivo) {
        t.notas << QStringLiteral("El cobro al repartidor no incluye el envío (-%1)").arg(envio);
    }
    if (soloComida && costoEnvio > 0) {
        t.notas << QStringLiteral("Cobrando solo comida · Envío (%1) por pagar al repartidor al recibir").arg(envio);
    }
    if (esRecobro) {
        t.pagadoAntes = QStringLiteral("Pagado antes %1 · Total %2")
                            .arg(core::formatPlainMoney(pagadoAntes), core::formatPlainMoney(pagadoAntes + total));
    }
    return t;
}

// Credit has no received amount, so it yields no boxes at all.
std::optional<CajasResumen> cajasResumen(MetodoPago metodo, const QString& recibidoTexto, double recibido,
                                         double cambio, double total, bool esParcial, bool esDomicilio) {
    if (metodo == MetodoPago::credito) {
        return std::nullopt;
    }
    CajasResumen c;
    c.tituloRecibido = metodo == MetodoPago::efectivo        ? QStringLiteral("Efectivo recibido")
                       : metodo == MetodoPago::transferencia ? QStringLiteral("Monto transferido")
                                                             : QStringLiteral("Monto con tarjeta");
    // Emptiness is judged on the typed text, not the number: a typed "0" shows "$0", while an
    // empty field shows "$0.00" and hides any change.
    c.recibidoVacio = recibidoTexto.isEmpty();
    c.recibido = c.recibidoVacio ? QStringLiteral("$0.00") : QLatin1Char('$') + recibidoTexto;
    c.parcial = esParcial;
    // The right-hand box serves two uses: 200 received of 500 in a partial payment shows 300
    // pending; otherwise it shows the change, if positive.
    if (esParcial) {
        c.tituloDerecha = esDomicilio ? QStringLiteral("Saldo al repartidor") : QStringLiteral("Saldo pendiente");
        c.derecha = core::formatPlainMoney(total - recibido);
    } else {
        c.tituloDerecha = QStringLiteral("Cambio");
        c.derecha = !c.recibidoVacio && cambio > 0 ? core::formatPlainMoney(cambio) : QStringLiteral("$0.00");
    }
    return c;
}

// Redeemed points come first, then the available ones. With nothing available, a redemption still
// gets its line; with neither, the list is empty.
QStringList lineasPuntos(int puntosDisponibles, double valorPuntos, int puntosCanjeados, double descuentoPuntos) {
    QStringList lineas;
    if (puntosDisponibles < 1 && puntosCanjeados < 1) {
        return lineas;
    }
    if (puntosCanjeados > 0) {
        lineas << QStringLiteral("Canje aplicado: -%1 pts (-%2 MXN)")
                      .arg(puntosCanjeados)
                      .arg(core::formatPlainMoney(descuentoPuntos));
    }
    if (puntosDisponibles > 0) {
        lineas << QStringLiteral("%1 Puntos Korvel disponibles").arg(puntosDisponibles);
        // The equivalence is left out when the points are worth nothing.
        if (valorPuntos > 0) {
            lineas << QStringLiteral("Equivalente a %1 de descuento").arg(core::formatPlainMoney(valorPuntos));
        }
    }
    return lineas;
}

// An unidentified customer gets the requirement text and no phone line.
TarjetaCredito tarjetaCredito(const std::optional<QString>& nombreMostrador, const std::optional<QString>& telefono,
                              const std::optional<QString>& idCliente) {
    TarjetaCredito t;
    t.identificado = tieneCliente(nombreMostrador, telefono, idCliente);
    if (!t.identificado) {
        t.titulo = QStringLiteral("Identificación requerida");
        t.texto = QStringLiteral("Para enviar una venta a crédito desde la caja es obligatorio asociar un cliente "
                                 "identificado por nombre o teléfono de 10 dígitos.");
        return t;
    }
    const QString nombre = recortado(nombreMostrador);
    // A customer known by phone may have no name, hence the fallback title.
    t.titulo = !nombre.isEmpty() ? nombre : QStringLiteral("Cliente ") + telefono.value_or(QString());
    if (!recortado(telefono).isEmpty()) {
        t.telefono = QStringLiteral("Tel: ") + recortado(telefono);
    }
    t.texto = QStringLiteral("Se registrará como cuenta por cobrar en la cartera de este cliente.");
    return t;
}

// An empty result means no warning: either nothing is to be printed or no host is reported off.
QString avisoHostApagado(bool imprimir, const std::optional<QString>& hostApagado) {
    if (!imprimir || !hostApagado) {
        return {};
    }
    return QStringLiteral("Host \"%1\" apagado · Se rechazará si intentas imprimir").arg(*hostApagado);
}

// The 16% is fixed text and only the amount comes from the argument, so a different rate means
// editing this label and subtituloIva too.
QString insigniaIva(bool aplicarIva, double iva) {
    return aplicarIva && iva > 0 ? QStringLiteral("+16% (%1)").arg(core::formatPlainMoney(iva)) : QString();
}

QString subtituloIva(bool aplicarIva) {
    return aplicarIva ? QStringLiteral("Aumenta 16% al costo y se registra en caja")
                      : QStringLiteral("Por default apagado · Toca para cobrar 16%");
}

} // namespace korvel::ui::cobro
