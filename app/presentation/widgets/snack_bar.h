#pragma once

#include <QLabel>

#include <functional>

class QPushButton;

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
    // The same with a button at the right end ("Ver pendientes"); pressing it runs `action` and closes the bar.
    static SnackBar* show(QWidget* anchor, const QString& text, Kind kind, const QString& actionText,
                          std::function<void()> action, int durationMs = 4000);

    Kind kind() const { return _kind; }
    // The action button, or null.
    QPushButton* actionButton() const { return _action; }

private:
    SnackBar(const QString& text, Kind kind, QWidget* window);

    Kind _kind;
    QPushButton* _action = nullptr;
};

} // namespace korvel::ui
