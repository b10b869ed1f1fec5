/*
 * Answers loads, saves, pauses, deletions and bookings from one vector, so each write shows up in
 * the next load. Each operation takes the mutex and then checks for a pending failure before
 * touching any row, which means a call that throws leaves the stored data as it was. Tests fill
 * the rows directly and afterwards read the recorded bookings and the load counter.
 */
#pragma once

#include "app/domain/repositories/asiento_pagos_habituales.h"
#include "app/domain/repositories/pagos_habituales_repository.h"

#include <QMutex>
#include <QMutexLocker>

#include <optional>
#include <stdexcept>
#include <vector>

namespace korvel::test {

// Recurring payments kept in memory for the holder's tests: what a load answers, what a save stores, and a
// failure to give the next call. Thread-safe (the holder calls it from its worker).
class RepositorioPagosDePrueba : public domain::PagosHabitualesRepository, public domain::AsientoPagosHabituales {
public:
    std::vector<domain::PagoHabitual> getPagosHabituales(const QString& idNegocio) override {
        QMutexLocker lock(&_mutex);
        // Counted before the failure check, so a load that throws is counted too.
        ++lecturas;
        fallarSiToca();
        std::vector<domain::PagoHabitual> salida;
        for (const auto& p : pagos) {
            if (p.idNegocio == idNegocio) {
                salida.push_back(p);
            }
        }
        return salida;
    }
    // An empty id adds a row under a generated id, the first being nuevo-1; any other id
    // overwrites the row that has it.
    domain::PagoHabitual guardarPagoHabitual(const domain::PagoHabitual& pago,
                                             const std::optional<QDate>& /*vencimientoCargado*/) override {
        QMutexLocker lock(&_mutex);
        fallarSiToca();
        domain::PagoHabitual guardado = pago;
        if (guardado.idPagoHabitual.isEmpty()) {
            guardado.idPagoHabitual = QStringLiteral("nuevo-%1").arg(++_siguienteId);
            pagos.push_back(guardado);
        } else {
            for (auto& p : pagos) {
                if (p.idPagoHabitual == guardado.idPagoHabitual) {
                    p = guardado;
                }
            }
        }
        // Set after storing, on the returned copy only, so a test can tell the answer of a save
        // from the row it sent.
        guardado.nombreGrupo = QStringLiteral("nombre desde la unión");
        return guardado;
    }
    void cambiarEstadoActivo(const QString& id, bool activo, const QString&) override {
        QMutexLocker lock(&_mutex);
        fallarSiToca();
        for (auto& p : pagos) {
            if (p.idPagoHabitual == id) {
                p.activo = activo;
            }
        }
    }
    void eliminarPagoHabitual(const QString& id, const QString&) override {
        QMutexLocker lock(&_mutex);
        fallarSiToca();
        std::erase_if(pagos, [&id](const auto& p) { return p.idPagoHabitual == id; });
    }
    // Keeps the request for the test to inspect, then moves the due date on. The new date is
    // worked out from the payment passed in, not from the stored row: monthly, due 7 March on day
    // 7, becomes 7 April.
    void registrarPagoRealizado(const domain::PagoHabitual& pago,
                                const domain::pagos_habituales::SolicitudAsiento& s) override {
        QMutexLocker lock(&_mutex);
        fallarSiToca();
        asientos.push_back(s);
        for (auto& p : pagos) {
            if (p.idPagoHabitual == pago.idPagoHabitual) {
                p.proximaFecha =
                    domain::pagos_habituales::siguienteFecha(pago.proximaFecha, pago.frecuencia, pago.diaPago);
            }
        }
    }

    // Arms a single failure for whichever operation runs next; arming again before then replaces
    // the text.
    void fallarLaSiguiente(const QString& texto) {
        QMutexLocker lock(&_mutex);
        _fallo = texto;
    }

    std::vector<domain::PagoHabitual> pagos;
    std::vector<domain::pagos_habituales::SolicitudAsiento> asientos;
    int lecturas = 0;

private:
    // Call with _mutex held: it reads and clears _fallo, and taking the non-recursive mutex again
    // here would deadlock.
    void fallarSiToca() {
        if (_fallo) {
            const std::string texto = _fallo->toStdString();
            // Cleared before throwing, so the call after the failed one succeeds.
            _fallo.reset();
            throw std::runtime_error(texto);
        }
    }

    QMutex _mutex;
    std::optional<QString> _fallo;
    int _siguienteId = 0;
};

} // namespace korvel::test
