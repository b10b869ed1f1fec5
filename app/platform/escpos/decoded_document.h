#pragma once

#include "app/platform/escpos/escpos_types.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

namespace korvel::platform::escpos {

// Text printed with one style, starting `x` dots from the left edge of the printable line.
struct TextRun {
    int x = 0;
    QString text;
    TextStyle style; // align is the line's alignment
};

// One printed line of text; a line without runs is an empty line.
struct PrintedLine {
    QList<TextRun> runs;

    // Tallest height multiplier of the runs (1 for an empty line).
    int heightMultiplier() const;
    // The line as plain text on the grid of font A cells: each run starts at cell x / 12.
    QString text() const;
};

// A raster image as printed: `width` x `height` dots, one bit per dot, leftmost dot in the high bit.
struct RasterBlock {
    int x = 0;
    int width = 0;
    int height = 0;
    QByteArray bits;

    bool isBlack(int column, int row) const;
};

struct QrBlock {
    Align align = Align::left;
    int moduleSize = 3;
    int errorCorrection = 0; // 0 L, 1 M, 2 Q, 3 H
    QByteArray payload;      // the bytes the printer encodes
};

// Paper advanced by `lines` empty lines of font A.
struct PaperFeed {
    int lines = 0;
};

struct PaperCut {
    bool partial = false;
};

struct DrawerPulse {
    int pin = 2;
    int onTime = 0;  // units of 2 ms
    int offTime = 0; // units of 2 ms
};

using PrintedElement = std::variant<PrintedLine, RasterBlock, QrBlock, PaperFeed, PaperCut, DrawerPulse>;

// What a printer does with a stream, in order.
struct DecodedDocument {
    PaperSize paper = PaperSize::mm80;
    QList<PrintedElement> elements;

    // One entry per element: the text of a printed line, or a marker such as "[QR <payload>]",
    // "[IMAGEN 384x120]", "[AVANCE 3]", "[CORTE]" or "[CAJON pin 2]". Handy in tests and logs.
    QStringList transcript() const;
    // The texts of the printed lines only, without leading and trailing blanks.
    QStringList textLines() const;

    template <typename T>
    QList<T> all() const {
        QList<T> found;
        for (const PrintedElement& element : elements) {
            if (const T* value = std::get_if<T>(&element)) {
                found.append(*value);
            }
        }
        return found;
    }
};

} // namespace korvel::platform::escpos
