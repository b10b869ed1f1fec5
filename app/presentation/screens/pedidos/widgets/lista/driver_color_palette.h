#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace korvel::ui {

// The colours of one delivery driver, the same on every card, chip and hand-over button.
struct DriverColorPalette {
    QColor background;
    QColor border;
    QColor text;
    QColor accent;

    // Grey without a name; else palette (sum of the UTF-16 units of the trimmed, lower-cased name) mod 8.
    static DriverColorPalette forName(const std::optional<QString>& nombre);
    static DriverColorPalette todos();
    static DriverColorPalette sinRepartidor();
    // 0..7 for a name, -1 for the grey one.
    static int indice(const std::optional<QString>& nombre);
};

} // namespace korvel::ui
