#pragma once

#include "app/domain/entities/cortes_caja/corte_caja.h"
#include "app/domain/entities/cortes_caja/movimiento_caja.h"
#include "app/domain/entities/negocio/negocio.h"
#include "app/platform/documents/print_service.h"

#include <QByteArray>
#include <QDateTime>
#include <QPageLayout>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

class QPagedPaintDevice;

namespace korvel::data {

// Everything one cut report prints; copies, so the worker shares nothing with the screen. Expected cash,
// counted cash and difference are the caller's: the report prints them as given.
struct ReporteCorteDatos {
    domain::CorteCaja corte;
    QString nombreCaja;
    QString nombreOperador;
    std::vector<domain::MovimientoCaja> movimientos;
    std::optional<domain::Negocio> negocio;
    int numeroVentas = 0;
    double efectivo = 0.0;
    double tarjeta = 0.0;
    double transferencia = 0.0;
    double digital = 0.0;
    // Entry movements the sales already count: no manual entries.
    QSet<QString> pagosDeVentas;
    double esperado = 0.0;
    // Both none when nothing was counted: the report reads "Sin conteo".
    std::optional<double> contado = 0.0;
    std::optional<double> diferencia = 0.0;
};

// A finished report: the PDF and what painted it, so printing repaints the same pages.
struct ReporteCortePdf {
    QByteArray bytes;
    std::optional<QByteArray> logo;
    QDateTime emision;
};

// The official cash-cut report: letterhead, register and shift, the financial balance, one audited table per
// kind of movement and two signature lines, on US Letter pages (72 dpi, 32-point margins) with the header and
// "Página n de N" footer on every page, in the Inter fonts of every PDF here. Static; holds nothing.
class CorteCajaPdfService {
public:
    // "T-" and the first five characters of the cut id (all of it when shorter), upper-cased.
    static QString shiftCode(const QString& idCorte);
    // "$0.00 (Exacto)" for under half a centavo, "+$12.50 (Sobrante)", "-$3.00 (Faltante)".
    static QString textoDiferencia(double diferencia);

    // Fetches the business logo (2 s at most, through the PDF asset cache) and composes the report. Blocking:
    // call it on a worker. Throws when the document cannot be composed.
    static ReporteCortePdf generateCortePdfBytes(const ReporteCorteDatos& datos);
    // Composes with the given logo and issue time. Blocking; throws on failure.
    static ReporteCortePdf componer(const ReporteCorteDatos& datos, const std::optional<QByteArray>& logo,
                                    const QDateTime& emision);
    // Paints the report's pages on any paged device (PDF writer or printer).
    static void pintar(QPagedPaintDevice& dispositivo, const ReporteCorteDatos& datos,
                       const std::optional<QByteArray>& logo, const QDateTime& emision);
    static QPageLayout pagina();

    // "<code>[_<business slug>]_yyyyMMdd_HHmm.pdf"; a blank business name adds nothing.
    static QString nombreArchivoGuardado(const QString& codigo, const std::optional<QString>& nombreNegocio,
                                         const QDateTime& ahora);
    // "<code>_yyyyMMdd_HHmm.pdf".
    static QString nombreArchivoCompartido(const QString& codigo, const QDateTime& ahora);
    // "Reporte de Corte de Turno <code>[ - <business>]".
    static QString asuntoCompartido(const QString& codigo, const std::optional<QString>& nombreNegocio);
    // What the print dialog gets: "Corte_<code>_<register>.pdf" and the pages painted again on a printer.
    static platform::DocumentoImpresion documentoImpresion(const ReporteCortePdf& reporte,
                                                           const ReporteCorteDatos& datos);
};

} // namespace korvel::data
