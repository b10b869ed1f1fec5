/*
 * Answers picture requests from memory and loads missing ones on a worker thread. imagen starts
 * the load, recibir files the result and imagenLista tells the caller to ask again. The worker
 * uses only the cache and the URL; the sets and the list are touched only in this object's thread.
 */
#include "app/presentation/widgets/pos/product_image_store.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include "app/core/services/image_cache_service.h"
#include "app/presentation/widgets/korvel_cached_image.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent>

#include <algorithm>

namespace korvel::ui {

ProductImageStore::ProductImageStore(core::ImageCacheService* cache, QObject* parent)
    : QObject(parent), _cache(cache) {}

ProductImageStore::~ProductImageStore() = default;

QImage ProductImageStore::imagen(const QString& url) {
    if (url.isEmpty() || _fallidas.contains(url)) {
        return {};
    }
    const auto it = _imagenes.constFind(url);
    if (it != _imagenes.constEnd()) {
        const auto pos = std::find(_usoReciente.begin(), _usoReciente.end(), url);
        if (pos != _usoReciente.begin() && pos != _usoReciente.end()) {
            // Moves the node to the front without copying it.
            _usoReciente.splice(_usoReciente.begin(), _usoReciente, pos);
        }
        return *it;
    }
    // Repaints ask repeatedly; this keeps one load per URL.
    if (!_cargando.contains(url)) {
        _cargando.insert(url);
        core::ImageCacheService* cache = _cache != nullptr ? _cache : &core::ImageCacheService::instance();
        auto* watcher = new QFutureWatcher<QImage>(this);
        // Connected before setFuture so a quick finish is not missed.
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, url] {
            watcher->deleteLater();
            recibir(url, watcher->future().result());
        });
        watcher->setFuture(QtConcurrent::run(hilosPropios(this), [cache, url] {
            return KorvelCachedImage::loadFromCache(*cache, url, QSize(kAnchoDecodificado, 0));
        }));
    }
    return {};
}

void ProductImageStore::recibir(const QString& url, const QImage& imagen) {
    _cargando.remove(url);
    if (imagen.isNull()) {
        _fallidas.insert(url);
    } else {
        _imagenes.insert(url, imagen);
        _usoReciente.push_front(url);
        // The 241st picture drops the least recently used, which loads again if asked for.
        while (static_cast<int>(_usoReciente.size()) > kMaximoImagenes) {
            _imagenes.remove(_usoReciente.back());
            _usoReciente.pop_back();
        }
    }
    // Sent for failures too, after the state is settled.
    emit imagenLista(url);
}

} // namespace korvel::ui
