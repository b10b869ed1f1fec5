#include "app/platform/http/json_body.h"

#include "app/platform/platform_exception.h"

namespace korvel::platform {

nlohmann::ordered_json parseJsonBody(const HttpResponse& response) {
    const auto first = response.body.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return nullptr;
    }
    try {
        return nlohmann::ordered_json::parse(response.body);
    } catch (const nlohmann::json::exception&) {
        throw ResponseFormatException("Respuesta ilegible del servidor (HTTP " + std::to_string(response.status) +
                                      ")");
    }
}

std::string toJsonText(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace korvel::platform
