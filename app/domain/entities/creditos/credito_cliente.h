#pragma once

#include "app/domain/entities/creditos/deudas_cliente.h"
#include "app/domain/entities/creditos/vale_cliente.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// One customer's credit account: unpaid credit sales plus pending cash vouchers against its credit limit.
struct CreditoCliente {
    // "cli_<id>", "tel_<phone>", "nom_<lower-cased name>" or "deuda_general".
    QString claveCuenta;
    std::optional<QString> idCliente;
    QString clienteNombre;
    std::optional<QString> clienteTelefono;
    // Pending balances of the unpaid credit sales.
    double totalDeuda = 0.0;
    int cantidadDeudas = 0;
    // The oldest unpaid sale or pending voucher.
    QDateTime fechaMasAntigua;
    std::vector<DeudaItem> deudas;
    std::vector<ValeCliente> vales;
    std::optional<double> limiteCredito;

    // Still owed on pending vouchers.
    double totalValesAdeudado() const;
    double totalDeudaConsolidada() const { return totalDeuda + totalValesAdeudado(); }
    // Share of the limit in use, 0 to 1; 0 without a limit of at least a centavo.
    double porcentajeUtilizado() const;
    // What remains of the limit, never below 0; 0 without a limit of at least a centavo.
    double disponibleCredito() const;
    // With a limit of at least a centavo, a sale of `montoVenta` that takes debt plus vouchers past it (by a centavo or
    // more) gets the refusal text; none when it fits.
    std::optional<QString> rechazoPorLimite(double montoVenta) const;
};

} // namespace korvel::domain
