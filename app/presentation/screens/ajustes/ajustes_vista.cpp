/*
 * Decides, without widgets or stored state, which view a pair of roles gets and which sections
 * that view lists; the hub calls the first function and feeds its result to the second.
 */
#include "app/presentation/screens/ajustes/ajustes_vista.h"

namespace korvel::ui {

VistaAjustes vistaAjustesPara(std::optional<domain::UserRole> rolOperador, std::optional<domain::UserRole> rolPerfil) {
    // An active operator hides the profile entirely: a non-administrator operator on an
    // administrator's profile gets the staff view.
    const std::optional<domain::UserRole> rol = rolOperador ? rolOperador : rolPerfil;
    const bool administra = rol && (*rol == domain::UserRole::admin || *rol == domain::UserRole::superAdmin);
    return administra ? VistaAjustes::administrador : VistaAjustes::personal;
}

std::vector<SeccionAjustes> seccionesAjustes(VistaAjustes vista) {
    using P = PiezaAjustes;
    // Shared by both views, always first and last, so an edit here changes both. The order in
    // these lists is the order on screen.
    const SeccionAjustes pantalla{QStringLiteral("PANTALLA Y VISUALIZACIÓN"), {P::escalado, P::inicioWindows}};
    const SeccionAjustes acerca{QStringLiteral("ACERCA DE"), {P::acercaDe}};
    if (vista == VistaAjustes::personal) {
        return {pantalla, {QStringLiteral("OPERACIÓN E IMPRESIÓN DEL EQUIPO"), {P::tarjetaRol}}, acerca};
    }
    return {pantalla,
            {QStringLiteral("GENERAL"), {P::modulos, P::qrMesas}},
            {QStringLiteral("NOTIFICACIONES"), {P::notificacionesEscritorio, P::sonidoPedidos}},
            {QStringLiteral("HARDWARE"), {P::impresoras}},
            {QStringLiteral("CUENTA"), {P::google, P::telefono, P::terminalesVinculadas, P::eliminarCuenta}},
            {QStringLiteral("SOPORTE Y DIAGNÓSTICO"), {P::diagnostico}},
            acerca};
}

} // namespace korvel::ui
