#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

class QPainter;
class QRectF;

namespace korvel::ui {

enum class QrCorrection {
    low,
    medium
};

// The modules of the smallest QR version that holds the payload (8-bit mode); empty when it cannot be encoded.
struct QrModules {
    int width = 0;
    std::vector<bool> dark;

    bool empty() const { return width == 0; }
    bool isDark(int x, int y) const { return dark[static_cast<size_t>(y * width + x)]; }
};
QrModules qrModules(const QByteArray& payload, QrCorrection correction);

// Paints the code black on white, square, filling `box` with a white margin of `quietZone` painter units
// around it; the modules are vectors, so the code stays sharp at any device pixel ratio.
void paintQr(QPainter& painter, const QRectF& box, const QrModules& modules, qreal quietZone);

// A QR code of the payload as a black-on-white image about `side` pixels wide (whole pixels per module, with a
// quiet zone of two modules); a null image when the payload cannot be encoded.
QImage qrImage(const QByteArray& payload, int side, QrCorrection correction = QrCorrection::medium);

} // namespace korvel::ui
