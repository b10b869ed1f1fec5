#pragma once

#include "app/domain/entities/creditos/credito_cliente.h"
#include "app/domain/entities/erp/erp_transaccion.h"
#include "app/domain/repositories/nominas_repository.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

class CreditosRemoteDataSource;
class ErpRemoteDataSource;

// The payroll on the backend: history, salary settings, the accrual of pending salaries and the liquidation.
// A liquidation is keyed by its payroll id at every step (the ledger expense and the staff-credit row take ids
// derived from it, the debts are planned once under it, the pending salary is lowered once per payroll), and the
// payroll row is written last: a call that finds it only makes sure the salary discount ran. Thread-safe,
// blocking.
class NominasRemoteDataSource {
public:
    NominasRemoteDataSource(std::shared_ptr<platform::BackendClient> backend, std::shared_ptr<ErpRemoteDataSource> erp,
                            std::shared_ptr<CreditosRemoteDataSource> creditos);

    std::vector<domain::Nomina> getNominas(const QString& idNegocio) const;
    int sincronizarDevengoNomina(const QString& idNegocio) const;
    QStringList actualizarConfiguracionSalarial(const QString& idEmpleado, const QString& idNegocio,
                                                const domain::ConfiguracionSalarial& configuracion) const;
    domain::LiquidacionNomina liquidarNomina(const domain::Nomina& nomina, const QString& idNegocio,
                                             const std::optional<domain::CreditoCliente>& cuenta, double deduccion,
                                             double saldoCreditoPersonal) const;

    // The ledger expense of a payroll.
    static QString idTransaccionNomina(const QString& idNomina);
    // "3/2 al 9/2".
    static QString textoPeriodo(const QDateTime& inicio, const QDateTime& fin);

private:
    std::optional<QString> categoriaNomina(const QString& idNegocio) const;
    void descontarSaldo(const domain::Nomina& nomina, const QString& idNegocio, bool primeraVez) const;
    void exigirQuienPaga(const QString& idNegocio) const;
    domain::ErpTransaccion registrarGasto(const domain::ErpTransaccion& gasto, const domain::Nomina& nomina) const;
    std::optional<core::json::Json> leerNomina(const QString& idNomina, const QString& idNegocio) const;

    std::shared_ptr<platform::BackendClient> _backend;
    std::shared_ptr<ErpRemoteDataSource> _erp;
    std::shared_ptr<CreditosRemoteDataSource> _creditos;
};

} // namespace korvel::data
