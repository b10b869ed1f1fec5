#pragma once

#include "app/domain/entities/actualizaciones/app_version_info.h"
#include "app/domain/repositories/auto_updater_repository.h"
#include "app/domain/usecases/actualizaciones/check_app_update_use_case.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace korvel::platform {
class Preferences;
}
namespace korvel::core {
class WindowsUpdaterService;
}

namespace korvel::ui {

enum class UpdaterStatus {
    Initial,
    Checking,
    UpToDate,
    UpdateAvailable,
    Downloading,
    Installing,
    Error
};

// The update offer and its installation: reads the previous update's outcome, asks for the newest version,
// and downloads, verifies, unpacks and hands a package to the native updater. Network and disk work runs
// on worker threads; state changes and `changed()` happen on this object's thread.
class AutoUpdaterProvider : public QObject {
    Q_OBJECT

public:
    static constexpr auto kFailuresKey = "korvel_pos_update_consecutive_failures";

    AutoUpdaterProvider(std::shared_ptr<domain::AutoUpdaterRepository> repository,
                        std::shared_ptr<core::WindowsUpdaterService> updater,
                        std::shared_ptr<platform::Preferences> preferences, QObject* parent = nullptr);
    ~AutoUpdaterProvider() override;

    void checkForUpdates();
    void startDownloadAndInstall();
    void cancelDownload();
    // Lets the application through when the update is optional or an earlier attempt failed.
    void dismissOptional();

    // The update screen replaces the application.
    bool shouldBlockUi() const;
    // "12.5 / 48.0 MB", or "12.5 MB" without a known total.
    QString downloadedMbText() const;

    UpdaterStatus status() const { return _status; }
    const std::optional<domain::AppVersionInfo>& latestVersion() const { return _latestVersion; }
    const QString& currentVersion() const { return _currentVersion; }
    bool isMandatory() const { return _mandatory; }
    bool skipAllowed() const { return _skipAllowed; }
    double progress() const { return _progress; }
    qint64 downloadedBytes() const { return _downloadedBytes; }
    qint64 totalBytes() const { return _totalBytes; }
    const std::optional<QString>& errorText() const { return _errorText; }
    const QString& statusMessage() const { return _statusMessage; }
    const std::optional<QString>& previousResultMessage() const { return _previousResultMessage; }
    // A worker step is running.
    bool isBusy() const { return _busy; }

signals:
    void changed();

private:
    void notePreviousResult();
    void setStep(const QString& message);

    std::shared_ptr<domain::AutoUpdaterRepository> _repository;
    domain::CheckAppUpdateUseCase _useCase;
    std::shared_ptr<core::WindowsUpdaterService> _updater;
    std::shared_ptr<platform::Preferences> _preferences;

    UpdaterStatus _status = UpdaterStatus::Initial;
    std::optional<domain::AppVersionInfo> _latestVersion;
    QString _currentVersion;
    bool _mandatory = false;
    bool _skipAllowed = false;
    double _progress = 0;
    qint64 _downloadedBytes = 0;
    qint64 _totalBytes = 0;
    std::optional<QString> _errorText;
    QString _statusMessage;
    std::optional<QString> _previousResultMessage;
    bool _busy = false;
};

} // namespace korvel::ui
