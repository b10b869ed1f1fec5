#include "app/platform/secrets/file_secret_store.h"
#include "app/core/json/json.h"

#include "app/core/json/json_write.h"

#include "app/platform/http/json_body.h"
#include "app/platform/platform_exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace korvel::platform {

namespace {

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

core::json::Json load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return core::json::Json::object();
    }
    auto content = core::json::Json::parse(file.readAll().toStdString(), nullptr, false);
    return content.is_object() ? content : core::json::Json::object();
}

void save(const QString& path, const core::json::Json& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw PlatformException(QStringLiteral("No se pudo guardar el almacén de credenciales"));
    }
    // The temporary file is restricted before any secret is written into it.
    file.setPermissions(kOwnerOnly);
    const std::string text = core::json::dump(content);
    file.write(text.data(), static_cast<qint64>(text.size()));
    if (!file.commit()) {
        throw PlatformException(QStringLiteral("No se pudo guardar el almacén de credenciales"));
    }
    QFile::setPermissions(path, kOwnerOnly);
}

} // namespace

FileSecretStore::FileSecretStore(QString path) : _path(std::move(path)) {}

std::optional<std::string> FileSecretStore::read(const std::string& key) const {
    std::lock_guard lock(_mutex);
    const auto content = load(_path);
    if (!content.contains(key) || !content[key].is_string()) {
        return std::nullopt;
    }
    return content[key].get<std::string>();
}

void FileSecretStore::write(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    auto content = load(_path);
    content[key] = value;
    save(_path, content);
}

void FileSecretStore::remove(const std::string& key) {
    std::lock_guard lock(_mutex);
    auto content = load(_path);
    if (!content.contains(key)) {
        return;
    }
    content.erase(key);
    save(_path, content);
}

} // namespace korvel::platform
