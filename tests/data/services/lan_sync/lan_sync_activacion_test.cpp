// LAN mode starts when the realtime connection has been down long enough (a kitchen display that sells
// nothing still joins) and stops when it has been back as long with nothing left to replay.

#include "app/data/services/lan_sync/lan_sync_activacion.h"

#include "tests/support/event_wait.h"

#include <QThread>

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using korvel::test::waitUntil;

struct Escena {
    bool activo = false;
    int pendientes = 0;
    int activaciones = 0;
    int desactivaciones = 0;
    LanSyncActivacion activacion{LanSyncActivacion::Dependencias{[this] { return activo; },
                                                                 [this] { return pendientes; },
                                                                 [this] {
                                                                     ++activaciones;
                                                                     activo = true;
                                                                 },
                                                                 [this] {
                                                                     ++desactivaciones;
                                                                     activo = false;
                                                                 },
                                                                 100}};
};

TEST(LanSyncActivacion, EntersAfterTheLiveFlagStaysDownAndLeavesWhenItStaysUp) {
    Escena e;
    e.activacion.onLiveChanged(false);
    EXPECT_EQ(e.activaciones, 0);
    ASSERT_TRUE(waitUntil([&] { return e.activaciones == 1; }, std::chrono::seconds(2)));

    // Back, but with sales left to replay: the sync manager leaves LAN mode after its pass.
    e.pendientes = 2;
    e.activacion.onLiveChanged(true);
    QThread::msleep(250);
    waitUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(e.desactivaciones, 0);

    e.pendientes = 0;
    e.activacion.onLiveChanged(false);
    e.activacion.onLiveChanged(true);
    ASSERT_TRUE(waitUntil([&] { return e.desactivaciones == 1; }, std::chrono::seconds(2)));
}

TEST(LanSyncActivacion, AShortDropDoesNothing) {
    Escena e;
    e.activacion.onLiveChanged(false);
    e.activacion.onLiveChanged(true);
    waitUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(e.activaciones, 0);
    EXPECT_EQ(e.desactivaciones, 0);
    // A terminal already in LAN mode (a failed sale write) is not activated twice.
    e.activo = true;
    e.activacion.onLiveChanged(false);
    waitUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(e.activaciones, 0);
}

} // namespace
} // namespace korvel::data
