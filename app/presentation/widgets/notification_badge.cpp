#include "app/presentation/widgets/notification_badge.h"
#include "app/core/theme/theme_sheet.h"

namespace korvel::ui {

namespace {
constexpr int kMinSide = 16;
constexpr int kBorder = 2;
} // namespace

QString badgeText(int count) {
    if (count < 1) {
        return {};
    }
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

NotificationBadge::NotificationBadge(int count, const QColor& color, QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("NotificationBadge"));
    setAlignment(Qt::AlignCenter);
    setMinimumSize(kMinSide, kMinSide);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(
        theme::hoja("QLabel#NotificationBadge { background: %1; color: @textoInverso; border: %2px solid @superficie;"
                    " border-radius: %3px; padding: 0 4px; font-size: 10pt; font-weight: bold; }")
            .arg(color.name())
            .arg(kBorder)
            .arg(kMinSide / 2));
    setCount(count);
}

void NotificationBadge::setCount(int count) {
    _count = count;
    setText(badgeText(count));
    setVisible(count >= 1);
    adjustSize();
}

} // namespace korvel::ui
