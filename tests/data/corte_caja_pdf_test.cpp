// The cut report read back with poppler's tools: what a person sees on the page, the page size and count.

#include "app/data/services/corte_caja_pdf_service.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using korvel::data::CorteCajaPdfService;
using korvel::data::ReporteCorteDatos;
using korvel::domain::CorteCajaEstado;
using korvel::domain::MovimientoCaja;
using korvel::domain::TipoMovimientoCaja;

namespace {

// ok starts as false, so a tool counts as failed until its run has been checked.
struct Herramienta {
    QString salida;
    bool ok = false;
};

// Runs a tool and waits up to 30 seconds for it. A program that cannot start, runs out of time,
// crashes or returns a code other than zero gives ok as false. The output is standard output
// alone, read as UTF-8, so error messages do not mix with the page text.
Herramienta correr(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    Herramienta h;
    h.ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    h.salida = QString::fromUtf8(p.readAllStandardOutput());
    return h;
}

// Each test composes a report, writes its bytes to a temporary folder and lets an outside tool
// read the file, so the checks depend on the finished PDF and not on the service's own view of it.
class CorteCajaPdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One tool stands for the whole package, which also brings pdfinfo and pdftoppm. Skipping
        // in SetUp keeps the test body from running, including checks that need no tool.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            GTEST_SKIP() << "poppler-utils missing: run scripts/setup";
        }
        ASSERT_TRUE(_dir.isValid());
    }

    // Opening for writing empties the file, so repeated calls can share the default name. The
    // QFile closes as the function returns, which flushes the bytes before a tool opens the path.
    QString escribir(const QByteArray& bytes, const QString& nombre = QStringLiteral("corte.pdf")) {
        const QString ruta = _dir.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return ruta;
    }
    // The text as laid out, one page after another.
    QString texto(const QByteArray& bytes) {
        // -layout keeps a label and its amount on the same line, as on the page, and the final
        // dash sends the text to standard output instead of a file.
        const Herramienta h =
            correr(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), escribir(bytes), QStringLiteral("-")});
        // ASSERT_TRUE would not compile in a function that returns a value, so a failed tool is
        // recorded here and the caller carries on with what was read.
        EXPECT_TRUE(h.ok);
        return h.salida;
    }
    QString info(const QByteArray& bytes) {
        const Herramienta h = correr(QStringLiteral("pdfinfo"), {escribir(bytes)});
        EXPECT_TRUE(h.ok);
        return h.salida;
    }

    static MovimientoCaja mov(TipoMovimientoCaja tipo, double monto, const QString& metodo, const QString& concepto,
                              std::optional<QString> subtipo = std::nullopt) {
        MovimientoCaja m;
        m.tipo = tipo;
        m.monto = monto;
        m.metodoPago = metodo;
        m.concepto = concepto;
        m.subtipoSalida = std::move(subtipo);
        m.creadoEn = QDateTime(QDate(2025, 3, 5), QTime(14, 7));
        return m;
    }

    // A closed shift whose figures are chosen by hand, which the tests then change one field at a
    // time. The sales are 1200.10 + 44 + 100, hence the printed total of $1,344.10.
    static ReporteCorteDatos datos() {
        ReporteCorteDatos d;
        d.corte.idCorte = QStringLiteral("1a2b3c4d-0000");
        d.corte.estado = CorteCajaEstado::cerrada;
        d.corte.fondoInicial = 500;
        d.corte.fechaApertura = QDateTime(QDate(2025, 3, 5), QTime(8, 0));
        d.corte.fechaCierre = QDateTime(QDate(2025, 3, 5), QTime(22, 15));
        d.nombreCaja = QStringLiteral("Caja Principal");
        d.nombreOperador = QStringLiteral("Lucía");
        korvel::domain::Negocio n;
        n.nombre = QStringLiteral("Café Ñandú");
        n.direccion = QStringLiteral("Av. Insurgentes 1234");
        n.telefono = QStringLiteral("5550000001");
        d.negocio = n;
        d.numeroVentas = 1;
        d.efectivo = 1200.10;
        d.tarjeta = 44;
        d.transferencia = 100;
        // The expected cash is given, not worked out: 500 + 1200.10 + 100.50 - 50.05 would be
        // 1750.55. Reading $1,750.00 on the page therefore shows that the report prints the figure
        // it receives.
        d.esperado = 1750.00;
        d.contado = 1748.00;
        d.diferencia = -2;
        // Expected transfers are 100 + 20 - 5 = 115. The refund of 7 is an ajuste_venta and is not
        // subtracted, which would give 108, yet it is still listed among the refunds. The two cash
        // movements feed the rows for additional entries and expenses.
        d.movimientos = {
            mov(TipoMovimientoCaja::entrada, 20, QStringLiteral("transferencia"), QStringLiteral("Abono cliente")),
            mov(TipoMovimientoCaja::salida, 5, QStringLiteral("transferencia"), QStringLiteral("Comisión")),
            mov(TipoMovimientoCaja::reembolso, 7, QStringLiteral("transferencia"), QStringLiteral("Ajuste de venta"),
                QStringLiteral("ajuste_venta")),
            mov(TipoMovimientoCaja::entrada, 100.50, QStringLiteral("efectivo"), QStringLiteral("Cambio extra")),
            mov(TipoMovimientoCaja::salida, 50.05, QStringLiteral("efectivo"),
                QStringLiteral("Gas [Autorizado por Marisol]")),
        };
        return d;
    }

    // The layout mode pads columns with runs of spaces, so these collapse to one before comparing.
    // Page breaks are white space too and vanish, so text that has to be split by page must not
    // pass through here.
    static QString sinBlancos(QString t) { return t.replace(QRegularExpression(QStringLiteral("\\s+")), " "); }

    QTemporaryDir _dir;
};

TEST_F(CorteCajaPdfTest, TheBalanceSectionsAndSignaturesReadBackFromTheLetterPage) {
    const auto r = CorteCajaPdfService::componer(datos(), std::nullopt, QDateTime(QDate(2025, 3, 5), QTime(22, 30)));
    const QString t = sinBlancos(texto(r.bytes));
    // Times read in the twelve-hour form, 22:15 as 10:15 PM. The section counts 2, 1 and 2 cover
    // the five movements whatever their payment method, and the shift code takes five characters
    // of the id in upper case.
    for (const char* esperado : {"Café Ñandú",
                                 "Av. Insurgentes 1234",
                                 "Tel: 5550000001",
                                 "CORTE DE CAJA OFICIAL",
                                 "Emisión: 05/03/2025 10:30 PM",
                                 "IDENTIFICACIÓN MULTICAJA",
                                 "Caja: Caja Principal",
                                 "Operador: Lucía",
                                 "Turno: T-1A2B3 (CERRADA)",
                                 "Apertura: 05/03/2025 08:00 AM",
                                 "Cierre: 05/03/2025 10:15 PM",
                                 "BALANCE FINANCIERO Y AUDITORÍA DE CAJA",
                                 "Fondo Inicial (Apertura) $500.00",
                                 "Ventas Efectivo $1,200.10",
                                 "Ventas Transferencia 1:1 $100.00",
                                 "Total Ventas (1 pedidos) $1,344.10",
                                 "Transferencia Esperada $115.00",
                                 "Entradas Adicionales +$100.50",
                                 "Salidas / Gastos Auditados -$50.05",
                                 "Esperado en Caja $1,750.00",
                                 "Efectivo Real Contado $1,748.00",
                                 "Diferencia de Arqueo -$2.00 (Faltante)",
                                 "SALIDAS Y GASTOS DE EFECTIVO (2)",
                                 "CANCELACIONES Y REEMBOLSOS AUDITADOS (1)",
                                 "ENTRADAS ADICIONALES DE CAJA (2)",
                                 "Gas [Autorizado por Marisol]",
                                 "-$50.05",
                                 "+$20.00",
                                 "Entregado por (Operador)",
                                 "Recibido y Auditado por",
                                 "Administrador / Auditor",
                                 "Ecosistema Korvel · Registro de Auditoría Anti-Fraude",
                                 "Página 1 de 1"}) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    }
    // No digital sales, no card movements, a refund settled on the sale: none of these rows.
    for (const char* ausente : {"Ventas Digitales", "Tarjeta Esperada", "Reembolsos / Devoluciones"}) {
        EXPECT_FALSE(t.contains(QString::fromUtf8(ausente))) << ausente;
    }
    const QString i = info(r.bytes);
    // Letter paper is 8.5 by 11 inches, which at 72 points to the inch is 612 by 792.
    EXPECT_TRUE(i.contains(QStringLiteral("612 x 792 pts (letter)"))) << i.toStdString();
    // The line end in the pattern stops 1 from also matching 10 or 12 pages.
    EXPECT_TRUE(i.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

TEST_F(CorteCajaPdfTest, TheDifferenceReadsExactUnderHalfACentavoSurplusOrShortage) {
    // Anything that rounds to zero centavos is exact and loses its sign, so -0.004 does not print
    // as -$0.00. One centavo is already a surplus.
    const struct {
        double diferencia;
        const char* texto;
    } casos[] = {
        {0.0, "$0.00 (Exacto)"},        {0.004, "$0.00 (Exacto)"},   {-0.004, "$0.00 (Exacto)"},
        {12.5, "+$12.50 (Sobrante)"},   {0.01, "+$0.01 (Sobrante)"}, {-3, "-$3.00 (Faltante)"},
        {-10.50, "-$10.50 (Faltante)"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(CorteCajaPdfService::textoDiferencia(c.diferencia), QString::fromUtf8(c.texto)) << c.diferencia;
    }
    auto d = datos();
    // The count and the expected cash stay at 1748 and 1750, which would give -2. The page must
    // show +$12.50, so the printed difference comes from this field.
    d.diferencia = 12.5;
    EXPECT_TRUE(sinBlancos(texto(CorteCajaPdfService::componer(d, std::nullopt, QDateTime::currentDateTime()).bytes))
                    .contains(QStringLiteral("Diferencia de Arqueo +$12.50 (Sobrante)")));
}

TEST_F(CorteCajaPdfTest, ACutClosedWithoutACountReadsSinConteo) {
    auto d = datos();
    // The count and the difference are both cleared, as for a shift closed without counting. A
    // missing difference must not be read as zero, which would print as exact.
    d.contado.reset();
    d.diferencia.reset();
    const QString t =
        sinBlancos(texto(CorteCajaPdfService::componer(d, std::nullopt, QDateTime::currentDateTime()).bytes));
    EXPECT_TRUE(t.contains(QStringLiteral("Efectivo Real Contado Sin conteo"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Diferencia de Arqueo Sin conteo"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Exacto")));
}

TEST_F(CorteCajaPdfTest, AnOpenCutWithoutBusinessOrMovementsPrintsTheFallbackTitleAndNoClosingLine) {
    auto d = datos();
    // An id shorter than five characters is used whole, so the code is T-AB3 with no padding.
    d.corte.idCorte = QStringLiteral("ab3");
    d.corte.estado = CorteCajaEstado::abierta;
    d.corte.fechaCierre.reset();
    d.negocio.reset();
    d.movimientos.clear();
    d.diferencia = 0;
    // A digital amount other than zero brings in the row that the first test expects to be absent.
    d.digital = 10.50;
    const QString t =
        sinBlancos(texto(CorteCajaPdfService::componer(d, std::nullopt, QDateTime::currentDateTime()).bytes));
    EXPECT_TRUE(t.contains(QStringLiteral("Korvel POS")));
    EXPECT_TRUE(t.contains(QStringLiteral("Turno: T-AB3 (ABIERTA)")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ventas Digitales / App $10.50")));
    EXPECT_TRUE(t.contains(QStringLiteral("Diferencia de Arqueo $0.00 (Exacto)")));
    // With no closing date, business or movements, the labels must disappear too, not just their
    // values.
    for (const char* ausente : {"Cierre:", "Tel:", "SALIDAS Y GASTOS", "ENTRADAS ADICIONALES DE CAJA", "Café"}) {
        EXPECT_FALSE(t.contains(QString::fromUtf8(ausente))) << ausente;
    }
}

TEST_F(CorteCajaPdfTest, ALongShiftRunsOverSeveralPagesEachWithHeaderAndItsNumber) {
    auto d = datos();
    d.movimientos.clear();
    for (int i = 0; i < 120; ++i) {
        // The number in each concept makes the last movement recognisable, so finding number 120
        // shows that the list was not cut off at a page break.
        d.movimientos.push_back(mov(TipoMovimientoCaja::salida, 1.25 + i, QStringLiteral("efectivo"),
                                    QStringLiteral("Gasto número %1 de la jornada").arg(i + 1)));
    }
    const auto r = CorteCajaPdfService::componer(d, std::nullopt, QDateTime::currentDateTime());
    const QString i = info(r.bytes);
    const auto paginas = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(i);
    ASSERT_TRUE(paginas.hasMatch());
    const int n = paginas.captured(1).toInt();
    // Three pages give at least one between the first and the last. The test stops here otherwise,
    // since the loop and the final index depend on this count.
    ASSERT_GE(n, 3);
    const QString t = texto(r.bytes);
    // pdftotext ends each page with a form feed, so the split gives one part per page and the
    // empty piece after the last is dropped. This needs the raw text, before white space is
    // collapsed.
    const QStringList hojas = t.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(hojas.size(), n);
    for (int p = 1; p <= n; ++p) {
        const QString hoja = hojas[p - 1];
        // Each page states the total as well as its own number, so even the first page has to know
        // how many follow.
        EXPECT_TRUE(hoja.contains(QStringLiteral("Página %1 de %2").arg(p).arg(n))) << p;
        EXPECT_TRUE(hoja.contains(QStringLiteral("CORTE DE CAJA OFICIAL"))) << p;
    }
    EXPECT_TRUE(t.contains(QStringLiteral("Gasto número 120 de la jornada")));
    // The signatures belong at the end of the report, after the last movement, so they are looked
    // for on the last page.
    EXPECT_TRUE(hojas[n - 1].contains(QStringLiteral("Administrador / Auditor")));

    // The first page as the screenshot of the report.
    const QString png = korvel::test::binDir() + QStringLiteral("/../screenshots/cortes_pdf_pagina");
    // The folder is created first because pdftoppm does not make missing ones.
    QDir().mkpath(QFileInfo(png).absolutePath());
    // The range from 1 to 1 draws the first page alone, at 80 dots per inch. With -singlefile the
    // tool adds .png to the given name but no page number, so the path stays the same however long
    // the report is.
    EXPECT_TRUE(correr(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"),
                        QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                        escribir(r.bytes, QStringLiteral("largo.pdf")), png})
                    .ok);
}

TEST_F(CorteCajaPdfTest, FileNamesCarryTheShiftCodeTheBusinessSlugAndTheMinute) {
    // The 59 seconds show that the minute is cut and not rounded: the names say 1407, not 1408.
    const QDateTime cuando(QDate(2025, 3, 5), QTime(14, 7, 59));
    EXPECT_EQ(CorteCajaPdfService::shiftCode(QStringLiteral("1a2b3c4d")), QStringLiteral("T-1A2B3"));
    // The slug is in lower case and each run of other characters becomes one underscore. In Café
    // Ñandú the é, the space and the Ñ together give one, and the final ú gives another. That last
    // one meets the separator before the date, hence the double underscore.
    EXPECT_EQ(
        CorteCajaPdfService::nombreArchivoGuardado(QStringLiteral("T-1A2B3"), QStringLiteral("Café Ñandú"), cuando),
        QStringLiteral("T-1A2B3_caf_and__20250305_1407.pdf"));
    // A name of blanks counts as no name: the slug goes together with its separator, and the
    // result equals the one for an absent business.
    EXPECT_EQ(CorteCajaPdfService::nombreArchivoGuardado(QStringLiteral("T-1A2B3"), QStringLiteral("   "), cuando),
              QStringLiteral("T-1A2B3_20250305_1407.pdf"));
    EXPECT_EQ(CorteCajaPdfService::nombreArchivoGuardado(QStringLiteral("T-1A2B3"), std::nullopt, cuando),
              QStringLiteral("T-1A2B3_20250305_1407.pdf"));
    // The shared file's name takes no business at all; the business goes in the subject instead.
    EXPECT_EQ(CorteCajaPdfService::nombreArchivoCompartido(QStringLiteral("T-1A2B3"), cuando),
              QStringLiteral("T-1A2B3_20250305_1407.pdf"));
    EXPECT_EQ(CorteCajaPdfService::asuntoCompartido(QStringLiteral("T-1A2B3"), QStringLiteral("Café Ñandú")),
              QStringLiteral("Reporte de Corte de Turno T-1A2B3 - Café Ñandú"));
    // With a blank business the dash is dropped too, so the subject does not end in a loose
    // separator.
    EXPECT_EQ(CorteCajaPdfService::asuntoCompartido(QStringLiteral("T-1A2B3"), QStringLiteral(" ")),
              QStringLiteral("Reporte de Corte de Turno T-1A2B3"));
}

} // namespace
