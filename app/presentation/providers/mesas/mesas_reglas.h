#pragma once

#include "app/domain/entities/mesas/mesa.h"
#include "app/domain/entities/mesas/seccion_area.h"
#include "app/domain/entities/ventas/venta.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

// The floor plan's geometry and state rules, free of any holder so the plan and its tests share them.
namespace korvel::ui::mesas {

// The plan is a square of this side, in plan units; its centre is (2500, 2500).
inline constexpr double kLadoPlano = 5000.0;
inline constexpr double kCentroPlano = 2500.0;
inline constexpr double kRejilla = 15.0;

// Rectangular 120 x 70; square and round 80 x 80.
QSizeF tamanoPorForma(domain::MesaForma forma);

// Where a new table of `tamano` goes in an area holding `mesasDelArea` (in list order): around `punto`
// when given, else after the area's last table (a new row past x 3500), else at the centre; kept 20 from
// the edges and moved 25 diagonally (at most 10 times) while it would sit on another table.
QPointF posicionNuevaMesa(QSizeF tamano, const std::vector<domain::Mesa>& mesasDelArea, std::optional<QPointF> punto);

// A section after a drag or resize: snapped to the 15-unit grid (halves away from zero), sides within
// 60..1000, box within the plan.
domain::SeccionArea ajustarSeccion(domain::SeccionArea seccion);

// A box moved by (dx, dy) and kept inside the plan.
QPointF moverDentro(QPointF pos, QSizeF tamano, double dx, double dy);

// The box around every table and section given; none when both are empty.
std::optional<QRectF> cajaDelArea(const std::vector<domain::Mesa>& mesas,
                                  const std::vector<domain::SeccionArea>& secciones);

// The state a table should have from its orders (the one left out does not count).
domain::MesaEstatus estatusDesdeVentas(const QString& idMesa, const std::vector<domain::Venta>& ventas,
                                       const std::optional<QString>& excluir);

// An order that still keeps its table: not cancelled, and not both paid and delivered.
bool ventaActivaEnMesa(const domain::Venta& venta);

} // namespace korvel::ui::mesas
