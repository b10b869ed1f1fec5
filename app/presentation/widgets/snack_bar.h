#pragma once

#include <QLabel>

namespace korvel::ui {

// A floating message at the bottom of a window that goes away by itself: dark for information, green,
// amber or red for a success, a warning or an error.
class SnackBar : public QLabel {
    Q_OBJECT
public:
    enum class Kind {
        info,
        success,
        warning,
        error
    };

    // Shows `text` over `anchor`'s window for `durationMs`; returns the bar (owned by that window).
    static SnackBar* show(QWidget* anchor, const QString& text, int durationMs = 4000);
    static SnackBar* show(QWidget* anchor, const QString& text, Kind kind, int durationMs = 4000);

    Kind kind() const { return _kind; }

private:
    SnackBar(const QString& text, Kind kind, QWidget* window);

    Kind _kind;
};

} // namespace korvel::ui
