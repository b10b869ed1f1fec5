#pragma once

#include <QLabel>

namespace korvel::ui {

// A floating dark message at the bottom of a window that goes away by itself.
class SnackBar : public QLabel {
    Q_OBJECT
public:
    // Shows `text` over `anchor`'s window for `durationMs`; returns the bar (owned by that window).
    static SnackBar* show(QWidget* anchor, const QString& text, int durationMs = 4000);

private:
    SnackBar(const QString& text, QWidget* window);
};

} // namespace korvel::ui
