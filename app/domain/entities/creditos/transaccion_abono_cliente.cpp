/*
 * Builds one past credit payment from rows of two shapes, trying alternative key names for the
 * same value.
 */
#include "app/domain/entities/creditos/transaccion_abono_cliente.h"

#include "app/core/json/json_read.h"
#include "app/core/utils/clock.h"

namespace korvel::domain {

namespace json = core::json;

namespace {
// The text form of the first of the keys that holds a value.
std::optional<QString> firstTextForm(const json::Json& row, std::initializer_list<std::string_view> keys) {
    // The order of the keys is their priority: a row with both "id" and "id_movimiento" takes
    // "id".
    for (const auto key : keys) {
        if (auto text = json::optTextForm(row, key)) {
            return text;
        }
    }
    return std::nullopt;
}
} // namespace

TransaccionAbonoCliente TransaccionAbonoCliente::fromMap(const json::Json& row) {
    TransaccionAbonoCliente abono;
    abono.id = firstTextForm(row, {"id", "id_movimiento", "id_transaccion"}).value_or(QString());
    abono.monto = json::numberOr(row, "monto");
    const auto fecha = firstTextForm(row, {"fecha", "creado_en"});
    // The key is chosen before parsing: an unreadable "fecha" gives the current time, and
    // "creado_en" is not tried after it.
    abono.fecha = (fecha ? json::tryParseIsoDateTime(*fecha, false) : std::nullopt).value_or(core::Clock::now());
    // Falling back to the field's own value keeps the default declared in the struct.
    abono.metodoPago = json::optTextForm(row, "metodo_pago").value_or(abono.metodoPago);
    abono.concepto = firstTextForm(row, {"concepto", "descripcion"}).value_or(abono.concepto);
    abono.cajero = json::optTextForm(row, "cajero");
    return abono;
}

} // namespace korvel::domain
