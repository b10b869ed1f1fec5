#pragma once

#include "app/core/utils/enlaces_externos.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace korvel::domain {
class VentasRepository;
struct DetalleVentaDraft;
struct Negocio;
struct Venta;

// The line records of an order loaded for editing, each with its line's `idDetalle`; they carry the
// product and variant names that a stored line lacks.
using DraftsPorDetalle = std::vector<std::pair<QString, DetalleVentaDraft>>;

// Loads an order's line records (blocking; may throw).
using CargadorDrafts = std::function<DraftsPorDetalle(const QString& idVenta)>;

// Composes what customers are told by WhatsApp about their order (the message and its click-to-chat
// link on the customer's number) and the shorter summary that staff paste themselves. Everything here is
// pure; opening the link or copying the text is the screens' side (presentation/utils/whatsapp_envio.h).
class WhatsAppHelper {
public:
    explicit WhatsAppHelper(core::EnlacesExternos enlaces = {});

    QString formatearMensaje(const DraftsPorDetalle* drafts, bool esListo, const Negocio* negocio,
                             const Venta& venta) const;
    QString formatearResumenParaCopiar(const DraftsPorDetalle* drafts, const Negocio* negocio,
                                       const Venta& venta) const;

    // The given records; else, for a sale with lines, those of the order loaded for editing; none when
    // there are no lines or loading fails.
    static std::optional<DraftsPorDetalle> hidratarDraftsSiFaltan(const CargadorDrafts& cargar, const Venta& venta,
                                                                  const DraftsPorDetalle* drafts);
    // A loader over the orders repository (the order loaded for editing).
    static CargadorDrafts cargadorDe(VentasRepository& ventas);

    // The click-to-chat link carrying the message to a phone given as telefonoWhatsApp's digits.
    QString enlaceChat(const QString& digitosTelefono, const QString& mensaje) const;

    // The phone's digits, with Mexico's 52 in front of a 10-digit number.
    static QString telefonoWhatsApp(const QString& telefono);

private:
    core::EnlacesExternos _enlaces;
};

} // namespace korvel::domain
