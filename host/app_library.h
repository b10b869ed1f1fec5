#pragma once

#include "app/app_entry.h"

#include <QLibrary>
#include <QString>

// Finds the app library in the bundle folder "data" beside the program and resolves its entry point.
class AppLibrary {
public:
    explicit AppLibrary(const QString& programDir);

    // Loads the library; on failure errorText() says what is missing, in words for the person at the counter.
    bool load();
    KorvelAppStartFn entryPoint() const { return _entry; }
    QString errorText() const { return _error; }
    QString path() const { return _library.fileName(); }

private:
    QString _bundleDir;
    QLibrary _library;
    KorvelAppStartFn _entry = nullptr;
    QString _error;
};
