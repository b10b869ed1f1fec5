#pragma once

#include "app/core/theme/material_icon.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace korvel::core {

// The icon keys and colour texts that groups, ledger categories and suppliers store ("store", "#10B981"), turned
// into what the console draws. Neither call fails: an unknown key gives the default icon, an unreadable colour
// the default green.
class ErpIconHelper {
public:
    struct Entrada {
        std::string_view clave;
        MaterialIcon icono;
    };
    // Every key the ledger writes, with the Material icon drawn for it.
    static const std::array<Entrada, 26>& tabla();
    static MaterialIcon iconoPorDefecto();
    static QColor colorPorDefecto();

    static MaterialIcon getIcon(const std::optional<QString>& clave);
    // "#RRGGBB" (any case, "#" optional) is opaque; eight digits carry their own alpha (AARRGGBB).
    static QColor parseColor(const QString& texto);
};

// The colour discs the group and category forms offer, in their order.
inline constexpr std::array<const char*, 12> kColoresErp = {"#0EA5E9", "#3B82F6", "#6366F1", "#8B5CF6",
                                                            "#EC4899", "#EF4444", "#F97316", "#F59E0B",
                                                            "#10B981", "#14B8A6", "#06B6D4", "#64748B"};
// The colour of a new group or category.
inline constexpr const char* kColorErpInicial = "#0EA5E9";

} // namespace korvel::core
