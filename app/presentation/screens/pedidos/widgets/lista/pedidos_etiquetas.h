#pragma once

#include "app/core/theme/material_icon.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/enums/pedidos_tab.h"
#include "app/presentation/providers/pedidos/pedidos_vistas.h"

#include <QColor>
#include <QString>

#include <vector>

// The one table of the board's channels, business lines, service types and modality chips: label, tone and
// icon. The icons of the board are drawn with the closest Material icon to each named glyph; one icon stands
// for one channel or line everywhere.
namespace korvel::ui::pedidos_etiquetas {

struct Apariencia {
    QString etiqueta;
    QColor tono;
    core::MaterialIcon icono;
};

Apariencia canal(domain::PedidosTab tab);
Apariencia tipoServicio(pedidos::FiltroTipoServicio tipo);
// The short label (column button) and the menu's longer one.
Apariencia giro(domain::FiltroGiroColumna giro);
QString giroMenu(domain::FiltroGiroColumna giro);

struct ChipModalidad {
    QString etiqueta;
    domain::SubFiltroModalidad subFiltro;
    QColor color;
};
// The modality chips a channel offers (local, llevar, agenda), in order; none for the rest.
std::vector<ChipModalidad> chipsModalidad(domain::PedidosTab tab);

// The kind icon of an order: pick-up, or one per delivery kind.
core::MaterialIcon iconoTipo(const domain::Venta& venta);

// The five channel chips of the tabs row, in order.
const std::vector<domain::PedidosTab>& canalesFila();

} // namespace korvel::ui::pedidos_etiquetas
