/*
 * Tries the quick parser for common forms first, falls back to the full one when that yields
 * nothing, and reports the full parser's failure with the HTTP status.
 */
#include "app/platform/http/json_body.h"

#include "app/core/json/json_fast_parse.h"
#include "app/platform/platform_exception.h"

namespace korvel::platform {

core::json::Json parseJsonBody(const HttpResponse& response) {
    const auto first = response.body.find_first_not_of(" \t\r\n");
    // A body of white space alone, such as "\r\n", counts as empty and gives null too.
    if (first == std::string::npos) {
        return nullptr;
    }
    if (auto common = core::json::parseCommonForm(response.body)) {
        return std::move(*common);
    }
    try {
        return core::json::Json::parse(response.body);
    } catch (const core::json::Json::exception&) {
        throw ResponseFormatException(QStringLiteral("Respuesta ilegible del servidor (HTTP %1)").arg(response.status));
    }
}

} // namespace korvel::platform
