#include "app/data/services/printing/kitchen_ticket_builder.h"

#include "app/core/utils/clock.h"
#include "app/data/services/printing/ticket_writer.h"

namespace korvel::data {

namespace {

using domain::DetalleVenta;
using domain::TipoEntrega;
using domain::Venta;
using platform::escpos::TextStyle;

// Double size, bold only on 80 mm.
TextStyle big(const TicketWriter& out) {
    return TextStyle::big().withBold(!out.isNarrow());
}

LineaTicket lineaDeCocina(const DetalleVenta& detalle, const KitchenTicketInput& input) {
    std::optional<QString> texto;
    if (detalle.idProducto) {
        const auto found = input.textosComanda.find(*detalle.idProducto);
        if (found != input.textosComanda.end()) {
            texto = found->second;
        }
    }
    return TicketVentaTextos::linea(detalle, input.drafts, texto);
}

QString labels(const std::vector<core::OpcionAgrupadaDisplay>& opciones) {
    QStringList textos;
    for (const auto& opcion : opciones) {
        textos.append(opcion.formatLabel());
    }
    return textos.join(QStringLiteral(", "));
}

void nombreEstacion(TicketWriter& out, const KitchenTicketInput& input) {
    const QString nombre = input.nombreEstacion.trimmed();
    if (!nombre.isEmpty()) {
        out.line(nombre.toUpper(), TextStyle::centered().withBold().sized(2, out.isNarrow() ? 1 : 2));
    }
}

void folioYHora(TicketWriter& out, const Venta& venta, const QString& horaLabel, const QDateTime& hora) {
    out.lineAsIs(QStringLiteral("Folio: #") + venta.folio, big(out));
    out.lineAsIs(horaLabel + EscPosHelpers::formatHora(hora));
    if (venta.idMesa) {
        out.line(QStringLiteral("Mesa: ") + TicketVentaTextos::mesa(venta), big(out));
    }
}

} // namespace

QByteArray KitchenTicketBuilder::generateKitchenTicketBytes(const Venta& venta, const std::vector<DetalleVenta>& lineas,
                                                            const KitchenTicketInput& input) {
    TicketWriter out(EscPosHelpers::paperFromWidth(input.paperWidth));
    const bool delivery = EscPosHelpers::esEntregaADomicilio(venta);
    const auto telefono = TicketVentaTextos::telefonoCliente(venta, input.telefonoNegocio);
    const bool conIdCliente = textoNoVacio(venta.idCliente).has_value();
    const auto cliente = TicketVentaTextos::clienteMostrado(venta, telefono, conIdCliente || delivery);
    const TextStyle bold = TextStyle{}.withBold();

    out.reset();
    const bool sinEstacion = input.nombreEstacion.trimmed().isEmpty();
    out.line(input.onlyExtras ? QStringLiteral("*** COOP / EXTRA ***") : QStringLiteral("COMANDA COCINA"),
             TextStyle::centered().withBold().sized(!out.isNarrow() && sinEstacion ? 2 : 1,
                                                    !out.isNarrow() && sinEstacion ? 2 : 1));
    nombreEstacion(out, input);
    if (input.esReimpresionManual && !input.onlyExtras) {
        out.line(QStringLiteral("*** REIMPRESION ***"), TextStyle::centered().withBold());
    }
    if (delivery || venta.tipoEntrega == TipoEntrega::llevar) {
        out.line(QStringLiteral("(PARA LLEVAR)"), out.bigOnWide(TextStyle::centered().withBold()));
    }
    out.separator(Separator::solid);
    folioYHora(out, venta, QStringLiteral("Hora: "), venta.creadoEn);
    if (cliente) {
        out.line(QStringLiteral("Cliente: ") + *cliente, bold);
    }
    if (delivery) {
        if (telefono && telefono != cliente) {
            out.lineAsIs(QStringLiteral("Tel: ") + *telefono, bold);
        }
        if (venta.direccionEntregaSnapshot && !venta.direccionEntregaSnapshot->isEmpty()) {
            out.line(QStringLiteral("Dir: ") + *venta.direccionEntregaSnapshot, bold);
        }
    }
    if (input.esAutolavado && TicketVentaTextos::tieneVehiculo(venta)) {
        out.separator(Separator::dashed);
        out.line(TicketVentaTextos::autoLinea(venta), big(out));
        if (const auto detalles = TicketVentaTextos::detallesVehiculo(venta)) {
            out.line(*detalles, bold);
        }
        if (const auto observacion = TicketVentaTextos::observacionVehiculo(venta)) {
            out.line(*observacion, bold);
        }
    }
    if (venta.agendadoPara) {
        const bool entrega = venta.tipoEntrega == TipoEntrega::domicilio || delivery;
        out.separator(Separator::solid);
        out.lineAsIs((entrega ? QStringLiteral("HORA DE ENTREGA: ") : QStringLiteral("HORA DE RECOGIDA: ")) +
                         EscPosHelpers::formatHora(*venta.agendadoPara),
                     big(out).aligned(platform::escpos::Align::center));
    }
    out.separator(Separator::solid);
    for (const DetalleVenta& detalle : lineas) {
        const LineaTicket linea = lineaDeCocina(detalle, input);
        out.line(linea.titulo(), big(out));
        if (const auto extra = linea.display.lineaExtraImpresion()) {
            out.line(*extra, big(out));
        }
        if (!linea.display.opcionesVinculadas.empty()) {
            out.line(QStringLiteral(" >> ") + labels(linea.display.opcionesVinculadas), big(out));
        }
        if (!linea.display.opcionesNormales.empty()) {
            out.line(QStringLiteral(" >> ") + labels(linea.display.opcionesNormales), big(out));
        }
        if (detalle.notasCocina && !detalle.notasCocina->isEmpty()) {
            out.line(QStringLiteral(" * NOTA: ") + *detalle.notasCocina, big(out));
        }
        out.separator(Separator::dashed);
    }
    out.ending();
    return out.bytes();
}

QByteArray KitchenTicketBuilder::generateKitchenCancellationTicketBytes(const Venta& venta,
                                                                        const std::vector<DetalleVenta>& lineas,
                                                                        const KitchenTicketInput& input) {
    TicketWriter out(EscPosHelpers::paperFromWidth(input.paperWidth));
    const auto telefono = TicketVentaTextos::telefonoCliente(venta, input.telefonoNegocio);
    const auto cliente = TicketVentaTextos::clienteMostrado(venta, telefono, textoNoVacio(venta.idCliente).has_value());
    const TextStyle bold = TextStyle{}.withBold();

    out.reset();
    out.line(QStringLiteral("*** ANULADO / CANCELADO ***"), out.bigOnWide(TextStyle::centered().withBold()));
    out.line(QStringLiteral(">>> NO PREPARAR ESTOS ITEMS <<<"), TextStyle::centered().withBold());
    nombreEstacion(out, input);
    out.separator(Separator::double_);
    folioYHora(out, venta, QStringLiteral("Hora Anulación: "), core::Clock::now());
    if (cliente) {
        out.line(QStringLiteral("Cliente: ") + *cliente, bold);
    }
    if (input.esAutolavado && TicketVentaTextos::tieneVehiculo(venta)) {
        out.line(TicketVentaTextos::autoLinea(venta), big(out));
    }
    out.separator(Separator::double_);
    for (const DetalleVenta& detalle : lineas) {
        const LineaTicket linea = lineaDeCocina(detalle, input);
        out.line(QStringLiteral("CANCELAR: ") + linea.titulo(), big(out));
        if (const auto extra = linea.display.lineaExtraImpresion()) {
            out.line(QStringLiteral("CANCELAR: ") + *extra, big(out));
        }
        const QString opciones = labels(linea.display.todasLasOpciones());
        if (!opciones.isEmpty()) {
            out.line(QStringLiteral(" >> [CANCELADO]: ") + opciones, bold);
        }
        if (detalle.notasCocina && !detalle.notasCocina->isEmpty()) {
            out.line(QStringLiteral(" * NOTA: ") + *detalle.notasCocina, bold);
        }
        out.separator(Separator::dashed);
    }
    out.ending();
    return out.bytes();
}

} // namespace korvel::data
