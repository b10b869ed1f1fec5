/*
 * Supplies fonts and downloaded logos for PDF output. A logo request looks in a small in-memory
 * list, then among the downloads under way, and only then fetches and shrinks the image itself.
 * One mutex guards the list and the table of downloads, and it is not held during the network
 * call. Failed downloads give no value and are not remembered, so a later request tries again.
 */
#include "app/core/services/pdf_asset_cache.h"

#include "app/platform/http/curl_http_client.h"

#include <QBuffer>
#include <QImage>
#include <QLoggingCategory>

namespace korvel::core {

namespace {
Q_LOGGING_CATEGORY(lcPdfAssets, "korvel.pdf", QtInfoMsg)
}

PdfAssetCache& PdfAssetCache::instance() {
    static PdfAssetCache cache(std::make_shared<platform::CurlHttpClient>());
    return cache;
}

PdfAssetCache::PdfAssetCache(std::shared_ptr<platform::HttpClient> http) : _http(std::move(http)) {}

const PdfFonts& PdfAssetCache::getInterFonts() {
    // Built on the first call and shared from then on. The style hints steer Qt to a similar
    // sans-serif or fixed-pitch font when the named family is not installed.
    static const PdfFonts fonts = [] {
        auto inter = [](QFont::Weight weight) {
            QFont font(QStringLiteral("Inter"));
            font.setStyleHint(QFont::SansSerif);
            font.setWeight(weight);
            return font;
        };
        QFont mono(QStringLiteral("Roboto Mono"));
        mono.setStyleHint(QFont::Monospace);
        mono.setFixedPitch(true);
        return PdfFonts{inter(QFont::Normal), inter(QFont::DemiBold), inter(QFont::Bold), mono};
    }();
    return fonts;
}

QByteArray PdfAssetCache::prepareLogo(const QByteArray& bytes) {
    QImage image;
    if (!image.loadFromData(bytes)) {
        // Bytes that Qt cannot decode are passed on unchanged, so the caller still receives what
        // was downloaded.
        return bytes;
    }
    if (image.width() <= kMaxSide && image.height() <= kMaxSide && bytes.size() <= kSmallBytes) {
        return bytes;
    }
    // The longer side is set to kMaxSide and the other follows in proportion; a square image goes
    // by its width.
    const QImage resized = image.height() > image.width() ? image.scaledToHeight(kMaxSide, Qt::SmoothTransformation)
                                                          : image.scaledToWidth(kMaxSide, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    resized.save(&buffer, "PNG");
    return png;
}

std::optional<QByteArray> PdfAssetCache::fetch(const QString& url, std::chrono::milliseconds timeout) const {
    try {
        platform::HttpRequest request;
        request.url = url.toStdString();
        request.timeout = timeout;
        // Connecting may not take longer than the whole request, so a short timeout lowers the
        // connection limit too.
        request.connectTimeout = std::min(request.connectTimeout, timeout);
        request.followRedirects = true;
        const auto response = _http->send(request);
        if (response.status != 200 || response.body.empty()) {
            return std::nullopt;
        }
        return prepareLogo(QByteArray::fromStdString(response.body));
    } catch (const std::exception& error) {
        // A transport failure is logged and becomes an absent logo, so it does not reach the
        // caller as an exception.
        qCWarning(lcPdfAssets).noquote() << "[PdfAssetCache] No se pudo preparar el logo:" << error.what();
        return std::nullopt;
    }
}

std::optional<QByteArray> PdfAssetCache::getOptimizedLogoBytes(const QString& rawUrl,
                                                               std::chrono::milliseconds timeout) {
    const QString url = rawUrl.trimmed();
    if (url.isEmpty()) {
        return std::nullopt;
    }
    // The first caller for an address becomes the owner and downloads; callers that arrive
    // meanwhile take a copy of its shared future and wait. Ten requests at once for one new logo
    // thus make one download.
    std::shared_future<std::optional<QByteArray>> pending;
    bool owner = false;
    std::promise<std::optional<QByteArray>> promise;
    {
        std::lock_guard lock(_mutex);
        for (const auto& [cachedUrl, bytes] : _logos) {
            if (cachedUrl == url) {
                return bytes;
            }
        }
        const auto running = _inFlight.find(url);
        if (running != _inFlight.end()) {
            pending = running->second;
        } else {
            pending = promise.get_future().share();
            _inFlight.emplace(url, pending);
            owner = true;
        }
    }
    if (!owner) {
        // Waiting happens after the lock is released; the owner needs that lock to finish, so
        // waiting inside it would block both.
        return pending.get();
    }
    const auto result = fetch(url, timeout);
    {
        std::lock_guard lock(_mutex);
        if (result) {
            // The list is in order of insertion, so the logo stored earliest leaves first, however
            // recently it was used.
            while (static_cast<int>(_logos.size()) >= kMaxLogos) {
                _logos.pop_front();
            }
            _logos.emplace_back(url, *result);
        }
        // Removed under the same lock that stores the logo, so no caller can find the address in
        // neither place and download it again.
        _inFlight.erase(url);
    }
    // Waiters hold their own copies of the future, so they still get the result, or its absence,
    // after the table entry is gone.
    promise.set_value(result);
    return result;
}

} // namespace korvel::core
