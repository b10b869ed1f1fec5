/*
 * Tests the local queue of operational changes that wait to be sent to the backend. Changes enter
 * through encolar or are seeded directly as rows, come back from getPendientes oldest first, and
 * leave that list once marcarSincronizada is called. Marked rows stay in the store until the purge
 * removes the old ones. The state lives in the store, so separate queue objects over it see the
 * same rows.
 */
#include "local_store_fixture.h"

#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/platform/local_store/fast_hash.h"

namespace korvel::test {
namespace {

using data::MutacionesLocalDataSource;
using data::MutacionOperativaCache;

class MutacionesTest : public LocalStoreTest {
protected:
    // A row as an earlier run would have left it.
    void seed(const QString& id, bool synced, qint64 hoursAgo) {
        MutacionOperativaCache row;
        row.idMutacion = id;
        row.tipo = QStringLiteral("mesa_estatus");
        row.payloadJson = QStringLiteral("{}");
        row.isSynced = synced;
        // The age is set here because encolar takes no creation time; seeding is how a test gets
        // rows from the past.
        row.creadoEn = QDateTime::currentDateTime().addSecs(-hoursAgo * 3600);
        platform::LocalCollection<MutacionOperativaCache>(store()).put(row);
    }
};

TEST_F(MutacionesTest, EnqueuedChangesComeBackOldestFirstUntilMarked) {
    MutacionesLocalDataSource queue(store());
    EXPECT_FALSE(queue.hasPendientes());
    EXPECT_TRUE(queue.getPendientes().empty());

    seed(QStringLiteral("old"), false, 24 * 7);
    const auto first = queue.encolar(QStringLiteral("mesa_estatus"), QStringLiteral("n1"),
                                     {{"id_mesa", "m1"}, {"estatus", "ocupada"}}, QStringLiteral("m1"));
    // No entity is passed, and it reads back as having no value, whereas the empty business reads
    // back as an empty string.
    const auto second = queue.encolar(QStringLiteral("mesa_transferir"), QString(), {{"id_venta", "v1"}});
    EXPECT_EQ(first.idMutacion.size(), 36);
    EXPECT_NE(first.idMutacion, second.idMutacion);

    // A second instance over the same store is the same queue.
    MutacionesLocalDataSource other(store());
    auto pending = other.getPendientes();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[0].idMutacion, QStringLiteral("old"));
    EXPECT_EQ(pending[1].idMutacion, first.idMutacion);
    EXPECT_EQ(pending[1].payloadJson, QStringLiteral(R"({"id_mesa":"m1","estatus":"ocupada"})"));
    EXPECT_EQ(pending[1].idEntidad, QStringLiteral("m1"));
    EXPECT_EQ(pending[2].idNegocio, QString());
    EXPECT_FALSE(pending[2].idEntidad);

    other.marcarSincronizada(first.idMutacion);
    // Marking an unknown id must neither throw nor change other rows.
    other.marcarSincronizada(QStringLiteral("not-queued"));
    pending = queue.getPendientes();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[1].idMutacion, second.idMutacion);
}

TEST_F(MutacionesTest, PurgeDeletesOnlySynchronisedChangesOlderThanTwoDays) {
    // The two synchronised rows lie one hour either side of the 48-hour limit, so only the 49-hour
    // one goes. The pending row is a week old and must stay, since its change has not been sent.
    seed(QStringLiteral("synced-47h"), true, 47);
    seed(QStringLiteral("synced-49h"), true, 49);
    seed(QStringLiteral("pending-week"), false, 24 * 7);
    MutacionesLocalDataSource queue(store());
    EXPECT_EQ(queue.purgarSincronizadasAntiguas(), 1);
    EXPECT_EQ(queue.purgarSincronizadasAntiguas(), 0);
    platform::LocalCollection<MutacionOperativaCache> rows(store());
    EXPECT_EQ(rows.count(), 2);
    EXPECT_FALSE(rows.byId(platform::fastHash(u"synced-49h")));
    EXPECT_TRUE(queue.hasPendientes());
}

TEST_F(MutacionesTest, OlderRowsReadMissingTextsAsEmpty) {
    // Only two columns are filled. The row must still count as pending, and its missing creation
    // time reads as the epoch.
    sql("INSERT INTO MutacionOperativaCache (isarId, idMutacion) VALUES (5, 'legacy')");
    const auto pending = MutacionesLocalDataSource(store()).getPendientes();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].tipo, QString());
    EXPECT_EQ(pending[0].payloadJson, QString());
    EXPECT_EQ(pending[0].creadoEn.toMSecsSinceEpoch(), 0);
}

TEST_F(MutacionesTest, PayloadThatCannotBeEncodedIsReportedAndNothingQueued) {
    MutacionesLocalDataSource queue(store());
    // The byte 0xFF cannot occur in valid UTF-8, so encoding the payload fails. That has to happen
    // before anything is stored, or a broken row would remain queued.
    EXPECT_ANY_THROW(queue.encolar(QStringLiteral("alerta_admin"), QStringLiteral("n1"), {{"titulo", "\xFF"}}));
    EXPECT_FALSE(queue.hasPendientes());
}

} // namespace
} // namespace korvel::test
