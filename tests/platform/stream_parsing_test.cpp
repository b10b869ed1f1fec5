// Reading event streams from bytes, applying their events to a local copy, and reading `.env`.

#include "app/core/json/json.h"
#include "app/platform/platform_config.h"
#include "app/platform/realtime/event_stream_parser.h"
#include "app/platform/realtime/realtime_tree.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using korvel::core::json::Json;
using namespace korvel::platform;

namespace {

TEST(EventStreamParser, SameEventsWhereverTheBytesAreSplit) {
    const std::string stream = ": comentario\r\n"
                               "event: put\r\n"
                               "data: {\"path\":\"/\",\"data\":{\"a\":1}}\r\n"
                               "\r\n"
                               "event: keep-alive\n"
                               "data: null\n"
                               "\n"
                               "event: patch\r"
                               "data: {\"path\":\"/b\",\r"
                               "data: \"data\":{\"c\":2}}\r"
                               "\r";
    const std::vector<ServerSentEvent> expected = {
        {"put", R"({"path":"/","data":{"a":1}})"},
        {"keep-alive", "null"},
        {"patch", "{\"path\":\"/b\",\n\"data\":{\"c\":2}}"},
    };
    for (std::size_t split = 0; split <= stream.size(); ++split) {
        EventStreamParser parser;
        auto events = parser.feed(std::string_view(stream).substr(0, split));
        for (auto& event : parser.feed(std::string_view(stream).substr(split))) {
            events.push_back(event);
        }
        ASSERT_EQ(events.size(), expected.size()) << "split at " << split;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(events[i].event, expected[i].event) << "split at " << split;
            EXPECT_EQ(events[i].data, expected[i].data) << "split at " << split;
        }
    }
}

TEST(EventStreamParser, AnUnfinishedEventWaitsAndResetForgetsIt) {
    EventStreamParser parser;
    EXPECT_TRUE(parser.feed("event: put\ndata: {}\n").empty());
    parser.reset();
    EXPECT_TRUE(parser.feed("\n").empty());
}

struct TreeCase {
    const char* name;
    const char* before;
    const char* path;
    const char* value;
    const char* after;
};

TEST(RealtimeTree, WritesAtAPathAsTheDatabaseDoes) {
    const std::vector<TreeCase> cases = {
        {"whole value", R"({"a":1})", "/", R"({"b":2})", R"({"b":2})"},
        {"new nested child", R"({"a":1})", "/b/c", "3", R"({"a":1,"b":{"c":3}})"},
        {"replace a child", R"({"a":{"x":1,"y":2}})", "/a", R"({"z":3})", R"({"a":{"z":3}})"},
        {"null removes and prunes empty parents", R"({"a":{"b":{"c":1}},"d":1})", "/a/b/c", "null", R"({"d":1})"},
        {"removing what is not there", R"({"a":1})", "/x/y", "null", R"({"a":1})"},
        {"empty object counts as null", R"({"a":1,"b":2})", "/a", "{}", R"({"b":2})"},
        {"into nothing", "null", "/a", "1", R"({"a":1})"},
        {"list becomes keyed object", R"({"l":["x","y"]})", "/l/1", "\"z\"", R"({"l":{"0":"x","1":"z"}})"},
        {"last child removed leaves null", R"({"a":1})", "/a", "null", "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json tree = Json::parse(c.before);
        setRealtimeValue(tree, splitRealtimePath(c.path), Json::parse(c.value));
        EXPECT_EQ(tree, Json::parse(c.after)) << tree.dump();
    }
    EXPECT_EQ(splitRealtimePath("//negocios/n1//kds/"), (std::vector<std::string>{"negocios", "n1", "kds"}));
}

struct EventCase {
    const char* name;
    const char* before;
    const char* event;
    const char* path;
    const char* data;
    const char* after;
};

// The kitchen feed's copy of its node: every listener applies events through this one function.
TEST(RealtimeTree, EventsOfTheStreamApplyToTheCopyOfTheNode) {
    const char* feed = R"({"v1":{"folio":"A1","items":{"l1":{"preparado":false,"qty":2}}},"v2":{"folio":"A2"}})";
    const std::vector<EventCase> cases = {
        {"put at the root with null empties the copy", feed, "put", "/", "null", "null"},
        {"put at the root replaces it whole", feed, "put", "/", R"({"v3":{"folio":"A3"}})", R"({"v3":{"folio":"A3"}})"},
        {"put of one ticket", feed, "put", "/v2", R"({"folio":"B2"})",
         R"({"v1":{"folio":"A1","items":{"l1":{"preparado":false,"qty":2}}},"v2":{"folio":"B2"}})"},
        {"put of null removes one ticket", feed, "put", "/v2", "null",
         R"({"v1":{"folio":"A1","items":{"l1":{"preparado":false,"qty":2}}}})"},
        {"patch of one item changes only its flag", feed, "patch", "/v1/items/l1", R"({"preparado":true})",
         R"({"v1":{"folio":"A1","items":{"l1":{"preparado":true,"qty":2}}},"v2":{"folio":"A2"}})"},
        {"patch at the root sets and removes tickets", feed, "patch", "/", R"({"v2":null,"v3":{"folio":"A3"}})",
         R"({"v1":{"folio":"A1","items":{"l1":{"preparado":false,"qty":2}}},"v3":{"folio":"A3"}})"},
        {"patch keys may be paths", feed, "patch", "/v1", R"({"items/l1/preparado":true,"entregado":true})",
         R"({"v1":{"folio":"A1","items":{"l1":{"preparado":true,"qty":2}},"entregado":true},"v2":{"folio":"A2"}})"},
        {"patch of a ticket that is gone starts it anew", feed, "patch", "/v9", R"({"folio":"A9"})",
         R"({"v1":{"folio":"A1","items":{"l1":{"preparado":false,"qty":2}}},"v2":{"folio":"A2"},"v9":{"folio":"A9"}})"},
        {"patch with data that is not an object changes nothing", feed, "patch", "/v1", "true", feed},
        {"a keep-alive changes nothing", feed, "keep-alive", "/", "null", feed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json tree = Json::parse(c.before);
        applyRealtimeEvent(tree, c.event, splitRealtimePath(c.path), Json::parse(c.data));
        EXPECT_EQ(tree, Json::parse(c.after)) << tree.dump();
    }
}

TEST(PlatformConfig, ReadsEnvText) {
    const auto config =
        PlatformConfig::fromEnvText("# stand-in\n"
                                    "SUPABASE_URL=http://127.0.0.1:5400/\n"
                                    "export SUPABASE_ANON_KEY=\"eyJ.a.b\"\n"
                                    "FIREBASE_API_KEY='clave con espacios'\n"
                                    "FIREBASE_DATABASE_URL = http://127.0.0.1:5400/rtdb # comentario\r\n"
                                    "FIREBASE_FUNCTIONS_URL=\n"
                                    "OTRA=valor\n"
                                    "linea sin igual\n");
    EXPECT_EQ(config.supabaseUrl, "http://127.0.0.1:5400");
    EXPECT_EQ(config.supabaseAnonKey, "eyJ.a.b");
    EXPECT_EQ(config.firebaseApiKey, "clave con espacios");
    EXPECT_EQ(config.firebaseDatabaseUrl, "http://127.0.0.1:5400/rtdb");
    EXPECT_EQ(config.firebaseAuthUrl, "https://identitytoolkit.googleapis.com")
        << "missing keys keep the hosted default";
    EXPECT_EQ(config.firebaseSecureTokenUrl, "https://securetoken.googleapis.com");
    EXPECT_TRUE(config.firebaseFunctionsUrl.empty());
    EXPECT_TRUE(config.hasBackend());
    EXPECT_FALSE(PlatformConfig::fromEnvText("SUPABASE_URL=http://x\n").hasBackend());

    QTemporaryDir dir;
    EXPECT_FALSE(PlatformConfig::fromEnvFile(dir.filePath(QStringLiteral("falta.env"))).has_value());
    QFile file(dir.filePath(QStringLiteral(".env")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("SUPABASE_URL=https://p.supabase.co\nSUPABASE_ANON_KEY=k\n");
    file.close();
    const auto fromFile = PlatformConfig::fromEnvFile(file.fileName());
    ASSERT_TRUE(fromFile.has_value());
    EXPECT_EQ(fromFile->supabaseUrl, "https://p.supabase.co");
}

} // namespace
