/*
 * Builds the JSON record of a kitchen ticket and reads such records back into tickets. On the way
 * out, datosDeVenta gathers the sale's values, fromDraft writes the record and itemFromDraft
 * writes each line with the state found under its key. On the way in, toTicket throws on malformed
 * data, and parseSingleTicket wraps it to turn a failure into a logged empty result. No state is
 * kept between calls; writer and reader depend on each other only through the key names and value
 * kinds, so a change to one side needs the other.
 */
#include "app/data/models/kds/kds_ticket_payload.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/domain/services/paquete_display_helper.h"

#include <QDebug>

#include <cmath>

namespace korvel::data {

using core::json::Json;
namespace cj = core::json;

namespace {

// An absent value is written as an explicit null, so the key is still present in the record.
Json textoONulo(const std::optional<QString>& valor) {
    return valor ? Json(valor->toStdString()) : Json(nullptr);
}

// Blank text counts as absent, which is what lets datosDeVenta move on to the phone when the
// counter name is only spaces.
std::optional<QString> noVacio(const std::optional<QString>& valor) {
    if (!valor) {
        return std::nullopt;
    }
    const QString limpio = valor->trimmed();
    return limpio.isEmpty() ? std::nullopt : std::optional<QString>(limpio);
}

// Flags and "prioridad"/"entregado": booleans when present.
bool bandera(const Json& mapa, std::string_view clave) {
    const auto* valor = cj::find(mapa, clave);
    if (cj::isAbsent(valor)) {
        return false;
    }
    if (!valor->is_boolean()) {
        // A text "true" or a number 1 is refused rather than converted, so one bad flag fails the
        // whole ticket. estadoDeJson is the lenient counterpart.
        throw core::TypeError(
            QStringLiteral("\"%1\" no es booleano").arg(QString::fromUtf8(clave.data(), clave.size())));
    }
    return valor->get<bool>();
}

std::optional<QString> textoDe(const Json& mapa, std::string_view clave) {
    return cj::optTextForm(mapa, clave);
}

// A missing or non-numeric quantity counts as one unit instead of failing the ticket; 2.9 reads as
// 2.
int cantidadDe(const Json& item) {
    const auto* valor = cj::find(item, "qty");
    if (valor == nullptr || !valor->is_number()) {
        return 1;
    }
    if (valor->is_number_integer()) {
        return static_cast<int>(valor->get<qint64>());
    }
    return static_cast<int>(std::trunc(valor->get<double>()));
}

QDateTime creadoDe(const Json& record, const QDateTime& ahora) {
    const auto* valor = cj::find(record, "createdAt");
    if (cj::isAbsent(valor)) {
        return ahora;
    }
    if (!valor->is_number()) {
        throw core::TypeError(QStringLiteral("\"createdAt\" no es un número"));
    }
    // Both number kinds are brought to double so that one range check covers them. It has to come
    // before the cast to qint64 below, which is undefined for NaN or a value that does not fit.
    const double ms = valor->is_number_integer() ? static_cast<double>(valor->get<qint64>()) : valor->get<double>();
    // QDateTime's range is far wider, but an instant beyond ±8.64e15 ms is not a date.
    if (!std::isfinite(ms) || std::fabs(ms) > 8.64e15) {
        throw core::FormatError(QStringLiteral("\"createdAt\" fuera de rango"));
    }
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::trunc(ms))).toLocalTime();
}

// Names, notes and quantity are read leniently, but a value that is not a map or a flag of the
// wrong kind throws, and the rest of the ticket is lost with it.
domain::ItemKds itemDe(const QString& key, const Json& valor) {
    if (!valor.is_object()) {
        throw core::TypeError(QStringLiteral("el item %1 no es un mapa").arg(key));
    }
    domain::ItemKds item;
    item.id = key;
    item.nombre = textoDe(valor, "nombre").value_or(QString());
    item.variante = textoDe(valor, "variante");
    item.qty = cantidadDe(valor);
    // Anything but a list leaves the options empty; entries that are not texts are taken in their
    // text form.
    if (const auto* opciones = cj::find(valor, "opciones"); opciones != nullptr && opciones->is_array()) {
        for (const auto& opcion : *opciones) {
            item.opciones.append(cj::textForm(opcion));
        }
    }
    item.notas = textoDe(valor, "notas");
    item.preparado = bandera(valor, "preparado");
    item.esAgregado = bandera(valor, "esAgregado");
    item.cancelado = bandera(valor, "cancelado");
    item.idProducto = textoDe(valor, "idProducto");
    item.idCategoria = textoDe(valor, "idCategoria");
    item.tituloCocina = textoDe(valor, "tituloCocina");
    item.lineaExtra = textoDe(valor, "lineaExtra");
    return item;
}

} // namespace

Json KdsTicketPayload::itemFromDraft(const domain::DetalleVentaDraft& linea, bool cancelado, bool esAgregado,
                                     bool preparado, std::optional<int> qtyOverride) {
    // The override replaces the line's quantity before the display is built, so the title and the
    // extra line agree with "qty" on a split part.
    const int cantidad = qtyOverride.value_or(linea.cantidad);
    const auto display = domain::PaqueteDisplayHelper::fromOpcionesMap(cantidad, linea.nombreProducto,
                                                                       linea.nombreVariante, linea.opciones);
    Json opciones = Json::array();
    for (const auto& opcion : display.todasLasOpciones()) {
        opciones.push_back(opcion.formatLabel().toStdString());
    }
    Json item = Json::object();
    item["nombre"] = linea.nombreProducto.toStdString();
    item["variante"] = textoONulo(linea.nombreVariante);
    item["qty"] = cantidad;
    item["opciones"] = std::move(opciones);
    item["notas"] = textoONulo(linea.notas);
    item["preparado"] = preparado;
    item["esAgregado"] = esAgregado;
    item["cancelado"] = cancelado;
    item["idProducto"] = linea.idProducto.toStdString();
    item["idCategoria"] = textoONulo(linea.idCategoria);
    // These two keys are written only when they apply, unlike the nullable ones above. The title
    // gets the quantity as a prefix, such as "2x" for two units.
    if (display.esPaquete) {
        item["tituloCocina"] = display.tituloImpresion(QString::number(cantidad) + u'x').toStdString();
    }
    if (const auto extra = display.lineaExtraImpresion()) {
        item["lineaExtra"] = extra->toStdString();
    }
    return item;
}

Json KdsTicketPayload::fromDraft(const DatosTicketKds& d) {
    Json record = Json::object();
    record["folio"] = d.folio.toStdString();
    record["tipoEntrega"] = domain::toWire(d.tipoEntrega).toStdString();
    record["mesa"] = textoONulo(d.mesa);
    record["nombreCliente"] = textoONulo(d.nombreCliente);
    record["idUsuario"] = textoONulo(d.idUsuario);
    // Milliseconds since the epoch, the same unit creadoDe expects when it reads the record back.
    record["createdAt"] = d.createdAt.toMSecsSinceEpoch();
    record["prioridad"] = d.prioridad;
    // Every record built here starts as not delivered, since the input has no such field.
    record["entregado"] = false;
    record["origenVenta"] = d.origenVenta.value_or(QStringLiteral("pos")).toStdString();
    // An invalid date is treated like a missing one: the key is left out instead of being written
    // with an unusable text.
    if (d.agendadoPara && d.agendadoPara->isValid()) {
        record["agendadoPara"] = cj::utcIso(*d.agendadoPara).toStdString();
    }
    if (d.subTipoEntrega) {
        record["subTipoEntrega"] = d.subTipoEntrega->toStdString();
    }
    Json items = Json::object();
    for (const auto& [clave, linea] : d.items) {
        // Starts with all flags false and no override, which is what an item gets when there is no
        // state map or its key is not in it.
        EstadoItemKds estado;
        if (d.metaItems) {
            if (const auto it = d.metaItems->find(clave); it != d.metaItems->end()) {
                estado = it->second;
            }
        }
        // Items are stored by key, so if a key came twice the later line would replace the earlier
        // one. The "_extra" and "canc_" keys are what let parts of one line stand side by side.
        items[clave.toStdString()] =
            itemFromDraft(linea, estado.cancelado, estado.esAgregado, estado.preparado, estado.qtyOverride);
    }
    record["items"] = std::move(items);
    return record;
}

DatosTicketKds KdsTicketPayload::datosDeVenta(const domain::Venta& venta, LineasKds lineas,
                                              std::optional<MetaItemsKds> metaItems, bool prioridad) {
    DatosTicketKds d;
    d.agendadoPara = venta.agendadoPara;
    d.createdAt = venta.creadoEn;
    d.folio = venta.folio;
    d.idUsuario = venta.idUsuario;
    // The lines and the state map are passed by value and moved in, so a caller that no longer
    // needs them can hand them over without a copy.
    d.items = std::move(lineas);
    d.mesa = venta.nombreMesa ? venta.nombreMesa : venta.idMesa;
    d.metaItems = std::move(metaItems);
    d.nombreCliente = noVacio(venta.nombreClienteMostrador);
    if (!d.nombreCliente) {
        d.nombreCliente = noVacio(venta.telefonoCliente);
    }
    d.origenVenta = venta.origenVenta;
    d.prioridad = prioridad;
    d.subTipoEntrega = venta.subTipoEntrega;
    d.tipoEntrega = venta.tipoEntrega;
    return d;
}

domain::TicketKds KdsTicketPayload::toTicket(const QString& key, const Json& record, const QDateTime& ahora) {
    domain::TicketKds ticket;
    ticket.key = key;
    ticket.folio = textoDe(record, "folio").value_or(QString());
    // Without this key the ticket keeps the default kind of its type; a value that is present has
    // to be a known one.
    if (const auto tipo = textoDe(record, "tipoEntrega")) {
        ticket.tipoEntrega = domain::tipoEntregaFromWire(*tipo);
    }
    ticket.mesa = textoDe(record, "mesa");
    ticket.nombreCliente = textoDe(record, "nombreCliente");
    ticket.idUsuario = textoDe(record, "idUsuario");
    ticket.createdAt = creadoDe(record, ahora);
    // Absent items give a ticket with an empty list, but a present value of another kind throws.
    if (const auto* items = cj::find(record, "items"); !cj::isAbsent(items)) {
        if (!items->is_object()) {
            throw core::TypeError(QStringLiteral("\"items\" no es un mapa"));
        }
        ticket.items.reserve(items->size());
        for (const auto& [clave, valor] : items->items()) {
            // The item's key becomes its id, suffix or prefix included, so a split part remains
            // distinct from its main line.
            ticket.items.push_back(itemDe(QString::fromStdString(clave), valor));
        }
    }
    ticket.prioridad = bandera(record, "prioridad");
    ticket.entregado = bandera(record, "entregado");
    ticket.origenVenta = textoDe(record, "origenVenta");
    ticket.agendadoPara = cj::lenientDateTime(record, "agendadoPara", true);
    ticket.subTipoEntrega = textoDe(record, "subTipoEntrega");
    return ticket;
}

std::optional<domain::TicketKds> KdsTicketPayload::parseSingleTicket(const QString& key, const Json& value) {
    // Children that do not look like a ticket are dropped without a log line; the warning below is
    // kept for those that have the shape but fail to read.
    if (!value.is_object() || !value.contains("folio") || !value.contains("items")) {
        return std::nullopt;
    }
    try {
        return toTicket(key, value);
    } catch (const std::exception& error) {
        // The project's own exceptions carry their message as a QString, which is preferred; for
        // others the what() text is read as UTF-8.
        const auto* propio = dynamic_cast<const core::KorvelException*>(&error);
        qWarning().noquote() << QStringLiteral("[KDS] Error al parsear ticket %1: %2")
                                    .arg(key, propio ? propio->message() : QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

EstadoItemKds KdsTicketPayload::estadoDeJson(const Json& mapa) {
    EstadoItemKds estado;
    // Only a real true sets a flag here, and other kinds read as false instead of throwing as
    // bandera does.
    estado.cancelado = cj::trueOnly(mapa, "cancelado");
    estado.esAgregado = cj::trueOnly(mapa, "esAgregado");
    estado.preparado = cj::trueOnly(mapa, "preparado");
    if (const auto* qty = cj::find(mapa, "qtyOverride"); qty != nullptr && qty->is_number()) {
        // The two branches have different types, so the conditional yields a double in both cases
        // and the cast then drops any fraction: 2.9 becomes 2. A value that is not a number leaves
        // the override unset, and the line's own quantity is shown.
        estado.qtyOverride = static_cast<int>(qty->is_number_integer() ? qty->get<qint64>() : qty->get<double>());
    }
    return estado;
}

} // namespace korvel::data
