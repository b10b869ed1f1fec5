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
    // Applies a payment to the account, oldest debts and vouchers first, and records it in the cash cut and
    // the ledger.
    virtual AbonoGeneralResultado
    registrarAbonoGeneralCliente(const CreditoCliente& cliente, const std::optional<QString>& idCorte,
                                 const std::optional<QString>& idGrupo, const QString& idNegocio,
                                 const std::optional<QString>& idUsuario, double monto, const QString& metodoPago) = 0;
    virtual void registrarAbonoValeCliente(const QString& concepto, const std::optional<QString>& idCorte,
                                           const std::optional<QString>& idGrupo, const QString& idNegocio,
                                           const std::optional<QString>& idUsuario, double monto, const QString& idVale,
                                           const QString& metodoPago) = 0;
    virtual void actualizarLimiteCreditoCliente(const QString& idCliente, const QString& idNegocio, double limite) = 0;
    // Issues a voucher and records the cash that leaves the drawer.
    virtual ValeCliente crearValeCliente(const std::optional<QString>& autorizadoPor, const QString& concepto,
                                         const std::optional<QString>& idCliente, const std::optional<QString>& idCorte,
                                         const std::optional<QString>& idGrupo, double monto, const QString& idNegocio,
                                         const std::optional<QString>& idUsuario, const QString& nombreCliente,
                                         const std::optional<QString>& telefonoCliente) = 0;
};

} // namespace korvel::domain
