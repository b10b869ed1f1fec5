#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

#include <chrono>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace korvel::platform {
class HttpClient;
}

namespace korvel::core {

// The business logo prepared for PDF documents: fetched once per URL, shrunk to at most 240 pixels on its
// longer side (PNG) unless it is already small, and kept for the last 16 logos. Concurrent requests for one
// URL share one download. Blocks on the network and the decoder: PDF builders call it from their worker.
// The four fonts of PDF documents. The families are asked of the system's fonts; where Inter or Roboto
// Mono is not installed the nearest sans-serif or monospaced font stands in.
struct PdfFonts {
    QFont regular;
    QFont semiBold;
    QFont bold;
    QFont mono;
};

class PdfAssetCache {
public:
    static constexpr int kMaxLogos = 16;
    static constexpr int kMaxSide = 240;
    static constexpr qint64 kSmallBytes = 65536;

    static PdfAssetCache& instance();

    explicit PdfAssetCache(std::shared_ptr<platform::HttpClient> http);

    // Absent for an empty URL or any failure (not cached: the next call tries again).
    std::optional<QByteArray> getOptimizedLogoBytes(const QString& url,
                                                    std::chrono::milliseconds timeout = std::chrono::seconds(4));

    // Resolved once per process; every call returns the same fonts.
    static const PdfFonts& getInterFonts();

    // The bytes a fetched logo is stored as.
    static QByteArray prepareLogo(const QByteArray& bytes);

private:
    std::optional<QByteArray> fetch(const QString& url, std::chrono::milliseconds timeout) const;

    std::shared_ptr<platform::HttpClient> _http;
    std::mutex _mutex;
    std::deque<std::pair<QString, QByteArray>> _logos;
    std::map<QString, std::shared_future<std::optional<QByteArray>>> _inFlight;
};

} // namespace korvel::core
