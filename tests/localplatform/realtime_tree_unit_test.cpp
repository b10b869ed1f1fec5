// The realtime tree's own rules, without HTTP: what listeners are told and what survives a restart or a
// crash.

#include "localplatform/server/realtime_tree.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace korvel::localplatform {
namespace {

using Json = nlohmann::ordered_json;

// Exercises a RealtimeTree directly on files in temporary folders. Listener callbacks copy what
// they receive into Event records, so a test can check both how many notifications came and what
// they carried. The persistence tests write through one tree and then construct another, on the
// same path or on a copied folder, and read back what it restored. copyAsCrashed takes its copy
// while the first tree is still open, before the destructor can save, and FullDisk makes file
// growth fail for the length of a scope.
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
    // Registering records nothing by itself, though items already holds d1: the two events counted
    // below both come from later writes.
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
    // The update was addressed above the listener, so the event carries the whole listened node at
    // its root instead of the path d1/preparado with a bare true.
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
        // push chooses the key and returns it, so it is kept outside the block to find the entry
        // again after reopening.
        key = tree.push({"negocios", "n1", "alertas"}, {{"titulo", "Caja"}});
    } // destruction saves a pending change
    RealtimeTree reopened(file);
    EXPECT_EQ(reopened.get({"negocios", "n1", "config", "lista"}), Json::array({"a", "b"}));
    EXPECT_EQ(reopened.get({"negocios", "n1", "alertas", key, "titulo"}), "Caja");
}

// What a crash leaves behind: the files as they are on disk while the tree is still open.
void copyAsCrashed(const QString& from, const QString& to) {
    for (const QString& name : {QStringLiteral("rtdb.json"), QStringLiteral("rtdb.json.journal")}) {
        // QFile::copy does not overwrite, so a file already in the target has to go first.
        QFile::remove(to + "/" + name);
        QFile::copy(from + "/" + name, to + "/" + name);
    }
}

TEST(RealtimeTreeUnitTest, AWriteAfterALineCutShortByACrashIsKept) {
    QTemporaryDir first;
    QTemporaryDir second;
    {
        QFile journal(first.filePath(QStringLiteral("rtdb.json.journal")));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        // The fragment has no line end, so an entry glued straight onto it would become unreadable
        // too; the restart below would then miss v1.
        journal.write(R"({"op":"set","path":["kds","v0"],"va)"); // the one write never answered
    }
    {
        RealtimeTree tree(first.filePath(QStringLiteral("rtdb.json")));
        EXPECT_EQ(tree.get({"kds", "v0"}), nullptr);
        tree.set({"kds", "v1"}, 1);
        tree.update({"kds"}, {{"v2", 2}});
        copyAsCrashed(first.path(), second.path()); // killed before the tree was saved
    }
    RealtimeTree restarted(second.filePath(QStringLiteral("rtdb.json")));
    EXPECT_EQ(restarted.get({"kds"}), Json({{"v1", 1}, {"v2", 2}}));
}

// Files may not grow while it lives, as on a full disk.
class FullDisk {
public:
    FullDisk() {
        // Growing a file past the limit raises SIGXFSZ, which by default ends the process.
        // Ignored, it lets the write fail with an error the tree can report.
        _previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &_previous);
        // Only the soft limit changes. The hard limit stays as it was, so the destructor may raise
        // the soft one again without privileges.
        rlimit none = _previous;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _previousHandler);
    }
    // A copy's destructor would lift the limit while the original is still in scope.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit _previous{};
    void (*_previousHandler)(int) = nullptr;
};

TEST(RealtimeTreeUnitTest, AWriteThatCannotBeJournalledIsRefusedAndNotApplied) {
    QTemporaryDir folder;
    RealtimeTree tree(folder.filePath(QStringLiteral("rtdb.json")));
    int told = 0;
    tree.listen({"kds"}, [&](const std::string&, const std::string&, const Json&) { ++told; });
    {
        FullDisk full;
        EXPECT_THROW(tree.set({"kds", "v1"}, 1), RealtimeTree::NotDurable);
        EXPECT_THROW(tree.update({"kds"}, {{"v2", 2}}), RealtimeTree::NotDurable);
        EXPECT_THROW(tree.push({"kds"}, 3), RealtimeTree::NotDurable);
        // A signal nobody waits for is applied anyway and reaches the disk with the next save.
        tree.set({"signals", "pedidos"}, {{"op", "INSERT"}}, RealtimeTree::Durability::WithNextSave);
    }
    // Read once files can grow again: the refused writes left nothing in memory either.
    EXPECT_EQ(tree.get({"kds"}), nullptr);
    EXPECT_EQ(told, 0) << "no listener hears of a refused write";
    tree.set({"kds", "v4"}, 4);
    tree.saveNow();
    RealtimeTree reopened(folder.filePath(QStringLiteral("rtdb.json")));
    EXPECT_EQ(reopened.get({"signals", "pedidos", "op"}), "INSERT");
    // v4 alone shows that the refused values do not reappear with a later save.
    EXPECT_EQ(reopened.get({"kds"}), Json({{"v4", 4}}));
}

TEST(RealtimeTreeUnitTest, SignalsReachTheDiskWithTheNextSave) {
    QTemporaryDir first;
    QTemporaryDir second;
    {
        RealtimeTree tree(first.filePath(QStringLiteral("rtdb.json")));
        tree.set({"signals", "mesas"}, {{"ts", 1}}, RealtimeTree::Durability::WithNextSave);
        tree.saveNow();
        EXPECT_EQ(QFileInfo(first.filePath(QStringLiteral("rtdb.json.journal"))).size(), 0)
            << "the save folds the journal";
        // Written after the save emptied the journal, so the crashed copy holds v1 only there,
        // while the signal comes from the saved tree. The restart has to combine both files.
        tree.set({"kds", "v1"}, 1);
        copyAsCrashed(first.path(), second.path());
    }
    RealtimeTree restarted(second.filePath(QStringLiteral("rtdb.json")));
    EXPECT_EQ(restarted.get({"signals", "mesas", "ts"}), 1);
    EXPECT_EQ(restarted.get({"kds", "v1"}), 1);
}

TEST(RealtimeTreeUnitTest, PathsRefuseForbiddenKeys) {
    EXPECT_EQ(RealtimeTree::parsePath("a/b/c"), (RealtimeTree::Path{"a", "b", "c"}));
    // Empty segments are dropped, so leading, doubled and trailing slashes do not matter.
    EXPECT_EQ(RealtimeTree::parsePath("/a//b/"), (RealtimeTree::Path{"a", "b"}));
    // One forbidden segment refuses the whole path, even after a valid a.
    for (const char* bad : {"a/b.c", "a/$b", "a/#", "a/[0]"}) {
        EXPECT_FALSE(RealtimeTree::parsePath(bad).has_value()) << bad;
    }
}

} // namespace
} // namespace korvel::localplatform
