#pragma once

#include <QByteArray>
#include <QString>

namespace korvel::platform::escpos {

// One line per command: offset, bytes in hexadecimal (long data shortened) and what the command does,
// e.g. `0005  1B 61 01   ESC a 1  align centre`. A stream that does not parse is dumped up to the
// problem, followed by the reason and the rest of the bytes. Never throws.
QString annotatedDump(const QByteArray& stream);

} // namespace korvel::platform::escpos
