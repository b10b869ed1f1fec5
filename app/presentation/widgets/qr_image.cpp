#include "app/presentation/widgets/qr_image.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>

namespace korvel::ui {

QImage qrImage(const QByteArray& payload, int side) {
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(static_cast<int>(payload.size()), reinterpret_cast<const unsigned char*>(payload.constData()),
                          0, QR_ECLEVEL_M),
        &QRcode_free);
    if (!code) {
        return {};
    }
    const int modules = code->width + 4;
    const int px = std::max(1, side / modules);
    QImage image(modules * px, modules * px, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            if (code->data[y * code->width + x] & 1) {
                painter.fillRect((x + 2) * px, (y + 2) * px, px, px, Qt::black);
            }
        }
    }
    return image;
}

} // namespace korvel::ui
