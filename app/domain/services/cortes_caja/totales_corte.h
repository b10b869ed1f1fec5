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

// The sales of a cut by payment method (rows with the backend's column names, from the backend or the local
// queue) net of what entry movements already recorded for each sale (by `id_venta`, else by a "#folio" in the
// concept). Split bills count but bring no money; wallet payments go to `digital`. Totals in centavos.
TotalesVentasCorte calcularTotalesVentasCorteDesdeFilas(const std::vector<core::json::Json>& movimientos,
                                                        const std::vector<core::json::Json>& ventas);

// What the movements of a cut add to (or take from) each method's sales total: entries add to their method
// (anything but cash or card counts as transfer); exits and refunds subtract (anything but transfer or card
// counts as cash); a refund settled on the sale itself ("ajuste_venta") moves no money. Methods compare exactly.
struct AjustesPorMetodo {
    double efectivo = 0.0;
    double tarjeta = 0.0;
    double transferencia = 0.0;
};
AjustesPorMetodo ajustesDeMovimientos(const std::vector<MovimientoCaja>& movimientos);

// The totals a cut closes with: its sales plus its movements' adjustments, in centavos.
struct TotalesCierre {
    double efectivo = 0.0;
    double tarjeta = 0.0;
    double transferencia = 0.0;
};
TotalesCierre totalesDeCierre(const TotalesVentasCorte& ventas, const std::vector<MovimientoCaja>& movimientos);

// The manual movements of one cut summed by kind and method. Cash is the default bucket for money going out,
// transfer for money coming in; a refund settled on the sale ("ajuste_venta") counts nowhere.
struct ResumenMovimientosCorte {
    double entradasEfectivo = 0.0;
    double salidasEfectivo = 0.0;
    double reembolsosEfectivo = 0.0;
    double entradasTransferencia = 0.0;
    double salidasTransferencia = 0.0;
    double entradasTarjeta = 0.0;
    double salidasTarjeta = 0.0;

    static ResumenMovimientosCorte fromMovimientos(const std::vector<MovimientoCaja>& movimientos);

    bool operator==(const ResumenMovimientosCorte&) const = default;
};

// Float + cash sales + cash entries - cash exits - cash refunds, in centavos.
double efectivoEsperadoCorte(double fondoInicial, double ventasEfectivo, const ResumenMovimientosCorte& resumen);
// The same with the cash of set-aside sales, which is in the drawer though no sale of the cut.
double efectivoEsperadoCorte(double fondoInicial, const TotalesVentasCorte& totales,
                             const ResumenMovimientosCorte& resumen);

} // namespace korvel::domain
