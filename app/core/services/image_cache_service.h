#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace korvel::platform {
class HttpClient;
}

namespace korvel::core {

// Product and category pictures kept on disk, one file per URL (MD5 of the URL plus the image extension)
// in `product_images_cache`; a picture on disk is never fetched again. Safe to call from any thread.
class ImageCacheService {
public:
    static constexpr int kBatchSize = 10;

    // The one cache of the running application.
    static ImageCacheService& instance();

    // `supportDirectory` holds the cache folder; when empty or unusable the temporary folder does.
    ImageCacheService(std::shared_ptr<platform::HttpClient> http, QString supportDirectory);

    // Sets up the folder once; throws when neither folder can be made.
    QString init();
    // The local file of the URL, fetched first when missing (6 s); absent for an empty URL or a failed fetch.
    std::optional<QString> downloadAndCacheImage(const QString& url);
    // Makes sure every distinct non-empty URL is on disk, 10 downloads at a time. A call while one runs
    // returns at once.
    void syncImages(const QStringList& urls);
    // The file of the URL when it is already on disk; never downloads.
    std::optional<QString> getLocalImageFile(const QString& url);

    static QString fileNameFor(const QString& url);

private:
    std::shared_ptr<platform::HttpClient> _http;
    QString _supportDirectory;
    std::mutex _mutex;
    std::optional<QString> _folder;
    std::atomic<bool> _syncing{false};
};

} // namespace korvel::core
