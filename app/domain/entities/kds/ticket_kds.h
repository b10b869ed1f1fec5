#pragma once

#include "app/domain/entities/kds/item_kds.h"

#include <QString>

#include <vector>

namespace korvel::domain {

// One order's ticket on the kitchen display, as the kitchen ticket feed carries it. The kitchen display
// owns its full form; the sales repository only passes lists of them along.
struct TicketKds {
    QString idVenta;
    std::vector<ItemKds> items;
};

} // namespace korvel::domain
