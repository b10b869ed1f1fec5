#pragma once

#include "app/core/services/pin_hash_helper.h"
#include "app/platform/secrets/secret_store.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::core {

// What is kept of one employee: the id and the verifier the backend issued (absent when it has none).
struct VerificadorPinEmpleado {
    QString idEmpleado;
    std::optional<QString> verificador;
};

// The offline PIN verifiers of a business's staff, kept for PIN checks without the network. A verifier is a
// derived key of a short PIN, so it lives only in the secret store (keychain, or a file only the user can
// read): staff lists cached in preferences leave the field out, and no log line carries it.
class OfflinePinVerifiers {
public:
    explicit OfflinePinVerifiers(std::shared_ptr<platform::SecretStore> secrets);

    // Replaces what is kept for the business with the verifiers of these employees (those without one are
    // left out). Throws PlatformException when the store cannot be written.
    void guardar(const QString& idNegocio, const std::vector<VerificadorPinEmpleado>& empleados);
    std::optional<QString> verificador(const QString& idNegocio, const QString& idEmpleado) const;
    // Whether the typed PIN matches the verifier kept for the employee; false when none is kept.
    bool verificarPin(const QString& idNegocio, const QString& idEmpleado, const QString& pin) const;
    // The employee of the business whose verifier the typed PIN gives, with one key derivation whatever the
    // size of the staff; none when no kept verifier matches.
    std::optional<QString> empleadoDelPin(const QString& idNegocio, const QString& pin) const;
    void borrar(const QString& idNegocio);

private:
    std::shared_ptr<platform::SecretStore> _secrets;
    // The kept verifiers read once per business; a write or removal forgets them.
    std::shared_ptr<CacheVerificadoresPin> _leidos = std::make_shared<CacheVerificadoresPin>();
};

} // namespace korvel::core
