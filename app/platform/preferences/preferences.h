#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace korvel::platform {

// The device's key-value preferences (selected business, UI scale, cached copies as JSON text...).
// A value read with another type than it was written with reads as absent. Thread-safe; every write is on
// disk when the call returns. Never for tokens or keys: those go to SecretStore.
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual std::optional<QString> getString(const QString& key) const = 0;
    virtual std::optional<bool> getBool(const QString& key) const = 0;
    virtual std::optional<qint64> getInt(const QString& key) const = 0;
    virtual std::optional<double> getDouble(const QString& key) const = 0;
    virtual std::optional<QStringList> getStringList(const QString& key) const = 0;

    virtual void setString(const QString& key, const QString& value) = 0;
    virtual void setBool(const QString& key, bool value) = 0;
    virtual void setInt(const QString& key, qint64 value) = 0;
    virtual void setDouble(const QString& key, double value) = 0;
    virtual void setStringList(const QString& key, const QStringList& value) = 0;

    virtual bool contains(const QString& key) const = 0;
    virtual void remove(const QString& key) = 0;
    virtual QStringList keys() const = 0;
    virtual void clear() = 0;
};

} // namespace korvel::platform
