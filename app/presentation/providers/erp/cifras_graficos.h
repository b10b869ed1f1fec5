#pragma once

#include "app/domain/entities/erp/erp_punto_flujo.h"
#include "app/domain/entities/erp/erp_transaccion.h"
#include "app/presentation/providers/erp/erp_periodo.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace korvel::ui {

// What the ledger's charts look at: the period kind (it picks day or month buckets for the trend), the selected
// group (none: consolidated) and the active range (both ends included; none: the whole history).
struct VistaGraficos {
    ErpPeriodoFiltro filtro = ErpPeriodoFiltro::mes;
    std::optional<QString> idGrupo;
    std::optional<std::pair<QDateTime, QDateTime>> rango;
};

struct RendimientoGrupo {
    double ingresos = 0;
    double gastos = 0;
};

// The key of the entries without a group in the comparison by group.
inline constexpr char16_t kSinAsignar[] = u"sin_asignar";

// The charts' figures over the entries of the active range. An entry belongs to the view when no group is
// selected or its own group field is the selected group. Transfer legs are neither income nor expense: they count
// nowhere. Sums are made in centavos.
struct CifrasGraficos {
    // Entries of "ingreso" and of "gasto" that belong to the view.
    double totalIngresos = 0;
    double totalGastos = 0;
    double balanceNeto = 0;
    // (ingresos - gastos) / ingresos x 100 when there is income, else 0.
    double margenUtilidad = 0;
    // The entries counted in totalGastos by payment method as stored (empty: "efectivo"), in first-seen order.
    std::vector<std::pair<QString, double>> gastosPorMetodo;
    // Every group's entries, whatever group is selected, by group id (kSinAsignar without one) in first-seen
    // order: "ingreso" under ingresos, any other kind but transfers under gastos.
    std::vector<std::pair<QString, RendimientoGrupo>> rendimientoPorGrupo;
    // The cash-flow trend of the view, one point per day (per month under anio), oldest first: "ingreso" into
    // ingresos, any other kind but transfers into egresos. A point's date is its latest entry's.
    std::vector<domain::ErpPuntoFlujo> puntosFlujo;
};

// `transacciones` newest first, as the ledger holds them.
CifrasGraficos calcularCifrasGraficos(const std::vector<domain::ErpTransaccion>& transacciones,
                                      const VistaGraficos& vista);

// The margin with one decimal and " %": "33.3 %", "-50.0 %", "0.0 %".
QString textoMargen(double margen);
// A trend point's axis label: "5 mar" for a day, "mar" for a month.
QString etiquetaPuntoFlujo(const QDate& dia, bool porMes);

} // namespace korvel::ui
