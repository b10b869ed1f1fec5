/*
 * Paints a rounded square button by hand and keeps an optional badge pinned to its top right
 * corner. Clicks, focus and the pressed state come from QAbstractButton, and paintEvent turns the
 * last two into border and fill colours. The badge is placed at construction and again on each
 * resize.
 */
#include "app/presentation/widgets/icon_btn.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/widgets/notification_badge.h"

#include <QPainter>
#include <QPainterPath>

namespace korvel::ui {

namespace {
constexpr double kRadius = 14;
constexpr int kIconSize = 22;
constexpr int kBadgeInset = 4;
} // namespace

IconBtn::IconBtn(const QIcon& icon, std::function<void()> onTap, const QString& tooltip, NotificationBadge* badge,
                 int size, QWidget* parent)
    : QAbstractButton(parent), _badge(badge) {
    setObjectName(QStringLiteral("IconBtn"));
    setFixedSize(size, size);
    setIcon(icon);
    setIconSize(QSize(kIconSize, kIconSize));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    if (!tooltip.isEmpty()) {
        setToolTip(tooltip);
        setAccessibleName(tooltip);
    }
    if (_badge != nullptr) {
        // From here the button owns the badge and deletes it with itself.
        _badge->setParent(this);
        placeBadge();
    }
    if (onTap) {
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    }
}

void IconBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px border on pixel centres; on whole coordinates
    // antialiasing would smear it over two rows.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath square;
    square.addRoundedRect(box, kRadius, kRadius);
    painter.fillPath(square, isDown() ? core::brand::pageBackground : theme::color(theme::Rol::superficie));
    painter.setPen(QPen(hasFocus() ? core::brand::primaryLight : core::brand::hairline, 1));
    painter.drawPath(square);
    const QRect iconBox(QPoint(0, 0), iconSize());
    icon().paint(&painter, iconBox.translated(rect().center() - iconBox.center()));
}

void IconBtn::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    placeBadge();
}

void IconBtn::placeBadge() {
    if (_badge == nullptr) {
        return;
    }
    _badge->adjustSize();
    // A 16 px wide badge on a 44 px button lands at x = 44 - 4 - 16 = 24.
    _badge->move(width() - kBadgeInset - _badge->width(), kBadgeInset);
    _badge->raise();
}

} // namespace korvel::ui
