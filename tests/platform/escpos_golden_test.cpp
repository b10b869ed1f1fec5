/*
 * Guards the generator's complete output by comparing whole tickets, byte for byte, with streams
 * stored on disk. One builder makes the same ticket for both paper widths, and the golden helper
 * does the comparing. A second test checks that helper on a temporary golden file: how it words a
 * difference, which files it leaves behind and what it does without a golden file.
 */
#include "app/platform/escpos/generator.h"

#include "tests/support/escpos_golden.h"
#include "tests/support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korvel::platform::escpos {
namespace {

// A ticket that uses every operation of the generator, as a builder would write it.
QByteArray sampleTicket(PaperSize paper) {
    // The content has to stay the same on every run, so it uses no clock and no outside files. Any
    // change to the emitted bytes here makes the stored streams fail.
    const Generator gen(paper);
    QImage logo(40, 12, QImage::Format_RGB32);
    logo.fill(Qt::white);
    for (int x = 0; x < 40; ++x) {
        // One black dot per column, in a diagonal that starts again every 12 columns, gives a
        // pattern in which a shifted or mirrored bit shows up.
        logo.setPixelColor(x, x % 12, Qt::black);
    }
    // Double width leaves 16 characters on 58 mm, and the 18 of the title would wrap.
    const TextStyle big = paper == PaperSize::mm58 ? TextStyle{} : TextStyle::big();
    QByteArray bytes = gen.reset() + Generator::drawerKick();
    bytes += gen.image(logo);
    bytes += gen.text(u"TAQUERÍA DOÑA LUPE"_qs, TextStyle(big).aligned(Align::center).withBold());
    bytes += gen.text("Tel: 55 1234 5678", TextStyle::centered());
    bytes += gen.text(QString(gen.charactersPerLine(), u'-'), TextStyle::centered());
    bytes += gen.row({{"Cant", 2, TextStyle{}.withBold()},
                      {"Producto", paper == PaperSize::mm58 ? 6 : 7, TextStyle{}.withBold()},
                      {"Total", paper == PaperSize::mm58 ? 4 : 3, TextStyle::right().withBold()}});
    // The widths must add up to 12 on both papers: 2 + 7 + 3 or 2 + 6 + 4. The 40-character
    // product name wraps on both, to two lines in 28 characters and to three in 16.
    bytes += gen.row({{"2x", 2},
                      {u"Tacos al pastor con piña y cebolla asada"_qs, paper == PaperSize::mm58 ? 6 : 7},
                      {"$90.00", paper == PaperSize::mm58 ? 4 : 3, TextStyle::right()}});
    bytes += gen.text(u"  Nota: sin cilantro 🌶️ por favor"_qs);
    bytes += gen.row({{"TOTAL:", 8, TextStyle::right().withBold()}, {"$90.00", 4, TextStyle::right().withBold()}});
    bytes += gen.text(u"¡Gracias por su preferencia!"_qs, TextStyle::centered().withBold());
    bytes += gen.text("Consulta tus puntos en la app:", TextStyle{}.aligned(Align::center).withFont(Font::b));
    bytes += gen.qrCode("https://korvel.mx/app", paper == PaperSize::mm58 ? 4 : 5);
    bytes += paper == PaperSize::mm58 ? gen.feed(2) : gen.feed(3) + gen.cut();
    return bytes;
}

TEST(EscPosGoldenTest, SampleTicketsMatchTheirStoredStreams) {
    EXPECT_TRUE(test::matchesEscPosGolden(sampleTicket(PaperSize::mm80), "muestra_ticket_80"));
    EXPECT_TRUE(test::matchesEscPosGolden(sampleTicket(PaperSize::mm58), "muestra_ticket_58"));
}

TEST(EscPosGoldenTest, DifferenceIsShownAsAnnotatedCommands) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Generator gen(PaperSize::mm80);
    const QString golden = dir.filePath("ticket.bin");
    QFile file(golden);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gen.reset() + gen.text("Total: $10.00") + gen.cut());
    // Closing flushes the buffered bytes; otherwise the helper could read an incomplete golden
    // file.
    file.close();

    const QByteArray changed = gen.reset() + gen.text("Total: $12.00", TextStyle{}.withBold()) + gen.cut();
    const ::testing::AssertionResult result = test::matchesEscPosGoldenFile(changed, golden, dir.filePath("actual"));
    ASSERT_FALSE(result);
    const std::string message = result.message();
    // Commands are counted from 1: ESC @, ESC t, ESC a and then ESC E, where bold differs before
    // the amount does.
    EXPECT_NE(message.find("first difference at command 4"), std::string::npos) << message;
    EXPECT_NE(message.find("  > 1B 45 00                  ESC E 0  bold off"), std::string::npos) << message;
    EXPECT_NE(message.find("  > 1B 45 01                  ESC E 1  bold on"), std::string::npos) << message;
    EXPECT_NE(message.find("\"Total: $12.00\""), std::string::npos) << message;
    EXPECT_TRUE(QFile::exists(dir.filePath("actual/ticket.bin")));
    EXPECT_TRUE(QFile::exists(dir.filePath("actual/ticket.txt")));

    EXPECT_TRUE(test::matchesEscPosGoldenFile(gen.reset() + gen.text("Total: $10.00") + gen.cut(), golden,
                                              dir.filePath("actual")));
    // A missing golden file is a failure, so a mistyped name cannot pass unnoticed.
    EXPECT_FALSE(test::matchesEscPosGoldenFile(changed, dir.filePath("missing.bin"), dir.filePath("actual")));
}

} // namespace
} // namespace korvel::platform::escpos
