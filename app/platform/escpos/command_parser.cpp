/*
 * Turns a raw ESC/POS byte stream into a list of commands with their offset, raw bytes, arguments
 * and data. The loop in `run` calls `readCommand`, which looks at the first byte and hands ESC and
 * GS sequences to their own readers. A reader checks with `need` that the bytes are there,
 * validates them and ends in `make` or `fail`. `make` moves the position past the command, while
 * `fail` leaves `_start` on the offending one so that its offset can be reported. Parameters
 * accepted both as a number and as an ASCII digit come out as the plain number.
 */
#include "app/platform/escpos/command_parser.h"

#include "app/platform/escpos/escpos_commands.h"

#include <optional>

namespace korvel::platform::escpos {

namespace {

using namespace bytes;

// Bytes from 0x80 up count as text because their meaning depends on the character table, which the
// parser does not track. The parameter is unsigned since a signed char would make those bytes
// negative and fail the first test.
bool isTextByte(unsigned char value) {
    return value >= 0x20 && value != 0x7F;
}

QString hexByte(unsigned char value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// Reads one command at a time; `fail` records the first problem and stops the parse.
class Parser {
public:
    explicit Parser(const QByteArray& stream) : _stream(stream) {}

    // Ends because a successful read consumes at least one byte and a failed one sets `_error`.
    // Commands read before the failure are kept.
    QList<Command> run() {
        QList<Command> commands;
        while (_position < _stream.size() && _error.isEmpty()) {
            if (std::optional<Command> next = readCommand()) {
                commands.append(*next);
            }
        }
        return commands;
    }

    const QString& error() const { return _error; }
    // Meaningful after a failure only: `_start` still points at the first byte of the command that
    // stopped the parse.
    qsizetype errorOffset() const { return _start; }

private:
    // The cast keeps bytes from 0x80 up in the range 128 to 255. The index is not checked here, so
    // callers go through `need` first.
    int byteAt(qsizetype index) const { return static_cast<unsigned char>(_stream.at(index)); }

    // `count` is the length of the whole command measured from `_start`, prefix included, not the
    // number of bytes still to read.
    bool need(qsizetype count) {
        if (_start + count > _stream.size()) {
            _error = QStringLiteral("comando incompleto al final del flujo");
            return false;
        }
        return true;
    }

    std::optional<Command> fail(const QString& message) {
        _error = message;
        return std::nullopt;
    }

    // The one place that advances `_position`, so `length` has to cover the whole command or its
    // tail would be read as the next one.
    Command make(qsizetype length, CommandKind kind, QList<int> args = {}, QByteArray data = {}) {
        Command command{_start, _stream.mid(_start, length), kind, std::move(args), std::move(data)};
        _position = _start + length;
        return command;
    }

    std::optional<Command> readCommand() {
        _start = _position;
        const int first = byteAt(_start);
        if (isTextByte(static_cast<unsigned char>(first))) {
            qsizetype end = _start;
            // Takes the longest stretch of text bytes, so neighbouring characters form one command
            // until a control byte or the end.
            while (end < _stream.size() && isTextByte(static_cast<unsigned char>(_stream.at(end)))) {
                ++end;
            }
            return make(end - _start, CommandKind::text, {}, _stream.mid(_start, end - _start));
        }
        if (first == LF) {
            return make(1, CommandKind::lineFeed);
        }
        if (first == ESC) {
            return readEsc();
        }
        if (first == GS) {
            return readGs();
        }
        return fail(QStringLiteral("byte de control desconocido %1").arg(hexByte(static_cast<unsigned char>(first))));
    }

    std::optional<Command> readEsc() {
        if (!need(2)) {
            return std::nullopt;
        }
        const int code = byteAt(_start + 1);
        switch (code) {
        case '@':
            return make(2, CommandKind::reset);
        case 't':
            return oneParameter(CommandKind::codeTable, {0, 16});
        case 'a':
            return oneParameter(CommandKind::align, {0, 1, 2, 48, 49, 50});
        case 'E':
            return oneParameter(CommandKind::bold, {0, 1});
        case 'M':
            return oneParameter(CommandKind::font, {0, 1, 48, 49});
        case 'd':
            if (!need(3)) {
                return std::nullopt;
            }
            return make(3, CommandKind::feedLines, {byteAt(_start + 2)});
        case '$':
            if (!need(4)) {
                return std::nullopt;
            }
            // Low byte first: 2C 01 gives 44 + 256 * 1 = 300 dots.
            return make(4, CommandKind::absolutePosition, {byteAt(_start + 2) + 256 * byteAt(_start + 3)});
        case 'p': {
            if (!need(5)) {
                return std::nullopt;
            }
            // The remainder folds the digits '0' (48) and '1' (49) onto 0 and 1; a value of 50
            // gives 2 and is refused.
            const int connector = byteAt(_start + 2) % 48;
            if (connector > 1) {
                return fail(QStringLiteral("ESC p con conector %1 fuera de rango").arg(byteAt(_start + 2)));
            }
            return make(5, CommandKind::drawerKick, {connector == 0 ? 2 : 5, byteAt(_start + 3), byteAt(_start + 4)});
        }
        default:
            return fail(QStringLiteral("comando desconocido ESC %1").arg(hexByte(static_cast<unsigned char>(code))));
        }
    }

    std::optional<Command> readGs() {
        if (!need(2)) {
            return std::nullopt;
        }
        const int code = byteAt(_start + 1);
        switch (code) {
        case '!': {
            if (!need(3)) {
                return std::nullopt;
            }
            const int value = byteAt(_start + 2);
            // The high four bits hold the width and the low four the height, both less one. 0x11
            // gives 2 x 2 and 0x70 gives 8 x 1, while 0x80 is refused because 8 is above 7.
            if ((value >> 4) > 7 || (value & 0x0F) > 7) {
                return fail(QStringLiteral("GS ! con tamaño %1 fuera de rango")
                                .arg(hexByte(static_cast<unsigned char>(value))));
            }
            return make(3, CommandKind::characterSize, {(value >> 4) + 1, (value & 0x0F) + 1});
        }
        case 'V':
            return readCut();
        case '(':
            return readQr();
        case 'v':
            return readRaster();
        default:
            return fail(QStringLiteral("comando desconocido GS %1").arg(hexByte(static_cast<unsigned char>(code))));
        }
    }

    // Handles the ESC commands with a single parameter from a fixed list. The list is matched
    // against the raw byte, so a command takes ASCII digits only if its list names them: 49 is
    // valid for ESC a but not for ESC E.
    std::optional<Command> oneParameter(CommandKind kind, std::initializer_list<int> allowed) {
        if (!need(3)) {
            return std::nullopt;
        }
        const int value = byteAt(_start + 2);
        for (int candidate : allowed) {
            if (candidate == value) {
                // Folds '0', '1' and '2' (48 to 50) onto 0 to 2; smaller values such as code table
                // 16 pass unchanged.
                return make(3, kind, {value >= 48 ? value - 48 : value});
            }
        }
        return fail(QStringLiteral("ESC %1 con parámetro %2 fuera de rango").arg(QChar(byteAt(_start + 1))).arg(value));
    }

    std::optional<Command> readCut() {
        if (!need(3)) {
            return std::nullopt;
        }
        const int mode = byteAt(_start + 2);
        if (mode == 0 || mode == 48 || mode == 1 || mode == 49) {
            return make(3, CommandKind::cut, {mode % 48});
        }
        // These modes carry a fourth byte, which must be present but is kept in `raw` only. 65
        // becomes 0 (full) and 66 becomes 1 (partial).
        if (mode == 65 || mode == 66) {
            if (!need(4)) {
                return std::nullopt;
            }
            return make(4, CommandKind::cut, {mode - 65});
        }
        return fail(QStringLiteral("GS V con modo %1 fuera de rango").arg(mode));
    }

    std::optional<Command> readQr() {
        // Seven bytes are the shortest form: GS, (, k, two length bytes, cn and fn.
        if (!need(7)) {
            return std::nullopt;
        }
        if (byteAt(_start + 2) != 'k' || byteAt(_start + 5) != 49) {
            return fail(QStringLiteral("GS ( solo se admite para códigos QR (GS ( k, cn 49)"));
        }
        const qsizetype parameterLength = byteAt(_start + 3) + 256 * byteAt(_start + 4);
        // The declared length counts cn and fn themselves, so anything below 2 would make the
        // parameter size below negative.
        if (parameterLength < 2) {
            return fail(QStringLiteral("GS ( k con longitud %1 demasiado corta").arg(parameterLength));
        }
        // Storing a 10-byte payload declares 13 (cn, fn, a '0' and the payload), so the command
        // takes 18 bytes and `parameters` holds 11.
        const qsizetype length = 5 + parameterLength;
        if (!need(length)) {
            return std::nullopt;
        }
        const int function = byteAt(_start + 6);
        const QByteArray parameters = _stream.mid(_start + 7, parameterLength - 2);
        auto expectLength = [&](qsizetype expected) { return parameters.size() == expected; };
        // The case labels are the byte constants of the protocol, not the `CommandKind` values
        // that share some of their names.
        switch (function) {
        case qrSelectModel:
            // The length test comes first so that `at(0)` is not reached with empty parameters;
            // the cases below rely on the same order.
            if (!expectLength(2) || (parameters.at(0) != '1' && parameters.at(0) != '2')) {
                return fail(QStringLiteral("modelo de QR no válido"));
            }
            return make(length, CommandKind::qrModel, {parameters.at(0) - '0'});
        case qrModuleSize:
            if (!expectLength(1) || parameters.at(0) < 1 || parameters.at(0) > 16) {
                return fail(QStringLiteral("tamaño de módulo de QR no válido"));
            }
            return make(length, CommandKind::qrModuleSize, {parameters.at(0)});
        case qrErrorCorrection:
            if (!expectLength(1) || parameters.at(0) < '0' || parameters.at(0) > '3') {
                return fail(QStringLiteral("nivel de corrección de QR no válido"));
            }
            return make(length, CommandKind::qrErrorCorrection, {parameters.at(0) - '0'});
        case qrStore:
            // A '0' must precede the payload, and at least one payload byte must follow it. That
            // leading byte is dropped from `data`.
            if (parameters.isEmpty() || parameters.at(0) != '0' || parameters.size() < 2) {
                return fail(QStringLiteral("datos de QR no válidos"));
            }
            return make(length, CommandKind::qrStore, {}, parameters.mid(1));
        case qrPrint:
            if (!expectLength(1) || parameters.at(0) != '0') {
                return fail(QStringLiteral("impresión de QR no válida"));
            }
            return make(length, CommandKind::qrPrint);
        default:
            return fail(QStringLiteral("función de QR %1 desconocida").arg(function));
        }
    }

    std::optional<Command> readRaster() {
        if (!need(8)) {
            return std::nullopt;
        }
        if (byteAt(_start + 2) != '0') {
            return fail(QStringLiteral("GS v solo se admite como GS v 0"));
        }
        const int mode = byteAt(_start + 3) % 48;
        if (mode != 0) {
            return fail(QStringLiteral("GS v 0 con densidad %1 no admitida").arg(mode));
        }
        const int rowBytes = byteAt(_start + 4) + 256 * byteAt(_start + 5);
        const int height = byteAt(_start + 6) + 256 * byteAt(_start + 7);
        // Widened before multiplying, since both factors can reach 65535 and their product does
        // not fit in a 32-bit int.
        const qsizetype dataLength = static_cast<qsizetype>(rowBytes) * height;
        if (!need(8 + dataLength)) {
            return std::nullopt;
        }
        // The width is sent in bytes and reported in dots: 48 bytes by 120 rows gives 384 x 120
        // with 5760 data bytes.
        return make(8 + dataLength, CommandKind::rasterImage, {rowBytes * 8, height},
                    _stream.mid(_start + 8, dataLength));
    }

    // Held by reference, so the stream must outlive the parser.
    const QByteArray& _stream;
    qsizetype _position = 0;
    qsizetype _start = 0;
    QString _error;
};

} // namespace

// Both output pointers may be null. On success `error` receives an empty string and `errorOffset`
// receives -1.
QList<Command> parseCommands(const QByteArray& stream, QString* error, qsizetype* errorOffset) {
    Parser parser(stream);
    QList<Command> commands = parser.run();
    if (error != nullptr) {
        *error = parser.error();
    }
    if (errorOffset != nullptr) {
        *errorOffset = parser.error().isEmpty() ? -1 : parser.errorOffset();
    }
    return commands;
}

} // namespace korvel::platform::escpos
