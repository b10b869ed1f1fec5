/*
 * Renders generated streams to pictures and checks the pixels. QR codes are read back with ZXing,
 * an independent reader, and the rest is checked by counting dark pixels in rectangles computed
 * from the layout. That layout has side margins of 32 dots, 24 at the top and bottom, and 30 per
 * text line, so a change to any of these in the renderer means adjusting the sums here.
 */
#include "app/platform/escpos/decoder.h"
#include "app/platform/escpos/generator.h"
#include "app/platform/escpos/renderer.h"

#include "tests/support/qstring_printer.h"

#include <QImage>
#include <QTemporaryDir>

// Has to stand before the ZXing include, since the header is affected only by macros already
// defined.
#define ZX_USE_UTF8 1 // text() as UTF-8
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

namespace korvel::platform::escpos {
namespace {

// The payload of the one QR code zxing finds in the picture, or an empty text.
QString readQr(const QImage& picture) {
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    // The view points into the pixels of gray without copying them, so gray must live until the
    // read is done. The row stride is passed because QImage may pad its rows.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

int darkPixels(const QImage& picture, const QRect& area) {
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the area, hence <= in both
    // loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return count;
}

TEST(EscPosRendererTest, QrCodesReadBackOnBothPapers) {
    const struct {
        PaperSize paper;
        int moduleSize;
        QString payload;
    } cases[] = {
        {PaperSize::mm80, 5, "https://maps.google.com/?q=19.4326,-99.1332"},
        {PaperSize::mm58, 4, u"https://k.mx/app?negocio=Doña%20Pepa&ref=ticket"_qs},
        {PaperSize::mm58, 1, "https://k.mx/app"},
    };
    for (const auto& c : cases) {
        const Generator gen(c.paper);
        const QByteArray bytes = gen.reset() + gen.text("UBICACION GPS", TextStyle::centered().withBold()) +
                                 gen.qrCode(c.payload, c.moduleSize) + gen.text("Escanea para abrir") + gen.feed(2);
        const QImage picture = Renderer::render(bytes, c.paper);
        EXPECT_EQ(picture.width(), paperDots(c.paper) + 64);
        // The case with one-dot modules checks just that rendering works and the width is right;
        // its code is not read back.
        if (c.moduleSize >= 3) {
            EXPECT_EQ(readQr(picture), c.payload);
        }
    }
}

TEST(EscPosRendererTest, PaintsDotsTextAndCut) {
    const Generator gen(PaperSize::mm80);
    QImage logo(16, 4, QImage::Format_RGB32);
    logo.fill(Qt::black);
    const QByteArray bytes = gen.reset() + gen.image(logo) + gen.text("TOTAL $120.00") +
                             gen.text("TOTAL $120.00", TextStyle{}.withBold()) + gen.feed(1) + gen.cut();
    const QImage picture = Renderer::render(bytes, PaperSize::mm80);

    // The raster sits centred under the 24-dot top margin, dot for dot.
    const int left = 32 + (576 - 16) / 2;
    // All 16 * 4 = 64 dots must be dark and the columns on either side empty, which rules out a
    // shift or smoothing.
    EXPECT_EQ(darkPixels(picture, QRect(left, 24, 16, 4)), 64);
    EXPECT_EQ(darkPixels(picture, QRect(left - 1, 24, 1, 4)), 0);
    EXPECT_EQ(darkPixels(picture, QRect(left + 16, 24, 1, 4)), 0);

    // Two text lines of 30 dots, the bold one darker; nothing painted right of the text.
    const QRect normalLine(32, 28, 13 * 12, 30);
    const QRect boldLine(32, 58, 13 * 12, 30);
    const int normal = darkPixels(picture, normalLine);
    EXPECT_GT(normal, 200);
    EXPECT_GT(darkPixels(picture, boldLine), normal);
    EXPECT_EQ(darkPixels(picture, QRect(32 + 14 * 12, 28, 100, 60)), 0);

    // Feed (30) and the cut line (24) follow, then the bottom margin.
    EXPECT_EQ(picture.height(), 24 + 4 + 30 + 30 + 30 + 24 + 24);
    const int cutY = 24 + 4 + 30 + 30 + 30 + 12;
    // cutY is the middle of the 24-dot cut band, and x = 3 lies in the side margin, so the cut
    // line must reach beyond the printable width.
    EXPECT_LT(qGray(picture.pixel(3, cutY)), 255);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("ticket.png");
    ASSERT_TRUE(picture.save(path, "PNG"));
    EXPECT_EQ(QImage(path).size(), picture.size());
}

} // namespace
} // namespace korvel::platform::escpos
