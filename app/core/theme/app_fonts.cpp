/*
 * Registers the text, emoji and icon font files with Qt once, remembers which families turned out
 * usable, and builds QFont objects from that record. Every public method that depends on the
 * result calls load() first, so callers need no set order among them. The first such call must
 * come after the GUI application exists, because QFontDatabase needs it.
 */
#include "app/core/theme/app_fonts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>

namespace korvel::core {

namespace {

// The folder must end in a slash, since the file name is appended directly. The family must be the
// name the font database reports, because availability is checked by it.
struct FontFile {
    const char* name;
    const char* systemFolder;
    const char* family;
};

// One file for each FontWeight value; all of them register under the same family, and Qt picks the
// face by weight.
constexpr FontFile kTextFiles[] = {
    {"Inter-Regular.otf", "/usr/share/fonts/opentype/inter/", AppFonts::kTextFamily},
    {"Inter-Medium.otf", "/usr/share/fonts/opentype/inter/", AppFonts::kTextFamily},
    {"Inter-SemiBold.otf", "/usr/share/fonts/opentype/inter/", AppFonts::kTextFamily},
    {"Inter-Bold.otf", "/usr/share/fonts/opentype/inter/", AppFonts::kTextFamily},
    {"Inter-ExtraBold.otf", "/usr/share/fonts/opentype/inter/", AppFonts::kTextFamily},
    {"Inter-Black.otf", "/usr/share/fonts/opentype/inter/", AppFonts::kTextFamily},
};
constexpr FontFile kEmojiFile{"NotoColorEmoji.ttf", "/usr/share/fonts/truetype/noto/", AppFonts::kEmojiFamily};
constexpr FontFile kIconFile{"MaterialIcons-Regular.ttf", "/usr/share/fonts/truetype/material-design-icons-iconfont/",
                             AppFonts::kIconFamily};

// Outcome of the single load. The flags mean that a family is usable, whether from a registered
// file or from the system.
struct Loaded {
    bool done = false;
    bool text = false;
    bool emoji = false;
    bool icons = false;
    QString iconFile;
};

Loaded& loaded() {
    static Loaded state;
    return state;
}

// Whether the system's font configuration lists a family. One look at the family list, taken once: asking
// QFontDatabase::hasFamily runs a fontconfig substitution per call (about 2 ms for the eight checks of a start).
bool systemListsFamily(const char* family) {
    static const QStringList families = QFontDatabase::families();
    return families.contains(QString::fromLatin1(family), Qt::CaseInsensitive);
}

// Tries the program's own copies first, then the system file. `registered` is written only on
// success, so it keeps its old value when false is returned.
bool addFont(const FontFile& file, QString* registered = nullptr) {
    const QString name = QString::fromLatin1(file.name);
    const auto found = [registered](const QString& path) {
        if (registered != nullptr) {
            *registered = path;
        }
        return true;
    };
    for (const QString& path : AppFonts::candidatePaths(name)) {
        // addApplicationFont returns -1 for a file it cannot use; the search then goes on to the
        // next place.
        if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0) {
            return found(path);
        }
    }
    // A system copy is one the system's font configuration already lists: registering it again only reads the
    // whole file once more (about 3 ms for all of them at every start).
    const QString system = QString::fromLatin1(file.systemFolder) + name;
    if (QFile::exists(system) && (systemListsFamily(file.family) || QFontDatabase::addApplicationFont(system) >= 0)) {
        return found(system);
    }
    return false;
}

} // namespace

QStringList AppFonts::candidatePaths(const QString& fileName) {
    QStringList paths;
    // applicationDirPath needs the application object; without it the list is empty and only the
    // system folder is tried.
    if (QCoreApplication::instance() != nullptr) {
        const QString dir = QCoreApplication::applicationDirPath();
        paths << dir + QStringLiteral("/data/fonts/") + fileName;
    }
    return paths;
}

QStringList AppFonts::load() {
    Loaded& state = loaded();
    if (!state.done) {
        // Set before the work, so a font that fails to load is not tried again in this run.
        state.done = true;
        bool anyText = false;
        for (const FontFile& file : kTextFiles) {
            // The call stands on the left of || on purpose: the other way round, the first success
            // would skip the remaining weights.
            anyText = addFont(file) || anyText;
        }
        state.text = anyText || QFontDatabase::hasFamily(QString::fromLatin1(kTextFamily));
        state.emoji = addFont(kEmojiFile) || QFontDatabase::hasFamily(QString::fromLatin1(kEmojiFamily));
        // When only hasFamily succeeds, iconFile stays empty although the icons are usable.
        state.icons = addFont(kIconFile, &state.iconFile) || QFontDatabase::hasFamily(QString::fromLatin1(kIconFamily));
    }
    QStringList families;
    if (state.text) {
        families << QString::fromLatin1(kTextFamily);
    }
    if (state.emoji) {
        families << QString::fromLatin1(kEmojiFamily);
    }
    if (state.icons) {
        families << QString::fromLatin1(kIconFamily);
    }
    return families;
}

bool AppFonts::textFontLoaded() {
    load();
    return loaded().text;
}

bool AppFonts::iconFontLoaded() {
    load();
    return loaded().icons;
}

QString AppFonts::iconFontFile() {
    load();
    return loaded().iconFile;
}

void AppFonts::apply(QApplication& app) {
    load();
    QFont base = font(14);
    app.setFont(base);
}

QFont AppFonts::font(double pixelSize, FontWeight weight) {
    load();
    QFont f;
    QStringList families;
    if (loaded().text) {
        families << QString::fromLatin1(kTextFamily);
    }
    if (loaded().emoji) {
        families << QString::fromLatin1(kEmojiFamily);
    }
    // With no family available, the font keeps the application's default one.
    if (!families.isEmpty()) {
        f.setFamilies(families);
    }
    // Qt needs a pixel size above zero: 13.6 becomes 14, and 0.3 rounds to 0 and is raised to 1.
    f.setPixelSize(std::max(1, qRound(pixelSize)));
    f.setWeight(static_cast<QFont::Weight>(static_cast<int>(weight)));
    return f;
}

QFont AppFonts::iconFont(int pixelSize) {
    load();
    QFont f(QString::fromLatin1(kIconFamily));
    f.setPixelSize(std::max(1, pixelSize));
    // Stops Qt from taking glyphs the icon font lacks from other fonts.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

} // namespace korvel::core
