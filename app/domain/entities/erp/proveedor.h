#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace korvel::domain {

// A supplier; each one owns an expense category of the ledger under its name.
struct Proveedor {
    QString idProveedor;
    QString idNegocio;
    QString nombre;
    std::optional<QString> contactoNombre;
    std::optional<QString> telefono;
    std::optional<QString> email;
    std::optional<QString> direccion;
    // Mexican tax id.
    std::optional<QString> rfc;
    // 0 for none.
    int diasCredito = 0;
    std::optional<QString> notas;
    bool activo = true;
    QString color = QStringLiteral("#0EA5E9");
    QString icono = QStringLiteral("truck");
    QDateTime creadoEn;
};

} // namespace korvel::domain
