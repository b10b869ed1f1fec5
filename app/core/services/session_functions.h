#pragma once

#include "app/core/json/json.h"
#include "app/platform/http/http_client.h"
#include "app/platform/platform_config.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace korvel::core {

// A reply of the platform names this terminal as revoked by the administrator.
class TerminalRevocadaError : public std::runtime_error {
public:
    TerminalRevocadaError() : std::runtime_error("TERMINAL_REVOCADA") {}
};

// The device mint was refused or its reply cannot be read.
class MintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The session's calls to the platform: the cloud functions in their HTTPS form, answered with the raw reply
// whatever its status, and the token service's ID-token refresh. Stateless; safe to share between threads.
class SessionFunctions {
public:
    SessionFunctions(std::shared_ptr<platform::HttpClient> http, const platform::PlatformConfig& config);

    // POSTs {"data": data} to the function with the ID token as bearer. Throws NetworkException only.
    platform::HttpResponse post(const std::string& name, const json::Json& data, const std::string& idToken,
                                std::chrono::milliseconds timeout) const;

    // `mintsupabasejwt` for the business when one is given; a refused request is asked once more without it
    // when `reintentarSinNegocio`. Returns the reply's "result"; throws TerminalRevocadaError when any reply
    // names a revoked terminal, MintError for any other refusal or unreadable reply, NetworkException.
    json::Json mintDispositivo(const std::string& idToken, const std::optional<QString>& idNegocio,
                               bool reintentarSinNegocio, std::chrono::milliseconds limite,
                               std::chrono::milliseconds limiteSinNegocio) const;

    // Exchanges a refresh token for a new ID token ({"id_token", "refresh_token", "expires_in"}); nothing on
    // any failure, which it writes as a diagnostic line. `sinRed`, when given, gets the text of a failure to
    // reach the token service.
    std::optional<json::Json> refreshIdToken(const std::string& refreshToken, std::chrono::milliseconds timeout,
                                             std::optional<QString>* sinRed = nullptr) const;

private:
    std::shared_ptr<platform::HttpClient> _http;
    std::string _functionsUrl;
    std::string _secureTokenUrl;
    std::string _apiKey;
};

} // namespace korvel::core
