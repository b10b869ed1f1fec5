/*
 * Sends blocking HTTP requests through libcurl easy handles and speaks raw TCP to loopback ports
 * for tests. httpRequest lets its callbacks write straight into the HttpReply, and restRequest is
 * a thin layer over it. readEventStream has one callback that grows the text and asks the caller's
 * predicate when to stop. Failed transfers and sockets show up as values, not exceptions: status
 * stays 0, connected() is false, or the received text is short or empty. Each call makes its own
 * handle, so calls share no state here.
 */
#include "tests/localplatform/http_test_client.h"

#include "tests/support/local_platform.h"

#include <cerrno>

#include <curl/curl.h>

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace korvel::test {

namespace {
// libcurl may deliver a body in several pieces, so this appends. Returning anything but the full
// byte count would abort the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Receives one full header line at a time. The status line and the closing blank line carry no
// colon and are skipped. "Content-Type: text/html\r\n" is stored as "content-type" with
// "text/html"; a repeated name keeps its last value.
size_t appendHeader(char* data, size_t size, size_t count, void* target) {
    const std::string line(data, size * count);
    const auto colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        // The unsigned char parameter matters: std::tolower is undefined for negative values.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        // For an empty header value nothing but "\r\n" is left, find_last_not_of gives npos, and
        // npos + 1 wraps to 0, so the whole value is erased.
        value.erase(value.find_last_not_of("\r\n") + 1);
        (*static_cast<std::map<std::string, std::string>*>(target))[name] = value;
    }
    return size * count;
}

// The two pointers refer to arguments of readEventStream, so the state must not outlive that call.
struct StreamState {
    std::string text;
    const std::function<bool(const std::string&)>* done;
    const std::function<void()>* onOpen;
    bool opened = false;
};

size_t appendStream(char* data, size_t size, size_t count, void* target) {
    auto* state = static_cast<StreamState*>(target);
    state->text.append(data, size * count);
    // Runs onOpen once, on the first piece of body and before `done` sees it; the default empty
    // function is skipped. The transfer waits while it runs.
    if (!state->opened && state->onOpen != nullptr && *state->onOpen) {
        state->opened = true;
        (*state->onOpen)();
    }
    // `done` gets the whole text so far, so an event split over two pieces is still recognised.
    return (*state->done)(state->text) ? 0 : size * count; // 0 ends the transfer
}
} // namespace

// With exceptions turned off, a body that is not JSON gives a discarded value instead of a throw.
nlohmann::ordered_json HttpReply::json() const {
    return nlohmann::ordered_json::parse(body, nullptr, false);
}

HttpReply httpRequest(const std::string& method, const std::string& url, const std::vector<std::string>& headers,
                      const std::string& body, long timeoutMs) {
    HttpReply reply;
    CURL* curl = curl_easy_init();
    curl_slist* list = nullptr;
    for (const std::string& header : headers) {
        list = curl_slist_append(list, header.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Bodies over 1 KiB ask "Expect: 100-continue" first; never fall back to sending them unasked.
    curl_easy_setopt(curl, CURLOPT_EXPECT_100_TIMEOUT_MS, 3600000L);
    // POST, PATCH and PUT set the field even when the body is empty, so a zero-length body is
    // still sent. libcurl keeps the pointer without copying, so `body` must live until the
    // transfer ends.
    if (!body.empty() || method == "POST" || method == "PATCH" || method == "PUT") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        // The explicit size keeps a body with null bytes from being cut at the first one.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, appendHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply.headers);
    // On failure the status stays 0, though body and headers may already hold what came before the
    // error.
    if (curl_easy_perform(curl) == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    }
    // libcurl reads the list during the transfer, so it can be freed only after curl_easy_perform.
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return reply;
}

std::string readEventStream(const std::string& url, const std::function<bool(const std::string&)>& done, long timeoutMs,
                            const std::function<void()>& onOpen) {
    StreamState state{{}, &done, &onOpen};
    CURL* curl = curl_easy_init();
    curl_slist* list = curl_slist_append(nullptr, "Accept: text/event-stream");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendStream);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    // The result is dropped because stopping through `done` is itself reported as a write error;
    // callers judge by the text.
    curl_easy_perform(curl);
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return state.text;
}

std::string urlEncode(const std::string& text) {
    char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
    // The escaped text is copied first because its memory belongs to libcurl and goes back through
    // curl_free.
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

RawConnection::RawConnection(unsigned short port, int receiveTimeoutMs, unsigned source) {
    _fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Binding fixes the source address alone; port 0 leaves the choice of port to the kernel.
    if (source != INADDR_LOOPBACK) {
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(source);
        ::bind(_fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // 1500 ms becomes 1 s and 500000 µs. A value of 0 would mean no time-out at all. The options
    // are set before connect so that the send time-out can bound it too.
    timeval timeout{receiveTimeoutMs / 1000, (receiveTimeoutMs % 1000) * 1000};
    ::setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(_fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    _connected = ::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

RawConnection::~RawConnection() {
    ::close(_fd);
}

void RawConnection::send(const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // could end the test program. A partial send goes round the loop again from `sent`.
        const ssize_t n = ::send(_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<size_t>(n);
    }
}

std::string RawConnection::receive() {
    std::string out;
    char buffer[4096];
    // The time-out applies to each recv, so it bounds a silence and not the total. A close, a
    // time-out and an error all end the loop, and what had arrived is kept.
    for (ssize_t n; (n = ::recv(_fd, buffer, sizeof buffer, 0)) > 0;) {
        out.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

std::string RawConnection::receiveSome() {
    char buffer[4096];
    const ssize_t n = ::recv(_fd, buffer, sizeof buffer, 0);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

bool RawConnection::closedByServer() {
    char byte = 0;
    const ssize_t n = ::recv(_fd, &byte, 1, 0);
    // An orderly close gives 0 and a reset gives an error such as ECONNRESET; both count as
    // closed. EAGAIN is the time-out with the connection still open. A byte that arrives is
    // consumed and gives false.
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

HttpReply restRequest(const LocalPlatform& platform, const std::string& method, const std::string& pathAndQuery,
                      const std::string& jwt, const std::string& body, const std::string& prefer) {
    return httpRequest(method, platform.supabaseUrl.toStdString() + "/rest/v1/" + pathAndQuery,
                       {"apikey: " + platform.supabaseAnonKey.toStdString(), "Authorization: Bearer " + jwt,
                        "Content-Type: application/json", "Prefer: " + prefer},
                       body, 20000);
}

} // namespace korvel::test
