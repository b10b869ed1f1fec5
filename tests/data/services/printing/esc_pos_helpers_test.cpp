/*
 * Checks the helpers that turn sale data into ticket text and printer bytes: plain letters,
 * quantities, phones, payment labels, delivery, dates, separators, endings and logos. Most take a
 * value and return one, so their tests are tables of inputs and expected texts. Byte results are
 * either decoded back into lines or compared with what Generator produces for the same paper. The
 * raster logo cache is state kept between calls, so its tests run in a fixture that empties it
 * before and after each one.
 */
#include "app/data/services/printing/esc_pos_helpers.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/platform/escpos/decoder.h"
#include "app/platform/escpos/generator.h"

#include "tests/support/qstring_printer.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>

#include <gtest/gtest.h>

#include <optional>

namespace korvel::data {
namespace {

using platform::escpos::Decoder;
using platform::escpos::Generator;
using platform::escpos::PaperSize;

TEST(EscPosHelpersTest, Normalize) {
    EXPECT_EQ(EscPosHelpers::normalize(u"Ñoño pidió café ÚNICO"_qs), "Nono pidio cafe UNICO");
    EXPECT_EQ(EscPosHelpers::normalize(u"àäâ èëê ìïî òöô ùüû ÀÄÂ ÈËÊ ÌÏÎ ÒÖÔ ÙÜÛ"_qs),
              "aaa eee iii ooo uuu AAA EEE III OOO UUU");
    // Only the table's letters change.
    EXPECT_EQ(EscPosHelpers::normalize(u"¡Hola! ¿Qué? ç ã 5° ·"_qs), u"¡Hola! ¿Que? ç ã 5° ·"_qs);
}

// The pepper is two code points, U+1F336 and a variation selector, and three QChars in memory, yet
// it must come out as a single "?". The "¡" exists in Latin-1 and passes unchanged, while the ñ is
// reduced to n.
TEST(EscPosHelpersTest, NormalizedKitchenNoteAlwaysPrints) {
    // An emoji in a customer's note used to end the ticket's build; now it prints as one "?".
    const Generator gen(PaperSize::mm80);
    const QByteArray bytes =
        gen.reset() + gen.text(EscPosHelpers::normalize(u"Nota: sin chile 🌶️, extra piña ¡ya!"_qs));
    EXPECT_EQ(Decoder().decode(bytes).textLines(), QStringList{u"Nota: sin chile ?, extra pina ¡ya!"_qs});
}

TEST(EscPosHelpersTest, FormatCantidadOPeso) {
    // The weight is in grams and wins over the count when it is above zero; 0 and -5 fall back to
    // "3x" and "2x". With kg or litres the value is divided by 1000 whatever its size, so 999
    // gives "0.999 kg". With a piece unit or none, the change to kg happens at 1000. With g or ml
    // it stays whole: 250.5 gives "251 g".
    const struct {
        int cantidad;
        std::optional<double> peso;
        std::optional<QString> unidad;
        const char* texto;
    } cases[] = {
        {3, std::nullopt, std::nullopt, "3x"},   {3, 0.0, QString("kg"), "3x"},
        {2, -5.0, std::nullopt, "2x"},           {1, 1500.0, QString("kg"), "1.500 kg"},
        {1, 999.0, QString("kg"), "0.999 kg"},   {1, 999.0, QString("pza"), "999 g"},
        {1, 1000.0, QString("pza"), "1.000 kg"}, {1, 750.0, std::nullopt, "750 g"},
        {1, 1250.0, QString(" LT "), "1.250 L"}, {1, 500.0, QString("l"), "0.500 L"},
        {1, 330.0, QString("ml"), "330 ml"},     {1, 1500.0, QString("Gr"), "1500 g"},
        {1, 250.5, QString("g"), "251 g"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscPosHelpers::formatCantidadOPeso(c.cantidad, c.peso, c.unidad), c.texto) << c.texto;
    }
}

TEST(EscPosHelpersTest, IsSamePhone) {
    // Punctuation and prefixes don't count: "+52 (55) 1234-5678" and "044 55 1234 5678" both end
    // in the ten digits 5512345678. Short numbers must match in full, so 12345 and 012345 differ.
    // Texts without digits are never the same phone, even when identical, and neither are two
    // absent ones.
    const struct {
        std::optional<QString> a;
        std::optional<QString> b;
        bool same;
    } cases[] = {
        {QString("+52 (55) 1234-5678"), QString("5512345678"), true},
        {QString("12345"), QString("012345"), false},
        {QString("sin telefono"), QString("sin telefono"), false},
        {QString("5512345678"), std::nullopt, false},
        {std::nullopt, std::nullopt, false},
        {QString("044 55 1234 5678"), QString("55-1234-5678"), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscPosHelpers::isSamePhone(c.a, c.b), c.same) << c.a.value_or("-").toStdString();
    }
}

TEST(EscPosHelpersTest, PagoStringLabel) {
    // Known keys match without regard to case or outer spaces. An unknown key is put in capitals
    // and otherwise left alone, so " vales " keeps its spaces.
    const struct {
        const char* key;
        const char* label;
    } cases[] = {
        {"efectivo", "Efectivo"},           {" TERMINAL ", "Tarjeta"}, {"tarjeta", "Tarjeta"},
        {"transferencia", "Transferencia"}, {"credito", "Crédito"},    {"anticipo_app", "Anticipo app"},
        {"pago_previo", "Pago previo"},     {" vales ", " VALES "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscPosHelpers::pagoStringLabel(c.key), QString::fromUtf8(c.label)) << c.key;
    }
}

TEST(EscPosHelpersTest, DeliveryTest) {
    using domain::TipoEntrega;
    // The order of the rules shows in the take-away rows. A subtype decides first, so "pasa" is no
    // delivery despite an address and a fee of 40. Without a subtype, a non-empty address or a fee
    // above zero is enough. For local and agendar sales neither subtype, address nor fee makes a
    // delivery.
    const struct {
        TipoEntrega tipo;
        std::optional<QString> subTipo;
        std::optional<QString> direccion;
        double envio;
        bool entrega;
    } cases[] = {
        {TipoEntrega::domicilio, std::nullopt, std::nullopt, 0, true},
        {TipoEntrega::llevar, QString("domicilio"), std::nullopt, 0, true},
        {TipoEntrega::llevar, QString("pasa"), QString("Calle 5"), 40, false},
        {TipoEntrega::llevar, std::nullopt, QString("Calle 5"), 0, true},
        {TipoEntrega::llevar, std::nullopt, QString(""), 35, true},
        {TipoEntrega::llevar, std::nullopt, std::nullopt, 0, false},
        {TipoEntrega::local, QString("domicilio"), QString("Calle 5"), 40, false},
        {TipoEntrega::agendar, std::nullopt, QString("Calle 5"), 40, false},
    };
    for (const auto& c : cases) {
        domain::Venta venta;
        venta.tipoEntrega = c.tipo;
        venta.subTipoEntrega = c.subTipo;
        venta.direccionEntregaSnapshot = c.direccion;
        venta.costoEnvio = c.envio;
        EXPECT_EQ(EscPosHelpers::esEntregaADomicilio(venta), c.entrega)
            << domain::toWire(c.tipo).toStdString() << " " << c.subTipo.value_or("-").toStdString();
    }
}

TEST(EscPosHelpersTest, DatesAndTimesInLocalTime) {
    // The expected texts are six hours behind UTC, so the test needs a process whose local zone
    // has that offset. The third row crosses a day: 03:00 on the 10th is 9:00 PM on the 9th. The
    // first two cover noon and midnight, both written as 12.
    const struct {
        const char* utc;
        const char* fecha;
        const char* hora;
    } cases[] = {
        {"2025-03-09T18:05:00Z", "09/03/2025", "12:05 PM"},
        {"2025-03-09T06:30:00Z", "09/03/2025", "12:30 AM"},
        {"2025-03-10T03:00:00Z", "09/03/2025", "9:00 PM"},
        {"2025-12-31T17:59:00Z", "31/12/2025", "11:59 AM"},
    };
    for (const auto& c : cases) {
        const QDateTime instant = QDateTime::fromString(c.utc, Qt::ISODate);
        EXPECT_EQ(EscPosHelpers::formatFecha(instant), c.fecha) << c.utc;
        EXPECT_EQ(EscPosHelpers::formatHora(instant), c.hora) << c.utc;
    }
    // This QDateTime is built in local time, so no shift applies. The combined format pads the
    // hour to two digits, unlike formatHora, which gives "9:00 PM".
    EXPECT_EQ(EscPosHelpers::formatFechaHora(QDateTime(QDate(2025, 3, 9), QTime(7, 5))), "09/03/2025 07:05 AM");
}

TEST(EscPosHelpersTest, PaperSeparatorsAndEndings) {
    EXPECT_EQ(EscPosHelpers::paperFromWidth("58mm"), PaperSize::mm58);
    EXPECT_EQ(EscPosHelpers::paperFromWidth("80mm"), PaperSize::mm80);
    // The unit is part of the match: a bare "58" is not taken for the narrow paper, and anything
    // unrecognised here becomes 80 mm.
    EXPECT_EQ(EscPosHelpers::paperFromWidth("58"), PaperSize::mm80);
    EXPECT_EQ(EscPosHelpers::paperFromWidth(""), PaperSize::mm80);

    EXPECT_EQ(EscPosHelpers::separatorText(Separator::solid, PaperSize::mm80), QString(48, u'-'));
    EXPECT_EQ(EscPosHelpers::separatorText(Separator::solid, PaperSize::mm58), QString(32, u'-'));
    // The dashed pattern is two characters wide, so 24 repeats fill the 48 columns and 16 fill the
    // 32.
    EXPECT_EQ(EscPosHelpers::separatorText(Separator::dashed, PaperSize::mm80), QString("- ").repeated(24));
    EXPECT_EQ(EscPosHelpers::separatorText(Separator::dashed, PaperSize::mm58), QString("- ").repeated(16));
    EXPECT_EQ(EscPosHelpers::separatorText(Separator::double_, PaperSize::mm58), QString(32, u'='));

    const Generator narrow(PaperSize::mm58);
    const Generator wide(PaperSize::mm80);
    EXPECT_EQ(Decoder(PaperSize::mm58).decode(EscPosHelpers::separator(narrow, Separator::dashed)).transcript(),
              QStringList{QString("- ").repeated(16)});
    // Narrow paper is fed two lines and not cut; wide paper is fed three and then cut.
    EXPECT_EQ(EscPosHelpers::ticketEnding(narrow), narrow.feed(2));
    EXPECT_EQ(EscPosHelpers::ticketEnding(wide), wide.feed(3) + wide.cut());
    EXPECT_EQ(EscPosHelpers::qrModuleSize(PaperSize::mm58), 4);
    EXPECT_EQ(EscPosHelpers::qrCode(wide, "https://k.mx"), wide.qrCode("https://k.mx", 5));
}

// Makes a one-colour PNG in memory. The buffer writes straight into bytes, and must be open for
// writing before save. The black default makes each dot of the raster a 1 bit, which the byte
// checks below count on.
QByteArray pngOf(int width, int height, QColor fill = Qt::black) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The cache is static and outlives a test, so it is emptied on both sides: key counts start from
// zero and no entry leaks into other tests.
class RasterLogoCacheTest : public ::testing::Test {
protected:
    void SetUp() override { EscPosHelpers::clearRasterLogoCache(); }
    void TearDown() override { EscPosHelpers::clearRasterLogoCache(); }
};

TEST_F(RasterLogoCacheTest, FitsTheWidthWithoutEnlarging) {
    // 400 dots wide for 384: resized to 384 (48 bytes a row), height 20 * 384 / 400 = 19.2 -> 19.
    const QByteArray wide = EscPosHelpers::encodeRasterLogoCached(pngOf(400, 20), 384);
    // ESC a 1 centres, then GS v 0 carries the size with the low byte first: 0x0030 is 48 bytes a
    // row and 0x0013 is 19 rows. The total adds the 3 bytes that set the alignment back to the
    // left: 3 + 8 + 912 + 3 = 926.
    EXPECT_EQ(wide.mid(0, 11).toHex(' '), QByteArray::fromHex("1b6101 1d7630 00 3000 1300").toHex(' '));
    EXPECT_EQ(wide.size(), 3 + 8 + 48 * 19 + 3);

    // 100 dots stay 100: 13 bytes a row, the last 4 bits of each row 0.
    const QByteArray narrow = EscPosHelpers::encodeRasterLogoCached(pngOf(100, 2), 384);
    EXPECT_EQ(narrow.mid(3, 8).toHex(' '), QByteArray::fromHex("1d7630 00 0d00 0200").toHex(' '));
    // The image data starts at 11, after 3 alignment and 8 header bytes. Byte 12 of a row holds
    // dots 97 to 100, so 0xF0; the second row lies 13 bytes further on.
    EXPECT_EQ(static_cast<unsigned char>(narrow.at(11 + 12)), 0xF0);
    EXPECT_EQ(static_cast<unsigned char>(narrow.at(11 + 13 + 12)), 0xF0);
    EXPECT_TRUE(narrow.endsWith(QByteArray::fromHex("1b6100")));

    // The key joins the MD5 of the source image with the target width, so one image at two widths
    // takes two entries.
    const QByteArray md5 = QCryptographicHash::hash(pngOf(100, 2), QCryptographicHash::Md5).toHex();
    EXPECT_EQ(EscPosHelpers::rasterLogoCacheKeys().last(), QString::fromLatin1(md5) + "_w384_a1");
}

TEST_F(RasterLogoCacheTest, KeepsEightEntriesOldestFirstOut) {
    const QByteArray first = pngOf(10, 1);
    const QByteArray firstRaster = EscPosHelpers::encodeRasterLogoCached(first, 384);
    // Seven widths of one image, 320 to 326, fill the cache up to eight together with the first
    // entry.
    for (int width = 320; width < 327; ++width) {
        EscPosHelpers::encodeRasterLogoCached(pngOf(11, 1), width);
    }
    ASSERT_EQ(EscPosHelpers::rasterLogoCacheKeys().size(), 8);
    // A hit does not refresh the entry's age.
    EXPECT_EQ(EscPosHelpers::encodeRasterLogoCached(first, 384), firstRaster);
    // The ninth entry pushes out the first one although it was just read, which leaves the one for
    // width 320 as the oldest.
    EscPosHelpers::encodeRasterLogoCached(pngOf(12, 1), 384);
    const QStringList keys = EscPosHelpers::rasterLogoCacheKeys();
    EXPECT_EQ(keys.size(), 8);
    EXPECT_FALSE(keys.join(',').contains(QCryptographicHash::hash(first, QCryptographicHash::Md5).toHex()));
    EXPECT_TRUE(keys.first().endsWith("_w320_a1"));
}

// Failure is reported as an empty result, and it leaves no key behind to take up one of the eight
// places.
TEST_F(RasterLogoCacheTest, EmptyOrUndecodableImagesAreNotCached) {
    EXPECT_TRUE(EscPosHelpers::encodeRasterLogoCached({}, 384).isEmpty());
    EXPECT_TRUE(EscPosHelpers::encodeRasterLogoCached("no es una imagen", 384).isEmpty());
    EXPECT_TRUE(EscPosHelpers::rasterLogoCacheKeys().isEmpty());
}

TEST(EscPosHelpersTest, ProcessLogoBytes) {
    // The width is reduced to 384 and the height follows by the same factor: 200 * 384 / 800 = 96.
    // An image already narrower keeps its size.
    const QImage reduced = QImage::fromData(EscPosHelpers::processLogoBytes(pngOf(800, 200, Qt::red)), "PNG");
    EXPECT_EQ(reduced.size(), QSize(384, 96));
    EXPECT_EQ(QImage::fromData(EscPosHelpers::processLogoBytes(pngOf(100, 50)), "PNG").size(), QSize(100, 50));
    EXPECT_TRUE(EscPosHelpers::processLogoBytes("basura").isEmpty());
}

} // namespace
} // namespace korvel::data
