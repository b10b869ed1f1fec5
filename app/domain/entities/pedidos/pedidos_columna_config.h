#pragma once

#include "app/domain/enums/pedidos_tab.h"

#include <QString>

#include "app/core/json/json.h"

#include <optional>

namespace korvel::domain {

// One column of the orders board: a filter over the day's orders. The board keeps the device's layout as
// a list of these maps in the local preferences.
struct PedidosColumnaConfig {
    QString id = QStringLiteral("col_default");
    std::optional<QString> tituloPersonalizado; // replaces the generated title when not blank
    PedidosTab canal = PedidosTab::pendientes;
    SubFiltroModalidad subFiltro = SubFiltroModalidad::todos;
    FiltroGiroColumna giro = FiltroGiroColumna::todos;
    bool soloPorCobrar = false;
    bool soloSinEntregar = false;
    std::optional<QString> filtroRepartidorNombre;

    QString tituloGenerado() const;

    static PedidosColumnaConfig fromJson(const core::json::Json& json);
    core::json::Json toJson() const;
};

} // namespace korvel::domain
