/*
 * Keeps cash cuts, queue and movements in public fields that a test fills in and the code under
 * test reads through the repository interface. Those reads may come from worker threads, so one
 * mutex guards the shared lists and flags while the call counters are atomic. Setting falla makes
 * the two watch reads throw, and fallaMovimiento does the same for recording a movement. Opening
 * or closing a cut only returns a built object and leaves activos alone, so a test must change
 * activos itself for later reads to show it. The operations with no behaviour here return empty
 * results or do nothing.
 */
#pragma once

// A cash repository held in memory for the state holder's tests: open cuts, register state and queued cuts as
// the test sets them; movements recorded once per id.

#include "app/core/errors/korvel_exception.h"
#include "app/domain/repositories/cortes_caja_repository.h"
#include "app/platform/backend/backend_exception.h"

#include <QUuid>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>

namespace korvel::test {

// prueba marks a super administrator's test cut. The defaults give an open, regular cut of
// business "n1"; corteDePrueba("b", "u2", false, false) is the same but closed.
inline korvel::domain::CorteCaja corteDePrueba(const char* id, const char* usuario, bool prueba = false,
                                               bool abierto = true, const char* negocio = "n1") {
    korvel::domain::CorteCaja c;
    c.idCorte = QString::fromUtf8(id);
    c.idUsuario = QString::fromUtf8(usuario);
    c.idNegocio = QString::fromUtf8(negocio);
    c.esSuperAdmin = prueba;
    c.estado = abierto ? korvel::domain::CorteCajaEstado::abierta : korvel::domain::CorteCajaEstado::cerrada;
    c.fechaApertura = QDateTime::currentDateTimeUtc();
    return c;
}

// Answers the open cuts and the register state from what the test sets; counts the calls.
class FakeCortesRepo : public korvel::domain::CortesCajaRepository {
public:
    // When set, the open cuts and the register state answer only once it is ready (at most 10 s), so a test
    // can act while the backend is still silent. Set it before the first read.
    std::shared_future<void> respuesta;
    // Public so that a test can hold it while changing the fields below during a running watch.
    // Don't hold it across a wait for a read, since the overrides that use these fields need it
    // too.
    std::mutex mutex;
    std::vector<korvel::domain::CorteCaja> activos;
    std::vector<korvel::domain::CorteCaja> cola;
    // While set, every read of the open cuts or of the register state throws with this text;
    // resetting it brings the answers back.
    std::optional<QString> falla;
    std::vector<korvel::domain::CajitaPropina> cajitas;
    // Independent of activos: emptying the open cuts does not close the register for
    // consultarEstadoCajaNegocio.
    bool estadoCaja = true;
    std::atomic<int> lecturas = 0;
    std::atomic<int> consultasEstado = 0;
    std::atomic<int> lecturasFallidas = 0;

    std::vector<korvel::domain::CorteCaja> getCortesActivos(const QString&) override {
        // Counted on entry, before the wait and the possible throw, so the number includes reads
        // that are still blocked or will fail. A test can use it to see that a read has begun.
        ++lecturas;
        // Waits before taking the mutex. With the order reversed, a test could not change any
        // field while the backend is being silent.
        esperarRespuesta();
        std::lock_guard lock(mutex);
        // Checked after the wait, so a failure set while a read is held back applies to that read.
        if (falla) {
            ++lecturasFallidas;
            // The code is the same whatever falla says; only the message changes with the test.
            throw korvel::platform::BackendException("PGRST301", *falla, "", "", 401);
        }
        return activos;
    }
    bool consultarEstadoCajaNegocio(const QString&) override {
        ++consultasEstado;
        esperarRespuesta();
        std::lock_guard lock(mutex);
        if (falla) {
            // Unlike the open cuts, this check fails with a plain state error that carries only
            // the message, with no backend code.
            throw korvel::core::InvalidStateError(*falla);
        }
        return estadoCaja;
    }
    std::vector<korvel::domain::CorteCaja> getCortesEnCola() override {
        std::lock_guard lock(mutex);
        return cola;
    }
    // The cut's movements: those given, then those recorded here, as the store would read them.
    std::vector<korvel::domain::MovimientoCaja> getMovimientos(const QString& idCorte) override {
        std::lock_guard lock(mutex);
        // The given movements are returned for whichever cut is asked for; only the recorded ones
        // are filtered by idCorte. The result is a copy, so callers can't alter the stored lists.
        auto todos = movimientosCorte;
        for (const auto& m : registrados) {
            if (m.idCorte == idCorte) {
                todos.push_back(m);
            }
        }
        return todos;
    }
    // The cuts whose sales totals were asked for, in order.
    std::vector<QString> totalesPedidos;
    korvel::domain::TotalesVentasCorte getTotalesVentasCorte(const QString& idCorte) override {
        std::lock_guard lock(mutex);
        // The totals returned are empty defaults. What a test can check is which cut was asked
        // for, and how often.
        totalesPedidos.push_back(idCorte);
        return {};
    }
    korvel::domain::CorteCaja cerrarCaja(std::optional<double>, std::optional<double>, const QString& id, double,
                                         double, double) override {
        // Only the id and the closed state are filled in; the amounts passed in are ignored.
        korvel::domain::CorteCaja c;
        c.idCorte = id;
        c.estado = korvel::domain::CorteCajaEstado::cerrada;
        return c;
    }
    korvel::domain::CorteCaja abrirCaja(bool, double fondo, const QString& negocio, const QString& usuario) override {
        // The id is "nuevo" on each call, so two openings can't be told apart by id. The business,
        // user and opening fund come from the caller.
        korvel::domain::CorteCaja c = corteDePrueba("nuevo", "", false);
        c.idNegocio = negocio;
        c.idUsuario = usuario;
        c.fondoInicial = fondo;
        return c;
    }
    std::optional<korvel::domain::CorteCaja> getCorteActivo(const QString&, const QString&) override { return {}; }
    std::vector<korvel::domain::CajitaPropina> obtenerCajitasPropinas(const QString&) override {
        std::lock_guard lock(mutex);
        return cajitas;
    }
    std::vector<korvel::domain::CorteCaja> getHistorialCortes(const std::optional<QDateTime>&,
                                                              const std::optional<QDateTime>&, const QString&,
                                                              const std::optional<QString>&, int, int) override {
        return {};
    }
    std::vector<korvel::domain::CorteCaja> getCortesDelDia(const QDateTime&, const QString&, bool) override {
        return {};
    }
    void sincronizarCortesPendientes() override {}
    bool hayPendientesDeSincronizar() override { return false; }
    std::vector<korvel::domain::RegistroCajaRechazado> getRegistrosRechazados() override { return {}; }
    korvel::domain::DetalleCorteCompleto getDetalleCorteCompleto(const QString&) override { return {}; }
    // Recorded movements; a repeated caller's id returns the stored one, as the backend does.
    std::vector<korvel::domain::MovimientoCaja> registrados;
    std::vector<korvel::domain::MovimientoCaja> movimientosCorte;
    // Checked before anything is stored, so a failed attempt leaves registrados unchanged and a
    // retry with the same id is recorded as new.
    bool fallaMovimiento = false;
    korvel::domain::MovimientoCaja registrarMovimiento(const QString& concepto, const QString& idCorte,
                                                       const QString& idNegocio, const QString& idUsuario,
                                                       const QString& metodo, double monto,
                                                       const std::optional<QString>& subtipo,
                                                       korvel::domain::TipoMovimientoCaja tipo,
                                                       const MovimientoExtras& extras) override {
        std::lock_guard lock(mutex);
        if (fallaMovimiento) {
            throw korvel::core::InvalidStateError("El servidor rechazó el movimiento");
        }
        // Without a caller's id each call gets a fresh UUID, so such calls are always stored
        // separately. Only a caller that sends the same id again gets the protection against
        // duplicates.
        const QString id = extras.idMovimiento.value_or(QUuid::createUuid().toString(QUuid::WithoutBraces));
        for (const auto& m : registrados) {
            if (m.idMovimiento == id) {
                // Returns on the id alone, without comparing the other fields: id "m1" sent with
                // 100 and then with 200 gives back the movement of 100, and the list still holds
                // one entry.
                return m;
            }
        }
        korvel::domain::MovimientoCaja m;
        m.idMovimiento = id;
        m.idCorte = idCorte;
        m.idNegocio = idNegocio;
        m.idUsuario = idUsuario;
        m.concepto = concepto;
        m.metodoPago = metodo;
        m.monto = monto;
        m.subtipoSalida = subtipo;
        m.tipo = tipo;
        m.idVenta = extras.idVenta;
        m.creadoEn = QDateTime::currentDateTimeUtc();
        registrados.push_back(m);
        return m;
    }
    std::vector<korvel::domain::MovimientoPropinaHistorial> obtenerHistorialCajitaPropina(const QString&,
                                                                                          const QString&) override {
        return {};
    }
    void asignarVentaACajita(const QString&, const QString&, const QString&) override {}
    void eliminarCajitaPropina(const QString&, const QString&) override {}
    korvel::domain::CajitaPropina actualizarCajitaPropina(const QStringList&, const QString&, const QString&,
                                                          const QString&) override {
        return {};
    }
    korvel::domain::CajitaPropina crearCajitaPropina(const QStringList&, const QString&, const QString&,
                                                     const QString&) override {
        return {};
    }

private:
    void esperarRespuesta() const {
        // A default-constructed shared_future has no state and must not be waited on, so a test
        // that never sets respuesta gets its answer at once.
        if (respuesta.valid()) {
            // The outcome of the wait is ignored. If the test never fulfils the promise, the read
            // goes on after 10 s instead of hanging the run.
            respuesta.wait_for(std::chrono::seconds(10));
        }
    }
};

} // namespace korvel::test
