#include "app/presentation/widgets/map/map_view.h"
#include "app/presentation/providers/vigias_aplicacion.h"

#include "app/core/theme/theme_roles.h"
#include "app/platform/http/http_client.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QThreadPool>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace korvel::ui {

using core::Coordenadas;
using theme::Rol;

namespace {

constexpr double kTile = 256.0;
constexpr double kLatitudMaxima = 85.05112878;
constexpr int kArrastreMinimo = 4; // a press that moves less is a tap

quint64 claveTile(int z, int x, int y) {
    return (quint64(quint32(z)) << 48) | (quint64(quint32(x) & 0xFFFFFF) << 24) | quint64(quint32(y) & 0xFFFFFF);
}

class TilesPorPlantilla : public TileSource {
public:
    TilesPorPlantilla(QString plantilla, std::shared_ptr<platform::HttpClient> http)
        : _plantilla(std::move(plantilla)), _http(std::move(http)) {}

    void pedir(int z, int x, int y, std::function<void(QImage)> alLlegar) override {
        QString url = _plantilla;
        url.replace(QStringLiteral("{z}"), QString::number(z))
            .replace(QStringLiteral("{x}"), QString::number(x))
            .replace(QStringLiteral("{y}"), QString::number(y));
        hilosDeLaAplicacion()->start([http = _http, url, alLlegar = std::move(alLlegar)]() mutable {
            QImage imagen;
            try {
                platform::HttpRequest request;
                request.url = url.toStdString();
                request.timeout = std::chrono::milliseconds(10000);
                request.setHeader("User-Agent", "KorvelQuillmar/1.0");
                const auto response = http->send(request);
                if (response.isSuccess()) {
                    imagen.loadFromData(QByteArray::fromStdString(response.body));
                }
            } catch (const std::exception&) {
            }
            QMetaObject::invokeMethod(
                qApp, [alLlegar = std::move(alLlegar), imagen] { alLlegar(imagen); }, Qt::QueuedConnection);
        });
    }

private:
    QString _plantilla;
    std::shared_ptr<platform::HttpClient> _http;
};

} // namespace

std::shared_ptr<TileSource> tileSourceDesdePlantilla(const QString& plantilla,
                                                     std::shared_ptr<platform::HttpClient> http) {
    if (plantilla.isEmpty() || !http) {
        return nullptr;
    }
    return std::make_shared<TilesPorPlantilla>(plantilla, std::move(http));
}

QPointF MapView::aPixelesMundo(const Coordenadas& punto, double zoom) {
    const double mundo = kTile * std::pow(2.0, zoom);
    const double lat = std::clamp(punto.latitud, -kLatitudMaxima, kLatitudMaxima) * M_PI / 180.0;
    const double x = (punto.longitud + 180.0) / 360.0 * mundo;
    const double y = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / M_PI) / 2.0 * mundo;
    return {x, y};
}

Coordenadas MapView::dePixelesMundo(const QPointF& pixeles, double zoom) {
    const double mundo = kTile * std::pow(2.0, zoom);
    const double lng = pixeles.x() / mundo * 360.0 - 180.0;
    const double n = M_PI - 2.0 * M_PI * pixeles.y() / mundo;
    const double lat = 180.0 / M_PI * std::atan(0.5 * (std::exp(n) - std::exp(-n)));
    // Longitude wrapped into [-180, 180), latitude within what the projection shows.
    const double envuelta = std::fmod(std::fmod(lng + 180.0, 360.0) + 360.0, 360.0) - 180.0;
    return {std::clamp(lat, -kLatitudMaxima, kLatitudMaxima), envuelta};
}

MapView::MapView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MapView"));
    setMouseTracking(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    _tiles.setMaxCost(512);
}

MapView::~MapView() = default;

void MapView::setCamara(const Coordenadas& centro, double zoom) {
    detenerAnimacion();
    _centro = centro;
    _zoom = std::clamp(zoom, kZoomMinimo, kZoomMaximo);
    update();
}

void MapView::moverA(const Coordenadas& centro, double zoom) {
    _centro = centro;
    _zoom = std::clamp(zoom, kZoomMinimo, kZoomMaximo);
    update();
    emit cameraMove(_centro);
}

void MapView::detenerAnimacion() {
    if (_animacion != nullptr) {
        _animacion->stop();
        _animacion->deleteLater();
        _animacion = nullptr;
        if (auto terminar = std::exchange(_alTerminarAnimacion, {})) {
            terminar();
        }
    }
}

void MapView::animarA(const Coordenadas& centro, double zoom, int ms, std::function<void()> alTerminar) {
    detenerAnimacion();
    const QPointF desde = aPixelesMundo(_centro, 0);
    const QPointF hasta = aPixelesMundo(centro, 0);
    const double zoomDesde = _zoom;
    const double zoomHasta = std::clamp(zoom, kZoomMinimo, kZoomMaximo);
    emit cameraMoveStarted();
    _alTerminarAnimacion = std::move(alTerminar);
    _animacion = new QVariantAnimation(this);
    _animacion->setDuration(std::max(1, ms));
    _animacion->setStartValue(0.0);
    _animacion->setEndValue(1.0);
    _animacion->setEasingCurve(QEasingCurve::InOutCubic);
    connect(_animacion, &QVariantAnimation::valueChanged, this, [=, this](const QVariant& valor) {
        const double t = valor.toDouble();
        moverA(dePixelesMundo(desde + (hasta - desde) * t, 0), zoomDesde + (zoomHasta - zoomDesde) * t);
    });
    QVariantAnimation* esta = _animacion;
    connect(_animacion, &QVariantAnimation::finished, this, [this, esta, centro, zoomHasta] {
        if (_animacion != esta) {
            return;
        }
        _animacion->deleteLater();
        _animacion = nullptr;
        moverA(centro, zoomHasta);
        emit cameraIdle();
        if (auto terminar = std::exchange(_alTerminarAnimacion, {})) {
            terminar();
        }
    });
    _animacion->start();
}

void MapView::acercar() {
    animarA(_centro, std::round(_zoom) + 1, 250);
}

void MapView::alejar() {
    animarA(_centro, std::round(_zoom) - 1, 250);
}

void MapView::setTileSource(std::shared_ptr<TileSource> fuente) {
    _fuente = std::move(fuente);
    _pedidos.clear();
    update();
}

void MapView::ponerTile(int z, int x, int y, const QImage& imagen) {
    _tiles.insert(claveTile(z, x, y), new QImage(imagen));
    update();
}

void MapView::setPosicionDispositivo(std::optional<Coordenadas> posicion) {
    _posicionDispositivo = posicion;
    update();
}

void MapView::setMarcador(std::optional<Coordenadas> marcador) {
    _marcador = marcador;
    update();
}

QPointF MapView::enPantalla(const Coordenadas& punto) const {
    return aPixelesMundo(punto, _zoom) - aPixelesMundo(_centro, _zoom) + QPointF(width() / 2.0, height() / 2.0);
}

void MapView::pintarCuadricula(QPainter& p) {
    p.fillRect(rect(), theme::color(Rol::superficieApagada));
    const double paso = kTile * std::pow(2.0, _zoom - std::floor(_zoom)) / 4.0;
    const QPointF origen = aPixelesMundo(_centro, _zoom) - QPointF(width() / 2.0, height() / 2.0);
    p.setPen(QPen(theme::color(Rol::borde), 1));
    for (double x = -std::fmod(origen.x(), paso); x < width(); x += paso) {
        p.drawLine(QPointF(x, 0), QPointF(x, height()));
    }
    for (double y = -std::fmod(origen.y(), paso); y < height(); y += paso) {
        p.drawLine(QPointF(0, y), QPointF(width(), y));
    }
}

void MapView::pintarTiles(QPainter& p) {
    const int z = int(std::floor(_zoom));
    const double escala = std::pow(2.0, _zoom - z);
    const double lado = kTile * escala;
    const QPointF origen = aPixelesMundo(_centro, _zoom) - QPointF(width() / 2.0, height() / 2.0);
    const int n = 1 << z;
    const int x0 = int(std::floor(origen.x() / lado));
    const int y0 = int(std::floor(origen.y() / lado));
    const int x1 = int(std::floor((origen.x() + width()) / lado));
    const int y1 = int(std::floor((origen.y() + height()) / lado));
    p.setRenderHint(QPainter::SmoothPixmapTransform, escala != 1.0);
    for (int ty = y0; ty <= y1; ++ty) {
        if (ty < 0 || ty >= n) {
            continue;
        }
        for (int tx = x0; tx <= x1; ++tx) {
            const int x = ((tx % n) + n) % n;
            const QRectF destino(tx * lado - origen.x(), ty * lado - origen.y(), lado, lado);
            const quint64 clave = claveTile(z, x, ty);
            if (const QImage* tile = _tiles.object(clave)) {
                p.drawImage(destino, *tile);
                continue;
            }
            if (_fuente && !_pedidos.contains(clave)) {
                _pedidos.insert(clave);
                QPointer<MapView> vivo(this);
                _fuente->pedir(z, x, ty, [vivo, z, x, ty, clave](QImage imagen) {
                    if (vivo.isNull()) {
                        return;
                    }
                    vivo->_pedidos.remove(clave);
                    if (!imagen.isNull()) {
                        vivo->ponerTile(z, x, ty, imagen);
                    }
                });
            }
        }
    }
}

void MapView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    pintarCuadricula(p);
    if (_fuente || !_tiles.isEmpty()) {
        pintarTiles(p);
    }
    p.setRenderHint(QPainter::Antialiasing);
    if (_posicionDispositivo) {
        const QPointF punto = enPantalla(*_posicionDispositivo);
        p.setPen(QPen(theme::color(Rol::superficie), 3));
        p.setBrush(theme::color(Rol::primarioClaro));
        p.drawEllipse(punto, 8, 8);
    }
    if (_marcador) {
        const QPointF punto = enPantalla(*_marcador);
        p.setPen(QPen(theme::color(Rol::superficie), 2));
        p.setBrush(theme::color(Rol::peligro));
        p.drawEllipse(punto - QPointF(0, 14), 10, 10);
        QPolygonF punta;
        punta << punto << punto + QPointF(-6, -9) << punto + QPointF(6, -9);
        p.setPen(Qt::NoPen);
        p.drawPolygon(punta);
    }
}

void MapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    event->accept();
    _arrastre = event->position();
    _movido = false;
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    if (!_arrastre || !_interactivo) {
        return;
    }
    const QPointF delta = event->position() - *_arrastre;
    if (!_movido && delta.manhattanLength() < kArrastreMinimo) {
        return;
    }
    if (!_movido) {
        _movido = true;
        detenerAnimacion();
        emit cameraMoveStarted();
    }
    _arrastre = event->position();
    moverA(dePixelesMundo(aPixelesMundo(_centro, _zoom) - delta, _zoom), _zoom);
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (!_arrastre || event->button() != Qt::LeftButton) {
        return;
    }
    _arrastre.reset();
    if (_movido) {
        _movido = false;
        emit cameraIdle();
    } else {
        emit tocado();
    }
}

void MapView::wheelEvent(QWheelEvent* event) {
    if (!_interactivo) {
        event->ignore();
        return;
    }
    event->accept();
    const int muescas = event->angleDelta().y() / 120;
    if (muescas == 0) {
        return;
    }
    animarA(_centro, std::round(_zoom) + muescas, 200);
}

} // namespace korvel::ui
