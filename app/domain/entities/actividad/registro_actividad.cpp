/*
 * Turns the stored authorisation code into the Spanish label for display by exact, case-sensitive
 * comparison, so "PIN" does not match "pin". An absent code is treated as empty text and reaches
 * the final fallback.
 */
#include "app/domain/entities/actividad/registro_actividad.h"

namespace korvel::domain {

QString RegistroActividad::metodoAutorizacionLegible() const {
    const QString metodo = metodoAutorizacion.value_or(QString());
    if (metodo == u"pin") {
        return QStringLiteral("PIN Administrador");
    }
    if (metodo == u"pin_cajero") {
        return QStringLiteral("PIN Cajero (Informativo)");
    }
    if (metodo == u"remoto") {
        return QStringLiteral("Autorización Remota (Notificación)");
    }
    if (metodo == u"admin_directo") {
        return QStringLiteral("Admin Directo");
    }
    if (metodo == u"sistema") {
        return QStringLiteral("Sistema Automático");
    }
    return QStringLiteral("No especificado");
}

} // namespace korvel::domain
