#pragma once

#include <QString>

#include <optional>

namespace korvel::domain {

// The orders board's channels, stored by member name in a column's "canal".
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

// A board column's sub-filter, stored by member name in "subFiltro".
enum class SubFiltroModalidad {
    todos,
    mostrador,
    mesas,
    envio,
    retiro,
    hoy,
};

// A board column's business line, stored by member name in "giro".
enum class FiltroGiroColumna {
    todos,
    productos,
    autolavado,
    barberia,
    aGranel,
};

QString name(PedidosTab value);
QString name(SubFiltroModalidad value);
QString name(FiltroGiroColumna value);
// Exact member names; nullopt for anything else (the caller picks its fallback).
std::optional<PedidosTab> pedidosTabFromName(const QString& name);
std::optional<SubFiltroModalidad> subFiltroModalidadFromName(const QString& name);
std::optional<FiltroGiroColumna> filtroGiroColumnaFromName(const QString& name);

} // namespace korvel::domain
