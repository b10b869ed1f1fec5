/*
 * Keeps the partners in vectors behind one mutex and stands in for the real repository. A created
 * row gets a generated id and joins the rows a later load returns, and a delete removes by id; an
 * update is only recorded among the writes and handed back. Loads and writes fail through separate
 * switches, checked before anything changes, so a failed call leaves no trace.
 */
#pragma once

#include "app/domain/repositories/socios_repository.h"

#include <mutex>
#include <stdexcept>

namespace korvel::test {

// Partners in memory; `falla` makes the next writes throw with that text.
class FakeSociosRepository : public domain::SociosRepository {
public:
    std::vector<domain::SocioNegocio> getSocios(const QString&) override {
        std::lock_guard lock(mutex);
        if (fallaCarga) {
            throw std::runtime_error("sin red");
        }
        return filas;
    }
    domain::SocioNegocio crearSocio(const domain::SocioNegocio& socio) override {
        std::lock_guard lock(mutex);
        if (!falla.empty()) {
            throw std::runtime_error(falla);
        }
        // Recorded before the id is assigned, so a test sees what the caller sent, empty id
        // included.
        escritos.push_back(socio);
        domain::SocioNegocio s = socio;
        s.idSocio = QStringLiteral("nuevo-%1").arg(++creados);
        filas.push_back(s);
        return s;
    }
    domain::SocioNegocio actualizarSocio(const domain::SocioNegocio& socio) override {
        std::lock_guard lock(mutex);
        if (!falla.empty()) {
            throw std::runtime_error(falla);
        }
        escritos.push_back(socio);
        return socio;
    }
    void eliminarSocio(const QString& idSocio) override {
        std::lock_guard lock(mutex);
        if (!falla.empty()) {
            throw std::runtime_error(falla);
        }
        std::erase_if(filas, [&](const domain::SocioNegocio& s) { return s.idSocio == idSocio; });
    }

    std::mutex mutex;
    std::vector<domain::SocioNegocio> filas;
    std::vector<domain::SocioNegocio> escritos;
    std::string falla;
    bool fallaCarga = false;
    int creados = 0;
};

} // namespace korvel::test
