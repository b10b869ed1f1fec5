/*
 * Turns application state changes and main-window events into one away period, and emits resumed
 * when that period ends and counts. Both sources end in away() and back(), which share the start
 * time and the hidden flag. One absence may be reported several times; the first return closes it
 * and later ones find nothing to do.
 */
#include "app/platform/app_lifecycle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <chrono>

namespace korvel::platform {

AppLifecycle::AppLifecycle(Clock clock, QObject* parent) : QObject(parent), _clock(std::move(clock)) {
    if (!_clock) {
        _clock = [] {
            return static_cast<qint64>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now().time_since_epoch())
                                           .count());
        };
    }
}

void AppLifecycle::attach(QWidget* mainWindow) {
    // A later call may swap the window, but the application signal is connected once, or each
    // change would be handled twice.
    if (!_attached) {
        _attached = true;
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            connect(app, &QGuiApplication::applicationStateChanged, this,
                    [this](Qt::ApplicationState state) { applicationStateChanged(state); });
        }
    }
    if (_window) {
        _window->removeEventFilter(this);
    }
    _window = mainWindow;
    if (_window) {
        _window->installEventFilter(this);
    }
}

void AppLifecycle::applicationStateChanged(Qt::ApplicationState state) {
    switch (state) {
    case Qt::ApplicationActive:
        back();
        break;
    case Qt::ApplicationInactive:
        away(false);
        break;
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        away(true);
        break;
    }
}

void AppLifecycle::windowHidden() {
    away(true);
}

void AppLifecycle::windowShown() {
    // Shown again while the application is still inactive: the activation that follows decides.
    if (_hidden) {
        back();
    }
}

bool AppLifecycle::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _window && _window) {
        switch (event->type()) {
        case QEvent::WindowStateChange:
            if (_window->windowState().testFlag(Qt::WindowMinimized)) {
                windowHidden();
            } else {
                windowShown();
            }
            break;
        case QEvent::Hide:
            windowHidden();
            break;
        case QEvent::Show:
            if (!_window->windowState().testFlag(Qt::WindowMinimized)) {
                windowShown();
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The first report sets the start: inactive at 0 and hidden at 400 still counts from 0. Once set,
// the hidden flag stays until back() clears it.
void AppLifecycle::away(bool hidden) {
    if (!_awaySince) {
        _awaySince = _clock();
    }
    _hidden = _hidden || hidden;
}

void AppLifecycle::back() {
    if (!_awaySince) {
        return;
    }
    // Away at 5000 and back at 5600 is ignored, back at 6000 counts; a hidden period counts at any
    // length.
    const bool cuenta = _hidden || _clock() - *_awaySince >= kMinimoInactivoMs;
    // Cleared before the signal, so a slot that triggers another state change meets a closed
    // period.
    _awaySince.reset();
    _hidden = false;
    if (cuenta) {
        emit resumed();
    }
}

} // namespace korvel::platform
