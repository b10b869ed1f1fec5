#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "app/core/json/json.h"

#include <optional>
#include <vector>

namespace korvel::domain {

// A partner who takes a share of the sales of chosen categories and products.
struct SocioNegocio {
    QString idSocio; // "" before it is stored
    QString idNegocio;
    QString nombre;
    double porcentajeComision = 0.0;
    std::optional<QString> telefono;
    bool activo = true;
    QStringList idsCategorias;
    QStringList idsProductosExcluidos;
    QStringList idsProductosAdicionales;
    std::optional<QDateTime> creadoEn;

    // Throws TypeException for a non-number commission, a non-boolean activo or an id list that is not a list.
    static SocioNegocio fromJson(const core::json::Json& json);
    // Never carries creado_en.
    core::json::Json toJson() const;
};

// By name in plain UTF-16 code-unit order (upper case before lower case, accented letters after "z"), whatever
// collation the backend sorted by; equal names keep their order.
void ordenarPorNombre(std::vector<SocioNegocio>& socios);

} // namespace korvel::domain
