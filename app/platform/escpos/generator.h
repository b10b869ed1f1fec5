#pragma once

#include "app/platform/escpos/escpos_types.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QImage;

namespace korvel::platform::escpos {

// Writes the ESC/POS commands of one document for one paper size. Every operation returns the bytes of
// one piece of the document, complete in itself (each line carries its whole style), so pieces can be
// built apart and joined in any order:
//
//     Generator gen(PaperSize::mm80);
//     QByteArray bytes = gen.reset();
//     bytes += gen.text("MI NEGOCIO", TextStyle::centered().withBold().sized(2, 2));
//     bytes += gen.row({{"Subtotal:", 8, TextStyle::right()}, {"$10.00", 4, TextStyle::right()}});
//     bytes += gen.feed(3) + gen.cut();
//
// Texts are encoded by encodeText (Latin-1, "?" for what it cannot carry) and never make an operation
// fail. The byte forms are listed in docs/escpos.md.
class Generator {
public:
    explicit Generator(PaperSize paper);

    PaperSize paper() const { return _paper; }
    // Characters of `style` on one full line (48 on 80 mm, 32 on 58 mm for normal font A).
    int charactersPerLine(const TextStyle& style = {}) const;

    // ESC @, then ESC t 16 (Windows Latin-1 table) so accented letters print as written.
    QByteArray reset() const;
    // ESC t 16 alone: the Latin-1 table for a document that keeps the printer's other settings.
    static QByteArray characterTable();

    // The text as one or more lines: "\n" starts a new line, and a line longer than the paper continues
    // on the next one, broken at a blank where possible. Each line ends with a line feed.
    QByteArray text(const QString& text, const TextStyle& style = {}) const;
    // text() written at the end of `out`, for documents built in one buffer.
    void appendText(QByteArray& out, const QString& text, const TextStyle& style = {}) const;

    // A row of columns on the 12-unit grid. Throws EscPosError when a width is outside 1 to 12 or the
    // widths do not add up to 12. A text that does not fit its column continues in the same column on
    // the following lines.
    QByteArray row(const QList<Column>& columns) const;
    // row() written at the end of `out`.
    void appendRow(QByteArray& out, const QList<Column>& columns) const;

    // A QR code (model 2, error correction M) with modules of `moduleSize` dots (1 to 16), printed by the
    // printer from the payload's UTF-8 bytes. Throws EscPosError for an empty payload or one that no QR
    // symbol can hold.
    QByteArray qrCode(const QString& payload, int moduleSize, Align align = Align::center) const;

    // The tallest raster the command can describe (its height travels in two bytes).
    static constexpr int kMaxRasterHeight = 65535;

    // A monochrome raster of the image (see rasterImage), reduced to the paper's width when wider and to
    // kMaxRasterHeight when taller.
    QByteArray image(const QImage& image, Align align = Align::center) const;

    // Advances the paper by `lines` lines (0 to 255) without printing.
    QByteArray feed(int lines) const;
    // `count` empty lines (line feeds).
    QByteArray emptyLines(int count) const;
    // Full cut.
    QByteArray cut() const;

    // Opens the cash drawer on both connector pins: 1B 70 00 19 FA 1B 70 01 19 FA.
    static QByteArray drawerKick();

    // ESC a <align>, GS v 0 with the image as it is (one bit per dot, leftmost dot in the high bit, black
    // where the luminance 299 R + 587 G + 114 B is below 128000, alpha ignored), then ESC a 0. Throws
    // EscPosError for an image taller than kMaxRasterHeight.
    static QByteArray rasterImage(const QImage& image, Align align);

private:
    PaperSize _paper;
};

} // namespace korvel::platform::escpos
