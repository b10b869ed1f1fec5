#pragma once

#include "app/domain/entities/cortes_caja/corte_caja.h"
#include "app/domain/entities/cortes_caja/movimiento_caja.h"
#include "app/domain/entities/ventas/venta.h"

#include <QColor>
#include <QFuture>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace korvel::ui {

class CortesCajaProvider;

// How a refund of a cancelled or reduced sale leaves the register, by the method that paid it (`metodo`):
// cash handed over, or money back by card or transfer (recorded as an ordinary refund of the paying cut, or as
// a sale adjustment the totals skip, for money that entered with the sale itself), and the part that returns
// to the customer's wallet. Only a cash refund opens the drawer.
struct PlanReembolsoCaja {
    bool requiereSalidaEfectivo = false;
    double efectivoADevolver = 0.0;
    double parteBilletera = 0.0;
    double montoAjusteVenta = 0.0;
    double montoReembolsoCaja = 0.0;
    QString metodo = QStringLiteral("efectivo");

    // Whether the plan records any movement.
    bool registraMovimientos() const;

    bool operator==(const PlanReembolsoCaja&) const = default;
};

// Amounts of 0.009 pesos or less count as nothing.
PlanReembolsoCaja calcularPlanReembolsoCaja(bool esCancelacionTotal, const std::optional<QString>& idCorte,
                                            const domain::Venta& venta, double efectivoRegistradoEnCorte,
                                            double montoReembolso);

// Cash that entered the cut for this sale through entry movements (by sale id, else by "#folio" in the concept).
double sumarEntradasEfectivoVentaEnCorte(const QString& idCorte, const std::vector<domain::MovimientoCaja>& movimientos,
                                         const domain::Venta& venta);

std::optional<domain::CorteCaja> resolverCorteParaDevolucion(const CortesCajaProvider& cortes,
                                                             const domain::Venta& venta);

// The ids of a refund's movements: the same sale, as read before the change (`versionVenta`: its last update
// time or edit count), amount and purpose give the same id on any terminal, so a cancellation retried or
// approved twice refunds once, while a later refund of the same figures is still recorded.
QString idMovimientoDevolucion(const domain::Venta& venta, const QString& versionVenta, double monto,
                               const QString& proposito);

// Whether every movement the plan records is among `movimientos` already (by the ids above).
bool devolucionYaRegistrada(const PlanReembolsoCaja& plan, const std::vector<domain::MovimientoCaja>& movimientos,
                            const domain::Venta& venta, const QString& versionVenta);

// What the booking needs of the screen: a coloured floating message, and the cash drawer (none without a
// printer).
struct DevolucionUi {
    std::function<void(const QString& texto, const QColor& fondo, int milisegundos)> mostrarMensaje;
    std::function<void(const QString& motivo)> abrirCajon;
};

// The floating messages as snack bars over `ancla` (while it exists); no drawer.
DevolucionUi devolucionUiConAvisos(QWidget* ancla);

// Records the refund on the paying cut, opens the drawer and tells the cashier what to hand over. The drawer
// opens only once the refund is recorded; without a paying cut, or when recording fails, it stays shut and
// the cashier is told in red that nothing was recorded. A refund the cut holds already (the same sale, version
// and figures) is neither recorded nor handed over again: no drawer, no message.
QFuture<void> registrarDevolucionEnCaja(CortesCajaProvider& cortes, const DevolucionUi& ui, const domain::Venta& venta,
                                        const QString& versionVenta, double montoReembolso,
                                        bool esCancelacionTotal = false);

} // namespace korvel::ui
