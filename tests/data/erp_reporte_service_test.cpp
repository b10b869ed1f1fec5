// The ledger's exports: the CSV read back by an RFC 4180 reader of its own (not the writer), the 32-column
// text line by line and as the printer decodes it, the clipboard, and the file written through "Guardar como…".

#include "app/core/utils/clock.h"
#include "app/data/services/erp/erp_reporte_service.h"
#include "app/platform/clipboard.h"
#include "app/platform/documents/file_dialog_service.h"
#include "app/platform/documents/salida_documentos.h"
#include "app/platform/escpos/decoder.h"
#include "tests/support/event_wait.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

using korvel::data::EntradaCsvErp;
using korvel::data::ErpReporteService;
using korvel::data::ResumenTicketErp;
using korvel::domain::ErpCategoria;
using korvel::domain::ErpTransaccion;
using korvel::domain::GrupoNegocio;
using korvel::test::waitUntil;

namespace {

// RFC 4180 with ";" between fields and LF (or CRLF) between records.
std::vector<QStringList> leerCsv(const QString& texto) {
    std::vector<QStringList> filas;
    QStringList fila;
    QString campo;
    // Inside quotes a semicolon or a line break is part of the field and ends nothing.
    bool entreComillas = false;
    // Tells whether the current record has any characters yet. A text ending in a line feed thus
    // yields no extra empty record, while a last record without one is still kept.
    bool hayFila = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        hayFila = true;
        if (entreComillas) {
            // Two quotes in a row inside a quoted field stand for one, so the second is skipped; a
            // single quote closes the field. The content """VIP""" is therefore read as "VIP" with
            // its quotes.
            if (c == u'"' && i + 1 < texto.size() && texto.at(i + 1) == u'"') {
                campo += u'"';
                ++i;
            } else if (c == u'"') {
                entreComillas = false;
            } else {
                campo += c;
            }
        } else if (c == u'"' && campo.isEmpty()) {
            // A quote opens a quoted field at the field's start and is plain text anywhere else.
            entreComillas = true;
        } else if (c == u';') {
            fila << campo;
            campo.clear();
        } else if (c == u'\n' || (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n')) {
            // For CRLF the line feed is stepped over, so the pair ends one record and not two. A
            // carriage return on its own never gets here and stays in the field.
            if (c == u'\r') {
                ++i;
            }
            // A blank line still adds a record with one empty field. The tests count on this when
            // they place the headings at index 5.
            fila << campo;
            filas.push_back(fila);
            fila.clear();
            campo.clear();
            hayFila = false;
        } else {
            campo += c;
        }
    }
    if (hayFila) {
        fila << campo;
        filas.push_back(fila);
    }
    return filas;
}

ErpCategoria categoria(const char* id, const QString& nombre) {
    ErpCategoria c;
    c.idCategoriaErp = QString::fromLatin1(id);
    c.nombre = nombre;
    return c;
}

GrupoNegocio grupo(const char* id, const QString& nombre) {
    GrupoNegocio g;
    g.idGrupo = QString::fromLatin1(id);
    g.nombre = nombre;
    return g;
}

// Category c1 and group g1 are the ones entradaBase() defines, so an entry resolves to "Insumos"
// and "Cocina" unless a test changes them.
ErpTransaccion asiento(const char* id, const char* tipo, double monto, const QDateTime& fecha) {
    ErpTransaccion t;
    t.idTransaccion = QString::fromLatin1(id);
    t.tipo = QString::fromLatin1(tipo);
    t.monto = monto;
    t.fecha = fecha;
    t.idCategoriaErp = QStringLiteral("c1");
    t.idGrupo = QStringLiteral("g1");
    return t;
}

// The moment passed as "now" wherever a date is printed, so that headings and file names can be
// compared exactly.
const QDateTime kAhora(QDate(2025, 3, 5), QTime(18, 40));

// A complete input with no entries; each test adds its own.
EntradaCsvErp entradaBase() {
    EntradaCsvErp e;
    e.categorias = {categoria("c1", QStringLiteral("Insumos")), categoria("c2", QStringLiteral("Ventas"))};
    e.grupos = {grupo("g1", QStringLiteral("Cocina"))};
    e.nombreCuenta = QStringLiteral("Total");
    e.etiquetaPeriodo = QStringLiteral("Marzo 2025");
    return e;
}

} // namespace

TEST(ErpReporteCsv, HeadingAndPlainRowsAreByteForByteTheFixedLayout) {
    EntradaCsvErp e = entradaBase();
    ErpTransaccion gasto = asiento("t-1", "gasto", 1234.5, QDateTime(QDate(2025, 3, 4), QTime(9, 5)));
    gasto.metodoPago = QStringLiteral("efectivo");
    gasto.etiquetas = {QStringLiteral("insumos"), QStringLiteral("semana")};
    gasto.descripcion = QStringLiteral("Compra de verdura");
    ErpTransaccion ingreso = asiento("t-2", "ingreso", 0.01, QDateTime(QDate(2025, 3, 4), QTime(21, 0)));
    // No category at all prints as "Sin Categoría", and a group id that matches none in the list
    // prints as "General". The row is kept in both cases.
    ingreso.idCategoriaErp.reset();
    ingreso.idGrupo = QStringLiteral("borrado");
    ingreso.metodoPago = QStringLiteral("tarjeta");
    e.transacciones = {gasto, ingreso};

    const QString csv = ErpReporteService::generarCsvString(e, kAhora);
    // The mark at the start lets a spreadsheet recognise the file as UTF-8, so that accents
    // survive. As a character it is U+FEFF; in the saved bytes it is the three checked below.
    EXPECT_TRUE(csv.startsWith(QChar(0xFEFF)));
    EXPECT_FALSE(csv.contains(u'\r'));
    EXPECT_EQ(csv.toUtf8().left(3), QByteArray("\xEF\xBB\xBF"));
    // Tags and description are quoted in both rows, even when empty, while other plain cells are
    // not. Amounts have two decimals and no thousands separator, so 1234.5 becomes 1234.50.
    EXPECT_EQ(csv, QString(QChar(0xFEFF)) +
                       QStringLiteral("REPORTE FINANCIERO ERP KORVEL\n"
                                      "Contexto / Cuenta:;Total\n"
                                      "Período:;Marzo 2025\n"
                                      "Fecha de Generación:;05/03/2025 18:40\n"
                                      "\n"
                                      "ID;Fecha;Hora;Tipo;Categoría;Centro de Costo;Monto (MXN);Método de Pago;"
                                      "Etiquetas;Descripción\n"
                                      "t-1;04/03/2025;09:05;Gasto;Insumos;Cocina;1234.50;efectivo;\"insumos, "
                                      "semana\";\"Compra de verdura\"\n"
                                      "t-2;04/03/2025;21:00;Ingreso;Sin Categoría;General;0.01;tarjeta;\"\";\"\"\n"));

    e.transacciones.clear();
    const auto vacio = leerCsv(ErpReporteService::generarCsvString(e, kAhora));
    // Title, account, period, date, blank line and headings: six records remain when there are no
    // entries.
    ASSERT_EQ(vacio.size(), 6u);
    EXPECT_EQ(vacio[5].size(), 10);
}

TEST(ErpReporteCsv, HostileCellsStayInTheirColumnAndNeverRunAsFormulas) {
    // texto goes in and leido is what must be read back. Separators, quotes and line breaks come
    // back unchanged, whereas a text starting with =, +, -, @ or a tab gains an apostrophe so that
    // a spreadsheet shows it as text and does not evaluate it.
    const struct {
        const char* caso;
        QString texto;
        QString leido;
    } celdas[] = {
        {"semicolon", QStringLiteral("Caja; chica"), QStringLiteral("Caja; chica")},
        {"quote", QStringLiteral("Mesa \"VIP\""), QStringLiteral("Mesa \"VIP\"")},
        {"line feed", QStringLiteral("dos\nlíneas"), QStringLiteral("dos\nlíneas")},
        {"carriage return", QStringLiteral("a\rb"), QStringLiteral("a\rb")},
        {"formula", QStringLiteral("=HYPERLINK(\"x\")"), QStringLiteral("'=HYPERLINK(\"x\")")},
        {"plus", QStringLiteral("+52 55"), QStringLiteral("'+52 55")},
        {"minus", QStringLiteral("-1+2"), QStringLiteral("'-1+2")},
        {"at", QStringLiteral("@SUM(A1)"), QStringLiteral("'@SUM(A1)")},
        {"tab", QStringLiteral("\tx"), QStringLiteral("'\tx")},
        {"plain", QStringLiteral("Café Central"), QStringLiteral("Café Central")},
    };
    for (const auto& c : celdas) {
        EntradaCsvErp e = entradaBase();
        // The same text goes into every cell that carries free text, so no column can miss the
        // treatment unnoticed.
        e.nombreCuenta = c.texto;
        e.categorias = {categoria("c1", c.texto)};
        e.grupos = {grupo("g1", c.texto)};
        ErpTransaccion t = asiento("t-1", "gasto", 10.5, QDateTime(QDate(2025, 3, 1), QTime(8, 0)));
        t.metodoPago = c.texto;
        t.etiquetas = {c.texto};
        t.descripcion = c.texto;
        e.transacciones = {t};
        const auto filas = leerCsv(ErpReporteService::generarCsvString(e, kAhora));
        // Six records of heading and one entry. A line break that escaped its quotes would add
        // another.
        ASSERT_EQ(filas.size(), 7u) << c.caso;
        EXPECT_EQ(filas[1], (QStringList{QStringLiteral("Contexto / Cuenta:"), c.leido})) << c.caso;
        const QStringList& fila = filas[6];
        // A semicolon outside quotes would make an eleventh field. The check comes before the
        // cells are read by index.
        ASSERT_EQ(fila.size(), 10) << c.caso;
        EXPECT_EQ(fila[4], c.leido) << c.caso;
        EXPECT_EQ(fila[5], c.leido) << c.caso;
        // The amount lies between the free text cells, so finding it intact at its place shows
        // that nothing shifted.
        EXPECT_EQ(fila[6], QStringLiteral("10.50")) << c.caso;
        EXPECT_EQ(fila[7], c.leido) << c.caso;
        EXPECT_EQ(fila[8], c.leido) << c.caso;
        // The description keeps to one line: "," for ";" and a blank for each line break.
        QString descripcion = c.leido;
        // Built from the text as read back, so the apostrophe is expected here as well. "Caja;
        // chica" becomes "Caja, chica", and a text on two lines becomes one line with a blank.
        descripcion.replace(u';', u',').replace(u'\n', u' ').replace(u'\r', u' ');
        EXPECT_EQ(fila[9], descripcion) << c.caso;
    }
}

TEST(ErpReporteCsv, TransfersAreWrittenAsTransfersAndRowsKeepTheirOrder) {
    EntradaCsvErp e = entradaBase();
    // The first two entries share the same minute, so a sort by date alone could not promise their
    // order; the export has to keep the order it was given.
    e.transacciones = {asiento("s", "transferencia", 500, QDateTime(QDate(2025, 3, 2), QTime(10, 0))),
                       asiento("e", "transferencia", 500, QDateTime(QDate(2025, 3, 2), QTime(10, 0))),
                       asiento("g", "gasto", 99.99, QDateTime(QDate(2025, 3, 2), QTime(23, 59))),
                       asiento("i", "ingreso", 12500, QDateTime(QDate(2025, 3, 3), QTime(0, 0)))};
    const auto filas = leerCsv(ErpReporteService::generarCsvString(e, kAhora));
    ASSERT_EQ(filas.size(), 10u);
    QStringList tipos;
    QStringList ids;
    QStringList montos;
    // The first six records are the heading block.
    for (std::size_t i = 6; i < filas.size(); ++i) {
        ids << filas[i][0];
        tipos << filas[i][3];
        montos << filas[i][6];
    }
    EXPECT_EQ(ids, (QStringList{"s", "e", "g", "i"}));
    EXPECT_EQ(tipos, (QStringList{"Transferencia", "Transferencia", "Gasto", "Ingreso"}));
    // Amounts carry no sign; the type column alone tells an expense from an income.
    EXPECT_EQ(montos, (QStringList{"500.00", "500.00", "99.99", "12500.00"}));
}

TEST(ErpReporteCsv, FileNamesFoldTheAccountToLowerCaseRuns) {
    // After lowering the case, each run of characters outside a-z and 0-9 becomes one underscore.
    // In "Café Central" the é and the blank form a single run, giving caf_central. "ÁÉÍ" shrinks
    // to one underscore, which between the two fixed ones makes three.
    const struct {
        QString cuenta;
        const char* nombre;
    } casos[] = {
        {QStringLiteral("Total"), "reporte_erp_total_20250305_1840.csv"},
        {QStringLiteral("Café Central"), "reporte_erp_caf_central_20250305_1840.csv"},
        {QStringLiteral("ÁÉÍ"), "reporte_erp___20250305_1840.csv"},
        {QStringLiteral("Sucursal #2 / Norte"), "reporte_erp_sucursal_2_norte_20250305_1840.csv"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ErpReporteService::nombreArchivoCsv(c.cuenta, kAhora), QString::fromLatin1(c.nombre));
    }
}

namespace {

// Stands in for the dialog: it records what it was asked and answers at once with respuesta, where
// an empty value means that the user cancelled.
struct DialogoGrabado : korvel::platform::FileDialogService {
    QString titulo;
    QString sugerido;
    QString extension;
    std::optional<QString> respuesta;
    int veces = 0;
    void elegirRutaGuardado(QWidget*, const QString& t, const QString& s, const QString& ext,
                            AlElegir alElegir) override {
        ++veces;
        titulo = t;
        sugerido = s;
        extension = ext;
        alElegir(respuesta);
    }
};

// Turns the export's callback into a return value by waiting until it has been called. If it does
// not come in time, the wait is reported and the result stays empty, which the callers check
// before they look inside.
std::optional<ErpReporteService::Exportacion>
exportar(QWidget& padre, std::shared_ptr<korvel::platform::SalidaDocumentos> salida, EntradaCsvErp entrada) {
    std::optional<ErpReporteService::Exportacion> r;
    ErpReporteService::exportarYCompartirCsv(&padre, std::move(salida), std::move(entrada),
                                             [&r](const ErpReporteService::Exportacion& x) { r = x; });
    EXPECT_TRUE(waitUntil([&] { return r.has_value(); }));
    return r;
}

} // namespace

TEST(ErpReporteCsv, SavingAsWritesTheWholeFileWhereChosenAndARefusedWriteIsReported) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The export takes no time as an argument, so the clock itself is fixed. Otherwise neither the
    // suggested name nor the date inside the file would match kAhora.
    korvel::core::ScopedFixedClock reloj(kAhora);
    auto dialogo = std::make_shared<DialogoGrabado>();
    auto salida = std::make_shared<korvel::platform::SalidaDocumentos>(dialogo, nullptr, [&] { return dir.path(); });
    QWidget padre;
    EntradaCsvErp e = entradaBase();
    e.transacciones = {asiento("t-1", "gasto", 10.5, QDateTime(QDate(2025, 3, 1), QTime(8, 0)))};

    // Differs from the suggested name on purpose, to show that the file goes where the user chose.
    dialogo->respuesta = dir.filePath(QStringLiteral("elegido.csv"));
    auto r = exportar(padre, salida, e);
    ASSERT_TRUE(r && r->ruta);
    EXPECT_EQ(*r->ruta, dir.filePath(QStringLiteral("elegido.csv")));
    EXPECT_EQ(dialogo->titulo, QStringLiteral("Reporte Financiero ERP - Total"));
    EXPECT_EQ(dialogo->sugerido, dir.filePath(QStringLiteral("reporte_erp_total_20250305_1840.csv")));
    EXPECT_EQ(dialogo->extension, QStringLiteral("csv"));
    QFile archivo(*r->ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    // Compared as bytes, which covers the leading mark and shows that line ends were not
    // translated on the way to disk.
    EXPECT_EQ(archivo.readAll(), ErpReporteService::generarCsvString(e, kAhora).toUtf8());

    dialogo->respuesta.reset();
    r = exportar(padre, salida, e);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ruta);
    EXPECT_TRUE(r->error.isEmpty()) << "a cancel is no failure";

    // Set up just before the write that must fail, so that it captures the message of this export.
    korvel::test::LogCapture log;
    // The folder does not exist, and a name of over 300 characters exceeds the usual limit of file
    // systems, so the write fails even if the folder were created first.
    dialogo->respuesta = dir.filePath(QStringLiteral("no-existe/") + QString(300, u'x') + QStringLiteral(".csv"));
    r = exportar(padre, salida, e);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ruta);
    EXPECT_FALSE(r->error.isEmpty());
    EXPECT_TRUE(log.lines().join(u'\n').contains(QStringLiteral("[ErpReporteService] Error al exportar CSV: ")));
}

namespace {

// The totals are given separately from the breakdown and must be kept in step by hand: 3000 +
// 1380.50 = 4380.50, 500 + 12000 = 12500, and the net is 8119.50.
ResumenTicketErp resumenBase() {
    ResumenTicketErp r;
    r.categorias = {categoria("c1", QStringLiteral("Insumos de cocina y bebidas")),
                    categoria("c2", QStringLiteral("Luz")), categoria("c3", QStringLiteral("Ventas mostrador"))};
    r.gastosPorCategoria = {{QStringLiteral("c2"), 3000.0}, {QStringLiteral("c1"), 1380.5}};
    r.ingresosPorCategoria = {{QStringLiteral("sin_categoria"), 500.0}, {QStringLiteral("c3"), 12000.0}};
    r.nombreCuenta = QStringLiteral("Total");
    r.nombreNegocio = QStringLiteral("Mi Negocio");
    r.totalIngresos = 12500.0;
    r.totalGastos = 4380.5;
    r.balanceNeto = 8119.5;
    r.etiquetaPeriodo = QStringLiteral("Marzo 2025");
    return r;
}

} // namespace

TEST(ErpReporteTicket, LinesWidthsSignsAndBlocks) {
    const QString texto = ErpReporteService::generarTicketTermicoTexto(resumenBase(), kAhora);
    ASSERT_TRUE(texto.endsWith(u'\n'));
    // The final line feed is removed before splitting, or the list would end in an extra empty
    // line.
    const QStringList l = texto.chopped(1).split(u'\n');
    // Labels sit left and amounts end at column 32. Within a block the larger amount comes first,
    // and names are cut to 17 characters, so "Insumos de cocina y bebidas" loses its end. Income
    // without a category prints as "Ventas/Ingresos".
    const QStringList esperado = {
        QString(32, u'='),
        QStringLiteral("      KORVEL ERP FINANCIERO     "),
        QStringLiteral("           MI NEGOCIO"),
        QString(32, u'='),
        QStringLiteral("Cuenta: Total"),
        QStringLiteral("Período: Marzo 2025"),
        QStringLiteral("Emisión: 05/03/2025 18:40"),
        QString(32, u'-'),
        QStringLiteral("TOTAL INGRESOS:       $12,500.00"),
        QStringLiteral("TOTAL GASTOS:          $4,380.50"),
        QString(32, u'-'),
        QStringLiteral("BALANCE NETO:         +$8,119.50"),
        QString(32, u'='),
        QStringLiteral("DESGLOSE DE GASTOS:"),
        QStringLiteral("Luz                    $3,000.00"),
        QStringLiteral("Insumos de cocina      $1,380.50"),
        QString(32, u'-'),
        QStringLiteral("DESGLOSE DE INGRESOS:"),
        QStringLiteral("Ventas mostrador      $12,000.00"),
        QStringLiteral("Ventas/Ingresos          $500.00"),
        QString(32, u'-'),
        QStringLiteral("   *** FIN DEL REPORTE ***      "),
        QString(32, u'='),
    };
    EXPECT_EQ(l, esperado);
    // The title and the closing line are padded on the right to the full width. The business name,
    // centred by leading blanks alone, is not.
    EXPECT_EQ(l[1].size(), 32);
    EXPECT_EQ(l[21].size(), 32);
}

TEST(ErpReporteTicket, NegativeZeroAndEmptyPeriodsAndLongAmounts) {
    ResumenTicketErp r = resumenBase();
    // An id missing from the categories prints as "Sin Categoría" among the expenses. With 13
    // characters of name and 14 of amount, five blanks fill the 32 columns.
    r.gastosPorCategoria = {{QStringLiteral("fantasma"), 10'000'000.0}};
    r.ingresosPorCategoria.clear();
    r.balanceNeto = -50.0;
    QStringList l = ErpReporteService::generarTicketTermicoTexto(r, kAhora).split(u'\n');
    EXPECT_EQ(l[11], QStringLiteral("BALANCE NETO:            -$50.00"));
    EXPECT_EQ(l[14], QStringLiteral("Sin Categoría     $10,000,000.00"));
    EXPECT_FALSE(l.contains(QStringLiteral("DESGLOSE DE INGRESOS:")));

    r.categorias = {categoria("x", QStringLiteral("Mantenimiento general"))};
    r.gastosPorCategoria = {{QStringLiteral("x"), 123'456'789.01}};
    l = ErpReporteService::generarTicketTermicoTexto(r, kAhora).split(u'\n');
    // The name has 17 characters and the amount 15, so with the one blank the line is 33 wide: the
    // separation is kept at the cost of the width.
    EXPECT_EQ(l[14], QStringLiteral("Mantenimiento gen $123,456,789.01")) << "at least one blank";

    r.gastosPorCategoria.clear();
    // Rounds to zero, and a zero balance must print with a plus, never as a negative nothing.
    r.balanceNeto = -0.001;
    l = ErpReporteService::generarTicketTermicoTexto(r, kAhora).split(u'\n');
    EXPECT_EQ(l[11], QStringLiteral("BALANCE NETO:             +$0.00"));
    // With neither breakdown present, the closing text follows directly after the rule under the
    // balance.
    EXPECT_EQ(l[13], QStringLiteral("   *** FIN DEL REPORTE ***      "));
}

TEST(ErpReporteTicket, ThePrintedReportIsTheTextAndEndsInACut) {
    const QString texto = ErpReporteService::generarTicketTermicoTexto(resumenBase(), kAhora);
    // Both paper widths must print the same lines, so the wider paper does not change the layout.
    // The bytes are decoded for the same paper they were made for.
    for (const auto papel : {korvel::platform::escpos::PaperSize::mm58, korvel::platform::escpos::PaperSize::mm80}) {
        const auto doc =
            korvel::platform::escpos::Decoder(papel).decode(ErpReporteService::bytesTicketTermico(texto, papel));
        QStringList impresas;
        for (const auto& linea : doc.all<korvel::platform::escpos::PrintedLine>()) {
            impresas << linea.text();
        }
        QStringList esperadas;
        for (const QString& l : texto.chopped(1).split(u'\n')) {
            esperadas << l;
        }
        // Checked before the loop, which reads both lists by the same index. It also rules out
        // added blank lines and a line wrapped in two.
        ASSERT_EQ(impresas.size(), esperadas.size());
        for (qsizetype i = 0; i < impresas.size(); ++i) {
            QString a = impresas[i];
            QString b = esperadas[i];
            // Blanks at the end of a line leave no trace on paper, so both sides drop them.
            // Leading blanks are compared, since they do the centring.
            while (a.endsWith(u' ')) {
                a.chop(1);
            }
            while (b.endsWith(u' ')) {
                b.chop(1);
            }
            EXPECT_EQ(a, b) << i;
        }
        EXPECT_EQ(doc.all<korvel::platform::escpos::PaperCut>().size(), 1);
    }
}

namespace {

// Keeps every text it is given, in order, so a test can see how often something was copied as well
// as what.
struct PortapapelesGrabado : korvel::platform::Clipboard {
    QStringList copias;
    void setText(const QString& t) override { copias << t; }
    QString text() const override { return copias.isEmpty() ? QString() : copias.back(); }
};

} // namespace

TEST(ErpReporteTicket, TheSummaryGoesToTheClipboardAsItStands) {
    PortapapelesGrabado portapapeles;
    const QString texto = ErpReporteService::generarTicketTermicoTexto(resumenBase(), kAhora);
    ErpReporteService::copiarResumenAlPortapapeles(portapapeles, texto);
    // One copy, equal to the ticket text to the last line feed.
    EXPECT_EQ(portapapeles.copias, QStringList{texto});
}
