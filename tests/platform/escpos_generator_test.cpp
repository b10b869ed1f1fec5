/*
 * Pins down the exact bytes the generator emits for each kind of ticket element, mostly by
 * comparing hex dumps so that a failure can be read command by command. Small helpers build the
 * expected prefixes and positions, and the tests then combine them with literal text. Text passes
 * through two steps that are also tested alone: encodeText turns it into single bytes and wrapLine
 * splits those to the capacity of the line or column. Invalid rows, QR payloads and image heights
 * must end in EscPosError and not in a damaged stream.
 */
#include "app/platform/escpos/escpos_error.h"
#include "app/platform/escpos/escpos_text.h"
#include "app/platform/escpos/generator.h"
#include "app/platform/modules/modulo_opcional.h"

#include <QImage>
#include <QTemporaryDir>

#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace korvel::platform::escpos {
namespace {

QByteArray hex(const char* spaced) {
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

// One line's style prefix: ESC a <align>, ESC E <bold>, GS ! <size>, ESC M <font>.
QByteArray linePrefix(int align, int bold, int size, int font) {
    // The blanks in the template are needed until the numbers are in: without them "%1" followed
    // by "1b45" would be read by QString::arg as place marker %11. Width 2 with a '0' fill keeps
    // each value at two digits, so the result is 12 bytes.
    return QByteArray::fromHex(QStringLiteral("1b61%1 1b45%2 1d21%3 1b4d%4")
                                   .arg(align, 2, 16, QChar(u'0'))
                                   .arg(bold, 2, 16, QChar(u'0'))
                                   .arg(size, 2, 16, QChar(u'0'))
                                   .arg(font, 2, 16, QChar(u'0'))
                                   .remove(u' ')
                                   .toLatin1());
}

TEST(EscPosGeneratorTest, FixedCommandBytes) {
    const Generator gen(PaperSize::mm80);
    // A feed count is a single byte, so 400 is held at 255 (FF) instead of wrapping round to 144.
    // Empty lines are bare line feeds without a style prefix.
    const struct {
        const char* name;
        QByteArray actual;
        QByteArray expected;
    } cases[] = {
        {"reset selects Windows Latin-1", gen.reset(), hex("1B 40 1B 74 10")},
        {"drawer kick on both pins", Generator::drawerKick(), hex("1B 70 00 19 FA 1B 70 01 19 FA")},
        {"feed", gen.feed(3), hex("1B 64 03")},
        {"feed is bounded", gen.feed(400), hex("1B 64 FF")},
        {"empty lines", gen.emptyLines(2), hex("0A 0A")},
        {"cut", gen.cut(), hex("1D 56 00")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual.toHex(' '), c.expected.toHex(' ')) << c.name;
    }
}

TEST(EscPosGeneratorTest, TextLineStyles) {
    const Generator gen(PaperSize::mm80);
    // Each line sets all four attributes, even the default ones, so nothing carries over from the
    // line before. The size byte holds width - 1 in its high half and height - 1 in its low half,
    // and sized() takes the height first: sized(2, 1) gives 0x01, double height, and sized(1, 2)
    // gives 0x10, double width.
    const struct {
        TextStyle style;
        QByteArray prefix;
    } cases[] = {
        {TextStyle{}, linePrefix(0, 0, 0x00, 0)},
        {TextStyle::centered().withBold(), linePrefix(1, 1, 0x00, 0)},
        {TextStyle::right(), linePrefix(2, 0, 0x00, 0)},
        {TextStyle::big(), linePrefix(0, 0, 0x11, 0)},
        {TextStyle{}.sized(2, 1), linePrefix(0, 0, 0x01, 0)},
        {TextStyle{}.sized(1, 2), linePrefix(0, 0, 0x10, 0)},
        {TextStyle{}.withFont(Font::b), linePrefix(0, 0, 0x00, 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gen.text("Hola", c.style).toHex(' '), (c.prefix + "Hola\n").toHex(' '));
    }
}

TEST(EscPosGeneratorTest, SpanishTextIsLatin1AndNeverFails) {
    const Generator gen(PaperSize::mm80);
    // The expected literals are split after some escapes because a C++ hex escape takes in every
    // hex digit that follows: "\xF1a" would be one escape, not "ñ" and "a".
    const QByteArray prefix = linePrefix(0, 0, 0, 0);
    // An accented line prints in Latin-1; an emoji becomes one "?", also when made of several code points
    // (a pepper with its variation selector, a family joined by zero-width joiners).
    EXPECT_EQ(gen.text(u"Piña colada ¡Olé! 🌶️ extra 👨‍👩‍👧"_qs),
              prefix + "Pi\xF1"
                       "a colada \xA1Ol\xE9! ? extra ?\n");
    EXPECT_EQ(gen.text(u"Ración 🍕"_qs), prefix + "Raci\xF3n ?\n");
}

TEST(EscPosGeneratorTest, TextEncoding) {
    // A character without a Latin-1 form gives one "?", while typographic quotes, dashes and the
    // ellipsis get ASCII forms and a letter with a combining accent becomes one byte. In the
    // control character case the length 7 is passed because the text contains a NUL. ESC, NUL and
    // 0x19 become "?", but 0xFA stays, being a plain "ú". 0x85 is replaced as well, so the upper
    // control range is covered too.
    const struct {
        QString text;
        QByteArray encoded;
    } cases[] = {
        {u"Niño ¿Qué?"_qs, "Ni\xF1o \xBFQu\xE9?"},
        {u"“Sin” ‘hielo’ – café…"_qs, "\"Sin\" 'hielo' - caf\xE9..."},
        {u"Total 20 €"_qs, "Total 20 ?"},
        {u"日本"_qs, "??"},
        // Lone emoji take the quick path; a skin tone joins the hand before it.
        {u"Sin azúcar 🙏, leche"_qs, "Sin az\xFA"
                                    "car ?, leche"},
        {u"🙏🍕 ok 👍🏽!"_qs, "?? ok ?!"},
        {u"a\tb"_qs, "a b"},
        {u"Cafe\u0301 Nin\u0303o"_qs, "Caf\xE9 Ni\xF1o"},
        // Control characters in user text must not reach the printer as commands (drawer kick, cut).
        {QString::fromLatin1("x\x1B"
                             "p\x00\x19\xFA"
                             "y",
                             7),
         "x?p??\xFAy"},
        {QString(QChar(0x1D)) + QLatin1Char('V') + QChar(0x85), "?V?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeText(c.text).toHex(' '), c.encoded.toHex(' ')) << c.text.toStdString();
    }
}

TEST(EscPosGeneratorTest, WrapsAtBlanksAndCutsLongWords) {
    // Blanks at a break are dropped, however many there are, but leading blanks are kept as
    // indentation and count towards the capacity: "   Superlargo" at 5 leaves room for just "Su".
    // A word is cut when it cannot fit on a line of its own. An empty line gives one empty piece,
    // not an empty list.
    const struct {
        QByteArray line;
        int capacity;
        QList<QByteArray> pieces;
    } cases[] = {
        {"Hamburguesa doble", 20, {"Hamburguesa doble"}},
        {"Hamburguesa doble con queso", 12, {"Hamburguesa", "doble con", "queso"}},
        {"Supercalifragilistico", 8, {"Supercal", "ifragili", "stico"}},
        {"  Nota: sin cebolla", 10, {"  Nota:", "sin", "cebolla"}},
        {"   Superlargo", 5, {"   Su", "perla", "rgo"}},
        {"", 5, {""}},
        {"ab      cd", 4, {"ab", "cd"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wrapLine(c.line, c.capacity), c.pieces) << c.line.toStdString();
    }
}

TEST(EscPosGeneratorTest, LongAndMultiLineTextBecomesSeveralLines) {
    const Generator gen(PaperSize::mm58);
    // The prefix is repeated for each piece. "MESA 12 TERRAZA" has 15 characters, and with "
    // NORTE" it would need 21 of the 16 available.
    const QByteArray prefix = linePrefix(1, 0, 0x11, 0);
    // 16 double-width characters fit on 58 mm.
    EXPECT_EQ(gen.text("MESA 12 TERRAZA NORTE", TextStyle::centered().sized(2, 2)),
              prefix + "MESA 12 TERRAZA\n" + prefix + "NORTE\n");
    // CR LF counts as one line break; treating the two characters separately would give an extra
    // line or a "?".
    EXPECT_EQ(gen.text("uno\r\ndos"), linePrefix(0, 0, 0, 0) + "uno\n" + linePrefix(0, 0, 0, 0) + "dos\n");
    EXPECT_EQ(gen.charactersPerLine(), 32);
    EXPECT_EQ(Generator(PaperSize::mm80).charactersPerLine(), 48);
    // Font B is 9 dots wide against 12 for font A: 576 / 9 = 64 and 576 / 12 = 48.
    EXPECT_EQ(Generator(PaperSize::mm80).charactersPerLine(TextStyle{}.withFont(Font::b)), 64);
}

QByteArray position(int dots) {
    // The low byte goes first: dot 276 becomes 14 01, since 276 = 256 + 20. The explicit length
    // keeps the constructor from having to look for a terminator.
    return QByteArray("\x1B$", 2) + char(dots % 256) + char(dots / 256);
}

QByteArray columnStyle(int bold, int size) {
    // Unlike linePrefix this has no ESC a, because a column's alignment is already worked out in
    // its dot position. The font is fixed to A.
    return QByteArray::fromHex(QStringLiteral("1b45%1 1d21%2 1b4d00")
                                   .arg(bold, 2, 16, QChar(u'0'))
                                   .arg(size, 2, 16, QChar(u'0'))
                                   .remove(u' ')
                                   .toLatin1());
}

TEST(EscPosGeneratorTest, RowColumnsOnTheTwelveUnitGrid) {
    // A row is sent left aligned as a whole, and each column is then placed by an absolute
    // position. On 80 mm the first 8 units end at dot 384, so the 9 characters of "Subtotal:"
    // start at 384 - 108 = 276. On 58 mm the first edge is floor(32 * 2 / 12) = cell 5, or dot 60.
    const QByteArray left = QByteArray::fromHex("1b6100");
    // 80 mm: a unit is 4 characters (48 dots). 58 mm: column edges at cell floor(32 * units / 12).
    EXPECT_EQ(Generator(PaperSize::mm80)
                  .row({{"Subtotal:", 8, TextStyle::right()}, {"$10.00", 4, TextStyle::right().withBold()}}),
              left + position(384 - 9 * 12) + columnStyle(0, 0) + "Subtotal:" + position(576 - 6 * 12) +
                  columnStyle(1, 0) + "$10.00\n");
    EXPECT_EQ(Generator(PaperSize::mm58).row({{"2x", 2}, {"Taco", 6}, {"$50.00", 4, TextStyle::right()}}),
              left + position(0) + columnStyle(0, 0) + "2x" + position(5 * 12) + columnStyle(0, 0) + "Taco" +
                  position(384 - 6 * 12) + columnStyle(0, 0) + "$50.00\n");
    EXPECT_EQ(Generator(PaperSize::mm80).row({{"OK", 12, TextStyle::centered().sized(2, 2)}}),
              left + position((576 - 2 * 24) / 2) + columnStyle(0, 0x11) + "OK\n");
}

TEST(EscPosGeneratorTest, RowWrapsInsideItsColumn) {
    // On 58 mm a width of 6 spans cells 5 to 21: 16 characters.
    const QByteArray bytes =
        Generator(PaperSize::mm58)
            .row({{"1x", 2}, {"Hamburguesa doble con tocino", 6}, {"$185.00", 4, TextStyle::right()}});
    const QByteArray left = QByteArray::fromHex("1b6100");
    const QByteArray style = columnStyle(0, 0);
    // Columns with nothing left to print are absent from the second line, which repeats the left
    // alignment and the position of the wrapped column. "doble con tocino" is exactly 16
    // characters, so a text that just fills its column is not split.
    EXPECT_EQ(bytes, left + position(0) + style + "1x" + position(60) + style + "Hamburguesa" + position(384 - 84) +
                         style + "$185.00\n" + left + position(60) + style + "doble con tocino\n");
}

TEST(EscPosGeneratorTest, RowsMustFillTwelveUnits) {
    const Generator gen(PaperSize::mm80);
    // The sum alone is not enough: widths of 0 and 12, or 13 and -1, add up to 12 and are still
    // refused, as is a row without columns.
    const QList<QList<Column>> rejected = {
        {{"a", 6}, {"b", 5}}, {{"a", 8}, {"b", 5}}, {{"a", 0}, {"b", 12}}, {{"a", 13}, {"b", -1}}, {},
    };
    for (const auto& columns : rejected) {
        EXPECT_THROW(gen.row(columns), EscPosError);
    }
    try {
        gen.row({{"a", 7}, {"b", 4}});
        FAIL() << "a row of 11 units was accepted";
    } catch (const EscPosError& error) {
        EXPECT_EQ(error.message(), "Las columnas de una fila deben sumar 12, suman 11");
    }
}

TEST(EscPosGeneratorTest, QrCodeCommands) {
    // The commands set the model, module size and error correction, then store the payload and
    // print it; printing uses the stored data, so it comes last. The length in the store command
    // counts 3 parameter bytes as well as the payload: 14 + 3 = 17, sent as 11 00.
    const QByteArray bytes = Generator(PaperSize::mm80).qrCode("https://k.mx/a", 5);
    EXPECT_EQ(bytes.toHex(' '), hex("1B 61 01"
                                    " 1D 28 6B 04 00 31 41 32 00"
                                    " 1D 28 6B 03 00 31 43 05"
                                    " 1D 28 6B 03 00 31 45 31"
                                    " 1D 28 6B 11 00 31 50 30 68 74 74 70 73 3A 2F 2F 6B 2E 6D 78 2F 61"
                                    " 1D 28 6B 03 00 31 51 30")
                                    .toHex(' '));
    EXPECT_THROW(Generator(PaperSize::mm80).qrCode("", 5), EscPosError);
    // 3000 bytes are more than the largest QR symbol can hold, which is 2953 at the lowest error
    // correction.
    EXPECT_THROW(Generator(PaperSize::mm80).qrCode(QString(3000, u'x'), 5), EscPosError);
}

// Without the QR module a ticket's QR says that the module could not be loaded and where it was looked for, not
// that the text is too long. A fresh process, where no module is found.
TEST(EscPosGeneratorDeathTest, WithoutTheQrModuleTheErrorNamesTheModuleAndWhereItWasLookedFor) {
    // The threadsafe style runs the test binary again for the child process; a plain fork would
    // inherit whatever the parent had already loaded. The module folder has to be set before the
    // first QR code is made.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code: 0 for the right message, 1 when no EscPosError was
    // thrown and 2 when the message is a different one.
    EXPECT_EXIT(
        {
            QTemporaryDir sinModulos;
            platform::setCarpetaDeModulos(sinModulos.path());
            int fallos = 1;
            try {
                Generator(PaperSize::mm80).qrCode("https://k.mx/ticket/A-21", 5);
            } catch (const EscPosError& e) {
                const QString m = e.message();
                fallos = m.contains(QStringLiteral("módulo de códigos QR")) &&
                                 m.contains(QStringLiteral("korvel_qr")) && m.contains(sinModulos.path()) &&
                                 !m.contains(QStringLiteral("demasiado largo"))
                             ? 0
                             : 2;
            }
            std::exit(fallos);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(EscPosGeneratorTest, RasterImageBits) {
    // 10 x 2 dots: first row black at x = 0 and x = 9, second row a light grey and a dark red dot.
    QImage image(10, 2, QImage::Format_ARGB32);
    // Ten dots need two bytes per row, the leftmost dot in the highest bit: x = 0 is 80 in the
    // first byte, and x = 9 is 40 in the second. The six spare bits stay 0, which is white. The
    // trailing 1B 61 00 puts the alignment back to left.
    image.fill(Qt::white);
    image.setPixelColor(0, 0, Qt::black);
    image.setPixelColor(9, 0, QColor(0, 0, 0, 0)); // transparent black still prints: alpha is ignored
    image.setPixelColor(1, 1, QColor(200, 200, 200));
    // 299 * 200 + 587 * 30 + 114 * 30 = 80830 is under 128000, so this red prints black, while the
    // grey before it gives 200000 and stays white.
    image.setPixelColor(2, 1, QColor(200, 30, 30));
    EXPECT_EQ(Generator::rasterImage(image, Align::center).toHex(' '),
              hex("1B 61 01 1D 76 30 00 02 00 02 00 80 40 20 00 1B 61 00").toHex(' '));
    // A picture wider than the paper is reduced to it.
    const QByteArray wide = Generator(PaperSize::mm58).image(QImage(800, 10, QImage::Format_RGB32), Align::left);
    // 800 x 10 shrinks to 384 x 5: 48 bytes per row (30) and 4.8 rows rounded up. The pixels were
    // never set, so the header alone is compared, after the 3 bytes of alignment.
    EXPECT_EQ(wide.mid(3, 8).toHex(' '), hex("1D 76 30 00 30 00 05 00").toHex(' '));
}

TEST(EscPosGeneratorTest, GreyAtTheThresholdIsWhiteAndJustBelowIsBlack) {
    struct Row {
        QRgb pixel;
        bool black;
    };
    // 299 R + 587 G + 114 B against 128000: exact integers, the same on every machine.
    const Row rows[] = {{qRgb(128, 128, 128), false}, {qRgb(127, 128, 128), true}, {qRgb(0, 219, 0), false},
                        {qRgb(0, 218, 0), true},      {qRgb(0, 0, 255), true},     {qRgb(255, 255, 255), false},
                        {qRgb(0, 0, 0), true}};
    for (const Row& row : rows) {
        QImage image(8, 1, QImage::Format_RGB32);
        image.fill(row.pixel);
        const QByteArray bytes = Generator::rasterImage(image, Align::left);
        // Index 11 is the first data byte, after 3 bytes of alignment and 8 of raster header. The
        // cast to char matters where char is signed, as a stored FF would then never equal the
        // integer 0xFF.
        EXPECT_EQ(bytes.at(11) == char(0xFF), row.black) << std::hex << row.pixel;
    }
}

TEST(EscPosGeneratorTest, AnImageTallerThanTheCommandCanSayIsScaledOrRefused) {
    QImage tall(2, Generator::kMaxRasterHeight + 10, QImage::Format_RGB32);
    tall.fill(Qt::black);
    // rasterImage sends an image at its own size and so has to refuse this one, whereas image()
    // scales it down first.
    EXPECT_THROW(Generator::rasterImage(tall, Align::center), EscPosError);
    const QByteArray fitted = Generator(PaperSize::mm80).image(tall);
    // GS v 0 m xL xH yL yH: the height fits its two bytes.
    const int height = static_cast<unsigned char>(fitted.at(9)) + 256 * static_cast<unsigned char>(fitted.at(10));
    EXPECT_EQ(height, Generator::kMaxRasterHeight);
    EXPECT_EQ(Generator::characterTable(), hex("1B 74 10"));
}

} // namespace
} // namespace korvel::platform::escpos
