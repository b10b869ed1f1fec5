/*
 * Draws a decoded receipt as a greyscale picture by running the same Layout twice. The first run
 * has no painter and only adds up the height; the second paints into an image of exactly that
 * height. Each kind of element has a place overload that paints at _y and then moves _y down. That
 * step must be the same with and without a painter, or the picture would be cut short or end in
 * blank paper.
 */
#include "app/platform/escpos/renderer.h"

#include "app/platform/escpos/decoder.h"
#include "app/platform/escpos/escpos_error.h"
#include "app/platform/modules/codigo_qr.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <memory>

namespace korvel::platform::escpos {

namespace {

constexpr int sideMargin = 32;
constexpr int verticalMargin = 24;
constexpr int lineSpacing = 6;
constexpr int emptyLineHeight = 30; // the printer's default line pitch
constexpr int cutHeight = 24;

platform::SimboloQr encodeQr(const QrBlock& qr) {
    return platform::codificarQr(qr.payload, std::clamp(qr.errorCorrection, 0, 3));
}

// The tallest run sets the height, with the default pitch as the minimum: font A needs 24 + 6 =
// 30, double height 48 + 6 = 54, and font B alone, at 23, is raised to 30.
int lineHeight(const PrintedLine& line) {
    int tallest = 0;
    for (const TextRun& run : line.runs) {
        tallest = std::max(tallest, cellHeight(run.style.font) * run.style.height);
    }
    return tallest == 0 ? emptyLineHeight : std::max(emptyLineHeight, tallest + lineSpacing);
}

// The pixel sizes stay below the 24 and 17 dot cells. Double width and height are left to
// paintRun, which scales the painter.
QFont printerFont(const TextStyle& style) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(style.font == Font::a ? 20 : 15);
    font.setBold(style.bold);
    return font;
}

// Lays the elements out top to bottom; with a painter it also paints them.
class Layout {
public:
    Layout(PaperSize paper, QPainter* painter) : _dots(paperDots(paper)), _painter(painter) {}

    int run(const DecodedDocument& document) {
        _y = verticalMargin;
        for (const PrintedElement& element : document.elements) {
            std::visit([this](const auto& value) { place(value); }, element);
        }
        return _y + verticalMargin;
    }

private:
    void place(const PrintedLine& line) {
        const int height = lineHeight(line);
        if (_painter != nullptr) {
            for (const TextRun& run : line.runs) {
                // Every run gets the same lower edge, so small and double-height text on one line
                // stand on a common base with the spacing beneath.
                paintRun(run, _y + height - lineSpacing);
            }
        }
        _y += height;
    }

    void paintRun(const TextRun& run, int baseline) {
        const int cellW = cellWidth(run.style.font);
        const int cellH = cellHeight(run.style.font);
        _painter->save();
        _painter->setFont(printerFont(run.style));
        // Moving comes before scaling, so the run's position stays in plain dots; in the other
        // order a double-width run would start twice as far to the right.
        _painter->translate(sideMargin + run.x, baseline - cellH * run.style.height);
        _painter->scale(run.style.width, run.style.height);
        // Each character is drawn in a cell of its own, so the text advances by the printer's 12
        // or 9 dots whatever the widths of the screen font.
        for (qsizetype i = 0; i < run.text.size(); ++i) {
            const QRectF cell(static_cast<double>(i * cellW), 0, cellW, cellH);
            _painter->drawText(cell, Qt::AlignHCenter | Qt::AlignBottom, run.text.at(i));
        }
        _painter->restore();
    }

    void place(const RasterBlock& image) {
        if (_painter != nullptr) {
            for (int row = 0; row < image.height; ++row) {
                for (int column = 0; column < image.width; ++column) {
                    if (image.isBlack(column, row)) {
                        _painter->fillRect(sideMargin + image.x + column, _y + row, 1, 1, Qt::black);
                    }
                }
            }
        }
        _y += image.height;
    }

    void place(const QrBlock& qr) {
        const platform::SimboloQr symbol = encodeQr(qr);
        // A payload that gives no symbol takes no space, in the measuring run as well as in the
        // painting one.
        if (symbol.vacio()) {
            return;
        }
        const int side = symbol.lado * qr.moduleSize;
        // A symbol wider than the line starts at its left edge instead of at a negative offset.
        // With a side of 300 on 576 dots, 276 are free and a centred symbol starts at 138.
        const int free = std::max(0, _dots - side);
        const int x = qr.align == Align::center ? free / 2 : qr.align == Align::right ? free : 0;
        if (_painter != nullptr) {
            for (int row = 0; row < symbol.lado; ++row) {
                for (int column = 0; column < symbol.lado; ++column) {
                    if (symbol.oscuro(column, row)) {
                        _painter->fillRect(sideMargin + x + column * qr.moduleSize, _y + row * qr.moduleSize,
                                           qr.moduleSize, qr.moduleSize, Qt::black);
                    }
                }
            }
        }
        _y += side;
    }

    void place(const PaperFeed& feed) { _y += feed.lines * emptyLineHeight; }

    void place(const PaperCut&) {
        if (_painter != nullptr) {
            QPen pen(Qt::gray);
            pen.setStyle(Qt::DashLine);
            _painter->setPen(pen);
            _painter->drawLine(0, _y + cutHeight / 2, _dots + 2 * sideMargin, _y + cutHeight / 2);
            // Text is drawn with the painter's pen, so anything printed after the cut would come
            // out grey if the pen were not set back.
            _painter->setPen(Qt::black);
        }
        _y += cutHeight;
    }

    // A pulse leaves no mark on the paper, but the visit in run still needs an overload for it.
    void place(const DrawerPulse&) {}

    const int _dots;
    QPainter* _painter;
    int _y = 0;
};

} // namespace

QImage Renderer::render(const DecodedDocument& document) {
    const int height = Layout(document.paper, nullptr).run(document);
    QImage image(paperDots(document.paper) + 2 * sideMargin, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives only inside this block, so painting has ended before the image is
        // converted.
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        Layout(document.paper, &painter).run(document);
    }
    return image.convertToFormat(QImage::Format_Grayscale8);
}

QImage Renderer::render(const QByteArray& stream, PaperSize paper) {
    return render(Decoder(paper).decode(stream));
}

} // namespace korvel::platform::escpos
