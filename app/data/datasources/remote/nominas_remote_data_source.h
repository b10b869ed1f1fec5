#pragma once

#include "app/domain/entities/creditos/credito_cliente.h"
#include "app/domain/entities/erp/erp_transaccion.h"
#include "app/domain/repositories/nominas_repository.h"

#include <QString>
#include <QThreadPool>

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
// derived from it, the debts are planned once under it, the pending salary is lowered once per payroll). The
// expense, the payroll row and the lower pending salary are one write; the debts are paid after it, and a call that
// finds the row stored only completes the debts and the salary discount. Thread-safe, blocking.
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
    // The business's payroll category; `nueva` holds the row to store when it has none yet.
    struct CategoriaNomina {
        std::optional<QString> id;
        core::json::Json nueva;
    };
    CategoriaNomina categoriaNomina(const QString& idNegocio) const;
    bool crearCategoria(const core::json::Json& fila) const;
    void descontarSaldo(const domain::Nomina& nomina, const QString& idNegocio, bool primeraVez) const;
    void exigirQuienPaga(const QString& idNegocio) const;
    domain::ErpTransaccion registrarGasto(const domain::ErpTransaccion& gasto, const domain::Nomina& nomina) const;
    std::optional<core::json::Json> leerNomina(const QString& idNomina, const QString& idNegocio) const;
    std::optional<domain::LiquidacionNomina> guardarEnUnaEscritura(const domain::ErpTransaccion& gasto,
                                                                   const domain::Nomina& nomina,
                                                                   const CategoriaNomina& categoria,
                                                                   const core::json::Json& deudas) const;
    domain::LiquidacionNomina guardarPorPasos(domain::ErpTransaccion gasto, domain::Nomina nomina,
                                              const CategoriaNomina& categoria) const;

    std::shared_ptr<platform::BackendClient> _backend;
    std::shared_ptr<ErpRemoteDataSource> _erp;
    std::shared_ptr<CreditosRemoteDataSource> _creditos;
    // The staff's names, read beside the payroll history (core::conservarHilo); last, so it ends first.
    mutable QThreadPool _lecturaAparte;
};

} // namespace korvel::data
