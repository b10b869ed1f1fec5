#include "app/data/datasources/remote/erp_lecturas.h"

#include "app/core/utils/traspaso.h"

#include <QThreadPool>

#include <deque>
#include <future>
#include <memory>
#include <optional>

namespace korvel::data {

namespace {

QThreadPool& lectoresDePaginas() {
    static QThreadPool pool;
    static const bool listo = [] {
        pool.setMaxThreadCount(kPaginasAdelantadas);
        pool.setObjectName(QStringLiteral("lectores-de-paginas"));
        return true;
    }();
    (void)listo;
    return pool;
}

// A page asked ahead: its answer to read on the caller's thread, or the rows it held when a reader read it.
struct Adelantada {
    std::optional<platform::HttpResponse> respuesta;
    long long filas = 0;
};

} // namespace

std::size_t leerPaginas(const std::function<platform::BackendQuery(int desde)>& pagina,
                        const std::function<long long(std::size_t n, const platform::HttpResponse&)>& leer,
                        bool enLectores) {
    std::deque<std::future<Adelantada>> adelantadas;
    // Every page still on its way is waited for before leaving, a fault included: none outlives this call
    // (nor what `leer` writes to).
    struct Espera {
        std::deque<std::future<Adelantada>>& paginas;
        ~Espera() {
            for (auto& p : paginas) {
                if (p.valid()) {
                    p.wait();
                }
            }
        }
    } espera{adelantadas};
    std::size_t pedidas = 0;
    const auto pedir = [&] {
        const std::size_t n = pedidas++;
        auto tarea = std::make_shared<std::packaged_task<Adelantada()>>(
            [consulta = pagina(static_cast<int>(n) * kFilasPorPagina), n, enLectores, &leer] {
                Adelantada hecha;
                hecha.respuesta = consulta.fetch();
                if (enLectores) {
                    hecha.filas = leer(n, *hecha.respuesta);
                    hecha.respuesta.reset();
                }
                return hecha;
            });
        adelantadas.push_back(tarea->get_future());
        core::enHilos(&lectoresDePaginas(), [tarea] { (*tarea)(); });
    };
    std::size_t n = pedidas++;
    platform::HttpResponse primera = pagina(0).fetch();
    // A full page says so before it is read (its range), so the next ones are asked while it is read.
    if (platform::BackendQuery::rowCountOf(primera) == kFilasPorPagina) {
        while (adelantadas.size() < kPaginasAdelantadas) {
            pedir();
        }
    }
    long long filas = leer(n, primera);
    while (filas >= kFilasPorPagina) {
        if (adelantadas.empty()) {
            // The backend did not say how many rows the last page held: one page after the other.
            n = pedidas++;
            const platform::HttpResponse respuesta = pagina(static_cast<int>(n) * kFilasPorPagina).fetch();
            filas = leer(n, respuesta);
            continue;
        }
        ++n;
        Adelantada hecha = adelantadas.front().get();
        adelantadas.pop_front();
        if ((hecha.respuesta ? platform::BackendQuery::rowCountOf(*hecha.respuesta) : hecha.filas) == kFilasPorPagina) {
            pedir();
        }
        filas = hecha.respuesta ? leer(n, *hecha.respuesta) : hecha.filas;
    }
    return n + 1;
}

} // namespace korvel::data
