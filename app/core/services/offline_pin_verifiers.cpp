/*
 * Keeps each business's offline PIN verifiers as one JSON object in the secret store, with
 * employee ids as keys, and checks typed PINs against it. Lookups read the store on every call;
 * the search by PIN also goes through a cache shared by copies of this object, which writing and
 * removing must clear.
 */
#include "app/core/services/offline_pin_verifiers.h"

#include "app/core/json/json.h"
#include "app/core/json/json_read.h"
#include "app/core/services/pin_hash_helper.h"

namespace korvel::core {

namespace {

std::string secretKey(const QString& idNegocio) {
    return "offline_pin_verifiers_" + idNegocio.toStdString();
}

} // namespace

OfflinePinVerifiers::OfflinePinVerifiers(std::shared_ptr<platform::SecretStore> secrets)
    : _secrets(std::move(secrets)) {}

void OfflinePinVerifiers::guardar(const QString& idNegocio, const std::vector<VerificadorPinEmpleado>& empleados) {
    json::Json kept = json::Json::object();
    for (const VerificadorPinEmpleado& empleado : empleados) {
        // Blank verifiers count as absent. If nobody has one, an empty object is still written,
        // which replaces the earlier content.
        if (empleado.verificador && !empleado.verificador->trimmed().isEmpty()) {
            kept[empleado.idEmpleado.toStdString()] = empleado.verificador->trimmed().toStdString();
        }
    }
    // Clearing before the write means that a throwing store leaves no old cache entry behind;
    // clearing again afterwards drops whatever a lookup cached during the write.
    _leidos->olvidar(idNegocio);
    _secrets->write(secretKey(idNegocio), kept.dump());
    _leidos->olvidar(idNegocio);
}

std::optional<QString> OfflinePinVerifiers::verificador(const QString& idNegocio, const QString& idEmpleado) const {
    const auto stored = _secrets->read(secretKey(idNegocio));
    if (!stored) {
        return std::nullopt;
    }
    const auto kept = json::Json::parse(*stored, nullptr, false);
    const json::Json* value = json::find(kept, idEmpleado.toStdString());
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(value->get<std::string>());
}

bool OfflinePinVerifiers::verificarPin(const QString& idNegocio, const QString& idEmpleado, const QString& pin) const {
    return PinHashHelper::verifyOfflineVerifier(verificador(idNegocio, idEmpleado), pin);
}

std::optional<QString> OfflinePinVerifiers::empleadoDelPin(const QString& idNegocio, const QString& pin) const {
    const auto stored = _secrets->read(secretKey(idNegocio));
    if (!stored) {
        return std::nullopt;
    }
    // With exceptions turned off, damaged JSON gives a discarded value, which is not an object and
    // so ends as no match.
    const auto kept = json::Json::parse(*stored, nullptr, false);
    if (!kept.is_object()) {
        return std::nullopt;
    }
    // Both lists grow together, so the position that the cache finds among the verifiers is also
    // the position of the employee's id. Entries that are not strings are left out of both.
    std::vector<QString> ids;
    std::vector<std::optional<QString>> verificadores;
    for (const auto& [id, value] : kept.items()) {
        if (value.is_string()) {
            ids.push_back(QString::fromStdString(id));
            verificadores.emplace_back(QString::fromStdString(value.get<std::string>()));
        }
    }
    const auto hallado = _leidos->buscar(idNegocio, verificadores, pin);
    return hallado ? std::optional<QString>(ids[*hallado]) : std::nullopt;
}

void OfflinePinVerifiers::borrar(const QString& idNegocio) {
    _secrets->remove(secretKey(idNegocio));
    _leidos->olvidar(idNegocio);
}

} // namespace korvel::core
