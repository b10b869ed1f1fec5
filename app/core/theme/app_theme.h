#pragma once

#include <QColor>
#include <QString>

class QApplication;

namespace korvel::core {

// Brand colours shared by every screen.
namespace brand {
inline const QColor primary{0x1E, 0x40, 0xAF};
inline const QColor primaryLight{0x3B, 0x82, 0xF6};
inline const QColor pageBackground{0xE2, 0xE8, 0xF0};
inline const QColor text{0x1F, 0x29, 0x37};
inline const QColor textSecondary{0x6B, 0x70, 0x88};
inline const QColor textHint{0x9C, 0xA0, 0xB5};
inline const QColor hairline{0x2B, 0x2D, 0x42, 0x14};
inline const QColor danger{0xEF, 0x44, 0x44};
inline const QColor drawerBackground{0x0F, 0x17, 0x2A};
// Print outcomes: all printed, partly printed or waiting.
inline const QColor success{0x10, 0xB9, 0x81};
inline const QColor warning{0xF5, 0x9E, 0x0B};
inline const QColor snackBackground{0x1F, 0x29, 0x37};
inline const QColor scrim{0x0F, 0x17, 0x2A, 0x8C};
inline const QColor sheetBackground{0xFF, 0xFF, 0xFF};
inline const QColor live{0x10, 0xB9, 0x81};
// Checkout tones: credit, card and transfer accents, and the light fills behind coloured panels.
inline const QColor indigo{0x4F, 0x46, 0xE5};
inline const QColor purple{0x7C, 0x3A, 0xED};
inline const QColor info{0x25, 0x63, 0xEB};
inline const QColor neutralFill{0xF1, 0xF5, 0xF9};
inline const QColor neutralBorder{0xCB, 0xD5, 0xE1};
inline const QColor darkPanel{0x1E, 0x29, 0x3B};
inline const QColor offline{0xF5, 0x9E, 0x0B};
// Selling dialogs: few units left on a presentation chip; faint fills and marks of disabled or sold-out
// controls; the light panel beside the options.
inline const QColor lowStock{0x8B, 0x5C, 0xF6};
inline const QColor disabledFill{0xF1, 0xF5, 0xF9};
inline const QColor disabledMark{0xCB, 0xD5, 0xE1};
inline const QColor panelBackground{0xF8, 0xFA, 0xFC};
// The far end of the brand gradient (from `primary`), as the cart bar paints it.
inline const QColor primaryDeep{0x1E, 0x3A, 0x8A};
} // namespace brand

// A colour as a style-sheet value: "#rrggbb" when opaque, else "rgba(r,g,b,a)".
QString cssColor(const QColor& color);

// The light theme as a palette plus one style sheet (cards, fields and buttons with 16 px corners, a 2 px
// primary border on the focused field). The dark theme exists but nothing selects it.
class AppTheme {
public:
    static QString lightStyleSheet();
    // Thin scroll bars for a light page, or for a dark surface such as the drawer.
    static QString scrollBarStyleSheet(bool dark);
    static void applyLight(QApplication& app);
};

} // namespace korvel::core
