#include "app/platform/secrets/file_secret_store.h"

#include "app/platform/http/json_body.h"
#include "app/platform/platform_exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <nlohmann/json.hpp>

namespace korvel::platform {

namespace {

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

nlohmann::ordered_json load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return nlohmann::ordered_json::object();
    }
    auto content = nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
    return content.is_object() ? content : nlohmann::ordered_json::object();
}

void save(const QString& path, const nlohmann::ordered_json& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw PlatformException("No se pudo guardar el almacén de credenciales");
    }
    // The temporary file is restricted before any secret is written into it.
    file.setPermissions(kOwnerOnly);
    const std::string text = toJsonText(content);
    file.write(text.data(), static_cast<qint64>(text.size()));
    if (!file.commit()) {
        throw PlatformException("No se pudo guardar el almacén de credenciales");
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
