#include "app/data/services/realtime/rtdb_signals_service.h"

#include <QCoreApplication>

#include <vector>

namespace korvel::data {

RtdbSignalsService::RtdbSignalsService(std::shared_ptr<platform::RealtimeDatabase> database)
    : _database(std::move(database)) {}

namespace {

template <typename Oyentes>
void avisarReconexion(Oyentes& oyentes) {
    std::vector<std::function<void()>> llamadas;
    {
        std::lock_guard lock(oyentes.mutex);
        for (const auto& [id, oyente] : oyentes.reconexion) {
            llamadas.push_back(oyente);
        }
    }
    for (const auto& llamada : llamadas) {
        llamada();
    }
}

} // namespace

core::Subscription RtdbSignalsService::addReconnectListener(std::function<void()> callback) {
    int id = 0;
    {
        std::lock_guard lock(_oyentes->mutex);
        id = ++_oyentes->siguiente;
        _oyentes->reconexion.emplace(id, std::move(callback));
    }
    std::lock_guard lock(_mutex);
    if (!_connectionWatch.isActive() && _database) {
        platform::ListenOptions options;
        options.context = QCoreApplication::instance();
        _connectionWatch = _database->listen(
            platform::RealtimeDatabase::kConnectedPath,
            [debil = std::weak_ptr<Oyentes>(_oyentes)](const core::json::Json& value) {
                const auto oyentes = debil.lock();
                if (!oyentes) {
                    return;
                }
                const bool conectado = value.is_boolean() && value.get<bool>();
                bool volvio = false;
                {
                    std::lock_guard lock(oyentes->mutex);
                    volvio = conectado && !oyentes->conectado;
                    oyentes->conectado = conectado;
                }
                if (volvio) {
                    avisarReconexion(*oyentes);
                }
            },
            {}, options);
    }
    return core::Subscription([debil = std::weak_ptr<Oyentes>(_oyentes), id] {
        if (const auto oyentes = debil.lock()) {
            std::lock_guard lock(oyentes->mutex);
            oyentes->reconexion.erase(id);
        }
    });
}

void RtdbSignalsService::notificarReconexion() {
    avisarReconexion(*_oyentes);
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
