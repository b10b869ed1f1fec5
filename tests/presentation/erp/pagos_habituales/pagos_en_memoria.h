/*
 * Serves the reading, the writing and the booking of templates from one list under one mutex, so a
 * booking that moves a due date shows in the next read. Saves, pauses and deletes check the
 * configured error before they touch anything and leave no trace when it throws. A booking is
 * different: its request is recorded first, then it waits at the gate, and only then can it fail.
 */
#pragma once

// Recurring payments held in memory for the screens offscreen: the repository and the booking in one object. A
// write fails with `errorEscritura` while it is set; a booking waits at `compuertaAsiento` while one is given.

#include "app/core/errors/korvel_exception.h"
#include "app/domain/repositories/asiento_pagos_habituales.h"
#include "app/domain/repositories/pagos_habituales_repository.h"
#include "app/domain/services/erp/pagos_habituales.h"
#include "tests/support/compuerta.h"

#include <QUuid>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace korvel::test {

class PagosEnMemoria : public domain::PagosHabitualesRepository, public domain::AsientoPagosHabituales {
public:
    std::vector<domain::PagoHabitual> getPagosHabituales(const QString&) override {
        std::lock_guard l(_m);
        std::vector<domain::PagoHabitual> lista = pagos;
        // Sorts a copy by day alone; templates due on the same day keep their order in `pagos`,
        // which stays as the test filled it.
        std::stable_sort(lista.begin(), lista.end(),
                         [](const auto& a, const auto& b) { return a.proximaFecha.date() < b.proximaFecha.date(); });
        return lista;
    }
    domain::PagoHabitual guardarPagoHabitual(const domain::PagoHabitual& pago,
                                             const std::optional<QDate>& /*vencimientoCargado*/) override {
        std::lock_guard l(_m);
        fallarSiHaceFalta();
        guardados.push_back(pago);
        domain::PagoHabitual guardado = pago;
        if (guardado.idPagoHabitual.isEmpty()) {
            guardado.idPagoHabitual = QUuid::createUuid().toString(QUuid::WithoutBraces);
            pagos.push_back(guardado);
        } else {
            for (auto& p : pagos) {
                if (p.idPagoHabitual == guardado.idPagoHabitual) {
                    p = guardado;
                }
            }
        }
        return guardado;
    }
    void cambiarEstadoActivo(const QString& id, bool activo, const QString&) override {
        std::lock_guard l(_m);
        fallarSiHaceFalta();
        for (auto& p : pagos) {
            if (p.idPagoHabitual == id) {
                p.activo = activo;
            }
        }
    }
    void eliminarPagoHabitual(const QString& id, const QString&) override {
        std::lock_guard l(_m);
        fallarSiHaceFalta();
        eliminados.push_back(id);
        std::erase_if(pagos, [&id](const auto& p) { return p.idPagoHabitual == id; });
    }
    void registrarPagoRealizado(const domain::PagoHabitual& pago,
                                const domain::pagos_habituales::SolicitudAsiento& solicitud) override {
        std::shared_ptr<Compuerta> compuerta;
        {
            std::lock_guard l(_m);
            asientos.push_back(solicitud);
            // Copied under the lock but waited on outside it. Waiting with _m held would block
            // `leer`, and a test could not look at the booking in flight. The copy also keeps the
            // gate alive during the wait.
            compuerta = compuertaAsiento;
        }
        if (compuerta) {
            compuerta->futuro.wait();
        }
        // The error is looked at after the gate opens, so a failed booking stays in `asientos`
        // while its template keeps its due date.
        std::lock_guard l(_m);
        fallarSiHaceFalta();
        for (auto& p : pagos) {
            if (p.idPagoHabitual == pago.idPagoHabitual) {
                p.proximaFecha =
                    domain::pagos_habituales::siguienteFecha(pago.proximaFecha, pago.frecuencia, pago.diaPago);
                p.ultimoMontoPagado = solicitud.monto;
            }
        }
    }

    template <typename F>
    auto leer(F f) {
        std::lock_guard l(_m);
        return f(*this);
    }

    std::vector<domain::PagoHabitual> pagos;
    std::vector<domain::PagoHabitual> guardados;
    std::vector<QString> eliminados;
    std::vector<domain::pagos_habituales::SolicitudAsiento> asientos;
    std::optional<QString> errorEscritura;
    std::shared_ptr<Compuerta> compuertaAsiento;

private:
    void fallarSiHaceFalta() const {
        if (errorEscritura) {
            throw core::InvalidStateError(*errorEscritura);
        }
    }
    std::mutex _m;
};

} // namespace korvel::test
