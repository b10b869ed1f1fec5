#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/cortes_caja/movimiento_caja.h"
#include "app/domain/repositories/cortes_caja_repository.h"

#include <vector>

namespace korvel::domain {

// Money of a cut is summed in whole centavos, so an exact count never shows a difference of "+$0.00".
double redondearCentavos(double pesos);

// Counted minus expected, in centavos; anything under half a centavo is exact (0).
double diferenciaCorte(double efectivoContado, double efectivoEsperado);

// The sale folio a movement's concept names ("Pago pedido #A-12" gives "a-12"), lower-cased; empty when none.
QString folioEnConcepto(const QString& concepto);

// The sales of a cut by payment method (rows with the backend's column names, from the backend or the local
// queue). Every sale counts once, each part under the method that paid it: the entry movements that pay a sale
// (by `id_venta`, else by a "#folio" in the concept) count under their own method in the cut `idCorte` that
// received them (every movement, when no cut is named), and the rest of the sale under its method. A split
// bill comes in through its parts alone; a credit sale brings nothing, and what is paid on it, or on a sale
// of no row here, is a payment on account (`abonos`). Wallet payments go to `digital`. Totals in centavos.
TotalesVentasCorte calcularTotalesVentasCorteDesdeFilas(const std::vector<core::json::Json>& movimientos,
                                                        const std::vector<core::json::Json>& ventas,
                                                        const QString& idCorte = {});

// The manual movements of one cut summed by kind and method. Cash is the default bucket for money going out,
// transfer for money coming in; a refund settled on the sale ("ajuste_venta") counts nowhere, nor does an entry
// the sales totals already count (`TotalesVentasCorte::pagosDeVentas`).
struct ResumenMovimientosCorte {
    double entradasEfectivo = 0.0;
    double salidasEfectivo = 0.0;
    double reembolsosEfectivo = 0.0;
    double entradasTransferencia = 0.0;
    double salidasTransferencia = 0.0;
    double entradasTarjeta = 0.0;
    double salidasTarjeta = 0.0;

    static ResumenMovimientosCorte fromMovimientos(const std::vector<MovimientoCaja>& movimientos,
                                                   const QSet<QString>& pagosDeVentas = {});

    bool operator==(const ResumenMovimientosCorte&) const = default;
};

// Float + cash sales + cash entries - cash exits - cash refunds, in centavos.
double efectivoEsperadoCorte(double fondoInicial, double ventasEfectivo, const ResumenMovimientosCorte& resumen);
// The same with the cash of set-aside sales, which is in the drawer though no sale of the cut.
double efectivoEsperadoCorte(double fondoInicial, const TotalesVentasCorte& totales,
                             const ResumenMovimientosCorte& resumen);

} // namespace korvel::domain
