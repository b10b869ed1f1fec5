#pragma once

#include "app/domain/entities/actualizaciones/app_version_info.h"

#include <memory>
#include <optional>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

// Published versions of the Windows point-of-sale build (`versiones_app`).
class AutoUpdaterRemoteDataSource {
public:
    explicit AutoUpdaterRemoteDataSource(std::shared_ptr<platform::BackendClient> backend);

    // The active "windows_pos" row with the highest build; absent when there is none or on any error.
    std::optional<domain::AppVersionInfo> getLatestVersion() const;

private:
    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
