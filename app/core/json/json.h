#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <string>

namespace korvel::core::json {

// The project's one JSON type: keeps key order and whether a number is an integer or a real.
using Json = nlohmann::ordered_json;

inline QString toQString(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

inline std::string toStd(const QString& text) {
    return text.toStdString();
}

} // namespace korvel::core::json
