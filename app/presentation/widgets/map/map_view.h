#pragma once

#include "app/core/utils/maps_url_parser.h"

#include <QCache>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVariantAnimation;

namespace korvel::platform {
class HttpClient;
}

namespace korvel::ui {

// Where map tiles come from: asked for one tile, it answers later on the GUI thread (a null image: none).
class TileSource {
public:
    virtual ~TileSource() = default;
    virtual void pedir(int z, int x, int y, std::function<void(QImage)> alLlegar) = 0;
};

// A tile source over a URL template with {z}, {x} and {y}, fetched on the thread pool.
std::shared_ptr<TileSource> tileSourceDesdePlantilla(const QString& plantilla,
                                                     std::shared_ptr<platform::HttpClient> http);

// A slippy map in Web-Mercator: drag to move, wheel to zoom, tiles from its source (else a plain grid). It
// reports camera moves as the map pin screen expects them: move started, each move, and idle once at rest.
class MapView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kZoomMinimo = 3.0;
    static constexpr double kZoomMaximo = 20.0;

    explicit MapView(QWidget* parent = nullptr);
    ~MapView() override;

    core::Coordenadas centro() const { return _centro; }
    double zoom() const { return _zoom; }
    // Moves at once, without camera events.
    void setCamara(const core::Coordenadas& centro, double zoom);
    // Moves over `ms` with the camera events; `alTerminar` runs when it is at rest (also when superseded).
    void animarA(const core::Coordenadas& centro, double zoom, int ms = 300, std::function<void()> alTerminar = {});
    void acercar();
    void alejar();
    // Takes no pointer input (a preview).
    void setInteractivo(bool interactivo) { _interactivo = interactivo; }
    void setTileSource(std::shared_ptr<TileSource> fuente);
    // Puts a tile into the cache, as if it had arrived.
    void ponerTile(int z, int x, int y, const QImage& imagen);
    // The device's position dot; none hides it.
    void setPosicionDispositivo(std::optional<core::Coordenadas> posicion);
    // A marker drawn on the map (the preview's business pin); none hides it.
    void setMarcador(std::optional<core::Coordenadas> marcador);

    // Web-Mercator helpers: world pixels at `zoom` for a point, and back.
    static QPointF aPixelesMundo(const core::Coordenadas& punto, double zoom);
    static core::Coordenadas dePixelesMundo(const QPointF& pixeles, double zoom);

signals:
    void cameraMoveStarted();
    void cameraMove(const core::Coordenadas& centro);
    void cameraIdle();
    void tocado();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void moverA(const core::Coordenadas& centro, double zoom);
    void detenerAnimacion();
    void pintarTiles(QPainter& p);
    void pintarCuadricula(QPainter& p);
    QPointF enPantalla(const core::Coordenadas& punto) const;

    core::Coordenadas _centro{19.4326, -99.1332};
    double _zoom = 15.0;
    bool _interactivo = true;
    std::optional<QPointF> _arrastre; // last pointer position of a drag
    bool _movido = false;
    QVariantAnimation* _animacion = nullptr;
    std::function<void()> _alTerminarAnimacion;
    std::shared_ptr<TileSource> _fuente;
    QCache<quint64, QImage> _tiles;
    QSet<quint64> _pedidos;
    std::optional<core::Coordenadas> _posicionDispositivo;
    std::optional<core::Coordenadas> _marcador;
};

} // namespace korvel::ui
