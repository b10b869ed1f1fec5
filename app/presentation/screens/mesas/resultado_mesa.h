#pragma once

#include "app/domain/entities/mesas/mesa.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"

#include <QMetaType>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace korvel::ui {

struct ResultadoSelectorMesas;

// An order already seated at a table, and what the opener should do with it.
struct MesaAction {
    static constexpr const char* kCobrar = "COBRAR";
    static constexpr const char* kAgregarMas = "AGREGAR_MAS";

    domain::Mesa mesa;
    // None for a table without an order.
    std::optional<domain::Venta> venta;
    // The order's lines as loaded for editing; only with "AGREGAR_MAS".
    std::optional<std::vector<domain::DetalleVentaDraft>> detalles;
    QString accion;
};

// "CLEAR": no table (counter or take-away), or the order left the table the cart may hold.
struct SinMesa {};

// How the tables page closed. The openers (the counter's table chip, the order detail) do:
// - nothing (std::monostate, the back action): no change;
// - a Mesa: the cart takes the table's name and id;
// - SinMesa: the cart's table is cleared;
// - MesaAction "COBRAR": with an order, its charge starts; without one the cart takes the table;
// - MesaAction "AGREGAR_MAS": with an order and its lines, the order is loaded into the cart for editing;
//   otherwise a cart editing another order is cleared and the cart takes the table.
using ResultadoMesa = std::variant<std::monostate, domain::Mesa, SinMesa, MesaAction>;

// The same result in the form the order actions take it.
ResultadoSelectorMesas aResultadoSelector(const ResultadoMesa& resultado);

} // namespace korvel::ui

Q_DECLARE_METATYPE(korvel::ui::ResultadoMesa)
