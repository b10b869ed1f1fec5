/*
 * Carries an update from a published ZIP to the point where a separate updater program takes over.
 * The steps share one work folder and run in order: download the ZIP, compare its digest, unpack
 * it into staging, then start a copy of the updater and quit once it signals that it is ready. A
 * step that fails throws, and a cancelled download returns nothing instead. On a later run the
 * result file is read from the same folder and leftovers are deleted. The mutex guards the cancel
 * flag and token, through which another thread can stop a running download.
 */
#include "app/core/services/windows_updater_service.h"

#include "app/core/services/updater_exception.h"
#include "app/core/services/zip_library.h"
#include "app/core/telemetry/crash_guardian_service.h"
#include "app/platform/http/http_client.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QProcess>
#include <QSaveFile>
#include <QThread>
#include <QUrl>

namespace korvel::core {

namespace {

Q_LOGGING_CATEGORY(lcUpdater, "korvel.updater", QtInfoMsg)

const QString kReadyFlag = QStringLiteral("updater_ready.flag");
const QString kResultFile = QStringLiteral("update_result.json");

// A ZIP entry name that stays inside the folder it is unpacked into: relative, without ".." segments
// and without a drive letter, whichever separator the packer used.
bool isSafeEntryName(const QString& name) {
    // An empty name also covers entries whose name libzip could not return, because a null pointer
    // converts to an empty QString.
    if (name.isEmpty() || name.contains(QChar(0))) {
        return false;
    }
    // Backslashes are unified first so that one split sees all segments: "a\..\b" becomes "a/../b"
    // and is refused for its middle segment.
    const QString normalised = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (normalised.startsWith(QLatin1Char('/')) || (normalised.size() >= 2 && normalised.at(1) == QLatin1Char(':'))) {
        return false;
    }
    const QStringList segments = normalised.split(QLatin1Char('/'));
    for (const QString& segment : segments) {
        // A colon is refused in any segment, not just after a drive letter, because on NTFS
        // "file.txt:x" names an alternate stream of file.txt. Empty segments pass, so a folder
        // entry such as "lib/" is accepted.
        if (segment == QLatin1String("..") || segment.contains(QLatin1Char(':'))) {
            return false;
        }
    }
    return true;
}

// Looks at the folder's own files without descending into subfolders, and passes the predicate a
// lower-cased path, so patterns must be written in lower case. A file that cannot be deleted is
// skipped silently, which makes this a best-effort cleanup.
void removeFilesIn(const QString& folder, const std::function<bool(const QString& lowerPath)>& matches) {
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (matches(info.absoluteFilePath().toLower())) {
            QFile::remove(info.absoluteFilePath());
        }
    }
}

// Matches the names built in executeHandoffAndRestart: "updater_run_1700000000000.exe" on Windows
// and the same without a suffix elsewhere. The ready flag and the result file do not contain
// "updater_run" and so are left alone.
bool isRunnerCopy(const QString& lowerPath) {
    return lowerPath.contains(QLatin1String("updater_run")) &&
           (lowerPath.endsWith(QLatin1String(".exe")) || QFileInfo(lowerPath).suffix().isEmpty());
}

} // namespace

// Needs a live QCoreApplication, since the executable path comes from it. Fields not set here keep
// their declared defaults.
UpdaterSettings UpdaterSettings::defaults() {
    UpdaterSettings settings;
    settings.workFolder = QDir(QDir::tempPath()).filePath(QStringLiteral("korvel_pos_update"));
    settings.executablePath = QCoreApplication::applicationFilePath();
    return settings;
}

// The default exit action is queued, so a hand-off running on the application's thread returns to
// its caller before the event loop is told to end.
WindowsUpdaterService::WindowsUpdaterService(std::shared_ptr<platform::HttpClient> http, UpdaterSettings settings)
    : _http(std::move(http)), _settings(std::move(settings)), _exit([] {
          // Quit from the application's own thread, whichever thread confirmed the hand-off.
          QMetaObject::invokeMethod(
              QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
      }) {}

QString WindowsUpdaterService::updaterFileName() {
#ifdef _WIN32
    return QStringLiteral("updater.exe");
#else
    return QStringLiteral("updater");
#endif
}

QString WindowsUpdaterService::stagingFolder() const {
    return QDir(_settings.workFolder).filePath(QStringLiteral("staging"));
}

// Symbolic links are resolved so that the update is aimed at the folder really holding the
// program, not the one holding a link to it. canonicalFilePath is empty when the file does not
// exist, and the plain absolute path is used then.
QString WindowsUpdaterService::installationFolder() const {
    const QFileInfo executable(_settings.executablePath);
    const QString resolved = executable.canonicalFilePath();
    return QFileInfo(resolved.isEmpty() ? executable.absoluteFilePath() : resolved).absolutePath();
}

bool WindowsUpdaterService::isAcceptedDownloadUrl(const QString& url) const {
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty()) {
        return false;
    }
    if (parsed.scheme() == QLatin1String("https")) {
        return true;
    }
    return _settings.allowLoopbackHttp && parsed.scheme() == QLatin1String("http") &&
           QHostAddress(parsed.host()).isLoopback();
}

void WindowsUpdaterService::removeRunnerCopies() const {
    removeFilesIn(_settings.workFolder, isRunnerCopy);
}

// Hands out a result once: the file is deleted after a successful read, so the next call returns
// nothing. A file that cannot be read or is not a JSON object is logged and kept, and the cleanup
// below is skipped.
std::optional<json::Json> WindowsUpdaterService::checkPreviousUpdateResult() {
    const QString path = QDir(_settings.workFolder).filePath(kResultFile);
    if (!QFileInfo::exists(path)) {
        return std::nullopt;
    }
    json::Json result;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw std::runtime_error(file.errorString().toStdString());
        }
        result = json::Json::parse(file.readAll().toStdString());
        if (!result.is_object()) {
            throw std::runtime_error("no es un objeto JSON");
        }
    } catch (const std::exception& error) {
        qCWarning(lcUpdater).noquote() << "Aviso al leer update_result.json:" << error.what();
        return std::nullopt;
    }
    QFile::remove(path);
    // Clears set-aside files from the top level of the installation, for example "app.exe.old" or
    // "core.old.dll".
    removeFilesIn(installationFolder(), [](const QString& lowerPath) {
        return lowerPath.contains(QLatin1String(".old.")) || lowerPath.endsWith(QLatin1String(".old"));
    });
    removeRunnerCopies();
    return result;
}

// Blocks until the transfer ends and returns the ZIP's path, or nothing when cancelled; other
// failures throw. One download at a time is assumed, because the flag and the token belong to the
// instance. The progress callback runs inside the transfer, on whichever thread delivers the
// chunks.
std::optional<QString> WindowsUpdaterService::downloadReleaseZip(const QString& url, const Progress& progress,
                                                                 const QString& version) {
    platform::CancelToken token;
    {
        // The flag is reset together with publishing the new token, so a cancellation left from an
        // earlier download does not stop this one.
        std::lock_guard lock(_mutex);
        _cancelled = false;
        _running = token;
    }
    auto forget = [this] {
        std::lock_guard lock(_mutex);
        _running.reset();
    };
    const QString path = QDir(_settings.workFolder).filePath(QStringLiteral("release_%1.zip").arg(version));
    try {
        if (!isAcceptedDownloadUrl(url)) {
            throw UpdaterException(QStringLiteral("La dirección de descarga no es segura (se requiere https): ") + url);
        }
        if (!QDir().mkpath(_settings.workFolder)) {
            throw UpdaterException(QStringLiteral("No se pudo crear la carpeta de actualización ") +
                                   _settings.workFolder);
        }
        QFile::remove(path);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            throw UpdaterException(QStringLiteral("No se pudo escribir ") + path + QStringLiteral(": ") +
                                   file.errorString());
        }
        platform::HttpRequest request;
        request.url = url.toStdString();
        request.timeout = std::chrono::milliseconds::zero();
        request.idleTimeout = std::chrono::seconds(60);
        request.followRedirects = true;
        request.cancel = token;
        qint64 received = 0;
        // The length is known only once the reply has ended; the holder shows the declared size meanwhile.
        const qint64 total = 0;
        bool writeFailed = false;
        const platform::HttpResponse response = _http->stream(request, [&](std::string_view chunk) {
            {
                // The lock covers just the flag's read. It is released before progress is called,
                // so that callback may itself call cancelDownload.
                std::lock_guard lock(_mutex);
                if (_cancelled) {
                    return false;
                }
            }
            if (file.write(chunk.data(), static_cast<qint64>(chunk.size())) != static_cast<qint64>(chunk.size())) {
                writeFailed = true;
                return false;
            }
            received += static_cast<qint64>(chunk.size());
            if (progress) {
                progress(received, total);
            }
            return true;
        });
        bool cancelled = false;
        {
            std::lock_guard lock(_mutex);
            cancelled = _cancelled;
        }
        // Cancellation is tested before the HTTP status, since an interrupted transfer may also
        // look like a failed reply and would then be reported as an error.
        if (cancelled) {
            // Windows does not delete a file that is still open, so it is closed first.
            file.close();
            QFile::remove(path);
            forget();
            return std::nullopt;
        }
        if (!response.isSuccess()) {
            throw UpdaterException(QStringLiteral("Error al descargar archivo: código HTTP %1").arg(response.status));
        }
        if (writeFailed) {
            throw UpdaterException(QStringLiteral("No se pudo escribir ") + path + QStringLiteral(": ") +
                                   file.errorString());
        }
        // The data must be on disk and the handle closed before the path is returned, because
        // verifySha256 and extractToStaging open the file anew.
        file.flush();
        file.close();
        forget();
        return path;
    } catch (const std::exception& error) {
        // Stopping the transfer may also surface as an exception, so the flag decides here again
        // between a cancellation and an error. Unwinding has already closed the file, which lets
        // the removal work.
        bool cancelled = false;
        {
            std::lock_guard lock(_mutex);
            cancelled = _cancelled;
        }
        forget();
        if (cancelled) {
            QFile::remove(path);
            return std::nullopt;
        }
        qCWarning(lcUpdater).noquote() << "Error en downloadReleaseZip:" << error.what();
        // Rethrows the original exception with its type intact. The partial file stays until a
        // download of the same version removes it at its start.
        throw;
    }
}

// Acts in two ways: the flag stops the transfer at its next chunk, and the token addresses the
// request itself, which matters while no data arrives. Without a running download just the flag is
// set, and the next download clears it.
void WindowsUpdaterService::cancelDownload() {
    std::lock_guard lock(_mutex);
    _cancelled = true;
    if (_running) {
        _running->cancel();
    }
    _running.reset();
}

// Throws unless the file's digest equals the expected one; a release without a digest is refused,
// not waved through. The later steps do not repeat this check, so it has to come before
// extractToStaging.
void WindowsUpdaterService::verifySha256(const std::optional<QString>& expected, const QString& path) {
    if (!expected || expected->trimmed().isEmpty()) {
        throw UpdaterException(
            QStringLiteral("La versión publicada no declara su firma SHA-256; la actualización no se instalará."));
    }
    QFile file(path);
    if (!file.exists()) {
        throw UpdaterException(QStringLiteral("El archivo ZIP no existe para verificación: ") + path);
    }
    // The hash reads the file through the device in pieces, so a large package is not held in
    // memory.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        throw UpdaterException(QStringLiteral("No se pudo leer ") + path + QStringLiteral(": ") + file.errorString());
    }
    const QString computed = QString::fromLatin1(hash.result().toHex());
    // toHex gives lower-case digits, so a published value such as " 9F86..." is trimmed and
    // lowered before the comparison.
    const QString wanted = expected->trimmed().toLower();
    if (computed != wanted) {
        throw UpdaterException(
            QStringLiteral("La verificación de integridad SHA-256 falló. Esperado: %1, Obtenido: %2. "
                           "El archivo descargado podría estar corrupto o incompleto.")
                .arg(wanted, computed));
    }
    qCInfo(lcUpdater).noquote() << "Verificación SHA-256 exitosa:" << computed;
}

QString WindowsUpdaterService::extractToStaging(const QString& path) {
    const QString staging = stagingFolder();
    // Files of an earlier or half-finished extraction would otherwise mix with this package and be
    // handed to the updater.
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging)) {
        throw UpdaterException(QStringLiteral("No se pudo crear la carpeta de staging ") + staging);
    }
    qCInfo(lcUpdater).noquote() << "Extrayendo archivo ZIP a staging:" << path;
    const ZipApi& zip = zipApi();
    int error = 0;
    zip_t* archive = zip.open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (archive == nullptr) {
        zip_error_t zipError;
        zip.error_init_with_code(&zipError, error);
        // The text belongs to zipError, so it is copied into a QString before error_fini releases
        // it.
        const QString text = QString::fromUtf8(zip.error_strerror(&zipError));
        zip.error_fini(&zipError);
        throw UpdaterException(QStringLiteral("No se pudo abrir el paquete de actualización: ") + text);
    }
    // The archive is only read, so it is discarded, not closed with a write-back. Each entry's
    // closer lives inside one loop pass and therefore runs before this one.
    const std::unique_ptr<zip_t, void (*)(zip_t*)> closer(archive, zip.discard);
    const zip_int64_t count = zip.get_num_entries(archive, 0);
    // Every name is checked before anything is written, so a hostile package leaves nothing behind.
    std::vector<QString> names;
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip.get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS));
        if (!isSafeEntryName(name)) {
            QDir(staging).removeRecursively();
            throw UpdaterException(QStringLiteral("El paquete de actualización contiene una ruta no permitida: ") +
                                   name);
        }
        // Stored at the same index as the entry, so the second loop can pair names[i] with entry
        // i.
        names.push_back(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
    }
    const QDir root(staging);
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString& name = names[static_cast<std::size_t>(i)];
        const QString target = root.filePath(name);
        if (name.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(target);
            continue;
        }
        // Packages may list "data/fonts/a.ttf" without entries for its folders, so the parents are
        // created here.
        QDir().mkpath(QFileInfo(target).absolutePath());
        zip_file_t* entry = zip.fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (entry == nullptr) {
            throw UpdaterException(QStringLiteral("No se pudo leer ") + name + QStringLiteral(" del paquete: ") +
                                   QString::fromUtf8(zip.strerror(archive)));
        }
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entryCloser(entry, zip.fclose);
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly)) {
            throw UpdaterException(QStringLiteral("No se pudo escribir ") + target + QStringLiteral(": ") +
                                   out.errorString());
        }
        char buffer[64 * 1024];
        // Copies in blocks of up to 65,536 bytes: an entry of 150,000 bytes can arrive as 65,536,
        // 65,536 and 18,928, then 0 ends the loop. A negative count is a read error, which libzip
        // also returns when the entry's checksum does not match.
        for (;;) {
            const zip_int64_t read = zip.fread(entry, buffer, sizeof buffer);
            if (read < 0) {
                throw UpdaterException(QStringLiteral("El paquete está dañado en ") + name);
            }
            if (read == 0) {
                break;
            }
            if (out.write(buffer, read) != read) {
                throw UpdaterException(QStringLiteral("No se pudo escribir ") + target + QStringLiteral(": ") +
                                       out.errorString());
            }
        }
    }
    const auto entries = root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // An archive without entries passes both loops untouched and is caught here.
    if (entries.isEmpty()) {
        throw UpdaterException(QStringLiteral("La extracción de staging resultó en una carpeta vacía."));
    }
    qCInfo(lcUpdater).noquote()
        << QStringLiteral("Extracción en staging completada con %1 elementos raíz.").arg(entries.size());
    return staging;
}

// Requires a filled staging folder. Returns only after the updater has confirmed its start and the
// exit was requested; otherwise it throws and this process keeps running. It sleeps while waiting,
// so the calling thread is blocked for up to the handshake timeout.
void WindowsUpdaterService::executeHandoffAndRestart(const QString& version) {
    const QString executable = _settings.executablePath;
    const QString installation = installationFolder();
    const QString staging = stagingFolder();
    if (!QFileInfo(staging).isDir()) {
        throw UpdaterException(QStringLiteral("No se encontró la carpeta de staging para aplicar la actualización."));
    }
    // The installed updater is preferred; the one in the package serves installations that lack
    // it.
    QString source = QDir(installation).filePath(updaterFileName());
    if (!QFileInfo::exists(source)) {
        source = QDir(staging).filePath(updaterFileName());
    }
    if (!QFileInfo::exists(source)) {
        throw UpdaterException(
            QStringLiteral("No se encontró el ejecutable %1 ni en la instalación ni en el paquete de "
                           "actualización.")
                .arg(updaterFileName()));
    }
#ifdef _WIN32
    // Runner copies left by an earlier attempt may still hold their files open.
    QProcess::execute(QStringLiteral("taskkill"),
                      {QStringLiteral("/F"), QStringLiteral("/IM"), QStringLiteral("updater_run*.exe")});
#endif
    removeRunnerCopies();
    const QString suffix = updaterFileName().endsWith(QLatin1String(".exe")) ? QStringLiteral(".exe") : QString();
    // The updater runs from a copy in the work folder, so the updater file inside the installation
    // is not the one in use. The millisecond time keeps the name distinct from copies that could
    // not be deleted, since QFile::copy does not overwrite.
    const QString runner =
        QDir(_settings.workFolder)
            .filePath(QStringLiteral("updater_run_%1%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(suffix));
    bool copied = false;
    // Up to three tries with a 300 ms pause before the second and third, so a brief file lock
    // costs at most 600 ms of sleep. After that the bytes are copied by hand below.
    for (int attempt = 0; attempt < 3 && !copied; ++attempt) {
        if (attempt > 0) {
            QThread::msleep(300);
        }
        copied = QFile::copy(source, runner);
    }
    if (!copied) {
        QFile in(source);
        QSaveFile out(runner);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0 ||
            !out.commit()) {
            throw UpdaterException(QStringLiteral("No se pudo preparar la copia del actualizador ") + runner);
        }
    }
    // Files unpacked by extractToStaging are created without an execute bit, so it is added here;
    // without it the runner could not start on Unix systems.
    QFile::setPermissions(runner, QFile::permissions(source) | QFile::ExeOwner | QFile::ReadOwner);
    const QDir work(_settings.workFolder);
    // A ready flag from an earlier attempt would end the wait below at once, and an old result
    // would later be taken for this attempt's outcome. Both must go before the updater starts.
    QFile::remove(work.filePath(kReadyFlag));
    QFile::remove(work.filePath(kResultFile));
    // Passed as a list, so paths with spaces stay single arguments without manual quoting.
    const QStringList arguments{QStringLiteral("--pid"),     QString::number(QCoreApplication::applicationPid()),
                                QStringLiteral("--source"),  QDir::toNativeSeparators(staging),
                                QStringLiteral("--target"),  QDir::toNativeSeparators(installation),
                                QStringLiteral("--exe"),     QFileInfo(executable).fileName(),
                                QStringLiteral("--version"), version,
                                QStringLiteral("--workdir"), QDir::toNativeSeparators(_settings.workFolder)};
    if (!QProcess::startDetached(runner, arguments)) {
        throw UpdaterException(QStringLiteral("No se pudo iniciar el actualizador nativo ") + runner);
    }
    qCInfo(lcUpdater).noquote() << "Lanzando updater nativo:" << runner
                                << "con args:" << arguments.join(QLatin1Char(' '));
    QElapsedTimer waited;
    waited.start();
    // Polls about every 200 ms: a limit of 10,000 ms allows some 50 looks, and the error below
    // would then state 10 s.
    while (waited.elapsed() < _settings.handshakeTimeout.count()) {
        if (QFileInfo::exists(work.filePath(kReadyFlag))) {
            qCInfo(lcUpdater).noquote()
                << "Handshake exitoso con updater.exe. Cerrando proceso del POS de forma segura.";
            (_guardian != nullptr ? *_guardian : CrashGuardianService::instance()).markCleanUpdateExit();
            // Comes after the clean-exit mark, because the process may end at any time once the
            // exit is requested.
            _exit();
            return;
        }
        QThread::msleep(200);
    }
    throw UpdaterException(QStringLiteral("El actualizador nativo no confirmó su inicialización dentro del tiempo "
                                          "límite (%1 s). La aplicación Korvel POS "
                                          "NO se cerrará para prevenir interrupciones operativas.")
                               .arg(_settings.handshakeTimeout.count() / 1000));
}

} // namespace korvel::core
