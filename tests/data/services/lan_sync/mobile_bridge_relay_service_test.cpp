// A desktop terminal is never a phone bridge: deactivating and disposing only reset the state.

#include "app/data/services/lan_sync/mobile_bridge_relay_service.h"

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

TEST(MobileBridgeRelayService, DisposingAnInactiveBridgeSendsNothingAndResetsItsState) {
    MobileBridgeRelayService servicio(nullptr);
    EXPECT_FALSE(servicio.bridgeActive());
    EXPECT_FALSE(servicio.statusMessage().has_value());
    servicio.dispose();
    EXPECT_TRUE(servicio.disposed());
    EXPECT_EQ(servicio.statusMessage(), QStringLiteral("Puente móvil desactivado."));
    EXPECT_FALSE(MobileBridgeRelayService::blockHeavyMediaUploads());
    servicio.dispose();
    EXPECT_FALSE(servicio.bridgeActive());
}

} // namespace
} // namespace korvel::data
