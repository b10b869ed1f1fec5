#pragma once

#include "app/core/telemetry/breadcrumb.h"

#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace korvel::core {

// The black box: the last 100 breadcrumbs in memory, each also appended as a line to the session log
// `korvel_logs/pos_session.log` (rotated to `pos_session.log.old` beyond 2 MiB). Recording never waits for
// the disk: lines queue and one writer appends them in batches. Credentials are masked before anything is
// stored. Safe to call from any thread.
class AppBreadcrumbsService {
public:
    static constexpr int kCapacity = 100;
    static constexpr int kExportCount = 50;
    static constexpr qint64 kRotateBytes = 2 * 1024 * 1024;

    // The one service of the running application.
    static AppBreadcrumbsService& instance();

    AppBreadcrumbsService();
    ~AppBreadcrumbsService();
    AppBreadcrumbsService(const AppBreadcrumbsService&) = delete;
    AppBreadcrumbsService& operator=(const AppBreadcrumbsService&) = delete;

    // Binds the log under the application's data folder; called first of all at start-up. Later calls do
    // nothing; a failure leaves the service in memory only for the run.
    void initialize();
    // The same with an explicit base folder (the log folder is its `korvel_logs`); an empty base fails.
    void initializeIn(const QString& supportDirectory);

    void addBreadcrumb(Breadcrumb breadcrumb);
    void recordSync(const QString& message);
    void recordState(const QString& message);
    void recordError(const QString& error, const std::optional<QString>& stack = std::nullopt,
                     const std::optional<QString>& context = std::nullopt);
    void recordNav(const QString& action, const QString& route, const std::optional<json::Json>& data = std::nullopt);
    void recordNetwork(const QString& method, const QString& target, const QString& message, int statusCode);

    // Oldest first; a count above 0 and below the number held keeps only the newest that many.
    std::vector<Breadcrumb> getBreadcrumbs(int count = 0) const;
    // The newest 50 as maps, oldest first.
    json::Json exportAsJson() const;
    // The newest 50 as formatted lines.
    QString exportAsText() const;

    // The log folder; absent until initialised or when it could not be made.
    std::optional<QString> logDirectory() const;
    QString currentLogPath() const;
    QString previousLogPath() const;
    // Action and route of the newest navigation; empty before the first one.
    QString lastScreen() const;

    // Called after every error breadcrumb (crash recovery writes a snapshot there).
    void setErrorHook(std::function<void()> hook);

    // Waits until queued lines are on disk (tests; before the process exits).
    bool waitForWrites(int timeoutMs = 5000);

private:
    void flushPendingLinesToFile();

    mutable std::mutex _mutex;
    std::deque<Breadcrumb> _ring;
    std::optional<QString> _logDirectory;
    QString _currentLog;
    QString _previousLog;
    bool _initialized = false;
    bool _flushing = false;
    QStringList _pendingLines;
    QString _lastScreen;
    std::function<void()> _errorHook;
    QThreadPool _writer;
};

} // namespace korvel::core
