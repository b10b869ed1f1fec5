/*
 * Merges the kitchen tickets of one business from the realtime database and the local network into
 * one map and hands the listeners the whole sorted list. Raw values are compared on the database
 * listener's thread; the changes are queued to the feed's thread, where aplicar updates the map
 * and restarts the debounce timer, and emitir sorts and delivers when it fires. The first listener
 * starts both sources and the last one to leave stops them. A generation number, raised at every
 * start and stop, makes work queued by an earlier run fall away.
 */
#include "app/data/datasources/remote/kds_feed.h"

#include "app/core/utils/traspaso.h"
#include "app/data/datasources/remote/kds_red_local.h"
#include "app/data/models/kds/kds_ticket_payload.h"
#include "app/platform/realtime/realtime_database.h"

#include <QDebug>
#include <QThread>

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace korvel::data {

using core::json::Json;

// Sorts pointers into the hash and copies the tickets once at the end, so the sort moves no whole
// tickets. The pointers hold because the hash is not changed meanwhile.
std::vector<domain::TicketKds> ordenarPorCreacion(const QHash<QString, domain::TicketKds>& tickets) {
    std::vector<const domain::TicketKds*> orden;
    orden.reserve(tickets.size());
    for (auto it = tickets.cbegin(); it != tickets.cend(); ++it) {
        orden.push_back(&it.value());
    }
    std::stable_sort(orden.begin(), orden.end(),
                     [](const auto* a, const auto* b) { return a->createdAt < b->createdAt; });
    std::vector<domain::TicketKds> lista;
    lista.reserve(orden.size());
    for (const auto* ticket : orden) {
        lista.push_back(*ticket);
    }
    return lista;
}

// The first-level children last seen by one listening run, kept on the listener's thread: each new value is
// compared child by child, and only the children that changed are read and handed to the feed.
struct KdsFeed::Lectura {
    std::unordered_map<std::string, Json> hijos;

    // Compares a whole value with the previous one. With a and b remembered, a value holding the
    // same a and a new c gives c parsed and b with nothing. A value that is not an object, such as
    // null for an emptied node, reports every remembered child as gone.
    std::vector<Cambio> cambios(const Json& valor) {
        std::vector<Cambio> lista;
        std::unordered_map<std::string, Json> nuevos;
        if (valor.is_object()) {
            nuevos.reserve(valor.size());
            for (const auto& [clave, hijo] : valor.items()) {
                const auto anterior = hijos.find(clave);
                if (anterior == hijos.end() || anterior->second != hijo) {
                    const QString key = QString::fromStdString(clave);
                    lista.emplace_back(key, KdsTicketPayload::parseSingleTicket(key, hijo));
                }
                // The raw child is remembered even when it did not parse, so the same unreadable
                // record is not parsed again until it changes.
                nuevos.emplace(clave, hijo);
            }
        }
        for (const auto& [clave, hijo] : hijos) {
            if (!nuevos.contains(clave)) {
                lista.emplace_back(QString::fromStdString(clave), std::nullopt);
            }
        }
        hijos = std::move(nuevos);
        return lista;
    }
};

KdsFeed::KdsFeed(std::shared_ptr<platform::RealtimeDatabase> database, QString idNegocio, Opciones opciones,
                 std::shared_ptr<KdsRedLocal> redLocal, QObject* parent)
    : QObject(parent), _database(std::move(database)), _idNegocio(std::move(idNegocio)), _opciones(std::move(opciones)),
      _redLocal(std::move(redLocal)) {
    _emision = _opciones.temporizadores();
    _primera = _opciones.temporizadores();
}

KdsFeed::~KdsFeed() {
    detener();
}

// A late listener gets its first list through the event queue, after this call has returned its
// handle; the id is looked up again then because the handle may already be gone. If the stream
// runs but has emitted nothing yet, the listener waits for the next list.
core::Subscription KdsFeed::escuchar(OnData onData, OnError onError) {
    const int id = ++_siguienteId;
    _oyentes.emplace(id, Oyente{std::move(onData), std::move(onError)});
    if (!_activo) {
        iniciar();
    } else if (_ultima) {
        QPointer<KdsFeed> guard(this);
        const auto lista = *_ultima;
        QMetaObject::invokeMethod(
            this,
            [guard, id, lista] {
                if (guard && guard->_oyentes.contains(id) && guard->_oyentes.at(id).onData) {
                    guard->_oyentes.at(id).onData(lista);
                }
            },
            Qt::QueuedConnection);
    }
    QPointer<KdsFeed> guard(this);
    // The handle holds a weak pointer, so it may outlive the feed; releasing it then does nothing.
    return core::Subscription([guard, id] {
        if (guard) {
            guard->quitar(id);
        }
    });
}

void KdsFeed::quitar(int id) {
    _oyentes.erase(id);
    if (_oyentes.empty()) {
        detener();
    }
}

void KdsFeed::iniciar() {
    if (_activo) {
        return;
    }
    _activo = true;
    // Tickets deleted while the feed was stopped would never be reported as removed, since the new
    // run compares its first value with nothing. The map therefore starts empty too.
    _tickets.clear();
    _ultima.reset();
    const int generacion = ++_generacion;
    // An empty node yields no changes and so never reaches aplicar. This timer is what gives an
    // empty kitchen its list; the first ticket from either source stops it.
    _primera->iniciar(_opciones.primeraEmision, false, [this] {
        if (_activo && _tickets.isEmpty()) {
            _ultima = std::vector<domain::TicketKds>{};
            for (const auto& [id, oyente] : std::map(_oyentes)) {
                if (oyente.onData) {
                    oyente.onData({});
                }
            }
        }
    });
    if (_database) {
        QPointer<KdsFeed> guard(this);
        auto lectura = std::make_shared<Lectura>();
        platform::ListenOptions opciones;
        opciones.retryDelays = _opciones.reintentos;
        _escucha = _database->listen(
            "negocios/" + _idNegocio.toStdString() + "/kds",
            // The listener's own thread: compare and read there, hand only the changes to the feed.
            [guard, lectura, generacion](const Json& valor) {
                auto cambios = lectura->cambios(valor);
                if (cambios.empty()) {
                    return;
                }
                QMetaObject::invokeMethod(
                    guard.data(),
                    [guard, generacion, cambios = std::move(cambios)]() mutable {
                        if (guard) {
                            guard->aplicar(generacion, std::move(cambios));
                        }
                    },
                    Qt::QueuedConnection);
            },
            [guard, generacion](const std::string& motivo) {
                QMetaObject::invokeMethod(
                    guard.data(),
                    [guard, generacion, motivo] {
                        if (guard) {
                            guard->fallo(generacion, QString::fromStdString(motivo));
                        }
                    },
                    Qt::QueuedConnection);
            },
            opciones);
    }
    if (!_redLocal) {
        return;
    }
    // The local tickets held right now are taken at the start. The business is asked again for
    // every later batch, because the batch is handled after a hop between threads.
    if (_redLocal->sirveNegocio(_idNegocio)) {
        agregarDeRed(_redLocal->currentKdsTickets());
    }
    QPointer<KdsFeed> guard(this);
    _escuchaRed = _redLocal->kdsTicketsStream([guard, generacion](const std::vector<domain::TicketKds>& tickets) {
        // The tickets come on the network's thread.
        core::enHiloDe(guard.data(), [guard, generacion, tickets] {
            if (guard && guard->_activo && guard->_generacion == generacion && guard->_redLocal &&
                guard->_redLocal->sirveNegocio(guard->_idNegocio)) {
                guard->agregarDeRed(tickets);
            }
        });
    });
}

void KdsFeed::detener() {
    _activo = false;
    // Work already queued carries the old number. If run 1 stops, the number becomes 2 and the
    // next start makes it 3, so a late change marked 1 is dropped.
    ++_generacion;
    if (_emision) {
        _emision->detener();
    }
    if (_primera) {
        _primera->detener();
    }
    _escucha.reset();
    _escuchaRed.reset();
}

void KdsFeed::aplicar(int generacion, std::vector<Cambio> cambios) {
    if (!_activo || generacion != _generacion) {
        return;
    }
    bool cambio = false;
    for (auto& [key, ticket] : cambios) {
        if (key.isEmpty()) {
            continue;
        }
        // Both sources share the map, so a removal in the database also takes out a ticket that
        // the local network added under the same key.
        if (ticket) {
            _tickets.insert(key, std::move(*ticket));
            cambio = true;
        } else if (_tickets.remove(key) > 0) {
            cambio = true;
        } else {
            // A child that does not read is dropped; a removal of an unknown key changes nothing.
        }
    }
    if (cambio) {
        _primera->detener();
        programarEmision();
    }
}

// A ticket with a known key replaces the stored one, so the last source to speak wins. An empty
// batch returns early and leaves the first-list timer running.
void KdsFeed::agregarDeRed(const std::vector<domain::TicketKds>& tickets) {
    if (tickets.empty()) {
        return;
    }
    for (const auto& ticket : tickets) {
        _tickets.insert(ticket.key, ticket);
    }
    _primera->detener();
    programarEmision();
}

// Reports the failure but keeps the tickets and the last list, so listeners can go on showing what
// they have. A stop raises the generation, so the number alone tells whether the run is still
// current.
void KdsFeed::fallo(int generacion, const QString& motivo) {
    if (generacion != _generacion) {
        return;
    }
    qWarning().noquote() << QStringLiteral("[KDS] Error en listener incremental (%1): %2").arg(_idNegocio, motivo);
    for (const auto& [id, oyente] : std::map(_oyentes)) {
        if (oyente.onError) {
            oyente.onError(motivo);
        }
    }
}

void KdsFeed::programarEmision() {
    // Starting the timer again pushes the delivery back: changes at 0, 10 and 20 ms give one list
    // at about 50 ms with the default wait.
    _emision->iniciar(_opciones.debounce, false, [this] { emitir(); });
}

void KdsFeed::emitir() {
    if (!_activo) {
        return;
    }
    _ultima = ordenarPorCreacion(_tickets);
    // A copy: a callback may drop its own handle.
    for (const auto& [id, oyente] : std::map(_oyentes)) {
        // An earlier callback in this round may have removed this listener, so it is looked up
        // again. Ids are not reused, so a match is the same listener.
        if (oyente.onData && _oyentes.contains(id)) {
            oyente.onData(*_ultima);
        }
    }
}

} // namespace korvel::data
