#pragma once

#include <QString>
#include <QtGlobal>

namespace korvel::ui {

// Decides which decoded codes count: none until 800 ms after the camera started or was switched, and the
// same code again only after a pause, so one code held in front of the camera is taken once.
class ScanGate {
public:
    static constexpr qint64 kReadyDelayMs = 800;
    static constexpr qint64 kRepeatPauseMs = 1500;

    void restart(qint64 nowMs);
    bool accept(const QString& code, qint64 nowMs);

private:
    qint64 _readyAtMs = kReadyDelayMs;
    QString _lastCode;
    qint64 _lastCodeAtMs = 0;
};

} // namespace korvel::ui
