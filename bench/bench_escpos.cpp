// Receipt bytes: the logo raster converted from the image file and served from the cache, a long ticket
// written by the generator, and the same ticket decoded and painted as the virtual printer does.

#include "app/data/services/printing/esc_pos_helpers.h"
#include "app/platform/escpos/decoder.h"
#include "app/platform/escpos/generator.h"
#include "app/platform/escpos/renderer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;
using platform::escpos::Generator;
using platform::escpos::PaperSize;
using platform::escpos::TextStyle;

// Draws a black ellipse on white and returns it as PNG bytes held in memory, so the conversion
// starts from an encoded file without reading the disk.
QByteArray logoFile() {
    QImage image(600, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRect(50, 20, 500, 200));
    // Ends the painting before the image is encoded, so the painter no longer holds it.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Writes header, item rows, QR code and ending in print order. The three column widths add up to
// 12 in each row. With 60 lines the last index is 59, which gives "6x" (59 % 9 + 1) and "$103.00"
// (1003 % 900).
QByteArray longTicket(int lines) {
    const Generator gen(PaperSize::mm80);
    QByteArray bytes = gen.reset();
    bytes += gen.text(QStringLiteral("TAQUERIA DONA LUPE"), TextStyle::centered().withBold().sized(2, 2));
    for (int i = 0; i < lines; ++i) {
        bytes +=
            gen.row({{QStringLiteral("%1x").arg(i % 9 + 1), 2},
                     {data::EscPosHelpers::normalize(QStringLiteral("Orden de tacos al pastor con piña %1").arg(i)), 7},
                     {QStringLiteral("$%1.00").arg(i * 17 % 900), 3, TextStyle::right()}});
    }
    bytes += data::EscPosHelpers::qrCode(gen, QStringLiteral("https://korvel.mx/app"));
    return bytes + data::EscPosHelpers::ticketEnding(gen);
}

void BM_LogoRasterFirstConversion(benchmark::State& state) {
    const QByteArray logo = logoFile();
    for (auto _ : state) {
        // The cache outlives a call, so it is emptied on every pass; otherwise only the first pass
        // would convert the logo. The clearing is part of the measured time.
        data::EscPosHelpers::clearRasterLogoCache();
        benchmark::DoNotOptimize(data::EscPosHelpers::encodeRasterLogoCached(logo, 384));
    }
}
BENCHMARK(BM_LogoRasterFirstConversion)->Unit(benchmark::kMicrosecond);

void BM_LogoRasterFromCache(benchmark::State& state) {
    const QByteArray logo = logoFile();
    // Fills the cache before timing, with the same bytes and width argument as the loop, so the
    // first timed pass does not pay for the conversion.
    data::EscPosHelpers::encodeRasterLogoCached(logo, 384);
    for (auto _ : state) {
        benchmark::DoNotOptimize(data::EscPosHelpers::encodeRasterLogoCached(logo, 384));
    }
}
BENCHMARK(BM_LogoRasterFromCache)->Unit(benchmark::kMicrosecond);

void BM_GenerateTicket(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(longTicket(static_cast<int>(state.range(0))));
    }
}
BENCHMARK(BM_GenerateTicket)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_DecodeAndRenderTicket(benchmark::State& state) {
    // The ticket is built outside the loop, leaving only decoding and painting in the time. The
    // paper size given to the renderer matches the one the generator used.
    const QByteArray bytes = longTicket(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::escpos::Renderer::render(bytes, PaperSize::mm80));
    }
}
BENCHMARK(BM_DecodeAndRenderTicket)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace
