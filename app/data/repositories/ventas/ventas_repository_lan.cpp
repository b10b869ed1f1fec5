// Construction of the sales repository and the events other terminals publish on the local network: each is
// applied to this device's copy of the order, one at a time, on a worker of its own.

#include "app/core/json/json_read.h"
#include "app/core/utils/id_derivado.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/data/models/ventas/detalle_venta_model.h"
#include "app/data/models/ventas/venta_model.h"
#include "app/data/repositories/ventas/ventas_repository_impl.h"
#include "app/data/services/lan_sync/lan_order_merge_engine.h"
#include "app/data/services/lan_sync/lan_sync_event.h"

#include <QDebug>
#include <QRandomGenerator>

#include <condition_variable>
#include <deque>
#include <thread>

namespace korvel::data {

namespace {

using core::json::Json;

// Text goes out without the quotes qWarning would put around a QString, under one prefix shared by
// the lines this file logs.
void log(const QString& linea) {
    qWarning().noquote() << QStringLiteral("[VentasRepository] ") + linea;
}

} // namespace

// Applies received events in arrival order on one thread, so two events of one order never interleave.
class VentasRepositoryImpl::TrabajadorLan {
public:
    // The thread starts inside the initializer list and may be in correr() before this constructor
    // returns, so the body stays empty: setup added there could run too late.
    explicit TrabajadorLan(VentasRepositoryImpl& repositorio)
        : _repositorio(repositorio), _hilo([this] { correr(); }) {}

    // Raises the stop flag, wakes the worker and joins it. Blocks for as long as the event in hand
    // takes; events still queued are dropped, because correr() tests the flag before the queue.
    ~TrabajadorLan() {
        {
            // Set under the mutex so the worker cannot test its condition, miss the change and
            // then sleep through the notification, which would leave join() waiting forever.
            std::lock_guard lock(_mutex);
            _parar = true;
        }
        _hay.notify_all();
        _hilo.join();
    }

    // Called from the subscription's callback. It holds the lock just for the push, so whoever
    // delivers the event never waits for a store write.
    void encolar(LanSyncEvent evento) {
        {
            std::lock_guard lock(_mutex);
            _cola.push_back(std::move(evento));
        }
        _hay.notify_all();
    }

    bool esperar(std::chrono::milliseconds limite) {
        std::unique_lock lock(_mutex);
        // An empty queue is not enough. With one event queued, correr() pops it and the queue is
        // empty while the event is still being applied; _aplicando keeps the wait going until that
        // work ends. Returns false if the limit passes with work left.
        return _vacia.wait_for(lock, limite, [this] { return _cola.empty() && !_aplicando; });
    }

private:
    void correr() {
        std::unique_lock lock(_mutex);
        while (true) {
            // The predicate covers spurious wake-ups and events pushed while the worker was busy,
            // whose notification found nobody waiting.
            _hay.wait(lock, [this] { return _parar || !_cola.empty(); });
            if (_parar) {
                return;
            }
            LanSyncEvent evento = std::move(_cola.front());
            _cola.pop_front();
            // Raised in the same locked section as the pop, so esperar() never sees an empty queue
            // with an event unaccounted for.
            _aplicando = true;
            // The lock is released while the event is applied, so encolar() can go on adding.
            // Order still holds because this is the one thread that takes events out.
            lock.unlock();
            _repositorio.aplicarEventoLanEntrante(evento);
            lock.lock();
            _aplicando = false;
            if (_cola.empty()) {
                _vacia.notify_all();
            }
        }
    }

    VentasRepositoryImpl& _repositorio;
    std::mutex _mutex;
    std::condition_variable _hay;
    std::condition_variable _vacia;
    std::deque<LanSyncEvent> _cola;
    bool _aplicando = false;
    bool _parar = false;
    // Declared last on purpose: members are initialized in declaration order, and the thread uses
    // the mutex, conditions, queue and flags as soon as it starts.
    std::thread _hilo;
};

VentasRepositoryImpl::VentasRepositoryImpl(Colaboradores colaboradores)
    : VentasRepositoryImpl(std::move(colaboradores), Tiempos{}) {}

VentasRepositoryImpl::VentasRepositoryImpl(Colaboradores colaboradores, Tiempos tiempos)
    : _c(std::move(colaboradores)), _t(tiempos), _semillaOperaciones(core::nuevoId()) {
    if (!_c.folioAleatorio) {
        // The upper bound of bounded() is exclusive, so the result runs from 1000 to 9999.
        _c.folioAleatorio = [] { return static_cast<int>(QRandomGenerator::global()->bounded(1000, 10000)); };
    }
    // Both are needed: without the stream there is nothing to apply, and without the local store
    // aplicarEventoLanEntrante would dereference a null pointer.
    if (_c.lanEventos && _c.local) {
        // Created before subscribing, since the callback keeps a raw pointer to the worker. The
        // destructor undoes the two in reverse for the same reason.
        _trabajadorLan = std::make_unique<TrabajadorLan>(*this);
        _eventosLan = _c.lanEventos->events(
            [trabajador = _trabajadorLan.get()](const LanSyncEvent& evento) { trabajador->encolar(evento); });
    }
}

VentasRepositoryImpl::~VentasRepositoryImpl() {
    // No more events, then the worker finishes the one it holds.
    _eventosLan.reset();
    _trabajadorLan.reset();
    // Copy tasks already handed to the pool finish before the members go.
    _copias->waitForDone();
}

bool VentasRepositoryImpl::esperarEventosLan(std::chrono::milliseconds limite) {
    // Without a worker nothing can be pending, so the answer is true at once.
    return !_trabajadorLan || _trabajadorLan->esperar(limite);
}

namespace {

// The order an event carries in its cache form; none when "venta" is not a map. Lines that are not maps are
// left out.
std::optional<domain::Venta> ventaDelEvento(const Json& payload) {
    const Json* venta = core::json::find(payload, "venta");
    if (venta == nullptr || !venta->is_object()) {
        return std::nullopt;
    }
    Json copia = *venta;
    std::vector<domain::DetalleVenta> lineas;
    if (const Json* detalles = core::json::find(copia, "detalles"); detalles != nullptr && detalles->is_array()) {
        for (const auto& linea : *detalles) {
            if (linea.is_object()) {
                lineas.push_back(DetalleVentaModel::fromJson(linea));
            }
        }
    }
    return VentaModel::fromJson(copia, std::move(lineas));
}

} // namespace

// Picks the change by event type and writes the result to the local store; the backend is not
// called. An event lacking the data its type needs is ignored without a log line.
void VentasRepositoryImpl::aplicarEventoLanEntrante(const LanSyncEvent& evento) {
    // The device's copy of an order: the cached sale, else the one a queued draft stands for.
    const auto local = [this](const QString& idVenta) -> std::optional<domain::Venta> {
        const auto fila = _c.local->getVentaCacheById(idVenta);
        if (!fila) {
            return std::nullopt;
        }
        // A row without a cached sale can still stand for an order, so the lookup goes on to the
        // local detail before giving up.
        if (fila->ventaJson) {
            return ventaDeFila(*fila);
        }
        if (auto detalle = _c.local->getVentaDetalleLocal(idVenta)) {
            return detalle->venta;
        }
        return std::nullopt;
    };
    try {
        switch (evento.type) {
        case LanSyncEventType::orderUpsert:
        case LanSyncEventType::orderItemsAppend:
        case LanSyncEventType::orderPaid:
        case LanSyncEventType::orderStatusChanged: {
            auto entrante = ventaDelEvento(evento.payload);
            if (!entrante) {
                return;
            }
            // An order already here is merged, own copy first and incoming second, instead of
            // being overwritten. One not known here is stored as it came.
            if (const auto propia = local(entrante->idVenta)) {
                entrante = LanOrderMergeEngine::mergeVentas(*propia, *entrante);
            }
            _c.local->saveVentaEnCache(*entrante);
            return;
        }
        case LanSyncEventType::orderItemCancel: {
            const QString idDetalle = core::json::optTextForm(evento.payload, "idDetalle").value_or(QString());
            if (idDetalle.isEmpty()) {
                return;
            }
            // The order comes from the event's entity id and the line from the payload. An order
            // this device has no copy of is left alone.
            if (const auto propia = local(evento.entityId)) {
                _c.local->saveVentaEnCache(LanOrderMergeEngine::cancelItem(*propia, idDetalle));
            }
            return;
        }
        case LanSyncEventType::mesaUpdated:
            _c.local->actualizarMesaVentaLocal(evento.entityId,
                                               core::json::optTextForm(evento.payload, "id_mesa_destino"));
            return;
        case LanSyncEventType::syncCompleted: {
            const Json* folios = core::json::find(evento.payload, "folios");
            if (folios == nullptr || !folios->is_object()) {
                return;
            }
            // The keys are sale ids and the values their folios: {"v1": 57} sets the folio of sale
            // v1. Sales without a copy here are skipped.
            for (auto it = folios->begin(); it != folios->end(); ++it) {
                const QString idVenta = QString::fromStdString(it.key());
                // The value is wrapped in a one-field object because the reader takes an object
                // and a key.
                const Json entrada = Json{{"folio", it.value()}};
                const QString folio = core::json::optTextForm(entrada, "folio").value_or(QString());
                if (auto propia = local(idVenta)) {
                    propia->folio = folio;
                    _c.local->saveVentaEnCache(*propia);
                }
            }
            return;
        }
        // Kitchen events leave the copies of the orders as they are.
        case LanSyncEventType::kdsTicketUpsert:
        case LanSyncEventType::kdsItemReady:
        case LanSyncEventType::kdsTicketDone:
            return;
        }
    } catch (const std::exception& error) {
        // Ends this event only, and the worker goes on with the next. A failure midway through the
        // folios keeps those already saved and abandons the rest.
        log(QStringLiteral("Error aplicando evento LAN (%1): %2")
                .arg(lanSyncEventTypeName(evento.type), ventas_consultas::textoDeFallo(error)));
    }
}

} // namespace korvel::data
