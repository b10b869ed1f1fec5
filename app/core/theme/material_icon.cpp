#include "app/core/theme/material_icon.h"

#include "app/core/theme/app_fonts.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QThread>

namespace korvel::core {

char16_t material_icon_detail::unknownMaterialIconName() {
    return 0;
}

std::optional<MaterialIcon> MaterialIcon::fromName(QStringView name) {
    const QByteArray latin = name.toLatin1();
    const auto* entry = material_icon_detail::find(std::string_view(latin.constData(), latin.size()));
    if (entry == nullptr) {
        return std::nullopt;
    }
    return MaterialIcon(RunTime{}, entry->name, entry->codepoint);
}

QPixmap MaterialIcon::pixmap(int size, const QColor& color, qreal devicePixelRatio) const {
    const int side = std::max(1, qRound(size * devicePixelRatio));
    // Screens redraw the same icons on every refresh: keep the drawn ones (GUI thread only, as the cache is).
    const bool cacheable = QCoreApplication::instance() && QThread::currentThread() == qApp->thread();
    const QString clave = QStringLiteral("mi:%1:%2:%3:%4")
                              .arg(static_cast<int>(_codepoint))
                              .arg(side)
                              .arg(color.rgba())
                              .arg(devicePixelRatio);
    if (QPixmap guardado; cacheable && QPixmapCache::find(clave, &guardado)) {
        return guardado;
    }
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        paint(painter, QRectF(0, 0, side, side), color);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    if (cacheable) {
        QPixmapCache::insert(clave, pixmap);
    }
    return pixmap;
}

QIcon MaterialIcon::icon(int size, const QColor& color) const {
    QIcon icon;
    icon.addPixmap(pixmap(size, color, 1.0));
    icon.addPixmap(pixmap(size, color, 2.0));
    return icon;
}

void MaterialIcon::paint(QPainter& painter, const QRectF& box, const QColor& color) const {
    const int side = std::max(1, qRound(std::min(box.width(), box.height())));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(AppFonts::iconFont(side));
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, glyph());
    painter.restore();
}

} // namespace korvel::core
