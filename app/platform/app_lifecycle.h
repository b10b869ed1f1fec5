#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QWidget;

namespace korvel::platform {

// Tells when the application comes back to the user, so that screens and services reload what may have
// changed meanwhile. On a desktop `resumed` fires when the main window returns from minimised or hidden, or
// when the application becomes active again after at least one second inactive; a quick focus change (a
// dialog, a click on another window and back) does not count. Lives on the GUI thread.
class AppLifecycle : public QObject {
    Q_OBJECT

public:
    // Monotonic milliseconds; the steady clock unless a test gives its own.
    using Clock = std::function<qint64()>;
    static constexpr qint64 kMinimoInactivoMs = 1000;

    explicit AppLifecycle(Clock clock = {}, QObject* parent = nullptr);

    // Follows the application's state and, when given, the main window's minimised and hidden states.
    void attach(QWidget* mainWindow = nullptr);

    // What attach() feeds in; public so the rules can be driven without a window system.
    void applicationStateChanged(Qt::ApplicationState state);
    void windowHidden();
    void windowShown();

signals:
    void resumed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void away(bool hidden);
    void back();

    Clock _clock;
    QPointer<QWidget> _window;
    std::optional<qint64> _awaySince;
    bool _hidden = false;
    bool _attached = false;
};

} // namespace korvel::platform
