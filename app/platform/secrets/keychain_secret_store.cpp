#include "app/platform/secrets/keychain_secret_store.h"

#include "app/platform/modules/modulo_opcional.h"
#include "app/platform/modules/modulos_abi.h"
#include "app/platform/platform_exception.h"
#include "app/platform/secrets/file_secret_store.h"

#include <QDir>

namespace korvel::platform {

namespace {

// The keychain client (qtkeychain, the session bus) is a library of its own, opened with the first secret.
template <typename F>
F llavero(const char* nombre) {
    return reinterpret_cast<F>(simboloDeModulo(QStringLiteral("korvel_llavero"), nombre));
}

void guardarValor(void* contexto, const char* datos, int largo) {
    *static_cast<std::string*>(contexto) = std::string(datos, static_cast<size_t>(largo));
}

int leerDelLlavero(const QString& servicio, const std::string& clave, std::chrono::milliseconds limite,
                   std::string& valor) {
    const auto leer = llavero<KorvelLlaveroLeer>("korvel_llavero_leer");
    if (leer == nullptr) {
        return korvelLlaveroFallo;
    }
    return leer(servicio.toUtf8().constData(), clave.c_str(), static_cast<int>(limite.count()), &guardarValor, &valor);
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service, std::chrono::milliseconds timeout)
    : _service(std::move(service)), _timeout(timeout) {}

bool KeychainSecretStore::isAvailable(const QString& service) {
#if defined(Q_OS_LINUX)
    // Without a session bus there is no Secret Service to ask, and asking would only wait.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return false;
    }
#endif
    std::string valor;
    const int estado = leerDelLlavero(service, "korvel_probe", std::chrono::seconds(3), valor);
    return estado == korvelLlaveroOk || estado == korvelLlaveroNoEsta;
}

std::optional<std::string> KeychainSecretStore::read(const std::string& key) const {
    std::string valor;
    const int estado = leerDelLlavero(_service, key, _timeout, valor);
    if (estado == korvelLlaveroSinRespuesta) {
        throw PlatformException(QStringLiteral("El llavero del sistema no respondió"));
    }
    if (estado == korvelLlaveroNoEsta) {
        return std::nullopt;
    }
    if (estado != korvelLlaveroOk) {
        throw PlatformException(QStringLiteral("No se pudo leer el llavero del sistema"));
    }
    return valor;
}

void KeychainSecretStore::write(const std::string& key, const std::string& value) {
    const auto escribir = llavero<KorvelLlaveroEscribir>("korvel_llavero_escribir");
    if (escribir == nullptr ||
        escribir(_service.toUtf8().constData(), key.c_str(), value.data(), static_cast<int>(value.size()),
                 static_cast<int>(_timeout.count())) != korvelLlaveroOk) {
        throw PlatformException(QStringLiteral("No se pudo guardar en el llavero del sistema"));
    }
}

void KeychainSecretStore::remove(const std::string& key) {
    const auto borrar = llavero<KorvelLlaveroBorrar>("korvel_llavero_borrar");
    const int estado = borrar == nullptr
                           ? korvelLlaveroFallo
                           : borrar(_service.toUtf8().constData(), key.c_str(), static_cast<int>(_timeout.count()));
    if (estado != korvelLlaveroOk && estado != korvelLlaveroNoEsta) {
        throw PlatformException(QStringLiteral("No se pudo borrar del llavero del sistema"));
    }
}

std::shared_ptr<SecretStore> makeSecretStore(const QString& fallbackFolder) {
    const QString service = QStringLiteral("korvel_pos");
    if (KeychainSecretStore::isAvailable(service)) {
        return std::make_shared<KeychainSecretStore>(service);
    }
    return std::make_shared<FileSecretStore>(QDir(fallbackFolder).filePath(QStringLiteral("secrets.json")));
}

} // namespace korvel::platform
