/*
 * Installs a process-wide Qt message handler that appends message texts to one mutex-guarded list.
 * All captures share that list and constructing one clears it, so they should live one at a time,
 * each restoring the handler it replaced.
 */
#include "tests/support/log_capture.h"

#include <QLoggingCategory>

namespace korvel::test {

namespace {
std::mutex mutex;
QStringList captured;
} // namespace

LogCapture::LogCapture() {
    std::lock_guard lock(mutex);
    captured.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("korvel.*.debug=true"));
    _previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(_previous);
    QLoggingCategory::setFilterRules(QString());
}

QStringList LogCapture::lines() const {
    std::lock_guard lock(mutex);
    return captured;
}

void LogCapture::handler(QtMsgType, const QMessageLogContext&, const QString& message) {
    std::lock_guard lock(mutex);
    captured.append(message);
}

} // namespace korvel::test
