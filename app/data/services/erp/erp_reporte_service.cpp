/*
 * Turns ledger data into two outputs: a semicolon-separated CSV and a fixed-width thermal ticket.
 * Text generation takes the moment as a parameter, with overloads that supply the clock's time.
 * The export builds the CSV on a pool thread and returns through a watcher to hand the bytes to
 * the document output. The ticket is first made as plain text, which can be copied as it is or
 * turned into printer bytes line by line.
 */
#include "app/data/services/erp/erp_reporte_service.h"

#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/traspaso.h"
#include "app/data/services/printing/ticket_writer.h"
#include "app/platform/clipboard.h"
#include "app/platform/documents/salida_documentos.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QHash>
#include <QPointer>
#include <QThreadPool>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace korvel::data {

namespace {

// Ticket width in characters; the rules and the padding of breakdown rows derive from it, while
// the labels of the totals are spaced by hand to fit it.
constexpr int kAncho = 32;

// Valid for 0 to 99 only: 7 gives "07". Days, months, hours and minutes stay in that range.
void dosCifras(QString& salida, int valor) {
    salida += QChar(u'0' + valor / 10);
    salida += QChar(u'0' + valor % 10);
}

// "dd/MM/yyyy" and "HH:mm" without a locale lookup per row.
void fecha(QString& salida, const QDate& d) {
    dosCifras(salida, d.day());
    salida += u'/';
    dosCifras(salida, d.month());
    salida += u'/';
    salida += QString::number(d.year());
}

void hora(QString& salida, const QTime& t) {
    dosCifras(salida, t.hour());
    salida += u':';
    dosCifras(salida, t.minute());
}

QString fechaHora(const QDateTime& momento) {
    QString texto;
    fecha(texto, momento.date());
    texto += u' ';
    hora(texto, momento.time());
    return texto;
}

// A spreadsheet runs a cell that starts with one of these as a formula.
bool empiezaComoFormula(const QString& v) {
    if (v.isEmpty()) {
        return false;
    }
    const QChar c = v.front();
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// The apostrophe goes inside the quotes, where a spreadsheet sees it as the start of the cell. For
// example, =A("x") becomes "'=A(""x"")".
void entrecomillar(QString& salida, const QString& v) {
    salida += u'"';
    if (empiezaComoFormula(v)) {
        salida += u'\'';
    }
    if (v.contains(u'"')) {
        QString doble = v;
        salida += doble.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    } else {
        salida += v;
    }
    salida += u'"';
}

// A text cell as it stands unless it could run as a formula or break the row.
void celdaTexto(QString& salida, const QString& v) {
    const bool rompe = v.contains(u';') || v.contains(u'"') || v.contains(u'\r') || v.contains(u'\n');
    if (rompe) {
        // Quoting applies the formula guard itself, so returning here avoids adding the apostrophe
        // twice. "+52" is written as '+52, and "a;b" only gains quotes.
        entrecomillar(salida, v);
        return;
    }
    if (empiezaComoFormula(v)) {
        salida += u'\'';
    }
    salida += v;
}

// Any type other than the two tested is reported as income.
QString tipoCsv(const QString& tipo) {
    if (tipo == u"gasto") {
        return QStringLiteral("Gasto");
    }
    if (tipo == u"transferencia") {
        return QStringLiteral("Transferencia");
    }
    return QStringLiteral("Ingreso");
}

// The description on one line: "," for ";" and one blank for each line break.
QString descripcionEnUnaLinea(const std::optional<QString>& descripcion) {
    if (!descripcion) {
        return {};
    }
    QString d = *descripcion;
    d.replace(u';', u',');
    // The pair goes first; replacing the single characters before it would leave two blanks for
    // one line break.
    d.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    d.replace(u'\n', u' ');
    d.replace(u'\r', u' ');
    return d;
}

// Takes the id through a callable because categories and groups keep it in differently named
// fields. If an id repeats, the last name wins.
template <typename T, typename Id>
QHash<QString, QString> nombresPorId(const std::vector<T>& lista, Id id) {
    QHash<QString, QString> nombres;
    nombres.reserve(static_cast<qsizetype>(lista.size()));
    for (const T& e : lista) {
        nombres.insert(id(e), e.nombre);
    }
    return nombres;
}

// The fallback covers both an entry without an id and an id that is not in the list.
QString nombreO(const QHash<QString, QString>& nombres, const std::optional<QString>& id, const QString& otro) {
    if (!id) {
        return otro;
    }
    const auto it = nombres.constFind(*id);
    return it == nombres.constEnd() ? otro : *it;
}

QString montoTicket(double monto) {
    return core::formatMoney(monto);
}

// Takes the amounts by value so that sorting leaves the caller's list alone. An empty list prints
// neither title nor rule.
void bloqueDesglose(QStringList& lineas, const QString& titulo, std::vector<std::pair<QString, double>> montos,
                    const QHash<QString, QString>& nombres, const QString& otro) {
    if (montos.empty()) {
        return;
    }
    // Largest first; the stable sort keeps equal amounts in the order given.
    std::stable_sort(montos.begin(), montos.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    lineas << titulo;
    for (const auto& [clave, monto] : montos) {
        const QString etiqueta = nombres.value(clave, otro).left(17);
        const QString cifra = montoTicket(monto);
        // Fills the row so that the figure ends at the right edge: a 5-character label and a
        // 9-character figure get 18 blanks. At least one blank remains, so a 17-character label
        // with a 15-character figure makes a row of 33.
        const auto blancos = std::max<qsizetype>(1, kAncho - etiqueta.size() - cifra.size());
        lineas << etiqueta + QString(blancos, u' ') + cifra;
    }
    lineas << QString(kAncho, u'-');
}

} // namespace

QString ErpReporteService::generarCsvString(const EntradaCsvErp& entrada) {
    return generarCsvString(entrada, core::Clock::now());
}

QString ErpReporteService::generarCsvString(const EntradaCsvErp& e, const QDateTime& ahora) {
    const auto categorias = nombresPorId(e.categorias, [](const domain::ErpCategoria& c) { return c.idCategoriaErp; });
    const auto grupos = nombresPorId(e.grupos, [](const domain::GrupoNegocio& g) { return g.idGrupo; });
    const QString sinCategoria = QStringLiteral("Sin Categoría");
    const QString general = QStringLiteral("General");

    QString csv;
    // An estimate that avoids repeated growth of the string; longer rows still fit.
    csv.reserve(static_cast<qsizetype>(e.transacciones.size()) * 120 + 400);
    // The byte order mark tells spreadsheets that the file is UTF-8, so accented letters are read
    // correctly.
    csv += QChar(0xFEFF);
    csv += QStringLiteral("REPORTE FINANCIERO ERP KORVEL\n");
    csv += QStringLiteral("Contexto / Cuenta:;");
    celdaTexto(csv, e.nombreCuenta);
    csv += QStringLiteral("\nPeríodo:;");
    celdaTexto(csv, e.etiquetaPeriodo);
    csv += QStringLiteral("\nFecha de Generación:;") + fechaHora(ahora.toLocalTime()) + u'\n';
    csv += u'\n';
    // Ten columns; the loop below must write its cells in this same order.
    csv += QStringLiteral("ID;Fecha;Hora;Tipo;Categoría;Centro de Costo;Monto (MXN);Método de Pago;Etiquetas;"
                          "Descripción\n");
    for (const domain::ErpTransaccion& t : e.transacciones) {
        // Converted once so that date and time belong together: 03:00 UTC is 21:00 of the previous
        // day at UTC-6.
        const QDateTime local = t.fecha.toLocalTime();
        celdaTexto(csv, t.idTransaccion);
        csv += u';';
        fecha(csv, local.date());
        csv += u';';
        hora(csv, local.time());
        csv += u';';
        csv += tipoCsv(t.tipo);
        csv += u';';
        celdaTexto(csv, nombreO(categorias, t.idCategoriaErp, sinCategoria));
        csv += u';';
        celdaTexto(csv, nombreO(grupos, t.idGrupo, general));
        csv += u';';
        // Written without the text guard, so a negative amount remains a number instead of gaining
        // an apostrophe.
        csv += core::formatFixed(t.monto, 2);
        csv += u';';
        celdaTexto(csv, t.metodoPago);
        csv += u';';
        entrecomillar(csv, t.etiquetas.join(QStringLiteral(", ")));
        csv += u';';
        entrecomillar(csv, descripcionEnUnaLinea(t.descripcion));
        csv += u'\n';
    }
    return csv;
}

// Each run of characters outside a-z and 0-9 becomes one underscore, accented letters included:
// "Tienda Ñandú 2" gives "tienda_and_2".
QString ErpReporteService::nombreArchivoCsv(const QString& nombreCuenta, const QDateTime& ahora) {
    QString medio;
    bool enRacha = false;
    for (const QChar c : nombreCuenta.toLower()) {
        const bool valido = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        if (valido) {
            medio += c;
            enRacha = false;
        } else if (!enRacha) {
            medio += u'_';
            enRacha = true;
        }
    }
    return QStringLiteral("reporte_erp_") + medio + u'_' +
           ahora.toLocalTime().toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".csv");
}

// `alTerminar` gets either a path or an error text. If `padre` is destroyed first, the watcher
// goes with it as its child and nothing is reported.
void ErpReporteService::exportarYCompartirCsv(QWidget* padre, std::shared_ptr<platform::SalidaDocumentos> salida,
                                              EntradaCsvErp entrada, AlExportar alTerminar) {
    const auto fallar = [alTerminar](const QString& error) {
        qDebug().noquote() << "[ErpReporteService] Error al exportar CSV: " + error;
        alTerminar({std::nullopt, error});
    };
    if (!salida) {
        fallar(QStringLiteral("no se puede guardar en este equipo"));
        return;
    }
    // One moment serves both the file name and the generation date inside the report. The name and
    // title are also built before `entrada` is moved to the worker.
    const QDateTime ahora = core::Clock::now();
    const QString nombre = nombreArchivoCsv(entrada.nombreCuenta, ahora);
    const QString titulo = QStringLiteral("Reporte Financiero ERP - ") + entrada.nombreCuenta;
    QPointer<QWidget> yo(padre);
    auto* vigia = new QFutureWatcher<QByteArray>(padre);
    QObject::connect(vigia, &QFutureWatcherBase::finished, vigia, [=] {
        vigia->deleteLater();
        core::recibirTraspaso();
        if (!yo) {
            return;
        }
        salida->compartir(yo, titulo, nombre, QStringLiteral("csv"), vigia->result(),
                          [fallar, alTerminar](const platform::SalidaDocumentos::Resultado& r) {
                              if (!r.error.isEmpty()) {
                                  fallar(r.error);
                              } else {
                                  alTerminar({r.ruta, {}});
                              }
                          });
    });
    // Set after the signal is connected, so a quickly finished job is not missed. The UTF-8
    // conversion also happens on the worker.
    vigia->setFuture(core::enHilo(QThreadPool::globalInstance(), [entrada = std::move(entrada), ahora] {
        return generarCsvString(entrada, ahora).toUtf8();
    }));
}

QString ErpReporteService::generarTicketTermicoTexto(const ResumenTicketErp& resumen) {
    return generarTicketTermicoTexto(resumen, core::Clock::now());
}

QString ErpReporteService::generarTicketTermicoTexto(const ResumenTicketErp& r, const QDateTime& ahora) {
    const auto nombres = nombresPorId(r.categorias, [](const domain::ErpCategoria& c) { return c.idCategoriaErp; });
    const QString doble(kAncho, u'=');
    const QString sencilla(kAncho, u'-');
    const QString negocio = r.nombreNegocio.toUpper();
    // The three labels used with this are 17 characters long, and 15 more for the amount make 32.
    // A longer amount is not cut and widens the row.
    const auto cifra = [](const QString& etiqueta, const QString& monto) {
        return etiqueta + monto.rightJustified(15);
    };
    // The sign follows what is printed, so a balance that rounds to zero reads +$0.00.
    const bool positivo = std::llround(r.balanceNeto * 100.0) >= 0;

    // The business name is centred by left padding alone: 10 characters are justified to (10 + 32)
    // / 2 = 21, leaving 11 blanks on each side. A name longer than the width is printed unpadded.
    QStringList lineas;
    lineas << doble << QStringLiteral("      KORVEL ERP FINANCIERO     ")
           << negocio.rightJustified((negocio.size() + kAncho) / 2) << doble
           << QStringLiteral("Cuenta: ") + r.nombreCuenta << QStringLiteral("Período: ") + r.etiquetaPeriodo
           << QStringLiteral("Emisión: ") + fechaHora(ahora.toLocalTime()) << sencilla
           << cifra(QStringLiteral("TOTAL INGRESOS:  "), montoTicket(r.totalIngresos))
           << cifra(QStringLiteral("TOTAL GASTOS:    "), montoTicket(r.totalGastos)) << sencilla
           << cifra(QStringLiteral("BALANCE NETO:    "),
                    (positivo ? QStringLiteral("+") : QString()) + montoTicket(r.balanceNeto))
           << doble;
    // The two breakdowns differ in their fallback name: unmatched expenses read as uncategorised,
    // unmatched income as sales.
    bloqueDesglose(lineas, QStringLiteral("DESGLOSE DE GASTOS:"), r.gastosPorCategoria, nombres,
                   QStringLiteral("Sin Categoría"));
    bloqueDesglose(lineas, QStringLiteral("DESGLOSE DE INGRESOS:"), r.ingresosPorCategoria, nombres,
                   QStringLiteral("Ventas/Ingresos"));
    lineas << QStringLiteral("   *** FIN DEL REPORTE ***      ") << doble;
    return lineas.join(u'\n') + u'\n';
}

QByteArray ErpReporteService::bytesTicketTermico(const QString& texto, platform::escpos::PaperSize paper) {
    TicketWriter w(paper);
    w.reset();
    QStringList lineas = texto.split(u'\n');
    // The ticket text ends in a line break, so splitting leaves one empty piece at the end. Only
    // that one is dropped; blank lines within the text are still printed.
    if (!lineas.isEmpty() && lineas.back().isEmpty()) {
        lineas.removeLast();
    }
    for (const QString& linea : lineas) {
        w.lineAsIs(linea);
    }
    w.endingWithCut();
    return w.bytes();
}

void ErpReporteService::copiarResumenAlPortapapeles(platform::Clipboard& portapapeles, const QString& texto) {
    portapapeles.setText(texto);
}

} // namespace korvel::data
