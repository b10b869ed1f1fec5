#pragma once

#include "app/domain/entities/impresoras/printer_config.h"

#include <QDateTime>
#include <QString>

#include "app/core/json/json.h"

#include <optional>

namespace korvel::domain {

// A self-service kiosk: its one printer and the table it sells for.
struct EstacionAutoservicio {
    QString id;
    QString nombre = QStringLiteral("Autoservicio");
    bool tieneImpresora = false;
    std::optional<PrinterConfig> impresora;
    std::optional<QString> idMesa;
    std::optional<QString> nombreMesa;
    bool activa = true;
    QDateTime creadoEn;

    bool tieneMesaAsignada() const;

    static EstacionAutoservicio fromJson(const core::json::Json& json);
    core::json::Json toJson() const;
};

} // namespace korvel::domain
