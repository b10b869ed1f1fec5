#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace korvel::domain {

// A discount coupon of a business.
struct Cupon {
    // Empty for a coupon not yet stored.
    QString idCupon;
    QString idNegocio;
    QString nombre;
    QString codigo;
    // "porcentaje": valor is a percentage of the subtotal; anything else ("monto"): an amount in pesos.
    QString tipoDescuento;
    double valor = 0.0;
    // Smallest subtotal that gets a discount.
    double compraMinima = 0.0;
    // Absent: never expires.
    std::optional<QDateTime> fechaLimite;
    int stockMaximo = 0;
    int stockUsado = 0;
    bool publicadoB2c = false;
    bool activo = true;
    // The only customer who may use it; absent or blank means anyone.
    std::optional<QString> idCliente;
    QDateTime creadoEn;

    // The discount in whole pesos, never more than the subtotal.
    double calcularDescuento(double subtotal) const;
    // Active, with uses left and not expired at the clock's now.
    bool esVigente() const;
    bool esValidoParaCliente(const std::optional<QString>& idClienteDado) const;
};

} // namespace korvel::domain
