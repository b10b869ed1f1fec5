#pragma once

#include "app/domain/entities/nominas/nomina.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

struct CreditoCliente;

// The salary settings of an employee's business row.
struct ConfiguracionSalarial {
    double sueldoBase = 0.0;
    QString periodoPago = QStringLiteral("semanal");
    std::optional<QString> idGrupo;
    double topeRetencion = 50.0;
    double descuentoPrestamoSemanal = 0.0;
    std::optional<bool> bonoPuntualidadActivo;
    std::optional<double> bonoPuntualidadMonto;
    bool bonoSigueAlNegocio = true; // both bonus fields are then written empty
};

// Payrolls. Calls block until answered and throw on failure.
class NominasRepository {
public:
    virtual ~NominasRepository() = default;

    // Newest payment first, with the employee's and group's names.
    virtual std::vector<Nomina> getNominas(const QString& idNegocio) = 0;
    // How many salaries the backend accrued; 0 when the call fails.
    virtual int sincronizarDevengoNomina(const QString& idNegocio) = 0;
    virtual void actualizarConfiguracionSalarial(const QString& idEmpleado, const QString& idNegocio,
                                                 const ConfiguracionSalarial& configuracion) = 0;
    // Books the payment in the ledger, applies the deduction to the employee's debts and stores it.
    // `cuenta` is the employee's receivables account, when there is one.
    virtual Nomina liquidarNomina(const CreditoCliente* cuenta, const QString& idNegocio, const Nomina& nomina,
                                  double deduccionPrestamo, double deudaActual) = 0;
};

} // namespace korvel::domain
