#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/creditos/credito_cliente.h"
#include "app/domain/entities/creditos/credito_empleado.h"
#include "app/domain/entities/creditos/deudas_cliente.h"
#include "app/domain/entities/creditos/transaccion_abono_cliente.h"
#include "app/domain/entities/creditos/vale_cliente.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace korvel::platform {
class BackendClient;
class Preferences;
} // namespace korvel::platform

namespace korvel::data {

// Accounts receivable on the backend: portfolio reads, payments, vouchers, limits. Money writes are guarded
// updates on the value read and inserts keyed by the operation id, so a retry with the same id or a second
// terminal never counts money twice. Thread-safe: the plans of unfinished operations sit behind a mutex.
// With a journal, an unfinished plan is also kept on the device, so a program run after a crash or a
// restart resumes it: under its own id, or when the same payment (kind, account or ticket, amount,
// method) comes again with a new id.
class CreditosRemoteDataSource {
public:
    // `usuarioSesion` gives the signed-in user id for cash movements that name no operator.
    explicit CreditosRemoteDataSource(std::shared_ptr<platform::BackendClient> backend,
                                      std::function<QString()> usuarioSesion = {},
                                      std::shared_ptr<platform::Preferences> diario = {});
    ~CreditosRemoteDataSource();

    std::vector<domain::CreditoCliente> getCarteraClientes(const QString& idNegocio);
    std::optional<domain::CreditoCliente> getClienteCreditoPorTelefono(const QString& idNegocio,
                                                                       const QString& telefono);
    std::optional<domain::CreditoCliente> getCuentaCredito(const QString& idNegocio,
                                                           const std::optional<QString>& idCliente,
                                                           const std::optional<QString>& telefono);
    std::vector<domain::TransaccionAbonoCliente> getHistorialAbonosCliente(const std::optional<QString>& idCliente,
                                                                           const QString& idNegocio,
                                                                           const QString& nombre,
                                                                           const QString& telefono);
    std::vector<domain::EmpleadoCartera> getCarteraEmpleados(const QString& idNegocio);

    void registrarAbonoCliente(const QString& idOperacion, const std::optional<QString>& idCorte,
                               const QString& idNegocio, const std::optional<QString>& idUsuario,
                               const QString& idVenta, const QString& metodoPago, double monto);
    domain::AbonoGeneralResultado
    registrarAbonoGeneralCliente(const QString& idOperacion, const domain::CreditoCliente& cliente,
                                 const std::optional<QString>& idCorte, const std::optional<QString>& idGrupo,
                                 const QString& idNegocio, const std::optional<QString>& idUsuario, double monto,
                                 const QString& metodoPago);
    void registrarAbonoValeCliente(const QString& idOperacion, const QString& concepto,
                                   const std::optional<QString>& idCorte, const std::optional<QString>& idGrupo,
                                   const QString& idNegocio, const std::optional<QString>& idUsuario, double monto,
                                   const QString& idVale, const QString& metodoPago);
    domain::ValeCliente crearValeCliente(const QString& idOperacion, const std::optional<QString>& autorizadoPor,
                                         const QString& concepto, const std::optional<QString>& idCliente,
                                         const std::optional<QString>& idCorte, const std::optional<QString>& idGrupo,
                                         double monto, const QString& idNegocio,
                                         const std::optional<QString>& idUsuario, const QString& nombreCliente,
                                         const std::optional<QString>& telefonoCliente);
    // What a payroll's loan deduction pays off: the employee's customer debts (`cuenta`, read again fresh),
    // oldest first, then the receivables group, then a payment into the staff-credit ledger. Planned once
    // under the payroll id and run through the same guarded steps as a payment, without a cash movement or a
    // cut; a retry with the same id completes it and never applies a step twice. Throws
    // AbonoCreditoException (nothing applied, or applied in part).
    struct AbonoPersonalNomina {
        QString idEmpleado;
        QString concepto;
        std::optional<QString> idTransaccion;
        std::optional<QString> idGrupo;
        QString idUsuario;
        QDateTime fecha;
    };
    void liquidarDeudasNomina(const QString& idNomina, const QString& idNegocio,
                              const std::optional<domain::CreditoCliente>& cuenta, double deduccion,
                              double saldoCreditoPersonal, const AbonoPersonalNomina& abono);
    // The staff-credit row a payroll writes.
    static QString idAbonoPersonalNomina(const QString& idNomina);

    void actualizarLimiteCreditoCliente(const QString& idCliente, const QString& idNegocio, double limite);
    std::optional<domain::CreditoCliente> registrarOActualizarCliente(const QString& idNegocio, const QString& nombre,
                                                                      const QString& telefono);

    // The next voucher folio after the given ones: highest "EF-<n>" plus one, at least 3 digits.
    static QString siguienteFolioVale(const QStringList& foliosExistentes);
    // The journal's keys start with this.
    static QString prefijoDiario();

    struct Plan;

private:
    std::vector<domain::CreditoCliente> leerCartera(const QString& idNegocio);
    // Runs (or resumes) the plan of `idOperacion`, made by `planificar` the first time; kept once done, so the
    // same id sent again changes nothing. Null when an earlier run of the program finished it.
    // `terminadaAntes` says whether an earlier run of the program finished it (default: its cash movement is
    // stored).
    std::shared_ptr<Plan> ejecutar(const QString& idOperacion, const QString& firma,
                                   const std::function<std::shared_ptr<Plan>()>& planificar,
                                   const std::function<bool()>& terminadaAntes = {});
    // The device journal of unfinished plans (no-ops without one).
    void anotar(const QString& idOperacion, const Plan& plan);
    void olvidar(const QString& idOperacion);
    // An unfinished plan of an earlier run: by its id, else by the same signature; with the id it runs under.
    std::optional<std::pair<QString, std::shared_ptr<Plan>>> recuperar(const QString& idOperacion,
                                                                       const QString& firma);

    QString usuarioMovimiento(const std::optional<QString>& idUsuario) const;

    std::shared_ptr<platform::BackendClient> _backend;
    std::function<QString()> _usuarioSesion;
    std::shared_ptr<platform::Preferences> _diario;
    std::mutex _mutex;
    QHash<QString, std::shared_ptr<Plan>> _planes;
    // The staff portfolio's second read, beside the first (core::conservarHilo); last, so it ends first.
    QThreadPool _lecturaAparte;
};

} // namespace korvel::data
