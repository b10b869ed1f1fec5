#pragma once

#include "app/domain/entities/mesas/mesa.h"
#include "app/domain/entities/mesas/reservacion.h"
#include "app/domain/entities/ventas/venta.h"

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui {

// What a table shows on the plan, from its stored state, the board's orders and today's reservations.
enum class EstadoMostrado {
    libre,
    ocupada,
    reservada,
    porLimpiar,
};

struct VistaMesa {
    EstadoMostrado estado = EstadoMostrado::libre;
    bool ocupada = false;
    bool porLimpiar = false;
    // The first pending order, when there is one.
    std::optional<domain::Venta> ventaPendiente;
    // Every active order of the table, in the board's order.
    std::vector<domain::Venta> ventas;
    std::optional<domain::Reservacion> reservaEnVentana;
    std::optional<domain::Reservacion> proximaReserva;
    // The bill shown inside an occupied table: the cart's when bound to it, else the first pending order's.
    std::optional<double> monto;
    int articulos = 0;
};

// `ventas` are the board's loaded orders (any table); the reservations are already those of this table.
// `carrito` is the cart's total and item count when the cart is bound to this table.
VistaMesa vistaMesa(const domain::Mesa& mesa, const std::vector<domain::Venta>& ventas,
                    const std::optional<domain::Reservacion>& enVentana,
                    const std::optional<domain::Reservacion>& proxima,
                    const std::optional<std::pair<double, int>>& carrito);

QColor colorEstado(EstadoMostrado estado);
// Fill opacity of the box: 16 % for reserved, 15 % for the others.
double opacidadRelleno(EstadoMostrado estado);

// The texts inside the box, line by line (the name first).
QStringList textosMesa(const domain::Mesa& mesa, const VistaMesa& vista);

} // namespace korvel::ui
