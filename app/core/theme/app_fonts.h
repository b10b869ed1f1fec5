#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QApplication;

namespace korvel::core {

// Weights the screens name (100..900 in CSS terms).
enum class FontWeight {
    regular = 400,
    medium = 500,
    semiBold = 600,
    bold = 700,
    extraBold = 800,
    black = 900
};

// The application's fonts: Inter for text with colour emoji as fallback, and the Material Icons font for
// icons. Each file is taken from `<program>/data/fonts` when the program ships a copy, else from the
// system (Debian packages fonts-inter, fonts-noto-color-emoji, fonts-material-design-icons-iconfont).
class AppFonts {
public:
    static constexpr const char* kTextFamily = "Inter";
    static constexpr const char* kEmojiFamily = "Noto Color Emoji";
    static constexpr const char* kIconFamily = "Material Icons";

    // Registers the font files once (safe to call again); returns the families that are available.
    static QStringList load();
    // Loads the fonts and makes Inter (emoji as fallback) the application font.
    static void apply(QApplication& app);

    static bool textFontLoaded();
    static bool iconFontLoaded();
    // The icon font file that was registered, empty when the family came from the system only.
    static QString iconFontFile();

    // A text font at a logical pixel size and weight, Inter first, then emoji.
    static QFont font(double pixelSize, FontWeight weight = FontWeight::regular);
    // The style-sheet value of a weight ("600").
    static QString cssWeight(FontWeight weight) { return QString::number(static_cast<int>(weight)); }
    // The icon font at a pixel size.
    static QFont iconFont(int pixelSize);

    // Where a font file is looked for, first match wins.
    static QStringList candidatePaths(const QString& fileName);
};

} // namespace korvel::core
