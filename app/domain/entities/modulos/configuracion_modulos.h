#pragma once

#include <QString>

#include "app/core/json/json.h"

namespace korvel::domain {

// The optional modules a business uses. A default-constructed value is the default configuration.
struct ConfiguracionModulos {
    bool impresoras = true;
    bool mesas = true;
    bool ventaAGranel = true;
    bool controlInventario = true;
    bool codigoBarras = true;
    bool modificadores = true;
    bool serviciosAgenda = true;
    int intervaloReservaMinutos = 30;
    int capacidadSimultaneaReserva = 1;
    QString modoKds = QStringLiteral("digital");           // "digital", "impresora" or "mixto"
    QString periodoPromedioLavado = QStringLiteral("dia"); // "dia", "semana", "mes" or "6_meses"

    bool permiteKdsDigital() const;
    bool permiteImprimirComandas() const;
    bool esModoKdsImpresora() const;

    // Throws TypeException when a key holds a value of another type (a switch as text, 30.0 as an integer).
    static ConfiguracionModulos fromJson(const core::json::Json& json);
    core::json::Json toJson() const;
};

} // namespace korvel::domain
