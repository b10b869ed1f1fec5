#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <optional>

namespace korvel::data {

class LanSyncService;

// The phone-bridge side of the local-network hub. A desktop terminal never acts as a bridge: the service
// stays inactive, sends nothing, and its deactivation only resets its state.
class MobileBridgeRelayService {
public:
    explicit MobileBridgeRelayService(std::shared_ptr<LanSyncService> lan);
    ~MobileBridgeRelayService();

    bool bridgeActive() const { return bridgeActive_; }
    std::optional<QString> statusMessage() const { return statusMessage_; }
    bool disposed() const { return disposed_; }

    void deactivateBridge();
    // Only the first call acts.
    void dispose();

    // While true, heavy media uploads and logo downloads wait; never raised on a desktop terminal.
    static bool blockHeavyMediaUploads();

private:
    std::weak_ptr<LanSyncService> lan_;
    bool bridgeActive_ = false;
    bool puenteReclamado_ = false;
    std::optional<QString> statusMessage_;
    bool disposed_ = false;
};

} // namespace korvel::data
