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

// One method's share of a refund: an ordinary refund of the paying cut (money that entered the register as
// recorded entry movements, or that another cut counted), and a sale adjustment the totals skip (money that
// entered with the sale itself and left the totals with its cancellation).
struct LineaReembolso {
    QString metodo;
    double montoReembolsoCaja = 0.0;
    double montoAjusteVenta = 0.0;

    double total() const;

    bool operator==(const LineaReembolso&) const = default;
};

// How a refund of a cancelled or reduced sale leaves the register: one line per method that paid ("efectivo",
// "tarjeta", "transferencia", in that order), and the part that returns to the customer's wallet. Only the cash
// line is handed over from the drawer; card and transfer go back by their method.
struct PlanReembolsoCaja {
    bool requiereSalidaEfectivo = false;
    double efectivoADevolver = 0.0;
    double parteBilletera = 0.0;
    std::vector<LineaReembolso> lineas;

    // Whether the plan records any movement.
    bool registraMovimientos() const;
    // The money that goes back by any method, the wallet aside.
    double devuelto() const;

    bool operator==(const PlanReembolsoCaja&) const = default;
};

// What a sale's entry movements brought in, by method (any method other than cash or card counts as transfer,
// as in the cut's totals).
struct PartesPagadasVenta {
    double efectivo = 0.0;
    double tarjeta = 0.0;
    double transferencia = 0.0;

    bool operator==(const PartesPagadasVenta&) const = default;
};

// Amounts of 0.009 pesos or less count as nothing. The refund takes first what the sale's parts brought in
// (`partes`: cash, then card, then transfer), each under its method as an ordinary refund; the rest goes under
// the sale's method: a sale adjustment when the paying cut is the sale's own and the sale is no split bill,
// else an ordinary refund.
PlanReembolsoCaja calcularPlanReembolsoCaja(bool esCancelacionTotal, const std::optional<QString>& idCorte,
                                            const domain::Venta& venta, const PartesPagadasVenta& partes,
                                            double montoReembolso);

// The entry movements that pay the sale (by sale id, else by "#folio" in the concept), by method; a movement
// listed twice counts once.
PartesPagadasVenta sumarPartesPagadasVenta(const std::vector<domain::MovimientoCaja>& movimientos,
                                           const domain::Venta& venta);

// "$10.50 en efectivo y $15.00 por tarjeta": the plan's lines as the cashier and the log read them.
QString desgloseReembolso(const PlanReembolsoCaja& plan);

// One movement a plan records, by `metodo`: each line's ordinary refund, then its sale adjustment (subtype
// "ajuste_venta"). `proposito` names it for its id: "reembolso" or "ajuste_venta", so a refund by one method
// keeps the id it always had, plus ":<method>" for a line by another method than the sale's.
struct MovimientoDevolucion {
    QString metodo;
    double monto = 0.0;
    QString proposito;
    bool esAjusteVenta = false;
};
std::vector<MovimientoDevolucion> movimientosDelPlan(const PlanReembolsoCaja& plan, const domain::Venta& venta);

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
