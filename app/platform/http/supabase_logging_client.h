#pragma once

#include "app/platform/http/http_client.h"

#include <QString>

#include <memory>
#include <mutex>

namespace korvel::platform {

// The HTTP client the backend client sends through: it forwards every request to the inner client and
// writes one diagnostic line per backend call ("[SUPABASE_OK] op=", "[SUPABASE_ZERO_ROWS] op=" for a read
// that found nothing, "[SUPABASE_ERR] op=" with the backend's code and message for a failed call).
// Failed calls are also handed to the network recorder (the breadcrumbs, once start-up plugs them in).
// Lines never carry URLs, headers or bodies of requests, so tokens and keys stay out of the log.
class SupabaseLoggingClient : public HttpClient {
public:
    using NetworkRecorder =
        std::function<void(const QString& method, const QString& target, const QString& message, int status)>;

    explicit SupabaseLoggingClient(std::shared_ptr<HttpClient> inner);

    void setNetworkRecorder(NetworkRecorder recorder);

    HttpResponse send(const HttpRequest& request) override;
    HttpResponse stream(const HttpRequest& request, const std::function<bool(std::string_view)>& onData) override;

    // How a request path is named in the lines: operation ("select", "insert", "rpc", "edge_function", ...)
    // and target (table, "rpc/<name>", "functions/<name>", or "desconocida"); empty operation when the path
    // is not a backend call.
    // Views into the request's URL: a call that logs nothing builds no text.
    struct CallName {
        std::string_view operation; // one of the fixed names above
        std::string_view prefix;    // "", "rpc/" or "functions/"
        std::string_view name;      // the table or function; empty: "desconocida"
        std::string target() const {
            return name.empty() ? std::string("desconocida") : std::string(prefix).append(name);
        }
    };
    static CallName classify(HttpMethod method, const std::string& url);

    // The "[SUPABASE_ERR] ..." line of a failed call, and the code and message it reports.
    static QString errorLine(const CallName& call, const HttpResponse& response, QString* code, QString* message);

private:
    void logResult(const CallName& call, const HttpResponse& response);

    std::shared_ptr<HttpClient> _inner;
    std::mutex _mutex;
    NetworkRecorder _recorder;
};

} // namespace korvel::platform
