// The sales-by-product and settlement PDF read back with poppler's tools: the page size, the plain and the
// settlement forms, a long report with its header, table header and footer on every page, and the settlement
// box and signatures once. Pages are rendered to build/screenshots to be looked at.

#include "app/data/services/reporte_pdf_service.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using korvel::data::ReportePdfDatos;
using korvel::data::ReportePdfService;

namespace {

// Composes PDFs from sample sales data and reads them back through external poppler programs, so
// the checks work on what the finished document contains. A test takes datos(), changes what its
// case needs, calls ReportePdfService::componer and hands the bytes to paginas, info or
// fotografiar. Those write the bytes to the fixture's temporary directory and run a tool through
// correr, which waits up to 30 seconds. A tool that fails is recorded as a test failure, but the
// test goes on with whatever output there was.
QString correr(const QString& programa, const QStringList& argumentos, bool* ok = nullptr) {
    QProcess p;
    p.start(programa, argumentos);
    // The wait must come first: the exit status and code mean something only once the process has
    // ended, and the && stops there on a time-out.
    const bool bien = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (ok != nullptr) {
        *ok = bien;
    }
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and can be used only
    // in void functions.
    EXPECT_TRUE(bien) << programa.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The total is the raw product, not rounded to centavos: 2.5 units at 0.01 give 0.025, which the
// page is expected to show as $0.03.
korvel::domain::ReporteProductoItem fila(const QString& nombre, double cantidad, double precio) {
    korvel::domain::ReporteProductoItem f;
    f.nombreProducto = nombre;
    f.nombreCategoria = QStringLiteral("Hamburguesas");
    f.cantidadTotal = cantidad;
    f.precioPromedio = precio;
    f.totalGenerado = cantidad * precio;
    return f;
}

class ReportePdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One program stands for the three used here, since pdftotext, pdfinfo and pdftoppm come
        // in the same package. Skipping in SetUp also keeps the test body from running.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            GTEST_SKIP() << "poppler-utils missing: run scripts/setup";
        }
        ASSERT_TRUE(_dir.isValid());
    }
    // The QFile is closed when it goes out of scope, which flushes the bytes before a tool opens
    // the returned path. Writing the same name again replaces the earlier file, so a test may call
    // paginas several times.
    QString escribir(const QByteArray& bytes, const QString& nombre) {
        const QString ruta = _dir.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return ruta;
    }
    // One text per page.
    QStringList paginas(const QByteArray& bytes) {
        const QString t =
            correr(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), escribir(bytes, QStringLiteral("r.pdf")), QStringLiteral("-")});
        // pdftotext ends each page with a form feed, so a one-page document splits into its text
        // and an empty string. The loop below removes that tail; a last page without text would be
        // dropped too.
        QStringList hojas = t.split(QChar(u'\f'));
        while (!hojas.isEmpty() && hojas.last().trimmed().isEmpty()) {
            hojas.removeLast();
        }
        for (auto& h : hojas) {
            // Columns and line breaks become single spaces, so the expected texts need not know
            // the layout's spacing.
            h.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
        }
        return hojas;
    }
    QString info(const QByteArray& bytes) {
        return correr(QStringLiteral("pdfinfo"), {escribir(bytes, QStringLiteral("i.pdf"))});
    }
    void fotografiar(const QByteArray& bytes, const QString& nombre, int pagina = 1) {
        // The path has no extension because pdftoppm adds .png itself; -singlefile stops it from
        // adding a page number as well.
        const QString png = korvel::test::binDir() + QStringLiteral("/../screenshots/") + nombre;
        // pdftoppm does not create missing directories, so the target one is made first.
        QDir().mkpath(QFileInfo(png).absolutePath());
        correr(QStringLiteral("pdftoppm"),
               {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"),
                QString::number(pagina), QStringLiteral("-l"), QString::number(pagina), QStringLiteral("-singlefile"),
                escribir(bytes, nombre + QStringLiteral(".pdf")), png});
    }

    // The common starting point has neither socio nor porcentaje, which gives the plain form.
    // Tests that want a settlement set one or both on their copy.
    static ReportePdfDatos datos() {
        ReportePdfDatos d;
        d.inicio = QDateTime(QDate(2026, 12, 19), QTime(0, 0));
        d.fin = QDateTime(QDate(2026, 12, 19), QTime(23, 59, 59));
        d.generado = QDateTime(QDate(2026, 12, 19), QTime(18, 5));
        // The quantities add up to 5.50, and the totals are 31.50 and 0.025, the source of the
        // $31.53 expected on the page.
        d.filas = {fila(QStringLiteral("Hamburguesa doble"), 3, 10.50),
                   fila(QStringLiteral("Papas a la francesa"), 2.5, 0.01)};
        korvel::domain::Negocio n;
        // Accented lower-case letters check that the heading's upper-casing handles them: the page
        // must read "CAFÉ ÑANDÚ".
        n.nombre = QStringLiteral("Café Ñandú");
        n.direccion = QStringLiteral("Av. Insurgentes 1234");
        n.telefono = QStringLiteral("5550000001");
        d.negocio = n;
        return d;
    }

    // Each test has its own directory, deleted with its contents when the fixture goes away.
    QTemporaryDir _dir;
};

TEST_F(ReportePdfTest, APlainReportOnALetterPageWithoutSettlementOrSignatures) {
    const QByteArray pdf = ReportePdfService::componer(datos());
    // Letter paper is 8.5 by 11 inches; at 72 points per inch that is 612 by 792.
    EXPECT_TRUE(info(pdf).contains(QRegularExpression(QStringLiteral("Page size:\\s+612 x 792 pts"))));
    const QStringList hojas = paginas(pdf);
    ASSERT_EQ(hojas.size(), 1);
    const QString& t = hojas.front();
    for (const char* esperado : {"CAFÉ ÑANDÚ",
                                 "Av. Insurgentes 1234",
                                 "Tel: 5550000001",
                                 "REPORTE DE VENTAS",
                                 "Fecha: 19/12/2026 18:05",
                                 "PERÍODO ANALIZADO:",
                                 "Desde: 19/12/2026 00:00",
                                 "Hasta: 19/12/2026 23:59",
                                 "General (Reporte Libre)",
                                 "DETALLE DE PRODUCTOS VENDIDOS (2)",
                                 "P. UNIT. PROM.",
                                 "Hamburguesa doble",
                                 "$10.50",
                                 "$31.50",
                                 "2.50",
                                 "$0.01",
                                 "$0.03",
                                 "TOTAL ACUMULADO",
                                 "5.50",
                                 "$31.53",
                                 "Página 1 de 1 • Generado con Korvel Quillmar POS"}) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    }
    // These texts belong to the settlement form. Their absence shows that leaving out both partner
    // and percentage selects the plain one.
    for (const char* ausente : {"LIQUIDACIÓN DE SOCIO", "PAGO A SOCIO", "ENTREGA CONFORME", "RECIBE CONFORME"}) {
        EXPECT_FALSE(t.contains(QString::fromUtf8(ausente))) << ausente;
    }
    fotografiar(pdf, QStringLiteral("reporte_productos_pdf_libre"));
}

TEST_F(ReportePdfTest, TheSettlementFormShowsTheUnroundedShareAndBothSignatures) {
    ReportePdfDatos d = datos();
    korvel::domain::SocioNegocio s;
    s.nombre = QStringLiteral("Hamburguesas Doña Ñeli");
    s.telefono = QStringLiteral("5512345678");
    d.socio = s;
    // The page shows 33.3% but the full value must be applied: 33.3 % of 31.53 would round to
    // $10.50, while 33.333 % gives $10.51. The business keeps 31.53 - 10.51 = 21.02.
    d.porcentaje = 33.333;
    const QStringList hojas = paginas(ReportePdfService::componer(d));
    ASSERT_EQ(hojas.size(), 1);
    const QString& t = hojas.front();
    // 31.53 × 33.333 % = 10.5098…: shown with two decimals only.
    for (const char* esperado :
         {"LIQUIDACIÓN DE SOCIO", "HAMBURGUESAS DOÑA ÑELI", "Tel: 5512345678", "VENTA TOTAL", "% COMISIÓN", "33.3%",
          "PAGO A SOCIO", "$10.51", "MARGEN NEGOCIO", "$21.02", "ENTREGA CONFORME", "RECIBE CONFORME"}) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    }
    fotografiar(ReportePdfService::componer(d), QStringLiteral("reporte_productos_pdf_liquidacion"));

    // No partner but a commission: settlement with the general beneficiary; no business: the placeholders.
    ReportePdfDatos general = datos();
    general.negocio.reset();
    // 40 % of 31.53 is 12.612, shown as $12.61.
    general.porcentaje = 40;
    const QString g = paginas(ReportePdfService::componer(general)).front();
    for (const char* esperado : {"MI NEGOCIO", "LIQUIDACIÓN DE SOCIO", "General (Reporte Libre)", "40.0%", "$12.61",
                                 "ADMINISTRACIÓN", "SOCIO / CONCESIONARIO"}) {
        EXPECT_TRUE(g.contains(QString::fromUtf8(esperado))) << esperado;
    }
    // A partner at 0 %: settlement showing nothing paid.
    ReportePdfDatos cero = d;
    // The copy comes from d, so the partner is still set; only the percentage changes.
    cero.porcentaje = 0;
    const QString c = paginas(ReportePdfService::componer(cero)).front();
    EXPECT_TRUE(c.contains(QStringLiteral("0.0%")));
    EXPECT_TRUE(c.contains(QStringLiteral("$0.00")));
}

TEST_F(ReportePdfTest, ALongReportRepeatsHeaderTableHeaderAndFooterWithBoxAndSignaturesOnce) {
    ReportePdfDatos d = datos();
    d.porcentaje = 40;
    d.filas.clear();
    for (int i = 1; i <= 120; ++i) {
        // 120 rows of 10.50 add up to 1260, which also makes the total long enough to need a
        // thousands separator: $1,260.00.
        d.filas.push_back(fila(QStringLiteral("Producto número %1").arg(i), 1, 10.50));
    }
    // A name found nowhere else marks the last row, so its place on the last page can be checked.
    // The amounts stay the same.
    d.filas.back().nombreProducto = QStringLiteral("Producto final de la lista");
    const QByteArray pdf = ReportePdfService::componer(d);
    const QStringList hojas = paginas(pdf);
    // Three pages guarantee at least one that is neither first nor last. It is an ASSERT because
    // the indexing below relies on there being pages.
    ASSERT_GE(hojas.size(), 3);
    const int n = static_cast<int>(hojas.size());
    for (int p = 0; p < n; ++p) {
        const QString& h = hojas[p];
        EXPECT_TRUE(h.contains(QStringLiteral("CAFÉ ÑANDÚ"))) << p;
        EXPECT_TRUE(h.contains(QStringLiteral("LIQUIDACIÓN DE SOCIO"))) << p;
        EXPECT_TRUE(h.contains(QStringLiteral("P. UNIT. PROM."))) << p;
        // n is counted from the extracted pages, so the printed total must agree with the real
        // length on each of them.
        EXPECT_TRUE(h.contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(n))) << p;
        // Comparing two booleans checks both sides at once: the box must be on the first page and
        // missing from the others. The next line does the same for the signatures on the last
        // page.
        EXPECT_EQ(h.contains(QStringLiteral("PAGO A SOCIO")), p == 0) << p;
        EXPECT_EQ(h.contains(QStringLiteral("RECIBE CONFORME")), p == n - 1) << p;
    }
    EXPECT_TRUE(hojas[n - 1].contains(QStringLiteral("Producto final de la lista")));
    EXPECT_TRUE(hojas[n - 1].contains(QStringLiteral("TOTAL ACUMULADO")));
    EXPECT_TRUE(hojas[n - 1].contains(QStringLiteral("$1,260.00")));
    fotografiar(pdf, QStringLiteral("reporte_productos_pdf_pagina2"), 2);
}

} // namespace
