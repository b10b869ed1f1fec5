#pragma once

#include "app/platform/preferences/preferences.h"

#include <QSettings>

#include <memory>
#include <mutex>

namespace korvel::platform {

// Preferences in one INI file (QSettings) under the app's data folder. Each value is stored with its type,
// so a flag written as a bool never reads back as text.
class SettingsPreferences : public Preferences {
public:
    explicit SettingsPreferences(const QString& filePath);
    ~SettingsPreferences() override;

    std::optional<QString> getString(const QString& key) const override;
    std::optional<bool> getBool(const QString& key) const override;
    std::optional<qint64> getInt(const QString& key) const override;
    std::optional<double> getDouble(const QString& key) const override;
    std::optional<QStringList> getStringList(const QString& key) const override;

    void setString(const QString& key, const QString& value) override;
    void setBool(const QString& key, bool value) override;
    void setInt(const QString& key, qint64 value) override;
    void setDouble(const QString& key, double value) override;
    void setStringList(const QString& key, const QStringList& value) override;

    bool contains(const QString& key) const override;
    void remove(const QString& key) override;
    QStringList keys() const override;
    void clear() override;

private:
    std::optional<QString> typed(const QString& key, QChar type) const;
    void store(const QString& key, QChar type, const QString& text);

    mutable std::mutex _mutex;
    std::unique_ptr<QSettings> _settings;
};

} // namespace korvel::platform
