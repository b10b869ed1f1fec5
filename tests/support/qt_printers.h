#pragma once

// GoogleTest printers for Qt values, so failed expectations show texts instead of raw bytes.

#include <QByteArray>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << "bytes[" << bytes.toHex(' ').toStdString() << ']';
}
