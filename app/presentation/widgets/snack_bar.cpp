#include "app/presentation/widgets/snack_bar.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_sheet.h"

#include <QPushButton>
#include <QTimer>

namespace korvel::ui {

namespace {
constexpr int kMargin = 16;
constexpr int kMaxWidth = 560;

QColor background(SnackBar::Kind kind) {
    switch (kind) {
    case SnackBar::Kind::success:
        return core::brand::success;
    case SnackBar::Kind::warning:
        return core::brand::warning;
    case SnackBar::Kind::error:
        return core::brand::danger;
    case SnackBar::Kind::info:
        break;
    }
    return core::brand::snackBackground;
}
} // namespace

SnackBar::SnackBar(const QString& text, Kind kind, QWidget* window) : QLabel(text, window), _kind(kind) {
    setObjectName(QStringLiteral("SnackBar"));
    setWordWrap(true);
    setStyleSheet(theme::hoja("QLabel#SnackBar { background: %1; color: @textoInverso; border-radius: 10px;"
                              " padding: 12px 16px; font-size: 14px; font-weight: 500; }")
                      .arg(background(kind).name()));
}

SnackBar* SnackBar::show(QWidget* anchor, const QString& text, int durationMs) {
    return show(anchor, text, Kind::info, durationMs);
}

SnackBar* SnackBar::show(QWidget* anchor, const QString& text, Kind kind, int durationMs) {
    return show(anchor, text, kind, QString(), {}, durationMs);
}

SnackBar* SnackBar::show(QWidget* anchor, const QString& text, Kind kind, const QString& actionText,
                         std::function<void()> action, int durationMs) {
    QWidget* window = anchor != nullptr ? anchor->window() : nullptr;
    auto* bar = new SnackBar(text, kind, window);
    if (!actionText.isEmpty()) {
        bar->_action = new QPushButton(actionText, bar);
        bar->_action->setObjectName(QStringLiteral("SnackBarAction"));
        bar->_action->setCursor(Qt::PointingHandCursor);
        bar->_action->setStyleSheet(
            theme::hoja("QPushButton#SnackBarAction { background: transparent; color: @textoInverso;"
                        " border: none; font-weight: 700; padding: 4px 8px; }"));
        bar->_action->adjustSize();
        bar->setContentsMargins(0, 0, bar->_action->width() + 8, 0);
        QObject::connect(bar->_action, &QPushButton::clicked, bar, [bar, action = std::move(action)] {
            if (action) {
                action();
            }
            bar->deleteLater();
        });
    }
    if (window != nullptr) {
        const int width = std::min(kMaxWidth, window->width() - 2 * kMargin);
        bar->setFixedWidth(std::max(width, 120));
        bar->adjustSize();
        bar->move((window->width() - bar->width()) / 2, window->height() - bar->height() - kMargin);
    } else {
        bar->setAttribute(Qt::WA_DeleteOnClose);
        bar->adjustSize();
    }
    if (bar->_action != nullptr) {
        bar->_action->move(bar->width() - bar->_action->width() - 8, (bar->height() - bar->_action->height()) / 2);
    }
    bar->QLabel::show();
    bar->raise();
    QTimer::singleShot(durationMs, bar, &QObject::deleteLater);
    return bar;
}

} // namespace korvel::ui
