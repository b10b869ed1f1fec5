#include "app/core/services/image_cache_service.h"

#include "app/platform/http/curl_http_client.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

#include <future>
#include <vector>

namespace korvel::core {

namespace {

Q_LOGGING_CATEGORY(lcImages, "korvel.images", QtInfoMsg)

const QString kFolderName = QStringLiteral("product_images_cache");

QString extensionOf(const QString& url) {
    static const QStringList known = {QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
                                      QStringLiteral("webp"), QStringLiteral("gif"),  QStringLiteral("bmp")};
    const QUrl parsed(url);
    const QString segment = parsed.isValid() ? parsed.path().section(QLatin1Char('/'), -1) : QString();
    const auto dot = segment.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == segment.size() - 1) {
        return QStringLiteral("bin");
    }
    const QString extension = segment.mid(dot + 1).toLower();
    return known.contains(extension) ? extension : QStringLiteral("bin");
}

} // namespace

ImageCacheService& ImageCacheService::instance() {
    static ImageCacheService service(std::make_shared<platform::CurlHttpClient>(),
                                     QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    return service;
}

ImageCacheService::ImageCacheService(std::shared_ptr<platform::HttpClient> http, QString supportDirectory)
    : _http(std::move(http)), _supportDirectory(std::move(supportDirectory)) {}

QString ImageCacheService::fileNameFor(const QString& url) {
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex()) +
           QLatin1Char('.') + extensionOf(url);
}

QString ImageCacheService::init() {
    std::lock_guard lock(_mutex);
    if (_folder) {
        return *_folder;
    }
    const QString preferred = _supportDirectory.isEmpty() ? QString() : QDir(_supportDirectory).filePath(kFolderName);
    if (!preferred.isEmpty() && QDir().mkpath(preferred)) {
        _folder = preferred;
        return *_folder;
    }
    const QString fallback = QDir(QDir::tempPath()).filePath(kFolderName);
    if (!QDir().mkpath(fallback)) {
        throw std::runtime_error(
            QStringLiteral("No se pudo crear la carpeta de imágenes %1").arg(fallback).toStdString());
    }
    _folder = fallback;
    return *_folder;
}

std::optional<QString> ImageCacheService::getLocalImageFile(const QString& url) {
    if (url.isEmpty()) {
        return std::nullopt;
    }
    const QString target = QDir(init()).filePath(fileNameFor(url));
    return QFileInfo::exists(target) ? std::optional<QString>(target) : std::nullopt;
}

std::optional<QString> ImageCacheService::downloadAndCacheImage(const QString& url) {
    if (url.isEmpty()) {
        return std::nullopt;
    }
    const QString target = QDir(init()).filePath(fileNameFor(url));
    if (QFileInfo::exists(target)) {
        return target;
    }
    try {
        platform::HttpRequest request;
        request.url = url.toStdString();
        request.timeout = std::chrono::seconds(6);
        request.followRedirects = true;
        const auto response = _http->send(request);
        if (response.status != 200) {
            return std::nullopt;
        }
        // Written under a temporary name and moved into place: a cut write never leaves half a picture.
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(response.body.data(), static_cast<qint64>(response.body.size())) < 0 || !file.commit()) {
            throw std::runtime_error(file.errorString().toStdString());
        }
        return target;
    } catch (const std::exception& error) {
        qCWarning(lcImages).noquote() << "[ImageCacheService] Error downloading image:" << error.what();
        return std::nullopt;
    }
}

void ImageCacheService::syncImages(const QStringList& urls) {
    if (_syncing.exchange(true)) {
        return;
    }
    struct Reset {
        std::atomic<bool>& flag;
        ~Reset() { flag = false; }
    } reset{_syncing};
    init();
    QStringList distinct;
    QSet<QString> seen;
    for (const QString& url : urls) {
        if (!url.isEmpty() && !seen.contains(url)) {
            seen.insert(url);
            distinct << url;
        }
    }
    for (qsizetype start = 0; start < distinct.size(); start += kBatchSize) {
        std::vector<std::future<std::optional<QString>>> batch;
        for (const QString& url : distinct.mid(start, kBatchSize)) {
            batch.push_back(std::async(std::launch::async, [this, url] { return downloadAndCacheImage(url); }));
        }
        for (auto& download : batch) {
            download.get();
        }
    }
}

} // namespace korvel::core
