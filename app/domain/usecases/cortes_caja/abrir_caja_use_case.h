#pragma once

#include "app/domain/repositories/cortes_caja_repository.h"

namespace korvel::domain {

// Opens a cash cut with a float; the user's cut already open is returned instead when there is one.
class AbrirCajaUseCase {
public:
    explicit AbrirCajaUseCase(CortesCajaRepository& repository) : _repository(repository) {}

    CorteCaja call(const QString& idNegocio, const QString& idUsuario, double fondoInicial,
                   bool esSuperAdmin = false) const {
        return _repository.abrirCaja(esSuperAdmin, fondoInicial, idNegocio, idUsuario);
    }

private:
    CortesCajaRepository& _repository;
};

} // namespace korvel::domain
