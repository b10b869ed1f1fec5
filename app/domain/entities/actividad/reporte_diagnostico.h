#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace korvel::domain {

// A manual diagnostic report a user sends to support (a row of `reportes_diagnostico`).
struct ReporteDiagnostico {
    std::optional<QString> idNegocio;
    // The active operator's id, else the signed-in profile's id.
    std::optional<QString> idUsuario;
    QString tipo = QStringLiteral("reporte_manual");
    // Trimmed; absent when blank.
    std::optional<QString> descripcion;
    std::vector<nlohmann::ordered_json> breadcrumbs;
    QString plataforma = QStringLiteral("windows");
    // Version and build joined by "+".
    std::optional<QString> versionApp;
    QDateTime creadoEn;

    // The row to insert.
    nlohmann::ordered_json toMap() const;
};

} // namespace korvel::domain
