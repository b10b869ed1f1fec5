#include "app/presentation/screens/pedidos/widgets/lista/pedidos_etiquetas.h"

namespace korvel::ui::pedidos_etiquetas {

using domain::FiltroGiroColumna;
using domain::PedidosTab;
using domain::SubFiltroModalidad;

Apariencia canal(PedidosTab tab) {
    const QString etiqueta = domain::etiqueta(tab);
    switch (tab) {
    case PedidosTab::todos:
        return {etiqueta, QColor(0x1E, 0x40, 0xAF), "apps"};
    case PedidosTab::local:
        return {etiqueta, QColor(0x02, 0x84, 0xC7), "storefront"};
    case PedidosTab::llevar:
        return {etiqueta, QColor(0xEA, 0x58, 0x0C), "shopping_bag"};
    case PedidosTab::agenda:
        return {etiqueta, QColor(0xD9, 0x77, 0x06), "event"};
    case PedidosTab::mesas:
        return {etiqueta, QColor(0x15, 0x80, 0x3D), "table_restaurant"};
    case PedidosTab::envios:
        return {etiqueta, QColor(0x7C, 0x3A, 0xED), "local_shipping"};
    case PedidosTab::paraLlevar:
        return {etiqueta, QColor(0xEA, 0x58, 0x0C), "shopping_bag"};
    case PedidosTab::mostrador:
        return {etiqueta, QColor(0x02, 0x84, 0xC7), "point_of_sale"};
    case PedidosTab::pendientes:
        return {etiqueta, QColor(0x1E, 0x40, 0xAF), "pending_actions"};
    case PedidosTab::porCobrar:
        return {etiqueta, QColor(0xD9, 0x77, 0x06), "payments"};
    case PedidosTab::completados:
        return {etiqueta, QColor(0x04, 0x78, 0x57), "task_alt"};
    }
    return {etiqueta, QColor(0x1E, 0x40, 0xAF), "apps"};
}

Apariencia tipoServicio(pedidos::FiltroTipoServicio tipo) {
    switch (tipo) {
    case pedidos::FiltroTipoServicio::todos:
        return {QStringLiteral("Todos"), QColor(0x1E, 0x29, 0x3B), "apps"};
    case pedidos::FiltroTipoServicio::productos:
        return {QStringLiteral("Productos"), QColor(0x0D, 0x94, 0x88), "restaurant"};
    case pedidos::FiltroTipoServicio::autolavado:
        return {QStringLiteral("Autolavado"), QColor(0x02, 0x84, 0xC7), "local_car_wash"};
    case pedidos::FiltroTipoServicio::barberia:
        return {QStringLiteral("Barbería"), QColor(0x7C, 0x3A, 0xED), "content_cut"};
    }
    return {QStringLiteral("Todos"), QColor(0x1E, 0x29, 0x3B), "apps"};
}

Apariencia giro(FiltroGiroColumna g) {
    switch (g) {
    case FiltroGiroColumna::todos:
        return {QStringLiteral("Todos"), QColor(0x1E, 0x29, 0x3B), "apps"};
    case FiltroGiroColumna::productos:
        return {QStringLiteral("Productos"), QColor(0x0D, 0x94, 0x88), "restaurant"};
    case FiltroGiroColumna::autolavado:
        return {QStringLiteral("Autolavado"), QColor(0x02, 0x84, 0xC7), "local_car_wash"};
    case FiltroGiroColumna::barberia:
        return {QStringLiteral("Barbería"), QColor(0x7C, 0x3A, 0xED), "content_cut"};
    case FiltroGiroColumna::aGranel:
        return {QStringLiteral("A granel"), QColor(0x92, 0x40, 0x0E), "scale"};
    }
    return {QStringLiteral("Todos"), QColor(0x1E, 0x29, 0x3B), "apps"};
}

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

std::vector<ChipModalidad> chipsModalidad(PedidosTab tab) {
    switch (tab) {
    case PedidosTab::local:
        return {{QStringLiteral("Todos"), SubFiltroModalidad::todos, QColor(0x47, 0x55, 0x69)},
                {QStringLiteral("Mostrador"), SubFiltroModalidad::mostrador, QColor(0x02, 0x84, 0xC7)},
                {QStringLiteral("Mesas"), SubFiltroModalidad::mesas, QColor(0x15, 0x80, 0x3D)}};
    case PedidosTab::llevar:
        return {{QStringLiteral("Todos"), SubFiltroModalidad::todos, QColor(0x47, 0x55, 0x69)},
                {QStringLiteral("Envío"), SubFiltroModalidad::envio, QColor(0x7C, 0x3A, 0xED)},
                {QStringLiteral("Retiro"), SubFiltroModalidad::retiro, QColor(0xEA, 0x58, 0x0C)}};
    case PedidosTab::agenda:
        return {{QStringLiteral("Hoy"), SubFiltroModalidad::hoy, QColor(0xD9, 0x77, 0x06)},
                {QStringLiteral("Todos"), SubFiltroModalidad::todos, QColor(0xB4, 0x53, 0x09)}};
    default:
        return {};
    }
}

core::MaterialIcon iconoTipo(const domain::Venta& venta) {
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
    static const std::vector<PedidosTab> canales = {PedidosTab::pendientes, PedidosTab::local, PedidosTab::llevar,
                                                    PedidosTab::agenda, PedidosTab::completados};
    return canales;
}

} // namespace korvel::ui::pedidos_etiquetas
