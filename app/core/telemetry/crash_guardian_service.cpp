#include "app/core/telemetry/crash_guardian_service.h"

#include "app/core/json/json_write.h"
#include "app/core/services/package_info.h"
#include "app/core/telemetry/app_breadcrumbs_service.h"
#include "app/core/utils/clock.h"
#include "app/platform/backend/backend_client.h"
#include "host/platform/shared_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QSaveFile>
#include <QSysInfo>
#include <QTimer>

namespace korvel::core {

namespace {

Q_LOGGING_CATEGORY(lcCrash, "korvel.crash", QtInfoMsg)

const QString kSessionState = QStringLiteral("session_state.json");
const QString kLastBreadcrumbs = QStringLiteral("last_breadcrumbs.json");
const QString kCleanExit = QStringLiteral("clean_exit.flag");
const QString kUpdating = QStringLiteral("updating.flag");
const QString kNativeCrash = QStringLiteral("native_crash.json");
const QString kPendingReport = QStringLiteral("pending_crash_report.json");
// The system the program runs on, as the crash reports name it.
const QString kPlataforma =
#if defined(Q_OS_WIN)
    QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    QStringLiteral("macos");
#else
    QSysInfo::kernelType();
#endif

void writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    }
}

json::Json readJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    }
    return json::Json::parse(file.readAll().toStdString());
}

void deleteIfExists(const QString& path) {
    QFile::remove(path);
}

json::Json textOrNull(const json::Json& object, const char* key) {
    if (!object.contains(key) || object[key].is_null()) {
        return nullptr;
    }
    const auto& value = object[key];
    return value.is_string() ? value : json::Json(value.dump());
}

} // namespace

CrashGuardianService& CrashGuardianService::instance() {
    static CrashGuardianService service(AppBreadcrumbsService::instance(), QCoreApplication::applicationFilePath());
    return service;
}

CrashGuardianService::CrashGuardianService(AppBreadcrumbsService& breadcrumbs, QString executablePath)
    : _breadcrumbs(breadcrumbs), _executablePath(std::move(executablePath)) {}

CrashGuardianService::~CrashGuardianService() {
    delete _snapshotTimer;
    _breadcrumbs.setErrorHook({});
}

QString CrashGuardianService::guardianFileName() {
#ifdef _WIN32
    return QStringLiteral("korvel_guardian.exe");
#else
    return QStringLiteral("korvel_guardian");
#endif
}

void CrashGuardianService::setBackend(std::shared_ptr<platform::BackendClient> backend) {
    std::lock_guard lock(_mutex);
    _backend = std::move(backend);
}

std::optional<QString> CrashGuardianService::logDirectory() const {
    std::lock_guard lock(_mutex);
    return _logDirectory;
}

void CrashGuardianService::initialize() {
    QString directory;
    {
        std::lock_guard lock(_mutex);
        if (_initialized) {
            return;
        }
        _initialized = true;
        directory = _breadcrumbs.logDirectory().value_or(QString());
        if (directory.isEmpty()) {
            return;
        }
        _logDirectory = directory;
        _startedAt = json::utcIso(Clock::now());
        if (const auto info = PackageInfo::current()) {
            _versionApp = info->versionWithBuild();
        }
    }
    writePointerFile(directory);
    _breadcrumbs.setErrorHook([this] { flushSnapshotNow(); });
}

void CrashGuardianService::writePointerFile(const QString& logDirectory) {
    // The host finds this run's log folder through the pointer, by the same rule (host/platform/shared_files.h).
    const QString pointer = QString::fromStdString(host::activeLogsPointerPath());
    if (pointer.isEmpty()) {
        return;
    }
    try {
        const QString folder = QFileInfo(pointer).absolutePath();
        if (!QDir().mkpath(folder)) {
            throw std::runtime_error(QStringLiteral("no se pudo crear %1").arg(folder).toStdString());
        }
        const QByteArray content = QDir::toNativeSeparators(logDirectory).toUtf8();
        QFile current(pointer);
        if (current.open(QIODevice::ReadOnly) && current.readAll() == content) {
            return; // unchanged: spare the disk flush at every start
        }
        current.close();
        writeWhole(pointer, content);
    } catch (const std::exception& error) {
        qCWarning(lcCrash).noquote() << "[CrashGuardian] Error enlazando active_logs_dir.txt:" << error.what();
    }
}

void CrashGuardianService::startProtection(const QString& anonKey, const QString& supabaseUrl) {
    initialize();
    const QString directory = logDirectory().value_or(QString());
    if (directory.isEmpty()) {
        return;
    }
    recoverAndUploadPreviousSession(directory);
    const QDir dir(directory);
    deleteIfExists(dir.filePath(kCleanExit));
    deleteIfExists(dir.filePath(kUpdating));
    deleteIfExists(dir.filePath(kNativeCrash));
    flushSnapshotNow();
    if (auto* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, [this, app] {
            delete _snapshotTimer;
            _snapshotTimer = new QTimer(app);
            QObject::connect(_snapshotTimer, &QTimer::timeout, [this] { flushSnapshotNow(); });
            _snapshotTimer->start(kSnapshotIntervalMs);
        });
    }
    if (!_guardianLaunched) {
        launchGuardian(directory, anonKey, supabaseUrl);
    }
}

json::Json CrashGuardianService::sessionState() const {
    std::lock_guard lock(_mutex);
    const QString lastScreen = _breadcrumbs.lastScreen();
    return json::Json{
        {"id_negocio", json::textOrNull(_idNegocio)},
        {"id_usuario", json::textOrNull(_idUsuario)},
        {"version_app", json::textOrNull(_versionApp)},
        {"plataforma", kPlataforma.toStdString()},
        {"last_screen", lastScreen.isEmpty() ? json::Json(nullptr) : json::Json(lastScreen.toStdString())},
        {"started_at", _startedAt.toStdString()},
        {"last_heartbeat_at", json::utcIso(Clock::now()).toStdString()},
        {"clean_exit", false},
        {"guardian_handled", false}};
}

void CrashGuardianService::flushSnapshotNow() {
    const QString directory = logDirectory().value_or(QString());
    if (directory.isEmpty() || _snapshotInProgress.exchange(true)) {
        return;
    }
    try {
        const QDir dir(directory);
        writeWhole(dir.filePath(kSessionState), QByteArray::fromStdString(sessionState().dump()));
        writeWhole(dir.filePath(kLastBreadcrumbs), QByteArray::fromStdString(json::dump(_breadcrumbs.exportAsJson())));
    } catch (const std::exception& error) {
        qCWarning(lcCrash).noquote() << "[CrashGuardian] Error escribiendo snapshot local:" << error.what();
    }
    _snapshotInProgress = false;
}

void CrashGuardianService::updateContext(const QString& idNegocio, const std::optional<QString>& idUsuario) {
    bool changed = false;
    bool initialized = false;
    {
        std::lock_guard lock(_mutex);
        changed = _idNegocio.value_or(QString()) != idNegocio || (idUsuario && _idUsuario != idUsuario);
        if (!idNegocio.isEmpty()) {
            _idNegocio = idNegocio;
        }
        if (idUsuario && !idUsuario->isEmpty()) {
            _idUsuario = idUsuario;
        }
        initialized = _initialized;
    }
    if (changed && initialized) {
        flushSnapshotNow();
    }
}

void CrashGuardianService::markCleanUpdateExit() {
    const QString directory = logDirectory().value_or(_breadcrumbs.logDirectory().value_or(QString()));
    if (directory.isEmpty()) {
        return;
    }
    try {
        writeWhole(QDir(directory).filePath(kUpdating), QByteArrayLiteral("updating=1\n"));
    } catch (...) {
        // Best effort: at worst the next start reports the update's exit as unexpected.
    }
}

void CrashGuardianService::sendCrashReport(const json::Json& params) {
    std::shared_ptr<platform::BackendClient> backend;
    {
        std::lock_guard lock(_mutex);
        backend = _backend;
    }
    if (!backend) {
        throw std::runtime_error("sin cliente del backend");
    }
    backend->rpc("registrar_reporte_crash_guardian", params);
}

void CrashGuardianService::recoverAndUploadPreviousSession(const QString& logDirectory) {
    const QDir dir(logDirectory);
    if (QFileInfo::exists(dir.filePath(kPendingReport))) {
        try {
            const json::Json pending = readJson(dir.filePath(kPendingReport));
            if (!pending.is_object()) {
                throw std::runtime_error("el reporte pendiente no es un objeto JSON");
            }
            sendCrashReport(pending);
            deleteIfExists(dir.filePath(kPendingReport));
            qCInfo(lcCrash).noquote() << "[CrashGuardian] Reporte pendiente de Guardián enviado a Supabase.";
            return;
        } catch (const std::exception& error) {
            qCWarning(lcCrash).noquote() << "[CrashGuardian] Reintento de pending_crash_report falló (se conservará):"
                                         << error.what();
        }
    }
    if (!QFileInfo::exists(dir.filePath(kSessionState)) || QFileInfo::exists(dir.filePath(kCleanExit)) ||
        QFileInfo::exists(dir.filePath(kUpdating))) {
        return;
    }
    try {
        const json::Json snapshot = readJson(dir.filePath(kSessionState));
        if (!snapshot.is_object()) {
            throw std::runtime_error("session_state.json no es un objeto JSON");
        }
        if (snapshot.value("clean_exit", json::Json(false)) == true ||
            snapshot.value("guardian_handled", json::Json(false)) == true) {
            return;
        }
        std::optional<json::Json> nativeCrash;
        if (QFileInfo::exists(dir.filePath(kNativeCrash))) {
            try {
                const json::Json crash = readJson(dir.filePath(kNativeCrash));
                if (crash.is_object()) {
                    nativeCrash = crash;
                }
            } catch (const std::exception&) {
                // An unreadable crash record counts as none; the exit is still reported.
            }
        }
        json::Json breadcrumbs = json::Json::array();
        if (QFileInfo::exists(dir.filePath(kLastBreadcrumbs))) {
            try {
                const json::Json read = readJson(dir.filePath(kLastBreadcrumbs));
                if (read.is_array()) {
                    breadcrumbs = read;
                }
            } catch (const std::exception&) {
                // A corrupt trail still lets the report go out.
            }
        }
        const json::Json lastScreen = textOrNull(snapshot, "last_screen");
        QString mensaje;
        if (nativeCrash) {
            auto field = [&](const char* key) {
                const json::Json value = textOrNull(*nativeCrash, key);
                return value.is_null() ? QStringLiteral("null") : QString::fromStdString(value.get<std::string>());
            };
            mensaje = QStringLiteral("Crash nativo (%1) en %2").arg(field("exception_code"), field("module"));
        } else {
            mensaje = QStringLiteral("Cierre inesperado detectado al reiniciar (") + kPlataforma + QLatin1Char(')');
            if (!lastScreen.is_null()) {
                mensaje += QStringLiteral(" en ") + QString::fromStdString(lastScreen.get<std::string>());
            }
        }
        json::Json metadata{{"recovered_on_boot", true},
                            {"last_screen", lastScreen},
                            {"last_heartbeat_at", snapshot.value("last_heartbeat_at", json::Json(nullptr))}};
        if (nativeCrash) {
            metadata["native_crash"] = *nativeCrash;
        }
        const json::Json plataforma = textOrNull(snapshot, "plataforma");
        const json::Json params{
            {"p_id_negocio", snapshot.value("id_negocio", json::Json(nullptr))},
            {"p_id_usuario", snapshot.value("id_usuario", json::Json(nullptr))},
            {"p_descripcion", "Cierre inesperado recuperado automáticamente al reiniciar la aplicación."},
            {"p_breadcrumbs", breadcrumbs},
            {"p_error_mensaje", mensaje.toStdString()},
            {"p_stack_trace", nativeCrash ? json::Json(json::dump(*nativeCrash)) : json::Json(nullptr)},
            {"p_plataforma", plataforma.is_null() ? json::Json(kPlataforma.toStdString()) : plataforma},
            {"p_version_app", textOrNull(snapshot, "version_app")},
            {"p_metadata", metadata}};
        sendCrashReport(params);
        qCInfo(lcCrash).noquote() << "[CrashGuardian] Cierre inesperado previo reportado automáticamente al reiniciar.";
    } catch (const std::exception& error) {
        qCWarning(lcCrash).noquote() << "[CrashGuardian] Error recuperando sesión previa:" << error.what();
    }
}

void CrashGuardianService::launchGuardian(const QString& logDirectory, const QString& anonKey,
                                          const QString& supabaseUrl) {
    const QString executable =
        QFileInfo(QFileInfo(_executablePath).canonicalFilePath()).dir().filePath(guardianFileName());
    if (!QFileInfo::exists(executable)) {
        qCInfo(lcCrash).noquote()
            << QStringLiteral("[CrashGuardian] %1 no presente junto al ejecutable (modo dev/sin empaquetar).")
                   .arg(guardianFileName());
        return;
    }
    const QString pid = QString::number(QCoreApplication::applicationPid());
    QStringList arguments{QStringLiteral("--pid"),      pid,
                          QStringLiteral("--logs-dir"), logDirectory,
                          QStringLiteral("--exe"),      _executablePath};
    if (!supabaseUrl.isEmpty()) {
        arguments << QStringLiteral("--supabase-url") << supabaseUrl;
    }
    if (!anonKey.isEmpty()) {
        arguments << QStringLiteral("--supabase-anon-key") << anonKey;
    }
    if (!QProcess::startDetached(executable, arguments)) {
        qCWarning(lcCrash).noquote() << QStringLiteral(
                                            "[CrashGuardian] No se pudo iniciar %1: el sistema rechazó el inicio")
                                            .arg(guardianFileName());
        return;
    }
    _guardianLaunched = true;
    qCInfo(lcCrash).noquote()
        << QStringLiteral("[CrashGuardian] Guardián nativo Windows iniciado para PID %1.").arg(pid);
}

} // namespace korvel::core
