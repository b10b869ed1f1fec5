#pragma once

#include <QString>

#include <optional>

namespace korvel::domain {

// A customer, known by phone number (a row of `clientes`).
struct Cliente {
    // Provisional ids of customers created offline begin "OFF-CLI-".
    QString id;
    QString nombreCompleto;
    QString telefono;
    std::optional<QString> email;
    bool bloqueado = false;
    // Wallet balance in pesos.
    double saldoTolm = 0.0;
};

} // namespace korvel::domain
