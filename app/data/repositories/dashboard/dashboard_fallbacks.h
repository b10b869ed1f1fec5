#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/reportes/dashboard_resumen.h"

namespace korvel::data::dashboard {

// The figures the dashboard computes itself from sale rows when a backend procedure fails. Sums run in
// integer centavos. The backend's procedures give the same figures to the centavo.

// Net amount of a sale: an app order ("b2c") with a counter total above 0 counts that, any other sale its
// total without delivery. Missing numbers count 0.
double netoVenta(const core::json::Json& venta);

// A fleet's day: orders are the rows not "cancelada"; the total is the fleet's earnings of delivered rows.
domain::DashboardResumen resumenFlotilla(const core::json::Json& filas);
// A cash cut's sales (cancelled ones already left out): every row is an order; a paid sale adds its total
// (the counter total of an app order), an unpaid one what was paid of it.
domain::DashboardResumen resumenCorte(const core::json::Json& filas);
// Paid sales neither cancelled nor rejected: their count, net income and five best sellers (units, then
// money), with their embedded lines.
domain::ResumenUltimos30Dias resumen30Dias(const core::json::Json& filas);

} // namespace korvel::data::dashboard
