#pragma once

#include <QString>

#include <QByteArray>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace korvel::platform {
class BackendClient;
class SecretStore;
} // namespace korvel::platform

namespace korvel::data {

class LanSyncService;

// Fetches the business's local-network secret from the backend when a business loads and on every
// reconnection, keeps it in the secret store for the offline days, and hands it to the sync service (when
// there is one) and to the receiver (the print bridge). The secret is never logged.
class LanSecretProvider {
public:
    // Called on the fetching thread.
    using Receptor = std::function<void(const QString& idNegocio, const QByteArray& secreto)>;

    LanSecretProvider(std::shared_ptr<platform::BackendClient> backend, std::shared_ptr<platform::SecretStore> store,
                      std::shared_ptr<LanSyncService> servicio, Receptor receptor = {});

    // Starts the fetch and returns at once; without an answer the stored secret is used.
    void cargar(const QString& idNegocio);
    // The fetch itself, blocking (for the caller's worker).
    void cargarAhora(const QString& idNegocio);

    static std::string claveAlmacen(const QString& idNegocio);

private:
    std::shared_ptr<platform::BackendClient> backend_;
    std::shared_ptr<platform::SecretStore> store_;
    std::weak_ptr<LanSyncService> servicio_;
    Receptor receptor_;
    // Last, so it goes first: a fetch still running is waited for while what it uses is still here.
    QThreadPool hilos_;
};

} // namespace korvel::data
