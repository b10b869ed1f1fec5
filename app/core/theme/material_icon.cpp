#include "app/core/theme/material_icon.h"

#include "app/core/theme/app_fonts.h"

#include <QCoreApplication>
#include <QFile>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QRawFont>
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

namespace {

// The icon font straight from its file, for the GUI thread (a raw font is not shared between threads; other
// threads draw through the font database). Going through the database would let fontconfig pick the system's
// WOFF2 copy of the same family, whose decompression cost ~5 ms before the first screen could paint. Never
// freed: a font engine released after the application object is gone would crash the exit.
const QRawFont* iconRawFont() {
    if (QCoreApplication::instance() == nullptr || QThread::currentThread() != qApp->thread()) {
        return nullptr;
    }
    static const QRawFont* font = [] {
        const QString path = AppFonts::iconFontFile();
        if (path.isEmpty()) {
            return new QRawFont();
        }
        // Mapped rather than read: the font reads only the tables and glyphs it draws, not the whole file. The
        // mapping lives as long as the raw font (the process).
        static QFile* file = new QFile(path);
        const qint64 size = file->size();
        uchar* mapped = file->open(QIODevice::ReadOnly) && size > 0 ? file->map(0, size) : nullptr;
        if (mapped == nullptr) {
            return new QRawFont(path, 64);
        }
        return new QRawFont(QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size), 64);
    }();
    return font;
}

// The icon font at one pixel size, made once per size: a raw font set to another size is a new font engine with a
// glyph cache of its own, which every paint would otherwise make and drop (memory mapped and unmapped each time).
// GUI thread only, never freed, as the raw font itself.
const QRawFont* iconRawFont(int pixelSize) {
    const QRawFont* raw = iconRawFont();
    if (raw == nullptr || !raw->isValid()) {
        return nullptr;
    }
    static auto* sized = new QHash<int, const QRawFont*>();
    auto it = sized->constFind(pixelSize);
    if (it == sized->cend()) {
        auto* font = new QRawFont(*raw);
        font->setPixelSize(pixelSize);
        it = sized->insert(pixelSize, font);
    }
    return *it;
}

} // namespace

void MaterialIcon::paint(QPainter& painter, const QRectF& box, const QColor& color) const {
    const int side = std::max(1, qRound(std::min(box.width(), box.height())));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(color);
    if (const QRawFont* sized = iconRawFont(side)) {
        const QRawFont& font = *sized;
        const QString text = glyph();
        const QList<quint32> glyphs = font.glyphIndexesForString(text);
        if (!glyphs.isEmpty() && glyphs.front() != 0) {
            const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
            // Centred the way drawText(AlignCenter) centres a line: its advance across, ascent plus descent down.
            const QPointF origin(box.center().x() - advances.front().x() / 2,
                                 box.center().y() + (font.ascent() - font.descent()) / 2);
            QGlyphRun run;
            run.setRawFont(font);
            run.setGlyphIndexes({glyphs.front()});
            run.setPositions({QPointF(0, 0)});
            painter.drawGlyphRun(origin, run);
            painter.restore();
            return;
        }
    }
    painter.setFont(AppFonts::iconFont(side));
    painter.drawText(box, Qt::AlignCenter, glyph());
    painter.restore();
}

} // namespace korvel::core
