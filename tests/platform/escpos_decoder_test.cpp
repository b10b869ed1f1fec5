/*
 * Feeds ESC/POS byte streams to the decoder and checks what it reads back, which also tests the
 * generator and the decoder against each other. The streams come from Generator calls or from
 * hand-written hex. Good streams are compared as a transcript, as text lines or as typed blocks
 * with positions in dots, while bad ones must raise EscPosError with a matching message. The
 * annotated dump has its own test, because it reports a bad command in its output instead of
 * throwing.
 */
#include "app/platform/escpos/annotated_dump.h"
#include "app/platform/escpos/decoder.h"
#include "app/platform/escpos/escpos_error.h"
#include "app/platform/escpos/generator.h"

#include <QImage>

#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace korvel::platform::escpos {
namespace {

// fromHex skips characters that are not hex digits without reporting them, so a typo in a literal
// gives different bytes, not an error.
QByteArray hex(const char* spaced) {
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', ""));
}

TEST(EscPosDecoderTest, RoundTripOfEveryElement) {
    const Generator gen(PaperSize::mm80);
    QImage logo(16, 3, QImage::Format_RGB32);
    logo.fill(Qt::black);
    QByteArray bytes = gen.reset() + Generator::drawerKick();
    bytes += gen.image(logo);
    bytes += gen.text(u"Taquería Doña Lupe"_qs, TextStyle::centered().withBold().sized(2, 2));
    bytes += gen.text("Folio: #A-17");
    bytes += gen.row({{"Total:", 8, TextStyle::right()}, {"$1234.50", 4, TextStyle::right().withBold()}});
    bytes += gen.emptyLines(1);
    bytes += gen.qrCode("https://k.mx/app", 5);
    bytes += gen.text("Gracias", TextStyle::right().withFont(Font::b));
    bytes += gen.feed(3) + gen.cut();

    const DecodedDocument document = Decoder(PaperSize::mm80).decode(bytes);
    // Positions show up as leading blanks of 12 dots: the title starts at dot 72 and gets 6
    // blanks. "Total:" ends at cell 32, the edge of its 8 units of 4 characters, so it starts at
    // cell 26. Reset, alignment and style commands leave no entry of their own.
    EXPECT_EQ(document.transcript(), QStringList({
                                         "[CAJON pin 2]",
                                         "[CAJON pin 5]",
                                         "[IMAGEN 16x3]",
                                         u"      Taquería Doña Lupe"_qs,
                                         "Folio: #A-17",
                                         "                          Total:        $1234.50",
                                         "",
                                         "[QR https://k.mx/app]",
                                         "                                          Gracias",
                                         "[AVANCE 3]",
                                         "[CORTE]",
                                     }));

    // A blank line is a PrintedLine too, which is why "Gracias" is at index 4: title, folio, total
    // row and blank line come before it.
    const auto lines = document.all<PrintedLine>();
    const TextRun title = lines.at(0).runs.at(0);
    EXPECT_EQ(title.x, (576 - 18 * 24) / 2);
    EXPECT_EQ(title.style, TextStyle::centered().withBold().sized(2, 2));
    EXPECT_EQ(lines.at(0).heightMultiplier(), 2);
    const auto amount = lines.at(2).runs.at(1);
    EXPECT_EQ(amount.x, 576 - 8 * 12);
    EXPECT_TRUE(amount.style.bold);
    // Seven characters of 9 dots start at dot 513, which is not a multiple of 12, so a run has to
    // keep its position in dots rather than in cells.
    EXPECT_EQ(lines.at(4).runs.at(0).x, 576 - 7 * 9);
    EXPECT_EQ(lines.at(4).runs.at(0).style.font, Font::b);

    const QrBlock qr = document.all<QrBlock>().at(0);
    EXPECT_EQ(qr.moduleSize, 5);
    EXPECT_EQ(qr.errorCorrection, 1);
    EXPECT_EQ(qr.align, Align::center);
    const RasterBlock image = document.all<RasterBlock>().at(0);
    EXPECT_EQ(image.x, (576 - 16) / 2);
    // (15, 2) is the last dot of the last row, held in the lowest bit of the sixth and final data
    // byte.
    EXPECT_TRUE(image.isBlack(15, 2));
    // The times are the raw parameter bytes of the command, 0x19 = 25 and 0xFA = 250, not
    // milliseconds.
    const auto pulse = document.all<DrawerPulse>().at(1);
    EXPECT_EQ(pulse.onTime, 25);
    EXPECT_EQ(pulse.offTime, 250);
}

TEST(EscPosDecoderTest, NarrowColumnWrapReadsBack) {
    // The middle column runs from cell 5 to cell 21, so the 32-letter word is cut after 16 letters
    // and its rest starts again at cell 5.
    const Generator gen(PaperSize::mm58);
    const QByteArray bytes =
        gen.row({{"1x", 2}, {"Supercalifragilisticoespialidoso", 6}, {"$99.00", 4, TextStyle::right()}});
    EXPECT_EQ(Decoder(PaperSize::mm58).decode(bytes).transcript(), QStringList({
                                                                       "1x   Supercalifragili     $99.00",
                                                                       "     sticoespialidoso",
                                                                   }));
}

TEST(EscPosDecoderTest, CharacterTableDecidesHowAccentsRead) {
    const QByteArray line = Generator(PaperSize::mm80).text(u"Año: ñandú"_qs);
    // With the Windows Latin-1 table the bytes read as written; a stream that selects no table prints
    // them in the printer's default PC437, which is what the paper would show.
    EXPECT_EQ(Decoder().decode(Generator(PaperSize::mm80).reset() + line).textLines(), QStringList{u"Año: ñandú"_qs});
    // The same bytes are read twice: 0xF1 is "ñ" in one table and "±" in the other, and 0xFA is
    // "ú" or "·".
    EXPECT_EQ(Decoder().decode(hex("1B 40") + line).textLines(), QStringList{u"A±o: ±and·"_qs});
}

TEST(EscPosDecoderTest, PrinterWrapsTextLongerThanThePaper) {
    // The bytes are written by hand because Generator::text would wrap the line itself, and the
    // decoder's own wrapping at 384 / 12 = 32 characters would not be reached.
    const QByteArray bytes = QByteArray(40, 'a') + QByteArray(1, 0x0A);
    EXPECT_EQ(Decoder(PaperSize::mm58).decode(bytes).textLines(), QStringList({QString(32, u'a'), QString(8, u'a')}));
}

TEST(EscPosDecoderTest, RejectsWhatAPrinterWouldNotPrintAsMeant) {
    // Offsets in the messages point at the start of the faulty command. The limits behind some
    // cases: 40 02 is 0x40 + 2 * 256 = 576, one past the last dot; five characters from dot 48
    // reach dot 108, so a column at dot 60 overlaps them; 0x49 = 73 bytes make 584 dots, and all
    // 73 data bytes are supplied so that the width is the only thing wrong.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"unknown ESC command", hex("1B 40 1B 5A 00"), "byte 2: comando desconocido ESC 5A"},
        {"unknown control byte", hex("41 07 0A"), "byte 1: byte de control desconocido 07"},
        {"command cut short", hex("1B 61"), "byte 0: comando incompleto"},
        {"alignment out of range", hex("1B 61 05"), "byte 0: ESC a con parámetro 5 fuera de rango"},
        {"size out of range", hex("1D 21 88"), "byte 0: GS ! con tamaño 88 fuera de rango"},
        {"text without final line feed", hex("41 42"), "texto sin salto de línea final"},
        {"position beyond the paper", hex("1B 24 40 02 41 0A"), "posición 576 fuera del papel"},
        {"overlapping columns", hex("1B 24 30 00 41 41 41 41 41 1B 24 3C 00 42 0A"), "encima de texto"},
        {"raster data cut short", hex("1D 76 30 00 01 00 02 00 FF"), "comando incompleto"},
        {"QR printed without data", hex("1D 28 6B 03 00 31 51 30"), "impresión de QR sin datos"},
        {"QR of another symbology", hex("1D 28 6B 03 00 30 43 05"), "solo se admite para códigos QR"},
        {"cut inside a line", hex("41 1D 56 00"), "corte con una línea de texto sin terminar"},
        {"image wider than paper", hex("1D 76 30 00 49 00 01 00") + QByteArray(73, 0), "más ancha que el papel"},
    };
    for (const auto& c : cases) {
        try {
            Decoder(PaperSize::mm80).decode(c.bytes);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const EscPosError& error) {
            // The table holds fragments, so a message passes when it contains the text; a failure
            // does not stop the cases after it.
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.message)))
                << c.name << ": " << error.message().toStdString();
        }
    }
}

TEST(EscPosDecoderTest, AnnotatedDumpNamesEveryCommand) {
    const Generator gen(PaperSize::mm80);
    // The unknown command comes last to show that everything before it is still listed and that
    // the undecoded bytes end up under "rest". Offsets are hexadecimal: 5 bytes of reset, 12 of
    // style and 4 of text put the line feed at 0x15.
    const QByteArray bytes = gen.reset() + gen.text("Hola", TextStyle::centered()) + gen.cut() + hex("1B 5A");
    EXPECT_EQ(annotatedDump(bytes), QStringLiteral("0000  1B 40                     ESC @  reset\n"
                                                   "0002  1B 74 10                  ESC t 16  character table "
                                                   "Windows Latin-1\n"
                                                   "0005  1B 61 01                  ESC a 1  align centre\n"
                                                   "0008  1B 45 00                  ESC E 0  bold off\n"
                                                   "000b  1D 21 00                  GS !  size 1x1 (width x height)\n"
                                                   "000e  1B 4D 00                  ESC M 0  font A\n"
                                                   "0011  (4 bytes)                 \"Hola\"\n"
                                                   "0015  0A                        LF\n"
                                                   "0016  1D 56 00                  GS V  full cut\n"
                                                   "0019  !! comando desconocido ESC 5A\n"
                                                   "      rest: 1B 5A\n"));
}

} // namespace
} // namespace korvel::platform::escpos
