// The realtime tree of the stand-in: REST forms, event streams and the database's signals.

#include "localplatform/server/pg_connection.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/local_platform.h"

#include <QDateTime>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

#include <sys/resource.h>

namespace korvel::test {
namespace {

using Json = nlohmann::ordered_json;

// Drives the realtime tree over HTTP as a client would, checking REST replies, event streams and
// the signals that database writes leave in the tree. The tests share one running server and one
// business, and each works below its own random node or its own new business, so they don't read
// each other's data. Stream tests follow one order: start a reader on a second thread, wait until
// it reports the stream open, make the changes, then parse the collected text into events. The
// reader stops at a condition on that text or at its time limit, so a missing event shows up as a
// failed check and not as a hang.
class RealtimeTreeTest : public ::testing::Test {
protected:
    // The tests write under a business that the token's user owns.
    static void SetUpTestSuite() {
        localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
        // The profile id is fixed, so the row may already exist and a conflict is ignored. The
        // business id is random for each run, so its insert needs no such clause.
        db.exec("insert into profiles (id) values ('uid-realtime') on conflict do nothing");
        db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Árbol', 'uid-realtime')", {ownBusiness});
    }

    void SetUp() override {
        // A new random node for each test, below the business that the user of `auth` owns.
        root = "negocios/" + ownBusiness + "/cajas/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
        auth = localPlatform().mintIdToken(QStringLiteral("uid-realtime")).toStdString();
    }

    // Initialised once per process, so the row inserted in SetUpTestSuite and the `root` of each
    // test name the same business.
    static inline const std::string ownBusiness = "neg-" + QUuid::createUuid().toString(QUuid::Id128).toStdString();

    // `query` goes after the auth parameter, so a non-empty one has to begin with "&".
    std::string url(const std::string& path, const std::string& query = {}) const {
        return localPlatform().firebaseDatabaseUrl.toStdString() + "/" + path + ".json?auth=" + auth + query;
    }

    HttpReply send(const std::string& method, const std::string& path, const std::string& body = {}) const {
        return httpRequest(method, url(path), {"Content-Type: application/json"}, body);
    }

    // Events of a stream, parsed: (event name, data).
    static std::vector<std::pair<std::string, Json>> events(const std::string& text) {
        // Only blocks closed by a blank line count. A half-received event at the end of the text
        // is ignored, which lets the stream conditions call this on text that is still growing.
        std::vector<std::pair<std::string, Json>> out;
        size_t start = 0;
        while (true) {
            const size_t end = text.find("\n\n", start);
            if (end == std::string::npos) {
                break;
            }
            const std::string block = text.substr(start, end - start);
            const size_t newline = block.find('\n');
            if (block.rfind("event: ", 0) == 0 && newline != std::string::npos) {
                // For "event: put\ndata: 1" the name starts at 7, after "event: ", and the newline
                // is at 10, so the name is 3 characters long. The data starts at 17, past the
                // newline and the 6 characters of "data: ". Malformed JSON gives a discarded value
                // here instead of an exception.
                out.emplace_back(block.substr(7, newline - 7), Json::parse(block.substr(newline + 7), nullptr, false));
            }
            start = end + 2;
        }
        return out;
    }

    std::string root;
    std::string auth;
};

TEST_F(RealtimeTreeTest, RestWritesReadBackWithServerTimestampsAndPushKeys) {
    // The {".sv":"timestamp"} object is a placeholder that the server replaces with its own time,
    // so the value read back is a number and not this object.
    const HttpReply put = send("PUT", root + "/cart", R"({"items":{"l1":{"q":2}},"updatedAt":{".sv":"timestamp"}})");
    ASSERT_EQ(put.status, 200) << put.body;
    const Json stored = send("GET", root + "/cart").json();
    EXPECT_EQ(stored["items"]["l1"]["q"], 2);
    ASSERT_TRUE(stored["updatedAt"].is_number_integer());
    // The bound tells milliseconds from seconds: a current time in seconds has only ten digits and
    // would fail.
    EXPECT_GT(stored["updatedAt"].get<long long>(), 1700000000000LL);

    // A PATCH key may be a path: "items/l1/q" changes that one leaf, while "writer" adds a child
    // beside "items".
    const HttpReply patch = send("PATCH", root + "/cart", R"({"items/l1/q":3,"writer":"caja-1"})");
    ASSERT_EQ(patch.status, 200) << patch.body;
    EXPECT_EQ(send("GET", root + "/cart/items/l1/q").json(), 3);
    EXPECT_EQ(send("GET", root + "/cart/writer").json(), "caja-1");

    std::vector<std::string> keys;
    for (int i = 0; i < 3; ++i) {
        const HttpReply pushed = send("POST", root + "/alertas", R"({"n":)" + std::to_string(i) + "}");
        ASSERT_EQ(pushed.status, 200);
        keys.push_back(pushed.json()["name"].get<std::string>());
    }
    // is_sorted also accepts equal neighbours, so the count of 3 that follows is what shows the
    // keys to be distinct. A repeated key would have overwritten an entry.
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << "push keys follow creation order";
    EXPECT_EQ(send("GET", root + "/alertas").json().size(), 3u);

    // Arrays come back as arrays; deleting the last child removes the parent too.
    send("PUT", root + "/lista", R"(["a","b"])");
    EXPECT_EQ(send("GET", root + "/lista").json(), Json::array({"a", "b"}));
    send("DELETE", root + "/cart/items/l1");
    // A node that doesn't exist reads as null with a normal reply, not as an error.
    EXPECT_EQ(send("GET", root + "/cart/items").json(), nullptr);
    EXPECT_EQ(send("PUT", root + "/x", "{bad").status, 400);
    // A dot is not allowed inside a key; the ".json" that url() appends is not part of the path.
    EXPECT_EQ(send("GET", root + "/a.b").status, 400);
}

TEST_F(RealtimeTreeTest, RefusesMissingForgedAndExpiredTokens) {
    const LocalPlatform& platform = localPlatform();
    const std::string base = platform.firebaseDatabaseUrl.toStdString() + "/" + root + ".json";
    // Properly minted, but for the backend's requests: the realtime tree has to refuse it all the
    // same.
    const std::string backendToken = platform.mintBackendToken(QStringLiteral("u"), QStringLiteral("n")).toStdString();
    // The audience is the one the tree accepts in the short-lived token test below; the expiry,
    // two seconds into 1970, is long past.
    const std::string expired =
        platform.mintToken({{"aud", "korvel-localplatform-id"}, {"sub", "u"}, {"iat", 1}, {"exp", 2}}).toStdString();
    for (const std::string& query :
         std::vector<std::string>{"", "?auth=nonsense", "?auth=" + backendToken, "?auth=" + expired}) {
        SCOPED_TRACE(query);
        EXPECT_EQ(httpRequest("GET", base + query, {}).status, 401);
        EXPECT_EQ(httpRequest("PUT", base + query, {}, "1").status, 401);
    }
    // The control case: the same address answers 200 with a good token, so the refusals above come
    // from the token and not from the path.
    EXPECT_EQ(httpRequest("GET", base + "?auth=" + auth, {}).status, 200);
}

TEST_F(RealtimeTreeTest, EventStreamDeliversPutAndPatch) {
    send("PUT", root + "/kds/v1", R"({"folio":"12","items":{"d1":{"preparado":false}}})");
    // Declared before the future on purpose. If an ASSERT returns early, the future is destroyed
    // first and its destructor waits for the thread, so the promise is still alive when the
    // callback uses it.
    std::promise<void> opened;
    auto future = std::async(std::launch::async, [&] {
        return readEventStream(
            url(root + "/kds"), [](const std::string& text) { return events(text).size() >= 4; }, 10000,
            [&] { opened.set_value(); });
    });
    // Without this wait the writes could land before the stream opens. They would then be folded
    // into the first snapshot, and the four events would never arrive.
    ASSERT_EQ(opened.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    send("PATCH", root + "/kds/v1", R"({"items/d1/preparado":true})");
    send("PUT", root + "/kds/v2", R"({"folio":"13"})");
    send("DELETE", root + "/kds/v1");
    const auto received = events(future.get());
    ASSERT_EQ(received.size(), 4u);
    // The first event is a snapshot of the node as it stood on opening. Paths are relative to the
    // node listened to, so the snapshot's path is "/".
    EXPECT_EQ(received[0].first, "put");
    EXPECT_EQ(received[0].second["path"], "/");
    EXPECT_EQ(received[0].second["data"]["v1"]["folio"], "12");
    EXPECT_EQ(received[1].first, "patch");
    // The patch is passed on as it was sent: the path is the patched node, and the slash in the
    // key is kept, not expanded into nested objects.
    EXPECT_EQ(received[1].second, Json({{"path", "/v1"}, {"data", {{"items/d1/preparado", true}}}}));
    EXPECT_EQ(received[2].first, "put");
    EXPECT_EQ(received[2].second, Json({{"path", "/v2"}, {"data", {{"folio", "13"}}}}));
    // A delete reaches listeners as a put of null.
    EXPECT_EQ(received[3].second, Json({{"path", "/v1"}, {"data", nullptr}}));
}

TEST_F(RealtimeTreeTest, AListenerThatStopsReadingIsLetGo) {
    RawConnection listener(localPlatform().port, 10000);
    listener.send("GET /rtdb/" + root + "/kds.json?auth=" + auth +
                  " HTTP/1.1\r\nHost: x\r\nAccept: text/event-stream\r\n\r\n");
    // Reading the reply head first makes sure the stream is accepted before the writes begin; from
    // here until they are done the test reads nothing.
    ASSERT_EQ(listener.receiveSome().rfind("HTTP/1.1 200", 0), 0u);
    // Far more than the socket buffers and the server's allowance for one stream, never read meanwhile.
    const std::string value = "\"" + std::string(500 * 1024, 'x') + "\"";
    size_t written = 0;
    for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(send("PUT", root + "/kds/v" + std::to_string(i), value).status, 200);
        // Each value is 512,002 bytes with its quotes, so the 60 writes come to about 30.7 million
        // bytes.
        written += value.size();
    }
    const auto started = std::chrono::steady_clock::now();
    const std::string received = listener.receive(); // until the server lets it go
    // The limit of 9 seconds lies below the connection's own 10, so running into that timeout
    // can't pass for a close by the server.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(9)) << "closed, not timed out";
    // Fewer bytes than were written shows that the server gave up on the backlog instead of
    // delivering it all late.
    EXPECT_LT(received.size(), written);
    // Other listeners are served as before.
    const std::string text =
        readEventStream(url(root + "/kds/v0"), [](const std::string& t) { return !events(t).empty(); });
    EXPECT_EQ(events(text).at(0).second["data"], Json(std::string(500 * 1024, 'x')));
    send("DELETE", root); // the tree is shared by the program's tests and saved whole
}

TEST_F(RealtimeTreeTest, AWriteThatCannotBeStoredIsRefusedAndNotApplied) {
    ASSERT_EQ(send("PUT", root + "/kds/antes", "1").status, 200);
    const pid_t server = static_cast<pid_t>(localPlatform().pid);
    // prlimit takes pid 0 to mean the calling process, so a missing pid would put the limit on the
    // test program itself.
    ASSERT_GT(server, 0);
    // The server's files may not grow, as on a full disk.
    rlimit previous{};
    ASSERT_EQ(::prlimit(server, RLIMIT_FSIZE, nullptr, &previous), 0);
    rlimit full = previous;
    // Only the soft limit drops to zero. The hard limit stays as it was, so the soft one can be
    // raised again without privileges.
    full.rlim_cur = 0;
    ASSERT_EQ(::prlimit(server, RLIMIT_FSIZE, &full, nullptr), 0);
    // Both replies are only stored here and checked once the limit is back. A failing ASSERT in
    // between would return with the shared server still unable to write.
    const HttpReply refused = send("PUT", root + "/kds/perdida", "2");
    const HttpReply refusedPatch = send("PATCH", root + "/kds", R"({"perdida2":3})");
    ::prlimit(server, RLIMIT_FSIZE, &previous, nullptr);
    EXPECT_EQ(refused.status, 503) << refused.body;
    EXPECT_EQ(refusedPatch.status, 503) << refusedPatch.body;
    // Comparing the whole node covers both refused writes at once: neither "perdida" nor
    // "perdida2" may appear beside "antes".
    EXPECT_EQ(send("GET", root + "/kds").json(), Json({{"antes", 1}})) << "nothing refused was applied";
    // The server has to recover by itself when space returns, without a restart.
    EXPECT_EQ(send("PUT", root + "/kds/despues", "4").status, 200);
    EXPECT_EQ(send("GET", root + "/kds/despues").json(), 4);
}

TEST_F(RealtimeTreeTest, StreamEndsWithAuthRevokedWhenTheTokenRunsOut) {
    // Three seconds leave time to open the stream while the token is still valid, and fall well
    // within the reader's 10 seconds.
    const qint64 soon = QDateTime::currentSecsSinceEpoch() + 3;
    const std::string shortLived =
        localPlatform()
            .mintToken({{"aud", "korvel-localplatform-id"}, {"sub", "uid-realtime"}, {"exp", soon}})
            .toStdString();
    const std::string text = readEventStream(
        localPlatform().firebaseDatabaseUrl.toStdString() + "/" + root + ".json?auth=" + shortLived,
        [](const std::string& received) { return received.find("auth_revoked") != std::string::npos; }, 10000);
    const auto received = events(text);
    // The snapshot sent on opening, then the revocation.
    ASSERT_EQ(received.size(), 2u) << text;
    EXPECT_EQ(received[0].first, "put");
    EXPECT_EQ(received[1].first, "auth_revoked");
}

TEST_F(RealtimeTreeTest, DatabaseChangesRingTheSignalNodes) {
    // A business of its own, so that no other test's orders or employees ring the nodes counted
    // here.
    const std::string negocio = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
    db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Señales', 'uid-realtime')", {negocio});
    db.exec("insert into profiles (id) values ($1 || '-e')", {negocio});
    db.exec("insert into empleados_negocio (id, id_negocio, nombre_pos) values ($1 || '-e', $1, 'Eva')", {negocio});

    const std::string businessNode = "negocios/" + negocio;
    const std::string employeePath = "/empleados_estado/" + negocio + "-e";
    // The employee's first state (from the insert above) may still reach the tree after the stream opens,
    // so events are looked up by path and value, not by position.
    const auto employeeSwitchedOff = [employeePath](const std::pair<std::string, Json>& e) {
        // The event name is tested first, so other kinds of event are not looked into. The data
        // must be an object because value() throws on anything else, such as the null of a delete.
        // A missing "activo" counts as still switched on.
        return e.first == "put" && e.second.value("path", "") == employeePath && e.second["data"].is_object() &&
               e.second["data"].value("activo", true) == false;
    };
    std::promise<void> opened;
    auto future = std::async(std::launch::async, [&] {
        return readEventStream(
            url(businessNode),
            [&](const std::string& text) {
                const auto all = events(text);
                // The employee's change is the last one made below, so its arrival ends the wait
                // after the order's signal is due.
                return std::any_of(all.begin(), all.end(), employeeSwitchedOff);
            },
            10000, [&] { opened.set_value(); });
    });
    ASSERT_EQ(opened.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // A rolled-back change rings nothing; a committed one rings once the transaction ends.
    db.execScript("begin; insert into ventas (id_venta, id_negocio) values ('" + negocio + "-x', '" + negocio +
                  "'); rollback;");
    db.exec("insert into ventas (id_venta, id_negocio) values ($1 || '-v', $1)", {negocio});
    db.exec("update empleados_negocio set estado_acceso = false where id_negocio = $1", {negocio});
    const auto received = events(future.get());

    std::vector<Json> orderSignals;
    for (const auto& [kind, payload] : received) {
        // The stream is opened on the business node, so the path includes "/signals".
        if (kind == "put" && payload.value("path", "") == "/signals/pedidos") {
            orderSignals.push_back(payload["data"]);
        }
    }
    ASSERT_EQ(orderSignals.size(), 1u) << "the rolled-back order must ring nothing";
    // The suffix tells the two orders apart: "-v" was committed, "-x" was rolled back.
    EXPECT_EQ(orderSignals[0]["id"], negocio + "-v");
    EXPECT_EQ(orderSignals[0]["op"], "INSERT");
    EXPECT_TRUE(orderSignals[0]["ts"].is_number_integer());
    EXPECT_TRUE(std::any_of(received.begin(), received.end(), employeeSwitchedOff));
}

// Writes through the gateway ring after their commit without a NOTIFY: an order created with a line rings
// its business's node once with the order's id, a write that fails rings nothing, and one transaction that
// changes two orders rings once without an id (listeners then reload every order, not one).
TEST_F(RealtimeTreeTest, GatewayWritesRingOnceTheyCommit) {
    const std::string negocio = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
    db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Timbres', 'uid-realtime')", {negocio});
    const std::string token =
        localPlatform().mintBackendToken(QStringLiteral("uid-realtime"), QString::fromStdString(negocio)).toStdString();
    const auto post = [&](const std::string& path, const Json& body) {
        return httpRequest("POST", localPlatform().supabaseUrl.toStdString() + "/rest/v1/" + path,
                           {"apikey: " + localPlatform().supabaseAnonKey.toStdString(),
                            "Authorization: Bearer " + token, "Content-Type: application/json"},
                           body.dump());
    };
    const auto order = [&](const std::string& idVenta, const std::string& idNegocio) {
        return post("rpc/fn_crear_pedido_pos",
                    Json{{"p_id_venta", idVenta},
                         {"p_id_negocio", idNegocio},
                         {"p_total", 10.5},
                         {"p_detalles", Json::array({{{"cantidad", 1}, {"precio_unitario", 10.5}}})}});
    };
    const auto orderRings = [](const std::vector<std::pair<std::string, Json>>& received) {
        std::vector<Json> rings;
        for (const auto& [kind, payload] : received) {
            // This stream is opened on the "signals" node itself, so the path is just "/pedidos".
            // The snapshot, whose path is "/", is left out.
            if (kind == "put" && payload.value("path", "") == "/pedidos") {
                rings.push_back(payload["data"]);
            }
        }
        return rings;
    };
    std::promise<void> opened;
    auto future = std::async(std::launch::async, [&] {
        return readEventStream(
            url("negocios/" + negocio + "/signals"),
            [&](const std::string& text) {
                const auto rings = orderRings(events(text));
                // Only the last write, which touches two orders, rings without an id, so this ring
                // marks the end of what the test waits for.
                return std::any_of(rings.begin(), rings.end(), [](const Json& r) { return !r.contains("id"); });
            },
            10000, [&] { opened.set_value(); });
    });
    ASSERT_EQ(opened.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // The failing order goes first: if it rang, its ring would come before the good order's and
    // upset both the count and the first id below.
    const HttpReply refused = order(negocio + "-malo", "");
    EXPECT_GE(refused.status, 400) << refused.body;
    const HttpReply created = order(negocio + "-bueno", negocio);
    ASSERT_EQ(created.status, 200) << created.body;
    // One request with an array inserts both rows in a single transaction, which is what merges
    // their rings into one. Two separate posts would each ring with an id.
    const HttpReply two = post("ventas", Json::array({{{"id_venta", negocio + "-a"}, {"id_negocio", negocio}},
                                                      {{"id_venta", negocio + "-b"}, {"id_negocio", negocio}}}));
    ASSERT_EQ(two.status, 201) << two.body;

    const std::vector<Json> rings = orderRings(events(future.get()));
    ASSERT_EQ(rings.size(), 2u) << "the order and its line ring once, the failed write not at all";
    EXPECT_EQ(rings[0]["id"], negocio + "-bueno");
    EXPECT_TRUE(rings[0]["ts"].is_number_integer());
    EXPECT_FALSE(rings[1].contains("id"));
    // The merged ring says "UPDATE" although both rows were inserted, so a listener can't read the
    // kind of change from a ring that has no id.
    EXPECT_EQ(rings[1]["op"], "UPDATE");
}

} // namespace
} // namespace korvel::test
