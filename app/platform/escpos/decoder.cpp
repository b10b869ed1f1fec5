/*
 * Plays a parsed ESC/POS stream against a model of the printer and collects what would appear on
 * paper. `decode` parses the whole stream first and throws on a parse error; otherwise an
 * `Interpreter` runs the commands in order. Settings such as alignment, style and code table
 * persist between commands, while text gathers in `_runs` until `endLine` turns it into a
 * `PrintedLine`. Elements that need a line of their own are refused while text is pending.
 */
#include "app/platform/escpos/decoder.h"

#include "app/platform/escpos/command_parser.h"
#include "app/platform/escpos/escpos_error.h"

#include <array>

namespace korvel::platform::escpos {

namespace {

// Upper halves of the two character tables the decoder reads.
constexpr std::array<char16_t, 128> pc437Upper = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Characters for bytes 0x80 to 0x9F, where Windows-1252 differs from Latin-1. Positions without a
// character, such as 0x81, hold 0x003F, a question mark.
constexpr std::array<char16_t, 32> windows1252Controls = {
    0x20AC, 0x003F, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x003F, 0x017D, 0x003F, 0x003F, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x003F, 0x017E, 0x0178,
};

// Both tables agree below 0x80. Byte 0xE9 reads as "é" in Windows-1252 but as "Θ" with table 0,
// which is how a missing table selection shows up.
QChar decodeByte(unsigned char value, int codeTable) {
    if (value < 0x80) {
        return QChar(value);
    }
    if (codeTable == 0) {
        return QChar(pc437Upper.at(value - 0x80));
    }
    return value < 0xA0 ? QChar(windows1252Controls.at(value - 0x80)) : QChar(value);
}

Align alignFromCode(int code) {
    return code == 1 ? Align::center : code == 2 ? Align::right : Align::left;
}

// Printer state while the commands are played.
class Interpreter {
public:
    explicit Interpreter(PaperSize paper) : _dots(paperDots(paper)) { _document.paper = paper; }

    // Good for one call per interpreter, because the document is moved out at the end.
    DecodedDocument run(const QList<Command>& commands) {
        for (const Command& command : commands) {
            // Set before playing the command so that `fail` can name its offset.
            _offset = command.offset;
            play(command);
        }
        if (!_runs.isEmpty()) {
            fail(QStringLiteral("texto sin salto de línea final"));
        }
        return std::move(_document);
    }

    [[noreturn]] void fail(const QString& message) const {
        throw EscPosError(QStringLiteral("Flujo ESC/POS no válido en el byte %1: %2").arg(_offset).arg(message));
    }

private:
    // Reads `args` by position without checking their number, relying on the parser to have filled
    // them for the kind.
    void play(const Command& command) {
        switch (command.kind) {
        case CommandKind::text:
            printText(command.data);
            break;
        case CommandKind::lineFeed:
            endLine();
            break;
        case CommandKind::reset:
            requireLineStart(QStringLiteral("reinicio"));
            resetState();
            break;
        case CommandKind::codeTable:
            _codeTable = command.args.at(0);
            break;
        case CommandKind::align:
            // Does not touch a line already begun: `printText` fixed that line's alignment at its
            // first character. Images and QR codes use the new value at once.
            _align = alignFromCode(command.args.at(0));
            break;
        case CommandKind::bold:
            _style.bold = command.args.at(0) == 1;
            break;
        case CommandKind::characterSize:
            _style.width = command.args.at(0);
            _style.height = command.args.at(1);
            break;
        case CommandKind::font:
            _style.font = command.args.at(0) == 1 ? Font::b : Font::a;
            break;
        case CommandKind::absolutePosition:
            moveTo(command.args.at(0));
            break;
        case CommandKind::feedLines:
            // Finishing the pending line uses up one of the requested lines: after text, a feed of
            // 3 gives the printed line and a `PaperFeed` of 2, and a feed of 1 gives just the
            // line.
            if (!_runs.isEmpty()) {
                endLine();
                if (command.args.at(0) > 1) {
                    _document.elements.append(PaperFeed{command.args.at(0) - 1});
                }
            } else {
                _document.elements.append(PaperFeed{command.args.at(0)});
            }
            break;
        case CommandKind::cut:
            requireLineStart(QStringLiteral("corte"));
            _document.elements.append(PaperCut{command.args.at(0) == 1});
            break;
        case CommandKind::drawerKick:
            _document.elements.append(DrawerPulse{command.args.at(0), command.args.at(1), command.args.at(2)});
            break;
        // Already validated by the parser and without effect on the decoded document.
        case CommandKind::qrModel:
            break;
        case CommandKind::qrModuleSize:
            _qrModuleSize = command.args.at(0);
            break;
        case CommandKind::qrErrorCorrection:
            _qrErrorCorrection = command.args.at(0);
            break;
        case CommandKind::qrStore:
            _qrPayload = command.data;
            break;
        case CommandKind::qrPrint:
            requireLineStart(QStringLiteral("código QR"));
            if (_qrPayload.isEmpty()) {
                fail(QStringLiteral("impresión de QR sin datos guardados"));
            }
            // The stored payload is kept after printing, so a second print command repeats the
            // symbol until new data or a reset replaces it.
            _document.elements.append(QrBlock{_align, _qrModuleSize, _qrErrorCorrection, _qrPayload});
            break;
        case CommandKind::rasterImage:
            printRaster(command);
            break;
        }
    }

    // Restores the settings to the values the members start with, and drops the stored QR data.
    // Elements already collected remain.
    void resetState() {
        _align = Align::left;
        _style = TextStyle{};
        _codeTable = 0;
        _qrModuleSize = 3;
        _qrErrorCorrection = 0;
        _qrPayload.clear();
    }

    void requireLineStart(const QString& what) const {
        if (!_runs.isEmpty()) {
            fail(QStringLiteral("%1 con una línea de texto sin terminar").arg(what));
        }
    }

    // Moves only to the right or stays in place, as text already set on the line is not
    // overprinted. The last valid position is one dot short of the paper width.
    void moveTo(int dots) {
        if (dots >= _dots) {
            fail(QStringLiteral("posición %1 fuera del papel de %2 puntos").arg(dots).arg(_dots));
        }
        if (dots < _x) {
            fail(QStringLiteral("posición %1 encima de texto ya escrito (hasta %2)").arg(dots).arg(_x));
        }
        _x = dots;
        // Tells `endLine` to leave the runs where they are, since an explicit position takes the
        // place of alignment.
        _positioned = true;
    }

    void printText(const QByteArray& data) {
        // Computed once because the style cannot change within one text command. A 12-dot cell at
        // double width advances 24 dots.
        const int advance = cellWidth(_style.font) * _style.width;
        for (char byte : data) {
            // Tested before placing a character, so a line that is exactly full stays open and its
            // own line feed does not produce an extra empty line.
            if (_x + advance > _dots) {
                endLine(); // the printer continues on the next line
            }
            if (_runs.isEmpty()) {
                _lineAlign = _align;
            }
            TextStyle style = _style;
            style.align = _lineAlign;
            // A run continues only with the same style and no gap. Three 12-dot characters from x
            // 0 end at 36, so the next one joins at `_x` 36 but starts a new run after a move to
            // 240.
            if (_runs.isEmpty() || _runs.last().style != style || _runs.last().x + runWidth(_runs.last()) != _x) {
                _runs.append(TextRun{_x, {}, style});
            }
            _runs.last().text.append(decodeByte(static_cast<unsigned char>(byte), _codeTable));
            _x += advance;
        }
    }

    // Counting characters works because `decodeByte` yields exactly one `QChar` per byte.
    static int runWidth(const TextRun& run) {
        return static_cast<int>(run.text.size()) * cellWidth(run.style.font) * run.style.width;
    }

    // Also called with no runs, which records an empty line.
    void endLine() {
        if (!_positioned && !_runs.isEmpty() && _lineAlign != Align::left) {
            // Runs are laid out from the left edge and shifted here, once the final width is
            // known. If text ends at 120 on a 384-dot line, 264 dots are free: centring shifts by
            // 132, right alignment by 264.
            const int free = _dots - _x;
            const int shift = _lineAlign == Align::center ? free / 2 : free;
            for (TextRun& run : _runs) {
                run.x += shift;
            }
        }
        _document.elements.append(PrintedLine{_runs});
        _runs.clear();
        _x = 0;
        _positioned = false;
    }

    void printRaster(const Command& command) {
        requireLineStart(QStringLiteral("imagen"));
        const int width = command.args.at(0);
        if (width > _dots) {
            fail(QStringLiteral("imagen de %1 puntos más ancha que el papel de %2").arg(width).arg(_dots));
        }
        const int free = _dots - width;
        // A 200-dot image on 384-dot paper leaves 184 free dots, so it starts at 92 when centred
        // and at 184 when aligned right.
        const int x = _align == Align::center ? free / 2 : _align == Align::right ? free : 0;
        _document.elements.append(RasterBlock{x, width, command.args.at(1), command.data});
    }

    const int _dots;
    DecodedDocument _document;
    qsizetype _offset = 0;
    Align _align = Align::left;
    // Alignment captured at the first character of the current line; `_align` may already hold the
    // value for the next one.
    Align _lineAlign = Align::left;
    TextStyle _style;
    int _codeTable = 0;
    int _qrModuleSize = 3;
    int _qrErrorCorrection = 0;
    QByteArray _qrPayload;
    QList<TextRun> _runs;
    // The dot where the next character goes, counted before any alignment shift.
    int _x = 0;
    bool _positioned = false;
};

} // namespace

Decoder::Decoder(PaperSize paper) : _paper(paper) {}

// Keeps no state between calls, because a new interpreter is built for each stream.
DecodedDocument Decoder::decode(const QByteArray& stream) const {
    QString error;
    qsizetype errorOffset = -1;
    const QList<Command> commands = parseCommands(stream, &error, &errorOffset);
    // Commands read before the error are discarded, so the caller gets either a complete document
    // or an exception.
    if (!error.isEmpty()) {
        throw EscPosError(QStringLiteral("Flujo ESC/POS no válido en el byte %1: %2").arg(errorOffset).arg(error));
    }
    return Interpreter(_paper).run(commands);
}

} // namespace korvel::platform::escpos
