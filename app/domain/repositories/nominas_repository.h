#pragma once

#include "app/core/errors/korvel_exception.h"
#include "app/domain/entities/nominas/nomina.h"

#include <QString>
#include <QStringList>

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

// A payroll as stored, with the newer columns a backend that lacks them did not keep.
struct LiquidacionNomina {
    Nomina nomina;
    QStringList columnasOmitidas;
};

// A liquidation that did not end done. `nadaAplicado`: this call wrote nothing (a refused expense: no try of this
// payroll stored one). `aplicadoEnParte`: some step is stored or an answer was lost. Either way the caller keeps
// the payroll id: a retry with it completes the payment and never pays twice.
class NominaException : public core::KorvelException {
public:
    enum class Alcance {
        nadaAplicado,
        aplicadoEnParte,
    };
    NominaException(Alcance alcance, QString mensaje) : core::KorvelException(std::move(mensaje)), _alcance(alcance) {}

    Alcance alcance() const noexcept { return _alcance; }
    bool aplicadoEnParte() const noexcept { return _alcance == Alcance::aplicadoEnParte; }

    static QString mensajeEnParte() {
        return QStringLiteral("La nómina se registró solo en parte; vuelve a intentarlo para completarla.");
    }
    static QString mensajeSinLlegar() {
        return QStringLiteral("La nómina no llegó al servidor; no se registró nada. Vuelve a intentarlo.");
    }
    static QString mensajeQuienPaga() {
        return QStringLiteral("Solo un administrador o un cajero del negocio paga nóminas.");
    }

private:
    Alcance _alcance;
};

// Payrolls. Calls block until answered and throw on failure.
class NominasRepository {
public:
    virtual ~NominasRepository() = default;

    // Newest payment first, with the employee's and group's names; every page.
    virtual std::vector<Nomina> getNominas(const QString& idNegocio) = 0;
    // How many salaries the backend accrued; 0 when the call fails.
    virtual int sincronizarDevengoNomina(const QString& idNegocio) = 0;
    // Returns the newer columns a backend that lacks them did not keep.
    virtual QStringList actualizarConfiguracionSalarial(const QString& idEmpleado, const QString& idNegocio,
                                                        const ConfiguracionSalarial& configuracion) = 0;
    // Pays `nomina` once: the caller makes `nomina.idNomina` once and passes it on every attempt. Books the
    // expense, pays the employee's debts with `deduccionPrestamo` (`cuenta`: their receivables account, when
    // there is one; then the staff-credit ledger, whose balance is `saldoCreditoPersonal`), stores the payroll
    // and lowers the pending salary. Only an administrator or a cashier of the business pays (asked before
    // anything is written: else nadaAplicado with mensajeQuienPaga()); the expense and the lower pending salary
    // are stored together, so a payroll stopped later is no longer owed. Throws NominaException.
    virtual LiquidacionNomina liquidarNomina(const CreditoCliente* cuenta, const QString& idNegocio,
                                             const Nomina& nomina, double deduccionPrestamo,
                                             double saldoCreditoPersonal) = 0;
};

} // namespace korvel::domain
