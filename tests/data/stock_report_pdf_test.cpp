// The stock replenishment PDF read back with poppler's tools: an empty report, the badges and cells of the edge
// lines, a long report with its header, counts and "Página n de N" on every page, and its file name. Pages are
// rendered to build/screenshots to be looked at.

#include "app/data/services/stock_report_pdf_service.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace korvel::test {
namespace {

using data::StockReportDatos;
using data::StockReportPdfService;
using domain::StockReportItem;
using namespace Qt::StringLiterals;

// A failed run is recorded as a test failure but doesn't stop the caller, which then gets whatever
// was printed. Arguments go as a list with no shell between, so spaces in paths need no quoting.
QString correr(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    // The order matters: the exit status and code mean something only once the process has
    // finished, here within 30 seconds. A crash is told apart from a normal exit with a non-zero
    // code.
    const bool bien = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    EXPECT_TRUE(bien) << programa.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each test gets its own temporary directory, removed with the fixture. The helpers write the PDF
// bytes there, run a poppler tool on the file and hand back its text.
class StockReportPdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()) {
            // Skipping in SetUp also keeps the test body from running, so a machine without the
            // tools reports a skip and not a failure.
            GTEST_SKIP() << "poppler-utils missing: run scripts/setup";
        }
        ASSERT_TRUE(_dir.isValid());
    }
    // The file is closed, and its buffer flushed, when f goes out of scope, so the tool started by
    // the caller sees it whole. Reusing a name overwrites the earlier file.
    QString escribir(const QByteArray& bytes, const QString& nombre) {
        const QString ruta = _dir.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return ruta;
    }
    QStringList paginas(const QByteArray& bytes) {
        const QString t = correr(u"pdftotext"_s, {u"-layout"_s, escribir(bytes, u"r.pdf"_s), u"-"_s});
        QStringList hojas = t.split(QChar(u'\f'));
        // pdftotext ends every page with a form feed, so a one-page report splits into two pieces,
        // the last one empty. Without this loop the page counts would be one too high.
        while (!hojas.isEmpty() && hojas.last().trimmed().isEmpty()) {
            hojas.removeLast();
        }
        for (auto& h : hojas) {
            // Column gaps and line breaks shrink to one space, so an expected phrase matches
            // however the layout spaced or wrapped it.
            h.replace(QRegularExpression(u"\\s+"_s), u" "_s);
        }
        return hojas;
    }
    void fotografiar(const QByteArray& bytes, const QString& nombre, int pagina = 1) {
        // The path has no extension because pdftoppm adds ".png" itself, and -singlefile keeps it
        // from adding a page number. At 80 dpi a Letter page comes out at 680 x 880 pixels.
        const QString png = binDir() + u"/../screenshots/"_s + nombre;
        QDir().mkpath(QFileInfo(png).absolutePath());
        correr(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"80"_s, u"-f"_s, QString::number(pagina), u"-l"_s,
                               QString::number(pagina), u"-singlefile"_s, escribir(bytes, nombre + u".pdf"_s), png});
    }

    static StockReportDatos datos(std::vector<StockReportItem> items, const QString& generadoPor = u"Marisol"_s) {
        StockReportDatos d;
        d.orden = u"Menor a mayor stock (Urgentes primero)"_s;
        d.items = std::move(items);
        d.negocio = u"Café Luna"_s;
        d.generadoPor = generadoPor;
        // A fixed time, so the printed date can be compared as text.
        d.generado = QDateTime(QDate(2025, 3, 7), QTime(14, 5));
        return d;
    }

    QTemporaryDir _dir;
};

TEST_F(StockReportPdfTest, anEmptyReportIsOneLetterPageWithItsCountsAndSentence) {
    const auto pdf = StockReportPdfService::generatePdf(datos({}, QString()));
    // 612 x 792 points at 72 to the inch is 8.5 x 11 inches.
    EXPECT_TRUE(correr(u"pdfinfo"_s, {escribir(pdf.bytes, u"i.pdf"_s)})
                    .contains(QRegularExpression(u"Page size:\\s+612 x 792 pts"_s)));
    const QStringList hojas = paginas(pdf.bytes);
    ASSERT_EQ(hojas.size(), 1);
    const QString& t = hojas[0];
    for (const QString& esperado :
         {u"KORVEL QUILLMAR"_s, u"INFORME DE RESURTIDO DE STOCK"_s, u"CAFÉ LUNA"_s, u"Fecha: 07/03/2025 14:05"_s,
          u"Orden: Menor a mayor stock (Urgentes primero)"_s, u"Total a Surtir"_s, u"Sin Stock (Agotados)"_s,
          u"Poco Stock"_s, u"No hay productos que requieran resurtido con los filtros seleccionados."_s,
          u"Documento de Resurtido e Inventario Físico · Korvel POS"_s, u"Página 1 de 1"_s}) {
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString() << "\n" << t.toStdString();
    }
    // Total, sold out and low each print their own zero.
    EXPECT_EQ(t.count(u"0 ítems"_s), 3);
    EXPECT_FALSE(t.contains(u"Generado por:"_s)) << "no name, no line";
    fotografiar(pdf.bytes, u"informe_stock_pdf_vacio"_s);
}

TEST_F(StockReportPdfTest, linesShowTheirBadgesCodesAndSizes) {
    // The last two flags mark a line as low and as sold out, in that order, and the second line
    // has neither. Quantities lose their fraction and are not rounded: 12.7 prints as 12 and 4.5
    // as 4, while -3 is raised to 0. A missing category prints as "General".
    const std::vector<StockReportItem> items = {
        {u"Alitas"_s, std::nullopt, u"Botanas"_s, u"ALI-01"_s, -3, u"pza"_s, false, true},
        {u"Refresco"_s, u"Grande"_s, std::nullopt, u""_s, 12.7, u"pza"_s, false, false},
        {u"Queso"_s, u""_s, u"Lácteos"_s, std::nullopt, 4.5, u"kg"_s, true, false},
    };
    const QStringList hojas = paginas(StockReportPdfService::generatePdf(datos(items)).bytes);
    ASSERT_EQ(hojas.size(), 1);
    const QString& t = hojas[0];
    for (const QString& esperado : {u"Generado por: Marisol"_s, u"3 ítems"_s, u"PRODUCTO / PRESENTACIÓN"_s,
                                    u"CANT. SURTIR"_s, u"LISTO"_s, u"ALI-01"_s, u"0 pza"_s, u"12 pza"_s, u"4 kg"_s,
                                    u"Presentación: Grande"_s, u"General"_s, u"—"_s, u"Lácteos"_s}) {
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString() << "\n" << t.toStdString();
    }
    EXPECT_EQ(t.count(u"Presentación:"_s), 1) << "an empty size has no line";
    EXPECT_FALSE(t.contains(u"-3"_s)) << "sold out reads 0";
    // This counts substrings, so a total such as 11 would match as well. Keep that in mind when
    // adding lines.
    EXPECT_EQ(t.count(u"1 ítems"_s), 2) << "one sold out, one low";
    fotografiar(StockReportPdfService::generatePdf(datos(items)).bytes, u"informe_stock_pdf_lineas"_s);
}

TEST_F(StockReportPdfTest, aLongReportRepeatsHeaderCountsAndFooterOnEveryPage) {
    std::vector<StockReportItem> items;
    // The remainder by 9 spreads the states: 9 gives 0 and is sold out, 5 is low, 7 is neither.
    // Over 110 lines that makes 12 sold out, 62 low and 36 with no flag.
    for (int i = 1; i <= 110; ++i) {
        // Padding to three digits keeps one name from being the start of another, as "Producto 1"
        // would be of "Producto 110".
        items.push_back({u"Producto %1"_s.arg(i, 3, 10, QChar(u'0')), std::nullopt, u"Bebidas"_s, u"SKU-%1"_s.arg(i),
                         static_cast<double>(i % 9), u"pza"_s, i % 9 > 0 && i % 9 <= 5, i % 9 == 0});
    }
    const auto pdf = StockReportPdfService::generatePdf(datos(items));
    const QStringList hojas = paginas(pdf.bytes);
    // Three pages at least, so that a middle page is checked besides the first and the last.
    ASSERT_GE(hojas.size(), 3);
    const int total = static_cast<int>(hojas.size());
    for (int i = 0; i < total; ++i) {
        const QString& h = hojas[i];
        EXPECT_TRUE(h.contains(u"INFORME DE RESURTIDO DE STOCK"_s)) << i;
        EXPECT_TRUE(h.contains(u"110 ítems"_s)) << i;
        EXPECT_TRUE(h.contains(u"PRODUCTO / PRESENTACIÓN"_s)) << "the table's header continues on page " << i;
        EXPECT_TRUE(h.contains(u"Página %1 de %2"_s.arg(i + 1).arg(total))) << h.toStdString();
    }
    // Every line once, in order.
    const QString todo = hojas.join(u' ');
    // The match is case-sensitive, so the repeated "PRODUCTO / PRESENTACIÓN" header adds nothing
    // to the count. A line lost or printed twice at a page break would change it.
    EXPECT_EQ(todo.count(u"Producto "_s), 110);
    EXPECT_LT(todo.indexOf(u"Producto 001"_s), todo.indexOf(u"Producto 110"_s));
    fotografiar(pdf.bytes, u"informe_stock_pdf_pagina1"_s, 1);
    fotografiar(pdf.bytes, u"informe_stock_pdf_pagina2"_s, 2);
}

TEST(StockReportNombreTest, theFileNameCarriesTheSlugAndTheMinute) {
    const QDateTime t(QDate(2025, 3, 7), QTime(14, 5, 59));
    // The name is lower-cased and each run of other characters, accented letters included, becomes
    // one underscore: "é" and the space after it give the single one in "caf_luna". Spaces at the
    // ends leave none, as the next case shows.
    EXPECT_EQ(StockReportPdfService::nombreArchivo(u"Café Luna"_s, t), u"Informe_Stock_caf_luna_20250307_1405.pdf"_s);
    EXPECT_EQ(StockReportPdfService::nombreArchivo(u"  Tacos/El Güero "_s, t),
              u"Informe_Stock_tacos_el_g_ero_20250307_1405.pdf"_s);
    // Within one minute the name repeats, so a second save replaces the first.
    EXPECT_EQ(StockReportPdfService::nombreArchivo(u"Café Luna"_s, t.addSecs(-59)),
              StockReportPdfService::nombreArchivo(u"Café Luna"_s, t));
}

} // namespace
} // namespace korvel::test
