/*
 * Keeps reminders in a vector that tests fill and read directly, and serves them through the
 * repository interface. Each call takes the mutex, checks the failure switch and only then touches
 * the rows, so a failing call changes nothing. The vector itself is public and has no lock of its
 * own, so a test should touch it only while no call is running.
 */
#pragma once

#include "app/core/errors/korvel_exception.h"
#include "app/domain/repositories/erp_recordatorios_repository.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <mutex>
#include <vector>

namespace korvel::test {

// Reminders in memory. `fallar` makes every call throw "sin red"; ids of new reminders are "nuevo-<n>".
class FakeErpRecordatoriosRepository : public domain::ErpRecordatoriosRepository {
public:
    std::vector<domain::ErpRecordatorio> getRecordatorios(const QString& idNegocio) override {
        std::lock_guard lock(_mutex);
        revisar();
        std::vector<domain::ErpRecordatorio> salida;
        for (const auto& r : filas) {
            if (r.idNegocio == idNegocio) {
                salida.push_back(r);
            }
        }
        return salida;
    }
    domain::ErpRecordatorio guardarRecordatorio(const domain::ErpRecordatorio& recordatorio) override {
        std::lock_guard lock(_mutex);
        revisar();
        // The id is assigned on this copy, so the caller sees it only in the returned value.
        domain::ErpRecordatorio guardado = recordatorio;
        if (guardado.idRecordatorio.isEmpty()) {
            guardado.idRecordatorio = QStringLiteral("nuevo-%1").arg(++_nuevos);
            filas.push_back(guardado);
            return guardado;
        }
        for (auto& r : filas) {
            if (r.idRecordatorio == guardado.idRecordatorio) {
                r = guardado;
                return guardado;
            }
        }
        // Only saving rejects an unknown id; postponing, completing and deleting ignore it.
        throw core::InvalidStateError(QStringLiteral("no existe"));
    }
    void posponerRecordatorio(const QString& id, const QDateTime& nuevaFecha, const QString&) override {
        std::lock_guard lock(_mutex);
        revisar();
        for (auto& r : filas) {
            if (r.idRecordatorio == id) {
                // The hour is dropped: 16 March 08:00 is stored as 16 March 00:00.
                r.fechaLimite = QDateTime(nuevaFecha.date(), QTime(0, 0));
                r.estado = QStringLiteral("pospuesto");
            }
        }
    }
    void marcarCompletado(const QString& id, const QString&) override {
        std::lock_guard lock(_mutex);
        revisar();
        for (auto& r : filas) {
            if (r.idRecordatorio == id) {
                r.estado = QStringLiteral("completado");
            }
        }
    }
    void eliminarRecordatorio(const QString& id, const QString&) override {
        std::lock_guard lock(_mutex);
        revisar();
        std::erase_if(filas, [&id](const domain::ErpRecordatorio& r) { return r.idRecordatorio == id; });
    }

    std::vector<domain::ErpRecordatorio> filas;
    // Atomic because a test can flip it from one thread while a call runs on another.
    std::atomic<bool> fallar{false};

private:
    void revisar() const {
        if (fallar) {
            throw core::InvalidStateError(QStringLiteral("sin red"));
        }
    }

    std::mutex _mutex;
    int _nuevos = 0;
};

} // namespace korvel::test
