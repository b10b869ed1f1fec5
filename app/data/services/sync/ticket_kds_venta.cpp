/*
 * Reads the kitchen's printer-mode setting and builds the ticket lines sent to the kitchen
 * display. The flag from the first function is meant as input to the second, which touches no
 * settings itself.
 */
#include "app/data/services/sync/ticket_kds_venta.h"

#include "app/platform/preferences/preferences.h"

namespace korvel::data {

bool esModoKdsImpresora(const platform::Preferences* preferences, const QString& idNegocio) {
    if (preferences == nullptr) {
        return false;
    }
    try {
        const auto guardado = preferences->getString(QStringLiteral("modulos_") + idNegocio);
        if (!guardado) {
            return false;
        }
        // With exceptions off, malformed text yields a discarded value, which is neither string
        // nor object and so ends as false below.
        auto valor = core::json::Json::parse(guardado->toStdString(), nullptr, false);
        if (valor.is_string()) {
            valor = core::json::Json::parse(valor.get<std::string>(), nullptr, false);
        }
        if (!valor.is_object()) {
            return false;
        }
        const auto modo = valor.find("modo_kds");
        return modo != valor.end() && modo->is_string() && modo->get<std::string>() == "impresora";
    } catch (const std::exception&) {
        return false;
    }
}

TicketKdsDeVenta ticketKdsDeLineas(const std::vector<domain::DetalleVentaDraft>& lineas, bool modoImpresora) {
    TicketKdsDeVenta ticket;
    MetaItemsKds meta;
    for (const auto& linea : lineas) {
        if (!linea.idDetalle || linea.idDetalle->isEmpty()) {
            continue;
        }
        ticket.lineas.emplace_back(*linea.idDetalle, linea);
        if (modoImpresora) {
            meta[*linea.idDetalle] = EstadoItemKds{false, false, true, std::nullopt};
        }
    }
    // Outside printer mode metaItems stays unset; in it the map is set even when no line had an
    // id.
    if (modoImpresora) {
        ticket.metaItems = std::move(meta);
    }
    return ticket;
}

} // namespace korvel::data
