#pragma once

#include <QObject>

class QSocketNotifier;

// Turns a stop request from the session or the service manager (host/platform: SIGTERM, SIGINT, SIGHUP
// here, which write the clean-exit flag at once) into a Qt signal on the GUI thread, so the window closes
// the normal way.
class QuitSignals : public QObject {
    Q_OBJECT
public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

signals:
    void quitRequested();

private:
    QSocketNotifier* _notifier = nullptr;
};
