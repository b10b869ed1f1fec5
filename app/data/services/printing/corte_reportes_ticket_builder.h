#pragma once

#include "app/domain/entities/cortes_caja/corte_caja.h"
#include "app/domain/entities/cortes_caja/movimiento_caja.h"
#include "app/domain/entities/reportes/reporte_producto_item.h"

#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::data {

// The figures of a shift's cash-cut ticket, all computed by the caller.
struct CorteCajaTicketInput {
    // The printer the copy goes to ("Caja: ").
    QString nombreImpresora;
    QString nombreCajero;
    int numeroVentas = 0;
    domain::CorteCaja corte;
    bool esCierrePreliminarOffline = false;
    std::vector<domain::MovimientoCaja> movimientos;
    // Counted minus expected cash; positive is a surplus. Both none for a close without a count.
    std::optional<double> diferencia = 0.0;
    double efectivoEsperado = 0.0;
    std::optional<double> efectivoContado = 0.0;
    double entradasManuales = 0.0;
    double reembolsos = 0.0;
    double salidasManuales = 0.0;
    QString nombreNegocio;
    // "58mm" selects 58 mm paper; any other text 80 mm.
    QString paperWidth = QStringLiteral("80mm");
    double ventasBilletera = 0.0;
    double ventasEfectivo = 0.0;
    double ventasTarjeta = 0.0;
    double ventasTransferencia = 0.0;
    // The payments on account within the sales by method, on a line of their own.
    double abonos = 0.0;
    // Entry movements the sales already count (`TotalesVentasCorte::pagosDeVentas`): no card or transfer
    // correction.
    QSet<QString> pagosDeVentas;
};

struct MovimientoCajaTicketInput {
    domain::MovimientoCaja movimiento;
    QString nombreNegocio;
    std::optional<QString> direccionNegocio;
    std::optional<QString> nombreProveedor;
    std::optional<QString> nombreCajero;
    std::optional<QString> nombreAutorizador;
    bool abrirCajon = false;
    bool esReimpresion = false;
    QString paperWidth = QStringLiteral("80mm");
};

struct ReporteProductosTicketInput {
    std::vector<domain::ReporteProductoItem> items;
    std::optional<QString> categoriaNombre;
    // Printed on the local clock (the business's), as every paper.
    QDateTime inicio;
    QDateTime fin;
    QString nombreNegocio;
    // Trimmed and compared without regard to case.
    QString paperWidth = QStringLiteral("80mm");
    // The partner's share in percent; 0 without a partner split.
    double porcentajeSocio = 0.0;
};

// Cash-register documents: the cash cut of a shift, the voucher of one cash movement and the report of
// products sold in a period. "Now" comes from the core clock.
class CorteReportesTicketBuilder {
public:
    static QByteArray generateCorteCajaReceiptBytes(const CorteCajaTicketInput& input);
    static QByteArray generateMovimientoCajaReceiptBytes(const MovimientoCajaTicketInput& input);
    static QByteArray generateReporteProductosTicketBytes(const ReporteProductosTicketInput& input);
};

// "dd/MM/yyyy hh:mm AM" of an instant in local time.
QString fechaHoraLocal(const QDateTime& instant);
// Whole quantities as "12" plus `whole`, fractions as "12.50" plus `fraction`.
QString cantidadPiezas(double cantidad, const QString& whole, const QString& fraction);

} // namespace korvel::data
