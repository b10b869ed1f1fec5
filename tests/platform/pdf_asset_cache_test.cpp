// The logo for PDF documents: shrunk when large, one download per URL, the last 16 kept, failures retried.

#include "app/core/services/pdf_asset_cache.h"
#include "app/platform/http/curl_http_client.h"
#include "tests/platform/support/scripted_http_server.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <thread>

using korvel::core::PdfAssetCache;

namespace {

// The pixels follow a fixed formula, so equal arguments give the same picture, and the pattern is
// varied so that it doesn't compress like a flat colour. A quality of -1 is Qt's default.
QByteArray imageBytes(int width, int height, const char* format = "PNG", int quality = -1) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (y * 53) % 256));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

TEST(PdfAssetCacheTest, LogosAreShrunkOnlyWhenLarge) {
    const QByteArray small = imageBytes(100, 80);
    // A small logo comes back byte for byte, without being encoded again.
    EXPECT_EQ(PdfAssetCache::prepareLogo(small), small);
    struct Case {
        int width;
        int height;
        int expectedWidth;
        int expectedHeight;
    };
    // The longer side becomes 240 and the other keeps the proportion: 1000x500 gives 240x120, and
    // 300x600 gives 120x240.
    for (const Case& c : {Case{1000, 500, 240, 120}, Case{300, 600, 120, 240}}) {
        QImage out;
        ASSERT_TRUE(out.loadFromData(PdfAssetCache::prepareLogo(imageBytes(c.width, c.height))));
        EXPECT_EQ(out.size(), QSize(c.expectedWidth, c.expectedHeight));
    }
    // Small in pixels but too many bytes: re-encoded at width 240.
    QByteArray heavy = imageBytes(200, 200, "BMP");
    // BMP stores the pixels uncompressed, so 200x200 takes at least 120,000 bytes. The assertion
    // makes sure this picture really is over the limit in bytes.
    ASSERT_GT(heavy.size(), PdfAssetCache::kSmallBytes);
    QImage out;
    ASSERT_TRUE(out.loadFromData(PdfAssetCache::prepareLogo(heavy)));
    // On this path the picture grows from 200 to 240 pixels, as the width is fixed and not just
    // capped.
    EXPECT_EQ(out.width(), 240);
    // Bytes that can't be decoded are returned as they came, so the caller has to cope with data
    // that isn't a picture.
    EXPECT_EQ(PdfAssetCache::prepareLogo("no es imagen"), QByteArray("no es imagen"));
}

TEST(PdfAssetCacheTest, FontsAreResolvedOnce) {
    const auto& fonts = PdfAssetCache::getInterFonts();
    // Comparing addresses shows that both calls return the same object and not just equal fonts.
    EXPECT_EQ(&fonts, &PdfAssetCache::getInterFonts());
    EXPECT_EQ(fonts.regular.family(), QStringLiteral("Inter"));
    EXPECT_EQ(fonts.semiBold.weight(), QFont::DemiBold);
    EXPECT_EQ(fonts.bold.weight(), QFont::Bold);
    EXPECT_EQ(fonts.mono.styleHint(), QFont::Monospace);
}

TEST(PdfAssetCacheTest, OneDownloadPerUrlAndTheLastSixteenKept) {
    // The handler below holds this by reference, so it is declared before the server and outlives
    // it.
    const QByteArray logo = imageBytes(50, 50);
    korvel::test::ScriptedHttpServer server{
        [&](const korvel::test::RecordedRequest& request, korvel::test::ScriptedConnection& connection) {
            if (request.path() == "/falla.png") {
                connection.respond(500, "x");
                return;
            }
            // The 300 ms hold keeps the slow download open, so that the four threads ask for it
            // while it is still running.
            std::this_thread::sleep_for(std::chrono::milliseconds(request.path() == "/lento.png" ? 300 : 0));
            connection.respond(200, logo.toStdString(), "image/png");
        }};
    PdfAssetCache cache(std::make_shared<korvel::platform::CurlHttpClient>());
    auto url = [&](const std::string& path) { return QString::fromStdString(server.url() + path); };

    EXPECT_FALSE(cache.getOptimizedLogoBytes(QStringLiteral("  ")).has_value());
    std::vector<std::thread> callers;
    // Sized before the threads start, so each one writes its own slot and the vector never moves.
    // The index is captured by value because the loop changes it.
    std::vector<std::optional<QByteArray>> results(4);
    for (int i = 0; i < 4; ++i) {
        callers.emplace_back([&, i] { results[i] = cache.getOptimizedLogoBytes(url("/lento.png")); });
    }
    for (auto& caller : callers) {
        caller.join();
    }
    for (const auto& result : results) {
        EXPECT_EQ(result, logo);
    }
    EXPECT_EQ(server.requestCount(), 1u) << "callers during the download share it";
    // Spaces around the URL are trimmed before the lookup, so this finds the logo already kept.
    // The blank URL above comes back empty for a similar reason.
    EXPECT_EQ(cache.getOptimizedLogoBytes(QStringLiteral(" ") + url("/lento.png")), logo);
    EXPECT_EQ(server.requestCount(), 1u);

    EXPECT_FALSE(cache.getOptimizedLogoBytes(url("/falla.png")).has_value());
    EXPECT_FALSE(cache.getOptimizedLogoBytes(url("/falla.png")).has_value());
    // One request for the slow logo and two for the failing one.
    EXPECT_EQ(server.requestCount(), 3u) << "failures are not cached";

    // Together with the slow logo this makes 17 entries, one over the 16 kept. The slow one is the
    // oldest, so it is the one to go.
    for (int i = 0; i < 16; ++i) {
        cache.getOptimizedLogoBytes(url("/logo" + std::to_string(i) + ".png"));
    }
    const auto before = server.requestCount();
    // The newest logo is still kept and adds no request, which shows that only the oldest was
    // dropped and not the whole cache.
    cache.getOptimizedLogoBytes(url("/logo15.png"));
    EXPECT_EQ(server.requestCount(), before);
    cache.getOptimizedLogoBytes(url("/lento.png"));
    EXPECT_EQ(server.requestCount(), before + 1) << "the seventeenth logo evicted the first";
}

} // namespace
