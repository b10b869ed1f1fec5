// The workbook readers: format errors, number texts, the committed sample workbooks in both formats, the
// byte-built records LibreOffice never writes, and hostile files that must fail at once.

#include "app/core/services/libro_excel/celdas_libro.h"
#include "app/core/services/libro_excel/lector_biff8.h"
#include "app/core/services/libro_excel/lector_xlsx.h"
#include "tests/support/libros_prueba.h"
#include "tests/support/test_paths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace korvel::core::libro {
namespace {

namespace b = test::libros;
using namespace Qt::StringLiterals;

// Turns the outcome of a read into text that a table can compare. A read that succeeds gives the
// marker "(sin error)", and an exception of another type is not caught here, so it fails the test.
QString mensajeDe(const QByteArray& bytes) {
    try {
        leerLibroExcel(bytes);
    } catch (const LibroExcelException& e) {
        return e.message();
    }
    return u"(sin error)"_s;
}

// Row and column count from zero, so cell A1 is (0, 0). A missing sheet, row or cell gives
// "(nada)", which keeps an absent cell distinct from one that holds an empty text.
QString celda(const MapaCeldas& libro, const QString& hoja, int fila, int columna) {
    const HojaCeldas* h = libro.buscar(hoja);
    const FilaCeldas* f = h ? h->buscar(fila) : nullptr;
    const QString* c = f ? f->buscar(columna) : nullptr;
    return c ? *c : u"(nada)"_s;
}

QByteArray leerDatos(const QString& nombre) {
    QFile f(test::sourceDir() + u"/tests/data/workbooks/"_s + nombre);
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns bytes. After a failed open the caller gets an empty array.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nombre.toStdString();
    return f.readAll();
}

QByteArray unaHoja(const QByteArray& registros, const QByteArray& globales = {}) {
    return b::flujoBiff8({{u"Hoja1"_s, registros}}, globales);
}

// Goes straight to the legacy reader, past leerLibroExcel, with the stream wrapped in a compound
// file whose layout the options choose.
MapaCeldas leerXls(const QByteArray& flujo, const b::OpcionesCompuesto& o = {}) {
    return Biff8Reader::readWorkbook(b::archivoCompuesto(flujo, o));
}

TEST(LectoresLibro, FormatErrorsGiveTheirMessages) {
    const QByteArray xlsxSinHojas = b::xlsx({}, {});
    b::OpcionesCompuesto otroNombre;
    otroNombre.nombreEntrada = u"Workbook1"_s;
    // The eight signature bytes and 100 zeros make 108 bytes: enough to be recognised as a
    // compound file, too few for its 512-byte header.
    QByteArray firmaCorta = QByteArray::fromHex("D0CF11E0A1B11AE1");
    firmaCorta.append(QByteArray(100, '\0'));
    QByteArray corrimiento = b::archivoCompuesto(unaHoja(b::number(0, 0, 1)));
    // Offset 30 of the compound header holds the sector shift, the power of two that gives the
    // sector size. The value 10 would mean 1024-byte sectors, and the reader refuses it.
    qToLittleEndian<std::uint16_t>(10, corrimiento.data() + 30);
    QByteArray vacio = b::archivoCompuesto(QByteArray());
    const struct {
        const char* caso;
        QByteArray bytes;
        QString mensaje;
    } casos[] = {
        {"7 bytes", QByteArray(7, 'x'), mensaje::vacioODanado()},
        {"8 zero bytes", QByteArray(8, '\0'), mensaje::formatoNoCompatible()},
        {"a text file", QByteArray("nombre,entrada\n"), mensaje::formatoNoCompatible()},
        {"workbook without sheets", xlsxSinHojas, mensaje::sinHojas()},
        {"no Workbook entry", b::archivoCompuesto(unaHoja(b::number(0, 0, 1)), otroNombre),
         mensaje::sinFlujoWorkbook()},
        {"empty Workbook stream", vacio, mensaje::sinFlujoWorkbook()},
        {"compound file shorter than its header", firmaCorta, mensaje::vacioODanado()},
        {"sector shift 10", corrimiento, mensaje::vacioODanado()},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(mensajeDe(c.bytes), c.mensaje) << c.caso;
    }
    // A ZIP reader's own refusal comes through with its text.
    const QString zipRoto = mensajeDe(QByteArray("PK\x03\x04 not really a package"));
    // The wording is left open: the text must exist and must differ from the one for an unknown
    // format, since the PK signature was recognised.
    EXPECT_FALSE(zipRoto.isEmpty());
    EXPECT_NE(zipRoto, mensaje::formatoNoCompatible());
}

// The texts are the shortest that give the same double back, so 0.1 + 0.2 shows its 17 digits.
// Whole values carry no decimal point, and negative zero loses its sign.
TEST(LectoresLibro, NumbersAsText) {
    const struct {
        double valor;
        const char* texto;
    } casos[] = {{45000.0, "45000"},
                 {0.5, "0.5"},
                 {1.0 / 3, "0.3333333333333333"},
                 {-3.0, "-3"},
                 {-0.0, "0"},
                 {0.1 + 0.2, "0.30000000000000004"},
                 {1e21, "1000000000000000000000"}};
    for (const auto& c : casos) {
        EXPECT_EQ(formatNum(c.valor), QString::fromLatin1(c.texto)) << c.valor;
    }
    // Huge integral values are written in full, never through an integer type.
    const QString enorme = formatNum(1e300);
    // 1e300 takes 301 digits and the minus sign makes 302. A 64-bit integer ends near 9.2e18, so a
    // conversion through one would overflow.
    EXPECT_EQ(enorme.size(), 301);
    EXPECT_TRUE(enorme.startsWith(u'1'));
    EXPECT_EQ(formatNum(-1e300).size(), 302);

    // Builds an RK number in its integer form: the value in the upper 30 bits, bit 1 set for
    // "integer", bit 0 set for "divide by 100". With 1234 and the hundredths flag the word is 4936
    // + 3 = 4939, which decodes to 12.34. The cast comes before the shift so that a negative value
    // such as -5 is shifted as unsigned bits.
    const auto entero = [](std::int32_t v, bool centesimas) {
        return (std::uint32_t(v) << 2) | 0x2U | (centesimas ? 0x1U : 0U);
    };
    EXPECT_EQ(formatNum(decodeRk(entero(12, false))), u"12"_s);
    EXPECT_EQ(formatNum(decodeRk(entero(1234, true))), u"12.34"_s);
    // With bit 1 clear the word holds the top bits of a double, and 0x3FF00000 is the upper half
    // of 1.0. Setting bit 0 in the next case divides that by 100.
    EXPECT_EQ(formatNum(decodeRk(0x3FF00000U)), u"1"_s);
    EXPECT_EQ(formatNum(decodeRk(0x3FF00001U)), u"0.01"_s);
    EXPECT_EQ(formatNum(decodeRk(entero(-5, false))), u"-5"_s);

    EXPECT_EQ(colLettersToIndex(u"A"), 0);
    EXPECT_EQ(colLettersToIndex(u"Z"), 25);
    EXPECT_EQ(colLettersToIndex(u"AA"), 26);
    // X, F and D count as 24, 6 and 4: 24 * 676 + 6 * 26 + 4 = 16384, less one for a zero-based
    // index.
    EXPECT_EQ(colLettersToIndex(u"XFD"), 16383);
    // So many letters exceed an int many times over. The result must still compare as larger than
    // any int, because a wrapped value could pass for a real column.
    EXPECT_GT(colLettersToIndex(u"ZZZZZZZZZZZZZZZZZZZZZZZZ"), std::numeric_limits<int>::max());

    // Entities are decoded in one pass: "&amp;lt;" becomes "&lt;" and stops there. Decoding the
    // ampersand first and scanning again would give "<".
    EXPECT_EQ(unescapeXml(u"a &amp;lt; b"), u"a &lt; b"_s);
    // The carriage return is dropped and the line feed kept, so a line break inside a cell is a
    // single "\n".
    EXPECT_EQ(unescapeXml(u"8:05&#13;&#10;17:32"), u"8:05\n17:32"_s);
    EXPECT_EQ(unescapeXml(u"&lt;&gt;&quot;&apos;&#65;&nbsp;"), u"<>\"'&#65;&nbsp;"_s);
}

// Both formats of one source give the same texts (empty legacy cells aside; the sources hold no formulas).
void esperarMismoLibro(const MapaCeldas& xls, const MapaCeldas& xlsx) {
    // The loop below moves both iterators but tests one of them for the end, so the sizes must
    // match first. A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_EQ(xls.size(), xlsx.size());
    auto a = xls.begin();
    auto x = xlsx.begin();
    for (; a != xls.end(); ++a, ++x) {
        ASSERT_EQ(a->first, x->first);
        int celdas = 0;
        for (const auto& [fila, celdasFila] : a->second) {
            for (const auto& [columna, texto] : celdasFila) {
                if (texto.isEmpty()) {
                    continue;
                }
                ++celdas;
                EXPECT_EQ(celda(xlsx, x->first, fila, columna), texto) << fila << "," << columna;
            }
        }
        int celdasXlsx = 0;
        for (const auto& [_, celdasFila] : x->second) {
            celdasXlsx += int(celdasFila.size());
        }
        // Closes the comparison in the other direction. Each legacy text was found in the XML
        // workbook, so equal counts mean that the XML side holds no cell of its own.
        EXPECT_EQ(celdas, celdasXlsx) << a->first.toStdString();
    }
}

TEST(LectoresLibro, TheSampleWorkbooksReadTheSameInBothFormats) {
    // Tiny: the Workbook stream sits in the mini stream.
    const QByteArray minima = leerDatos(u"asistencia_minima.xls"_s);
    // Streams under 4096 bytes are stored in the mini stream, so this size check proves that the
    // sample still exercises that path.
    EXPECT_LT(Biff8Reader::extractWorkbookStream(minima).size(), 4096);
    const MapaCeldas mXls = leerLibroExcel(minima);
    esperarMismoLibro(mXls, leerLibroExcel(leerDatos(u"asistencia_minima.xlsx"_s)));
    EXPECT_EQ(celda(mXls, u"Registros de asistencia"_s, 4, 0), u"08:55\n18:02"_s);

    const MapaCeldas xls = leerLibroExcel(leerDatos(u"asistencia_checador.xls"_s));
    const MapaCeldas xlsx = leerLibroExcel(leerDatos(u"asistencia_checador.xlsx"_s));
    esperarMismoLibro(xls, xlsx);
    ASSERT_EQ(xlsx.size(), 2U);
    // By name "Registros de asistencia" would sort ahead of "Resumen", so this also pins that
    // sheets are not listed alphabetically.
    EXPECT_EQ(xlsx.begin()->first, u"Resumen"_s);
    const QString hoja = u"Registros de asistencia"_s;
    EXPECT_EQ(celda(xls, hoja, 1, 0), u"Periodo: 01/12/2025 ~ 07/12/2025"_s);
    EXPECT_EQ(celda(xls, hoja, 2, 0), u"No."_s);
    EXPECT_EQ(celda(xls, hoja, 2, 2), u"1"_s);
    EXPECT_EQ(celda(xls, hoja, 3, 6), u"7"_s);
    EXPECT_EQ(celda(xls, hoja, 4, 0), u"08:50\n18:05"_s);
    EXPECT_EQ(celda(xlsx, hoja, 11, 6), u"Salón"_s);

    // Large: regular sectors and a string table split over CONTINUE records.
    const QByteArray grande = leerDatos(u"asistencia_grande.xls"_s);
    // A BIFF8 record carries at most 8224 data bytes, so a stream has to pass that size before a
    // table in it can need CONTINUE records.
    EXPECT_GT(Biff8Reader::extractWorkbookStream(grande).size(), 8224);
    const MapaCeldas gXls = leerLibroExcel(grande);
    const MapaCeldas gXlsx = leerLibroExcel(leerDatos(u"asistencia_grande.xlsx"_s));
    esperarMismoLibro(gXls, gXlsx);
    // The row is 2 + 4 * 299 = 1198, so the read has to get deep into both the sheet and the
    // string table.
    EXPECT_EQ(celda(gXls, hoja, 2 + 4 * 299, 4), u"PERSONA 299 APELLIDO"_s);
}

TEST(LectoresLibro, LegacyRecordsLibreOfficeNeverWrites) {
    // Three strings take indexes 0 to 2; the cell at (1, 1) asks for index 3 to test the limit.
    const QByteArray globales = b::sst({u"cero"_s, u"uno"_s, u"Niño €"_s});
    // Record order matters here. A STRING record belongs to the text formula still waiting for its
    // result, so "sin fórmula", which no formula precedes, has no cell to go to, while "resultado"
    // lands in (4, 0). The MULRK starts at column 2 and fills columns 2, 3 and 4 with 1, 7 and
    // 0.01.
    const QByteArray registros =
        b::label(0, 0, u"López"_s) + b::label(0, 1, u"Żaneta"_s, true) + b::labelSst(1, 0, 2) + b::labelSst(1, 1, 3) +
        b::number(2, 0, 45000.0) + b::number(2, 1, 0.5) + b::mulrk(3, 2, {0x3FF00000U, (7U << 2) | 2U, 0x3FF00001U}) +
        b::stringRecord(u"sin fórmula"_s) + b::formulaTexto(4, 0) + b::stringRecord(u"resultado"_s) +
        b::formulaLogica(4, 1) + b::formulaNumero(4, 2, 2.5) + b::formulaTexto(5, 0) + b::formulaLogica(5, 1) +
        b::stringRecord(u"Ñandú"_s, true);
    // The same records are stored once in the mini stream and once in regular sectors; the cells
    // must not depend on which was used.
    for (const bool mini : {true, false}) {
        b::OpcionesCompuesto o;
        o.usarMini = mini;
        const MapaCeldas libro = leerXls(unaHoja(registros, globales), o);
        const QString h = u"Hoja1"_s;
        EXPECT_EQ(celda(libro, h, 0, 0), u"López"_s);
        EXPECT_EQ(celda(libro, h, 0, 1), u"Żaneta"_s);
        EXPECT_EQ(celda(libro, h, 1, 0), u"Niño €"_s);
        EXPECT_EQ(celda(libro, h, 1, 1), u"(nada)"_s) << "an index equal to the count writes nothing";
        EXPECT_EQ(celda(libro, h, 2, 0), u"45000"_s);
        EXPECT_EQ(celda(libro, h, 2, 1), u"0.5"_s);
        EXPECT_EQ(celda(libro, h, 3, 2), u"1"_s);
        EXPECT_EQ(celda(libro, h, 3, 3), u"7"_s);
        EXPECT_EQ(celda(libro, h, 3, 4), u"0.01"_s);
        EXPECT_EQ(celda(libro, h, 4, 0), u"resultado"_s);
        EXPECT_EQ(celda(libro, h, 4, 1), u"(nada)"_s);
        EXPECT_EQ(celda(libro, h, 4, 2), u"2.5"_s);
        // A logical result leaves the pending text cell as it was.
        EXPECT_EQ(celda(libro, h, 5, 0), u"Ñandú"_s);
        EXPECT_EQ(celda(libro, h, 5, 1), u"(nada)"_s);
    }
}

TEST(LectoresLibro, StringTableAcrossContinueRecordsSwitchesCharacterWidth) {
    // "Hola" in 8 bits, then "Niño" in 16 bits after the CONTINUE's flag byte; then "fin" whole in 16 bits.
    QByteArray trozo0 = QByteArray::fromHex("0300000002000000") + QByteArray::fromHex("080000") + "Hola";
    QByteArray trozo1 = QByteArray::fromHex("01");
    for (const QChar c : u"Niño"_s) {
        trozo1.append(char(c.unicode() & 0xFF));
        trozo1.append(char(c.unicode() >> 8));
    }
    // A string's own header sets the width again: length 3 and flag 00, so these characters take
    // one byte each even though the text before them took two.
    trozo1 += QByteArray::fromHex("030000") + "fin";
    const QStringList cadenas = Biff8Reader::parseSstChunks({trozo0, trozo1});
    EXPECT_EQ(cadenas, (QStringList{u"HolaNiño"_s, u"fin"_s}));

    // The same two chunks now travel as an SST record (0x00FC) and a CONTINUE record (0x003C), so
    // the reader has to gather them itself before parsing.
    const QByteArray globales = b::registro(0x00FC, trozo0) + b::registro(0x003C, trozo1);
    const MapaCeldas libro = leerXls(unaHoja(b::labelSst(0, 0, 0) + b::labelSst(0, 1, 1), globales));
    EXPECT_EQ(celda(libro, u"Hoja1"_s, 0, 0), u"HolaNiño"_s);
    EXPECT_EQ(celda(libro, u"Hoja1"_s, 0, 1), u"fin"_s);

    // Half a 16-bit character at a chunk's end: the string ends, nothing loops.
    const QByteArray medio = QByteArray::fromHex("0100000001000000") + QByteArray::fromHex("040001") + "A";
    // The length 2 is passed explicitly because a QByteArray built from the literal alone would
    // stop at the zero byte.
    EXPECT_EQ(Biff8Reader::parseSstChunks({medio, QByteArray::fromHex("01") + QByteArray("B\0", 2)}).size(), 1);
    // Announcing more strings than there are gives those there are; a header field past the end fails.
    EXPECT_EQ(Biff8Reader::parseSstChunks({QByteArray::fromHex("0900000009000000030000") + "uno"}).size(), 1);
    // Flag 08 marks rich text, whose run count should follow the flag byte. The chunk ends there,
    // so the header cannot be read and the parse throws.
    EXPECT_THROW(Biff8Reader::parseSstChunks({QByteArray::fromHex("0100000001000000030008")}), LibroExcelException);
}

TEST(LectoresLibro, CompoundFileLayoutsAndEntryNames) {
    const QByteArray flujo = unaHoja(b::label(0, 0, u"dato"_s) + b::number(1, 1, 3.25));
    // The workbook stream is the same in each call; what varies is the container around it, so a
    // wrong value points to the container code.
    const auto lee = [&](b::OpcionesCompuesto o) { return celda(leerXls(flujo, o), u"Hoja1"_s, 1, 1); };
    b::OpcionesCompuesto regular;
    regular.usarMini = false;
    b::OpcionesCompuesto difat;
    difat.difat = true;
    difat.usarMini = false;
    b::OpcionesCompuesto book;
    book.nombreEntrada = u"BOOK"_s;
    EXPECT_EQ(lee({}), u"3.25"_s);
    EXPECT_EQ(lee(regular), u"3.25"_s);
    EXPECT_EQ(lee(difat), u"3.25"_s);
    EXPECT_EQ(lee(book), u"3.25"_s);

    // A big stream in regular sectors, listed through the extension sector.
    QByteArray muchas;
    // Each NUMBER record takes 18 bytes, so the stream is about 36,000 bytes, far above the
    // 4096-byte limit of the mini stream.
    for (int i = 0; i < 2000; ++i) {
        muchas += b::number(i, 0, i + 0.5);
    }
    const MapaCeldas libro = leerXls(unaHoja(muchas), difat);
    EXPECT_EQ(celda(libro, u"Hoja1"_s, 1999, 0), u"1999.5"_s);
    EXPECT_EQ(libro.buscar(u"Hoja1"_s)->size(), 2000U);
}

TEST(LectoresLibro, TruncatedStreamsAndRepeatedSheetNames) {
    const QByteArray registros = b::number(0, 0, 1) + b::number(1, 0, 2) + b::number(2, 0, 3);
    QByteArray flujo = unaHoja(registros);
    flujo.chop(4 + 10); // the EOF and part of the last NUMBER
    // The last NUMBER announces 14 data bytes and 4 remain. That record is dropped, and the rows
    // read before it are kept without an error.
    const MapaCeldas libro = Biff8Reader::parseBiff8Workbook(flujo);
    EXPECT_EQ(celda(libro, u"Hoja1"_s, 1, 0), u"2"_s);
    EXPECT_EQ(celda(libro, u"Hoja1"_s, 2, 0), u"(nada)"_s);

    // The second "A" replaces the first one's cells instead of merging with them, yet the name
    // keeps its first position, ahead of "B".
    const MapaCeldas repetidas = Biff8Reader::parseBiff8Workbook(
        b::flujoBiff8({{u"A"_s, b::number(0, 0, 1)}, {u"B"_s, b::number(0, 0, 2)}, {u"A"_s, b::number(5, 5, 3)}}));
    ASSERT_EQ(repetidas.size(), 2U);
    EXPECT_EQ(repetidas.begin()->first, u"A"_s);
    EXPECT_EQ(celda(repetidas, u"A"_s, 0, 0), u"(nada)"_s);
    EXPECT_EQ(celda(repetidas, u"A"_s, 5, 5), u"3"_s);
}

TEST(LectoresLibro, XmlWorkbookCellsRowsAndEntries) {
    // Index 1 joins two runs into "uno " and keeps the trailing space; index 2 is escaped twice
    // and must lose one level.
    const QByteArray compartidas = "<sst><si><t>cero</t></si><si><r><t>u</t></r><r><t xml:space=\"preserve\">no "
                                   "</t></r></si><si><t>Periodo &amp;lt; 2</t></si></sst>";
    // Row 3 mixes good and bad references. AA3, C3 and D3 survive; B3 points past the shared
    // strings, E3 has no value, a3 is lower-case and the last column is too wide.
    const QByteArray hoja1 =
        "<worksheet><sheetData>"
        "<row r=\"3\"><c r=\"AA3\" t=\"s\"><v> 2 </v></c><c r=\"B3\" t=\"s\"><v>3</v></c>"
        "<c r=\"C3\" t=\"inlineStr\"><is><r><t>8:05</t></r><r><t>&#13;&#10;17:32</t></r></is></c>"
        "<c r=\"D3\"><v>45000</v></c><c r=\"E3\" t=\"s\"/><c r=\"a3\"><v>x</v></c>"
        "<c r=\"AAAAAAAAAAAAAAAAAAAAAAAA3\"><v>ancha</v></c></row>"
        "<row r=\"7\"/><row r=\"8\"><c r=\"A99\" t=\"s\"><v>1</v></c></row><row><c r=\"A1\"><v>sin fila</v></c></row>"
        "</sheetData></worksheet>";
    const QByteArray libroXml =
        b::xlsx({u"Uno"_s, u"Dos"_s, u"Tres"_s, u"Cuatro &amp; más"_s},
                {{u"xl/sharedStrings.xml"_s, compartidas},
                 {u"xl/worksheets/sheet1.xml"_s, hoja1},
                 {u"xl/worksheets/sheet2.xml"_s, "<worksheet/>"},
                 {u"xl/worksheets/sheet4.xml"_s, "<row r=\"1\"><c r=\"A1\"><v>viejo</v></c></row>"},
                 {u"xl/worksheets/sheet4.xml"_s, "<row r=\"1\"><c r=\"A1\"><v>nuevo</v></c></row>"}});
    const MapaCeldas libro = leerLibroExcel(libroXml);
    ASSERT_EQ(libro.size(), 3U) << "the third sheet has no entry";
    EXPECT_FALSE(libro.contiene(u"Tres"_s));
    EXPECT_TRUE(libro.buscar(u"Dos"_s)->empty());
    const QString h = u"Uno"_s;
    EXPECT_EQ(celda(libro, h, 2, 26), u"Periodo &lt; 2"_s);
    EXPECT_EQ(celda(libro, h, 2, 1), u"(nada)"_s) << "a shared-string index past the list";
    EXPECT_EQ(celda(libro, h, 2, 2), u"8:05\n17:32"_s);
    EXPECT_EQ(celda(libro, h, 2, 3), u"45000"_s);
    EXPECT_EQ(libro.buscar(h)->buscar(2)->size(), 3U) << "empty, lower-case and too wide references are skipped";
    // A row without cells gets no entry at all, unlike the empty sheet "Dos", which is still
    // listed.
    EXPECT_EQ(libro.buscar(h)->buscar(6), nullptr);
    EXPECT_EQ(celda(libro, h, 7, 0), u"uno "_s) << "rich-text runs joined; the row element's index counts";
    EXPECT_EQ(celda(libro, u"Cuatro & más"_s, 0, 0), u"nuevo"_s) << "the later of two entries of one name";
}

TEST(LectoresLibro, HostileFilesFailAtOnce) {
    QElapsedTimer reloj;
    reloj.start();

    // A chain that loops on itself with a huge announced size.
    QByteArray muchas;
    for (int i = 0; i < 600; ++i) {
        muchas += b::number(i, 0, i);
    }
    b::OpcionesCompuesto regular;
    regular.usarMini = false;
    QByteArray lazo = b::archivoCompuesto(unaHoja(muchas), regular);
    const auto u32en = [&](qsizetype off) { return qFromLittleEndian<std::uint32_t>(lazo.constData() + off); };
    // Offset 76 of the compound header is the first entry in the list of allocation sectors, and
    // offset 48 names the first directory sector.
    const std::uint32_t sectorFat = u32en(76);
    const std::uint32_t sectorDirectorio = u32en(48);
    // Sector n starts at (n + 1) * 512 because the header fills the first 512 bytes. This
    // overwrites the first allocation entry.
    qToLittleEndian<std::uint32_t>(0, lazo.data() + (sectorFat + 1) * 512); // sector 0 -> sector 0
    // Directory entries are 128 bytes long; this skips the root entry and writes the size field at
    // offset 120 of the second one, announcing nearly 4 GB.
    qToLittleEndian<std::uint32_t>(0xFFFFFFF0U, lazo.data() + (sectorDirectorio + 1) * 512 + 128 + 120);
    EXPECT_LE(Biff8Reader::extractWorkbookStream(lazo).size(), lazo.size());

    // The header lists one allocation sector many times: the table never outgrows the file.
    QByteArray repetida = b::archivoCompuesto(unaHoja(muchas), regular);
    // The header has 109 slots for allocation sectors. The first is already right, and the other
    // 108 are made to repeat it.
    for (int i = 1; i < 109; ++i) {
        qToLittleEndian<std::uint32_t>(sectorFat, repetida.data() + 76 + i * 4);
    }
    EXPECT_EQ(celda(Biff8Reader::readWorkbook(repetida), u"Hoja1"_s, 599, 0), u"599"_s);

    // A huge sector shift.
    QByteArray corrimiento = lazo;
    qToLittleEndian<std::uint16_t>(60, corrimiento.data() + 30);
    EXPECT_EQ(mensajeDe(corrimiento), mensaje::vacioODanado());

    // Thousands of sheets that all point at the same records.
    std::vector<b::HojaBiff8> hojas;
    for (int i = 0; i < 3000; ++i) {
        hojas.push_back({u"H%1"_s.arg(i), i == 0 ? muchas : QByteArray()});
    }
    QByteArray flujo = b::flujoBiff8(hojas);
    const qsizetype primeraHoja = qFromLittleEndian<std::uint32_t>(flujo.constData() + 20 + 4);
    for (std::size_t i = 0; i < hojas.size(); ++i) {
        const qsizetype registroHoja = 20 + qsizetype(i) * (4 + 8 + u"H%1"_s.arg(i).size());
        qToLittleEndian<std::uint32_t>(std::uint32_t(primeraHoja), flujo.data() + registroHoja + 4);
    }
    EXPECT_THROW(Biff8Reader::parseBiff8Workbook(flujo), LibroExcelException);

    // A compression bomb: one part that inflates far past the cap.
    QByteArray ceros(XlsxReader::kMaxParte + 1024 * 1024, '0');
    const QByteArray bomba = b::xlsx({u"Uno"_s}, {{u"xl/worksheets/sheet1.xml"_s, ceros}});
    // Frees the large buffer before the read, so that it does not add to the memory the reader
    // uses.
    ceros.clear();
    ceros.squeeze();
    // The package stays under 1 MiB, which shows that a check on file size would not catch it; the
    // limit has to apply to the inflated bytes.
    EXPECT_LT(bomba.size(), 1024 * 1024);
    EXPECT_EQ(mensajeDe(bomba), mensaje::formatoNoCompatible());

    // The limit is in milliseconds and covers the whole test, including the time spent building
    // its inputs.
    EXPECT_LT(reloj.elapsed(), 20000);
}

} // namespace
} // namespace korvel::core::libro
