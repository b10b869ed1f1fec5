#include "app/core/telemetry/app_breadcrumbs_service.h"

#include "app/core/telemetry/breadcrumb_masking.h"
#include "app/core/utils/single_line.h"
#include "app/core/utils/traspaso.h"
#include "app/platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

namespace korvel::core {

namespace {

Q_LOGGING_CATEGORY(lcBreadcrumbs, "korvel.telemetry", QtInfoMsg)

} // namespace

AppBreadcrumbsService& AppBreadcrumbsService::instance() {
    static AppBreadcrumbsService service;
    return service;
}

AppBreadcrumbsService::AppBreadcrumbsService() {
    _writer.setMaxThreadCount(1);
}

AppBreadcrumbsService::~AppBreadcrumbsService() {
    _writer.waitForDone(5000);
    // What the last write touched is handed back here before the service goes.
    core::recibirTraspaso();
}

void AppBreadcrumbsService::initialize() {
    initializeIn(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
}

void AppBreadcrumbsService::initializeIn(const QString& supportDirectory) {
    {
        std::lock_guard lock(_mutex);
        if (_initialized) {
            return;
        }
        _initialized = true;
        const QString folder = supportDirectory.isEmpty() ? QString() : QDir(supportDirectory).filePath("korvel_logs");
        if (folder.isEmpty() || !platform::makePrivateFolder(folder)) {
            qCWarning(lcBreadcrumbs).noquote()
                << "[BreadcrumbsService] Error inicializando archivo local: no se pudo crear la carpeta de registros"
                << supportDirectory;
            return;
        }
        _logDirectory = QDir(folder).absolutePath();
        _currentLog = QDir(*_logDirectory).filePath(QStringLiteral("pos_session.log"));
        _previousLog = QDir(*_logDirectory).filePath(QStringLiteral("pos_session.log.old"));
    }
    recordState(QStringLiteral("Telemetría inicializada en almacenamiento local"));
}

void AppBreadcrumbsService::addBreadcrumb(Breadcrumb breadcrumb) {
    // Nothing that names a credential is kept, whoever recorded it.
    breadcrumb.message = maskSensitiveText(breadcrumb.message);
    if (breadcrumb.data) {
        breadcrumb.data = maskBreadcrumbData(*breadcrumb.data);
    }
    const QString line = breadcrumb.toFormattedLine();
    bool startFlush = false;
    {
        std::lock_guard lock(_mutex);
        if (static_cast<int>(_ring.size()) >= kCapacity) {
            _ring.pop_front();
        }
        _ring.push_back(std::move(breadcrumb));
        if (_initialized && !_currentLog.isEmpty()) {
            _pendingLines << line;
            if (!_flushing) {
                _flushing = true;
                startFlush = true;
            }
        }
    }
    if (startFlush) {
        core::enHilos(&_writer, [this] {
            flushPendingLinesToFile();
            const auto fin = core::traspaso();
        });
    }
}

void AppBreadcrumbsService::flushPendingLinesToFile() {
    for (;;) {
        QStringList batch;
        QString current;
        QString previous;
        {
            std::lock_guard lock(_mutex);
            if (_pendingLines.isEmpty()) {
                _flushing = false;
                return;
            }
            batch.swap(_pendingLines);
            current = _currentLog;
            previous = _previousLog;
        }
        const QFileInfo info(current);
        if (info.exists() && info.size() > kRotateBytes) {
            QFile::remove(previous);
            QFile::rename(current, previous);
        }
        platform::makePrivateFile(current);
        QFile file(current);
        const QByteArray bytes = (batch.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size()) {
            qCWarning(lcBreadcrumbs).noquote()
                << "[BreadcrumbsService] Error escribiendo en log file:" << file.errorString();
        }
    }
}

void AppBreadcrumbsService::recordSync(const QString& message) {
    addBreadcrumb(Breadcrumb(BreadcrumbType::Sync, message));
}

void AppBreadcrumbsService::recordState(const QString& message) {
    addBreadcrumb(Breadcrumb(BreadcrumbType::State, message));
}

void AppBreadcrumbsService::recordError(const QString& error, const std::optional<QString>& stack,
                                        const std::optional<QString>& context) {
    const QString contextPart = context ? QStringLiteral(" [") + *context + QLatin1Char(']') : QString();
    std::optional<json::Json> data;
    if (stack) {
        const QStringList lines = stack->split(QLatin1Char('\n'));
        data = json::Json{{"stack", lines.mid(0, 3).join(QStringLiteral(" | ")).toStdString()}};
    }
    addBreadcrumb(Breadcrumb(BreadcrumbType::Error,
                             QStringLiteral("ERROR") + contextPart + QStringLiteral(": ") + singleLine(error, 250),
                             std::move(data)));
    std::function<void()> hook;
    {
        std::lock_guard lock(_mutex);
        hook = _errorHook;
    }
    if (hook) {
        try {
            hook();
        } catch (...) {
            // The snapshot is best effort; an error report must never raise another one.
        }
    }
}

void AppBreadcrumbsService::recordNav(const QString& action, const QString& route,
                                      const std::optional<json::Json>& data) {
    const QString message = action + QStringLiteral(": ") + route;
    {
        std::lock_guard lock(_mutex);
        _lastScreen = maskSensitiveText(message);
    }
    addBreadcrumb(Breadcrumb(BreadcrumbType::Nav, message, data));
}

void AppBreadcrumbsService::recordNetwork(const QString& method, const QString& target, const QString& message,
                                          int statusCode) {
    addBreadcrumb(
        Breadcrumb(BreadcrumbType::Network,
                   QStringLiteral("%1 %2 (HTTP %3) - %4").arg(method, target, QString::number(statusCode), message),
                   json::Json{{"statusCode", statusCode}}));
}

std::vector<Breadcrumb> AppBreadcrumbsService::getBreadcrumbs(int count) const {
    std::lock_guard lock(_mutex);
    const auto held = static_cast<int>(_ring.size());
    const int skip = (count > 0 && count < held) ? held - count : 0;
    return {_ring.begin() + skip, _ring.end()};
}

json::Json AppBreadcrumbsService::exportAsJson() const {
    json::Json list = json::Json::array();
    for (const Breadcrumb& breadcrumb : getBreadcrumbs(kExportCount)) {
        list.push_back(breadcrumb.toMap());
    }
    return list;
}

QString AppBreadcrumbsService::exportAsText() const {
    QString text;
    for (const Breadcrumb& breadcrumb : getBreadcrumbs(kExportCount)) {
        text += breadcrumb.toFormattedLine() + QLatin1Char('\n');
    }
    while (!text.isEmpty() && text.back().isSpace()) {
        text.chop(1);
    }
    return text;
}

std::optional<QString> AppBreadcrumbsService::logDirectory() const {
    std::lock_guard lock(_mutex);
    return _logDirectory;
}

QString AppBreadcrumbsService::currentLogPath() const {
    std::lock_guard lock(_mutex);
    return _currentLog;
}

QString AppBreadcrumbsService::previousLogPath() const {
    std::lock_guard lock(_mutex);
    return _previousLog;
}

QString AppBreadcrumbsService::lastScreen() const {
    std::lock_guard lock(_mutex);
    return _lastScreen;
}

void AppBreadcrumbsService::setErrorHook(std::function<void()> hook) {
    std::lock_guard lock(_mutex);
    _errorHook = std::move(hook);
}

bool AppBreadcrumbsService::waitForWrites(int timeoutMs) {
    return _writer.waitForDone(timeoutMs);
}

} // namespace korvel::core
