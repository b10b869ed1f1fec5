#pragma once

#include "app/domain/entities/ventas/contacto_entrega.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace korvel::ui::meta_direccion {

using Drafts = std::vector<std::pair<QString, domain::DetalleVentaDraft>>;

using domain::ContactoEntrega;

// The map search of the delivery point ("19.0" keeps its decimal), else the destination link trimmed.
std::optional<QString> resolverMapsUrl(const domain::Venta& venta);
// What "Ver Maps" opens: the point's search, else the destination link as stored (also only blanks).
std::optional<QString> enlaceChipMaps(const domain::Venta& venta);

// The receiver's click-to-chat link (10 digits with "52"); none when the number has fewer than 10 digits.
std::optional<QString> enlaceWhatsAppReceptor(const domain::Venta& venta);

// The contact lines both copies share.
QStringList lineasContacto(const domain::Venta& venta, const ContactoEntrega& contacto);
// The full message for a driver: folio, contact, products (when the lines' names are known) and what to collect.
QString mensajeRepartidor(const domain::Venta& venta, const Drafts& drafts, const ContactoEntrega& contacto);
// Only the contact lines; "" when there is nothing to copy.
QString datosBasicos(const domain::Venta& venta, const ContactoEntrega& contacto);
// What to collect: the total, the business's part and the driver's.
QStringList lineasCobro(const domain::Venta& venta);

} // namespace korvel::ui::meta_direccion
