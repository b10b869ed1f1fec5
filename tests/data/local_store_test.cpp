/*
 * Exercises the local object store through VentaCache rows: how a key becomes a row id, when a
 * write commits or rolls back, and how an existing file is brought to the current schema. For the
 * store tests the fixture opens default.sqlite in a temporary folder, and tests that need an older
 * file or a dying process use another path beside it. Typed access goes through LocalCollection,
 * while raw SQL makes rows that put() would not. A collection belongs to the store it was built
 * on, so a new one is made after reopen().
 */
#include "local_store_fixture.h"

#include "app/core/errors/korvel_exception.h"
#include "app/data/models/local/venta_cache.h"
#include "app/platform/local_store/fast_hash.h"
#include "app/platform/local_store/local_collection.h"
#include "app/platform/local_store/local_store_error.h"

#include <QThread>

#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>
#include <stdexcept>

namespace korvel::test {
namespace {

using data::VentaCache;
using platform::LocalCollection;

// The expected value is signed because the hash serves as isarId, and SQLite integer keys are
// signed 64-bit numbers. A hash with its top bit set therefore shows up negative, as "abc" does.
struct HashCase {
    QString text;
    std::int64_t expected;
};

TEST(FastHashTest, MatchesTheFixedValues) {
    const HashCase cases[] = {
        {QString(), -3750763034362895579LL},
        {QStringLiteral("abc"), -1792535898324117685LL},
        {QString(QChar(0x20AC)), -5817488206109867573LL},
        // Outside the basic plane: two surrogate units, two steps.
        {QString::fromUcs4(U"\U0001F600"), platform::fastHash(QStringView(u"\xD83D\xDE00"))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::fastHash(c.text), c.expected) << c.text.toStdString();
    }
    EXPECT_EQ(static_cast<std::uint64_t>(platform::fastHash(QString())), 0xCBF29CE484222325ULL);
    // Same bits as the table's value for "abc", read as unsigned: 0xE71FA2190541574B minus 2^64 is
    // -1792535898324117685.
    EXPECT_EQ(static_cast<std::uint64_t>(platform::fastHash(QStringLiteral("abc"))), 0xE71FA2190541574BULL);
    // "€" is one unit, not the three UTF-8 bytes.
    EXPECT_NE(platform::fastHash(QString(QChar(0x20AC))), platform::fastHash(QStringLiteral("\xE2\x82\xAC")));
}

// The id alone decides which row is written, since isarId is the hash of idVenta. Two rows with
// the same id and different negocio values replace each other.
VentaCache venta(const QString& id, const QString& negocio) {
    VentaCache row;
    row.idVenta = id;
    row.idNegocio = negocio;
    row.draftJson = QStringLiteral("{}");
    row.creadoEn = QDateTime::currentDateTime();
    return row;
}

using LocalStoreBasicsTest = LocalStoreTest;

// Asks the store's own connection, because synchronous is a per-connection setting in SQLite and a
// second connection would report its own value.
TEST_F(LocalStoreBasicsTest, OpensDurablyInWalMode) {
    store().read([&] {
        auto journal = store().prepare("PRAGMA journal_mode");
        // A failed ASSERT returns from the lambda only, which is enough to keep the column reads
        // below from running without a row.
        ASSERT_TRUE(journal.step());
        EXPECT_EQ(journal.text(0), QStringLiteral("wal"));
        auto sync = store().prepare("PRAGMA synchronous");
        ASSERT_TRUE(sync.step());
        EXPECT_EQ(sync.integer(0), 2); // FULL
    });
}

TEST_F(LocalStoreBasicsTest, AWriteWithoutFlushCommitsAndLeavesLaterWritesDurable) {
    LocalCollection<VentaCache> ventas(store());
    ventas.put(venta("printed", "n1"));
    const auto synchronous = [&] {
        return store().read([&] {
            auto sync = store().prepare("PRAGMA synchronous");
            return sync.step() ? sync.integer(0) : -1;
        });
    };
    // The row was put by an ordinary write first, so the delete has something to remove and its
    // commit can be seen after the reopen.
    store().writeWithoutFlush([&] { ventas.deleteById(platform::fastHash(u"printed")); });
    EXPECT_EQ(synchronous(), 2);
    // A failing body rolls back and durability comes back all the same.
    EXPECT_THROW(store().writeWithoutFlush([&] {
        ventas.put(venta("v2", "n1"));
        throw std::runtime_error("boom");
    }),
                 std::runtime_error);
    EXPECT_EQ(synchronous(), 2);
    reopen();
    // Zero proves two things at once: the delete of "printed" was committed, and "v2" from the
    // failed body was not.
    EXPECT_EQ(LocalCollection<VentaCache>(store()).count(), 0);
}

TEST_F(LocalStoreBasicsTest, ACommittedWriteSurvivesAProcessThatDiesWithoutClosing) {
    // Not the fixture's default.sqlite: SetUp already has that open, and an SQLite connection must
    // not be carried across fork(). Child and parent each open this file for themselves.
    const QString path = _dir.filePath(QStringLiteral("crash.sqlite"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = data::openLocalObjectStore(path);
        // _exit() runs no destructors, so the store is never closed and the row must already be in
        // the file or its WAL when put() returns.
        LocalCollection<VentaCache>(*store).put(venta("venta-offline", "n1"));
        ::_exit(0); // no close, no checkpoint
    }
    int status = 0;
    // The parent waits before opening the file, so the row it finds comes from a process that has
    // fully ended.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    auto reopened = data::openLocalObjectStore(path);
    EXPECT_TRUE(LocalCollection<VentaCache>(*reopened).byId(platform::fastHash(u"venta-offline")));
}

// Both puts hash "v1" to the same isarId, so the second overwrites the first: one row is left and
// its idNegocio is "n2".
TEST_F(LocalStoreBasicsTest, SameKeyReplacesTheRowAndSurvivesReopening) {
    LocalCollection<VentaCache> ventas(store());
    ventas.put(venta("v1", "n1"));
    ventas.put(venta("v1", "n2"));
    reopen();
    LocalCollection<VentaCache> reopened(store());
    const auto rows = reopened.where();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].idNegocio, QStringLiteral("n2"));
    EXPECT_EQ(rows[0].isarId(), platform::fastHash(u"v1"));
}

TEST_F(LocalStoreBasicsTest, FailedWriteRollsBackEverything) {
    LocalCollection<VentaCache> ventas(store());
    ventas.put(venta("keep", "n1"));
    // The body makes one insert and one delete before it throws, so the rollback has to undo both
    // kinds of change: "v2" must be gone and "keep" must be back.
    EXPECT_THROW(store().write([&] {
        ventas.put(venta("v2", "n1"));
        ventas.deleteById(platform::fastHash(u"keep"));
        throw std::runtime_error("boom");
    }),
                 std::runtime_error);
    const auto rows = ventas.where();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].idVenta, QStringLiteral("keep"));
}

// An inner write() joins the outer transaction. Once it fails, the outer one can't commit even if
// the body catches the error and returns normally: write() then throws LocalStoreError, so the
// caller doesn't take the lost "v1" for saved.
TEST_F(LocalStoreBasicsTest, SwallowedInnerFailureStillAbandonsTheTransaction) {
    LocalCollection<VentaCache> ventas(store());
    EXPECT_THROW(store().write([&] {
        ventas.put(venta("v1", "n1"));
        try {
            store().write([] { throw std::runtime_error("inner"); });
        } catch (const std::runtime_error&) {
        }
    }),
                 platform::LocalStoreError);
    EXPECT_EQ(ventas.count(), 0);
}

// Needs raw SQL: put() derives isarId from idVenta, so it would replace the row instead of adding
// a second "dup" under id 2.
TEST_F(LocalStoreBasicsTest, UniqueKeyRefusesASecondRowUnderAnotherId) {
    sql("INSERT INTO VentaCache (isarId, idVenta) VALUES (1, 'dup')");
    EXPECT_THROW(sql("INSERT INTO VentaCache (isarId, idVenta) VALUES (2, 'dup')"), platform::LocalStoreError);
}

TEST_F(LocalStoreBasicsTest, ARowMissingPropertiesReadsTheirDefaults) {
    // Only the id is given, so the other columns hold NULL. Plain properties then read as empty
    // text, false or the epoch in local time, and the optional ones read as absent.
    sql("INSERT INTO VentaCache (isarId) VALUES (7)");
    LocalCollection<VentaCache> ventas(store());
    const auto row = ventas.byId(7);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->idVenta, QString());
    EXPECT_EQ(row->draftJson, QString());
    EXPECT_FALSE(row->isSynced);
    EXPECT_FALSE(row->cobroJson);
    EXPECT_FALSE(row->ventaJson);
    EXPECT_EQ(row->creadoEn.toMSecsSinceEpoch(), 0);
    EXPECT_EQ(row->creadoEn.timeSpec(), Qt::LocalTime);
}

TEST_F(LocalStoreBasicsTest, ConcurrentWritersAllLand) {
    LocalCollection<VentaCache> ventas(store());
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while threads run. Each thread writes
        // its own keys, "t0-0" to "t3-24", so no put replaces another and 4 x 25 gives the 100
        // rows counted below.
        threads.emplace_back(QThread::create([&ventas, t] {
            for (int i = 0; i < 25; ++i) {
                ventas.put(venta(QStringLiteral("t%1-%2").arg(t).arg(i), "n"));
            }
        }));
        threads.back()->start();
    }
    for (auto& thread : threads) {
        ASSERT_TRUE(thread->wait(30000));
    }
    EXPECT_EQ(ventas.count(), 100);
}

// Table names (lower case) to their columns, and index names (lower case), as the file holds them.
std::map<std::string, std::set<std::string>> schemaOf(const QString& path) {
    // A separate read-only connection looks at the file itself, so the result doesn't depend on
    // what the store believes its schema to be.
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // Index names are gathered under the extra key "index". Those with no SQL text are the ones
    // SQLite makes itself and are left out. Table and index names are lower-cased because SQLite
    // ignores their case, but column names keep theirs.
    EXPECT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT lower(m.name), c.name FROM sqlite_master AS m JOIN pragma_table_info(m.name) "
                                 "AS c WHERE m.type = 'table' UNION ALL SELECT 'index', lower(name) FROM "
                                 "sqlite_master WHERE type = 'index' AND sql IS NOT NULL",
                                 -1, &statement, nullptr),
              SQLITE_OK);
    std::map<std::string, std::set<std::string>> schema;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        schema[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))].insert(
            reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
    }
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return schema;
}

// A file an older build left (rollback journal, a table under another case with few columns, one index under
// another case, a table with only its id, most tables missing) ends with the same tables, columns and indexes as a new
// one, in WAL mode, and keeps its row.
TEST_F(LocalStoreBasicsTest, AnOlderFileGetsEveryMissingTableColumnAndIndex) {
    const QString older = _dir.filePath(QStringLiteral("older.sqlite"));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(older.toUtf8().constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE ventacache (isarId INTEGER PRIMARY KEY, idVenta TEXT);"
                               "CREATE UNIQUE INDEX ventacache_idventa ON ventacache (idVenta);"
                               "CREATE TABLE \"ProductoCache\" (\"isarId\" INTEGER PRIMARY KEY);"
                               "INSERT INTO ventacache VALUES (7, 'venta-vieja');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the store opens the file, so the upgrade and the switch to WAL don't meet
        // another connection's lock.
        sqlite3_close_v2(db);
    }
    const auto upgraded = data::openLocalObjectStore(older);
    const auto fresh = schemaOf(_dir.filePath(QStringLiteral("default.sqlite")));
    const auto found = schemaOf(older);
    EXPECT_EQ(found, fresh);
    // Guards the comparison above: a new file must have more than the two and one columns that the
    // old tables started with, otherwise equality would not show that any were added.
    ASSERT_GT(fresh.at("ventacache").size(), 2u);
    ASSERT_GT(fresh.at("productocache").size(), 1u);
    upgraded->read([&] {
        auto journal = upgraded->prepare("PRAGMA journal_mode");
        ASSERT_TRUE(journal.step());
        EXPECT_EQ(journal.text(0), QStringLiteral("wal"));
    });
    // The old row keeps id 7, which was set by hand and not hashed from its key, so the upgrade
    // must leave existing ids alone.
    const auto row = LocalCollection<VentaCache>(*upgraded).byId(7);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->idVenta, QStringLiteral("venta-vieja"));
    // Opening it again, now up to date, changes nothing.
    const auto again = data::openLocalObjectStore(older);
    EXPECT_EQ(schemaOf(older), fresh);
}

TEST(IsarServiceTest, InstanceBeforeInitFailsThenInitOnce) {
    // A try block instead of EXPECT_THROW, so that the message can be compared too. The service is
    // one per process, so this part holds only while nothing earlier in the same process has
    // called init().
    try {
        data::IsarService::instance();
        FAIL() << "expected a state error";
    } catch (const core::InvalidStateError& error) {
        EXPECT_STREQ(error.what(), "IsarService no ha sido inicializado. Llama a init() primero.");
    }
    QTemporaryDir first;
    QTemporaryDir second;
    data::IsarService::init(first.path());
    auto* opened = &data::IsarService::instance();
    // The second init() must be ignored: the address stays the same and the open file is still the
    // one in the first folder.
    data::IsarService::init(second.path());
    EXPECT_EQ(&data::IsarService::instance(), opened);
    EXPECT_EQ(opened->db().filePath(), first.filePath(QStringLiteral("default.sqlite")));
}

} // namespace
} // namespace korvel::test
