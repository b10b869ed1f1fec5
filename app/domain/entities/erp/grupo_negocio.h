#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace korvel::domain {

// A business group (cost centre) of the ledger.
struct GrupoNegocio {
    // Empty for a group not yet stored.
    QString idGrupo;
    QString idNegocio;
    QString nombre;
    QString color = QStringLiteral("#F59E0B");
    std::optional<QString> icono;
    int orden = 0;
    // Running balance in pesos, kept by the ledger.
    double balance = 0.0;
    bool activo = true;
    // {"todo_el_catalogo": bool, "categorias": [ids], "productos": [ids]}; absent means the whole catalogue.
    std::optional<nlohmann::ordered_json> filtroCatalogo;
    std::optional<QDateTime> creadoEn;
    std::optional<QDateTime> actualizadoEn;

    // The ids under the filter's "productos".
    QStringList productosAsociados() const;
    // False only when the filter holds "todo_el_catalogo": false.
    bool todoElCatalogo() const;
};

} // namespace korvel::domain
