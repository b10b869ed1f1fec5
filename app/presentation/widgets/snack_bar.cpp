#include "app/presentation/widgets/snack_bar.h"

#include <QTimer>

namespace korvel::ui {

namespace {
constexpr int kMargin = 16;
constexpr int kMaxWidth = 560;
} // namespace

SnackBar::SnackBar(const QString& text, QWidget* window) : QLabel(text, window) {
    setObjectName(QStringLiteral("SnackBar"));
    setWordWrap(true);
    setStyleSheet(QStringLiteral("QLabel#SnackBar { background: #1F2937; color: white; border-radius: 10px;"
                                 " padding: 12px 16px; font-size: 11pt; }"));
}

SnackBar* SnackBar::show(QWidget* anchor, const QString& text, int durationMs) {
    QWidget* window = anchor != nullptr ? anchor->window() : nullptr;
    auto* bar = new SnackBar(text, window);
    if (window != nullptr) {
        const int width = std::min(kMaxWidth, window->width() - 2 * kMargin);
        bar->setFixedWidth(std::max(width, 120));
        bar->adjustSize();
        bar->move((window->width() - bar->width()) / 2, window->height() - bar->height() - kMargin);
    } else {
        bar->setAttribute(Qt::WA_DeleteOnClose);
        bar->adjustSize();
    }
    bar->QLabel::show();
    bar->raise();
    QTimer::singleShot(durationMs, bar, &QObject::deleteLater);
    return bar;
}

} // namespace korvel::ui
