#include "app/presentation/startup/after_first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <utility>

namespace korvel::ui {

AfterFirstPaint::AfterFirstPaint(QWidget* window, QObject* owner, std::chrono::milliseconds fallback)
    : QObject(owner), _window(window) {
    // The whole application is watched: opaque children spare the window itself its paint event.
    qApp->installEventFilter(this);
    QTimer::singleShot(fallback, this, [this] { release(); });
}

void AfterFirstPaint::add(std::function<void()> work) {
    if (!_painted) {
        _work.push_back(std::move(work));
        return;
    }
    QTimer::singleShot(0, this, std::move(work));
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched->isWidgetType() && _window != nullptr &&
        static_cast<QWidget*>(watched)->window() == _window) {
        // After this frame reached the screen, not inside its paint.
        qApp->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { release(); });
    }
    return QObject::eventFilter(watched, event);
}

void AfterFirstPaint::release() {
    if (_painted) {
        return;
    }
    _painted = true;
    qApp->removeEventFilter(this);
    for (auto& work : std::exchange(_work, {})) {
        work();
    }
}

} // namespace korvel::ui
