// Transport failures of the libcurl client: each becomes a NetworkException of its kind, never a hang past
// the time-out; streams deliver bytes as they arrive and stop when the reader says so.

#include "app/platform/http/curl_http_client.h"
#include "app/platform/http/network_exception.h"
#include "tests/platform/support/scripted_http_server.h"

#include <gtest/gtest.h>

#include <thread>

using namespace korvel::platform;
using korvel::test::RecordedRequest;
using korvel::test::ScriptedConnection;
using korvel::test::ScriptedHttpServer;
using namespace std::chrono_literals;

namespace {

using Kind = NetworkException::Kind;

// The kind of the NetworkException `call` throws, and how long it took.
std::pair<std::optional<Kind>, std::chrono::milliseconds> failureOf(const std::function<void()>& call) {
    // The steady clock is not moved by changes to the system time, so the measured span can be
    // compared with a limit.
    const auto start = std::chrono::steady_clock::now();
    // Stays empty when the call returns normally, so comparing it with an expected kind then fails
    // the test. Exceptions of other types are not caught here.
    std::optional<Kind> kind;
    try {
        call();
    } catch (const NetworkException& error) {
        kind = error.kind();
    }
    return {kind, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)};
}

// The default of two seconds bounds ordinary calls. Tests about stalling or streaming pass their
// own value.
HttpRequest get(const std::string& url, std::chrono::milliseconds timeout = 2000ms) {
    HttpRequest request;
    request.url = url;
    request.timeout = timeout;
    return request;
}

TEST(CurlHttpClient, MisbehavingServersGiveTypedErrorsWithinTheTimeOut) {
    ScriptedHttpServer server([](const RecordedRequest& request, ScriptedConnection& connection) {
        if (request.path() == "/stall") {
            // Sends no bytes at all and holds on for far longer than the 300ms the request allows,
            // so the client's own time-out has to end the call.
            connection.waitClosed(5s);
        } else if (request.path() == "/truncated") {
            // Promises 100 bytes and delivers 5 before closing. The 200 status has already arrived
            // by then, yet the call must fail rather than return a partial body.
            connection.write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"a\":");
            connection.close();
        } else if (request.path() == "/nothing") {
            connection.close();
        } else if (request.path() == "/large") {
            connection.respond(200, std::string(5000, 'x'));
        }
    });
    CurlHttpClient client;

    // The limit asserted is looser than the 300ms time-out to allow for a slow machine, but still
    // below the server's 5s wait, so it tells the two apart.
    auto [stalled, stalledTime] = failureOf([&] { client.send(get(server.url() + "/stall", 300ms)); });
    EXPECT_EQ(stalled, Kind::Timeout);
    EXPECT_LT(stalledTime, 2000ms);

    EXPECT_EQ(failureOf([&] { client.send(get(server.url() + "/truncated")); }).first, Kind::Dropped);
    EXPECT_EQ(failureOf([&] { client.send(get(server.url() + "/nothing")); }).first, Kind::Dropped);

    // The body is 5000 bytes against a cap of 1000. It is well formed and complete, so size is the
    // only ground for failure.
    auto large = get(server.url() + "/large");
    large.maxResponseBytes = 1000;
    EXPECT_EQ(failureOf([&] { client.send(large); }).first, Kind::TooLarge);

    // Nothing listens on a port that was just found free, so the connection itself is refused.
    // That is Connection, as opposed to Dropped, where the server accepted and then closed.
    EXPECT_EQ(failureOf([&] {
                  client.send(get("http://127.0.0.1:" + std::to_string(korvel::test::freeLoopbackPort()) + "/x"));
              }).first,
              Kind::Connection);
}

// What reaches the screen and the session log is Spanish, with curl's code for support, never its English.
TEST(CurlHttpClient, NetworkFailuresAreWordedInSpanish) {
    CurlHttpClient client;
    try {
        client.send(get("http://127.0.0.1:" + std::to_string(korvel::test::freeLoopbackPort()) + "/x"));
        FAIL() << "nothing listens there";
    } catch (const NetworkException& error) {
        const std::string text = error.message().toStdString();
        // The 7 is libcurl's CURLE_COULDNT_CONNECT. The text is compared whole, so a change of
        // wording in the client has to be made here as well.
        EXPECT_EQ(text, "Sin conexión con el servidor: el servidor no aceptó la conexión (código de red 7)");
    }
}

TEST(CurlHttpClient, CancellingFromAnotherThreadStopsAStalledCallAtOnce) {
    ScriptedHttpServer server(
        [](const RecordedRequest&, ScriptedConnection& connection) { connection.waitClosed(10s); });
    CurlHttpClient client;
    // The time-out is as long as the server's wait, so neither can end the call within the one
    // second asserted below. Only the cancellation can.
    auto request = get(server.url() + "/stall", 10s);
    request.cancel = CancelToken();
    // The thread holds its own copy of the token. Cancelling that copy must stop the request, so
    // copies have to share one state.
    std::thread canceller([token = *request.cancel] {
        std::this_thread::sleep_for(100ms);
        token.cancel();
    });
    auto [kind, elapsed] = failureOf([&] { client.send(request); });
    // A std::thread destroyed while still joinable ends the program, so the join comes before the
    // checks.
    canceller.join();
    EXPECT_EQ(kind, Kind::Cancelled);
    EXPECT_LT(elapsed, 1000ms);
    EXPECT_EQ(failureOf([&] { client.send(request); }).first, Kind::Cancelled) << "a cancelled token stays cancelled";
}

TEST(CurlHttpClient, SendsMethodsHeadersAndBodies) {
    ScriptedHttpServer server([](const RecordedRequest& request, ScriptedConnection& connection) {
        // Echoes what the server received, so the response body shows the method and body that
        // actually went over the wire.
        connection.respond(200, request.method + " " + request.body, "text/plain", {{"X-Eco", "1"}});
    });
    CurlHttpClient client;
    for (auto method : {HttpMethod::Get, HttpMethod::Post, HttpMethod::Put, HttpMethod::Patch, HttpMethod::Delete}) {
        HttpRequest request = get(server.url() + "/eco");
        request.method = method;
        // GET and DELETE go without a body, and for them the expected echo is the method and a
        // space, as in "GET ".
        if (method != HttpMethod::Get && method != HttpMethod::Delete) {
            request.body = "{\"a\":1}";
        }
        // The value has a non-ASCII letter, so the check on the server side also shows that its
        // bytes arrive unchanged.
        request.setHeader("X-Prueba", "sí");
        const auto response = client.send(request);
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, std::string(toWire(method)) + " " + request.body.value_or(""));
        // The server sent "X-Eco", so the lookup must ignore case.
        EXPECT_EQ(response.header("x-eco"), "1");
        EXPECT_EQ(server.requests().back().header("X-Prueba"), "sí");
    }
}

// The thread's handle keeps what the last call set: each call in a mixed sequence still goes out with its own
// method, URL, headers and body, none of the call before.
TEST(CurlHttpClient, EachCallOfASequenceSendsOnlyItsOwnMethodUrlAndBody) {
    ScriptedHttpServer server([](const RecordedRequest& request, ScriptedConnection& connection) {
        connection.respond(200, request.method + " " + request.target + " " + request.body, "text/plain");
    });
    CurlHttpClient client;
    // An empty body or header means that the call sends none, which differs from sending an empty
    // one.
    struct Step {
        HttpMethod method;
        const char* target;
        std::optional<std::string> body;
        std::optional<std::string> header;
    };
    // The order matters, as each step would expose something left from the one before. Call 3
    // repeats the URL of call 2 without its body, call 5 drops the header of call 4, and call 9 is
    // a POST with no body. "/a?x=1" and "/a?x=12" share a prefix, so a partly replaced URL would
    // show.
    const std::vector<Step> steps = {
        {HttpMethod::Get, "/a?x=1", std::nullopt, "uno"},
        {HttpMethod::Post, "/a?x=1", R"({"total":10.50})", std::nullopt},
        {HttpMethod::Get, "/a?x=1", std::nullopt, std::nullopt},
        {HttpMethod::Get, "/a?x=1", std::nullopt, "dos"},
        {HttpMethod::Delete, "/b", std::nullopt, std::nullopt},
        {HttpMethod::Get, "/b", std::nullopt, std::nullopt},
        {HttpMethod::Patch, "/c", R"({"a":0.01})", "tres"},
        {HttpMethod::Get, "/a?x=12", std::nullopt, std::nullopt},
        {HttpMethod::Post, "/a?x=12", std::nullopt, std::nullopt},
        {HttpMethod::Get, "/a", std::nullopt, std::nullopt},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        // Adds the call's number, counted from 1, to a failure message, since the checks are the
        // same for every step.
        SCOPED_TRACE("call " + std::to_string(i + 1));
        HttpRequest request = get(server.url() + step.target);
        request.method = step.method;
        request.body = step.body;
        if (step.header) {
            request.setHeader("X-Paso", *step.header);
        }
        const auto response = client.send(request);
        const std::string method(toWire(step.method));
        // The body is compared as text, so 10.50 must arrive with its final zero.
        EXPECT_EQ(response.body, method + " " + step.target + " " + step.body.value_or(""));
        // Both sides are optionals: a step without a header requires that the server saw none, not
        // merely a blank one.
        EXPECT_EQ(server.requests().back().header("X-Paso"), step.header);
    }
}

TEST(CurlHttpClient, StreamsDeliverChunksAndStopWhenTheReaderSaysSo) {
    ScriptedHttpServer server([](const RecordedRequest& request, ScriptedConnection& connection) {
        if (request.path() == "/refused") {
            connection.respond(401, R"({"error":"Permission denied"})");
            return;
        }
        connection.startEventStream();
        // Up to 50 events at 20ms intervals, about a second in all. The loop ends early once the
        // client has hung up.
        for (int i = 0; i < 50 && !connection.isClosed(); ++i) {
            connection.sendEvent("keep-alive", "null");
            std::this_thread::sleep_for(20ms);
        }
        connection.close();
    });
    CurlHttpClient client;
    // The total time-out is 0ms, and the stream is still expected to deliver several events, so
    // zero must not end the call at once.
    auto request = get(server.url() + "/stream", 0ms);
    std::string received;
    const auto response = client.stream(request, [&](std::string_view bytes) {
        received += bytes;
        // Returning true asks for more. Reading stops once a keep-alive has been seen and at least
        // 60 bytes have arrived, and send-off by the reader counts as a normal end: the call
        // returns a response and does not throw.
        return received.find("keep-alive") == std::string::npos || received.size() < 60;
    });
    EXPECT_EQ(response.status, 200);
    EXPECT_GE(received.size(), 60u);
    EXPECT_TRUE(response.body.empty()) << "a streamed body is not kept";

    bool called = false;
    // The assignment also yields true, so the reader would let the stream go on if it were called.
    // For a refused status it must not be: the error text goes to the response body instead.
    const auto refused = client.stream(get(server.url() + "/refused"), [&](std::string_view) { return called = true; });
    EXPECT_EQ(refused.status, 401);
    EXPECT_FALSE(called);
    EXPECT_EQ(refused.body, R"({"error":"Permission denied"})");

    auto silent = get(server.url() + "/stream", 0ms);
    // With no total limit, only the gap between bytes can end this call.
    silent.idleTimeout = 200ms;
    ScriptedHttpServer quiet([](const RecordedRequest&, ScriptedConnection& connection) {
        connection.startEventStream();
        connection.waitClosed(5s);
    });
    // The URL set above is replaced, as the first server keeps sending events and would never
    // leave a 200ms gap. This one starts the stream and then stays silent.
    silent.url = quiet.url() + "/stream";
    // The reader always asks for more, so the end of the call cannot be its doing.
    auto [kind, elapsed] = failureOf([&] { client.stream(silent, [](std::string_view) { return true; }); });
    EXPECT_EQ(kind, Kind::Timeout);
    EXPECT_LT(elapsed, 2000ms);
}

} // namespace
