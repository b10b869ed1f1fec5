// The realtime tree's own rules, without HTTP: what listeners are told and what survives a restart.

#include "localplatform/server/realtime_tree.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvel::localplatform {
namespace {

using Json = nlohmann::ordered_json;

struct Event {
    std::string name;
    std::string path;
    Json data;
};

TEST(RealtimeTreeUnitTest, ListenersHearOnlyChangesThatReachTheirNode) {
    QTemporaryDir folder;
    RealtimeTree tree(folder.filePath(QStringLiteral("rtdb.json")));
    tree.set({"n", "kds", "v1"}, {{"folio", "1"}, {"items", {{"d1", {{"preparado", false}}}}}});
    std::vector<Event> below;
    std::vector<Event> beside;
    tree.listen({"n", "kds", "v1", "items"}, [&](const std::string& e, const std::string& p, const Json& d) {
        below.push_back({e, p, d});
    });
    tree.listen({"n", "cajas"}, [&](const std::string& e, const std::string& p, const Json& d) {
        beside.push_back({e, p, d});
    });

    tree.update({"n", "kds", "v1"}, {{"items/d1/preparado", true}}); // reaches the items node from above
    tree.set({"n", "kds", "v1", "folio"}, "2");                      // does not touch items
    tree.set({"n", "kds"}, nullptr);                                 // removes everything above items
    ASSERT_EQ(below.size(), 2u);
    EXPECT_EQ(below[0].name, "put");
    EXPECT_EQ(below[0].path, "/");
    EXPECT_EQ(below[0].data, Json({{"d1", {{"preparado", true}}}}));
    EXPECT_EQ(below[1].data, nullptr);
    EXPECT_TRUE(beside.empty());
    EXPECT_EQ(tree.get({"n"}), nullptr) << "empty parents disappear";
}

TEST(RealtimeTreeUnitTest, SavedTreeSurvivesARestart) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("rtdb.json"));
    std::string key;
    {
        RealtimeTree tree(file);
        tree.set({"negocios", "n1", "config"}, {{"modo", "digital"}, {"lista", {"a", "b"}}});
        key = tree.push({"negocios", "n1", "alertas"}, {{"titulo", "Caja"}});
    } // destruction saves a pending change
    RealtimeTree reopened(file);
    EXPECT_EQ(reopened.get({"negocios", "n1", "config", "lista"}), Json::array({"a", "b"}));
    EXPECT_EQ(reopened.get({"negocios", "n1", "alertas", key, "titulo"}), "Caja");
}

TEST(RealtimeTreeUnitTest, PathsRefuseForbiddenKeys) {
    EXPECT_EQ(RealtimeTree::parsePath("a/b/c"), (RealtimeTree::Path{"a", "b", "c"}));
    EXPECT_EQ(RealtimeTree::parsePath("/a//b/"), (RealtimeTree::Path{"a", "b"}));
    for (const char* bad : {"a/b.c", "a/$b", "a/#", "a/[0]"}) {
        EXPECT_FALSE(RealtimeTree::parsePath(bad).has_value()) << bad;
    }
}

} // namespace
} // namespace korvel::localplatform
