#pragma once

#include "app/core/json/json.h"
#include "app/platform/backend/backend_query.h"

#include <utility>

namespace korvel::data {

// Rows per request of a whole-table read; the backend may cap a page, so the read ends at the first short one.
inline constexpr int kFilasPorPagina = 1000;

// Reads every row of the query `consulta()` builds (with a total order, so pages neither skip nor repeat a row),
// page by page, handing each to `porFila`.
template <typename Consulta, typename PorFila>
void leerPorPaginas(Consulta consulta, PorFila porFila) {
    for (int desde = 0;; desde += kFilasPorPagina) {
        // Row by row as the page is read: a page is never held as one document beside its entities.
        const long long filas =
            consulta().range(desde, desde + kFilasPorPagina - 1).forEachRow([&](core::json::Json&& fila) {
                porFila(std::as_const(fila));
            });
        if (filas < kFilasPorPagina) {
            return;
        }
    }
}

} // namespace korvel::data
