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
} // namespace korvel::domain

namespace korvel::platform {
class Clipboard;
class LinkOpener;
} // namespace korvel::platform

namespace korvel::domain {

// The line records of an order loaded for editing, each with its line's `idDetalle`; they carry the
// product and variant names that a stored line lacks.
using DraftsPorDetalle = std::vector<std::pair<QString, DetalleVentaDraft>>;

enum class TipoAviso {
    advertencia, // orange snack bar
    exito,       // green snack bar
};

// What a screen lends the helper to act: the link opener, the clipboard, a loader of an order's line
// records (blocking; may throw) and the snack bar. `avisar` may be empty when the screen has closed.
struct WhatsAppContexto {
    platform::LinkOpener& links;
    platform::Clipboard& portapapeles;
    std::function<DraftsPorDetalle(const QString& idVenta)> cargarDrafts;
    std::function<void(const QString& texto, TipoAviso tipo)> avisar;

    // A loader over the orders repository (the order loaded for editing).
    static std::function<DraftsPorDetalle(const QString& idVenta)> cargadorDe(VentasRepository& ventas);
};

enum class ResultadoEnvio {
    sinTelefono,
    abierto,
    copiado,
};

// Tells customers by WhatsApp how their order is going: composes the message from the sale and opens
// click-to-chat on the customer's number, falling back to the clipboard; also composes a shorter
// summary that staff paste themselves. The composing functions are pure; the actions use the GUI-thread
// services of the context, and load the line records through it when none are given (a backend call:
// run hidratarDraftsSiFaltan on a worker first when that matters).
class WhatsAppHelper {
public:
    explicit WhatsAppHelper(core::EnlacesExternos enlaces = {});

    static inline const QString kSinTelefono =
        QStringLiteral("El pedido no cuenta con número de teléfono registrado del cliente.");
    static inline const QString kMensajeCopiado =
        QStringLiteral("Mensaje copiado al portapapeles. Pégalo en WhatsApp.");
    static inline const QString kDatosCopiados = QStringLiteral("Datos del pedido copiados al portapapeles.");

    ResultadoEnvio enviarNotificacionPedido(const WhatsAppContexto& contexto, bool esListo, const Negocio* negocio,
                                            const Venta& venta, const DraftsPorDetalle* drafts = nullptr) const;
    void copiarDatosPedido(const WhatsAppContexto& contexto, const Negocio* negocio, const Venta& venta,
                           const DraftsPorDetalle* drafts = nullptr) const;

    QString formatearMensaje(const DraftsPorDetalle* drafts, bool esListo, const Negocio* negocio,
                             const Venta& venta) const;
    QString formatearResumenParaCopiar(const DraftsPorDetalle* drafts, const Negocio* negocio,
                                       const Venta& venta) const;

    // The given records; else, for a sale with lines, those of the order loaded for editing; none when
    // there are no lines or loading fails.
    static std::optional<DraftsPorDetalle> hidratarDraftsSiFaltan(const WhatsAppContexto& contexto, const Venta& venta,
                                                                  const DraftsPorDetalle* drafts);

    // The phone's digits, with Mexico's 52 in front of a 10-digit number.
    static QString telefonoWhatsApp(const QString& telefono);

private:
    core::EnlacesExternos _enlaces;
};

} // namespace korvel::domain
