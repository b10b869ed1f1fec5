#pragma once

#include "app/core/services/session_functions.h"
#include "app/core/services/supabase_auth_bridge.h"
#include "app/data/services/desktop_phone_auth_service.h"
#include "app/platform/preferences/preferences.h"
#include "app/platform/secrets/secret_store.h"

namespace korvel::data {

// The desktop sign-in of a device without the sign-in app: after a right SMS code the identity service's ID
// and refresh tokens are kept by the session bridge, which mints the backend token from them itself.
class LinuxDevAuthService {
public:
    LinuxDevAuthService(std::shared_ptr<core::SupabaseAuthBridge> bridge, std::shared_ptr<platform::HttpClient> http,
                        const platform::PlatformConfig& config, std::shared_ptr<platform::SecretStore> secrets,
                        std::shared_ptr<platform::Preferences> preferences);

    // True when the session is in place; false when no backend token could be minted (nothing is kept then).
    // A revoked terminal is passed on (core::TerminalRevocadaError). Blocks.
    bool completePhoneAuthSession(const DesktopPhoneOtpResult& resultado);

    static constexpr const char* kRefreshTokenKey = "linux_dev_refresh_token";
    static constexpr std::chrono::milliseconds kLimite{15000};

private:
    std::shared_ptr<core::SupabaseAuthBridge> _bridge;
    core::SessionFunctions _functions;
    std::shared_ptr<platform::SecretStore> _secrets;
    std::shared_ptr<platform::Preferences> _preferences;
};

} // namespace korvel::data
