/*
 * Watches database paths and calls subscribers back when a value changes there. Subscribers of the
 * same path share one channel, which is closed with the last of them. A channel listens through
 * the database SDK until that fails, and from then on channels open HTTP event streams instead.
 * Both transports end in `alValor`, which filters signals and starts each subscriber's debounce,
 * after which `sonar` runs the callback. Reader threads change no channel themselves: they post to
 * the service, where `vigente` discards work for closed channels or for an earlier business.
 */
#include "app/data/services/realtime/rtdb_signals_service.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/traspaso.h"
#include "app/platform/app_lifecycle.h"
#include "app/platform/http/network_exception.h"
#include "app/platform/listener_registry.h"
#include "app/platform/realtime/event_stream_parser.h"
#include "app/platform/realtime/realtime_tree.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QRandomGenerator>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace korvel::data {

using core::json::Json;

namespace {

// The token refreshes' pool, a child of the service.
const QString kRefrescos = QStringLiteral("refrescosDeToken");

void log(const QString& linea) {
    qWarning().noquote() << QStringLiteral("[RtdbSignalsService] ") + linea;
}

QString texto(const std::exception& error) {
    if (const auto* korvel = dynamic_cast<const core::KorvelException*>(&error)) {
        return korvel->text();
    }
    return QString::fromUtf8(error.what());
}

// Null becomes an empty text and other values their JSON form: 12 gives "12". Strings are taken
// apart first because `dump()` would keep their quotes.
QString textoDe(const Json& valor) {
    if (valor.is_null()) {
        return {};
    }
    if (valor.is_string()) {
        return QString::fromStdString(valor.get<std::string>());
    }
    return QString::fromStdString(valor.dump());
}

// Readers still running for services that are gone; the process waits a moment for them when it ends.
struct Lectores {
    std::mutex mutex;
    std::condition_variable fin;
    // Guarded by `mutex`. Raised before a reader thread starts and lowered when it ends.
    int activos = 0;
};

} // namespace

// A value that is not an object gives the default event. A "ts" of the wrong type throws, so
// callers have to be ready for that.
RtdbSignalEvent RtdbSignalEvent::fromDynamic(const Json& value) {
    RtdbSignalEvent evento;
    if (!value.is_object()) {
        return evento;
    }
    if (const auto ts = value.find("ts"); ts != value.end() && !ts->is_null()) {
        if (!ts->is_number()) {
            throw core::TypeError(QStringLiteral("\"ts\" de la señal no es un número"));
        }
        // A fractional time loses its decimals: 1700.9 becomes 1700.
        evento.ts = ts->is_number_float() ? static_cast<qint64>(ts->get<double>()) : ts->get<qint64>();
    }
    if (const auto id = value.find("id"); id != value.end()) {
        evento.id = textoDe(*id);
    }
    // A null "op" keeps the event's default, whereas a null "id" above becomes an empty text.
    if (const auto op = value.find("op"); op != value.end() && !op->is_null()) {
        evento.op = textoDe(*op);
    }
    return evento;
}

RtdbEmpleadoEstadoEvent RtdbEmpleadoEstadoEvent::fromDynamic(const Json& value) {
    RtdbEmpleadoEstadoEvent evento;
    if (!value.is_object()) {
        return evento;
    }
    // Only the type of "ts" is checked; its value is not kept.
    if (const auto ts = value.find("ts"); ts != value.end() && !ts->is_null() && !ts->is_number()) {
        throw core::TypeError(QStringLiteral("\"ts\" del estado de empleado no es un número"));
    }
    const auto activo = value.find("activo");
    // Only a real boolean true counts as active. A missing field, null, 1 or the text "true" all
    // read as inactive.
    evento.activo = activo != value.end() && activo->is_boolean() && activo->get<bool>();
    return evento;
}

// One registered callback with its run state. A signal subscriber has `callback` and a debounce
// timer; an employee subscriber has `empleado` and no timer, hence the null checks wherever the
// timer is stopped.
struct RtdbSignalsService::Suscriptor {
    quint64 id = 0;
    SignalCallback callback;
    std::function<void(bool)> empleado;
    std::unique_ptr<core::Temporizador> debounce;
    bool running = false;
    // The newest event that came in while the callback was running; a later one overwrites it.
    std::optional<RtdbSignalEvent> pending;
    bool disposed = false;
};

// One event-stream read. The reader thread owns a reference; the channel drops its own on close.
struct RtdbSignalsService::ConexionSse {
    explicit ConexionSse(QObject* contexto) : entrega(contexto) {}

    platform::CancelToken cancel;
    platform::CallbackDelivery entrega;
    // Set by the response timer before it cancels, so the reader can tell a timeout from a
    // deliberate close. Atomic because the service's side writes it and the reader thread reads
    // it.
    std::atomic<bool> vencida{false};
    bool abierta = false;
    std::unique_ptr<core::Temporizador> limite;
};

// One watched path with its subscribers and at most one open transport, `sdk` or `sse`. Long-lived
// closures hold it weakly, so taking it out of its table lets it go.
struct RtdbSignalsService::Canal {
    std::string path;
    bool empleado = false;
    std::vector<std::shared_ptr<Suscriptor>> suscriptores;
    core::Subscription sdk;
    std::shared_ptr<ConexionSse> sse;
    std::unique_ptr<core::Temporizador> reintento;
    // Retries scheduled since the last SDK value or the first bytes of a stream. It selects the
    // next delay and, above zero, makes the stream reader force a new token.
    int retryCount = 0;
    // True once a first value has been taken as the baseline. It survives reconnections, so a
    // change missed while the line was down is compared with `lastTs` and still delivered.
    bool primed = false;
    std::optional<qint64> lastTs;
    bool closed = false;
    // The node as the event stream built it, frame by frame at each frame's path.
    Json nodo;
};

namespace {

// Created once and never deleted, so a detached reader that ends during process shutdown still
// finds a live mutex and counter.
Lectores& lectores() {
    static auto* instancia = new Lectores;
    return *instancia;
}

} // namespace

RtdbSignalsService::RtdbSignalsService(std::shared_ptr<platform::RealtimeDatabase> database, QObject* parent)
    : RtdbSignalsService(std::move(database), Opciones{}, parent) {}

RtdbSignalsService::RtdbSignalsService(std::shared_ptr<platform::RealtimeDatabase> database, Opciones opciones,
                                       QObject* parent)
    : QObject(parent), _database(std::move(database)), _opciones(std::move(opciones)) {
    if (!_opciones.azar) {
        // `bounded` excludes its upper limit, so the + 1 makes `maximo` itself possible; a
        // `maximo` of 0 always gives 0.
        _opciones.azar = [](int maximo) { return static_cast<int>(QRandomGenerator::global()->bounded(maximo + 1)); };
    }
    if (!_opciones.temporizadores) {
        _opciones.temporizadores = core::temporizadorQt;
    }
    vigilarConexion();
}

// The order matters. The alive flag falls first, so subscription handles released from now on
// leave the service's tables alone. Then the channels close, pending token refreshes are waited
// for in full, and the readers get a short grace period.
RtdbSignalsService::~RtdbSignalsService() {
    *_vivo = false;
    _conectado.reset();
    for (auto* tabla : {&_canales, &_canalesEmpleado}) {
        auto canales = std::move(*tabla);
        tabla->clear();
        for (auto& [path, canal] : canales) {
            cerrarCanal(canal);
        }
    }
    if (auto* refrescos = findChild<QThreadPool*>(kRefrescos, Qt::FindDirectChildrenOnly)) {
        refrescos->waitForDone();
        core::recibirTraspaso();
    }
    auto& l = lectores();
    std::unique_lock lock(l.mutex);
    // The count covers the readers of every service in the process. After 250 ms the wait gives
    // up, and a reader still blocked ends later on its own.
    l.fin.wait_for(lock, std::chrono::milliseconds(250), [&] { return l.activos == 0; });
}

// Adapts a callback that is done when it returns by handing back an already finished future. If it
// throws, the exception goes through to `sonar`, which logs it.
RtdbSignalsService::SignalCallback
RtdbSignalsService::alInstante(std::function<void(const RtdbSignalEvent&)> callback) {
    return [callback = std::move(callback)](const RtdbSignalEvent& evento) {
        callback(evento);
        return QtFuture::makeReadyFuture();
    };
}

std::chrono::milliseconds RtdbSignalsService::retryDelay(int fallos) const {
    // Counts past the table reuse its last entry: 0, 1 and 2 pick the three delays in turn, and 7
    // picks the third again.
    return _opciones.reintentos[static_cast<std::size_t>(std::clamp(fallos, 0, 2))];
}

void RtdbSignalsService::vigilarConexion() {
    if (!_database || _forceSse) {
        return;
    }
    try {
        platform::ListenOptions opciones;
        opciones.context = this;
        _conectado = _database->listen(
            platform::RealtimeDatabase::kConnectedPath,
            [this](const Json& valor) {
                if (valor.is_boolean() && valor.get<bool>()) {
                    // Only a return after a loss counts as a reconnection. The sequence false,
                    // true, false, true notifies once, at the second true; the initial false
                    // changes nothing.
                    const bool volvio = _hasConnectedOnce && _lostSinceConnected;
                    _hasConnectedOnce = true;
                    _lostSinceConnected = false;
                    setLiveConnected(true);
                    if (volvio) {
                        notificarReconexion();
                    }
                } else if (_hasConnectedOnce) {
                    _lostSinceConnected = true;
                    setLiveConnected(false);
                }
            },
            {}, opciones);
    } catch (const std::exception& error) {
        log(QStringLiteral(".info/connected no disponible (%1), usando SSE.").arg(texto(error)));
        _forceSse = true;
    }
}

void RtdbSignalsService::attachLifecycle(platform::AppLifecycle* lifecycle) {
    // Without dropping the earlier connection, attaching the same lifecycle twice would notify the
    // listeners twice per resume.
    if (_lifecycle) {
        disconnect(_lifecycle, nullptr, this, nullptr);
    }
    _lifecycle = lifecycle;
    if (_lifecycle) {
        connect(_lifecycle, &platform::AppLifecycle::resumed, this, &RtdbSignalsService::notificarReconexion);
    }
}

void RtdbSignalsService::setLiveConnected(bool live) {
    if (live != _liveConnected) {
        _liveConnected = live;
        emit liveConnectedChanged(live);
    }
}

core::Subscription RtdbSignalsService::addReconnectListener(std::function<void()> callback) {
    const quint64 id = ++_contador;
    _reconexion.emplace(id, std::move(callback));
    // The handle may outlive the service, so it looks at the alive flag through a weak pointer
    // before it touches the map.
    return core::Subscription([this, vivo = std::weak_ptr<bool>(_vivo), id] {
        if (const auto v = vivo.lock(); v && *v) {
            _reconexion.erase(id);
        }
    });
}

void RtdbSignalsService::notificarReconexion() {
    // Callbacks may add or remove listeners, so the loop walks a copy. The lookup in the live map
    // skips a listener that an earlier callback has just removed; one added meanwhile waits for
    // the next round.
    const auto copia = _reconexion;
    for (const auto& [id, callback] : copia) {
        if (!_reconexion.contains(id)) {
            continue;
        }
        try {
            callback();
        } catch (const std::exception& error) {
            log(QStringLiteral("Error en callback de reconexión: %1").arg(texto(error)));
        }
    }
}

std::shared_ptr<RtdbSignalsService::Canal> RtdbSignalsService::canalPara(const std::string& path, bool empleado) {
    auto& tabla = empleado ? _canalesEmpleado : _canales;
    if (const auto it = tabla.find(path); it != tabla.end()) {
        return it->second;
    }
    auto canal = std::make_shared<Canal>();
    canal->path = path;
    canal->empleado = empleado;
    canal->reintento = _opciones.temporizadores();
    tabla.emplace(path, canal);
    abrir(canal, _generacion);
    return canal;
}

// A new path creates and opens a channel. A path already watched only gains a subscriber, which
// hears about the next change and is not given the current value.
core::Subscription RtdbSignalsService::subscribeSignal(const QString& path, SignalCallback callback) {
    auto suscriptor = std::make_shared<Suscriptor>();
    suscriptor->id = ++_contador;
    suscriptor->callback = std::move(callback);
    suscriptor->debounce = _opciones.temporizadores();
    const std::string clave = path.toStdString();
    const bool nuevo = !_canales.contains(clave);
    std::shared_ptr<Canal> canal;
    if (nuevo) {
        // Added before opening, so a value delivered at once finds its subscriber.
        canal = std::make_shared<Canal>();
        canal->path = clave;
        canal->reintento = _opciones.temporizadores();
        canal->suscriptores.push_back(suscriptor);
        _canales.emplace(clave, canal);
        abrir(canal, _generacion);
    } else {
        canal = _canales.at(clave);
        canal->suscriptores.push_back(suscriptor);
    }
    return cancelacion(_canales, canal, suscriptor);
}

core::Subscription RtdbSignalsService::subscribeEmpleadoEstado(const QString& idNegocio, const QString& idEmpleado,
                                                               std::function<void(bool activo)> callback) {
    // With either id empty there is no node to watch: the caller gets an empty handle and the
    // callback is never called.
    if (idNegocio.isEmpty() || idEmpleado.isEmpty()) {
        return {};
    }
    auto suscriptor = std::make_shared<Suscriptor>();
    suscriptor->id = ++_contador;
    suscriptor->empleado = std::move(callback);
    // Serves both as the key in the table and as the path listened to.
    const std::string clave = "negocios/" + idNegocio.toStdString() + "/empleados_estado/" + idEmpleado.toStdString();
    std::shared_ptr<Canal> canal;
    if (const auto it = _canalesEmpleado.find(clave); it != _canalesEmpleado.end()) {
        canal = it->second;
        canal->suscriptores.push_back(suscriptor);
    } else {
        canal = std::make_shared<Canal>();
        canal->path = clave;
        canal->empleado = true;
        canal->reintento = _opciones.temporizadores();
        canal->suscriptores.push_back(suscriptor);
        _canalesEmpleado.emplace(clave, canal);
        abrir(canal, _generacion);
    }
    return cancelacion(_canalesEmpleado, canal, suscriptor);
}

// The handle that drops one subscriber; the last one out closes its channel. Safe after the service is gone.
core::Subscription RtdbSignalsService::cancelacion(std::map<std::string, std::shared_ptr<Canal>>& canales,
                                                   const std::shared_ptr<Canal>& canal,
                                                   const std::shared_ptr<Suscriptor>& suscriptor) {
    return core::Subscription(
        [this, &canales, vivo = std::weak_ptr<bool>(_vivo), debil = std::weak_ptr<Canal>(canal), suscriptor] {
            // Done first and whether or not the service still exists: a timer or a finishing
            // callback that still reaches this subscriber checks `disposed` and stops.
            suscriptor->disposed = true;
            suscriptor->pending.reset();
            if (suscriptor->debounce) {
                suscriptor->debounce->detener();
            }
            const auto v = vivo.lock();
            const auto canal = debil.lock();
            // `this` and `canales` belong to the service and are used only past this point. The
            // `closed` test also matters after a business switch: a new channel may then sit under
            // the same path, and the erase below would remove it.
            if (!v || !*v || !canal || canal->closed) {
                return;
            }
            std::erase(canal->suscriptores, suscriptor);
            if (canal->suscriptores.empty()) {
                canales.erase(canal->path);
                cerrarCanal(canal);
            }
        });
}

// Subscribers are not carried over. Their channels are closed, and whoever still needs signals
// subscribes again; `negocioSwitched` is emitted last, when the tables are empty and ready for
// that.
void RtdbSignalsService::switchNegocio(const std::optional<QString>& idNegocio) {
    // Raised before anything closes, so callbacks and retries that carry the earlier number fail
    // `vigente`.
    ++_generacion;
    for (auto* tabla : {&_canales, &_canalesEmpleado}) {
        // The table is emptied before the channels close, so whatever runs during the close finds
        // no entry left to change.
        auto canales = std::move(*tabla);
        tabla->clear();
        for (auto& [path, canal] : canales) {
            cerrarCanal(canal);
        }
    }
    if (idNegocio && !idNegocio->isEmpty()) {
        refrescarToken();
    }
    // Set and emitted without comparing, so listeners hear of it even if the state was already
    // live. The new business counts as connected until a transport says otherwise.
    _liveConnected = true;
    emit liveConnectedChanged(true);
    emit negocioSwitched();
}

void RtdbSignalsService::refrescarToken() {
    if (!_opciones.idToken) {
        return;
    }
    // Not waited for here: a slow token service must not hold the switch up. It runs on a pool of this service's
    // own, which waits for it when the service goes (the token function is its owner's).
    auto* refrescos = findChild<QThreadPool*>(kRefrescos, Qt::FindDirectChildrenOnly);
    if (refrescos == nullptr) {
        refrescos = new QThreadPool(this);
        refrescos->setObjectName(kRefrescos);
    }
    core::enHilos(refrescos, [idToken = _opciones.idToken] {
        try {
            // The returned token is dropped, since each stream reader asks for its own when it
            // connects. A failure is only logged and does not undo the switch.
            idToken(true);
        } catch (const std::exception& error) {
            log(QStringLiteral("No se pudo refrescar el token: %1").arg(texto(error)));
        }
        // What the token function touched is handed back to the service's wait for it.
        const auto fin = core::traspaso();
    });
}

// The test that delayed work passes before it acts. The channel may be null, because callers pass
// what they got from a weak pointer that can have expired.
bool RtdbSignalsService::vigente(const std::shared_ptr<Canal>& canal, quint64 generacion) const {
    return canal && !canal->closed && *_vivo && generacion == _generacion;
}

// Stops the transport and a planned retry but keeps the channel and its subscribers, so it also
// serves as the first step of reopening. With nothing open it has no effect.
void RtdbSignalsService::cerrarTransporte(Canal& canal) {
    if (canal.reintento) {
        canal.reintento->detener();
    }
    canal.sdk.reset();
    if (canal.sse) {
        // Delivery closes before the request is cancelled, so what the reader posts on its way out
        // is not taken for a new failure.
        canal.sse->entrega.close();
        // The timer goes here, on its own thread: the reader thread may hold the connection's last reference, and
        // it ends after this service and its clock went.
        if (canal.sse->limite) {
            canal.sse->limite->detener();
            canal.sse->limite.reset();
        }
        canal.sse->cancel.cancel();
        canal.sse.reset();
    }
}

// Final, unlike `cerrarTransporte`: `closed` makes `vigente` fail for good. Subscribers are marked
// one by one because their handles keep them alive after the channel. Callers take the channel out
// of its table first.
void RtdbSignalsService::cerrarCanal(const std::shared_ptr<Canal>& canal) {
    canal->closed = true;
    for (auto& suscriptor : canal->suscriptores) {
        suscriptor->disposed = true;
        suscriptor->pending.reset();
        if (suscriptor->debounce) {
            suscriptor->debounce->detener();
        }
    }
    canal->suscriptores.clear();
    cerrarTransporte(*canal);
}

void RtdbSignalsService::abrir(const std::shared_ptr<Canal>& canal, quint64 generacion) {
    if (!vigente(canal, generacion)) {
        return;
    }
    cerrarTransporte(*canal);
    if (_database && !_forceSse) {
        try {
            platform::ListenOptions opciones;
            opciones.context = this;
            // Weak because the channel owns the subscription that holds these lambdas; a strong
            // reference would keep both alive in a cycle.
            std::weak_ptr<Canal> debil = canal;
            canal->sdk = _database->listen(
                canal->path,
                [this, debil, generacion](const Json& valor) {
                    const auto c = debil.lock();
                    if (!vigente(c, generacion)) {
                        return;
                    }
                    c->retryCount = 0;
                    setLiveConnected(true);
                    alValor(c, valor);
                },
                [this, debil, generacion](const std::string& motivo) {
                    const auto c = debil.lock();
                    if (!vigente(c, generacion)) {
                        return;
                    }
                    const QString error = QString::fromStdString(motivo);
                    log(c->empleado
                            ? QStringLiteral("Error empleado_estado SDK: %1").arg(error)
                            : QStringLiteral("onError SDK en %1: %2").arg(QString::fromStdString(c->path), error));
                    setLiveConnected(false);
                    // One channel's failure switches the whole service: channels opened from now
                    // on use the event stream. Those whose SDK listener still works keep it until
                    // they are reopened.
                    _forceSse = true;
                    refrescarToken();
                    // The retry goes back through `abrir`, which now finds `_forceSse` set and
                    // takes the event stream.
                    programarReintento(c, generacion);
                },
                opciones);
            return;
        } catch (const std::exception& error) {
            log(canal->empleado ? QStringLiteral("Fallback SSE para empleado_estado: %1").arg(texto(error))
                                : QStringLiteral("Fallo abriendo SDK en %1, usando SSE: %2")
                                      .arg(QString::fromStdString(canal->path), texto(error)));
            _forceSse = true;
        }
    }
    // Reached without a database, after an earlier SDK failure, or when `listen` has just thrown.
    abrirSse(canal, generacion, false);
}

void RtdbSignalsService::abrirSse(const std::shared_ptr<Canal>& canal, quint64 generacion, bool forzarToken) {
    if (!vigente(canal, generacion)) {
        return;
    }
    // Without a client, an address or a token source there is nothing to connect with. The channel
    // stays open and keeps scheduling retries.
    if (!_opciones.http || _opciones.databaseUrl.empty() || !_opciones.idToken) {
        programarReintento(canal, generacion);
        return;
    }
    cerrarTransporte(*canal);
    auto conexion = std::make_shared<ConexionSse>(this);
    canal->sse = conexion;
    // The node starts empty, so that changes from the new stream are not merged into what the old
    // one left.
    canal->nodo = Json();
    std::weak_ptr<Canal> debil = canal;
    const QString path = QString::fromStdString(canal->path);

    conexion->limite = _opciones.temporizadores();
    // Limits only the wait for the first bytes; after that the request's idle limit takes over.
    // The connection owns this timer, so the timer holds it weakly.
    conexion->limite->iniciar(_opciones.limiteRespuesta, false, [debilConexion = std::weak_ptr(conexion)] {
        const auto conexion = debilConexion.lock();
        if (conexion && !conexion->abierta) {
            conexion->vencida = true;
            conexion->cancel.cancel();
        }
    });

    // What the reader thread hands back, run here only while this connection is still the channel's.
    auto enCanal = [this, debil, generacion, conexion](auto accion) {
        conexion->entrega.post([this, debil, generacion, conexion, accion = std::move(accion)]() mutable {
            const auto c = debil.lock();
            // `vigente` alone is not enough: after a reconnection the channel is still current,
            // but actions queued by its earlier stream are not.
            if (!vigente(c, generacion) || c->sse != conexion) {
                return;
            }
            accion(c);
        });
    };
    auto reintentar = [this, generacion](const std::shared_ptr<Canal>& c) { programarReintento(c, generacion); };
    // The first attempt takes the token at hand; an attempt after a failure asks for a new one,
    // since an expired token may have been the cause.
    const bool forzar = forzarToken || canal->retryCount > 0;
    const bool empleado = canal->empleado;

    auto& l = lectores();
    {
        std::lock_guard lock(l.mutex);
        // Counted before the thread exists. Counted inside it, a destructor could see 0 while a
        // reader is about to start.
        ++l.activos;
    }
    // The read blocks for as long as the stream lives, so the thread is detached, and the reader
    // count takes the place of a join. Everything it reports goes through `enCanal`.
    std::thread([http = _opciones.http, idToken = _opciones.idToken, url = _opciones.databaseUrl, conexion, enCanal,
                 reintentar, forzar, empleado, path, ruta = canal->path, this] {
        // Lowers the count on every way out, early returns included. Being declared first, it is
        // destroyed after the thread function's other locals.
        struct Salida {
            ~Salida() {
                auto& l = lectores();
                std::lock_guard lock(l.mutex);
                --l.activos;
                l.fin.notify_all();
            }
        } salida;
        std::optional<std::string> token;
        try {
            token = idToken(forzar);
        } catch (const std::exception&) {
            token.reset();
        }
        // A token source that throws, returns nothing or returns an empty text leads to the same
        // quiet retry, without a log line.
        if (!token || token->empty()) {
            enCanal([reintentar](const std::shared_ptr<Canal>& c) { reintentar(c); });
            return;
        }
        platform::HttpRequest request;
        // The token is percent-encoded because it goes into the query, where characters such as
        // "&" or "+" would change its meaning.
        request.url =
            platform::withoutTrailingSlash(url) + "/" + ruta + ".json?auth=" + platform::percentEncode(*token);
        request.setHeader("Accept", "text/event-stream");
        request.setHeader("Cache-Control", "no-cache");
        // A stream is meant to stay open, so no total time is set; 60000 ms without data is the
        // limit instead.
        request.timeout = std::chrono::milliseconds::zero();
        request.idleTimeout = std::chrono::milliseconds(60000);
        request.followRedirects = true;
        request.cancel = conexion->cancel;
        platform::EventStreamParser parser;
        bool primeros = false;
        try {
            const auto respuesta = http->stream(request, [&](std::string_view bytes) {
                // The first bytes, even part of a frame, show that the server answers: the
                // response timer stops and the failure count starts over.
                if (!primeros) {
                    primeros = true;
                    enCanal([this, conexion](const std::shared_ptr<Canal>& c) {
                        conexion->abierta = true;
                        if (conexion->limite) {
                            conexion->limite->detener();
                        }
                        c->retryCount = 0;
                        setLiveConnected(true);
                    });
                }
                // One chunk may complete several frames or none, so frames are posted one by one
                // in the order received.
                for (auto& evento : parser.feed(bytes)) {
                    enCanal([this, conexion, evento = std::move(evento)](const std::shared_ptr<Canal>& c) {
                        // `_generacion` is read at delivery, but it equals the reader's number
                        // because `enCanal` has just checked it.
                        alMarco(c, _generacion, conexion, evento.event, evento.data);
                    });
                }
                return true;
            });
            const int status = respuesta.status;
            // A stream that ends normally still leaves the channel without a source, so it is
            // retried, but the live state is not lowered for it.
            if (respuesta.isSuccess()) {
                enCanal([reintentar](const std::shared_ptr<Canal>& c) { reintentar(c); });
            } else if (status == 401 || status == 403) {
                enCanal([this, reintentar, status, path, empleado](const std::shared_ptr<Canal>& c) {
                    if (!empleado) {
                        log(QStringLiteral("SSE %1 rechazado (%2); refrescando token.").arg(path).arg(status));
                    }
                    setLiveConnected(false);
                    reintentar(c);
                });
            } else {
                enCanal([this, reintentar, status, path, empleado](const std::shared_ptr<Canal>& c) {
                    if (!empleado) {
                        log(QStringLiteral("SSE %1 status %2").arg(path).arg(status));
                    }
                    setLiveConnected(false);
                    reintentar(c);
                });
            }
        } catch (const std::exception& error) {
            const bool vencida = conexion->vencida;
            // A cancel that the timer did not cause comes from closing the transport and must not
            // be retried. A timeout cancels the same request, so `vencida` is what keeps it on the
            // retry path.
            if (!vencida && dynamic_cast<const platform::NetworkException*>(&error) != nullptr &&
                static_cast<const platform::NetworkException&>(error).kind() ==
                    platform::NetworkException::Kind::Cancelled) {
                return;
            }
            const QString motivo = vencida ? QStringLiteral("sin respuesta a tiempo") : texto(error);
            enCanal([this, reintentar, motivo, path, empleado, primeros](const std::shared_ptr<Canal>& c) {
                if (!empleado) {
                    log(primeros ? QStringLiteral("Error stream SSE %1: %2").arg(path, motivo)
                                 : QStringLiteral("Excepción conectando SSE %1: %2").arg(path, motivo));
                }
                setLiveConnected(false);
                reintentar(c);
            });
        }
    }).detach();
}

// Handles one stream frame: a keep-alive confirms the line, a revocation reopens it, and put or
// patch updates the channel's node and passes the whole node on. Other events are ignored.
void RtdbSignalsService::alMarco(const std::shared_ptr<Canal>& canal, quint64 generacion,
                                 const std::shared_ptr<ConexionSse>& conexion, const std::string& evento,
                                 const std::string& datos) {
    const QString path = QString::fromStdString(canal->path);
    if (evento == "keep-alive") {
        if (!canal->empleado) {
            setLiveConnected(true);
        }
        return;
    }
    if (evento == "auth_revoked" || evento == "cancel") {
        if (!canal->empleado) {
            log(QStringLiteral("SSE evento \"%1\" en %2; renovando token y reconectando.")
                    .arg(QString::fromStdString(evento), path));
        }
        setLiveConnected(false);
        (void)conexion;
        // Reopens at once with a forced token, without a retry delay. Frames of the old stream
        // still in the queue are dropped, because the channel then holds another connection.
        abrirSse(canal, generacion, true);
        return;
    }
    if (evento != "put" && evento != "patch") {
        return;
    }
    // Parsing is asked not to throw: broken JSON comes back as discarded, and the frame is dropped
    // with the node unchanged.
    const auto marco = Json::parse(datos, nullptr, false);
    if (marco.is_discarded()) {
        if (!canal->empleado) {
            log(QStringLiteral("Error parseando SSE JSON (%1): %2").arg(path, QString::fromStdString(datos)));
        }
        return;
    }
    if (!marco.is_object()) {
        return;
    }
    // A frame names where its data goes: a child's change is applied under that child, not read as the node.
    const auto ruta = marco.find("path");
    // A missing path, or one that is not a text, stands for the root of the node.
    const auto en =
        platform::splitRealtimePath(ruta != marco.end() && ruta->is_string() ? ruta->get<std::string>() : "/");
    const auto datosMarco = marco.find("data");
    const Json dato = datosMarco != marco.end() ? *datosMarco : Json();
    try {
        platform::applyRealtimeEvent(canal->nodo, evento, en, dato);
        // Subscribers need the node, not the fragment. With {"ts":5,"id":"a"} held, a put of 6 at
        // "/ts" passes on {"ts":6,"id":"a"}.
        alValor(canal, canal->nodo);
    } catch (const std::exception& error) {
        if (!canal->empleado) {
            log(QStringLiteral("Error parseando SSE JSON (%1): %2").arg(path, texto(error)));
        }
    }
}

void RtdbSignalsService::alValor(const std::shared_ptr<Canal>& canal, const Json& valor) {
    if (canal->empleado) {
        // A missing node says nothing about the employee, so it is ignored; `fromDynamic` would
        // turn null into inactive.
        if (valor.is_null()) {
            return;
        }
        const auto evento = RtdbEmpleadoEstadoEvent::fromDynamic(valor);
        // A callback may cancel subscriptions, which edits the channel's own list, so the loop
        // walks a copy and checks `disposed` at each turn.
        const auto copia = canal->suscriptores;
        for (const auto& suscriptor : copia) {
            if (!suscriptor->disposed && suscriptor->empleado) {
                suscriptor->empleado(evento.activo);
            }
        }
        return;
    }
    if (!canal->primed) {
        // The first value is the state found on subscribing, not a change, so only its "ts" is
        // remembered. An empty node counts as that first value too, which lets the first signal
        // written later go through.
        canal->primed = true;
        if (valor.is_object()) {
            if (const auto ts = valor.find("ts"); ts != valor.end() && ts->is_number()) {
                canal->lastTs = ts->is_number_float() ? static_cast<qint64>(ts->get<double>()) : ts->get<qint64>();
            }
        }
        return;
    }
    if (valor.is_null()) {
        return;
    }
    RtdbSignalEvent evento;
    try {
        evento = RtdbSignalEvent::fromDynamic(valor);
    } catch (const std::exception& error) {
        log(QStringLiteral("Error parseando SSE JSON (%1): %2").arg(QString::fromStdString(canal->path), texto(error)));
        return;
    }
    if (evento.ts > 0) {
        // An equal "ts" is the same signal again, for instance after a reconnection. A different
        // one passes even if it is older: with 100 remembered, 100 is dropped and 90 is delivered.
        // Events without a positive "ts" are not filtered.
        if (canal->lastTs == evento.ts) {
            return;
        }
        canal->lastTs = evento.ts;
    }
    const auto copia = canal->suscriptores;
    for (const auto& suscriptor : copia) {
        if (suscriptor->disposed) {
            continue;
        }
        // The random part spreads reactions to the same signal. With a debounce of 300 ms and a
        // jitter limit of 200, the wait lies between 300 and 500 ms; a negative limit counts as 0.
        const auto espera =
            _opciones.debounce + std::chrono::milliseconds(_opciones.azar(std::max(0, _opciones.jitterMaximo)));
        // The timer is the subscriber's own: a strong reference in its callback would keep the subscriber (and
        // whatever its callback holds) alive for ever.
        suscriptor->debounce->iniciar(espera, false, [this, debil = std::weak_ptr(suscriptor), evento] {
            if (const auto vivo = debil.lock(); vivo && !vivo->disposed) {
                sonar(vivo, evento);
            }
        });
    }
}

// Runs the callback, never twice at once for one subscriber. If events 2 and 3 arrive while 1 is
// being handled, the callback runs for 1 and then for 3 only.
void RtdbSignalsService::sonar(const std::shared_ptr<Suscriptor>& suscriptor, const RtdbSignalEvent& evento) {
    if (suscriptor->disposed) {
        return;
    }
    if (suscriptor->running) {
        suscriptor->pending = evento;
        return;
    }
    suscriptor->running = true;
    QFuture<void> reaccion;
    try {
        reaccion = suscriptor->callback(evento);
    } catch (const std::exception& error) {
        log(QStringLiteral("Error procesando señal %1: %2").arg(evento.id, texto(error)));
        // An exception thrown straight from the callback is turned into a finished future, so it
        // takes the normal way through `terminar` and `running` is cleared.
        reaccion = QtFuture::makeReadyFuture();
    }
    auto terminar = [this, suscriptor, id = evento.id](std::optional<QString> fallo) {
        if (fallo) {
            log(QStringLiteral("Error procesando señal %1: %2").arg(id, *fallo));
        }
        // Cleared before the next call, or `sonar` would park the waiting event again. `pending`
        // is emptied as well, since the next run may need to fill it.
        suscriptor->running = false;
        if (suscriptor->pending && !suscriptor->disposed) {
            const auto siguiente = *suscriptor->pending;
            suscriptor->pending.reset();
            sonar(suscriptor, siguiente);
        }
    };
    auto* watcher = new QFutureWatcher<void>(this);
    // Connected before the future is set, so that one which is already finished is not missed.
    connect(watcher, &QFutureWatcher<void>::finished, this, [watcher, terminar] {
        watcher->deleteLater();
        std::optional<QString> fallo;
        try {
            // The future is done, so this does not block; it rethrows the exception the future
            // carries, which is how a failure inside the reaction gets logged.
            watcher->waitForFinished();
        } catch (const std::exception& error) {
            fallo = QString::fromUtf8(error.what());
        }
        terminar(fallo);
    });
    watcher->setFuture(reaccion);
}

void RtdbSignalsService::programarReintento(const std::shared_ptr<Canal>& canal, quint64 generacion) {
    if (!vigente(canal, generacion)) {
        return;
    }
    canal->reintento->detener();
    // Read before the count goes up: the first failure waits `retryDelay(0)`, the second
    // `retryDelay(1)`, and the third and later ones `retryDelay(2)`.
    const auto espera = retryDelay(canal->retryCount);
    ++canal->retryCount;
    emit retryScheduled(QString::fromStdString(canal->path), espera);
    std::weak_ptr<Canal> debil = canal;
    canal->reintento->iniciar(espera, false, [this, debil, generacion] {
        const auto c = debil.lock();
        // The channel may have been closed, or the business switched, during the wait.
        if (vigente(c, generacion)) {
            abrir(c, generacion);
        }
    });
}

} // namespace korvel::data
