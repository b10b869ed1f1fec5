#pragma once

#include "app/core/json/json.h"

#include <QString>

#include <vector>

namespace korvel::ui {

// What a fleet's driver and operator rows read as.
namespace flotilla {

// `deuda_plataforma` as pesos: a number or numeric text; missing or unreadable is 0.
double deuda(const core::json::Json& repartidor);
// The sum over every driver row, whatever is shown.
double deudaTotal(const std::vector<core::json::Json>& repartidores);
// "$1280.50 MXN": two decimals, no grouping.
QString montoMxn(double pesos);
QString nombreRepartidor(const core::json::Json& repartidor);
QString telefonoRepartidor(const core::json::Json& repartidor);
bool aprobado(const core::json::Json& repartidor);
// Drivers by name or phone, operators by name only; the query lower-cased and trimmed.
bool muestraRepartidor(const core::json::Json& repartidor, const QString& consulta);
bool muestraOperador(const core::json::Json& operador, const QString& consulta);
// A new operator's linking token: "op_" and a version-4 UUID.
QString tokenOperador();
// The name and PIN of a new operator pass: a name, and six decimal digits.
bool operadorValido(const QString& nombre, const QString& pin);
// "PIN_DUPLICADO: ..." reads as a sentence; other errors as they come.
QString textoErrorOperador(const QString& error);

} // namespace flotilla

} // namespace korvel::ui
