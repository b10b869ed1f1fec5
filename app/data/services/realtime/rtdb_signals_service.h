#pragma once

#include "app/core/utils/subscription.h"
#include "app/platform/realtime/realtime_database.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace korvel::data {

// The business's realtime channels that the session state holders use: the employee-state node and the
// connection coming back. Callbacks run on the GUI thread.
class RtdbSignalsService {
public:
    explicit RtdbSignalsService(std::shared_ptr<platform::RealtimeDatabase> database);
    virtual ~RtdbSignalsService() = default;

    // Runs `callback` each time the realtime connection comes back after a loss; destroying the handle removes it.
    virtual core::Subscription addReconnectListener(std::function<void()> callback);
    // Watches "negocios/<id>/empleados_estado/<employee>"; the callback gets its `activo` flag.
    virtual core::Subscription subscribeEmpleadoEstado(const QString& idNegocio, const QString& idEmpleado,
                                                       std::function<void(bool activo)> callback);
    // Moves the channels to another business (none: closes them).
    virtual void switchNegocio(const std::optional<QString>& idNegocio);

    // Runs the reconnect listeners, as the connection watch does when the connection comes back.
    void notificarReconexion();

private:
    // Shared with the queued connection callbacks, which may run after the service is gone.
    struct Oyentes {
        std::mutex mutex;
        std::map<int, std::function<void()>> reconexion;
        int siguiente = 0;
        bool conectado = true;
    };

    std::shared_ptr<platform::RealtimeDatabase> _database;
    std::shared_ptr<Oyentes> _oyentes = std::make_shared<Oyentes>();
    std::mutex _mutex;
    std::optional<QString> _idNegocio;
    core::Subscription _connectionWatch;
};

} // namespace korvel::data
