/*
 * Stands in for the dashboard's data source with functions that a test installs. Each query takes
 * the lock, records the call, copies the matching function and releases the lock before running
 * the copy. A query whose function is not set returns an empty value. The counting methods take
 * the same lock, so a test can poll them while a query is still running on another thread.
 */
#pragma once

#include "app/domain/repositories/dashboard_repository.h"

#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace korvel::test {

// A dashboard repository whose answers the test sets; every call is counted and its arguments kept. A call
// may wait on a gate the test opens, to let a later call finish first.
class FakeDashboardRepository : public domain::DashboardRepository {
public:
    // The end comes before the start, in the order the query receives them. The entry is filled by
    // position, so both orders must stay in step.
    struct LlamadaGrafica {
        QDateTime fin;
        QDateTime inicio;
        QString rango;
    };

    domain::DashboardResumen getResumen(const QString& idNegocio, bool esFlotilla,
                                        const std::optional<QString>& idCorte) override {
        std::function<domain::DashboardResumen(const QString&, const std::optional<QString>&)> resumen;
        {
            std::lock_guard lock(mutex);
            // Counted before the answer runs, so the count rises even when the call is still
            // waiting or ends in an exception.
            ++llamadasResumen;
            negociosResumen.push_back(idNegocio);
            flotillaResumen = esFlotilla;
            // Running the function under the lock would block the other queries and the counters
            // while it waits. With its own copy, a waiting call is also unaffected when the test
            // installs another function.
            resumen = this->resumen;
        }
        if (!resumen) {
            return {};
        }
        return resumen(idNegocio, idCorte);
    }
    std::vector<domain::PuntoGrafica> getDatosGrafica(const QDateTime& fin, const QDateTime& inicio, const QString&,
                                                      const QString& rango) override {
        std::function<std::vector<domain::PuntoGrafica>(const QString&)> puntos;
        {
            std::lock_guard lock(mutex);
            llamadasGrafica.push_back({fin, inicio, rango});
            puntos = this->puntos;
        }
        return puntos ? puntos(rango) : std::vector<domain::PuntoGrafica>{};
    }
    domain::ResumenUltimos30Dias getResumenUltimos30Dias(const QString&) override {
        std::function<domain::ResumenUltimos30Dias()> treinta;
        {
            std::lock_guard lock(mutex);
            ++llamadas30Dias;
            treinta = this->treinta;
        }
        return treinta ? treinta() : domain::ResumenUltimos30Dias{};
    }
    std::vector<domain::ReporteProductoItem>
    getReporteProductosVendidos(const QDateTime& fin, const QDateTime& inicio, const QString& idNegocio,
                                const std::optional<QStringList>& categorias,
                                const std::optional<QStringList>& excluidos,
                                const std::optional<QStringList>& incluidos) override {
        std::function<std::vector<domain::ReporteProductoItem>()> reporte;
        {
            std::lock_guard lock(mutex);
            ++llamadasReporte;
            // The query receives the end first but the record starts with inicio. Both are dates,
            // so a swap here would compile unnoticed.
            consultasReporte.push_back({inicio, fin, idNegocio, categorias, excluidos, incluidos});
            reporte = this->reporte;
        }
        return reporte ? reporte() : std::vector<domain::ReporteProductoItem>{};
    }

    int resumenes() {
        std::lock_guard lock(mutex);
        return llamadasResumen;
    }
    int graficas() {
        std::lock_guard lock(mutex);
        return static_cast<int>(llamadasGrafica.size());
    }
    int treintas() {
        std::lock_guard lock(mutex);
        return llamadas30Dias;
    }

    // Guards the records and the installed functions during a query. Tests assign the functions
    // directly, before starting the load that uses them.
    std::mutex mutex;
    std::function<domain::DashboardResumen(const QString&, const std::optional<QString>&)> resumen;
    std::function<std::vector<domain::PuntoGrafica>(const QString&)> puntos;
    std::function<domain::ResumenUltimos30Dias()> treinta;
    std::function<std::vector<domain::ReporteProductoItem>()> reporte;
    int llamadasResumen = 0;
    int llamadas30Dias = 0;
    int llamadasReporte = 0;
    struct ConsultaReporte {
        QDateTime inicio;
        QDateTime fin;
        QString idNegocio;
        std::optional<QStringList> categorias;
        std::optional<QStringList> excluidos;
        std::optional<QStringList> incluidos;
    };
    std::vector<ConsultaReporte> consultasReporte;
    // Returns a copy, which stays valid after the lock is released, or nothing when no report was
    // asked for.
    std::optional<ConsultaReporte> ultimaConsulta() {
        std::lock_guard lock(mutex);
        return consultasReporte.empty() ? std::nullopt : std::optional(consultasReporte.back());
    }
    bool flotillaResumen = false;
    std::vector<QString> negociosResumen;
    std::vector<LlamadaGrafica> llamadasGrafica;
};

} // namespace korvel::test
