#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/kds/ticket_kds.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"

#include <QDateTime>
#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace korvel::data {

// How one item of a kitchen ticket is written: its flags and, when set, the quantity it shows in place of
// the line's own.
struct EstadoItemKds {
    bool cancelado = false;
    bool esAgregado = false;
    bool preparado = false;
    std::optional<int> qtyOverride;

    bool operator==(const EstadoItemKds&) const = default;
};

// Item key -> line, in the order the ticket lists them (a line may appear as "<id>_extra" and "canc_<id>").
using LineasKds = std::vector<std::pair<QString, domain::DetalleVentaDraft>>;
// Item key -> state; keys without a state are written with every flag false.
using MetaItemsKds = std::map<QString, EstadoItemKds>;

// The values a kitchen ticket record is built from.
struct DatosTicketKds {
    std::optional<QDateTime> agendadoPara;
    QDateTime createdAt;
    QString folio;
    std::optional<QString> idUsuario;
    LineasKds items;
    std::optional<QString> mesa;
    std::optional<MetaItemsKds> metaItems;
    std::optional<QString> nombreCliente;
    std::optional<QString> origenVenta;
    bool prioridad = false;
    std::optional<QString> subTipoEntrega;
    domain::TipoEntrega tipoEntrega = domain::TipoEntrega::local;
};

// Converts between a sale and its record on the kitchen feed ("negocios/<id>/kds/<sale id>"). Pure.
class KdsTicketPayload {
public:
    // The record, keys in their fixed order.
    static core::json::Json fromDraft(const DatosTicketKds& datos);
    static core::json::Json itemFromDraft(const domain::DetalleVentaDraft& linea, bool cancelado, bool esAgregado,
                                          bool preparado, std::optional<int> qtyOverride = std::nullopt);
    // The sale's values: the table's name when the sale carries it, else its id; the counter name, else the
    // phone, trimmed, when not blank.
    static DatosTicketKds datosDeVenta(const domain::Venta& venta, LineasKds lineas,
                                       std::optional<MetaItemsKds> metaItems = std::nullopt, bool prioridad = false);

    // Reads a record; throws on a malformed one (items not a map, an item not a map, an unknown delivery
    // kind, a flag that is not a boolean, a creation time that is not a number or out of range). A record
    // without "createdAt" reads with `ahora`.
    static domain::TicketKds toTicket(const QString& key, const core::json::Json& record,
                                      const QDateTime& ahora = QDateTime::currentDateTime());
    // What the feed readers keep of one child: a map with "folio" and "items" read into a ticket; anything
    // else, or a record that does not read (logged with "[KDS] Error al parsear ticket"), gives nothing.
    static std::optional<domain::TicketKds> parseSingleTicket(const QString& key, const core::json::Json& value);

    // An item state map as the callers' JSON form carries it ({"preparado": true, "qtyOverride": 2}).
    static EstadoItemKds estadoDeJson(const core::json::Json& mapa);
};

} // namespace korvel::data
