#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

namespace korvel::core {
class ImageCacheService;
}

namespace korvel::ui {

// A picture given by URL, shown from the device's image cache so photos, logos and covers appear at once
// and offline. A picture not yet cached is downloaded into the cache in the background (an empty box
// meanwhile); a cached file that cannot be decoded is deleted and fetched once more. Lookups, downloads
// and decoding run off the GUI thread; results that arrive after the view is gone are dropped.
class KorvelCachedImage : public QWidget {
    Q_OBJECT
public:
    enum class Fit {
        cover,
        contain
    };
    enum class State {
        empty,   // no URL
        loading, // looking up or downloading
        shown,
        error
    };
    // The view shown when the picture cannot be: gets the error text ("URL vacía", ...).
    using ErrorBuilder = std::function<QWidget*(const QString& error)>;

    struct Options {
        Fit fit = Fit::cover;
        std::optional<double> width; // logical size of the box; none or infinite: follows the layout
        std::optional<double> height;
        ErrorBuilder errorBuilder;    // none: a faint broken-image icon
        bool gaplessPlayback = false; // keep the old picture while a new URL loads
        std::optional<int> cacheWidth;
        double cornerRadius = 0;
        core::ImageCacheService* cache = nullptr; // none: the application's cache
    };

    KorvelCachedImage(const QString& url, const Options& options, QWidget* parent = nullptr);
    explicit KorvelCachedImage(const QString& url, QWidget* parent = nullptr);
    ~KorvelCachedImage() override;

    // Looks the new URL up; the old picture stays until the lookup answers.
    void setUrl(const QString& url);
    QString url() const { return _url; }
    State state() const { return _state; }
    QString errorText() const { return _error; }
    const QImage& image() const { return _image; }

    // The size pictures are decoded at: twice the box (120..800 px), else 384 wide; `cacheWidth` wins.
    static QSize decodeSize(std::optional<double> width, std::optional<double> height, std::optional<int> cacheWidth);

    // The decoded picture of a URL through the cache (fetched when missing; a damaged cached file is
    // dropped and fetched once more); a null image when it cannot be had. Blocking: call off the GUI thread.
    static QImage loadFromCache(core::ImageCacheService& cache, const QString& url, QSize target);

    QSize sizeHint() const override;

signals:
    void stateChanged(KorvelCachedImage::State state);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Loaded {
        QImage image;
        QString error;
    };

    void start();
    void finished(quint64 generation, const Loaded& loaded);
    void showError(const QString& error);
    void setState(State state);

    QString _url;
    Options _options;
    State _state = State::loading;
    QImage _image;
    QString _error;
    QWidget* _errorView = nullptr;
    quint64 _generation = 0;
    QFutureWatcher<Loaded>* _watcher = nullptr;
};

} // namespace korvel::ui
