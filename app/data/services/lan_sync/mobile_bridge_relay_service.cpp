#include "app/data/services/lan_sync/mobile_bridge_relay_service.h"

#include <utility>

namespace korvel::data {

namespace {
std::atomic<bool> gBloquearSubidas{false};
} // namespace

MobileBridgeRelayService::MobileBridgeRelayService(std::shared_ptr<LanSyncService> lan) : lan_(std::move(lan)) {}

MobileBridgeRelayService::~MobileBridgeRelayService() {
    dispose();
}

void MobileBridgeRelayService::deactivateBridge() {
    // Never active here, so there is no hub to send a final heartbeat to.
    bridgeActive_ = false;
    puenteReclamado_ = false;
    gBloquearSubidas = false;
    statusMessage_ = QStringLiteral("Puente móvil desactivado.");
}

void MobileBridgeRelayService::dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    deactivateBridge();
}

bool MobileBridgeRelayService::blockHeavyMediaUploads() {
    return gBloquearSubidas.load();
}

} // namespace korvel::data
