#pragma once

#include <QString>

namespace korvel::platform::escpos {

// Thermal paper of the supported printers: 58 mm prints 384 dots, 80 mm prints 576.
enum class PaperSize {
    mm58,
    mm80,
};

enum class Align {
    left,
    center,
    right,
};

// Font A is the printer's normal 12x24-dot font; font B the small 9x17-dot one.
enum class Font {
    a,
    b,
};

// Style of a text line or of one column of a row. Multipliers are 1 (normal) or 2 (double).
struct TextStyle {
    Align align = Align::left;
    bool bold = false;
    int height = 1;
    int width = 1;
    Font font = Font::a;

    bool operator==(const TextStyle&) const = default;

    TextStyle& aligned(Align value) {
        align = value;
        return *this;
    }
    TextStyle& withBold(bool value = true) {
        bold = value;
        return *this;
    }
    TextStyle& sized(int heightMultiplier, int widthMultiplier) {
        height = heightMultiplier;
        width = widthMultiplier;
        return *this;
    }
    TextStyle& withFont(Font value) {
        font = value;
        return *this;
    }

    // Shorthands for the usual lines: TextStyle::centered().withBold().
    static TextStyle centered() { return TextStyle{}.aligned(Align::center); }
    static TextStyle right() { return TextStyle{}.aligned(Align::right); }
    static TextStyle big() { return TextStyle{}.sized(2, 2); }
};

// One column of a row: its text, its share of the line in twelfths (1 to 12) and its style.
struct Column {
    QString text;
    int width = 12;
    TextStyle style = {};
};

// Width of the printable line in dots.
int paperDots(PaperSize paper);
// Characters of font A at normal width on one line: 32 on 58 mm, 48 on 80 mm.
int paperCharacters(PaperSize paper);
// Width of one character cell of `font` at normal width, in dots.
int cellWidth(Font font);
// Height of one character cell of `font` at normal height, in dots.
int cellHeight(Font font);
// Characters of `style` that fit in `dots`.
int charactersIn(int dots, const TextStyle& style);

} // namespace korvel::platform::escpos
