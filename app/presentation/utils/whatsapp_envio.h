#pragma once

#include "app/domain/services/whatsapp_helper.h"

#include <QString>

#include <functional>

namespace korvel::platform {
class Clipboard;
class LinkOpener;
} // namespace korvel::platform

namespace korvel::ui {

enum class TipoAviso {
    advertencia, // orange snack bar
    exito,       // green snack bar
};

// What a screen lends to act: the link opener, the clipboard, a loader of an order's line records
// (blocking; may throw) and the snack bar. `avisar` may be empty when the screen has closed.
struct WhatsAppContexto {
    platform::LinkOpener& links;
    platform::Clipboard& portapapeles;
    domain::CargadorDrafts cargarDrafts;
    std::function<void(const QString& texto, TipoAviso tipo)> avisar;
};

enum class ResultadoEnvio {
    sinTelefono,
    abierto,
    copiado,
};

// Sends what the domain's WhatsAppHelper composes: opens click-to-chat on the customer's number, falling
// back to the clipboard, or copies the summary. Runs on the GUI thread; the line records are loaded
// through the context when none are given (a backend call: load them on a worker first when that matters).
class WhatsAppEnvio {
public:
    explicit WhatsAppEnvio(domain::WhatsAppHelper helper = domain::WhatsAppHelper()) : _helper(std::move(helper)) {}

    static inline const QString kSinTelefono =
        QStringLiteral("El pedido no cuenta con número de teléfono registrado del cliente.");
    static inline const QString kMensajeCopiado =
        QStringLiteral("Mensaje copiado al portapapeles. Pégalo en WhatsApp.");
    static inline const QString kDatosCopiados = QStringLiteral("Datos del pedido copiados al portapapeles.");

    ResultadoEnvio enviarNotificacionPedido(const WhatsAppContexto& contexto, bool esListo,
                                            const domain::Negocio* negocio, const domain::Venta& venta,
                                            const domain::DraftsPorDetalle* drafts = nullptr) const;
    void copiarDatosPedido(const WhatsAppContexto& contexto, const domain::Negocio* negocio, const domain::Venta& venta,
                           const domain::DraftsPorDetalle* drafts = nullptr) const;

private:
    domain::WhatsAppHelper _helper;
};

} // namespace korvel::ui
