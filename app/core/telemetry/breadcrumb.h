#pragma once

#include "app/core/json/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace korvel::core {

enum class BreadcrumbType {
    Nav,
    State,
    Network,
    Sync,
    Error
};

// "nav", "state", "network", "sync", "error".
QString toWire(BreadcrumbType type);

// One black-box record of what the user or the system did. The timestamp is taken on construction.
struct Breadcrumb {
    Breadcrumb(BreadcrumbType type, QString message, std::optional<json::Json> data = std::nullopt);

    QDateTime timestamp;
    BreadcrumbType type;
    QString message;
    // An object; absent or empty means none.
    std::optional<json::Json> data;

    bool hasData() const { return data.has_value() && data->is_object() && !data->empty(); }

    // {"timestamp", "type", "message", "data" only when there is data}.
    json::Json toMap() const;
    QString toJson() const;
    // "[HH:mm:ss.zzz] [TYPE   ] message (key=value, ...)".
    QString toFormattedLine() const;
};

} // namespace korvel::core
