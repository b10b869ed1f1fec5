#pragma once

#include "tests/support/test_paths.h"

#include <QDir>
#include <QWidget>

namespace korvel::test {

// Writes the widget's look to build/screenshots/<name>.png, for a person to look at.
inline void saveScreenshot(QWidget& widget, const QString& name) {
    QDir dir(binDir() + QStringLiteral("/../screenshots"));
    dir.mkpath(QStringLiteral("."));
    widget.grab().save(dir.filePath(name + QStringLiteral(".png")));
}

} // namespace korvel::test
