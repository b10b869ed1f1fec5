/*
 * Lets tests decide when a supplier read answers, which reads and writes fail, and what was sent.
 * A read counts itself and then waits on a condition variable until its business is released, with
 * one mutex guarding the containers inside the methods. Creates join the list that later reads
 * return, while updates and deletes are only recorded.
 */
#pragma once

#include "app/core/errors/korvel_exception.h"
#include "app/domain/repositories/proveedores_repository.h"

#include <QHash>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace korvel::test {

// Suppliers kept in memory per business. Reads of a business listed in `retenidos` wait until it is released, so a
// test can hold a load open; a business in `fallidos` fails its read.
class FakeProveedoresRepository : public domain::ProveedoresRepository {
public:
    std::vector<domain::Proveedor> getProveedores(const QString& idNegocio) override {
        std::unique_lock lock(_mutex);
        // Counted before the wait, so a test that sees the count reach 1 knows the read has begun
        // and is being held.
        ++_lecturas[idNegocio];
        _cambio.notify_all();
        // Waiting gives up the mutex, so counting, holding and releasing still work while a read
        // is held. The condition is checked again on each wake, since a read of another business
        // notifies too.
        _cambio.wait(lock, [&] { return !retenidos.contains(idNegocio); });
        if (fallidos.contains(idNegocio)) {
            throw core::InvalidStateError(QStringLiteral("Sin conexión"));
        }
        return porNegocio[idNegocio];
    }
    domain::Proveedor crearProveedor(const domain::Proveedor& nuevo) override {
        std::lock_guard lock(_mutex);
        idsIntentados.push_back(nuevo.idProveedor);
        if (fallarEscrituras) {
            throw core::InvalidStateError(QStringLiteral("No se pudo escribir"));
        }
        altas.push_back(nuevo);
        porNegocio[nuevo.idNegocio].push_back(nuevo);
        return nuevo;
    }
    domain::Proveedor actualizarProveedor(const domain::Proveedor& proveedor) override {
        std::lock_guard lock(_mutex);
        if (fallarEscrituras) {
            throw core::InvalidStateError(QStringLiteral("No se pudo escribir"));
        }
        // The stored list stays as it was: a read after an update returns the old supplier.
        cambios.push_back(proveedor);
        return proveedor;
    }
    void eliminarProveedor(const QString& idProveedor) override {
        std::lock_guard lock(_mutex);
        if (fallarEscrituras) {
            throw core::InvalidStateError(QStringLiteral("No se pudo borrar"));
        }
        bajas.push_back(idProveedor);
    }

    int lecturas(const QString& idNegocio) {
        std::lock_guard lock(_mutex);
        // A business that was never read gives 0.
        return _lecturas.value(idNegocio);
    }
    void retener(const QString& idNegocio) {
        std::lock_guard lock(_mutex);
        retenidos.insert(idNegocio);
    }
    void soltar(const QString& idNegocio) {
        std::lock_guard lock(_mutex);
        retenidos.erase(idNegocio);
        _cambio.notify_all();
    }

    std::map<QString, std::vector<domain::Proveedor>> porNegocio;
    std::set<QString> retenidos;
    std::set<QString> fallidos;
    bool fallarEscrituras = false;
    std::vector<domain::Proveedor> altas;
    std::vector<QString> idsIntentados; // every create sent, failed ones too
    std::vector<domain::Proveedor> cambios;
    std::vector<QString> bajas;

private:
    std::mutex _mutex;
    std::condition_variable _cambio;
    QHash<QString, int> _lecturas;
};

// Sets only these three fields; the others keep the defaults of the type.
inline domain::Proveedor proveedorDe(const QString& id, const QString& negocio, const QString& nombre) {
    domain::Proveedor p;
    p.idProveedor = id;
    p.idNegocio = negocio;
    p.nombre = nombre;
    return p;
}

} // namespace korvel::test
