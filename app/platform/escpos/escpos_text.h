#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace korvel::platform::escpos {

// Encodes a text for the printer as Latin-1 and never fails: typographic quotes, dashes and the
// ellipsis become their plain forms, tabs become a blank, and every other character (grapheme) that
// Latin-1 cannot carry, or that the printer would take as a command (control characters), becomes one
// "?": an emoji prints as one "?" whatever code points it is made of.
// Line breaks are not handled here: callers split on them first.
QByteArray encodeText(const QString& text);

// Splits an encoded line into pieces of at most `capacity` bytes, breaking after the last blank that
// fits and cutting words longer than a piece. A line that fits is returned unchanged; blanks at a
// break are dropped. An empty line gives one empty piece.
QList<QByteArray> wrapLine(const QByteArray& line, int capacity);

// The text split into printed lines: paragraphs at "\n" (a "\r" before it is dropped), each encoded
// and wrapped to `capacity`.
QList<QByteArray> layoutText(const QString& text, int capacity);

} // namespace korvel::platform::escpos
