/*
 * Checks the line that announces a business, which marks demo-negocio as a test one and neg-real
 * as not.
 */
#include "app/core/telemetry/test_mode_beacon.h"

#include <gtest/gtest.h>

using korvel::core::TestModeBeacon;

namespace {

TEST(TestModeBeaconTest, AnnouncesAndForgetsTheBusiness) {
    TestModeBeacon beacon;
    EXPECT_EQ(beacon.beaconLine(QStringLiteral("demo-negocio")),
              QStringLiteral("[KORVEL_ACTIVE_BUSINESS] pid=0 id=demo-negocio is_test=true"));
    EXPECT_EQ(beacon.beaconLine(QStringLiteral("neg-real")),
              QStringLiteral("[KORVEL_ACTIVE_BUSINESS] pid=0 id=neg-real is_test=false"));
    beacon.setActiveBusiness(QStringLiteral("neg-real"));
    EXPECT_EQ(beacon.activeBusiness(), QStringLiteral("neg-real"));
    // The id is optional on reading: after an empty one the getter holds no value at all, not an
    // empty text.
    beacon.setActiveBusiness(QString());
    EXPECT_FALSE(beacon.activeBusiness().has_value()) << "an empty id stops";
}

} // namespace
