#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace korvel::platform::escpos {

// The commands that the generator writes and the decoder understands.
enum class CommandKind {
    text,              // printable bytes (data)
    lineFeed,          // LF
    reset,             // ESC @
    codeTable,         // ESC t n
    align,             // ESC a n: 0 left, 1 centre, 2 right
    bold,              // ESC E n
    characterSize,     // GS ! n: args width, height
    font,              // ESC M n: 0 font A, 1 font B
    absolutePosition,  // ESC $ nL nH: args dots
    feedLines,         // ESC d n
    cut,               // GS V m [n]: args 0 full or 1 partial
    drawerKick,        // ESC p m t1 t2: args pin (2 or 5), on-time, off-time (units of 2 ms)
    qrModel,           // GS ( k fn 65: args model
    qrModuleSize,      // GS ( k fn 67
    qrErrorCorrection, // GS ( k fn 69: args level 0 L, 1 M, 2 Q, 3 H
    qrStore,           // GS ( k fn 80 (data: the payload)
    qrPrint,           // GS ( k fn 81
    rasterImage,       // GS v 0: args width in dots (bytes x 8), height; data: the rows
};

struct Command {
    qsizetype offset = 0;
    QByteArray raw;
    CommandKind kind = CommandKind::text;
    QList<int> args;
    QByteArray data;
};

// Splits a stream into commands, strictly: an unknown command, a parameter outside its range or a
// command cut short stops the parse. Returns the commands read; when the stream is not fully read,
// `error` receives the reason and `errorOffset` the offset of the command that stopped it.
QList<Command> parseCommands(const QByteArray& stream, QString* error = nullptr, qsizetype* errorOffset = nullptr);

} // namespace korvel::platform::escpos
