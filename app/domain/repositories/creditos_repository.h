#pragma once

#include "app/domain/entities/creditos/credito_cliente.h"
#include "app/domain/entities/creditos/credito_empleado.h"
#include "app/domain/entities/creditos/deudas_cliente.h"
#include "app/domain/entities/creditos/transaccion_abono_cliente.h"
#include "app/domain/entities/creditos/vale_cliente.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// Customer credit accounts, cash vouchers and staff receivables. Calls block until answered and throw
// on failure.
class CreditosRepository {
public:
    virtual ~CreditosRepository() = default;

    virtual std::vector<EmpleadoCartera> getCarteraEmpleados(const QString& idNegocio) = 0;
    // Every account with unpaid credit sales or pending vouchers.
    virtual std::vector<CreditoCliente> getCarteraClientes(const QString& idNegocio) = 0;
    // Newest first.
    virtual std::vector<TransaccionAbonoCliente> getHistorialAbonosCliente(const std::optional<QString>& idCliente,
                                                                           const QString& idNegocio,
                                                                           const QString& nombre,
                                                                           const QString& telefono) = 0;
    virtual std::optional<CreditoCliente> getClienteCreditoPorTelefono(const QString& idNegocio,
                                                                       const QString& telefono) = 0;
    // Registers (or renames) the customer with that phone; nullopt for a phone without digits.
    virtual std::optional<CreditoCliente> registrarOActualizarCliente(const QString& idNegocio, const QString& nombre,
                                                                      const QString& telefono) = 0;
    // The account of a registered customer (by id) or of a phone, read fresh with its credit limit; an account
    // without debts when nothing is owed; none when neither id nor phone is given. Throws when the backend fails.
    virtual std::optional<CreditoCliente> getCuentaCredito(const QString& idNegocio,
                                                           const std::optional<QString>& idCliente,
                                                           const std::optional<QString>& telefono) = 0;

    // The payments and the voucher below take `idOperacion`: one id made on the device when the cashier
    // confirms, passed again unchanged on every retry of that same payment, so a retry after a time-out never
    // counts the money twice. A missing cash cut is refused before anything is written. They throw
    // AbonoCreditoException: nothing applied, or applied in part (only a retry with the same id completes it).

    // A payment on one credit ticket, read fresh; more than its balance (beyond 0.01) is refused.
    virtual void registrarAbonoCliente(const QString& idOperacion, const std::optional<QString>& idCorte,
                                       const QString& idNegocio, const std::optional<QString>& idUsuario,
                                       const QString& idVenta, const QString& metodoPago, double monto) = 0;
    // A payment spread over the account's debts and vouchers, oldest first, read fresh (never from `cliente` as
    // shown); more than the balance (beyond 0.01) is refused.
    virtual AbonoGeneralResultado
    registrarAbonoGeneralCliente(const QString& idOperacion, const CreditoCliente& cliente,
                                 const std::optional<QString>& idCorte, const std::optional<QString>& idGrupo,
                                 const QString& idNegocio, const std::optional<QString>& idUsuario, double monto,
                                 const QString& metodoPago) = 0;
    virtual void registrarAbonoValeCliente(const QString& idOperacion, const QString& concepto,
                                           const std::optional<QString>& idCorte, const std::optional<QString>& idGrupo,
                                           const QString& idNegocio, const std::optional<QString>& idUsuario,
                                           double monto, const QString& idVale, const QString& metodoPago) = 0;
    virtual void actualizarLimiteCreditoCliente(const QString& idCliente, const QString& idNegocio, double limite) = 0;
    // Lends cash as a voucher and records the cash that leaves the drawer; a refused cash movement leaves no
    // voucher.
    virtual ValeCliente crearValeCliente(const QString& idOperacion, const std::optional<QString>& autorizadoPor,
                                         const QString& concepto, const std::optional<QString>& idCliente,
                                         const std::optional<QString>& idCorte, const std::optional<QString>& idGrupo,
                                         double monto, const QString& idNegocio,
                                         const std::optional<QString>& idUsuario, const QString& nombreCliente,
                                         const std::optional<QString>& telefonoCliente) = 0;
};

} // namespace korvel::domain
