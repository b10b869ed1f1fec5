#include "app/core/theme/brand_logo.h"

#include "app/platform/modules/modulo_opcional.h"
#include "app/platform/modules/modulos_abi.h"

#include <QDebug>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <cmath>

// The resources live in a static library: nothing would pull them into a program that does not name them.
static void registrarRecursosApp() {
    Q_INIT_RESOURCE(app_resources);
    Q_INIT_RESOURCE(logo_pixeles);
}

namespace korvel::core {

namespace {

const QString kRutaLogo = QStringLiteral(":/images/icono_korvel.svg");

// The logo rendered with the build at `px` pixels a side (tools/logo_raster), or null for a size not made. Raw
// pixels, not PNG: reading an image file asks every image plugin first, loading Qt Svg's among them.
QImage pixelesHechos(int px) {
    QFile archivo(QStringLiteral(":/images/logo/icono_korvel_%1.rgba").arg(px));
    if (!archivo.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray datos = archivo.readAll();
    if (datos.size() != qsizetype(px) * px * 4) {
        return {};
    }
    return QImage(reinterpret_cast<const uchar*>(datos.constData()), px, px, px * 4,
                  QImage::Format_RGBA8888_Premultiplied)
        .copy();
}

// The sizes the screens draw come rendered with the build (app/CMakeLists.txt); any other is painted by the
// korvel_svg library (Qt Svg), opened with the first such logo, never for the first screen.
QPixmap dibujarLogo(int lado, qreal dpr) {
    const int px = static_cast<int>(std::ceil(lado * dpr));
    const QImage hecho = pixelesHechos(px);
    KorvelSvgPintar pintarSvg = nullptr;
    if (hecho.isNull()) {
        pintarSvg = reinterpret_cast<KorvelSvgPintar>(
            platform::simboloDeModulo(QStringLiteral("korvel_svg"), "korvel_svg_pintar"));
        if (pintarSvg == nullptr) {
            return {};
        }
    }
    QPixmap logo(px, px);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    // Rounded like the kind avatars beside it, whatever the drawing's own corners.
    QPainterPath esquinas;
    const qreal radio = px * 10.0 / 44.0;
    esquinas.addRoundedRect(QRectF(0, 0, px, px), radio, radio);
    p.setClipPath(esquinas);
    bool pintado = true;
    if (pintarSvg == nullptr) {
        p.drawImage(QRect(0, 0, px, px), hecho);
    } else {
        pintado = pintarSvg(kRutaLogo.toUtf8().constData(), &p, 0, 0, px, px) != 0;
    }
    p.end();
    if (!pintado) {
        qWarning().noquote() << "[Tema] No se pudo leer el logo de la plataforma:" << kRutaLogo;
        return {};
    }
    logo.setDevicePixelRatio(dpr);
    return logo;
}

} // namespace

QPixmap logoPlataforma(int lado, qreal dpr) {
    static const bool registrados = (registrarRecursosApp(), true);
    (void)registrados;
    static bool ilegible = false;
    if (ilegible) {
        return {};
    }
    const QString clave = QStringLiteral("korvel-logo-%1@%2").arg(lado).arg(dpr);
    QPixmap logo;
    if (QPixmapCache::find(clave, &logo)) {
        return logo;
    }
    logo = dibujarLogo(lado, dpr);
    if (logo.isNull()) {
        ilegible = true; // said once; the callers draw without it
    } else {
        QPixmapCache::insert(clave, logo);
    }
    return logo;
}

} // namespace korvel::core
