#pragma once

#include <QSizeF>
#include <QString>

namespace korvel::core {

enum class WindowSizeClass {
    compact,
    medium,
    expanded
};

// "WindowSizeClass.compact" and so on.
QString toDebugString(WindowSizeClass value);

// Breakpoints in logical pixels: compact below 600 wide or 480 high, expanded from 840 wide, else medium.
// Sizes are those the layouts see, that is already divided by the UI scale.
class ResponsiveUtils {
public:
    static WindowSizeClass windowSizeClassOf(QSizeF size);
    static bool usesTabletShell(QSizeF size) { return windowSizeClassOf(size) != WindowSizeClass::compact; }
    static bool isExpanded(QSizeF size) { return windowSizeClassOf(size) == WindowSizeClass::expanded; }
    static bool isMedium(QSizeF size) { return windowSizeClassOf(size) == WindowSizeClass::medium; }
};

} // namespace korvel::core
