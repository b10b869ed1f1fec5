/*
 * Builds the ESC/POS bytes for lines, rows, QR codes, images and paper control. Text and rows go
 * through layoutText for encoding and wrapping, then each printed line is put together with its
 * own position and style codes before it joins the output. Images are reduced to the paper and
 * packed one bit per dot, while a QR code is sent as its payload and drawn by the printer. The
 * object holds nothing but the paper size, so its operations can be called in any order; bad
 * widths and unprintable payloads or images are thrown as EscPosError.
 */
#include "app/platform/escpos/generator.h"

#include "app/platform/escpos/escpos_commands.h"
#include "app/platform/escpos/escpos_error.h"
#include "app/platform/escpos/escpos_text.h"
#include "app/platform/modules/codigo_qr.h"

#include <QImage>
#include <QVarLengthArray>

#include <algorithm>
#include <memory>

namespace korvel::platform::escpos {

namespace {

using namespace bytes;

// One printed line is put together in a stack buffer and added to the document with a single append:
// appending a few bytes at a time to a QByteArray costs more than writing them.
using LineBuffer = QVarLengthArray<char, 256>;

void appendCommand(LineBuffer& out, std::initializer_list<int> values) {
    for (int value : values) {
        out.append(static_cast<char>(value));
    }
}

void appendCommand(QByteArray& out, std::initializer_list<int> values) {
    LineBuffer bytes;
    appendCommand(bytes, values);
    out.append(bytes.constData(), bytes.size());
}

QByteArray command(std::initializer_list<int> values) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(values.size()));
    appendCommand(out, values);
    return out;
}

int alignCode(Align align) {
    switch (align) {
    case Align::left:
        return 0;
    case Align::center:
        return 1;
    case Align::right:
        return 2;
    }
    return 0;
}

// Brings an out-of-range multiplier to the nearest supported one instead of refusing it: 0 becomes
// 1 and 5 becomes 2.
int multiplier(int value) {
    return std::clamp(value, 1, 2);
}

// Bold, character size and font: the part of a style that applies inside a line.
void appendCharacterStyle(LineBuffer& out, const TextStyle& style) {
    // Width minus one goes in the high four bits and height minus one in the low four: double
    // width alone gives 0x10, double height alone 0x01, both 0x11.
    const int size = ((multiplier(style.width) - 1) << 4) | (multiplier(style.height) - 1);
    appendCommand(out, {ESC, 'E', style.bold ? 1 : 0, GS, '!', size, ESC, 'M', style.font == Font::b ? 1 : 0});
}

// Needed before measuring: appendCharacterStyle clamps what it sends, so wrapping has to count
// with the same multipliers. It also keeps a width of 0 from becoming a division by zero in
// charactersIn.
TextStyle clampedStyle(TextStyle style) {
    style.width = multiplier(style.width);
    style.height = multiplier(style.height);
    return style;
}

// Frames one GS ( k function. The length goes low byte first and includes the two bytes after it:
// 300 data bytes give 302, sent as 46 and 1.
QByteArray qrFunction(int function, const QByteArray& data) {
    const int length = static_cast<int>(data.size()) + 2; // cn, fn and the data
    return command({GS, '(', 'k', length % 256, length / 256, 49, function}) + data;
}

// Tests a payload by encoding it and looking for an empty symbol. Only the latest success is kept,
// one per thread, so no lock is needed and a payload that fails is encoded again on each call.
bool qrEncodable(const QByteArray& payload) {
    // Receipts print the same few links over and over; encoding a symbol only to check it is costly.
    thread_local QByteArray lastEncodable;
    // Before the first success the remembered payload is empty; without this test an empty payload
    // would match it and pass unchecked.
    if (!lastEncodable.isEmpty() && payload == lastEncodable) {
        return true;
    }
    const bool encodable = !platform::codificarQr(payload, 1).vacio();
    if (encodable) {
        lastEncodable = payload;
    }
    return encodable;
}

} // namespace

Generator::Generator(PaperSize paper) : _paper(paper) {}

// Double width on 80 mm paper gives 576 / (12 * 2) = 24.
int Generator::charactersPerLine(const TextStyle& style) const {
    return charactersIn(paperDots(_paper), clampedStyle(style));
}

// ESC @ has to come first: it restores the printer's defaults and would undo a character table
// chosen before it.
QByteArray Generator::reset() const {
    return command({ESC, '@', ESC, 't', codeTableWindowsLatin1});
}

QByteArray Generator::text(const QString& text, const TextStyle& style) const {
    QByteArray out;
    appendText(out, text, style);
    return out;
}

void Generator::appendText(QByteArray& out, const QString& text, const TextStyle& style) const {
    // Every line repeats the alignment and character style, so each one prints right on its own.
    LineBuffer lineStart;
    appendCommand(lineStart, {ESC, 'a', alignCode(style.align)});
    appendCharacterStyle(lineStart, style);
    for (const QByteArray& line : layoutText(text, charactersPerLine(style))) {
        // The prefix is the same for the whole text, so it is built once and copied for each line.
        LineBuffer printed = lineStart;
        printed.append(line.constData(), line.size());
        printed.append(LF);
        out.append(printed.constData(), printed.size());
    }
}

QByteArray Generator::row(const QList<Column>& columns) const {
    QByteArray out;
    appendRow(out, columns);
    return out;
}

// Works in three passes: check the widths, wrap each column to its own cells, then write line by
// line across the columns. Both checks come before the first append, so a refused row leaves `out`
// as it was.
void Generator::appendRow(QByteArray& out, const QList<Column>& columns) const {
    int total = 0;
    for (const Column& column : columns) {
        if (column.width < 1 || column.width > 12) {
            throw EscPosError(QStringLiteral("Ancho de columna fuera de 1 a 12: %1").arg(column.width));
        }
        total += column.width;
    }
    // A row without columns is refused here too, as its total is 0.
    if (total != 12) {
        throw EscPosError(QStringLiteral("Las columnas de una fila deben sumar 12, suman %1").arg(total));
    }

    // Each column owns whole character cells of font A: it starts at cell floor(n * units / 12), where
    // units is the sum of the widths before it, and ends where the next one starts.
    struct Placed {
        int startDot;
        int endDot;
        TextStyle style;
        QList<QByteArray> lines;
    };
    const int cells = paperCharacters(_paper);
    const int cell = cellWidth(Font::a);
    QVarLengthArray<Placed, 4> placed;
    int units = 0;
    // Starts at 1 so that a row whose columns are all empty still advances the paper by a line.
    qsizetype lineCount = 1;
    for (const Column& column : columns) {
        // Multiplying the running sum before dividing keeps rounding from adding up, and the last
        // column always ends at the last cell. On 58 mm, widths 5 and 7 give 32 * 5 / 12 = 13
        // cells, so the columns cover dots 0 to 156 and 156 to 384.
        const int startDot = cells * units / 12 * cell;
        units += column.width;
        const int endDot = cells * units / 12 * cell;
        const TextStyle style = clampedStyle(column.style);
        // The narrowest column is one unit on 58 mm: 2 cells or 24 dots, just enough for one
        // double-width character of font A. The minimum of 1 keeps the capacity positive should
        // those sizes change.
        QList<QByteArray> lines = layoutText(column.text, std::max(1, charactersIn(endDot - startDot, style)));
        lineCount = std::max(lineCount, lines.size());
        placed.append({startDot, endDot, style, std::move(lines)});
    }

    for (qsizetype i = 0; i < lineCount; ++i) {
        LineBuffer line;
        // Columns align their text by computed dot positions, so the line itself must be
        // left-aligned; a centred line printed earlier would otherwise still be in force.
        appendCommand(line, {ESC, 'a', 0});
        for (const Placed& column : placed) {
            // A column that has run out of lines needs no filler, because the columns after it are
            // placed by absolute position.
            if (i >= column.lines.size() || column.lines.at(i).isEmpty()) {
                continue;
            }
            const QByteArray& piece = column.lines.at(i);
            // With "$10.00" right-aligned in the last 4 units on 80 mm, the column covers dots 384
            // to 576, the piece takes 6 * 12 = 72, and it starts at 504, sent as 248 and 1.
            const int pieceDots = static_cast<int>(piece.size()) * cellWidth(column.style.font) * column.style.width;
            int position = column.startDot;
            if (column.style.align == Align::right) {
                position = column.endDot - pieceDots;
            } else if (column.style.align == Align::center) {
                position = column.startDot + (column.endDot - column.startDot - pieceDots) / 2;
            }
            appendCommand(line, {ESC, '$', position % 256, position / 256});
            appendCharacterStyle(line, column.style);
            line.append(piece.constData(), piece.size());
        }
        line.append(LF);
        out.append(line.constData(), line.size());
    }
}

QByteArray Generator::qrCode(const QString& payload, int moduleSize, Align align) const {
    const QByteArray data = payload.toUtf8();
    if (data.isEmpty()) {
        throw EscPosError(QStringLiteral("El contenido del código QR está vacío"));
    }
    // Checked before encoding, since an encoding that yields no symbol is reported below as a
    // payload that is too long.
    if (const QString sinModulo = platform::avisoSinModuloQr(); !sinModulo.isEmpty()) {
        throw EscPosError(sinModulo);
    }
    // The size is compared first, so an oversized payload is never encoded.
    if (data.size() > qrMaxPayload || !qrEncodable(data)) {
        throw EscPosError(QStringLiteral("El contenido del código QR es demasiado largo (%1 bytes)").arg(data.size()));
    }
    const int size = std::clamp(moduleSize, 1, 16);
    // The settings go ahead of the data and the print function goes last, because it prints the
    // symbol stored by then. The alignment stays in force afterwards; text and row lines are not
    // affected, as each sets its own.
    QByteArray out = command({ESC, 'a', alignCode(align)});
    out += qrFunction(qrSelectModel, command({qrModel2, 0}));
    out += qrFunction(qrModuleSize, command({size}));
    out += qrFunction(qrErrorCorrection, command({qrErrorCorrectionM}));
    out += qrFunction(qrStore, QByteArray(1, '0') + data);
    out += qrFunction(qrPrint, QByteArray(1, '0'));
    return out;
}

QByteArray Generator::image(const QImage& image, Align align) const {
    const int dots = paperDots(_paper);
    // A narrower image is not enlarged. Fast scaling takes existing pixels and blends none, so it
    // adds no greys for the black threshold to split.
    QImage fitted = image.width() > dots ? image.scaledToWidth(dots, Qt::FastTransformation) : image;
    // The raster command carries the height in two bytes: a taller picture is reduced to fit it.
    if (fitted.height() > kMaxRasterHeight) {
        fitted = fitted.scaledToHeight(kMaxRasterHeight, Qt::FastTransformation);
    }
    return rasterImage(fitted, align);
}

QByteArray Generator::feed(int lines) const {
    return command({ESC, 'd', std::clamp(lines, 0, 255)});
}

// A negative count gives no bytes.
QByteArray Generator::emptyLines(int count) const {
    return QByteArray(std::max(count, 0), LF);
}

QByteArray Generator::characterTable() {
    return command({ESC, 't', 16});
}

QByteArray Generator::cut() const {
    return command({GS, 'V', 0});
}

QByteArray Generator::drawerKick() {
    return command({ESC, 'p', 0, 25, 250, ESC, 'p', 1, 25, 250});
}

QByteArray Generator::rasterImage(const QImage& image, Align align) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Rows are padded to whole bytes: 10 dots take 2 bytes, and the 6 bits left over stay 0, which
    // is white.
    const int rowBytes = (rgb.width() + 7) / 8;
    const int height = rgb.height();
    if (height > kMaxRasterHeight || rowBytes > kMaxRasterHeight) {
        // Unchecked, the rest of the picture would reach the printer as commands.
        throw EscPosError(
            QStringLiteral("Imagen demasiado grande para la impresora: %1 x %2 puntos").arg(rgb.width()).arg(height));
    }
    QByteArray out = command({ESC, 'a', alignCode(align)});
    out += command({GS, 'v', '0', 0, rowBytes % 256, rowBytes / 256, height % 256, height / 256});
    const qsizetype dataStart = out.size();
    // Zero bits are white, so the loop only has to set the black ones.
    out.resize(dataStart + static_cast<qsizetype>(rowBytes) * height, '\0');
    // Taken after the resize, which may move the buffer.
    char* data = out.data() + dataStart;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel = line[x];
            // Integer brightness, so a grey exactly at the threshold is white on every machine.
            const int luminance = 299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel);
            // The weights add up to 1000, so a grey of 127 gives 127000 and prints black, while
            // 128 gives 128000 and stays white.
            if (luminance < 128000) {
                // Dot 10 of a row lands in byte 1 as 0x80 >> 2 = 0x20.
                data[static_cast<qsizetype>(y) * rowBytes + x / 8] |= static_cast<char>(0x80 >> (x % 8));
            }
        }
    }
    // Back to left, so the image's alignment does not carry over to what is printed next.
    out += command({ESC, 'a', 0});
    return out;
}

} // namespace korvel::platform::escpos
