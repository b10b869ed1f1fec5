#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// A product category with its availability days (1 = Monday ... 7 = Sunday) and hours.
struct Categoria {
    QString idCategoria;
    QString idNegocio;
    QString nombre;
    std::optional<QString> imagenUrl;
    bool activo = true;
    bool publicadoB2c = true;
    std::vector<int> diasDisponible{1, 2, 3, 4, 5, 6, 7};
    QString horaDisponibleInicio = QStringLiteral("00:00:00");
    QString horaDisponibleFin = QStringLiteral("23:59:59");
    // "fisico" or "servicio".
    QString tipoProducto = QStringLiteral("fisico");
    // "general", "autolavado" or "barberia".
    QString modalidadServicio = QStringLiteral("general");

    bool esAutolavado() const { return modalidadServicio == QStringLiteral("autolavado"); }
    bool esBarberia() const { return modalidadServicio == QStringLiteral("barberia"); }
    bool esServicio() const { return tipoProducto == QStringLiteral("servicio"); }
};

} // namespace korvel::domain
