#pragma once

#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_acciones.h"

#include <QFont>
#include <QRectF>

#include <optional>
#include <vector>

class QPainter;

// The action row at the foot of an order card: the primary chip at the left and "Más" at the right with the
// other actions. One layout serves painting and hit-testing, so a tap lands on what was drawn.
namespace korvel::ui::pedidos_card {

struct FilaAcciones {
    std::optional<AccionTarjeta> primaria;
    // Every other action, in list order.
    std::vector<AccionTarjeta> menu;
    bool vacia() const { return !primaria && menu.empty(); }
};
FilaAcciones filaAcciones(const domain::Venta& venta, std::optional<domain::UserRole> rol);

// Height of the row inside the card, gap above included.
inline constexpr int kAltoFilaAcciones = 36;

struct DisposicionFila {
    std::optional<QRectF> primaria;
    std::optional<QRectF> mas;
};
// The row whose top is `y`, from `x`, `ancho` wide.
DisposicionFila disponerFila(const FilaAcciones& fila, qreal x, qreal y, qreal ancho, const QFont& base);
void pintarFila(QPainter& p, const FilaAcciones& fila, const DisposicionFila& d, const QFont& base);

enum class BotonFila {
    primaria,
    mas
};
std::optional<BotonFila> botonFilaEn(const DisposicionFila& d, const QPointF& punto);

} // namespace korvel::ui::pedidos_card
