#pragma once

#include "app/domain/repositories/creditos_repository.h"

#include <memory>

namespace korvel::data {

class CreditosRemoteDataSource;

// The credit repository: every call goes unchanged to the data source.
class CreditosRepositoryImpl : public domain::CreditosRepository {
public:
    explicit CreditosRepositoryImpl(std::shared_ptr<CreditosRemoteDataSource> remoto);

    std::vector<domain::EmpleadoCartera> getCarteraEmpleados(const QString& idNegocio) override;
    std::vector<domain::CreditoCliente> getCarteraClientes(const QString& idNegocio) override;
    std::vector<domain::TransaccionAbonoCliente> getHistorialAbonosCliente(const std::optional<QString>& idCliente,
                                                                           const QString& idNegocio,
                                                                           const QString& nombre,
                                                                           const QString& telefono) override;
    std::optional<domain::CreditoCliente> getClienteCreditoPorTelefono(const QString& idNegocio,
                                                                       const QString& telefono) override;
    std::optional<domain::CreditoCliente> registrarOActualizarCliente(const QString& idNegocio, const QString& nombre,
                                                                      const QString& telefono) override;
    std::optional<domain::CreditoCliente> getCuentaCredito(const QString& idNegocio,
                                                           const std::optional<QString>& idCliente,
                                                           const std::optional<QString>& telefono) override;
    void registrarAbonoCliente(const QString& idOperacion, const std::optional<QString>& idCorte,
                               const QString& idNegocio, const std::optional<QString>& idUsuario,
                               const QString& idVenta, const QString& metodoPago, double monto) override;
    domain::AbonoGeneralResultado
    registrarAbonoGeneralCliente(const QString& idOperacion, const domain::CreditoCliente& cliente,
                                 const std::optional<QString>& idCorte, const std::optional<QString>& idGrupo,
                                 const QString& idNegocio, const std::optional<QString>& idUsuario, double monto,
                                 const QString& metodoPago) override;
    void registrarAbonoValeCliente(const QString& idOperacion, const QString& concepto,
                                   const std::optional<QString>& idCorte, const std::optional<QString>& idGrupo,
                                   const QString& idNegocio, const std::optional<QString>& idUsuario, double monto,
                                   const QString& idVale, const QString& metodoPago) override;
    void actualizarLimiteCreditoCliente(const QString& idCliente, const QString& idNegocio, double limite) override;
    domain::ValeCliente crearValeCliente(const QString& idOperacion, const std::optional<QString>& autorizadoPor,
                                         const QString& concepto, const std::optional<QString>& idCliente,
                                         const std::optional<QString>& idCorte, const std::optional<QString>& idGrupo,
                                         double monto, const QString& idNegocio,
                                         const std::optional<QString>& idUsuario, const QString& nombreCliente,
                                         const std::optional<QString>& telefonoCliente) override;

private:
    std::shared_ptr<CreditosRemoteDataSource> _remoto;
};

} // namespace korvel::data
