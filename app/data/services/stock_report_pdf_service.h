#pragma once

#include "app/domain/entities/catalogo/stock_report_item.h"
#include "app/platform/documents/print_service.h"

#include <QByteArray>
#include <QDateTime>
#include <QPageLayout>

#include <vector>

class QPagedPaintDevice;

namespace korvel::data {

// What one stock report prints; copies, so the worker shares nothing with the sheet.
struct StockReportDatos {
    QString orden;
    std::vector<domain::StockReportItem> items;
    QString negocio;
    // Empty: no "Generado por:" line.
    QString generadoPor;
    // Stamped by generatePdf when not given.
    QDateTime generado;
};

struct StockReportPdf {
    QByteArray bytes;
    StockReportDatos datos;
};

// "INFORME DE RESURTIDO DE STOCK": the header with its three counts and the footer "Página n de N" on every
// page, one table row per line with an empty box to write the quantity and one to tick. US Letter, 72 dpi,
// 28-point margins, Inter. Static; holds nothing.
class StockReportPdfService {
public:
    // Stamps the time and composes the document. Blocking: call it on a worker. Throws when it cannot compose.
    static StockReportPdf generatePdf(StockReportDatos datos);
    // Paints the pages on any paged device: a first pass measures, the second paints.
    static void pintar(QPagedPaintDevice& dispositivo, const StockReportDatos& datos);
    static QPageLayout pagina();
    // "Informe_Stock_caf_luna_20250307_1405.pdf".
    static QString nombreArchivo(const QString& negocio, const QDateTime& cuando);
    // For the print dialog: the same pages painted again on the printer.
    static platform::DocumentoImpresion documentoImpresion(const StockReportPdf& documento);
};

} // namespace korvel::data
