/*
 * Drives the update screen through a state machine: check, offer, download, install, or error.
 * Checking first settles the previous attempt's outcome on this object's thread, then asks for the
 * newest version on a worker; installing runs its steps in sequence on one worker. Workers never
 * write the provider directly: they post each change to its thread through a QPointer, which drops
 * the change if the provider is gone. `_busy` keeps a check and an installation from overlapping,
 * and a failure count in the preferences decides across runs whether a mandatory update may be
 * skipped.
 */
#include "app/presentation/providers/auto_updater_provider.h"
#include "app/presentation/providers/vigias_aplicacion.h"

#include "app/core/services/windows_updater_service.h"
#include "app/core/utils/traspaso.h"
#include "app/platform/preferences/preferences.h"

#include <QPointer>
#include <QThreadPool>

#include <algorithm>

namespace korvel::ui {

namespace {

// Reads a field as text whatever its JSON type: a string comes without quotes, a number 3 becomes
// "3", and a missing or null field gives an empty string. Presence is checked first because
// indexing a const object needs an existing key.
QString textOf(const core::json::Json& object, const char* key) {
    if (!object.contains(key) || object[key].is_null()) {
        return {};
    }
    const auto& value = object[key];
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

// Binary megabytes with one decimal: 13107200 bytes give "12.5".
QString megabytes(qint64 bytes) {
    return QString::number(static_cast<double>(bytes) / 1048576.0, 'f', 1);
}

} // namespace

// `_useCase` is built from the member `_repository`, not from the parameter, which has already
// been moved from. This depends on `_repository` being declared before `_useCase`.
AutoUpdaterProvider::AutoUpdaterProvider(std::shared_ptr<domain::AutoUpdaterRepository> repository,
                                         std::shared_ptr<core::WindowsUpdaterService> updater,
                                         std::shared_ptr<platform::Preferences> preferences, QObject* parent)
    : QObject(parent), _repository(std::move(repository)), _useCase(*_repository), _updater(std::move(updater)),
      _preferences(std::move(preferences)) {}

AutoUpdaterProvider::~AutoUpdaterProvider() {
    if (_updater) {
        // Asks a running download to stop, since nobody is left to show it. The worker holds its
        // own reference to the updater, so it can still wind down after this object is gone.
        _updater->cancelDownload();
    }
}

bool AutoUpdaterProvider::shouldBlockUi() const {
    switch (_status) {
    case UpdaterStatus::UpdateAvailable:
    case UpdaterStatus::Downloading:
    case UpdaterStatus::Installing:
        return true;
    case UpdaterStatus::Error:
        // An error blocks only when a version to install is known. A first check that fails, for
        // instance without a network, leaves the application usable.
        return _latestVersion.has_value();
    default:
        return false;
    }
}

QString AutoUpdaterProvider::downloadedMbText() const {
    QString text = megabytes(_downloadedBytes);
    if (_totalBytes > 0) {
        text += QStringLiteral(" / ") + megabytes(_totalBytes);
    }
    return text + QStringLiteral(" MB");
}

void AutoUpdaterProvider::setStep(const QString& message) {
    _statusMessage = message;
    emit changed();
}

// Turns the outcome left by the last update into a message and a stored failure count. Success
// sets the count to 0; a rollback or failure adds one, so 2 becomes 3, and a missing count is
// taken as 0. Exceptions are left to `checkForUpdates`.
void AutoUpdaterProvider::notePreviousResult() {
    const auto previous = _updater->checkPreviousUpdateResult();
    const QString key = QString::fromLatin1(kFailuresKey);
    if (previous) {
        const QString status = textOf(*previous, "status");
        const QString version = textOf(*previous, "version");
        const QString error = textOf(*previous, "error");
        if (status == QLatin1String("success")) {
            _preferences->setInt(key, 0);
            _previousResultMessage =
                QStringLiteral("Korvel POS se actualizó exitosamente a la versión %1.").arg(version);
        } else if (status == QLatin1String("rolled_back") || status == QLatin1String("failed")) {
            _preferences->setInt(key, _preferences->getInt(key).value_or(0) + 1);
            _previousResultMessage = QStringLiteral("La actualización a la versión ") + version +
                                     QStringLiteral(" no pudo completarse") +
                                     (error.isEmpty() ? QString() : QStringLiteral(": ") + error) +
                                     QStringLiteral(". Se restauró la versión anterior sin pérdida de datos.");
            _skipAllowed = true;
        }
    }
    // Looks at the stored count even when there is no outcome to read this time, so a failure
    // noted in an earlier run still allows skipping.
    if (_preferences->getInt(key).value_or(0) > 0) {
        _skipAllowed = true;
    }
}

void AutoUpdaterProvider::checkForUpdates() {
    if (_busy) {
        return;
    }
    _busy = true;
    _status = UpdaterStatus::Checking;
    _errorText.reset();
    emit changed();
    QPointer<AutoUpdaterProvider> self(this);
    // The previous result is local and quick; the version check goes to the network.
    try {
        // A failure here ends the check before the network is asked, and clears `_busy` so that
        // another check can start.
        notePreviousResult();
    } catch (const std::exception& error) {
        _status = UpdaterStatus::Error;
        _errorText = QStringLiteral("Error al comprobar actualizaciones: ") + QString::fromUtf8(error.what());
        _busy = false;
        emit changed();
        return;
    }
    auto repository = _repository;
    core::enHilos(hilosDeLaAplicacion(), [self, repository] {
        std::optional<domain::UpdateCheckResult> result;
        QString failure;
        try {
            // The worker builds its own use case on the captured repository instead of using
            // `_useCase`, which belongs to a provider that may be destroyed meanwhile.
            result = domain::CheckAppUpdateUseCase(*repository).call(QStringLiteral("windows_pos"));
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        core::enHiloDe(self, [self, result, failure] {
            if (!self) {
                return;
            }
            AutoUpdaterProvider& provider = *self;
            provider._busy = false;
            // No result means the call threw, and `failure` then holds the text of the exception.
            if (!result) {
                provider._status = UpdaterStatus::Error;
                provider._errorText = QStringLiteral("Error al comprobar actualizaciones: ") + failure;
            } else {
                provider._currentVersion = result->currentVersion;
                if (!result->hasUpdate || !result->latestVersion) {
                    provider._status = UpdaterStatus::UpToDate;
                    provider._statusMessage = QStringLiteral("El sistema está actualizado.");
                    // Being up to date also settles earlier failures, so the next run does not
                    // start from an old count.
                    provider._preferences->setInt(QString::fromLatin1(kFailuresKey), 0);
                } else {
                    provider._latestVersion = result->latestVersion;
                    provider._mandatory = result->isMandatory;
                    provider._status = UpdaterStatus::UpdateAvailable;
                    provider._statusMessage =
                        QStringLiteral("Nueva versión %1 disponible.").arg(result->latestVersion->version);
                }
            }
            emit provider.changed();
        });
    });
}

void AutoUpdaterProvider::startDownloadAndInstall() {
    if (!_latestVersion || _busy) {
        return;
    }
    _busy = true;
    _status = UpdaterStatus::Downloading;
    _progress = 0;
    _downloadedBytes = 0;
    // The release's declared size serves until the download reports a total of its own; 0 stands
    // for unknown.
    _totalBytes = _latestVersion->tamanoBytes.value_or(0);
    _errorText.reset();
    setStep(QStringLiteral("Descargando paquete de actualización..."));

    QPointer<AutoUpdaterProvider> self(this);
    // Each state change of the worker passes through here. The pointer is tested when the change
    // runs, not when it is posted, because the provider can disappear in between.
    auto onGui = [self](std::function<void(AutoUpdaterProvider&)> apply) {
        core::enHiloDe(self, [self, apply = std::move(apply)] {
            if (self) {
                apply(*self);
            }
        });
    };
    // Copied so the worker keeps one consistent version for link, hash and name, without reading
    // the provider from another thread.
    const domain::AppVersionInfo version = *_latestVersion;
    auto updater = _updater;
    core::enHilos(hilosDeLaAplicacion(), [onGui, version, updater] {
        try {
            const auto file = updater->downloadReleaseZip(
                version.downloadUrl,
                [onGui](qint64 received, qint64 total) {
                    onGui([received, total](AutoUpdaterProvider& p) {
                        p._downloadedBytes = received;
                        // Without a total the fraction is left alone, which also avoids dividing
                        // by zero. With 12 of 48 bytes it becomes 0.25, and the clamp holds it at
                        // 1 if more arrives than announced.
                        if (total > 0) {
                            p._totalBytes = total;
                            p._progress =
                                std::clamp(static_cast<double>(received) / static_cast<double>(total), 0.0, 1.0);
                        }
                        emit p.changed();
                    });
                },
                version.version);
            // An empty result is handled as a cancellation, not an error: the offer returns, and
            // `_latestVersion` is still set for another try.
            if (!file) {
                onGui([](AutoUpdaterProvider& p) {
                    p._busy = false;
                    p._status = UpdaterStatus::UpdateAvailable;
                    p.setStep(QStringLiteral("Descarga cancelada"));
                });
                return;
            }
            onGui([](AutoUpdaterProvider& p) {
                p._status = UpdaterStatus::Installing;
                p._progress = 1;
                p.setStep(QStringLiteral("Verificando firma de integridad (SHA-256)..."));
            });
            // The hash check comes before unpacking, and an exception from either step goes to the
            // handler below, so the handoff is not reached.
            updater->verifySha256(version.hashSha256, *file);
            onGui([](AutoUpdaterProvider& p) {
                p.setStep(QStringLiteral("Desempaquetando archivos en área de preparación..."));
            });
            updater->extractToStaging(*file);
            onGui([](AutoUpdaterProvider& p) { p.setStep(QStringLiteral("Iniciando actualizador nativo...")); });
            // Nothing is posted after a handoff that returns normally: the status stays at
            // Installing and `_busy` stays set.
            updater->executeHandoffAndRestart(version.version);
        } catch (const std::exception& error) {
            const QString text = QString::fromUtf8(error.what());
            onGui([text](AutoUpdaterProvider& p) {
                p._busy = false;
                p._status = UpdaterStatus::Error;
                p._errorText = QStringLiteral("Error durante la actualización: ") + text;
                emit p.changed();
            });
        }
    });
}

void AutoUpdaterProvider::cancelDownload() {
    // `_busy` is not cleared here but by the worker when it reports its end, so a new download
    // cannot start while the old one is still stopping.
    _updater->cancelDownload();
    _status = UpdaterStatus::UpdateAvailable;
    _progress = 0;
    setStep(QStringLiteral("Descarga cancelada"));
}

void AutoUpdaterProvider::dismissOptional() {
    if (!_mandatory || _skipAllowed) {
        // Leaving the offer state is what unblocks the application. `_latestVersion` is kept, so
        // the download can still be started later. For a mandatory update without an earlier
        // failure the call does nothing.
        _status = UpdaterStatus::UpToDate;
        emit changed();
    }
}

} // namespace korvel::ui
