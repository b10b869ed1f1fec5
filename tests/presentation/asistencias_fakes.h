/*
 * Keeps each repository's data in ordinary members behind a mutex, so a test can set answers and
 * read counters while a worker thread makes the calls. Failure flags turn a call into a thrown
 * runtime_error, as a lost connection would. A check-in can also be held: the test calls
 * retener(), starts the action, looks at the waiting state and then calls soltar().
 */
#pragma once

// In-memory repositories for the attendance screens' tests: a staff list, a week of rows that corrections upsert
// into, check-ins answered with the reply a test sets (held back on request), and the ERP settings.

#include "app/domain/repositories/asistencias_repository.h"
#include "app/domain/repositories/empleados_repository.h"
#include "app/domain/repositories/erp_configuracion_repository.h"

#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <stdexcept>

namespace korvel::test {

// The write methods do nothing, so the list changes only through cambiar().
class PersonalEnMemoria : public domain::EmpleadosRepository {
public:
    explicit PersonalEnMemoria(std::vector<domain::Empleado> lista) : _lista(std::move(lista)) {}
    std::vector<domain::Empleado> getEmpleados(const QString&) override {
        std::lock_guard lock(_mutex);
        return _lista;
    }
    // Takes no lock of its own: getEmpleados() locks the same mutex, and a std::mutex cannot be
    // locked twice by one thread.
    std::vector<domain::Empleado> refreshEmpleados(const QString& id) override { return getEmpleados(id); }
    // The next load gives this list (an employee who left, say).
    void cambiar(std::vector<domain::Empleado> lista) {
        std::lock_guard lock(_mutex);
        _lista = std::move(lista);
    }
    void guardarEmpleado(const domain::Empleado&, const QString&) override {}
    void darDeBajaEmpleado(const QString&, const QString&) override {}
    void actualizarEstadoAcceso(const QString&, bool, const std::optional<QString>&) override {}

private:
    std::mutex _mutex;
    std::vector<domain::Empleado> _lista;
};

// Saved corrections go into the rows that later loads read, while batches are only recorded.
// Check-ins leave the rows alone and just return the prepared reply.
class AsistenciasEnMemoria : public domain::AsistenciasRepository {
public:
    using Json = core::json::Json;

    std::vector<domain::AsistenciaEmpleado> getAsistenciasPorRango(const QString&, const QDate& desde,
                                                                   const QDate& hasta,
                                                                   const std::optional<QString>&) override {
        std::lock_guard lock(_mutex);
        // Counted before the failure check, so failed loads appear in cargasHechas() too.
        ++cargas;
        if (fallaCarga) {
            throw std::runtime_error("sin red");
        }
        std::vector<domain::AsistenciaEmpleado> dentro;
        for (const auto& f : filas) {
            // Both ends belong to the range and the time of day is ignored. The employee filter is
            // not applied.
            if (f.fecha.date() >= desde && f.fecha.date() <= hasta) {
                dentro.push_back(f);
            }
        }
        return dentro;
    }
    Json registrarChecado(const QString& idEmpleado, const QString&, const QString& metodo) override {
        // A unique_lock, because the wait below has to release the mutex; otherwise soltar() could
        // never get in to end it.
        std::unique_lock lock(_mutex);
        // Noted before the wait, so a test can see that the call has arrived while it is still
        // held.
        llamadas << idEmpleado + "/" + metodo;
        // After ten seconds the call goes on even if nobody released it, so a forgotten soltar()
        // cannot hang the run.
        _cv.wait_for(lock, std::chrono::seconds(10), [this] { return !_retenido; });
        // Read after the wait, so the reply may be changed while the call is held. A null reply
        // stands for no connection.
        if (respuesta.is_null()) {
            throw std::runtime_error("sin red");
        }
        return respuesta;
    }
    // Not affected by retener(), and a null reply is returned as it is instead of throwing.
    Json registrarChecadoPorPinOQr(const QString&, const QString& metodo, const QString& valor) override {
        std::lock_guard lock(_mutex);
        llamadas << metodo + ":" + valor;
        return respuesta;
    }
    void vincularIdChecadorExterno(const QString&, const QString&, const QString&) override {}
    void enrolarHuella(const QString&, const QString&, const QString&) override {}
    domain::AsistenciaEmpleado guardarAsistenciaManual(const domain::AsistenciaEmpleado& a) override {
        std::lock_guard lock(_mutex);
        // Fails before anything changes, so rows and counters stay as they were.
        if (fallaGuardado) {
            throw std::runtime_error("sin red");
        }
        ++guardados;
        domain::AsistenciaEmpleado guardada = a;
        // The counter has already gone up, so a new row on the first save becomes "nueva-1". A row
        // that has an id keeps it.
        if (guardada.idAsistencia.isEmpty()) {
            guardada.idAsistencia = QStringLiteral("nueva-%1").arg(guardados);
        }
        // Employee and day form the key: saving a second row for the same person on the same date
        // replaces the first, even if the ids differ.
        std::erase_if(filas, [&](const domain::AsistenciaEmpleado& f) {
            return f.idEmpleado == a.idEmpleado && f.fecha.date() == a.fecha.date();
        });
        filas.push_back(guardada);
        ultimaGuardada = guardada;
        return guardada;
    }
    int guardarAsistenciasLote(const std::vector<domain::AsistenciaEmpleado>& lote) override {
        std::lock_guard lock(_mutex);
        if (fallaGuardado) {
            throw std::runtime_error("sin red");
        }
        // Stored apart from the rows, so a later load does not show the batch.
        lotes.push_back(lote);
        return int(lote.size());
    }

    void retener() {
        std::lock_guard lock(_mutex);
        _retenido = true;
    }
    void soltar() {
        {
            // The inner block drops the lock before the notification, so a woken thread can take
            // it at once.
            std::lock_guard lock(_mutex);
            _retenido = false;
        }
        _cv.notify_all();
    }
    QStringList llamadasHechas() {
        std::lock_guard lock(_mutex);
        return llamadas;
    }
    int cargasHechas() {
        std::lock_guard lock(_mutex);
        return cargas;
    }

    // Set before the provider works, or under the lock of the calls above.
    std::vector<domain::AsistenciaEmpleado> filas;
    Json respuesta =
        Json{{"ok", true}, {"tipo_checado", "entrada"}, {"estado_entrada", "puntual"}, {"hora_entrada", "09:00:12"}};
    bool fallaCarga = false;
    bool fallaGuardado = false;
    int guardados = 0;
    std::optional<domain::AsistenciaEmpleado> ultimaGuardada;
    std::vector<std::vector<domain::AsistenciaEmpleado>> lotes;

private:
    std::mutex _mutex;
    std::condition_variable _cv;
    bool _retenido = false;
    QStringList llamadas;
    int cargas = 0;
};

class ConfiguracionEnMemoria : public domain::ErpConfiguracionRepository {
public:
    domain::ErpConfiguracion getConfiguracion(const QString& idNegocio) override {
        std::lock_guard lock(mutex);
        // Until something is saved the defaults for the given business are returned; afterwards
        // the saved settings come back whatever id is asked for.
        return guardada.value_or(domain::ErpConfiguracion::porDefecto(idNegocio));
    }
    domain::ConfiguracionGuardada guardarConfiguracion(const domain::ErpConfiguracion& c) override {
        std::lock_guard lock(mutex);
        if (falla) {
            throw std::runtime_error("sin red");
        }
        ++guardados;
        guardada = c;
        // The test fills omitidas beforehand to act out a save that left some fields out.
        return {c, omitidas};
    }
    void reiniciarPeriodoNomina(int, const QDateTime&, const QString&, bool) override {}

    // Public, so a test can lock it while reading or changing the fields below.
    std::mutex mutex;
    std::optional<domain::ErpConfiguracion> guardada;
    QStringList omitidas;
    bool falla = false;
    int guardados = 0;
};

} // namespace korvel::test
