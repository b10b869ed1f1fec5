/*
 * Sorts a window size into a size class and names the class for debug output.
 */
#include "app/core/theme/responsive_utils.h"

#include <cmath>

namespace korvel::core {

QString toDebugString(WindowSizeClass value) {
    switch (value) {
    case WindowSizeClass::compact:
        return QStringLiteral("WindowSizeClass.compact");
    case WindowSizeClass::medium:
        return QStringLiteral("WindowSizeClass.medium");
    case WindowSizeClass::expanded:
        return QStringLiteral("WindowSizeClass.expanded");
    }
    // Reached only by a value outside the enumerators; the result is a null string.
    return {};
}

WindowSizeClass ResponsiveUtils::windowSizeClassOf(QSizeF size) {
    // A dimension that is not a number never counts as below a limit.
    const auto below = [](double value, double limit) { return !std::isnan(value) && value < limit; };
    // Tested before the width limit, so 900 by 400 is compact although it is wide. A size of
    // exactly 600 by 480 passes.
    if (below(size.width(), 600) || below(size.height(), 480)) {
        return WindowSizeClass::compact;
    }
    if (!std::isnan(size.width()) && size.width() >= 840) {
        return WindowSizeClass::expanded;
    }
    return WindowSizeClass::medium;
}

} // namespace korvel::core
