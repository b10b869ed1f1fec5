/*
 * Declares one object that serves two domain interfaces, so code that manages recurring payments
 * and code that records them can share the same instance and data source.
 */
#pragma once

#include "app/domain/repositories/asiento_pagos_habituales.h"
#include "app/domain/repositories/pagos_habituales_repository.h"

#include <memory>

namespace korvel::data {

// A forward declaration is enough for a `shared_ptr` member, and it keeps the data source's header
// out of files that include this one. The .cpp includes the full type because it calls its
// methods.
class PagosHabitualesRemoteDataSource;

// Forwards each call to the data source unchanged; nothing is kept on the device.
class PagosHabitualesRepositoryImpl : public domain::PagosHabitualesRepository, public domain::AsientoPagosHabituales {
public:
    explicit PagosHabitualesRepositoryImpl(std::shared_ptr<PagosHabitualesRemoteDataSource> remote);

    std::vector<domain::PagoHabitual> getPagosHabituales(const QString& idNegocio) override;
    domain::PagoHabitual guardarPagoHabitual(const domain::PagoHabitual& pago,
                                             const std::optional<QDate>& vencimientoCargado) override;
    void cambiarEstadoActivo(const QString& idPagoHabitual, bool activo, const QString& idNegocio) override;
    void eliminarPagoHabitual(const QString& idPagoHabitual, const QString& idNegocio) override;
    void registrarPagoRealizado(const domain::PagoHabitual& pago,
                                const domain::pagos_habituales::SolicitudAsiento& solicitud) override;

private:
    std::shared_ptr<PagosHabitualesRemoteDataSource> _remote;
};

} // namespace korvel::data
