/*
 * Keeps each preference as tagged text in one INI file. The setters turn a value into text and
 * pass it to store, which adds the type's tag and writes it out; the getters go through typed,
 * which hands the text back only when the tag is the one asked for, and then parse it. One mutex
 * guards the QSettings object. typed and store lock it themselves and it is not recursive, so code
 * that already holds it must not call them.
 */
#include "app/platform/preferences/settings_preferences.h"

#include "app/platform/platform_exception.h"
#include "app/platform/private_files.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

namespace korvel::platform {

namespace {

// INI files keep only text; each value is saved as "<type>:<text>" so its type survives. Keys are
// percent-encoded so that "/" and "\" stay part of the key instead of making groups.
constexpr QChar kString = u's';
constexpr QChar kBool = u'b';
constexpr QChar kInt = u'i';
constexpr QChar kDouble = u'd';
constexpr QChar kList = u'l';

// Percent-encoding leaves only ASCII, so the trip through Latin-1 loses nothing: `a/b` is saved as
// `a%2Fb`.
QString encodeKey(const QString& key) {
    return QString::fromLatin1(QUrl::toPercentEncoding(key));
}
QString decodeKey(const QString& key) {
    return QUrl::fromPercentEncoding(key.toLatin1());
}

// A comma inside an item is encoded, so a bare one always ends an item: {"a,b", "c"} becomes
// `a%2Cb,c,`.
QString encodeList(const QStringList& list) {
    QString text;
    for (const auto& item : list) {
        text += QString::fromLatin1(QUrl::toPercentEncoding(item)) + QLatin1Char(',');
    }
    return text;
}

QStringList decodeList(const QString& text) {
    QStringList list;
    // Without SkipEmptyParts the comma after the last item would add an empty item at the end.
    for (const auto& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        list.append(QUrl::fromPercentEncoding(item.toLatin1()));
    }
    return list;
}

} // namespace

SettingsPreferences::SettingsPreferences(const QString& filePath) {
    makePrivateFolder(QFileInfo(filePath).absolutePath());
    // Settings are saved through a temporary file that keeps the existing file's rights.
    makePrivateFile(filePath);
    // IniFormat with a path makes QSettings use this very file on every system, not the system's
    // own settings store.
    _settings = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
}

SettingsPreferences::~SettingsPreferences() = default;

std::optional<QString> SettingsPreferences::typed(const QString& key, QChar type) const {
    std::lock_guard lock(_mutex);
    const QVariant value = _settings->value(encodeKey(key));
    if (!value.isValid()) {
        return std::nullopt;
    }
    const QString text = value.toString();
    // Text of exactly two characters is valid: `s:` is a saved empty string and reads back as
    // present but empty. `i:42` asked for as 'i' gives `42`, asked for as 's' gives nothing.
    if (text.size() < 2 || text.at(0) != type || text.at(1) != QLatin1Char(':')) {
        return std::nullopt;
    }
    return text.mid(2);
}

void SettingsPreferences::store(const QString& key, QChar type, const QString& text) {
    std::lock_guard lock(_mutex);
    _settings->setValue(encodeKey(key), QString(type) + QLatin1Char(':') + text);
    // setValue alone may leave the change in memory; sync writes it now, so the status checked
    // next covers the write to disk.
    _settings->sync();
    if (_settings->status() != QSettings::NoError) {
        throw PlatformException(QStringLiteral("No se pudieron guardar las preferencias"));
    }
}

std::optional<QString> SettingsPreferences::getString(const QString& key) const {
    return typed(key, kString);
}

std::optional<bool> SettingsPreferences::getBool(const QString& key) const {
    const auto text = typed(key, kBool);
    if (!text) {
        return std::nullopt;
    }
    return *text == QLatin1String("true");
}

// `ok` stays false when there is no text, so one check covers both a missing value and one that
// does not parse as a number.
std::optional<qint64> SettingsPreferences::getInt(const QString& key) const {
    const auto text = typed(key, kInt);
    bool ok = false;
    const qint64 value = text ? text->toLongLong(&ok) : 0;
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> SettingsPreferences::getDouble(const QString& key) const {
    const auto text = typed(key, kDouble);
    bool ok = false;
    const double value = text ? text->toDouble(&ok) : 0.0;
    return ok ? std::optional<double>(value) : std::nullopt;
}

// A saved empty list comes back as an empty list, distinct from a key never set, which gives
// nothing.
std::optional<QStringList> SettingsPreferences::getStringList(const QString& key) const {
    const auto text = typed(key, kList);
    return text ? std::optional<QStringList>(decodeList(*text)) : std::nullopt;
}

void SettingsPreferences::setString(const QString& key, const QString& value) {
    store(key, kString, value);
}

void SettingsPreferences::setBool(const QString& key, bool value) {
    store(key, kBool, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void SettingsPreferences::setInt(const QString& key, qint64 value) {
    store(key, kInt, QString::number(value));
}

void SettingsPreferences::setDouble(const QString& key, double value) {
    store(key, kDouble, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

void SettingsPreferences::setStringList(const QString& key, const QStringList& value) {
    store(key, kList, encodeList(value));
}

// True whatever the value's type, so a getter for another type may still give nothing.
bool SettingsPreferences::contains(const QString& key) const {
    std::lock_guard lock(_mutex);
    return _settings->contains(encodeKey(key));
}

void SettingsPreferences::remove(const QString& key) {
    std::lock_guard lock(_mutex);
    // QSettings also removes the keys grouped under a name; with "/" encoded, removing `a` leaves
    // `a/b` in place.
    _settings->remove(encodeKey(key));
    _settings->sync();
}

QStringList SettingsPreferences::keys() const {
    std::lock_guard lock(_mutex);
    QStringList keys;
    for (const auto& key : _settings->allKeys()) {
        // Callers get the names they saved under, not the encoded ones in the file.
        keys.append(decodeKey(key));
    }
    return keys;
}

void SettingsPreferences::clear() {
    std::lock_guard lock(_mutex);
    _settings->clear();
    _settings->sync();
}

} // namespace korvel::platform
