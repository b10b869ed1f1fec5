#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/kds/ticket_kds.h"

#include <QStringList>

#include <optional>
#include <string_view>
#include <vector>

namespace korvel::domain {

// What a kitchen station (or a cook's own filter) sees of the tickets: the lines it prepares, tickets left
// without lines dropped. The filter is `EstacionCocina::toFiltroKdsMap` or an employee's `filtroKds`.
// No filter or a whole-menu one gives the tickets unchanged; a station-bound filter ("id_cocina") with no
// categories and no products sees nothing. The input is never changed.
std::vector<TicketKds> filtrarTicketsPorCocina(const std::vector<TicketKds>& tickets,
                                               const std::optional<core::json::Json>& filtro);

// Whether a station of that filter prepares the line.
bool cocinaPreparaItem(const ItemKds& item, const QStringList& categorias, const QStringList& productos,
                       bool ligadaAEstacion);

// The texts of a filter's list entry ("categorias", "productos"); empty when absent or not a list.
QStringList textosDeFiltro(const core::json::Json& filtro, std::string_view clave);

// A cook's or a station's filter as typed values; a missing filter or one that is no map reads as the defaults.
struct FiltroKdsLeido {
    // Only the boolean true.
    bool todoElMenu = false;
    // The station the filter is bound to; empty when none.
    QString idCocina;
    // The lists' entries as text forms; an entry that is no list stops the reading there (what was read stays).
    QStringList categorias;
    QStringList productos;
};
FiltroKdsLeido leerFiltroKds(const std::optional<core::json::Json>& filtro);

// The station's own ticket text for a product (the filter's "textos_comanda_productos"), trimmed; none when the
// filter has no such text or it is blank.
std::optional<QString> textoComandaProducto(const std::optional<core::json::Json>& filtro, const QString& idProducto);

inline const QString kSinCategoria = QStringLiteral("__sin_categoria__");

} // namespace korvel::domain
