#pragma once

#include "app/core/json/json.h"
#include "app/core/utils/subscription.h"
#include "app/core/utils/temporizador.h"
#include "app/platform/http/http_client.h"
#include "app/platform/realtime/realtime_database.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace korvel::platform {
class AppLifecycle;
}

namespace korvel::data {

// The value of one doorbell ("negocios/<id>/signals/<topic>": {id, op, ts}).
struct RtdbSignalEvent {
    qint64 ts = 0;
    QString id;
    QString op = QStringLiteral("UPDATE");

    // A value that is not an object gives the empty event; "ts" must be a number or absent (TypeError).
    static RtdbSignalEvent fromDynamic(const core::json::Json& value);
};

// An employee-state node ("negocios/<id>/empleados_estado/<employee>": {activo, ts}).
struct RtdbEmpleadoEstadoEvent {
    bool activo = true;

    // Not an object: active. Otherwise active only when "activo" is exactly true; "ts" must be a number or
    // absent (TypeError).
    static RtdbEmpleadoEstadoEvent fromDynamic(const core::json::Json& value);
};

// The one service that listens to the backend's doorbells and to the employee-state nodes, keeps the
// live-connection flag and runs the reconnect listeners. One channel per path, shared by its subscribers,
// through the realtime client when it can and through its own event-stream reader otherwise (for the rest
// of the run after the first client error). A lost channel retries after 2 s, 5 s, then every 10 s. A
// doorbell never rings for the value present when its channel starts, drops repeats of the same `ts`, and
// rings each subscriber after its own 400 ms + 0..300 ms debounce, one callback at a time per subscriber.
// Everything runs on the GUI thread; the event-stream reads run on their own threads and hand each frame
// back to it.
class RtdbSignalsService : public QObject {
    Q_OBJECT

public:
    // The device's ID token; a fresh one when `forceRefresh`. Called off the GUI thread.
    using IdTokenProvider = std::function<std::optional<std::string>(bool forceRefresh)>;
    // A ring; the returned future ends when the subscriber's reaction is over (single flight waits for it).
    using SignalCallback = std::function<QFuture<void>(const RtdbSignalEvent& event)>;

    struct Opciones {
        // The event-stream road: the realtime database's base URL, the HTTP client and the token.
        std::string databaseUrl;
        std::shared_ptr<platform::HttpClient> http;
        IdTokenProvider idToken;
        core::FabricaTemporizadores temporizadores = core::temporizadorQt;
        // A whole number from 0 to `jitterMaximo`, equal chances.
        std::function<int(int maximo)> azar;
        std::chrono::milliseconds debounce{400};
        int jitterMaximo = 300;
        std::array<std::chrono::milliseconds, 3> reintentos{
            std::chrono::milliseconds(2000), std::chrono::milliseconds(5000), std::chrono::milliseconds(10000)};
        // Until the stream's first bytes.
        std::chrono::milliseconds limiteRespuesta{15000};
    };

    explicit RtdbSignalsService(std::shared_ptr<platform::RealtimeDatabase> database, QObject* parent = nullptr);
    RtdbSignalsService(std::shared_ptr<platform::RealtimeDatabase> database, Opciones opciones,
                       QObject* parent = nullptr);
    ~RtdbSignalsService() override;

    // `path`: "negocios/<id>/signals/pedidos" and the like. Cancelled by destroying the handle.
    core::Subscription subscribeSignal(const QString& path, SignalCallback callback);
    // A reaction that is over when it returns.
    static SignalCallback alInstante(std::function<void(const RtdbSignalEvent&)> callback);

    // Runs `callback` when the connection comes back after a loss and when the application resumes.
    virtual core::Subscription addReconnectListener(std::function<void()> callback);
    // Every value of the node, the first one included; the callback gets its `activo` flag.
    virtual core::Subscription subscribeEmpleadoEstado(const QString& idNegocio, const QString& idEmpleado,
                                                       std::function<void(bool activo)> callback);
    // Closes every channel (subscribers subscribe again for the new business) and refreshes the token.
    virtual void switchNegocio(const std::optional<QString>& idNegocio);

    bool isLiveConnected() const { return _liveConnected; }
    // Resumes on the lifecycle's `resumed`.
    void attachLifecycle(platform::AppLifecycle* lifecycle);
    // Runs the reconnect listeners, one after another.
    void notificarReconexion();

    // The wait before the next attempt after `fallos` failed ones.
    std::chrono::milliseconds retryDelay(int fallos) const;

signals:
    void liveConnectedChanged(bool live);
    void negocioSwitched();
    // A retry was scheduled after that wait (for the connection badge and tests).
    void retryScheduled(const QString& path, std::chrono::milliseconds delay);

private:
    struct Canal;
    struct Suscriptor;
    struct ConexionSse;

    std::shared_ptr<Canal> canalPara(const std::string& path, bool empleado);
    void abrir(const std::shared_ptr<Canal>& canal, quint64 generacion);
    void abrirSse(const std::shared_ptr<Canal>& canal, quint64 generacion, bool forzarToken);
    void cerrarTransporte(Canal& canal);
    void cerrarCanal(const std::shared_ptr<Canal>& canal);
    core::Subscription cancelacion(std::map<std::string, std::shared_ptr<Canal>>& canales,
                                   const std::shared_ptr<Canal>& canal, const std::shared_ptr<Suscriptor>& suscriptor);
    void programarReintento(const std::shared_ptr<Canal>& canal, quint64 generacion);
    bool vigente(const std::shared_ptr<Canal>& canal, quint64 generacion) const;
    void alValor(const std::shared_ptr<Canal>& canal, const core::json::Json& valor);
    void alMarco(const std::shared_ptr<Canal>& canal, quint64 generacion, const std::shared_ptr<ConexionSse>& conexion,
                 const std::string& evento, const std::string& datos);
    void sonar(const std::shared_ptr<Suscriptor>& suscriptor, const RtdbSignalEvent& evento);
    void setLiveConnected(bool live);
    void refrescarToken();
    void vigilarConexion();

    std::shared_ptr<platform::RealtimeDatabase> _database;
    Opciones _opciones;
    std::map<std::string, std::shared_ptr<Canal>> _canales;
    std::map<std::string, std::shared_ptr<Canal>> _canalesEmpleado;
    std::map<quint64, std::function<void()>> _reconexion;
    core::Subscription _conectado;
    bool _hasConnectedOnce = false;
    bool _lostSinceConnected = false;
    bool _liveConnected = true;
    bool _forceSse = false;
    quint64 _generacion = 0;
    quint64 _contador = 0;
    std::shared_ptr<bool> _vivo = std::make_shared<bool>(true);
    QPointer<platform::AppLifecycle> _lifecycle;
};

} // namespace korvel::data
