// The realtime database client: REST writes and reads, and listeners that keep a local copy from put and
// patch events, survive dropped and silent streams, renew a revoked token and report the connection state.

#include "app/core/json/json.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/realtime/realtime_database.h"
#include "app/platform/realtime/realtime_exception.h"
#include "tests/platform/support/collector.h"
#include "tests/platform/support/scripted_http_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

using korvel::core::json::Json;
using namespace korvel::platform;
using korvel::test::Collector;
using korvel::test::RecordedRequest;
using korvel::test::ScriptedConnection;
using korvel::test::ScriptedHttpServer;
using namespace std::chrono_literals;

namespace {

// Tests the realtime client against a scripted HTTP server, so that exact event sequences, dropped
// connections and token refusals can be produced at will. For listeners, a test installs a script,
// opens a subscription and waits on a collector while the fixture runs the script once per
// connection with a rising attempt number. Checks then look at both sides, the values delivered to
// callbacks and the requests recorded by the server. Short time-outs make reconnections quick, and
// fixed sleeps are used where a test must show that nothing more happens.
ListenOptions fastOptions() {
    ListenOptions options;
    options.initialBackoff = 50ms;
    options.maxBackoff = 200ms;
    options.idleTimeout = 2000ms;
    return options;
}

// Serves one event stream per connection; `script(attempt, connection)` writes what that attempt shows.
class StreamFixture : public ::testing::Test {
protected:
    using Script = std::function<void(int attempt, const RecordedRequest&, ScriptedConnection&)>;

    // Must be called before the first connection, because invoking an empty script would throw.
    void serve(Script script) {
        std::lock_guard lock(_mutex);
        _script = std::move(script);
    }

    // Picks streams out by their Accept header, so the size of the result is the number of times
    // listeners connected.
    std::vector<RecordedRequest> streamRequests() const {
        std::vector<RecordedRequest> streams;
        for (const auto& request : server.requests()) {
            if (request.header("Accept") == "text/event-stream") {
                streams.push_back(request);
            }
        }
        return streams;
    }

    RealtimeDatabase database(RealtimeDatabase::IdTokenProvider tokens = {}) {
        return RealtimeDatabase(std::make_shared<CurlHttpClient>(), server.url() + "/rtdb", std::move(tokens));
    }

    // Guards _script, which the test thread sets and the server's handlers read.
    std::mutex _mutex;
    Script _script;
    std::atomic<int> _attempts = 0;
    // Declared last so that it is destroyed first, while the mutex, script and counter used by its
    // handler still exist.
    ScriptedHttpServer server{[this](const RecordedRequest& request, ScriptedConnection& connection) {
        Script script;
        {
            std::lock_guard lock(_mutex);
            // Copied under the lock and run outside it. A script can last for seconds, and holding
            // the lock that long would block serve() and other connections.
            script = _script;
        }
        // Counts from 1 across all the connections of one test, whichever listener opened them.
        const int attempt = ++_attempts;
        connection.startEventStream();
        script(attempt, request, connection);
        // Keeps the stream open after the script has returned, for up to 10 seconds or until it is
        // closed. A script that simply ends therefore does not look like a dropped stream.
        connection.waitClosed(10s);
    }};
};

TEST_F(StreamFixture, PutAndPatchEventsKeepTheLocalCopyAndUnreadableOnesAreSkipped) {
    // Six events give four values: the cut-short put and the keep-alive deliver nothing. Putting
    // null on /folio removes that key, and the last patch reaches through a slashed key to create
    // items/l2 without touching l1.
    serve([](int, const RecordedRequest&, ScriptedConnection& c) {
        c.sendEvent("put", R"({"path":"/","data":{"folio":"12","items":{"l1":{"preparado":false}}}})");
        c.sendEvent("put", R"({"path":"/folio","data":)"); // cut short: skipped, the stream goes on
        c.sendEvent("keep-alive", "null");
        c.sendEvent("patch", R"({"path":"/items/l1","data":{"preparado":true,"qty":2}})");
        c.sendEvent("put", R"({"path":"/folio","data":null})");
        c.sendEvent("patch", R"({"path":"/","data":{"items/l2/preparado":false}})");
    });
    auto db = database([](bool) { return std::optional<std::string>("id-token"); });
    Collector<Json> values;
    auto subscription = db.listen("negocios/n1/kds/v1", values.callback(), {}, fastOptions());
    ASSERT_TRUE(values.waitForCount(4));
    const auto seen = values.values();
    EXPECT_EQ(seen[0], Json::parse(R"({"folio":"12","items":{"l1":{"preparado":false}}})"));
    EXPECT_EQ(seen[1], Json::parse(R"({"folio":"12","items":{"l1":{"preparado":true,"qty":2}}})"));
    EXPECT_EQ(seen[2], Json::parse(R"({"items":{"l1":{"preparado":true,"qty":2}}})"));
    EXPECT_EQ(seen[3], Json::parse(R"({"items":{"l1":{"preparado":true,"qty":2},"l2":{"preparado":false}}})"));
    // The path gains the .json suffix and the token travels in the query, as the REST form of the
    // database expects.
    const auto request = streamRequests().front();
    EXPECT_EQ(request.path(), "/rtdb/negocios/n1/kds/v1.json");
    EXPECT_EQ(request.query(), "auth=id-token");
    EXPECT_EQ(request.header("Cache-Control"), "no-cache");
}

TEST_F(StreamFixture, ADroppedOrSilentStreamReconnectsAndStartsFromTheServersValue) {
    serve([](int attempt, const RecordedRequest&, ScriptedConnection& c) {
        // The attempt number is the value, so a delivered {"v":3} proves that it came from the
        // third connection and not from the local copy.
        c.sendEvent("put", R"({"path":"/","data":{"v":)" + std::to_string(attempt) + "}}");
        if (attempt == 1) {
            c.close(); // dropped
        }
        // attempt 2 stays silent past the idle limit; attempt 3 stays open and talks
        if (attempt >= 3) {
            // Sends a keep-alive every 100 ms for about 800 ms, well inside the idle limit of 400
            // ms set below.
            for (int i = 0; i < 8 && !c.isClosed(); ++i) {
                std::this_thread::sleep_for(100ms);
                c.sendEvent("keep-alive", "null");
            }
        }
    });
    auto db = database();
    Collector<Json> values;
    auto options = fastOptions();
    options.idleTimeout = 400ms;
    auto subscription = db.listen("negocios/n1/signals/pedidos", values.callback(), {}, options);
    ASSERT_TRUE(values.waitForCount(3));
    EXPECT_EQ(values.values()[2], Json::parse(R"({"v":3})"));
    // Waits longer than the 400 ms idle limit but less than the 800 ms of keep-alives. A client
    // that ignored them would have opened a fourth stream by now.
    std::this_thread::sleep_for(600ms);
    EXPECT_EQ(streamRequests().size(), 3u) << "keep-alive events keep a quiet stream open";
}

TEST_F(StreamFixture, AuthRevokedAsksForAFreshTokenAndReconnectsAtOnce) {
    serve([](int attempt, const RecordedRequest&, ScriptedConnection& c) {
        c.sendEvent("put", R"({"path":"/","data":)" + std::to_string(attempt) + "}");
        if (attempt == 1) {
            c.sendEvent("auth_revoked", R"("credential is no longer valid")");
        }
    });
    std::atomic<int> refreshes = 0;
    // The token changes after a forced request and not before, so the query of the second stream
    // shows that the revocation led to a forced renewal.
    auto db = database([&refreshes](bool force) {
        if (force) {
            ++refreshes;
        }
        return std::optional<std::string>(refreshes > 0 ? "token-2" : "token-1");
    });
    Collector<Json> values;
    auto subscription = db.listen("/empleados_estado/e1", values.callback(), {}, fastOptions());
    ASSERT_TRUE(values.waitForCount(2));
    // Exactly one forced renewal: neither the first connection nor the reconnection may ask for
    // more.
    EXPECT_EQ(refreshes, 1);
    const auto streams = streamRequests();
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_EQ(streams[0].query(), "auth=token-1");
    EXPECT_EQ(streams[1].query(), "auth=token-2");
}

TEST_F(StreamFixture, ACallbackMayEndItsOwnSubscription) {
    serve([](int, const RecordedRequest&, ScriptedConnection& c) {
        for (int i = 0; i < 20 && !c.isClosed(); ++i) {
            c.sendEvent("put", R"({"path":"/","data":)" + std::to_string(i) + "}");
        }
    });
    auto db = database();
    Collector<Json> values;
    std::mutex mutex;
    korvel::core::Subscription subscription;
    {
        // The callback runs on another thread and needs the handle that listen() is about to
        // return. Without the lock it could reset an empty handle, and the assignment would then
        // store a live subscription.
        std::lock_guard lock(mutex); // the callback waits until the handle is stored
        subscription = db.listen(
            "negocios/n1/signals/pedidos",
            [&](const Json& value) {
                values.add(value);
                std::lock_guard inner(mutex);
                // Called from inside the delivery, so reset() must not wait for the running
                // callback to finish, or the two would block each other.
                subscription.reset(); // the first value is enough
            },
            {}, fastOptions());
    }
    ASSERT_TRUE(values.waitForCount(1));
    // Leaves time for the remaining puts of the script to show up if the subscription were still
    // delivering.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(values.values().size(), 1u) << "nothing arrives after the subscription ended";
    std::lock_guard lock(mutex); // the handle is the callback's too: it goes under the same lock
    subscription.reset();
}

TEST_F(StreamFixture, CancelEndsTheListenerWithItsReason) {
    serve([](int, const RecordedRequest&, ScriptedConnection& c) {
        c.sendEvent("put", R"({"path":"/","data":1})");
        c.sendEvent("cancel", R"("Permission denied")");
    });
    auto db = database();
    Collector<Json> values;
    Collector<std::string> errors;
    auto subscription = db.listen("privado", values.callback(), errors.callback(), fastOptions());
    ASSERT_TRUE(errors.waitForCount(1));
    // The error callback receives the event's name, not the "Permission denied" text sent as its
    // data.
    EXPECT_EQ(errors.values().front(), "cancel");
    // Longer than the maximum backoff of 200 ms, so a listener that meant to retry would have
    // connected again.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(streamRequests().size(), 1u) << "no reconnection after cancel";
}

TEST_F(StreamFixture, ConnectionStateFollowsTheStreams) {
    std::atomic<bool> refuse = false;
    serve([&refuse](int, const RecordedRequest&, ScriptedConnection& c) {
        // A refused connection is closed before any event, so the listener gets no value from it
        // and stays disconnected.
        if (refuse) {
            c.close();
            return;
        }
        c.sendEvent("put", R"({"path":"/","data":true})");
    });
    auto db = database();
    Collector<Json> states;
    // This path is answered by the client itself with its own connection state, and the first
    // delivery comes without any stream being open.
    auto connection = db.listen(RealtimeDatabase::kConnectedPath, states.callback());
    ASSERT_TRUE(states.waitForCount(1));
    EXPECT_EQ(states.values().back(), false) << "nothing has reached the database yet";

    Collector<Json> values;
    auto subscription = db.listen("negocios/n1/signals/mesas/a1", values.callback(), {}, fastOptions());
    ASSERT_TRUE(states.waitFor([](const auto& seen) { return seen.back() == true; }));
    EXPECT_TRUE(db.isConnected());

    // Set before the connections are dropped. In the other order a quick reconnection could
    // succeed and the state might never settle on false.
    refuse = true;
    server.dropConnections();
    ASSERT_TRUE(states.waitFor([](const auto& seen) { return seen.back() == false; }));
    refuse = false;
    ASSERT_TRUE(states.waitFor([](const auto& seen) { return seen.back() == true; }));
    // The second value is the put sent again on the new stream, even though the data has not
    // changed.
    ASSERT_TRUE(values.waitForCount(2)) << "the listener came back with the server's value";

    // The state listener goes first and the count is taken before the last stream ends, so a
    // change of state caused by that end would show up as an extra delivery.
    connection.reset();
    const auto count = states.values().size();
    subscription.reset();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(states.values().size(), count) << "no delivery after cancelling";
}

TEST_F(StreamFixture, SubscriptionsStillHeldWhenTheirDatabaseGoesStopWithIt) {
    serve([](int, const RecordedRequest&, ScriptedConnection& c) { c.sendEvent("put", R"({"path":"/","data":1})"); });
    // Held in an optional so that the database can be destroyed in the middle of the test while
    // both subscription handles live on.
    std::optional<RealtimeDatabase> db(std::in_place, std::make_shared<CurlHttpClient>(), server.url() + "/rtdb",
                                       RealtimeDatabase::IdTokenProvider{});
    Collector<Json> values;
    Collector<Json> states;
    auto stream = db->listen("negocios/n1/signals/pedidos", values.callback(), {}, fastOptions());
    auto connection = db->listen(RealtimeDatabase::kConnectedPath, states.callback());
    ASSERT_TRUE(values.waitForCount(1));

    db.reset(); // an owner that keeps its subscriptions past the client
    // A stream left running would reconnect after its idle time-out through the client that is gone.
    std::this_thread::sleep_for(fastOptions().idleTimeout + 1s);
    EXPECT_EQ(streamRequests().size(), 1u) << "the stream ended with its database";
    stream.reset();
    connection.reset(); // ending them now touches nothing that went
}

TEST(RealtimeDatabaseRest, WritesAndReadsInTheRestForm) {
    std::atomic<int> calls = 0;
    ScriptedHttpServer server([&calls](const RecordedRequest& request, ScriptedConnection& connection) {
        ++calls;
        // The order of the branches matters: the token is judged first, so an old one gets 401
        // even on the forbidden path.
        if (request.query() == "auth=old") {
            connection.respond(401, R"({"error":"Auth token is expired"})");
        } else if (request.path().find("/privado") != std::string::npos) {
            connection.respond(403, R"({"error":"Permission denied"})");
        } else if (request.method == "POST") {
            connection.respond(200, R"({"name":"-NabcDEF"})");
        } else if (request.method == "GET") {
            connection.respond(200, R"({"folio":"12","entregado":false})");
        } else {
            // Echoes the body of a PUT or PATCH. A DELETE without a body is answered with null.
            connection.respond(200, request.body.empty() ? "null" : request.body);
        }
    });
    std::atomic<bool> fresh = true;
    RealtimeDatabase db(std::make_shared<CurlHttpClient>(), server.url() + "/rtdb",
                        [&fresh](bool force) { return std::optional<std::string>(force || fresh ? "t" : "old"); });
    db.set("negocios/n1/demanda_actual", "alta");
    db.update("negocios/n1/kds/v1",
              {{"items/l1/preparado", true}, {"entregadoAt", RealtimeDatabase::serverTimestamp()}});
    EXPECT_EQ(db.push("negocios/n1/alertas_admin", {{"tipo", "descuento"}}), "-NabcDEF");
    EXPECT_EQ(db.get("negocios/n1/kds/v1")["folio"], "12");
    db.remove("negocios/n1/kds/v1");

    const auto requests = server.requests();
    // One request for each of the five calls, in call order: with a valid token nothing is
    // retried. Index 3 is the GET.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[0].target, "/rtdb/negocios/n1/demanda_actual.json?auth=t");
    EXPECT_EQ(requests[0].body, R"("alta")");
    EXPECT_EQ(requests[1].method, "PATCH");
    // Compares the text exactly, so it also relies on the keys keeping the order in which they
    // were given. The timestamp goes out as a placeholder object for the server to fill in.
    EXPECT_EQ(requests[1].body, R"({"items/l1/preparado":true,"entregadoAt":{".sv":"timestamp"}})");
    EXPECT_EQ(requests[2].method, "POST");
    EXPECT_EQ(requests[4].method, "DELETE");

    fresh = false;
    // Two requests lie behind this call: the first carries "old" and gets 401, and the second
    // carries the forced "t" and gets the value.
    EXPECT_EQ(db.get("negocios/n1/kds/v1")["folio"], "12") << "an expired token is renewed once and retried";
    EXPECT_EQ(server.requests().back().query(), "auth=t");

    try {
        // fresh is still false, so this read is also refused with 401 first and then, with the
        // renewed token, with 403. That second refusal is the one reported, with its message taken
        // from the "error" field of the reply.
        db.get("privado/x");
        // Reached only if no exception was thrown, so a silent success counts as a failure.
        ADD_FAILURE() << "no error";
    } catch (const RealtimeException& error) {
        EXPECT_EQ(error.httpStatus(), 403);
        EXPECT_EQ(error.message(), "Permission denied");
    }
}

} // namespace
