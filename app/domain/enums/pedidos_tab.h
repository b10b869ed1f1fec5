#pragma once

#include <QString>

#include <optional>

namespace korvel::domain {

// Channels of the orders board; stored by member name.
enum class PedidosTab {
    todos,
    local,
    llevar,
    agenda,
    mesas,
    envios,
    paraLlevar,
    mostrador,
    pendientes,
    porCobrar,
    completados,
};

// Sub-filter of a board column's channel; stored by member name.
enum class SubFiltroModalidad {
    todos,
    mostrador,
    mesas,
    envio,
    retiro,
    hoy,
};

// Business line of a board column; stored by member name.
enum class FiltroGiroColumna {
    todos,
    productos,
    autolavado,
    barberia,
    aGranel,
};

QString toWire(PedidosTab value);
QString toWire(SubFiltroModalidad value);
QString toWire(FiltroGiroColumna value);

// Exact member name, else absent.
std::optional<PedidosTab> pedidosTabFromWire(const QString& text);
std::optional<SubFiltroModalidad> subFiltroModalidadFromWire(const QString& text);
std::optional<FiltroGiroColumna> filtroGiroColumnaFromWire(const QString& text);

// Labels shown in column titles.
QString etiqueta(PedidosTab value);
QString etiqueta(SubFiltroModalidad value);
QString etiqueta(FiltroGiroColumna value);

} // namespace korvel::domain
