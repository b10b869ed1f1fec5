/*
 * Turns a sale's optional and possibly blank fields into texts ready to print, without producing
 * printer bytes. `linea` merges one sale line with its draft, and the resulting LineaTicket
 * formats its own title from the weight and unit found there. The other functions work from the
 * sale; the customer's phone is also compared with the business's. Where a blank text must count
 * as absent, textoNoVacio does it, so a caller can test one optional to decide whether to print a
 * line.
 */
#include "app/data/services/printing/ticket_venta_textos.h"

#include "app/core/json/json_read.h"
#include "app/data/services/printing/esc_pos_helpers.h"
#include "app/domain/services/autolavado_clasificaciones_helper.h"
#include "app/domain/services/paquete_display_helper.h"

#include <QtDebug>

#include <exception>

namespace korvel::data {

namespace json = core::json;

std::optional<QString> textoNoVacio(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

QString LineaTicket::titulo() const {
    return display.tituloImpresion(EscPosHelpers::formatCantidadOPeso(display.cantidadLinea, pesoGramos, unidadMedida));
}

LineaTicket TicketVentaTextos::linea(const domain::DetalleVenta& detalle, const DraftsPorLinea& drafts,
                                     const std::optional<QString>& nombre) {
    LineaTicket linea;
    const auto found = drafts.find(detalle.idDetalle);
    if (found != drafts.end()) {
        // Points into the caller's map, so the LineaTicket must not outlive `drafts` or the
        // erasure of that entry. It stays null when the map lacks the line.
        linea.draft = &found->second;
    }
    QString nombreProducto = QStringLiteral("Producto");
    // A given name that is not blank wins, then the draft's name as it stands, even if empty.
    // "Producto" is left only when there is neither.
    if (const auto texto = textoNoVacio(nombre)) {
        nombreProducto = *texto;
    } else if (linea.draft) {
        nombreProducto = linea.draft->nombreProducto;
    }
    linea.display = domain::PaqueteDisplayHelper::fromOpcionesMap(
        detalle.cantidad, nombreProducto, linea.draft ? linea.draft->nombreVariante : std::nullopt, detalle.opciones);
    // Weight and unit fall back separately, so one can come from the line and the other from the
    // draft.
    linea.pesoGramos = detalle.pesoGramos ? detalle.pesoGramos : (linea.draft ? linea.draft->pesoGramos : std::nullopt);
    linea.unidadMedida =
        detalle.unidadMedida ? detalle.unidadMedida : (linea.draft ? linea.draft->unidadMedida : std::nullopt);
    return linea;
}

std::optional<QString> TicketVentaTextos::telefonoCliente(const domain::Venta& venta,
                                                          const std::optional<QString>& telefonoNegocio) {
    const auto telefono = textoNoVacio(venta.telefonoCliente);
    if (!telefono || EscPosHelpers::isSamePhone(telefono, telefonoNegocio)) {
        return std::nullopt;
    }
    return telefono;
}

std::optional<QString> TicketVentaTextos::clienteMostrado(const domain::Venta& venta,
                                                          const std::optional<QString>& telefonoCliente,
                                                          bool mostrarTelefono) {
    if (const auto nombre = textoNoVacio(venta.nombreClienteMostrador)) {
        return nombre;
    }
    return mostrarTelefono ? telefonoCliente : std::nullopt;
}

QString TicketVentaTextos::mesa(const domain::Venta& venta) {
    // A table name that is present but empty still wins over the id. With neither, the result is
    // an empty text, not an absent value.
    return venta.nombreMesa.value_or(venta.idMesa.value_or(QString()));
}

bool TicketVentaTextos::tieneVehiculo(const domain::Venta& venta) {
    return venta.vehiculoSnapshot.has_value() || venta.idVehiculoCliente.has_value();
}

QString TicketVentaTextos::autoLinea(const domain::Venta& venta) {
    std::optional<QString> descripcion;
    try {
        descripcion = venta.vehiculoDescripcion();
    } catch (const std::exception& e) {
        // A snapshot written by an older app can hold numbers where texts belong; the car still gets washed.
        qDebug().noquote() << "[PrintService] Vehiculo ilegible en el ticket:" << e.what();
    }
    // `descripcion` is still absent after an exception, so an unreadable snapshot and a missing
    // description both print "AUTO: Vehiculo".
    return QStringLiteral("AUTO: ") + descripcion.value_or(QStringLiteral("Vehiculo"));
}

std::optional<QString> TicketVentaTextos::detallesVehiculo(const domain::Venta& venta) {
    QStringList partes;
    if (venta.vehiculoSnapshot) {
        const json::Json* tamano = json::find(*venta.vehiculoSnapshot, "tipo_tamano");
        // A snapshot without a size counts as "sedan", while a sale without a snapshot gets no
        // type at all.
        const QString codigo = json::isAbsent(tamano) ? QStringLiteral("sedan") : json::textForm(*tamano);
        // A code without a default label gets one derived from the code itself, so an unlisted
        // size still prints unless that label is empty.
        const QString etiqueta = domain::AutolavadoClasificacionesHelper::etiquetaPorDefecto(codigo).value_or(
            domain::AutolavadoClasificacionesHelper::etiquetaDesdeClave(codigo));
        if (!etiqueta.isEmpty()) {
            partes.append(QStringLiteral("Tipo: ") + etiqueta);
        }
    }
    if (venta.numeroTapetes > 0) {
        partes.append(QStringLiteral("Tapetes: ") + QString::number(venta.numeroTapetes));
    }
    return partes.isEmpty() ? std::nullopt : std::optional<QString>(partes.join(QStringLiteral(" | ")));
}

std::optional<QString> TicketVentaTextos::observacionVehiculo(const domain::Venta& venta) {
    auto observacion = textoNoVacio(venta.observacionesRecepcion);
    // The snapshot's notes are read only when the sale's own are absent or blank; the two are
    // never joined.
    if (!observacion && venta.vehiculoSnapshot) {
        observacion = textoNoVacio(json::optTextForm(*venta.vehiculoSnapshot, "notas"));
    }
    if (!observacion) {
        return std::nullopt;
    }
    return QStringLiteral("Obs: ") + *observacion;
}

} // namespace korvel::data
