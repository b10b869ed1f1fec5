// The realtime tree's limits: how deep a node may lie (on write, on read and in a tree saved before the limit
// held) and how many event streams one caller, one business and everyone together keep open.

#include "localplatform/server/pg_connection.h"
#include "localplatform/server/request_limits.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/local_platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <thread>

namespace korvel::test {
namespace {

using Json = nlohmann::ordered_json;

// A name no other test uses: `prefix` and a random id.
std::string fresh(const std::string& prefix) {
    return prefix + QUuid::createUuid().toString(QUuid::Id128).toStdString();
}

// `count` keys "a" joined by slashes, after a leading one.
std::string keys(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += "/a";
    }
    return out;
}

// {"a":{"a":...value...}}, `levels` deep.
std::string nestedValue(int levels, const std::string& value) {
    std::string out;
    for (int i = 0; i < levels; ++i) {
        out += R"({"a":)";
    }
    out += value;
    out += std::string(static_cast<size_t>(levels), '}');
    return out;
}

HttpReply realtime(const LocalPlatform& platform, const std::string& method, const std::string& path,
                   const std::string& idToken, const std::string& body = {}) {
    return httpRequest(method, platform.firebaseDatabaseUrl.toStdString() + "/" + path + ".json?auth=" + idToken,
                       {"Content-Type: application/json"}, body);
}

std::string makeOwner(localplatform::PgConnection& db, const std::string& negocio) {
    const std::string owner = fresh("uid-");
    db.exec("insert into profiles (id) values ($1)", {owner});
    db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Hondo', $2)", {negocio, owner});
    return owner;
}

// The node "negocios/<id>/kds" lies 3 levels deep; 29 more keys reach the limit.
constexpr int kKdsLevels = 3;
static_assert(kKdsLevels < localplatform::kMaxRealtimeDepth);

TEST(RealtimeDepthTest, WritesPastTheLimitAreRefusedAndTheTreeStillReads) {
    const LocalPlatform& platform = localPlatform();
    const std::string negocio = fresh("neg-");
    const std::string owner = [&] {
        localplatform::PgConnection db(platform.databaseUrl.toStdString());
        return makeOwner(db, negocio);
    }();
    const std::string token = platform.mintIdToken(QString::fromStdString(owner)).toStdString();
    const std::string kds = "negocios/" + negocio + "/kds";
    const int room = localplatform::kMaxRealtimeDepth - kKdsLevels; // keys below kds up to the limit
    struct Write {
        std::string name;
        std::string method;
        std::string path;
        std::string body;
        long status;
    };
    const std::vector<Write> writes = {
        {"a 20,000-key path", "PUT", kds + "/hondo" + keys(20000), "1", 400},
        {"one key past the limit", "PUT", kds + keys(room + 1), "1", 400},
        {"a value that reaches past the limit", "PUT", kds + keys(room - 1), nestedValue(2, "1"), 400},
        {"a multi-path update past the limit", "PATCH", kds, Json({{keys(room).substr(1) + "/b", 1}}).dump(), 400},
        {"a push key past the limit", "POST", kds + keys(room), R"("x")", 400},
        {"a read past the limit", "GET", kds + keys(room + 1), "", 400},
        {"a value at the limit", "PUT", kds + keys(room - 1), nestedValue(1, "7"), 200},
    };
    for (const Write& write : writes) {
        const HttpReply reply = realtime(platform, write.method, write.path, token, write.body);
        EXPECT_EQ(reply.status, write.status) << write.name << ": " << reply.body.substr(0, 300);
        if (write.status == 400 && reply.status == 400) {
            EXPECT_NE(reply.json().value("error", "").find("32 levels"), std::string::npos) << reply.body;
        }
    }
    // The whole business reads back, the deepest node held.
    const HttpReply tree = realtime(platform, "GET", "negocios/" + negocio, token);
    ASSERT_EQ(tree.status, 200) << "the stand-in still answers";
    Json node = tree.json()["kds"];
    for (int level = kKdsLevels; level < localplatform::kMaxRealtimeDepth && node.is_object(); ++level) {
        node = node["a"];
    }
    EXPECT_EQ(node, 7);
}

// A tree saved, or a write journalled, before the limit held loads without its too-deep branch, at every start.
TEST(RealtimeDepthTest, ATooDeepStoredTreeLoadsWithoutItsDeepBranch) {
    const std::string negocio = fresh("neg-");
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("rtdb.json"));
    {
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string text =
            R"({"negocios":{")" + negocio + R"(":{"kds":{"viejo":1,"hondo":)" + nestedValue(30000, "1") + "}}}}";
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    OwnedLocalPlatform owned({}, saved);
    ASSERT_TRUE(owned.error().isEmpty()) << owned.error().toStdString();
    const std::string owner = [&] {
        localplatform::PgConnection db(owned.platform().databaseUrl.toStdString());
        return makeOwner(db, negocio);
    }();
    const auto readsBack = [&](const char* when) {
        const std::string token = owned.platform().mintIdToken(QString::fromStdString(owner)).toStdString();
        const HttpReply reply = realtime(owned.platform(), "GET", "negocios/" + negocio, token);
        ASSERT_EQ(reply.status, 200) << when << ": " << reply.body.substr(0, 300);
        EXPECT_EQ(reply.json(), Json::parse(R"({"kds":{"viejo":1}})")) << when;
    };
    readsBack("first start");

    // A 20,000-key write left in the journal by a server that stopped before saving it.
    owned.stop();
    {
        Json path = Json::array({"negocios", negocio, "kds", "journalled"});
        for (int i = 0; i < 20000; ++i) {
            path.push_back("a");
        }
        // The server's data folder lies beside its log.
        QFile journal(QFileInfo(owned.platform().logFile).dir().filePath(QStringLiteral("data/rtdb.json.journal")));
        ASSERT_TRUE(journal.open(QIODevice::Append));
        journal.write(QByteArray::fromStdString(Json({{"op", "set"}, {"path", path}, {"value", 1}}).dump() + "\n"));
    }
    ASSERT_TRUE(owned.start()) << owned.error().toStdString();
    readsBack("after a restart with the journal");
    const QByteArray log = [&] {
        QFile file(owned.platform().logFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    EXPECT_TRUE(log.contains("branches below that were dropped")) << "the saved tree's deep branch";
    EXPECT_TRUE(log.contains("deeper than 32 levels was skipped")) << "the journalled write";
    owned.stop();
    ASSERT_TRUE(owned.start()) << owned.error().toStdString();
    readsBack("after another restart");
}

// Streams held on raw connections, so that hundreds stay open without a thread each.
class RealtimeStreamsTest : public ::testing::Test {
protected:
    struct Member {
        std::string negocio;
        std::string uid;
        std::string token;
    };

    static void SetUpTestSuite() {
        localplatform::PgConnection db(localPlatform().databaseUrl.toStdString());
        const auto member = [&](const std::string& negocio, const std::string& uid) {
            return Member{negocio, uid, localPlatform().mintIdToken(QString::fromStdString(uid)).toStdString()};
        };
        for (const char* name : {"uno", "dos", "tres"}) {
            const std::string negocio = fresh("neg-");
            members[std::string(name) + ".dueño"] = member(negocio, makeOwner(db, negocio));
        }
        // More people of business "uno", by their profile.
        for (const char* name : {"uno.cajera", "uno.mesero"}) {
            const std::string uid = fresh("uid-");
            db.exec("insert into profiles (id, id_negocio) values ($1, $2)", {uid, members["uno.dueño"].negocio});
            members[name] = member(members["uno.dueño"].negocio, uid);
        }
        token = localPlatform()
                    .mintBackendToken(QString::fromStdString(members["dos.dueño"].uid),
                                      QString::fromStdString(members["dos.dueño"].negocio))
                    .toStdString();
    }

    // Opens a stream of `who` and answers its status; an open one is kept in `held`.
    static long openStream(const std::string& who, std::vector<std::unique_ptr<RawConnection>>& held) {
        const Member& member = members.at(who);
        auto connection = std::make_unique<RawConnection>(localPlatform().port, 5000);
        connection->send("GET /rtdb/negocios/" + member.negocio + "/kds.json?auth=" + member.token +
                         " HTTP/1.1\r\nHost: x\r\nAccept: text/event-stream\r\n\r\n");
        const std::string head = connection->receiveSome();
        const size_t space = head.find(' ');
        const long status = space == std::string::npos ? 0 : std::atol(head.c_str() + space + 1);
        if (status == 200) {
            held.push_back(std::move(connection));
        }
        return status;
    }

    // The same, waiting (a few seconds at most) while it is refused for streams that were closed but not yet
    // noticed by the server.
    static long openStreamOnceOthersClosed(const std::string& who, std::vector<std::unique_ptr<RawConnection>>& held) {
        long status = openStream(who, held);
        for (int attempt = 0; attempt < 40 && status == 429; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            status = openStream(who, held);
        }
        return status;
    }

    static bool restClientServed() {
        const HttpReply reply = restRequest(localPlatform(), "GET", "mesas?select=id_mesa&limit=1", token);
        return reply.status == 200;
    }

    static inline std::map<std::string, Member> members;
    static inline std::string token; // a backend token for plain requests
};

TEST_F(RealtimeStreamsTest, OneCallerOrBusinessHoldsOnlyItsShareAndPlainRequestsAreStillServed) {
    using localplatform::kMaxStreams;
    using localplatform::kMaxStreamsPerBusiness;
    using localplatform::kMaxStreamsPerCaller;
    static_assert(2 * kMaxStreamsPerCaller == kMaxStreamsPerBusiness && 3 * kMaxStreamsPerCaller == kMaxStreams);
    struct Crowd {
        std::string name;
        std::vector<std::string> holders; // each holds as many streams as a caller may
        std::string next;                 // refused one more
        std::string other;                // still opens one ("" when no one may)
    };
    const std::vector<Crowd> crowds = {
        {"one user", {"uno.dueño"}, "uno.dueño", "dos.dueño"},
        {"one business", {"uno.dueño", "uno.cajera"}, "uno.mesero", "dos.dueño"},
        {"every stream", {"uno.dueño", "uno.cajera", "dos.dueño"}, "tres.dueño", ""},
    };
    for (const Crowd& crowd : crowds) {
        std::vector<std::unique_ptr<RawConnection>> held;
        for (const std::string& holder : crowd.holders) {
            for (int i = 0; i < kMaxStreamsPerCaller; ++i) {
                ASSERT_EQ(openStreamOnceOthersClosed(holder, held), 200)
                    << crowd.name << ": " << holder << "'s stream " << i;
            }
        }
        EXPECT_EQ(openStream(crowd.next, held), 429) << crowd.name;
        if (!crowd.other.empty()) {
            EXPECT_EQ(openStream(crowd.other, held), 200) << crowd.name << ": another caller";
        }
        EXPECT_TRUE(restClientServed()) << crowd.name;
        // Closed streams give their share back.
        held.clear();
        EXPECT_EQ(openStreamOnceOthersClosed(crowd.next, held), 200) << crowd.name << ": after the others closed";
    }
}

} // namespace
} // namespace korvel::test
