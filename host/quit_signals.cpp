/*
 * Watches for the session's end as long as the object lives and emits quitRequested when the
 * descriptor turns readable; a negative descriptor means no notifier and no signal.
 */
#include "host/quit_signals.h"

#include "host/platform/host_platform.h"

#include <QSocketNotifier>

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
    const int descriptor = korvel::host::watchSessionEnd();
    if (descriptor < 0) {
        return;
    }
    _notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, [this] {
        korvel::host::takeSessionEndRequest();
        emit quitRequested();
    });
}

QuitSignals::~QuitSignals() {
    korvel::host::stopWatchingSessionEnd();
}
