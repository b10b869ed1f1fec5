#pragma once

#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"

#include <QSet>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace korvel::ui::pedido_items {

// What stands left of a line's quantity: the split mode's box of an unpaid line, or the mark of a paid one.
enum class Marca {
    ninguna,
    casilla,
    pagada
};

// One line of the items card as it is shown.
struct Fila {
    domain::DetalleVenta linea;
    Marca marca = Marca::ninguna;
    bool seleccionada = false;
    // Offers its cancellation (an unpaid line of a live order, outside split mode).
    bool cancelable = false;
    QString cantidad;
    QString titulo;
    std::optional<QString> extra;
    // The modifiers, " · " between them; empty when none.
    QString opciones;
    // The kitchen note, trimmed; empty when none.
    QString nota;
    // "Costo original: $…" and "Markup: +$…" of a line sold above its cost.
    std::optional<QString> costoOriginal;
    std::optional<QString> markup;
    QString monto;
};

// The order's lines in their order. `conCancelacion`: whether the screen can cancel a line at all.
std::vector<Fila> filas(const domain::Venta& venta,
                        const std::vector<std::pair<QString, domain::DetalleVentaDraft>>& drafts, bool modoDivision,
                        const QSet<QString>& seleccion, bool conCancelacion);

} // namespace korvel::ui::pedido_items
