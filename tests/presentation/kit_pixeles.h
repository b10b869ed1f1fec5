#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace korvel::test {

// The largest difference of one colour channel between two images of the same size.
inline int mayorDiferencia(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int mayor = 0;
    for (int fila = 0; fila < x.height(); ++fila) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(fila));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(fila));
        for (int col = 0; col < x.width(); ++col) {
            mayor = std::max({mayor, std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                              std::abs(qBlue(p[col]) - qBlue(q[col])), std::abs(qAlpha(p[col]) - qAlpha(q[col]))});
        }
    }
    return mayor;
}

// Within `tolerancia` of `color` on each channel.
inline bool colorCerca(const QColor& a, const QColor& color, int tolerancia = 6) {
    return std::abs(a.red() - color.red()) <= tolerancia && std::abs(a.green() - color.green()) <= tolerancia &&
           std::abs(a.blue() - color.blue()) <= tolerancia;
}

// The widget's picture with the scale of its pixels, read in widget coordinates.
struct Captura {
    explicit Captura(QWidget& w) : imagen(w.grab().toImage()), escala(w.devicePixelRatioF()) {}
    QColor en(QPoint p) const { return imagen.pixelColor((QPointF(p) * escala).toPoint()); }
    // `zona` in device pixels, inside the picture.
    QRect enDispositivo(const QRect& zona) const {
        return QRect((QPointF(zona.topLeft()) * escala).toPoint(), zona.size() * escala) & imagen.rect();
    }
    // How many device pixels of `zona` are near `color`, and how many it has.
    int cerca(const QRect& zona, const QColor& color, int tolerancia = 6) const {
        const QRect r = enDispositivo(zona);
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                n += colorCerca(imagen.pixelColor(x, y), color, tolerancia) ? 1 : 0;
            }
        }
        return n;
    }
    int area(const QRect& zona) const { return enDispositivo(zona).width() * enDispositivo(zona).height(); }
    QImage imagen;
    qreal escala;
};

// The kit's drop-down arrow (its image's colour), at the box's right on the box's own fill with no platform button
// under it: "" when so, else what is wrong.
inline QString flechaDelKit(QWidget& caja, const QColor& relleno, int ancho = 28) {
    const Captura c(caja);
    const QRect zona(caja.width() - ancho, 3, ancho - 4, caja.height() - 6);
    if (c.cerca(zona, QColor(0x6B, 0x70, 0x88), 40) == 0) {
        return QStringLiteral("no kit arrow");
    }
    if (c.cerca(zona, relleno, 3) * 10 < c.area(zona) * 7) {
        return QStringLiteral("a button is drawn under the arrow");
    }
    return {};
}

} // namespace korvel::test
