#pragma once

#include <QString>

#include <optional>

namespace korvel::domain {

// A delivery address of a customer (a row of `direcciones_cliente`).
struct DireccionCliente {
    // Empty until stored; provisional ids of addresses stored offline begin "OFF-DIR-".
    QString id;
    QString idCliente;
    QString tipoDomicilio = QStringLiteral("Casa");
    QString calleNumero;
    QString colonia;
    std::optional<QString> referencias;
    std::optional<double> latitud;
    std::optional<double> longitud;
    std::optional<QString> linkMaps;
    bool esPredeterminada = false;

    // Street and colonia, the blank ones left out, joined with ", ".
    QString resumen() const;
};

} // namespace korvel::domain
