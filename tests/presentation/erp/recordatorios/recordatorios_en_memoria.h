/*
 * Implements the reminders repository with plain vectors behind one mutex. The four writes share a
 * path: take the lock, pass esperarYFallarSiToca(), then append to their own record, so a write
 * that throws shows up in the started count and nowhere else. Writes leave `recordatorios` as it
 * was, so a later read returns what the test put there.
 */
#pragma once

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/clock.h"
#include "app/domain/repositories/erp_recordatorios_repository.h"

#include <QUuid>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace korvel::test {

// Reminders held in memory for the screens offscreen. Writes are recorded; `fallo` makes the next call fail with
// its text; while `retenido` is set a write waits until soltar(), so a test can hold a save open.
class RecordatoriosEnMemoria : public domain::ErpRecordatoriosRepository {
public:
    std::vector<domain::ErpRecordatorio> recordatorios;
    std::vector<domain::ErpRecordatorio> guardados;
    std::vector<std::pair<QString, QDateTime>> pospuestos;
    std::vector<QString> completados;
    std::vector<QString> eliminados;
    QString fallo;

    std::vector<domain::ErpRecordatorio> getRecordatorios(const QString&) override {
        std::lock_guard l(_m);
        return recordatorios;
    }
    domain::ErpRecordatorio guardarRecordatorio(const domain::ErpRecordatorio& recordatorio) override {
        std::unique_lock l(_m);
        esperarYFallarSiToca(l);
        guardados.push_back(recordatorio);
        domain::ErpRecordatorio guardado = recordatorio;
        // An empty id gets a fresh UUID in the returned copy; `guardados` keeps the reminder as it
        // was received.
        if (guardado.idRecordatorio.isEmpty()) {
            guardado.idRecordatorio = QUuid::createUuid().toString(QUuid::WithoutBraces);
        }
        return guardado;
    }
    void posponerRecordatorio(const QString& id, const QDateTime& nuevaFecha, const QString&) override {
        std::unique_lock l(_m);
        esperarYFallarSiToca(l);
        pospuestos.emplace_back(id, nuevaFecha);
    }
    void marcarCompletado(const QString& id, const QString&) override {
        std::unique_lock l(_m);
        esperarYFallarSiToca(l);
        completados.push_back(id);
    }
    void eliminarRecordatorio(const QString& id, const QString&) override {
        std::unique_lock l(_m);
        esperarYFallarSiToca(l);
        eliminados.push_back(id);
    }

    void retener() {
        std::lock_guard l(_m);
        _retenido = true;
    }
    void soltar() {
        {
            std::lock_guard l(_m);
            _retenido = false;
        }
        // Called once the inner scope has released the mutex, so a woken write can take it at
        // once.
        _cambio.notify_all();
    }
    // Writes that reached the repository, also those still held.
    int escriturasEmpezadas() {
        std::lock_guard l(_m);
        return _empezadas;
    }

private:
    // Counts before waiting, so a rise in escriturasEmpezadas() tells a test that the save has
    // arrived. The wait gives up the mutex meanwhile, which lets soltar() and the counter in.
    void esperarYFallarSiToca(std::unique_lock<std::mutex>& l) {
        ++_empezadas;
        _cambio.wait(l, [&] { return !_retenido; });
        if (!fallo.isEmpty()) {
            // Emptying `fallo` while throwing makes one write fail and the retry succeed.
            throw core::InvalidStateError(std::exchange(fallo, QString()));
        }
    }
    std::mutex _m;
    std::condition_variable _cambio;
    bool _retenido = false;
    int _empezadas = 0;
};

} // namespace korvel::test
