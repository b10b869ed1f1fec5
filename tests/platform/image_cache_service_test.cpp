// Pictures cached on disk by URL: file names, one fetch per picture, failed fetches leave nothing, and the
// bulk fetch in batches of ten.

#include "app/core/services/image_cache_service.h"
#include "app/platform/http/curl_http_client.h"
#include "tests/platform/support/scripted_http_server.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using korvel::core::ImageCacheService;

namespace {

TEST(ImageCacheServiceTest, FileNamesByUrl) {
    // The hash covers the whole URL as written, including the query, while the extension comes
    // from the path and is put in lower case: photo.JPG?v=1 ends in .jpg.
    const QString md5 = QString::fromLatin1(
        QCryptographicHash::hash("https://cdn.example/p/photo.JPG?v=1", QCryptographicHash::Md5).toHex());
    EXPECT_EQ(ImageCacheService::fileNameFor(QStringLiteral("https://cdn.example/p/photo.JPG?v=1")), md5 + ".jpg");
    struct Case {
        const char* url;
        const char* extension;
    };
    // Unknown, empty or absent extensions become "bin". Queries and fragments don't count:
    // x.png?y=a.gif is a png and a.webp#x a webp.
    for (const Case& c : {Case{"https://cdn.example/photo.tiff", "bin"}, Case{"https://cdn.example/photo.", "bin"},
                          Case{"https://cdn.example/photo", "bin"}, Case{"https://cdn.example/a.webp#x", "webp"},
                          Case{"https://cdn.example/", "bin"}, Case{"https://cdn.example/x.png?y=a.gif", "png"}}) {
        EXPECT_TRUE(ImageCacheService::fileNameFor(QString::fromLatin1(c.url))
                        .endsWith(QLatin1Char('.') + QString::fromLatin1(c.extension)))
            << c.url;
    }
    // A new version in the query must give a new file, or the old picture would be served for it.
    EXPECT_NE(ImageCacheService::fileNameFor(QStringLiteral("https://c/a.png?v=1")),
              ImageCacheService::fileNameFor(QStringLiteral("https://c/a.png?v=2")));
}

// The cache is declared last because it takes the folder's path when built, and it is destroyed
// first, while the folder still exists.
class ImageCacheFixture : public ::testing::Test {
protected:
    QTemporaryDir support;
    korvel::test::ScriptedHttpServer server{
        [](const korvel::test::RecordedRequest& request, korvel::test::ScriptedConnection& connection) {
            // Paths starting with /falta fail; the others answer with their own path in the bytes,
            // so a stored file can be traced to its URL.
            if (request.path().starts_with("/falta")) {
                connection.respond(404, "no");
            } else {
                connection.respond(200, "bytes de " + request.path(), "image/png");
            }
        }};
    ImageCacheService cache{std::make_shared<korvel::platform::CurlHttpClient>(), support.path()};

    QString url(const std::string& path) const { return QString::fromStdString(server.url() + path); }
};

TEST_F(ImageCacheFixture, DownloadsOnceAndServesFromDisk) {
    // Neither an empty URL nor a lookup of a picture not yet fetched may reach the server; the
    // count of 1 below covers both.
    EXPECT_FALSE(cache.downloadAndCacheImage(QString()).has_value());
    EXPECT_FALSE(cache.getLocalImageFile(url("/a.png")).has_value());
    const auto file = cache.downloadAndCacheImage(url("/a.png"));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(QFileInfo(*file).absolutePath(), QDir(support.filePath("product_images_cache")).absolutePath());
    QFile stored(*file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), "bytes de /a.png");
    EXPECT_EQ(cache.getLocalImageFile(url("/a.png")), file);
    // The second download returns the same path from disk, without a request.
    EXPECT_EQ(cache.downloadAndCacheImage(url("/a.png")), file);
    EXPECT_EQ(server.requestCount(), 1u);

    EXPECT_FALSE(cache.downloadAndCacheImage(url("/falta.png")).has_value());
    EXPECT_FALSE(cache.getLocalImageFile(url("/falta.png")).has_value());
    EXPECT_FALSE(cache.downloadAndCacheImage(url("/falta.png")).has_value());
    // One request for a.png and one for each of the two failed downloads; the local lookup between
    // them makes none.
    EXPECT_EQ(server.requestCount(), 3u) << "a failed picture is tried again";
    // A URL with no server behind it must also end in an empty result and not in an exception.
    EXPECT_FALSE(cache.downloadAndCacheImage(QStringLiteral("http://127.0.0.1:1/x.png")).has_value());
}

TEST_F(ImageCacheFixture, BulkFetchSkipsRepeatsAndEmptyUrls) {
    // One picture three times and two empty URLs, followed by 24 different ones: 25 pictures to
    // fetch. In batches of ten that is 10, 10 and 5, so a batch that isn't full is covered as
    // well.
    QStringList urls{url("/uno.png"), QString(), url("/uno.png"), QString(), url("/uno.png")};
    for (int i = 0; i < 24; ++i) {
        urls << url("/p" + std::to_string(i) + ".jpg");
    }
    cache.syncImages(urls);
    EXPECT_EQ(server.requestCount(), 25u);
    // Checks the repeated entries too: each one must find the file that the single fetch stored.
    for (const QString& u : urls) {
        if (!u.isEmpty()) {
            EXPECT_TRUE(cache.getLocalImageFile(u).has_value()) << u.toStdString();
        }
    }
    cache.syncImages(urls);
    EXPECT_EQ(server.requestCount(), 25u) << "pictures on disk are not fetched again";
}

} // namespace
