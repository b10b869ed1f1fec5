#pragma once

#include "app/domain/entities/kds/item_kds.h"
#include "app/domain/enums/tipo_entrega.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// One order's ticket on the kitchen display, read from its record on the kitchen feed.
struct TicketKds {
    // The record's key: the sale id.
    QString key;
    QString folio;
    TipoEntrega tipoEntrega = TipoEntrega::local;
    std::optional<QString> mesa;
    std::optional<QString> nombreCliente;
    std::optional<QString> idUsuario;
    // Local time.
    QDateTime createdAt;
    // In the record's order.
    std::vector<ItemKds> items;
    bool prioridad = false;
    bool entregado = false;
    std::optional<QString> origenVenta;
    // Local time.
    std::optional<QDateTime> agendadoPara;
    std::optional<QString> subTipoEntrega;

    // Every line that is not cancelled is prepared (no lines, or all cancelled, counts as prepared).
    bool todosPreparados() const {
        for (const auto& item : items) {
            if (!item.cancelado && !item.preparado) {
                return false;
            }
        }
        return true;
    }
};

// The side of the kitchen a display works for: preparing, or packing and handing over.
enum class KdsViewMode {
    cocina,
    empaque,
};
enum class KdsStation {
    cocina,
    empaque,
};

} // namespace korvel::domain
