/*
 * Turns decoded print elements back into plain text and reads single dots of a raster image.
 * `transcript` and `textLines` both rely on `PrintedLine::text`, which rebuilds horizontal
 * positions as spaces.
 */
#include "app/platform/escpos/decoded_document.h"

#include <algorithm>

namespace korvel::platform::escpos {

int PrintedLine::heightMultiplier() const {
    int tallest = 1;
    for (const TextRun& run : runs) {
        tallest = std::max(tallest, run.style.height);
    }
    return tallest;
}

QString PrintedLine::text() const {
    QString line;
    for (const TextRun& run : runs) {
        // Double-width text fills more cells than it has characters: "AB" at x 0 covers 48 dots,
        // so a run at x 48 belongs to cell 4 and two blanks are added. If the line is already long
        // enough, the run follows directly.
        const qsizetype column = run.x / cellWidth(Font::a);
        if (line.size() < column) {
            line.append(QString(column - line.size(), u' '));
        }
        line.append(run.text);
    }
    return line;
}

// Column and row must lie inside the image. With width 384, column 10 of row 2 is in byte 2 * 48 +
// 1 = 97, under mask 0x20.
bool RasterBlock::isBlack(int column, int row) const {
    const int rowBytes = (width + 7) / 8;
    const qsizetype index = static_cast<qsizetype>(row) * rowBytes + column / 8;
    return (static_cast<unsigned char>(bits.at(index)) & (0x80 >> (column % 8))) != 0;
}

QStringList DecodedDocument::transcript() const {
    QStringList lines;
    for (const PrintedElement& element : elements) {
        if (const auto* line = std::get_if<PrintedLine>(&element)) {
            lines.append(line->text());
        } else if (const auto* image = std::get_if<RasterBlock>(&element)) {
            lines.append(QStringLiteral("[IMAGEN %1x%2]").arg(image->width).arg(image->height));
        } else if (const auto* qr = std::get_if<QrBlock>(&element)) {
            lines.append(QStringLiteral("[QR %1]").arg(QString::fromUtf8(qr->payload)));
        } else if (const auto* feed = std::get_if<PaperFeed>(&element)) {
            lines.append(QStringLiteral("[AVANCE %1]").arg(feed->lines));
        } else if (const auto* cut = std::get_if<PaperCut>(&element)) {
            lines.append(cut->partial ? QStringLiteral("[CORTE PARCIAL]") : QStringLiteral("[CORTE]"));
        } else if (const auto* pulse = std::get_if<DrawerPulse>(&element)) {
            lines.append(QStringLiteral("[CAJON pin %1]").arg(pulse->pin));
        }
    }
    return lines;
}

// Empty printed lines stay as empty strings.
QStringList DecodedDocument::textLines() const {
    QStringList lines;
    for (const PrintedLine& line : all<PrintedLine>()) {
        lines.append(line.text().trimmed());
    }
    return lines;
}

} // namespace korvel::platform::escpos
