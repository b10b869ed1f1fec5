/*
 * Answers who is acting, for which business, with which register and with which print preference,
 * from the sources bundled in ServiciosDialogosCredito. Nothing is cached, so each call reflects
 * the current session, and an unset source leads to a fallback or an empty result.
 */
#include "app/presentation/screens/cuentas_por_cobrar/widgets/servicios_dialogos_credito.h"

#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/cortes_caja_provider.h"

namespace korvel::ui {

QString ActorCredito::rolMiembro() const {
    return rol ? domain::memberName(*rol) : QStringLiteral("cajero");
}

ActorCredito actorCredito(const ServiciosDialogosCredito& s) {
    ActorCredito a;
    const auto operador = s.autorizacion.operadorActivo ? s.autorizacion.operadorActivo() : std::nullopt;
    const auto perfil = s.perfil ? s.perfil() : std::nullopt;
    // Role, id and name come from one source. An operator with a blank name keeps it blank rather
    // than borrowing the profile's.
    if (operador) {
        a.rol = operador->rol;
        a.id = operador->id;
        a.nombre = operador->nombre.trimmed();
    } else if (perfil) {
        a.rol = perfil->rol;
        a.id = perfil->id;
        a.nombre = perfil->nombre.trimmed();
    }
    // An empty optional equals no role, so without operator or profile this stays false.
    a.esAdministrador = a.rol == domain::UserRole::admin || a.rol == domain::UserRole::superAdmin;
    return a;
}

QString idNegocioCredito(const ServiciosDialogosCredito& s) {
    if (s.autorizacion.idNegocioActivo) {
        // An active id that is present but empty counts as missing and falls through to the
        // profile's.
        if (const auto id = s.autorizacion.idNegocioActivo(); id && !id->isEmpty()) {
            return *id;
        }
    }
    if (s.autorizacion.idNegocioPerfil) {
        if (const auto id = s.autorizacion.idNegocioPerfil(); id && !id->isEmpty()) {
            return *id;
        }
    }
    return {};
}

QString nombreNegocioCredito(const ServiciosDialogosCredito& s) {
    const QString nombre = s.nombreNegocio ? s.nombreNegocio().trimmed() : QString();
    return nombre.isEmpty() ? QStringLiteral("Korvel") : nombre;
}

std::optional<domain::CorteCaja> corteDeEstaTerminal(const ServiciosDialogosCredito& s, const ActorCredito& actor) {
    return s.cortes ? s.cortes->getCorteOperativoParaRol(actor.esAdministrador) : std::nullopt;
}

bool leerImpresion(const ServiciosDialogosCredito& s, const QString& clave) {
    // True also when there is no preference store.
    return !s.preferencias || s.preferencias->getBool(clave).value_or(true);
}

void guardarImpresion(const ServiciosDialogosCredito& s, const QString& clave, bool imprimir) {
    if (s.preferencias) {
        s.preferencias->setBool(clave, imprimir);
    }
}

} // namespace korvel::ui
