#pragma once

#include "app/core/json/json.h"
#include "app/platform/backend/backend_query.h"

namespace korvel::data {

// Rows per request of a whole-table read; the backend may cap a page, so the read ends at the first short one.
inline constexpr int kFilasPorPagina = 1000;

// Reads every row of the query `consulta()` builds (with a total order, so pages neither skip nor repeat a row),
// page by page, handing each to `porFila`.
template <typename Consulta, typename PorFila>
void leerPorPaginas(Consulta consulta, PorFila porFila) {
    for (int desde = 0;; desde += kFilasPorPagina) {
        const core::json::Json filas = consulta().range(desde, desde + kFilasPorPagina - 1).execute();
        if (!filas.is_array()) {
            return;
        }
        for (const core::json::Json& fila : filas) {
            porFila(fila);
        }
        if (static_cast<int>(filas.size()) < kFilasPorPagina) {
            return;
        }
    }
}

} // namespace korvel::data
