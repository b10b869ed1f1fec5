#include "app/core/theme/app_fonts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>

namespace korvel::core {

namespace {

struct FontFile {
    const char* name;
    const char* systemFolder;
};

constexpr FontFile kTextFiles[] = {
    {"Inter-Regular.otf", "/usr/share/fonts/opentype/inter/"},
    {"Inter-Medium.otf", "/usr/share/fonts/opentype/inter/"},
    {"Inter-SemiBold.otf", "/usr/share/fonts/opentype/inter/"},
    {"Inter-Bold.otf", "/usr/share/fonts/opentype/inter/"},
    {"Inter-ExtraBold.otf", "/usr/share/fonts/opentype/inter/"},
    {"Inter-Black.otf", "/usr/share/fonts/opentype/inter/"},
};
constexpr FontFile kEmojiFile{"NotoColorEmoji.ttf", "/usr/share/fonts/truetype/noto/"};
constexpr FontFile kIconFile{"MaterialIcons-Regular.ttf", "/usr/share/fonts/truetype/material-design-icons-iconfont/"};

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

bool addFont(const FontFile& file, QString* registered = nullptr) {
    const QString name = QString::fromLatin1(file.name);
    QStringList paths = AppFonts::candidatePaths(name);
    paths << QString::fromLatin1(file.systemFolder) + name;
    for (const QString& path : paths) {
        if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0) {
            if (registered != nullptr) {
                *registered = path;
            }
            return true;
        }
    }
    return false;
}

} // namespace

QStringList AppFonts::candidatePaths(const QString& fileName) {
    QStringList paths;
    if (QCoreApplication::instance() != nullptr) {
        const QString dir = QCoreApplication::applicationDirPath();
        paths << dir + QStringLiteral("/data/fonts/") + fileName;
    }
    return paths;
}

QStringList AppFonts::load() {
    Loaded& state = loaded();
    if (!state.done) {
        state.done = true;
        bool anyText = false;
        for (const FontFile& file : kTextFiles) {
            anyText = addFont(file) || anyText;
        }
        state.text = anyText || QFontDatabase::hasFamily(QString::fromLatin1(kTextFamily));
        state.emoji = addFont(kEmojiFile) || QFontDatabase::hasFamily(QString::fromLatin1(kEmojiFamily));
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
    if (!families.isEmpty()) {
        f.setFamilies(families);
    }
    f.setPixelSize(std::max(1, qRound(pixelSize)));
    f.setWeight(static_cast<QFont::Weight>(static_cast<int>(weight)));
    return f;
}

QFont AppFonts::iconFont(int pixelSize) {
    load();
    QFont f(QString::fromLatin1(kIconFamily));
    f.setPixelSize(std::max(1, pixelSize));
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

} // namespace korvel::core
