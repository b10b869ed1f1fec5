#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace korvel::platform {

// A library of our own beside the app's (in its `data` folder), opened on first use, so that what only some
// screens need (the audio stack, positioning) is not loaded at start. Null when the library is not there or
// lacks the symbol; the caller then does without. The library stays loaded once opened.
QFunctionPointer simboloDeModulo(const QString& modulo, const char* simbolo);

// The files tried for `modulo` when it could not be opened; empty while it is open or not yet tried.
QStringList rutasDeModuloFaltante(const QString& modulo);

// Where the libraries are when the running binary is not in the program's folder (the tests point at the
// build's). Call before the first simboloDeModulo.
void setCarpetaDeModulos(const QString& carpeta);

} // namespace korvel::platform
