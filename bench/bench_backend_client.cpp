// A thousand small backend reads through the backend client (query building, headers, token hook, logging
// client, JSON parsing) side by side with the same reads made with bare libcurl, against one in-process
// loopback server that answers at once, so that the client's own cost is what differs.

#include "app/platform/backend/backend_client.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/http/supabase_logging_client.h"

#include <benchmark/benchmark.h>

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kReads = 1000;
const std::string kBody = R"([{"id_mesa":"m1","nombre_mesa":"Mesa 1","estatus":"libre","pos_x":10.0,"pos_y":20.0}])";

// Answers every GET on a kept-alive connection with the same small JSON list.
class LoopbackServer {
public:
    LoopbackServer() {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_listener, 16);
        socklen_t length = sizeof address;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _accepting = std::thread([this] { acceptLoop(); });
    }

    ~LoopbackServer() {
        _stopping = true;
        _accepting.join();
        std::lock_guard lock(_mutex);
        for (int socket : _sockets) {
            ::shutdown(socket, SHUT_RDWR);
        }
        for (auto& thread : _threads) {
            thread.join();
        }
        for (int socket : _sockets) {
            ::close(socket);
        }
        ::close(_listener);
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    void acceptLoop() {
        while (!_stopping) {
            pollfd descriptor{_listener, POLLIN, 0};
            if (::poll(&descriptor, 1, 50) <= 0) {
                continue;
            }
            const int socket = ::accept(_listener, nullptr, nullptr);
            if (socket < 0) {
                continue;
            }
            std::lock_guard lock(_mutex);
            _sockets.push_back(socket);
            _threads.emplace_back([socket] { serve(socket); });
        }
    }

    static void serve(int socket) {
        const std::string answer =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(kBody.size()) +
            "\r\n\r\n" + kBody;
        std::string buffer;
        char chunk[4096];
        while (true) {
            const ssize_t n = ::recv(socket, chunk, sizeof chunk, 0);
            if (n <= 0) {
                return;
            }
            buffer.append(chunk, static_cast<size_t>(n));
            for (auto end = buffer.find("\r\n\r\n"); end != std::string::npos; end = buffer.find("\r\n\r\n")) {
                buffer.erase(0, end + 4);
                ::send(socket, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
        }
    }

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::thread _accepting;
    std::mutex _mutex;
    std::vector<int> _sockets;
    std::vector<std::thread> _threads;
};

LoopbackServer& server() {
    static LoopbackServer instance;
    return instance;
}

const std::string kKey = "eyJhbGciOiJIUzI1NiJ9.eyJyb2xlIjoiYW5vbiJ9.firma";
const std::string kToken = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ1MSJ9.firma";

size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// The same read with bare libcurl: one reused handle, the same URL, headers and accepted encodings (the
// client asks for compressed answers, which a hosted backend uses for large lists).
class RawRead {
public:
    RawRead() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _easy = curl_easy_init();
        _url = server().url() + "/rest/v1/mesas?select=*&id_negocio=eq.n1&activa=eq.true";
        _headers = curl_slist_append(_headers, ("apikey: " + kKey).c_str());
        _headers = curl_slist_append(_headers, ("Authorization: Bearer " + kToken).c_str());
        _headers = curl_slist_append(_headers, "Accept: application/json");
        curl_easy_setopt(_easy, CURLOPT_URL, _url.c_str());
        curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);
        curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(_easy, CURLOPT_WRITEDATA, &_body);
        curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_easy, CURLOPT_TIMEOUT_MS, 30000L);
        curl_easy_setopt(_easy, CURLOPT_ACCEPT_ENCODING, "");
    }
    ~RawRead() {
        curl_slist_free_all(_headers);
        curl_easy_cleanup(_easy);
    }
    RawRead(const RawRead&) = delete;
    RawRead& operator=(const RawRead&) = delete;

    // The body, or nothing when the read failed.
    const std::string* read() {
        _body.clear();
        return curl_easy_perform(_easy) == CURLE_OK ? &_body : nullptr;
    }

private:
    CURL* _easy = nullptr;
    std::string _url;
    curl_slist* _headers = nullptr;
    std::string _body;
};

// `parse` adds the JSON parse every caller of the data needs anyway.
void rawCurlReads(benchmark::State& state, bool parse) {
    RawRead raw;
    for (auto _ : state) {
        for (int i = 0; i < kReads; ++i) {
            const std::string* body = raw.read();
            if (body == nullptr) {
                state.SkipWithError("request failed");
                break;
            }
            if (parse) {
                benchmark::DoNotOptimize(korvel::core::json::Json::parse(*body));
            } else {
                benchmark::DoNotOptimize(body->data());
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kReads);
}

void BM_RawCurl_1000Reads(benchmark::State& state) {
    rawCurlReads(state, false);
}
void BM_RawCurlAndParse_1000Reads(benchmark::State& state) {
    rawCurlReads(state, true);
}

// An answer without any network: what is left is the client's own work per read.
class InstantClient : public korvel::platform::HttpClient {
public:
    korvel::platform::HttpResponse send(const korvel::platform::HttpRequest&) override { return {200, {}, kBody}; }
    korvel::platform::HttpResponse stream(const korvel::platform::HttpRequest&,
                                          const std::function<bool(std::string_view)>&) override {
        return {};
    }
};

void backendReads(benchmark::State& state, std::shared_ptr<korvel::platform::HttpClient> transport) {
    using namespace korvel::platform;
    auto http = std::make_shared<SupabaseLoggingClient>(std::move(transport));
    BackendClient backend(http, server().url(), kKey, [] { return std::optional<std::string>(kToken); });
    for (auto _ : state) {
        for (int i = 0; i < kReads; ++i) {
            benchmark::DoNotOptimize(
                backend.from("mesas").select().eq("id_negocio", "n1").eq("activa", true).execute());
        }
    }
    state.SetItemsProcessed(state.iterations() * kReads);
}

void BM_BackendClient_1000Reads(benchmark::State& state) {
    backendReads(state, std::make_shared<korvel::platform::CurlHttpClient>());
}
void BM_BackendClientOwnWork_1000Reads(benchmark::State& state) {
    backendReads(state, std::make_shared<InstantClient>());
}

std::chrono::nanoseconds threadCpu() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The fair comparison on a loaded machine: raw and client reads alternate, each timed on its own, so both
// see the same load; the counters give microseconds per read and the client's extra cost in percent.
void BM_SideBySide_1000Reads(benchmark::State& state) {
    using namespace korvel::platform;
    using Clock = std::chrono::steady_clock;
    RawRead raw;
    auto http = std::make_shared<SupabaseLoggingClient>(std::make_shared<CurlHttpClient>());
    BackendClient backend(http, server().url(), kKey, [] { return std::optional<std::string>(kToken); });
    Clock::duration rawTime{};
    Clock::duration rawParsedTime{};
    Clock::duration clientTime{};
    // This thread's own processor time as well: what each side costs itself, without the waits for the
    // server and the machine's other work, which move the wall-clock ratio by more than the client costs.
    std::chrono::nanoseconds rawCpu{};
    std::chrono::nanoseconds rawParsedCpu{};
    std::chrono::nanoseconds clientCpu{};
    const auto rawRead = [&] {
        const auto cpu = threadCpu();
        const auto start = Clock::now();
        const std::string* body = raw.read();
        rawTime += Clock::now() - start;
        rawCpu += threadCpu() - cpu;
        benchmark::DoNotOptimize(korvel::core::json::Json::parse(body != nullptr ? *body : "[]"));
        rawParsedTime += Clock::now() - start;
        rawParsedCpu += threadCpu() - cpu;
    };
    const auto clientRead = [&] {
        const auto cpu = threadCpu();
        const auto start = Clock::now();
        benchmark::DoNotOptimize(backend.from("mesas").select().eq("id_negocio", "n1").eq("activa", true).execute());
        clientTime += Clock::now() - start;
        clientCpu += threadCpu() - cpu;
    };
    for (auto _ : state) {
        for (int i = 0; i < kReads; ++i) {
            // The client first on even reads, the bare read first on odd ones: neither side always finds the
            // caches warmed by the other.
            if (i % 2 == 0) {
                clientRead();
                rawRead();
            } else {
                rawRead();
                clientRead();
            }
        }
    }
    const double reads = static_cast<double>(state.iterations()) * kReads;
    auto micros = [reads](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() / reads;
    };
    state.counters["raw_us"] = micros(rawTime);
    state.counters["raw_parsed_us"] = micros(rawParsedTime);
    state.counters["client_us"] = micros(clientTime);
    state.counters["overhead_vs_raw_pct"] = 100.0 * (micros(clientTime) / micros(rawTime) - 1.0);
    state.counters["overhead_vs_parsed_pct"] = 100.0 * (micros(clientTime) / micros(rawParsedTime) - 1.0);
    state.counters["raw_cpu_us"] = micros(rawCpu);
    state.counters["raw_parsed_cpu_us"] = micros(rawParsedCpu);
    state.counters["client_cpu_us"] = micros(clientCpu);
    state.counters["cpu_vs_raw"] = micros(clientCpu) / micros(rawCpu);
    state.counters["cpu_vs_parsed"] = micros(clientCpu) / micros(rawParsedCpu);
}

} // namespace

// Loopback timings move with the machine's load: repetitions, compared by their medians.
BENCHMARK(BM_RawCurl_1000Reads)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_RawCurlAndParse_1000Reads)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_BackendClient_1000Reads)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_BackendClientOwnWork_1000Reads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SideBySide_1000Reads)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
