/*
 * Paints a rounded tile in layers: a gradient, a highlight and then the initials with a shadow.
 * When an image address is given, a child widget covering the same square shows the picture above
 * what is painted here. The constructor fixes the size and the text, so painting only reads stored
 * options and fills in defaults for those left unset.
 */
#include "app/presentation/widgets/gradient_thumb.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/widgets/korvel_cached_image.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace korvel::ui {

namespace {
QGradientStops defaultStops() {
    return {{0.0, core::brand::primaryLight}, {1.0, core::brand::primary}};
}
} // namespace

// A given text is used as it is, even when empty; only a missing one falls back to the initials of
// the name.
GradientThumb::GradientThumb(const QString& name, double size, const Options& options, QWidget* parent)
    : QWidget(parent), _initials(options.text ? *options.text : initialsOf(name)), _size(size), _options(options) {
    setObjectName(QStringLiteral("GradientThumb"));
    const int side = static_cast<int>(std::lround(size));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TranslucentBackground);
    if (!_options.imageUrl.isEmpty()) {
        // The initials stay visible while the picture loads or when it fails.
        KorvelCachedImage::Options image;
        image.fit = KorvelCachedImage::Fit::cover;
        image.gaplessPlayback = true;
        // The same cap as in paintEvent, so the picture's corners match the tile's: size 40 with
        // radius 30 gives 20, a circle.
        image.cornerRadius = std::min(_options.radius, size / 2);
        image.width = size;
        image.height = size;
        image.errorBuilder = [](const QString&) -> QWidget* { return nullptr; };
        _image = new KorvelCachedImage(_options.imageUrl, image, this);
        _image->setGeometry(rect());
    }
}

GradientThumb::GradientThumb(const QString& name, double size, QWidget* parent)
    : GradientThumb(name, size, Options{}, parent) {}

// Takes the first character of at most two words: "pan de maiz" gives "PD", and a blank name gives
// "?".
QString GradientThumb::initialsOf(const QString& name) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        return QStringLiteral("?");
    }
    QString initials;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, words.size()); ++i) {
        // Empty parts were skipped in the split, so each word has a first character.
        initials += words[i].front();
    }
    return initials.toUpper();
}

void GradientThumb::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const double radius = std::min(_options.radius, box.width() / 2);
    QPainterPath tile;
    tile.addRoundedRect(box, radius, radius);

    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setStops(_options.gradient.value_or(defaultStops()));
    painter.fillPath(tile, fill);

    // A soft highlight towards the upper right.
    const QPointF centre(box.center().x() + 0.4 * box.width() / 2, box.center().y() - 0.4 * box.height() / 2);
    // On a 100 px tile the centre is at (70, 30) and the radius is 40. The outer stop is fully
    // faded, so filling the whole tile adds nothing beyond that circle.
    QRadialGradient highlight(centre, 0.8 * box.width() / 2);
    highlight.setColorAt(0.0, theme::color(theme::Rol::textoInverso, 46));
    highlight.setColorAt(1.0, theme::color(theme::Rol::textoInverso, 0));
    painter.fillPath(tile, highlight);

    QFont font = this->font();
    // Without a set size the text is 0.32 of the side: 40 gives 12.8, rounded to 13. The floor of
    // 1 is there because Qt refuses a pixel size of zero or less.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(_options.fontSize.value_or(0.32 * _size)))));
    font.setWeight(QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -1);
    painter.setFont(font);
    // The shadow goes first, one pixel lower, so the initials drawn next cover all but its lower
    // edge.
    painter.setPen(theme::color(theme::Rol::sombra, 40));
    painter.drawText(box.translated(0, 1), Qt::AlignCenter, _initials);
    painter.setPen(theme::color(theme::Rol::textoInverso));
    painter.drawText(box, Qt::AlignCenter, _initials);
}

} // namespace korvel::ui
