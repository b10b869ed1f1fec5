#include "app/core/telemetry/breadcrumb.h"

#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"

namespace korvel::core {

QString toWire(BreadcrumbType type) {
    switch (type) {
    case BreadcrumbType::Nav:
        return QStringLiteral("nav");
    case BreadcrumbType::State:
        return QStringLiteral("state");
    case BreadcrumbType::Network:
        return QStringLiteral("network");
    case BreadcrumbType::Sync:
        return QStringLiteral("sync");
    case BreadcrumbType::Error:
        return QStringLiteral("error");
    }
    return QStringLiteral("state");
}

namespace {

QString plainText(const json::Json& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    return QString::fromStdString(value.dump());
}

} // namespace

Breadcrumb::Breadcrumb(BreadcrumbType type, QString message, std::optional<json::Json> data)
    : timestamp(Clock::now()), type(type), message(std::move(message)), data(std::move(data)) {}

json::Json Breadcrumb::toMap() const {
    json::Json map = json::Json::object();
    map["timestamp"] = json::localIso(timestamp).toStdString();
    map["type"] = toWire(type).toStdString();
    map["message"] = message.toStdString();
    if (hasData()) {
        map["data"] = *data;
    }
    return map;
}

QString Breadcrumb::toJson() const {
    return QString::fromStdString(toMap().dump());
}

QString Breadcrumb::toFormattedLine() const {
    QString line = QStringLiteral("[%1] [%2] %3")
                       .arg(timestamp.toString(QStringLiteral("HH:mm:ss.zzz")),
                            toWire(type).toUpper().leftJustified(7, QLatin1Char(' ')), message);
    if (hasData()) {
        QStringList entries;
        for (const auto& [key, value] : data->items()) {
            entries << QString::fromStdString(key) + QLatin1Char('=') + plainText(value);
        }
        line += QStringLiteral(" (") + entries.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return line;
}

} // namespace korvel::core
