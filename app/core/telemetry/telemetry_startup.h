#pragma once

#include <QString>

#include <memory>

namespace korvel::platform {
class BackendClient;
class SupabaseLoggingClient;
} // namespace korvel::platform

namespace korvel::core {

// Start-up's entry points into telemetry and crash recovery, in the order start-up calls them (see
// docs/telemetry-and-updates.md).

// First of all: binds the session log, prepares crash recovery (the host's pointer file) and installs the
// error hooks (Qt critical and fatal messages, uncaught exceptions reaching std::terminate).
void initTelemetry();

// Once the backend client exists: failed backend calls become network breadcrumbs, and crash reports go
// through `backend`.
void connectBackendTelemetry(platform::SupabaseLoggingClient& loggingClient,
                             std::shared_ptr<platform::BackendClient> backend);

// Reports the previous run when it ended uncleanly and starts the snapshots and the crash guardian, on a
// worker thread; start-up does not wait for it.
void startCrashProtection(const QString& anonKey, const QString& supabaseUrl);

} // namespace korvel::core
