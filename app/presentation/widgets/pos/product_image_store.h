#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <list>

namespace korvel::core {
class ImageCacheService;
}

namespace korvel::ui {

// Product pictures for painted cards (a grid paints cards, it has no widget per card to hold a picture):
// decoded off the GUI thread through the device's image cache at the card's decode width, kept in a
// bounded recently-used set, and announced by URL when ready so the grid repaints. A URL that failed is
// not asked again while the store lives, and its card keeps the initials.
class ProductImageStore : public QObject {
    Q_OBJECT
public:
    static constexpr int kAnchoDecodificado = 320;
    static constexpr int kMaximoImagenes = 240;

    explicit ProductImageStore(core::ImageCacheService* cache = nullptr, QObject* parent = nullptr);
    ~ProductImageStore() override;

    // The picture when decoded; otherwise a null image, and its loading starts (once).
    QImage imagen(const QString& url);
    bool fallo(const QString& url) const { return _fallidas.contains(url); }

signals:
    void imagenLista(const QString& url);

private:
    void recibir(const QString& url, const QImage& imagen);

    core::ImageCacheService* _cache;
    QHash<QString, QImage> _imagenes;
    std::list<QString> _usoReciente; // front: most recent
    QSet<QString> _cargando;
    QSet<QString> _fallidas;
};

} // namespace korvel::ui
