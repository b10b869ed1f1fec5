#include "app/platform/http/curl_http_client.h"

#include "app/platform/http/network_exception.h"

#include <curl/curl.h>

#include <QLibrary>

#include <algorithm>
#include <charconv>
#include <optional>
#include <type_traits>

namespace korvel::platform {

namespace {

// libcurl with its TLS, Kerberos and LDAP libraries is loaded on the first network call rather than with
// the app library, so the window opens without waiting for it.
struct CurlApi {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
};

std::optional<CurlApi> loadCurl(QLibrary& library, QString& error) {
    if (!library.load()) {
        error = library.errorString();
        return std::nullopt;
    }
    CurlApi api;
    bool complete = true;
    const auto bind = [&](auto& slot, const char* symbol) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(library.resolve(symbol));
        complete = complete && slot != nullptr;
    };
    bind(api.global_init, "curl_global_init");
    bind(api.easy_init, "curl_easy_init");
    bind(api.easy_cleanup, "curl_easy_cleanup");
    bind(api.easy_setopt, "curl_easy_setopt");
    bind(api.easy_getinfo, "curl_easy_getinfo");
    bind(api.easy_perform, "curl_easy_perform");
    bind(api.multi_init, "curl_multi_init");
    bind(api.multi_cleanup, "curl_multi_cleanup");
    bind(api.multi_add_handle, "curl_multi_add_handle");
    bind(api.multi_remove_handle, "curl_multi_remove_handle");
    bind(api.multi_perform, "curl_multi_perform");
    bind(api.multi_poll, "curl_multi_poll");
    bind(api.multi_wakeup, "curl_multi_wakeup");
    bind(api.multi_info_read, "curl_multi_info_read");
    bind(api.slist_append, "curl_slist_append");
    bind(api.slist_free_all, "curl_slist_free_all");
    if (!complete) {
        error = QStringLiteral("la biblioteca de red no tiene todas sus funciones");
        return std::nullopt;
    }
    api.global_init(CURL_GLOBAL_DEFAULT);
    return api;
}

// The loaded library; throws a connection failure when it cannot be loaded.
const CurlApi& curl() {
    static QString error;
    // Never unloaded (handles live in thread-local storage until their threads end). A QLibrary that goes leaves its
    // library loaded: one kept here is no block left unreferenced at exit.
    static QLibrary library(QStringLiteral("curl"), 4);
    static const std::optional<CurlApi> api = loadCurl(library, error);
    if (!api) {
        throw NetworkException(NetworkException::Kind::Connection,
                               QStringLiteral("no se pudo cargar la biblioteca de red (%1)").arg(error));
    }
    return *api;
}

using Clock = std::chrono::steady_clock;

struct Transfer;

// One multi and one easy handle per thread: connections stay open between calls of the same thread. The
// handle keeps what the last call set, so a call sets only what changed: libcurl copies every string option
// it is given, and a header list costs an allocation a header.
struct CurlHandles {
    CURLM* multi = curl().multi_init();
    CURL* easy = curl().easy_init();
    bool busy = false;
    bool fixedOptionsSet = false;
    HttpHeaders listedHeaders;
    curl_slist* headerList = nullptr;
    bool headerListSet = false;
    long timeoutMs = -1;
    long connectTimeoutMs = -1;
    long followRedirects = -1;
    // The URL libcurl holds, and whether the last call was a GET without a body (nothing to undo).
    std::string url;
    bool plainGet = false;
    // The call in progress: libcurl's callbacks are given this slot once and read the transfer from it.
    Transfer* transfer = nullptr;

    CurlHandles() = default;
    CurlHandles(const CurlHandles&) = delete;
    CurlHandles& operator=(const CurlHandles&) = delete;
    ~CurlHandles() {
        curl().easy_cleanup(easy);
        curl().multi_cleanup(multi);
        curl().slist_free_all(headerList);
    }

    // The request's headers as libcurl's list, built again only when they differ from the last call's.
    curl_slist* headersFor(const HttpHeaders& headers) {
        if (headerList != nullptr && headers == listedHeaders) {
            return headerList;
        }
        curl_slist* list = curl().slist_append(nullptr, "Expect:");
        for (const auto& [name, value] : headers) {
            list = curl().slist_append(list, (name + ": " + value).c_str());
        }
        curl().slist_free_all(headerList);
        headerList = list;
        headerListSet = false;
        listedHeaders = headers;
        return headerList;
    }
};

struct Transfer {
    Transfer(const HttpRequest& request, const std::function<bool(std::string_view)>* onData, CURL* easy)
        : request(request), onData(onData), easy(easy), watchesSilence(request.idleTimeout.count() > 0) {
        // An answer carries a handful of headers: one allocation instead of a regrowth per few.
        response.headers.reserve(8);
    }

    // Only a transfer with an idle time-out reads the clock on every chunk.
    void touched() {
        if (watchesSilence) {
            lastActivity = Clock::now();
        }
    }

    const HttpRequest& request;
    const std::function<bool(std::string_view)>* onData;
    CURL* easy;
    HttpResponse response;
    bool stoppedByReader = false;
    bool tooLarge = false;
    bool watchesSilence;
    Clock::time_point lastActivity = Clock::now();
};

// The body's announced length, as room reserved before it arrives (a large list is then not copied as it grows);
// at most a few MB on a server's word, the rest grows as it comes.
void reserveBody(Transfer& transfer, std::string_view value) {
    constexpr std::size_t kMostReserved = 4u * 1024u * 1024u;
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (error == std::errc() && end == value.data() + value.size()) {
        transfer.response.body.reserve(std::min({length, transfer.request.maxResponseBytes, kMostReserved}));
    }
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = *static_cast<Transfer**>(user);
    const size_t length = size * count;
    transfer->touched();
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    if (line.starts_with("HTTP/")) {
        // A new status line (after a redirect or an interim answer) starts a new set of headers.
        transfer->response.headers.clear();
        return length;
    }
    const auto colon = line.find(':');
    if (colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
            value.remove_prefix(1);
        }
        const std::string_view name = line.substr(0, colon);
        if (transfer->onData == nullptr && sameHeaderName(name, "Content-Length")) {
            reserveBody(*transfer, value);
        }
        transfer->response.headers.emplace_back(std::string(name), std::string(value));
    }
    return length;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = *static_cast<Transfer**>(user);
    const size_t length = size * count;
    transfer->touched();
    if (transfer->onData != nullptr) {
        long status = 0;
        curl().easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 200 && status < 300) {
            if (!(*transfer->onData)(std::string_view(data, length))) {
                transfer->stoppedByReader = true;
                return 0;
            }
            return length;
        }
    }
    if (transfer->response.body.size() + length > transfer->request.maxResponseBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->response.body.append(data, length);
    return length;
}

// The connection was made and then lost.
bool dropped(CURLcode code) {
    switch (code) {
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return true;
    default:
        return false;
    }
}

// What went wrong, in the words the person at the counter reads (curl's own text is English); the code
// stays for support.
QString spanishReason(CURLcode code) {
    QString reason = QStringLiteral("se perdió la conexión con el servidor");
    switch (dropped(code) ? CURLE_OK : code) {
    case CURLE_OK:
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        reason = QStringLiteral("no se encontró la dirección del servidor");
        break;
    case CURLE_COULDNT_CONNECT:
        reason = QStringLiteral("el servidor no aceptó la conexión");
        break;
    case CURLE_OPERATION_TIMEDOUT:
        reason = QStringLiteral("el servidor no respondió a tiempo");
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        reason = QStringLiteral("no se pudo establecer una conexión segura");
        break;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        reason = QStringLiteral("la dirección del servidor no es válida");
        break;
    default:
        reason = QStringLiteral("falló la comunicación con el servidor");
        break;
    }
    return reason + QStringLiteral(" (código de red %1)").arg(static_cast<int>(code));
}

NetworkException failure(CURLcode code) {
    using Kind = NetworkException::Kind;
    const QString detail = spanishReason(code);
    if (code == CURLE_OPERATION_TIMEDOUT) {
        return {Kind::Timeout, detail};
    }
    return {dropped(code) ? Kind::Dropped : Kind::Connection, detail};
}

void setIfChanged(const CurlApi& api, CURL* easy, CURLoption option, long& current, long wanted) {
    if (current != wanted) {
        api.easy_setopt(easy, option, wanted);
        current = wanted;
    }
}

void configure(CurlHandles& handles, const HttpRequest& request, Transfer& transfer) {
    const CurlApi& api = curl();
    CURL* easy = handles.easy;
    handles.transfer = &transfer;
    if (!handles.fixedOptionsSet) {
        api.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        api.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        api.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        api.easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        api.easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        api.easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        api.easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
        api.easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
        api.easy_setopt(easy, CURLOPT_HEADERDATA, &handles.transfer);
        api.easy_setopt(easy, CURLOPT_WRITEDATA, &handles.transfer);
        handles.fixedOptionsSet = true;
    }
    // libcurl copies the URL it is given: a call to the same URL as the last one leaves it as it is.
    if (handles.url != request.url || handles.url.empty()) {
        api.easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        handles.url = request.url;
    }
    setIfChanged(api, easy, CURLOPT_TIMEOUT_MS, handles.timeoutMs, static_cast<long>(request.timeout.count()));
    setIfChanged(api, easy, CURLOPT_CONNECTTIMEOUT_MS, handles.connectTimeoutMs,
                 static_cast<long>(request.connectTimeout.count()));
    setIfChanged(api, easy, CURLOPT_FOLLOWLOCATION, handles.followRedirects, request.followRedirects ? 1L : 0L);
    curl_slist* headerList = handles.headersFor(request.headers);
    if (!handles.headerListSet) {
        api.easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
        handles.headerListSet = true;
    }

    // A GET without a body after another has nothing of a previous call to undo.
    const bool plainGet = request.method == HttpMethod::Get && !request.body.has_value();
    const bool undo = !(plainGet && handles.plainGet);
    handles.plainGet = plainGet;
    if (!undo) {
        return;
    }
    // The handle is reused without a reset (which would drop its buffers every call), so the method options
    // of the previous call are undone first: GET without a custom verb.
    api.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, nullptr);
    api.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    const bool hasBody = request.body.has_value();
    switch (request.method) {
    case HttpMethod::Get:
        break;
    case HttpMethod::Post:
        api.easy_setopt(easy, CURLOPT_POST, 1L);
        break;
    default:
        api.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, std::string(toWire(request.method)).c_str());
        break;
    }
    if (hasBody || request.method == HttpMethod::Post) {
        const std::string& body = hasBody ? *request.body : std::string();
        api.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        api.easy_setopt(easy, CURLOPT_POSTFIELDS, hasBody ? request.body->data() : "");
    }
}

// Runs the transfer on the multi handle, so that a cancel token wakes it at once and silence on a stream
// can be measured; `end` tells why it stopped.
template <typename End>
CURLcode performInterruptibly(CURLM* multi, CURL* easy, const HttpRequest& request, Transfer& transfer, End& end) {
    curl().multi_add_handle(multi, easy);
    if (request.cancel) {
        request.cancel->setWakeHandler([multi] { curl().multi_wakeup(multi); });
    }
    CURLcode result = CURLE_OK;
    int running = 1;
    while (true) {
        curl().multi_perform(multi, &running);
        if (running == 0) {
            break;
        }
        if (request.cancel && request.cancel->isCancelled()) {
            end = End::Cancelled;
            break;
        }
        int waitMs = 1000;
        if (request.idleTimeout.count() > 0) {
            const auto silent =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - transfer.lastActivity);
            if (silent >= request.idleTimeout) {
                end = End::Idle;
                break;
            }
            waitMs = static_cast<int>(std::min<long long>(waitMs, (request.idleTimeout - silent).count() + 1));
        }
        curl().multi_poll(multi, nullptr, 0, waitMs, nullptr);
    }
    if (end == End::Finished) {
        int pending = 0;
        while (CURLMsg* message = curl().multi_info_read(multi, &pending)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                result = message->data.result;
            }
        }
    }
    if (request.cancel) {
        request.cancel->setWakeHandler({});
    }
    curl().multi_remove_handle(multi, easy);
    return result;
}

HttpResponse perform(CurlHandles& handles, const HttpRequest& request,
                     const std::function<bool(std::string_view)>* onData) {
    if (request.cancel && request.cancel->isCancelled()) {
        throw NetworkException(NetworkException::Kind::Cancelled, {});
    }
    CURL* easy = handles.easy;
    CURLM* multi = handles.multi;

    Transfer transfer(request, onData, easy);
    configure(handles, request, transfer);

    enum class End {
        Finished,
        Cancelled,
        Idle
    } end = End::Finished;
    CURLcode result = CURLE_OK;
    if (!request.cancel && onData == nullptr && request.idleTimeout.count() == 0) {
        // Nothing can interrupt this call but its time-outs: the plain blocking transfer is enough.
        result = curl().easy_perform(easy);
    } else {
        result = performInterruptibly(multi, easy, request, transfer, end);
    }
    if (end == End::Finished) {
        long status = 0;
        curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        transfer.response.status = static_cast<int>(status);
    }

    switch (end) {
    case End::Cancelled:
        throw NetworkException(NetworkException::Kind::Cancelled, {});
    case End::Idle:
        throw NetworkException(NetworkException::Kind::Timeout, QStringLiteral("sin datos del servidor"));
    case End::Finished:
        break;
    }
    if (transfer.tooLarge) {
        throw NetworkException(NetworkException::Kind::TooLarge, {});
    }
    if (result != CURLE_OK && !(result == CURLE_WRITE_ERROR && transfer.stoppedByReader)) {
        throw failure(result);
    }
    return std::move(transfer.response);
}

HttpResponse performOnThisThread(const HttpRequest& request, const std::function<bool(std::string_view)>* onData) {
    thread_local CurlHandles handles;
    if (handles.busy) {
        // Called again from inside a stream's callback on this thread: use a handle pair of its own.
        CurlHandles nested;
        nested.busy = true;
        return perform(nested, request, onData);
    }
    handles.busy = true;
    try {
        HttpResponse response = perform(handles, request, onData);
        handles.busy = false;
        return response;
    } catch (...) {
        handles.busy = false;
        throw;
    }
}

} // namespace

CurlHttpClient::CurlHttpClient() = default;

HttpResponse CurlHttpClient::send(const HttpRequest& request) {
    return performOnThisThread(request, nullptr);
}

HttpResponse CurlHttpClient::stream(const HttpRequest& request, const std::function<bool(std::string_view)>& onData) {
    return performOnThisThread(request, &onData);
}

} // namespace korvel::platform
