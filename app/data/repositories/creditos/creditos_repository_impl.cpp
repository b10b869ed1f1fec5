#include "app/data/repositories/creditos/creditos_repository_impl.h"

#include "app/data/datasources/remote/creditos_remote_data_source.h"

namespace korvel::data {

CreditosRepositoryImpl::CreditosRepositoryImpl(std::shared_ptr<CreditosRemoteDataSource> remoto)
    : _remoto(std::move(remoto)) {}

std::vector<domain::EmpleadoCartera> CreditosRepositoryImpl::getCarteraEmpleados(const QString& idNegocio) {
    return _remoto->getCarteraEmpleados(idNegocio);
}

std::vector<domain::CreditoCliente> CreditosRepositoryImpl::getCarteraClientes(const QString& idNegocio) {
    return _remoto->getCarteraClientes(idNegocio);
}

std::vector<domain::TransaccionAbonoCliente>
CreditosRepositoryImpl::getHistorialAbonosCliente(const std::optional<QString>& idCliente, const QString& idNegocio,
                                                  const QString& nombre, const QString& telefono) {
    return _remoto->getHistorialAbonosCliente(idCliente, idNegocio, nombre, telefono);
}

std::optional<domain::CreditoCliente> CreditosRepositoryImpl::getClienteCreditoPorTelefono(const QString& idNegocio,
                                                                                           const QString& telefono) {
    return _remoto->getClienteCreditoPorTelefono(idNegocio, telefono);
}

std::optional<domain::CreditoCliente> CreditosRepositoryImpl::registrarOActualizarCliente(const QString& idNegocio,
                                                                                          const QString& nombre,
                                                                                          const QString& telefono) {
    return _remoto->registrarOActualizarCliente(idNegocio, nombre, telefono);
}

std::optional<domain::CreditoCliente> CreditosRepositoryImpl::getCuentaCredito(const QString& idNegocio,
                                                                               const std::optional<QString>& idCliente,
                                                                               const std::optional<QString>& telefono) {
    return _remoto->getCuentaCredito(idNegocio, idCliente, telefono);
}

void CreditosRepositoryImpl::registrarAbonoCliente(const QString& idOperacion, const std::optional<QString>& idCorte,
                                                   const QString& idNegocio, const std::optional<QString>& idUsuario,
                                                   const QString& idVenta, const QString& metodoPago, double monto) {
    _remoto->registrarAbonoCliente(idOperacion, idCorte, idNegocio, idUsuario, idVenta, metodoPago, monto);
}

domain::AbonoGeneralResultado CreditosRepositoryImpl::registrarAbonoGeneralCliente(
    const QString& idOperacion, const domain::CreditoCliente& cliente, const std::optional<QString>& idCorte,
    const std::optional<QString>& idGrupo, const QString& idNegocio, const std::optional<QString>& idUsuario,
    double monto, const QString& metodoPago) {
    return _remoto->registrarAbonoGeneralCliente(idOperacion, cliente, idCorte, idGrupo, idNegocio, idUsuario, monto,
                                                 metodoPago);
}

void CreditosRepositoryImpl::registrarAbonoValeCliente(const QString& idOperacion, const QString& concepto,
                                                       const std::optional<QString>& idCorte,
                                                       const std::optional<QString>& idGrupo, const QString& idNegocio,
                                                       const std::optional<QString>& idUsuario, double monto,
                                                       const QString& idVale, const QString& metodoPago) {
    _remoto->registrarAbonoValeCliente(idOperacion, concepto, idCorte, idGrupo, idNegocio, idUsuario, monto, idVale,
                                       metodoPago);
}

void CreditosRepositoryImpl::actualizarLimiteCreditoCliente(const QString& idCliente, const QString& idNegocio,
                                                            double limite) {
    _remoto->actualizarLimiteCreditoCliente(idCliente, idNegocio, limite);
}

domain::ValeCliente
CreditosRepositoryImpl::crearValeCliente(const QString& idOperacion, const std::optional<QString>& autorizadoPor,
                                         const QString& concepto, const std::optional<QString>& idCliente,
                                         const std::optional<QString>& idCorte, const std::optional<QString>& idGrupo,
                                         double monto, const QString& idNegocio,
                                         const std::optional<QString>& idUsuario, const QString& nombreCliente,
                                         const std::optional<QString>& telefonoCliente) {
    return _remoto->crearValeCliente(idOperacion, autorizadoPor, concepto, idCliente, idCorte, idGrupo, monto,
                                     idNegocio, idUsuario, nombreCliente, telefonoCliente);
}

} // namespace korvel::data
