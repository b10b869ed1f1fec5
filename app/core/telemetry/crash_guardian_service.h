#pragma once

#include "app/core/json/json.h"

#include <QPointer>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::core {

class AppBreadcrumbsService;

// Reports a previous run that ended without a clean exit, with its last breadcrumbs and the host's crash
// record. Keeps `session_state.json` and `last_breadcrumbs.json` in the telemetry's log folder (every 10 s,
// on context changes and after each error), tells the host where that folder is (`active_logs_dir.txt`
// under %LOCALAPPDATA%\Korvel) and starts the crash guardian beside the executable when it is there.
// Inert when the telemetry has no log folder. Never throws.
class CrashGuardianService {
public:
    static constexpr int kSnapshotIntervalMs = 10000;

    // The one service of the running application, over the one telemetry service.
    static CrashGuardianService& instance();

    // `executablePath` is the running program (the guardian is looked for beside it).
    CrashGuardianService(AppBreadcrumbsService& breadcrumbs, QString executablePath);
    ~CrashGuardianService();
    CrashGuardianService(const CrashGuardianService&) = delete;
    CrashGuardianService& operator=(const CrashGuardianService&) = delete;

    // Where reports go; without one the previous run is judged but nothing is sent.
    void setBackend(std::shared_ptr<platform::BackendClient> backend);

    // Takes the log folder from the telemetry, writes the pointer file, hooks error snapshots. Once.
    void initialize();
    // Reports the previous run when it was unclean, removes the host's flag files, writes a snapshot,
    // starts the 10 s snapshots (on the application's thread) and the guardian. Blocks on the network:
    // start-up runs it off the GUI thread.
    void startProtection(const QString& anonKey, const QString& supabaseUrl);
    // One snapshot now, unless one is being written.
    void flushSnapshotNow();
    void updateContext(const QString& idNegocio, const std::optional<QString>& idUsuario = std::nullopt);
    // Marks the coming exit as an exit to install an update (`updating.flag`); never fails.
    void markCleanUpdateExit();

    std::optional<QString> logDirectory() const;
    bool guardianLaunched() const { return _guardianLaunched; }

    // Guardian executable file name on this system.
    static QString guardianFileName();

private:
    void recoverAndUploadPreviousSession(const QString& logDirectory);
    void launchGuardian(const QString& logDirectory, const QString& anonKey, const QString& supabaseUrl);
    void writePointerFile(const QString& logDirectory);
    json::Json sessionState() const;
    void sendCrashReport(const json::Json& params);

    AppBreadcrumbsService& _breadcrumbs;
    QString _executablePath;
    std::shared_ptr<platform::BackendClient> _backend;
    mutable std::mutex _mutex;
    std::optional<QString> _logDirectory;
    std::optional<QString> _idNegocio;
    std::optional<QString> _idUsuario;
    std::optional<QString> _versionApp;
    QString _startedAt;
    bool _initialized = false;
    std::atomic<bool> _guardianLaunched{false};
    std::atomic<bool> _snapshotInProgress{false};
    // Owned by the application object, so it goes with the event loop it runs on.
    QPointer<QTimer> _snapshotTimer;
};

} // namespace korvel::core
