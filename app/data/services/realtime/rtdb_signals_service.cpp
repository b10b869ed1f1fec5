#include "app/data/services/realtime/rtdb_signals_service.h"

#include <QCoreApplication>

#include <vector>

namespace korvel::data {

RtdbSignalsService::RtdbSignalsService(std::shared_ptr<platform::RealtimeDatabase> database)
    : _database(std::move(database)) {}

core::Subscription RtdbSignalsService::addReconnectListener(std::function<void()> callback) {
    std::lock_guard lock(_mutex);
    const int id = ++_nextListener;
    _reconnectListeners.emplace(id, std::move(callback));
    if (!_connectionWatch.isActive() && _database) {
        platform::ListenOptions options;
        options.context = QCoreApplication::instance();
        _connectionWatch = _database->listen(
            platform::RealtimeDatabase::kConnectedPath,
            [this](const core::json::Json& value) {
                const bool connected = value.is_boolean() && value.get<bool>();
                const bool cameBack = connected && !_wasConnected;
                _wasConnected = connected;
                if (cameBack) {
                    notificarReconexion();
                }
            },
            {}, options);
    }
    return core::Subscription([this, id] {
        std::lock_guard lock(_mutex);
        _reconnectListeners.erase(id);
    });
}

void RtdbSignalsService::notificarReconexion() {
    std::vector<std::function<void()>> listeners;
    {
        std::lock_guard lock(_mutex);
        for (const auto& [id, listener] : _reconnectListeners) {
            listeners.push_back(listener);
        }
    }
    for (const auto& listener : listeners) {
        listener();
    }
}

core::Subscription RtdbSignalsService::subscribeEmpleadoEstado(const QString& idNegocio, const QString& idEmpleado,
                                                               std::function<void(bool activo)> callback) {
    if (!_database || idNegocio.isEmpty() || idEmpleado.isEmpty()) {
        return {};
    }
    platform::ListenOptions options;
    options.context = QCoreApplication::instance();
    const std::string path = "negocios/" + idNegocio.toStdString() + "/empleados_estado/" + idEmpleado.toStdString();
    return _database->listen(
        path,
        [callback = std::move(callback)](const core::json::Json& value) {
            if (value.is_object() && value.contains("activo") && value["activo"].is_boolean()) {
                callback(value["activo"].get<bool>());
            }
        },
        {}, options);
}

void RtdbSignalsService::switchNegocio(const std::optional<QString>& idNegocio) {
    std::lock_guard lock(_mutex);
    _idNegocio = idNegocio;
}

} // namespace korvel::data
