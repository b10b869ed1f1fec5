/*
 * Shows a picture from a URL, looking it up in a disk cache and downloading it when needed. Each
 * URL goes through start, which sends the lookup and decoding to a thread pool; the outcome
 * returns to the widget's thread in finished, which stores the image or the error and repaints. A
 * generation number ties each result to the request that asked for it, so a late answer for an
 * earlier URL is dropped. Widget members are touched only on the widget's own thread.
 */
#include "app/presentation/widgets/korvel_cached_image.h"
#include "app/presentation/providers/vigias_aplicacion.h"

#include "app/core/services/image_cache_service.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <cmath>

namespace korvel::ui {

namespace {

const QString kEmptyUrl = QStringLiteral("URL vacía");
const QString kCannotLoad = QStringLiteral("No se pudo cargar la imagen");

// Zero and negative sizes count as not given, just like infinity and NaN.
bool finite(std::optional<double> v) {
    return v && std::isfinite(*v) && *v > 0;
}

// Doubles the size for dense screens within limits: 40 gives 120, 150 gives 300 and 500 gives 800.
int twiceClamped(double v) {
    return static_cast<int>(std::lround(std::clamp(2 * v, 120.0, 800.0)));
}

QImage decode(const QString& path, QSize target) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Reads the dimensions without decoding the pixels, so a large picture can be shrunk during
    // decoding rather than after it.
    const QSize original = reader.size();
    if (original.isValid() && target.width() > 0 && original.width() > target.width()) {
        // With no target height the ratio is kept: 1600x1200 for a width of 300 gives 1200 * 300 /
        // 1600 = 225. The minimum of 1 covers very flat pictures, where the division yields 0.
        const int height =
            target.height() > 0 ? target.height() : std::max(1, original.height() * target.width() / original.width());
        reader.setScaledSize(QSize(target.width(), height).boundedTo(original));
    }
    return reader.read();
}

} // namespace

// A given cacheWidth is used as it stands, without doubling or limits. Height 0 tells decode to
// work it out, so a width of 100 alone gives 200 x 0.
QSize KorvelCachedImage::decodeSize(std::optional<double> width, std::optional<double> height,
                                    std::optional<int> cacheWidth) {
    const int w = cacheWidth ? *cacheWidth : finite(width) ? twiceClamped(*width) : 384;
    const int h = finite(height) ? twiceClamped(*height) : 0;
    return {w, h};
}

KorvelCachedImage::KorvelCachedImage(const QString& url, const Options& options, QWidget* parent)
    : QWidget(parent), _url(url), _options(options) {
    setObjectName(QStringLiteral("KorvelCachedImage"));
    setAttribute(Qt::WA_TranslucentBackground);
    start();
}

KorvelCachedImage::KorvelCachedImage(const QString& url, QWidget* parent) : KorvelCachedImage(url, Options{}, parent) {}

KorvelCachedImage::~KorvelCachedImage() = default;

void KorvelCachedImage::setUrl(const QString& url) {
    // Setting the same URL again does nothing, so it does not retry a failed load.
    if (url == _url) {
        return;
    }
    _url = url;
    // With gapless playback the old picture stays on screen while the new one loads, because
    // paintEvent draws _image in whatever state the widget is.
    if (!_options.gaplessPlayback) {
        _image = QImage();
    }
    start();
}

QSize KorvelCachedImage::sizeHint() const {
    if (_state == State::empty && !_options.errorBuilder) {
        return {0, 0};
    }
    const int w = finite(_options.width) ? qRound(*_options.width) : 120;
    const int h = finite(_options.height) ? qRound(*_options.height) : 120;
    return {w, h};
}

void KorvelCachedImage::start() {
    // Raised before anything else, even for an empty URL, so that a lookup still running can no
    // longer deliver its picture.
    const quint64 generation = ++_generation;
    delete _errorView;
    _errorView = nullptr;
    _error.clear();
    if (_url.isEmpty()) {
        _image = QImage();
        // Nothing reaches the network for an empty URL.
        if (_options.errorBuilder) {
            _error = kEmptyUrl;
            showError(kEmptyUrl);
        } else {
            setFixedSize(0, 0);
        }
        setState(State::empty);
        return;
    }
    if (finite(_options.width) && finite(_options.height)) {
        setFixedSize(qRound(*_options.width), qRound(*_options.height));
    } else {
        // Lifts the fixed size an earlier empty URL may have set; otherwise the widget would stay
        // at 0 x 0.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    setState(State::loading);
    core::ImageCacheService* cache = _options.cache != nullptr ? _options.cache : &core::ImageCacheService::instance();
    const QString url = _url;
    const QSize target = decodeSize(_options.width, _options.height, _options.cacheWidth);
    if (_watcher == nullptr) {
        _watcher = new QFutureWatcher<Loaded>(this);
    }
    // Drops the handler of the previous request, which would otherwise run again for this one with
    // its old generation.
    _watcher->disconnect(this);
    // The job captures copies and not the widget, so the widget may be destroyed while it runs.
    // The cache is held by plain pointer and must outlive the job.
    auto future = QtConcurrent::run(hilosDeLaAplicacion(), [cache, url, target]() -> Loaded {
        Loaded loaded;
        loaded.image = loadFromCache(*cache, url, target);
        if (loaded.image.isNull()) {
            loaded.error = kCannotLoad;
        }
        return loaded;
    });
    // Connected before setFuture so that a job that ends at once is not missed.
    connect(_watcher, &QFutureWatcherBase::finished, this,
            [this, generation] { finished(generation, _watcher->future().result()); });
    _watcher->setFuture(future);
}

// Runs on a pool thread. It tries the cached file, then makes at most one download; any exception
// ends as a null image, which the caller reports as an error.
QImage KorvelCachedImage::loadFromCache(core::ImageCacheService& cache, const QString& url, QSize target) {
    std::optional<QString> file;
    try {
        file = cache.getLocalImageFile(url);
        if (file) {
            QImage image = decode(*file, target);
            if (!image.isNull()) {
                return image;
            }
            // A damaged cached file: drop it so it is fetched again, once.
            QFile::remove(*file);
        }
        file = cache.downloadAndCacheImage(url);
    } catch (...) {
        file.reset();
    }
    if (!file) {
        return {};
    }
    QImage image = decode(*file, target);
    if (image.isNull()) {
        // Removes a download that can't be decoded, so a later load does not start from the same
        // bad file.
        QFile::remove(*file);
    }
    return image;
}

void KorvelCachedImage::finished(quint64 generation, const Loaded& loaded) {
    if (generation != _generation) {
        return; // a newer URL is being looked up
    }
    if (loaded.image.isNull()) {
        _image = QImage();
        _error = loaded.error;
        // The error view is in place before the state signal goes out, so listeners already find
        // it.
        showError(loaded.error);
        setState(State::error);
        return;
    }
    _image = loaded.image;
    setState(State::shown);
    update();
}

void KorvelCachedImage::showError(const QString& error) {
    delete _errorView;
    _errorView = nullptr;
    if (_options.errorBuilder) {
        _errorView = _options.errorBuilder(error);
    }
    if (_errorView != nullptr) {
        // The widget takes ownership of the built view. The explicit show is needed because a
        // child added to a visible parent stays hidden.
        _errorView->setParent(this);
        _errorView->setGeometry(rect());
        _errorView->show();
    }
    update();
}

void KorvelCachedImage::setState(State state) {
    // Signals only real changes: a new URL set while still loading emits nothing.
    if (state == _state) {
        return;
    }
    _state = state;
    emit stateChanged(state);
}

void KorvelCachedImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (_errorView != nullptr) {
        _errorView->setGeometry(rect());
    }
}

void KorvelCachedImage::paintEvent(QPaintEvent*) {
    if (width() == 0 || height() == 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = rect();
    if (_options.cornerRadius > 0) {
        QPainterPath clip;
        // Limits the radius to half the width, so 999 on a 48 x 48 widget becomes 24 and gives a
        // circle.
        const double radius = std::min(_options.cornerRadius, box.width() / 2);
        clip.addRoundedRect(box, radius, radius);
        painter.setClipPath(clip);
    }
    if (!_image.isNull()) {
        QSizeF size = _image.size();
        // In a 100 x 100 box, a 300 x 200 picture becomes 150 x 100 with cover, and 25 px are cut
        // off at each side. Otherwise it fits whole at about 100 x 67.
        size.scale(box.size(), _options.fit == Fit::cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        const QRectF target(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
                            size.height());
        painter.drawImage(target, _image);
        return;
    }
    if (_state == State::error && _errorView == nullptr && !_options.errorBuilder) {
        // The icon takes half the shorter side, up to 24 px: a 40 x 30 box gets 15.
        const double side = std::min(24.0, std::min(box.width(), box.height()) * 0.5);
        core::MaterialIcon("broken_image")
            .paint(painter, QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side),
                   theme::color(theme::Rol::textoTenue));
    }
}

} // namespace korvel::ui
