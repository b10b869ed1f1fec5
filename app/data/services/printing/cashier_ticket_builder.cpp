/*
 * Turns a sale into the byte stream of the customer ticket. generateCashierReceiptBytes folds the
 * sale and the print input into one Contexto, then passes it with a single TicketWriter through
 * the section builders: header, metadata, items, totals with payments, and footer. Flags that
 * several sections need, such as paid or credit, are worked out once in contextoDe and only read
 * afterwards. The writer accumulates output, so the order of calls is the order on paper. The
 * total is printed as stored in the sale and is not recomputed from the rows above it.
 */
#include "app/data/services/printing/cashier_ticket_builder.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/data/services/printing/ticket_writer.h"

#include <QtDebug>

#include <algorithm>
#include <exception>
#include <utility>

namespace korvel::data {

namespace {

using domain::EstadoVenta;
using domain::MetodoPago;
using domain::TipoEntrega;
using domain::Venta;
using platform::escpos::Align;
using platform::escpos::Column;
using platform::escpos::TextStyle;

QString plainMoney(double amount) {
    return core::formatPlainMoney(amount);
}

// A deduction printed as a negative amount, through the one sign rule.
QString deduction(double amount) {
    // Takes the deduction as a positive figure and negates it here: a discount of 50 reaches the
    // formatter as -50.
    return core::formatPlainMoney(-amount);
}

// A charge added to the total, marked with a plus.
QString surcharge(double amount) {
    // The plus goes in front whatever the amount is, so callers check that it is above zero first.
    return u'+' + core::formatPlainMoney(amount);
}

// The figures every section of the receipt reads.
struct Contexto {
    // Both are references, not copies, so a Contexto must not outlive the sale and input it was
    // built from. contextoDe fills these two by position, so they have to stay first and in this
    // order.
    const Venta& venta;
    const CashierReceiptInput& input;
    bool narrow = false;
    bool delivery = false;
    bool paid = false;
    bool cancelled = false;
    // Set for a requested pre-bill and for an unpaid table sale still pending; paymentLine prints
    // nothing when it is set.
    bool precuentaPagos = false;
    bool credito = false;
    // What is still owed; it stays at zero when more than the total was paid.
    double remainder = 0.0;
    // The amount taken as paid: montoPagado, or the whole total when that is not above zero. A
    // sale marked as paid without a recorded amount still gets a figure to compare its payments
    // with.
    double paidBase = 0.0;
    std::optional<QString> telefonoCliente;
    std::optional<QString> clienteMostrado;

    // False both when the payments were not consulted and when the consulted list is empty, so a
    // true result makes front() valid.
    bool tieneAbonos() const { return input.abonos && !input.abonos->empty(); }
};

// Derives the shared flags in dependency order: remainder feeds paid, paid feeds precuentaPagos,
// and the customer's phone and the delivery flag feed the customer text. Moving a line above one
// it reads would make it use a default value.
Contexto contextoDe(const Venta& venta, const CashierReceiptInput& input, bool narrow) {
    Contexto c{venta, input};
    c.narrow = narrow;
    c.delivery = EscPosHelpers::esEntregaADomicilio(venta);
    c.cancelled = venta.estadoVenta == EstadoVenta::cancelada;
    c.remainder = std::max(0.0, venta.total - venta.montoPagado);
    // Either the state or the figures can settle a sale. The 0.01 margin absorbs floating-point
    // residue: total 250 with 249.995 paid leaves about 0.005 and counts as paid, while 100 paid
    // leaves 150 and does not. A sale with total 0 counts as paid too.
    c.paid = venta.estadoVenta == EstadoVenta::pagada || c.remainder <= 0.01;
    c.paidBase = venta.montoPagado > 0 ? venta.montoPagado : venta.total;
    c.precuentaPagos =
        input.esPrecuenta || (venta.estadoVenta == EstadoVenta::pendientePago && venta.idMesa && !c.paid);
    c.credito = venta.metodoPago == MetodoPago::credito;
    c.telefonoCliente = TicketVentaTextos::telefonoCliente(venta, input.telefonoNegocio);
    const bool conIdCliente = textoNoVacio(venta.idCliente).has_value();
    c.clienteMostrado = TicketVentaTextos::clienteMostrado(venta, c.telefonoCliente, conIdCliente || c.delivery);
    return c;
}

// An explicit abrirCajon wins over everything, even on a pre-bill or a cancelled sale. Without it,
// those two keep the drawer shut, and other sales open it if they are marked paid, have a paid
// amount or carry at least one registered payment.
bool abreCajon(const Contexto& c) {
    if (c.input.abrirCajon) {
        return *c.input.abrirCajon;
    }
    return !c.input.esPrecuenta && !c.cancelled &&
           (c.venta.estadoVenta == EstadoVenta::pagada || c.venta.montoPagado > 0 || c.tieneAbonos());
}

// The switch has no default, so a compiler can warn when a payment method is added without a
// label. A value outside the four yields an empty string.
QString metodoEnMayusculas(MetodoPago metodo) {
    switch (metodo) {
    case MetodoPago::efectivo:
        return QStringLiteral("EFECTIVO");
    case MetodoPago::tarjeta:
        return QStringLiteral("TARJETA");
    case MetodoPago::transferencia:
        return QStringLiteral("TRANSFERENCIA");
    case MetodoPago::credito:
        return QStringLiteral("CRÉDITO");
    }
    return {};
}

// For a scheduled order the date and time go into the text itself, which is why
// buildMetadataAndDelivery prints no separate hour block for that type.
QString modalidad(const Venta& venta) {
    switch (venta.tipoEntrega) {
    case TipoEntrega::local:
        return QStringLiteral("LOCAL");
    case TipoEntrega::llevar:
        // Any subtype other than "domicilio", a missing one included, is printed as store pickup.
        return venta.subTipoEntrega == QLatin1String("domicilio") ? QStringLiteral("PARA LLEVAR (A DOMICILIO)")
                                                                  : QStringLiteral("PARA LLEVAR (RETIRO EN TIENDA)");
    case TipoEntrega::domicilio:
        return QStringLiteral("DOMICILIO");
    case TipoEntrega::agendar:
        if (venta.agendadoPara) {
            return QStringLiteral("AGENDA (Para ") + EscPosHelpers::formatFecha(*venta.agendadoPara) + u' ' +
                   EscPosHelpers::formatHora(*venta.agendadoPara) + u')';
        }
        return QStringLiteral("AGENDA");
    }
    return {};
}

void buildLogoAndHeader(TicketWriter& out, const Contexto& c) {
    const CashierReceiptInput& input = c.input;
    if (input.settings.showLogo && !input.logoBytes.isEmpty()) {
        // A failure derived from std::exception costs only the logo; the ticket goes on with the
        // business name. An empty raster is skipped together with its feed, so it leaves no blank
        // line.
        try {
            const QByteArray raster = EscPosHelpers::encodeRasterLogoCached(input.logoBytes, c.narrow ? 320 : 384);
            if (!raster.isEmpty()) {
                out.append(raster).feed(1);
            }
        } catch (const std::exception& e) {
            qDebug().noquote() << "[PrintService] Error al procesar imagen de logo en el ticket: " << e.what();
        }
    }
    out.line(input.nombreNegocio.toUpper(), out.bigOnWide(TextStyle::centered().withBold()));
    if (const auto telefono = textoNoVacio(input.telefonoNegocio)) {
        out.line(QStringLiteral("Tel: ") + *telefono, TextStyle::centered());
    }
    if (const auto direccion = textoNoVacio(input.direccionNegocio)) {
        out.line(*direccion, TextStyle::centered());
    }
    const Venta& venta = c.venta;
    QString titulo = QStringLiteral("TICKET DE VENTA");
    // The first match wins. Cancellation hides every other title, and a pending table sale is a
    // pre-bill unless it is on credit. An explicit esPrecuenta goes before credit, so a credit
    // sale printed as a pre-bill is titled PRECUENTA.
    if (c.cancelled) {
        titulo = QStringLiteral("*** VENTA CANCELADA / ANULADA ***");
    } else if (input.esPrecuenta || (venta.estadoVenta == EstadoVenta::pendientePago && venta.idMesa && !c.credito)) {
        titulo = QStringLiteral("PRECUENTA");
    } else if (c.credito) {
        titulo = QStringLiteral("VENTA A CREDITO");
    }
    out.lineAsIs(titulo, TextStyle::centered().withBold());
    if (c.cancelled) {
        out.lineAsIs(QStringLiteral(">>> NO COBRADO / SIN EFECTO FISCAL <<<"), TextStyle::centered().withBold());
    }
    out.separator(Separator::solid);
}

void buildDeliveryBlock(TicketWriter& out, const Contexto& c) {
    const Venta& venta = c.venta;
    const TextStyle bold = TextStyle{}.withBold();
    // The customer line may already show the phone when there is nothing better to show; the
    // comparison keeps the same number from being printed twice.
    if (c.telefonoCliente && c.telefonoCliente != c.clienteMostrado) {
        out.lineAsIs(QStringLiteral("Telefono: ") + venta.telefonoCliente.value_or(QString()));
    }
    if (venta.direccionEntregaSnapshot && !venta.direccionEntregaSnapshot->isEmpty()) {
        out.line(QStringLiteral("Direccion: ") + *venta.direccionEntregaSnapshot, bold);
    }
    if (!c.input.settings.showMapsQr) {
        return;
    }
    std::optional<QString> enlace;
    // Coordinates are used only when both are present; otherwise the stored link is the fallback.
    // With neither, enlace stays empty and the whole map section, its heading included, is left
    // out.
    if (venta.latitudEntrega && venta.longitudEntrega) {
        enlace = c.input.enlaces.puntoMapa({*venta.latitudEntrega, *venta.longitudEntrega});
    } else {
        enlace = textoNoVacio(venta.linkDestino);
    }
    if (enlace) {
        out.feed(1)
            .line(QStringLiteral("UBICACION GPS (GOOGLE MAPS):"), TextStyle::centered().withBold())
            .qrOrLog(*enlace, "[PrintService] Error generando QR de Maps: ")
            .line(QStringLiteral("Escanea para abrir en Maps"), TextStyle::centered())
            .feed(1);
    }
}

void buildVehicleBlock(TicketWriter& out, const Venta& venta) {
    out.separator(Separator::dashed);
    out.line(TicketVentaTextos::autoLinea(venta), TextStyle{}.withBold());
    if (const auto detalles = TicketVentaTextos::detallesVehiculo(venta)) {
        out.line(*detalles);
    }
    if (const auto observacion = TicketVentaTextos::observacionVehiculo(venta)) {
        out.line(*observacion, TextStyle{}.withBold());
    }
}

// Prints the lines that identify the sale, each optional one only when it has content. The
// delivery block depends on the delivery flag, and the vehicle block needs both esAutolavado and
// vehicle data in the sale.
void buildMetadataAndDelivery(TicketWriter& out, const Contexto& c) {
    const Venta& venta = c.venta;
    out.lineAsIs(QStringLiteral("Folio: #") + venta.folio, TextStyle{}.withBold());
    out.lineAsIs(QStringLiteral("Fecha: ") + EscPosHelpers::formatFecha(venta.creadoEn) + QStringLiteral("  Hora: ") +
                 EscPosHelpers::formatHora(venta.creadoEn));
    out.lineAsIs(QStringLiteral("Modalidad: ") + modalidad(venta));
    if (venta.idMesa) {
        out.line(QStringLiteral("Mesa: ") + TicketVentaTextos::mesa(venta));
    }
    if (c.clienteMostrado) {
        out.line(QStringLiteral("Cliente: ") + *c.clienteMostrado);
    }
    if (const auto recibe = textoNoVacio(venta.nombreDestinatario)) {
        out.line(QStringLiteral("Recibe: ") + *recibe, TextStyle{}.withBold());
    }
    if (const auto telRecibe = textoNoVacio(venta.telefonoDestinatario)) {
        out.line(QStringLiteral("Tel. recibe: ") + *telRecibe, TextStyle{}.withBold());
    }
    if (c.delivery) {
        buildDeliveryBlock(out, c);
    }
    if (c.input.esAutolavado && TicketVentaTextos::tieneVehiculo(venta)) {
        buildVehicleBlock(out, venta);
    }
    // Covers orders with a set time whose type is not agendar. Only the hour is printed here,
    // worded as delivery or pickup.
    if (venta.agendadoPara && venta.tipoEntrega != TipoEntrega::agendar) {
        const bool entrega = venta.tipoEntrega == TipoEntrega::domicilio || c.delivery;
        out.separator(Separator::solid);
        out.lineAsIs((entrega ? QStringLiteral("HORA DE ENTREGA") : QStringLiteral("HORA DE RECOGIDA")) +
                         QStringLiteral(": ") + EscPosHelpers::formatHora(*venta.agendadoPara),
                     out.bigOnWide(TextStyle::centered().withBold()));
    }
    if (c.input.settings.showServer) {
        QString atendio;
        // The cashier's name comes first. Without one, a sale with no origin or with origin "pos"
        // is attributed to "Caja", and any other origin is printed as it is stored.
        if (const auto cajero = textoNoVacio(c.input.cajeroNombre)) {
            atendio = *cajero;
        } else if (!venta.origenVenta || venta.origenVenta == QLatin1String("pos")) {
            atendio = QStringLiteral("Caja");
        } else {
            atendio = *venta.origenVenta;
        }
        out.line(QStringLiteral("Le atendio: ") + atendio);
    }
    out.separator(Separator::solid);
}

// Chooses the unit shown after the unit price, ignoring case and outer spaces: " LTS " gives L and
// "gr" gives g. Anything unrecognised, an absent unit included, falls back to kg.
QString unidadPrecio(const std::optional<QString>& unidad) {
    const QString u = unidad.value_or(QString()).trimmed().toLower();
    if (u == QLatin1String("lts") || u == QLatin1String("lt") || u == QLatin1String("l")) {
        return QStringLiteral("L");
    }
    if (u == QLatin1String("gr") || u == QLatin1String("g")) {
        return QStringLiteral("g");
    }
    if (u == QLatin1String("ml")) {
        return QStringLiteral("ml");
    }
    return QStringLiteral("kg");
}

// Returns an empty string for an empty list, which the caller uses to skip the options line.
QString joinLabels(const std::vector<core::OpcionAgrupadaDisplay>& opciones, bool includePrice) {
    QStringList labels;
    for (const auto& opcion : opciones) {
        labels.append(opcion.formatLabel(includePrice));
    }
    return labels.join(QStringLiteral(", "));
}

void buildItemsTable(TicketWriter& out, const Contexto& c) {
    // The three widths must add up to 12 columns, with 2 kept for the quantity. Narrow paper gives
    // 2 + 6 + 4 and wide paper 2 + 7 + 3, so the amount keeps more columns where each one is
    // smaller. The heading and the item rows share these values to stay aligned.
    const int producto = c.narrow ? 6 : 7;
    const int total = 12 - 2 - producto;
    const TextStyle bold = TextStyle{}.withBold();
    out.rowAsIs({{QStringLiteral("Cant"), 2, bold},
                 {QStringLiteral("Producto"), producto, bold},
                 {QStringLiteral("Total"), total, TextStyle::right().withBold()}});
    out.separator(Separator::dashed);
    for (const domain::DetalleVenta& detalle : c.venta.detalles) {
        const LineaTicket linea = TicketVentaTextos::linea(detalle, c.input.drafts);
        // A package is printed as one unit whatever its stored quantity is; other items print the
        // quantity followed by x.
        const QString cantidad =
            linea.display.esPaquete ? QStringLiteral("1x") : QString::number(detalle.cantidad) + u'x';
        out.rowAsIs({{cantidad, 2},
                     {EscPosHelpers::normalize(linea.display.descripcionCaja()), producto},
                     {plainMoney(detalle.subtotal), total, TextStyle::right()}});
        // Only weighed items with a positive weight get this extra line. It shows the unit price
        // with its unit, while the amount in the row above is the stored subtotal, not a product
        // worked out here.
        if (linea.pesoGramos && *linea.pesoGramos > 0) {
            out.line(QStringLiteral("  * ") +
                     EscPosHelpers::formatCantidadOPeso(detalle.cantidad, linea.pesoGramos, linea.unidadMedida) +
                     QStringLiteral(" @ $") + core::formatFixed(detalle.precioUnitario) + u'/' +
                     unidadPrecio(linea.unidadMedida));
        }
        const QString opciones = joinLabels(linea.display.todasLasOpciones(), true);
        if (!opciones.isEmpty()) {
            out.line(QStringLiteral("  * ") + opciones);
        }
        if (detalle.notasCocina && !detalle.notasCocina->isEmpty()) {
            out.line(QStringLiteral("  Nota: ") + *detalle.notasCocina);
        }
    }
    out.separator(Separator::solid);
}

// The label and the amount take 8 and 4 of the 12 columns and share one style, so bold applies to
// both.
void amountRow(TicketWriter& out, const QString& label, const QString& amount, bool bold = false) {
    const TextStyle style = TextStyle::right().withBold(bold);
    out.row({{label, 8, style}, {amount, 4, style}});
}

// The subtotal is always printed, while discount rows appear only when above zero. A points
// discount depends on its money value, not on the number of points redeemed.
void buildAmounts(TicketWriter& out, const Venta& venta) {
    amountRow(out, QStringLiteral("Subtotal:"), plainMoney(venta.subtotal));
    if (venta.descuento > 0) {
        amountRow(out, QStringLiteral("Descuento:"), deduction(venta.descuento));
    }
    if (venta.descuentoPuntos > 0) {
        const QString pts = QString::number(venta.puntosCanjeados);
        QString label;
        if (venta.esRedondeoConPuntos) {
            // The count appears only from one point up. With 50 points redeemed the label reads
            // "Desc. puntos (50 pts):", and with none it is just "Desc. puntos:". The rounding
            // variant follows the same rule.
            label = venta.puntosCanjeados < 1 ? QStringLiteral("Redondeo con puntos:")
                                              : QStringLiteral("Redondeo pts (") + pts + QStringLiteral(" pts):");
        } else {
            label = venta.puntosCanjeados < 1 ? QStringLiteral("Desc. puntos:")
                                              : QStringLiteral("Desc. puntos (") + pts + QStringLiteral(" pts):");
        }
        amountRow(out, label, deduction(venta.descuentoPuntos));
    }
}

void buildCharges(TicketWriter& out, const Contexto& c) {
    const Venta& venta = c.venta;
    buildAmounts(out, venta);
    if (c.input.settings.showShipping && venta.costoEnvio > 0) {
        amountRow(out, QStringLiteral("Envío:"), plainMoney(venta.costoEnvio));
    }
    for (const domain::CargoExtraItem& cargo : venta.effectiveCargosExtra()) {
        // A positive percentage takes precedence over the fixed amount and applies to the subtotal
        // before discounts. With a subtotal of 250 and 10 percent the charge is 25 and the label
        // ends in (10%); with percentage 0 the stored monto is used.
        const double monto = cargo.porcentaje > 0 ? cargo.porcentaje / 100.0 * venta.subtotal : cargo.monto;
        // Written as a negated comparison so that a NaN amount is skipped along with zero and
        // negative ones.
        if (!(monto > 0)) {
            continue;
        }
        QString label = cargo.concepto.trimmed().isEmpty() ? QStringLiteral("Cargo extra") : cargo.concepto.trimmed();
        if (cargo.porcentaje > 0) {
            label += QStringLiteral(" (") + core::formatFixed(cargo.porcentaje, 0) + QStringLiteral("%)");
        }
        amountRow(out, label + u':', surcharge(monto));
    }
    const double iva = venta.effectiveIva();
    if (iva > 0) {
        amountRow(out, QStringLiteral("IVA (16%):"), surcharge(iva));
    }
    // Unlike the other optional charges, the tip row is printed even at zero, so the customer sees
    // that none was charged.
    amountRow(out, QStringLiteral("Propina:"), venta.propina > 0 ? surcharge(venta.propina) : QStringLiteral("$0.00"));
    // Tested against zero rather than for being positive, because rounding can lower the total as
    // well as raise it.
    if (venta.redondeo != 0) {
        amountRow(out, QStringLiteral("Redondeo:"), plainMoney(venta.redondeo));
    }
    amountRow(out, QStringLiteral("TOTAL:"), plainMoney(venta.total), true);
}

// The dollar sign is written here and formatFixed supplies only the figure. The delivery flag
// changes the wording to a collect-on-delivery notice.
void pendingBanner(TicketWriter& out, const Contexto& c, double amount) {
    out.line(QStringLiteral("*** ") +
                 (c.delivery ? QStringLiteral("COBRAR AL ENTREGAR") : QStringLiteral("SALDO PENDIENTE")) +
                 QStringLiteral(": $") + core::formatFixed(amount) + QStringLiteral(" ***"),
             out.bigOnWide(TextStyle::centered().withBold()));
}

void pendingBlock(TicketWriter& out, const Contexto& c, double amount) {
    out.separator(Separator::dashed);
    amountRow(out, QStringLiteral("PENDIENTE DE PAGO:"), plainMoney(amount), true);
    pendingBanner(out, c, amount);
}

// Brings method names to one form, so that "Efectivo " and "efectivo" are added up in the same
// row.
QString metodoKey(const QString& metodo) {
    return metodo.trimmed().toLower();
}

void paymentBreakdown(TicketWriter& out, const Contexto& c) {
    const Venta& venta = c.venta;
    out.separator(Separator::dashed);
    out.line(c.paid ? QStringLiteral("FORMAS DE PAGO:") : QStringLiteral("ABONOS REGISTRADOS:"),
             TextStyle{}.withBold());
    // A vector searched in sequence keeps the methods in the order they first appear, which is the
    // order printed. The list holds only a handful of distinct methods, so a map would gain
    // nothing but a different order.
    std::vector<std::pair<QString, double>> sumas;
    auto add = [&sumas](const QString& key, double monto) {
        for (auto& [existing, suma] : sumas) {
            if (existing == key) {
                suma += monto;
                return;
            }
        }
        sumas.emplace_back(key, monto);
    };
    double sumaAbonos = 0.0;
    for (const domain::MovimientoCaja& abono : *c.input.abonos) {
        add(metodoKey(abono.metodoPago), abono.monto);
        sumaAbonos += abono.monto;
    }
    // The part of the paid amount that no registered payment explains. With 500 paid and payments
    // adding up to 200, the gap is 300; payments above the paid amount give 0. It is listed only
    // for a paid sale, since on an open one the difference is still owed.
    const double gap = std::max(0.0, c.paidBase - sumaAbonos);
    if (c.paid && core::compararMontos(gap, 0.0) > 0) {
        std::optional<QString> key;
        if (venta.metodoPago) {
            key = domain::toWire(*venta.metodoPago);
        }
        const bool presente =
            key && std::any_of(sumas.begin(), sumas.end(), [&key](const auto& entry) { return entry.first == *key; });
        // The gap is credited to the sale's own method only if that method has no row yet.
        // Otherwise it gets a separate key, so money without a registered payment is not merged
        // into a registered one; the key depends on whether the sale came from "b2c".
        if (!key || presente) {
            key = venta.origenVenta == QLatin1String("b2c") ? QStringLiteral("anticipo_app")
                                                            : QStringLiteral("pago_previo");
        }
        add(*key, gap);
    }
    for (const auto& [key, suma] : sumas) {
        // On a paid sale the rows show how the total was covered, so they are positive. On an open
        // one they are deductions from the total: a payment of 100 is printed as a negative
        // amount.
        out.row({{u' ' + EscPosHelpers::pagoStringLabel(key) + u':', 8},
                 {c.paid ? plainMoney(suma) : deduction(suma), 4, TextStyle::right()}});
    }
    if (!c.paid && core::compararMontos(c.remainder, 0.0) > 0) {
        pendingBlock(out, c, c.remainder);
    }
}

// Prints one partial payment and what remains. It is reached with at most one registered payment,
// since longer lists go to paymentBreakdown, so front() is the only entry. Without one, the sale's
// montoPagado and payment method stand in, and the method is dropped from the label if absent.
void singlePartialPayment(TicketWriter& out, const Contexto& c) {
    const Venta& venta = c.venta;
    double monto = venta.montoPagado;
    std::optional<QString> label;
    if (c.tieneAbonos()) {
        monto = c.input.abonos->front().monto;
        label = EscPosHelpers::pagoStringLabel(c.input.abonos->front().metodoPago);
    } else if (venta.metodoPago) {
        label = metodoEnMayusculas(*venta.metodoPago);
    }
    const QString titulo = QStringLiteral("Abono") + (label ? QStringLiteral(" (") + *label + u')' : QString()) + u':';
    out.row({{titulo, 8, TextStyle::right()}, {deduction(monto), 4, TextStyle::right()}});
    // The remainder comes from the sale's own figures: total 300 with montoPagado 100 prints 200
    // as pending.
    if (c.remainder > 0) {
        pendingBlock(out, c, c.remainder);
    }
}

// The ordinary single-payment case. Nothing is printed, not even the separator, for a pre-bill or
// for an unpaid sale with no method. The label comes from the sale's method, then from the first
// registered payment, and is EFECTIVO when neither exists.
void paymentLine(TicketWriter& out, const Contexto& c) {
    const Venta& venta = c.venta;
    if (c.precuentaPagos || (!venta.metodoPago && !c.paid)) {
        return;
    }
    out.separator(Separator::dashed);
    QString label = QStringLiteral("EFECTIVO");
    if (venta.metodoPago) {
        label = metodoEnMayusculas(*venta.metodoPago);
    } else if (c.tieneAbonos()) {
        label = EscPosHelpers::pagoStringLabel(c.input.abonos->front().metodoPago);
    }
    // A sale with a delivery address shows only the method and leaves out the amount received and
    // the change.
    if (venta.direccionEntregaSnapshot && !venta.direccionEntregaSnapshot->isEmpty()) {
        out.line(QStringLiteral("Pago: ") + label, TextStyle::right());
        return;
    }
    // Prefers the cash handed over, so that the change adds up: 200 received for a total of 180
    // prints 200 here and 20 as change. If it is absent or zero, the paid amount is shown instead.
    const double recibido = venta.montoRecibido && *venta.montoRecibido > 0 ? *venta.montoRecibido : c.paidBase;
    out.rowAsIs(
        {{QStringLiteral("Pago: ") + label, 8, TextStyle::right()}, {plainMoney(recibido), 4, TextStyle::right()}});
    if (venta.cambio && *venta.cambio > 0) {
        amountRow(out, QStringLiteral("Cambio:"), plainMoney(*venta.cambio));
    }
}

// Handles a pending sale that has no table. Registered or partial payments are caught by earlier
// branches, so the whole total is printed as owed. Credit sales get an account note instead of the
// pending banner.
void pendingWithoutTable(TicketWriter& out, const Contexto& c) {
    const Venta& venta = c.venta;
    out.separator(Separator::dashed);
    if (!c.credito) {
        amountRow(out, QStringLiteral("PENDIENTE DE PAGO:"), plainMoney(venta.total), true);
        pendingBanner(out, c, venta.total);
        return;
    }
    // The account is named by the customer's name, then by phone, and by the general label when
    // both are empty.
    QString cuenta = QStringLiteral("DEUDA GENERAL");
    if (const auto nombre = textoNoVacio(venta.nombreClienteMostrador)) {
        cuenta = *nombre;
    } else if (const auto telefono = textoNoVacio(venta.telefonoCliente)) {
        cuenta = QStringLiteral("Cliente ") + *telefono;
    }
    const TextStyle bold = TextStyle{}.withBold();
    out.line(QStringLiteral("FORMA DE PAGO: A CREDITO"), bold);
    out.line(QStringLiteral("CUENTA: ") + cuenta, bold);
    amountRow(out, QStringLiteral("TOTAL A CREDITO:"), plainMoney(venta.total), true);
    amountRow(out, QStringLiteral("SALDO NOTA:"), plainMoney(venta.total), true);
    // The accumulated debt is printed as received, without adding this sale to it, and is omitted
    // when absent or not above zero.
    if (c.input.deudaConsolidada && *c.input.deudaConsolidada > 0) {
        amountRow(out, QStringLiteral("DEUDA TOTAL ACUMULADA:"), plainMoney(*c.input.deudaConsolidada), true);
    }
    out.line(QStringLiteral("*** VENTA A CREDITO ***"), out.bigOnWide(TextStyle::centered().withBold()));
}

// Prints the charges and then exactly one of four payment layouts. The flags below can hold at the
// same time, so the order of the if chain decides which one is used.
void buildTotalsAndPayments(TicketWriter& out, const Contexto& c) {
    buildCharges(out, c);
    const Venta& venta = c.venta;
    const auto& abonos = c.input.abonos;
    double sumaAbonos = 0.0;
    if (abonos) {
        for (const auto& abono : *abonos) {
            sumaAbonos += abono.monto;
        }
    }
    // True for two or more payments, or for a single one that does not cover a paid sale. One
    // payment of 100 on a paid sale of 300 needs the breakdown to show the other 200; one of 300
    // does not and goes to paymentLine. An absent list is never dereferenced, because abonos is
    // tested first.
    const bool breakdown =
        abonos &&
        (abonos->size() > 1 || (abonos->size() == 1 && c.paid && core::compararMontos(c.paidBase, sumaAbonos) > 0));
    // Something has been paid but a balance remains. With several payments breakdown is true as
    // well and wins, as it prints the pending balance itself.
    const bool partial =
        !c.paid && (venta.montoPagado > 0 || c.tieneAbonos()) && core::compararMontos(c.remainder, 0.0) > 0;
    const bool pendienteSinMesa =
        venta.estadoVenta == EstadoVenta::pendientePago && !c.paid && !c.input.esPrecuenta && !venta.idMesa;
    if (breakdown) {
        paymentBreakdown(out, c);
    } else if (partial) {
        singlePartialPayment(out, c);
    } else if (!pendienteSinMesa) {
        paymentLine(out, c);
    } else {
        pendingWithoutTable(out, c);
    }
    out.separator(Separator::solid);
}

void pointsRow(TicketWriter& out, const QString& label, const QString& amount, bool boldAmount) {
    out.row({{label, 8}, {amount, 4, TextStyle::right().withBold(boldAmount)}});
}

// Points, app invitation and closing lines. Either earned or redeemed points open the points
// section, and its separator is printed only with it.
void buildLoyaltyAndFooter(TicketWriter& out, const Contexto& c) {
    const Venta& venta = c.venta;
    const bool conPuntos = venta.puntosGanados > 0 || venta.puntosCanjeados > 0;
    if (conPuntos) {
        out.line(QStringLiteral("PUNTOS DE FIDELIDAD"), TextStyle::centered().withBold());
        if (venta.puntosCanjeados > 0) {
            pointsRow(out,
                      venta.esRedondeoConPuntos ? QStringLiteral(" Redondeo Cuenta:")
                                                : QStringLiteral(" Puntos Canjeados:"),
                      u'-' + QString::number(venta.puntosCanjeados) + QStringLiteral(" pts"), true);
            // Redeemed points can come without a money value, so the savings row has its own
            // check.
            if (venta.descuentoPuntos > 0) {
                pointsRow(out,
                          venta.esRedondeoConPuntos ? QStringLiteral(" Ahorro Redondeo:")
                                                    : QStringLiteral(" Descuento Puntos:"),
                          deduction(venta.descuentoPuntos), false);
            }
        }
        if (venta.puntosGanados > 0) {
            pointsRow(out, QStringLiteral(" Puntos Ganados:"),
                      u'+' + QString::number(venta.puntosGanados) + QStringLiteral(" pts"), true);
        }
        out.separator(Separator::dashed);
    }
    // Pre-bills and cancelled sales get no app invitation or QR. On the rest, credit takes
    // precedence over points in the wording, and a known customer phone is enough for the points
    // text even when this sale moved none.
    if (!c.input.esPrecuenta && !c.cancelled) {
        QString invitacion = QStringLiteral("Ahora puedes pedir directo desde la app:");
        if (c.credito) {
            invitacion = QStringLiteral("Consulta tu saldo y abonos en la app:");
        } else if (conPuntos || textoNoVacio(venta.telefonoCliente)) {
            invitacion = QStringLiteral("Consulta tus puntos en la app:");
        }
        out.line(invitacion, TextStyle::centered());
        out.qrOrLog(c.input.enlaces.descargaApp, "[PrintService] Error generando QR: ");
        out.separator(Separator::solid);
    }
    if (venta.propina > 0) {
        out.line(QStringLiteral("¡Gracias por la propina de $") + core::formatFixed(venta.propina) +
                     QStringLiteral(" pesos!"),
                 TextStyle::centered().withBold());
    }
    out.lineAsIs(QStringLiteral("¡Gracias por su preferencia!"), TextStyle::centered().withBold());
}

} // namespace

// The paper width is resolved first because the context needs to know whether the paper is narrow.
// The reset precedes all other output, and the drawer is kicked before any text, so it does not
// wait for the ticket to print.
QByteArray CashierTicketBuilder::generateCashierReceiptBytes(const Venta& venta, const CashierReceiptInput& input) {
    TicketWriter out(EscPosHelpers::paperFromWidth(input.paperWidth));
    const Contexto c = contextoDe(venta, input, out.isNarrow());
    out.reset();
    if (abreCajon(c)) {
        out.drawerKick();
    }
    buildLogoAndHeader(out, c);
    buildMetadataAndDelivery(out, c);
    if (input.settings.showProducts) {
        buildItemsTable(out, c);
    }
    // This setting removes the payment section as well as the amounts, since both are printed by
    // the same builder.
    if (input.settings.showTotal) {
        buildTotalsAndPayments(out, c);
    }
    buildLoyaltyAndFooter(out, c);
    out.ending();
    return out.bytes();
}

} // namespace korvel::data
