/*
 * Opens the support chat by building a link with the message and handing it to the opener if that
 * can open it.
 */
#include "app/presentation/screens/auth/aviso_acceso_servicios.h"

#include <QUrl>

namespace korvel::ui {

void AvisoAccesoServicios::abrirSoporte(const QString& mensaje) const {
    if (!enlaces || whatsappSoporte.isEmpty()) {
        return;
    }
    const QUrl url(enlacesExternos.clickToChat(whatsappSoporte, mensaje), QUrl::StrictMode);
    if (enlaces->canOpen(url)) {
        enlaces->open(url);
    }
}

} // namespace korvel::ui
