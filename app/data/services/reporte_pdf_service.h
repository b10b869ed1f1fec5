#pragma once

#include "app/domain/entities/negocio/negocio.h"
#include "app/domain/entities/nominas/socio_negocio.h"
#include "app/domain/entities/reportes/reporte_producto_item.h"
#include "app/platform/documents/print_service.h"

#include <QByteArray>
#include <QDateTime>
#include <QPageLayout>

#include <optional>
#include <vector>

class QPagedPaintDevice;

namespace korvel::data {

// Everything one sales-by-product document prints; copies, so the worker shares nothing with the screen.
struct ReportePdfDatos {
    QDateTime inicio;
    QDateTime fin;
    std::vector<domain::ReporteProductoItem> filas;
    std::optional<domain::Negocio> negocio;
    std::optional<domain::SocioNegocio> socio;
    double porcentaje = 0.0;
    // Filled by the builder.
    std::optional<QByteArray> logo;
    QDateTime generado;
};

// A finished document and what painted it, so printing repaints the same pages.
struct ReportePdf {
    QByteArray bytes;
    ReportePdfDatos datos;
};

// "REPORTE DE VENTAS", or "LIQUIDACIÓN DE SOCIO" with a partner or a commission above 0: the business's header,
// the period and beneficiary, the settlement box once before the table, the product table with its header row on
// every page it continues on, the signatures once after it and "Página k de N" on every page. US Letter, 72 dpi,
// 32-point margins, Inter. Static; holds nothing.
class ReportePdfService {
public:
    // Fetches the logo (4 s at most, unless given), stamps the time and composes the document. Blocking: call it
    // on a worker with a copy of the data. Throws when the document cannot be composed.
    static ReportePdf generateReportePdfBytes(ReportePdfDatos datos);
    // Composes with the data's logo and time. Blocking; throws on failure.
    static QByteArray componer(const ReportePdfDatos& datos);
    // Paints the pages on any paged device (PDF writer or printer): a first pass measures, the second paints.
    static void pintar(QPagedPaintDevice& dispositivo, const ReportePdfDatos& datos);
    static QPageLayout pagina();
    // For the print dialog: `nombre` + ".pdf" and the same pages painted again on a printer.
    static platform::DocumentoImpresion documentoImpresion(const QString& nombre, const ReportePdf& documento);
};

} // namespace korvel::data
