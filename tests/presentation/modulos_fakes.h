#pragma once

#include "app/domain/repositories/modulos_repository.h"

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace korvel::test {

// The business's module switches kept in memory; a save fails while `falla` is set.
class ModulosEnMemoria : public domain::ModulosRepository {
public:
    std::mutex mutex;
    domain::ConfiguracionModulos guardada;
    bool falla = false;
    // Counted once a save is done, so a reader who sees the count also sees what was saved.
    std::atomic<int> guardados{0};
    domain::ConfiguracionModulos getConfiguracion(const QString&) override {
        std::lock_guard lock(mutex);
        return guardada;
    }
    domain::ConfiguracionModulos guardarCambio(const QString&, const domain::ConfiguracionModulos& vista,
                                               const CambioModulos& cambio) override {
        std::lock_guard lock(mutex);
        if (falla) {
            ++guardados;
            throw std::runtime_error("sin red");
        }
        guardada = vista;
        cambio(guardada);
        ++guardados;
        return guardada;
    }
    domain::ConfiguracionModulos refrescarConfiguracionRemota(const QString& id) override {
        return getConfiguracion(id);
    }
};

} // namespace korvel::test
