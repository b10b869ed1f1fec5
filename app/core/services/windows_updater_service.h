#pragma once

#include "app/core/json/json.h"
#include "app/platform/http/cancel_token.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace korvel::platform {
class HttpClient;
}

namespace korvel::core {

class CrashGuardianService;

// Where the updater works and what it may fetch.
struct UpdaterSettings {
    // Holds the package, `staging`, the runner copy and the flag and result files of the native updater.
    QString workFolder;
    // The running program; its folder is the installation folder.
    QString executablePath;
    // How long the native updater has to confirm it took over.
    std::chrono::milliseconds handshakeTimeout{10000};
    // Plain http is accepted only from loopback and only when this is set (tests against a local server).
    bool allowLoopbackHttp = false;

    // %TEMP%\korvel_pos_update and the running program.
    static UpdaterSettings defaults();
};

// Downloads the release package, checks its SHA-256, unpacks it into a staging folder (refusing entries
// that would land outside it) and hands it to the native updater, which replaces the installation while
// the application has exited. One download at a time. Every step throws UpdaterException with its text.
class WindowsUpdaterService {
public:
    using Progress = std::function<void(qint64 received, qint64 total)>;

    WindowsUpdaterService(std::shared_ptr<platform::HttpClient> http, UpdaterSettings settings);

    // The native updater's `update_result.json` of the last update, read once: the file, leftover ".old"
    // files of the installation and old runner copies are removed. Absent when there is none.
    std::optional<json::Json> checkPreviousUpdateResult();
    // Streams the package to `release_<version>.zip`; absent when cancelled (the partial file is removed).
    std::optional<QString> downloadReleaseZip(const QString& url, const Progress& progress, const QString& version);
    void cancelDownload();
    // Throws when the digest is missing or differs.
    void verifySha256(const std::optional<QString>& expected, const QString& file);
    // Returns the staging folder.
    QString extractToStaging(const QString& file);
    // Starts a fresh copy of the native updater and waits for its ready flag; then marks the exit as an
    // update and calls the exit function (which ends the process). Throws when the updater does not confirm.
    void executeHandoffAndRestart(const QString& version);

    // Ends the process once the native updater took over; replaced by tests.
    void setExitFunction(std::function<void()> exit) { _exit = std::move(exit); }
    // Where the exit is marked as an update; the application's own service when not set.
    void setCrashGuardian(CrashGuardianService* guardian) { _guardian = guardian; }

    QString workFolder() const { return _settings.workFolder; }
    QString stagingFolder() const;
    QString installationFolder() const;
    static QString updaterFileName();

    // Whether a package may be fetched from this address: https, or loopback http when allowed.
    bool isAcceptedDownloadUrl(const QString& url) const;

private:
    void removeRunnerCopies() const;

    std::shared_ptr<platform::HttpClient> _http;
    UpdaterSettings _settings;
    std::mutex _mutex;
    std::optional<platform::CancelToken> _running;
    bool _cancelled = false;
    CrashGuardianService* _guardian = nullptr;
    std::function<void()> _exit;
};

} // namespace korvel::core
