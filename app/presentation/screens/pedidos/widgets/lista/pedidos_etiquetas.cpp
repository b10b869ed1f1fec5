/*
 * Maps the board's enum values to the label, tone and icon they are shown with. The functions
 * depend on nothing but their argument and keep no state, apart from the fixed channel list, which
 * is built once. Switches that name each value have no default; a return after them covers a value
 * outside the enum. A tone may be shared by several entries, so the tone alone does not identify a
 * channel.
 */
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_etiquetas.h"
#include "app/core/theme/theme_roles.h"

namespace korvel::ui::pedidos_etiquetas {

using domain::FiltroGiroColumna;
using domain::PedidosTab;
using domain::SubFiltroModalidad;

// The label comes from the domain and only the tone and icon are chosen here, so renaming a
// channel is done there. `llevar` and `paraLlevar` look the same but for that label, while `local`
// and `mostrador` share the tone and differ in icon.
Apariencia canal(PedidosTab tab) {
    const QString etiqueta = domain::etiqueta(tab);
    switch (tab) {
    case PedidosTab::todos:
        return {etiqueta, theme::color(theme::Rol::primario), "apps"};
    case PedidosTab::local:
        return {etiqueta, theme::color(theme::Rol::cielo), "storefront"};
    case PedidosTab::llevar:
        return {etiqueta, theme::color(theme::Rol::naranjaFuerte), "shopping_bag"};
    case PedidosTab::agenda:
        return {etiqueta, theme::color(theme::Rol::avisoFuerte), "event"};
    case PedidosTab::mesas:
        return {etiqueta, theme::color(theme::Rol::exitoOscuro), "table_restaurant"};
    case PedidosTab::envios:
        return {etiqueta, theme::color(theme::Rol::violeta), "local_shipping"};
    case PedidosTab::paraLlevar:
        return {etiqueta, theme::color(theme::Rol::naranjaFuerte), "shopping_bag"};
    case PedidosTab::mostrador:
        return {etiqueta, theme::color(theme::Rol::cielo), "point_of_sale"};
    case PedidosTab::pendientes:
        return {etiqueta, theme::color(theme::Rol::primario), "pending_actions"};
    case PedidosTab::porCobrar:
        return {etiqueta, theme::color(theme::Rol::avisoFuerte), "payments"};
    case PedidosTab::completados:
        return {etiqueta, theme::color(theme::Rol::exitoTexto), "task_alt"};
    }
    return {etiqueta, theme::color(theme::Rol::primario), "apps"};
}

// Its four entries use the same labels, tones and icons as their namesakes in `giro`; a change to
// one needs the same change in the other to keep them alike.
Apariencia tipoServicio(pedidos::FiltroTipoServicio tipo) {
    switch (tipo) {
    case pedidos::FiltroTipoServicio::todos:
        return {QStringLiteral("Todos"), theme::color(theme::Rol::panelOscuro), "apps"};
    case pedidos::FiltroTipoServicio::productos:
        return {QStringLiteral("Productos"), theme::color(theme::Rol::turquesa), "restaurant"};
    case pedidos::FiltroTipoServicio::autolavado:
        return {QStringLiteral("Autolavado"), theme::color(theme::Rol::cielo), "local_car_wash"};
    case pedidos::FiltroTipoServicio::barberia:
        return {QStringLiteral("Barbería"), theme::color(theme::Rol::violeta), "content_cut"};
    }
    return {QStringLiteral("Todos"), theme::color(theme::Rol::panelOscuro), "apps"};
}

Apariencia giro(FiltroGiroColumna g) {
    switch (g) {
    case FiltroGiroColumna::todos:
        return {QStringLiteral("Todos"), theme::color(theme::Rol::panelOscuro), "apps"};
    case FiltroGiroColumna::productos:
        return {QStringLiteral("Productos"), theme::color(theme::Rol::turquesa), "restaurant"};
    case FiltroGiroColumna::autolavado:
        return {QStringLiteral("Autolavado"), theme::color(theme::Rol::cielo), "local_car_wash"};
    case FiltroGiroColumna::barberia:
        return {QStringLiteral("Barbería"), theme::color(theme::Rol::violeta), "content_cut"};
    case FiltroGiroColumna::aGranel:
        return {QStringLiteral("A granel"), theme::color(theme::Rol::avisoProfundo), "scale"};
    }
    return {QStringLiteral("Todos"), theme::color(theme::Rol::panelOscuro), "apps"};
}

// Only two entries have a longer text in the menu. The others reuse the short label, so a new
// business line needs no case here.
QString giroMenu(FiltroGiroColumna g) {
    switch (g) {
    case FiltroGiroColumna::todos:
        return QStringLiteral("Todos los giros");
    case FiltroGiroColumna::productos:
        return QStringLiteral("Restaurante / Productos");
    default:
        return giro(g).etiqueta;
    }
}

// The order of the list is the order of the chips. `local` and `llevar` start with the unfiltered
// chip, but `agenda` starts with today's orders and offers the unfiltered one second.
std::vector<ChipModalidad> chipsModalidad(PedidosTab tab) {
    switch (tab) {
    case PedidosTab::local:
        return {{QStringLiteral("Todos"), SubFiltroModalidad::todos, theme::color(theme::Rol::textoMedio)},
                {QStringLiteral("Mostrador"), SubFiltroModalidad::mostrador, theme::color(theme::Rol::cielo)},
                {QStringLiteral("Mesas"), SubFiltroModalidad::mesas, theme::color(theme::Rol::exitoOscuro)}};
    case PedidosTab::llevar:
        return {{QStringLiteral("Todos"), SubFiltroModalidad::todos, theme::color(theme::Rol::textoMedio)},
                {QStringLiteral("Envío"), SubFiltroModalidad::envio, theme::color(theme::Rol::violeta)},
                {QStringLiteral("Retiro"), SubFiltroModalidad::retiro, theme::color(theme::Rol::naranjaFuerte)}};
    case PedidosTab::agenda:
        return {{QStringLiteral("Hoy"), SubFiltroModalidad::hoy, theme::color(theme::Rol::avisoFuerte)},
                {QStringLiteral("Todos"), SubFiltroModalidad::todos, theme::color(theme::Rol::avisoTexto)}};
    default:
        // An empty list means that the channel has no second level of filtering.
        return {};
    }
}

core::MaterialIcon iconoTipo(const domain::Venta& venta) {
    // Pick-up is a subtype of `llevar`, so it has to be tested before the switch, which sees the
    // delivery type alone and would give the bag icon.
    if (venta.tipoEntrega == domain::TipoEntrega::llevar && venta.subTipoEntrega == QStringLiteral("pasa")) {
        return "directions_walk";
    }
    switch (venta.tipoEntrega) {
    case domain::TipoEntrega::local:
        return "restaurant";
    case domain::TipoEntrega::llevar:
        return "shopping_bag";
    case domain::TipoEntrega::domicilio:
        return "delivery_dining";
    case domain::TipoEntrega::agendar:
        return "event";
    }
    return "restaurant";
}

const std::vector<PedidosTab>& canalesFila() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and repeated calls copy nothing.
    static const std::vector<PedidosTab> canales = {PedidosTab::pendientes, PedidosTab::local, PedidosTab::llevar,
                                                    PedidosTab::agenda, PedidosTab::completados};
    return canales;
}

} // namespace korvel::ui::pedidos_etiquetas
