#pragma once

#include "app/core/json/json.h"
#include "app/platform/backend/backend_query.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

namespace korvel::data {

// Rows per request of a whole-table read; the backend may cap a page, so the read ends at the first short one.
inline constexpr int kFilasPorPagina = 1000;

// Pages asked ahead of the one being read, on reader threads that stay between pages (each keeps its connection).
inline constexpr int kPaginasAdelantadas = 5;

// Sends `pagina(desde)` for desde = 0, kFilasPorPagina, ... and has `leer(n, answer)` read page n, which gives
// how many rows it held; ends after the first page that held fewer than kFilasPorPagina. While a full page is
// read, the next ones are already on their way. `leer` runs on the caller's thread in page order, or with
// `enLectores` on the reader threads, several pages at once. A fault of a page is thrown when its turn comes and
// a page asked past the end is dropped; none is still being read when this returns. `pagina` is called on the
// caller's thread only. Gives how many pages the read holds (the last one short); pages past them were read
// by `leer` and are not part of it.
std::size_t leerPaginas(const std::function<platform::BackendQuery(int desde)>& pagina,
                        const std::function<long long(std::size_t n, const platform::HttpResponse&)>& leer,
                        bool enLectores = false);

// Reads every row of the query `consulta()` builds (with a total order, so pages neither skip nor repeat a row),
// page by page, handing each to `porFila` on the caller's thread, in order.
template <typename Consulta, typename PorFila>
void leerPorPaginas(Consulta consulta, PorFila porFila) {
    leerPaginas([&](int desde) { return consulta().range(desde, desde + kFilasPorPagina - 1); },
                [&](std::size_t, const platform::HttpResponse& respuesta) {
                    // Row by row as the page is read: a page is never held as one document beside its entities.
                    return platform::BackendQuery::rowsOf(
                        respuesta, [&](core::json::Json&& fila) { porFila(std::as_const(fila)); });
                });
}

// The same read, each row made its entity by `convertir` (called on any thread, several at once) as its page
// arrives: the pages are read side by side and the entities given in order.
template <typename Fila, typename Consulta, typename Convertir>
std::vector<Fila> leerFilasPorPaginas(Consulta consulta, Convertir convertir) {
    std::mutex guarda;
    std::vector<std::vector<Fila>> paginas;
    const std::size_t validas = leerPaginas(
        [&](int desde) { return consulta().range(desde, desde + kFilasPorPagina - 1); },
        [&](std::size_t n, const platform::HttpResponse& respuesta) {
            std::vector<Fila> filas;
            const long long leidas = platform::BackendQuery::rowsOf(
                respuesta, [&](core::json::Json&& fila) { filas.push_back(convertir(std::as_const(fila))); });
            std::lock_guard lock(guarda);
            if (paginas.size() <= n) {
                paginas.resize(n + 1);
            }
            paginas[n] = std::move(filas);
            return leidas;
        },
        true);
    // A page asked past the end holds rows only when some were added meanwhile: the read ended before it.
    paginas.resize(std::min(paginas.size(), validas));
    std::size_t total = 0;
    for (const auto& p : paginas) {
        total += p.size();
    }
    std::vector<Fila> todas;
    todas.reserve(total);
    for (auto& p : paginas) {
        std::move(p.begin(), p.end(), std::back_inserter(todas));
    }
    return todas;
}

} // namespace korvel::data
