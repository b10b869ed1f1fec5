/*
 * Environment variables decide both folders; the fallbacks are the program's own folder and the
 * current directory.
 */
#include "tests/support/test_paths.h"

#include <QCoreApplication>
#include <QDir>

namespace korvel::test {

QString binDir() {
    const QString fromEnv = qEnvironmentVariable("KORVEL_BIN_DIR");
    return fromEnv.isEmpty() ? QCoreApplication::applicationDirPath() : fromEnv;
}

QString sourceDir() {
    return qEnvironmentVariable("KORVEL_SOURCE_DIR", QDir::currentPath());
}

} // namespace korvel::test
