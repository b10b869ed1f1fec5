#pragma once

#include "app/data/models/kds/kds_ticket_payload.h"
#include "app/domain/entities/ventas/venta_draft.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::platform {
class Preferences;
}

// What the kitchen display feed is given for an order: shared by the creation and by the replay of queued
// orders, so both follow the same printer-mode rules.
namespace korvel::data {

// Printer mode of the kitchen: "modo_kds" of the business's cached module settings ("modulos_<id>", possibly
// JSON text holding JSON text) is "impresora". Never fails: missing or unreadable settings mean no.
bool esModoKdsImpresora(const platform::Preferences* preferences, const QString& idNegocio);

struct TicketKdsDeVenta {
    // Line id -> line, in line order; lines without an id are left out.
    LineasKds lineas;
    // Printer mode only: every line already prepared.
    std::optional<MetaItemsKds> metaItems;
};

TicketKdsDeVenta ticketKdsDeLineas(const std::vector<domain::DetalleVentaDraft>& lineas, bool modoImpresora);

} // namespace korvel::data
