/*
 * Obtains a business's secret from the backend, or from the local store when the backend gives
 * none, and passes the decoded bytes to the sync service and the receiver. If neither source has
 * one, nobody is called.
 */
#include "app/data/services/lan_sync/lan_secret_provider.h"

#include "app/data/services/lan_sync/lan_sync_service.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/secrets/secret_store.h"

#include <QDebug>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>
#include <utility>

namespace korvel::data {

LanSecretProvider::LanSecretProvider(std::shared_ptr<platform::BackendClient> backend,
                                     std::shared_ptr<platform::SecretStore> store,
                                     std::shared_ptr<LanSyncService> servicio, Receptor receptor)
    : backend_(std::move(backend)), store_(std::move(store)), servicio_(servicio), receptor_(std::move(receptor)) {
    // One thread runs the queued fetches in order, so after two quick calls the later business is
    // applied last.
    hilos_.setMaxThreadCount(1);
}

std::string LanSecretProvider::claveAlmacen(const QString& idNegocio) {
    return "lan_secreto_" + idNegocio.toStdString();
}

void LanSecretProvider::cargar(const QString& idNegocio) {
    if (idNegocio.isEmpty()) {
        return;
    }
    // On this provider's own thread, waited for when it goes.
    (void)QtConcurrent::run(&hilos_, [this, idNegocio] { cargarAhora(idNegocio); });
}

void LanSecretProvider::cargarAhora(const QString& idNegocio) {
    std::optional<std::string> secreto;
    try {
        const auto r = backend_->rpc("fn_obtener_secreto_lan", {{"p_id_negocio", idNegocio.toStdString()}},
                                     std::chrono::seconds(10));
        // Anything but a string of at least 64 characters, 32 bytes in hex, counts as no answer
        // and leaves the stored copy as it was.
        if (r.is_string() && r.get<std::string>().size() >= 64) {
            // Assigned before the write, so a store that throws still leaves the fetched value in
            // use.
            secreto = r.get<std::string>();
            store_->write(claveAlmacen(idNegocio), *secreto);
        }
    } catch (const std::exception&) {
        qInfo() << "[LanSync] Secreto LAN no obtenido del servidor; se usa el guardado";
    }
    if (!secreto) {
        try {
            secreto = store_->read(claveAlmacen(idNegocio));
        } catch (const std::exception&) {
        }
    }
    if (!secreto) {
        return;
    }
    const QByteArray crudo = QByteArray::fromHex(QByteArray::fromStdString(*secreto));
    // Once the service is gone this yields null, and the receiver below is still called.
    if (const auto servicio = servicio_.lock()) {
        servicio->configureNegocio(idNegocio);
        servicio->setSecreto(crudo);
    }
    if (receptor_) {
        receptor_(idNegocio, crudo);
    }
}

} // namespace korvel::data
