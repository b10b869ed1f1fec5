/*
 * Turns the program's folder into the app's entry point: the constructor only works out paths,
 * then load() checks folder, library and symbol in that order, so the error text names the first
 * step that failed.
 */
#include "host/app_library.h"

#include <QDir>
#include <QFileInfo>

AppLibrary::AppLibrary(const QString& programDir) : _bundleDir(QDir(programDir).filePath(QStringLiteral("data"))) {
    // The name carries no prefix or suffix: QLibrary tries the platform's own forms, such as
    // libapp.so on Linux.
    _library.setFileName(QDir(_bundleDir).filePath(QStringLiteral("app")));
}

bool AppLibrary::load() {
    if (!QFileInfo(_bundleDir).isDir()) {
        _error =
            QStringLiteral("No se encontró la carpeta de la aplicación: %1").arg(QDir::toNativeSeparators(_bundleDir));
        return false;
    }
    if (!_library.load()) {
        _error = QStringLiteral("No se pudo cargar la aplicación desde %1 (%2)")
                     .arg(QDir::toNativeSeparators(_bundleDir), _library.errorString());
        return false;
    }
    // The cast is unchecked: the library's function must have exactly the signature of
    // KorvelAppStartFn.
    _entry = reinterpret_cast<KorvelAppStartFn>(_library.resolve(kKorvelAppEntrySymbol));
    if (_entry == nullptr) {
        // QLibrary::errorString() says only "Unknown error" here: name the symbol ourselves.
        _error = QStringLiteral("La aplicación en %1 no tiene su punto de entrada %2")
                     .arg(QDir::toNativeSeparators(_library.fileName()), QString::fromLatin1(kKorvelAppEntrySymbol));
        return false;
    }
    return true;
}
