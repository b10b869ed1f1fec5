/*
 * Hands an order's text to a WhatsApp chat or, when the link does not open, to the clipboard. Both
 * methods first complete the order's lines and then let the helper write the text. Links,
 * clipboard and notices come in through the context, where the notice callback may be unset.
 */
#include "app/presentation/utils/whatsapp_envio.h"

#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/platform/clipboard.h"
#include "app/platform/link_opener.h"

#include <QUrl>

namespace korvel::ui {

ResultadoEnvio WhatsAppEnvio::enviarNotificacionPedido(const WhatsAppContexto& contexto, bool esListo,
                                                       const domain::Negocio* negocio, const domain::Venta& venta,
                                                       const domain::DraftsPorDetalle* drafts) const {
    // Checked first, so without a usable phone no drafts are loaded and the clipboard keeps its
    // content.
    const QString telefono = domain::WhatsAppHelper::telefonoWhatsApp(venta.telefonoCliente.value_or(QString()));
    if (telefono.isEmpty()) {
        if (contexto.avisar) {
            contexto.avisar(kSinTelefono, TipoAviso::advertencia);
        }
        return ResultadoEnvio::sinTelefono;
    }
    const auto lineas = domain::WhatsAppHelper::hidratarDraftsSiFaltan(contexto.cargarDrafts, venta, drafts);
    const QString mensaje = _helper.formatearMensaje(lineas ? &*lineas : nullptr, esListo, negocio, venta);
    const QUrl enlace(_helper.enlaceChat(telefono, mensaje), QUrl::StrictMode);
    try {
        // Returning here keeps the clipboard untouched on success. A refusal by either call, or an
        // exception, leads to the copy below.
        if (contexto.links.canOpen(enlace) && contexto.links.open(enlace)) {
            return ResultadoEnvio::abierto;
        }
    } catch (...) {
        // Falls back to the clipboard below.
    }
    contexto.portapapeles.setText(mensaje);
    if (contexto.avisar) {
        contexto.avisar(kMensajeCopiado, TipoAviso::exito);
    }
    return ResultadoEnvio::copiado;
}

// Needs no phone and opens no link, so it also serves orders without a customer number.
void WhatsAppEnvio::copiarDatosPedido(const WhatsAppContexto& contexto, const domain::Negocio* negocio,
                                      const domain::Venta& venta, const domain::DraftsPorDetalle* drafts) const {
    const auto lineas = domain::WhatsAppHelper::hidratarDraftsSiFaltan(contexto.cargarDrafts, venta, drafts);
    contexto.portapapeles.setText(_helper.formatearResumenParaCopiar(lineas ? &*lineas : nullptr, negocio, venta));
    if (contexto.avisar) {
        contexto.avisar(kDatosCopiados, TipoAviso::exito);
    }
}

} // namespace korvel::ui
