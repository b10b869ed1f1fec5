/*
 * Screens decoded codes by caller-supplied milliseconds; accept moves the repeat pause only when
 * it takes a code, and restart forgets the last code taken.
 */
#include "app/presentation/screens/scanner/scan_gate.h"

namespace korvel::ui {

void ScanGate::restart(qint64 nowMs) {
    _readyAtMs = nowMs + kReadyDelayMs;
    _lastCode.clear();
    _lastCodeAtMs = 0;
}

bool ScanGate::accept(const QString& code, qint64 nowMs) {
    if (code.isEmpty() || nowMs < _readyAtMs) {
        return false;
    }
    if (code == _lastCode && nowMs - _lastCodeAtMs < kRepeatPauseMs) {
        return false;
    }
    _lastCode = code;
    _lastCodeAtMs = nowMs;
    return true;
}

} // namespace korvel::ui
