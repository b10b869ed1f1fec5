#pragma once

#include "app/domain/entities/erp/erp_categoria.h"
#include "app/domain/entities/erp/erp_transaccion.h"
#include "app/domain/entities/erp/grupo_negocio.h"
#include "app/platform/escpos/escpos_types.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace korvel::platform {
class Clipboard;
class SalidaDocumentos;
} // namespace korvel::platform

namespace korvel::data {

// What the ledger's CSV holds: the lookups, the heading's context and the entries, written in this order.
struct EntradaCsvErp {
    std::vector<domain::ErpCategoria> categorias;
    std::vector<domain::GrupoNegocio> grupos;
    QString nombreCuenta;
    QString etiquetaPeriodo;
    std::vector<domain::ErpTransaccion> transacciones;
};

// The figures of the 32-column summary: the whole active period and group.
struct ResumenTicketErp {
    std::vector<domain::ErpCategoria> categorias;
    std::vector<std::pair<QString, double>> gastosPorCategoria;
    std::vector<std::pair<QString, double>> ingresosPorCategoria;
    QString nombreCuenta;
    QString nombreNegocio;
    double balanceNeto = 0.0;
    double totalGastos = 0.0;
    double totalIngresos = 0.0;
    QString etiquetaPeriodo;
};

// The ledger's three exports: the semicolon CSV for spreadsheets, the 32-column text for receipt printers and
// the same text for the clipboard. Holds no state. "now" is core::Clock unless given.
class ErpReporteService {
public:
    // The outcome of an export: the path written, or the failure's text; neither when the user cancelled.
    struct Exportacion {
        std::optional<QString> ruta;
        QString error;
    };
    using AlExportar = std::function<void(const Exportacion&)>;

    // The whole CSV, byte-order mark first, LF line ends. Text cells are guarded against formulas and
    // quoted when they hold a separator, a quote or a line break.
    static QString generarCsvString(const EntradaCsvErp& entrada, const QDateTime& ahora);
    static QString generarCsvString(const EntradaCsvErp& entrada);
    // "reporte_erp_<account>_yyyyMMdd_HHmm.csv".
    static QString nombreArchivoCsv(const QString& nombreCuenta, const QDateTime& ahora);

    // Builds the CSV off the GUI thread, then "Guardar como…" over `padre` and writes the file whole.
    // `alTerminar` runs on the GUI thread, unless `padre` is gone.
    static void exportarYCompartirCsv(QWidget* padre, std::shared_ptr<platform::SalidaDocumentos> salida,
                                      EntradaCsvErp entrada, AlExportar alTerminar);

    // Every line ended by a line feed.
    static QString generarTicketTermicoTexto(const ResumenTicketErp& resumen, const QDateTime& ahora);
    static QString generarTicketTermicoTexto(const ResumenTicketErp& resumen);
    // The text's lines as they stand on `paper`, then a cut.
    static QByteArray bytesTicketTermico(const QString& texto, platform::escpos::PaperSize paper);

    static void copiarResumenAlPortapapeles(platform::Clipboard& portapapeles, const QString& texto);
};

} // namespace korvel::data
