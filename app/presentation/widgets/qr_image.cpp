/*
 * Turns a payload into a matrix of modules and draws it in two ways. qrModules() copies the
 * encoder's result into QrModules; paintQr() draws that as vector squares on a caller's painter,
 * while qrImage() encodes and rasterises in one call with whole pixels per module.
 */
#include "app/presentation/widgets/qr_image.h"
#include "app/core/theme/theme_roles.h"
#include "app/platform/modules/codigo_qr.h"

#include <QPainter>
#include <QPainterPath>

namespace korvel::ui {

QrModules qrModules(const QByteArray& payload, QrCorrection correction) {
    const platform::SimboloQr simbolo = platform::codificarQr(payload, correction == QrCorrection::low ? 0 : 1);
    QrModules modules;
    modules.width = simbolo.lado;
    modules.dark.assign(simbolo.oscuros.begin(), simbolo.oscuros.end());
    return modules;
}

void paintQr(QPainter& painter, const QRectF& box, const QrModules& modules, qreal quietZone) {
    const qreal side = std::min(box.width(), box.height());
    // The largest square centred in the box: a 200 x 100 box gives a side of 100 starting 50 units
    // from the left.
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    painter.fillRect(square, theme::color(theme::Rol::superficie));
    // An empty code still gets its background; returning here also avoids dividing by a width of
    // 0.
    if (modules.empty()) {
        return;
    }
    const qreal inner = side - 2 * quietZone;
    // With a side of 100, a quiet zone of 8 and 21 modules, each module is 84 / 21 = 4 units.
    const qreal module = inner / modules.width;
    // One path, so neighbouring modules join without hairline seams when anti-aliased.
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (int y = 0; y < modules.width; ++y) {
        for (int x = 0; x < modules.width; ++x) {
            if (modules.isDark(x, y)) {
                path.addRect(square.left() + quietZone + x * module, square.top() + quietZone + y * module, module,
                             module);
            }
        }
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme::color(theme::Rol::sombra));
    painter.drawPath(path);
    painter.restore();
}

QImage qrImage(const QByteArray& payload, int side, QrCorrection correction) {
    const QrModules code = qrModules(payload, correction);
    if (code.empty()) {
        return {};
    }
    // Two quiet modules on each side. For 21 modules and a side of 180: 25 in all, 180 / 25 = 7
    // pixels each, so a 175 pixel image. A side below 25 still gets one pixel per module and comes
    // out larger than asked.
    const int modules = code.width + 4;
    const int px = std::max(1, side / modules);
    QImage image(modules * px, modules * px, QImage::Format_RGB32);
    image.fill(theme::color(theme::Rol::superficie));
    QPainter painter(&image);
    for (int y = 0; y < code.width; ++y) {
        for (int x = 0; x < code.width; ++x) {
            if (code.isDark(x, y)) {
                painter.fillRect((x + 2) * px, (y + 2) * px, px, px, theme::color(theme::Rol::sombra));
            }
        }
    }
    return image;
}

} // namespace korvel::ui
