#pragma once

#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_textos.h"

#include <QFont>
#include <QRectF>

#include <vector>

class QPainter;

// Where an order card's badges stand: at the end of its third line while they fit beside that line's own text,
// else on lines of their own under it, wrapping. One layout serves sizing and painting.
namespace korvel::ui::pedidos_card {

// Height of one line of badges, gap above included.
inline constexpr int kAltoLineaInsignias = 26;

struct DisposicionInsignias {
    // One per badge, in order.
    std::vector<QRectF> donde;
    // How much taller the card grows for lines of badges of their own.
    qreal bajada = 0;
};
// The badges of a third line whose top is `y`, running from `x` to `derecha`, whose own text ends at `finTexto`.
DisposicionInsignias disponerInsignias(const std::vector<Insignia>& fila, qreal x, qreal finTexto, qreal derecha,
                                       qreal y, const QFont& base);
void pintarInsignias(QPainter& p, const std::vector<Insignia>& fila, const DisposicionInsignias& d, const QFont& base);

} // namespace korvel::ui::pedidos_card
