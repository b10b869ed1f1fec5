#pragma once

#include <QDateTime>
#include <QString>

#include "app/core/json/json.h"

#include <optional>

namespace korvel::domain {

// One terminal linked to the business.
struct TerminalNegocio {
    QString id;
    QString nombre = QStringLiteral("Terminal POS");
    QString tipoTerminal = QStringLiteral("pos"); // "pos", "kds" or "autoservicio"
    bool revocada = false;
    std::optional<QDateTime> ultimoUsoEn;
    QDateTime creadoEn;

    // Tolerant: any value is taken in its text form; never fails.
    static TerminalNegocio fromJson(const core::json::Json& json);
};

} // namespace korvel::domain
