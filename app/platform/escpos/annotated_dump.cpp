/*
 * Turns an ESC/POS byte stream into a readable listing, one line per parsed command with its
 * offset, raw bytes and meaning. When parsing stops at an error, the commands read so far are
 * still listed, followed by the error and the start of the unread bytes.
 */
#include "app/platform/escpos/annotated_dump.h"

#include "app/platform/escpos/command_parser.h"

namespace korvel::platform::escpos {

namespace {

constexpr qsizetype shownBytes = 12;

// Cuts after `limit` bytes and then gives the full size: 40 bytes with a limit of 12 show 12 pairs
// and " ... (40 bytes)".
QString hex(const QByteArray& bytes, qsizetype limit) {
    QString text = QString::fromLatin1(bytes.left(limit).toHex(' ').toUpper());
    if (bytes.size() > limit) {
        text += QStringLiteral(" ... (%1 bytes)").arg(bytes.size());
    }
    return text;
}

// Latin-1 gives one character per byte, so bytes above 0x7F may look different here from what the
// selected character table prints.
QString quoted(const QByteArray& text) {
    return u'"' + QString::fromLatin1(text) + u'"';
}

QString describe(const Command& command) {
    const auto arg = [&command](qsizetype index) { return command.args.value(index); };
    switch (command.kind) {
    case CommandKind::text:
        return quoted(command.data);
    case CommandKind::lineFeed:
        return QStringLiteral("LF");
    case CommandKind::reset:
        return QStringLiteral("ESC @  reset");
    case CommandKind::codeTable:
        // Only table 16 is named Windows Latin-1; any other number is labelled PC437.
        return QStringLiteral("ESC t %1  character table %2")
            .arg(arg(0))
            .arg(arg(0) == 16 ? QStringLiteral("Windows Latin-1") : QStringLiteral("PC437"));
    case CommandKind::align: {
        static const char* names[] = {"left", "centre", "right"};
        return QStringLiteral("ESC a %1  align %2").arg(arg(0)).arg(QLatin1String(names[arg(0)]));
    }
    case CommandKind::bold:
        return QStringLiteral("ESC E %1  bold %2")
            .arg(arg(0))
            .arg(arg(0) == 1 ? QStringLiteral("on") : QStringLiteral("off"));
    case CommandKind::characterSize:
        return QStringLiteral("GS !  size %1x%2 (width x height)").arg(arg(0)).arg(arg(1));
    case CommandKind::font:
        return QStringLiteral("ESC M %1  font %2")
            .arg(arg(0))
            .arg(arg(0) == 1 ? QStringLiteral("B") : QStringLiteral("A"));
    case CommandKind::absolutePosition:
        return QStringLiteral("ESC $  position %1 dots").arg(arg(0));
    case CommandKind::feedLines:
        return QStringLiteral("ESC d %1  feed %1 lines").arg(arg(0));
    case CommandKind::cut:
        return arg(0) == 1 ? QStringLiteral("GS V  partial cut") : QStringLiteral("GS V  full cut");
    // The pulse times are counted in steps of 2 ms, so an argument of 25 reads as 50 ms.
    case CommandKind::drawerKick:
        return QStringLiteral("ESC p  drawer kick pin %1, on %2 ms, off %3 ms")
            .arg(arg(0))
            .arg(arg(1) * 2)
            .arg(arg(2) * 2);
    case CommandKind::qrModel:
        return QStringLiteral("GS ( k  QR model %1").arg(arg(0));
    case CommandKind::qrModuleSize:
        return QStringLiteral("GS ( k  QR module %1 dots").arg(arg(0));
    case CommandKind::qrErrorCorrection:
        // The level is an index into the letters: 0 gives L, 1 gives M, 2 gives Q and 3 gives H.
        return QStringLiteral("GS ( k  QR error correction %1").arg(QChar(u"LMQH"[arg(0)]));
    case CommandKind::qrStore:
        return QStringLiteral("GS ( k  QR data ") + quoted(command.data);
    case CommandKind::qrPrint:
        return QStringLiteral("GS ( k  QR print");
    case CommandKind::rasterImage:
        return QStringLiteral("GS v 0  raster image %1x%2 dots").arg(arg(0)).arg(arg(1));
    }
    return {};
}

} // namespace

QString annotatedDump(const QByteArray& stream) {
    QString error;
    qsizetype errorOffset = -1;
    const QList<Command> commands = parseCommands(stream, &error, &errorOffset);
    QString dump;
    for (const Command& command : commands) {
        // Text already appears quoted in the description, so its bytes are only counted; 0 marks
        // that case.
        const qsizetype limit = command.kind == CommandKind::text ? 0 : shownBytes;
        QString bytes = limit == 0 ? QStringLiteral("(%1 bytes)").arg(command.raw.size()) : hex(command.raw, limit);
        // Offset 26 prints as "001a". The byte column is padded to 24 characters, and longer dumps
        // push the description right: 12 bytes take 35. The description is filled in last so that
        // a "%1" inside printed text is not taken for a placeholder.
        dump += QStringLiteral("%1  %2  %3\n")
                    .arg(command.offset, 4, 16, QLatin1Char('0'))
                    .arg(bytes, -24)
                    .arg(describe(command));
    }
    // errorOffset is used only when there is an error text. Up to 64 of the remaining bytes are
    // shown, more than for a command, to help find where the stream went wrong.
    if (!error.isEmpty()) {
        dump += QStringLiteral("%1  !! %2\n").arg(errorOffset, 4, 16, QLatin1Char('0')).arg(error);
        dump += QStringLiteral("      rest: %1\n").arg(hex(stream.mid(errorOffset), 64));
    }
    return dump;
}

} // namespace korvel::platform::escpos
