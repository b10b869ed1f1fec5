#include "app/presentation/providers/ticket_en_curso.h"

#include "app/data/datasources/local/ticket_en_curso_local_data_source.h"
#include "app/presentation/providers/cart/cart_carga.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QDebug>

#include <condition_variable>
#include <mutex>

namespace korvel::ui {

using core::json::Json;

namespace {

constexpr int kVersion = 1;

} // namespace

// One write at a time on the holder's own thread; a change that comes meanwhile replaces the one waiting.
struct TicketEnCurso::Escritor {
    // What a change hands over: the ticket and whose it is, or nothing to remove the record.
    struct Pendiente {
        std::optional<CartState> ticket;
        QString idNegocio;
        QString idOperador;
    };
    std::shared_ptr<data::TicketEnCursoLocalDataSource> almacen;
    std::mutex mutex;
    std::condition_variable libre;
    std::optional<Pendiente> pendiente;
    bool escribiendo = false;

    void escribirTodo() {
        std::unique_lock lock(mutex);
        while (pendiente) {
            Pendiente p = std::move(*pendiente);
            pendiente.reset();
            lock.unlock();
            try {
                if (p.ticket) {
                    almacen->guardar(QString::fromStdString(registro(*p.ticket, p.idNegocio, p.idOperador).dump()));
                } else {
                    almacen->borrar();
                }
            } catch (const std::exception& error) {
                qWarning().noquote() << QStringLiteral("[TicketEnCurso] No se pudo guardar el ticket en curso:")
                                     << QString::fromUtf8(error.what());
            }
            lock.lock();
        }
        escribiendo = false;
        libre.notify_all();
    }
};

TicketEnCurso::TicketEnCurso(Servicios servicios, QObject* parent)
    : QObject(parent), _s(std::move(servicios)), _escritor(std::make_shared<Escritor>()) {
    _escritor->almacen = _s.almacen;
    _hilo.setMaxThreadCount(1);
    connect(_s.cart.get(), &CartProvider::changed, this, &TicketEnCurso::alCambiarCarrito);
    if (_s.catalogo) {
        connect(_s.catalogo.get(), &CatalogoProvider::changed, this, &TicketEnCurso::intentarRestaurar);
    }
    alCambiarOperador();
}

TicketEnCurso::~TicketEnCurso() {
    esperarEscrituras();
}

void TicketEnCurso::esperarEscrituras() {
    std::unique_lock lock(_escritor->mutex);
    _escritor->libre.wait(lock, [this] { return !_escritor->escribiendo; });
}

bool TicketEnCurso::hayTicket(const CartState& ticket) {
    return !ticket.isEmpty() || ticket.editingVentaId().has_value();
}

bool TicketEnCurso::seGuarda(const CartState& ticket) {
    // An order loaded for editing is stored already; only its unsaved edits would go, and the close asks first.
    return !ticket.isEmpty() && !ticket.editingVentaId().has_value();
}

void TicketEnCurso::encolar(std::optional<CartState> ticket, const QString& idNegocio, const QString& idOperador) {
    std::lock_guard lock(_escritor->mutex);
    _escritor->pendiente = Escritor::Pendiente{std::move(ticket), idNegocio, idOperador};
    if (!_escritor->escribiendo) {
        _escritor->escribiendo = true;
        _hilo.start([e = _escritor] { e->escribirTodo(); });
    }
}

Json TicketEnCurso::registro(const CartState& ticket, const QString& idNegocio, const QString& idOperador) {
    return Json{{"version", kVersion},
                {"idNegocio", idNegocio.toStdString()},
                {"idOperador", idOperador.toStdString()},
                {"lineas", static_cast<std::int64_t>(ticket.items().size())},
                {"ticket", ticket.toSyncMap()}};
}

void TicketEnCurso::alCambiarCarrito() {
    const CartState& ticket = _s.cart->state();
    const bool hay = seGuarda(ticket);
    const QString idOperador = (_s.idOperador ? _s.idOperador() : QString());
    const QString idNegocio = ticket.idNegocio().value_or(QString());
    if (!_siguiendo || idOperador.isEmpty() || idNegocio.isEmpty() || (!hay && !_teniaTicket)) {
        return; // before the check after the PIN, without an operator, or an empty cart staying empty
    }
    _teniaTicket = hay;
    // The GUI thread only copies the ticket; the record is made and written on the holder's thread.
    encolar(hay ? std::optional<CartState>(ticket) : std::nullopt, idNegocio, idOperador);
}

void TicketEnCurso::alCambiarOperador() {
    const QString idOperador = (_s.idOperador ? _s.idOperador() : QString());
    if (idOperador == _operadorVisto) {
        return;
    }
    _operadorVisto = idOperador;
    _siguiendo = false;
    _porRestaurar.reset();
    _teniaTicket = seGuarda(_s.cart->state());
    if (idOperador.isEmpty()) {
        return;
    }
    // A PIN: read what the device kept, after the writes handed over before (the same thread), then bring it
    // back once the catalogue is there.
    enSegundoPlano(
        this, &_hilo, [almacen = _s.almacen] { return almacen->leer(); },
        [this, idOperador](const Resultado<std::optional<QString>>& r) {
            if (idOperador != _operadorVisto) {
                return;
            }
            if (!r.ok()) {
                qWarning().noquote() << QStringLiteral("[TicketEnCurso] No se pudo leer el ticket en curso:")
                                     << r.error;
                _siguiendo = true;
                return;
            }
            if (!r.valor->has_value()) {
                _siguiendo = true;
                return;
            }
            Json leido;
            try {
                leido = Json::parse(r.valor->value().toStdString());
            } catch (const std::exception&) {
                leido = Json();
            }
            if (!leido.is_object() || leido.value("version", 0) != kVersion || !leido.contains("ticket")) {
                // Unreadable: dropped with a word, never half-restored.
                avisar(kNoRecuperado, false);
                encolar(std::nullopt, {}, {});
                _siguiendo = true;
                return;
            }
            if (QString::fromStdString(leido.value("idOperador", std::string())) != idOperador) {
                _siguiendo = true; // another operator's ticket stays for them
                return;
            }
            // Changes are kept from now on: a ticket started before the catalogue came replaces this one.
            _siguiendo = true;
            _porRestaurar = std::move(leido);
            intentarRestaurar();
        });
}

void TicketEnCurso::intentarRestaurar() {
    if (!_porRestaurar) {
        return;
    }
    const QString idNegocio = QString::fromStdString(_porRestaurar->value("idNegocio", std::string()));
    if (!_s.catalogo || _s.catalogo->status() != CatalogoProvider::Status::loaded ||
        _s.catalogo->idNegocioCargado() != std::optional(idNegocio)) {
        return; // another business, or its catalogue not loaded yet
    }
    const Json registroLeido = std::move(*_porRestaurar);
    _porRestaurar.reset();
    if (hayTicket(_s.cart->state())) {
        return; // the cashier started another ticket meanwhile: that one is kept from now on
    }
    const auto* catalogo = _s.catalogo.get();
    EstadoRemotoCarrito estado =
        leerMapaEspejo(registroLeido["ticket"], [catalogo](const QString& id) { return catalogo->productoPorId(id); });
    const auto esperadas = registroLeido.value("lineas", static_cast<std::int64_t>(-1));
    if (esperadas < 0 || static_cast<std::int64_t>(estado.items.size()) != esperadas) {
        // A product that went away would leave the ticket short: drop it whole.
        avisar(kNoRecuperado, false);
        encolar(std::nullopt, {}, {});
        return;
    }
    _s.cart->applyRemoteState(estado);
    _teniaTicket = seGuarda(_s.cart->state());
    avisar(kRecuperado, true);
}

void TicketEnCurso::avisar(const QString& texto, bool exito) {
    QWidget* ancla = _s.anclaAvisos ? _s.anclaAvisos() : nullptr;
    if (ancla != nullptr) {
        SnackBar::show(ancla, texto, exito ? SnackBar::Kind::success : SnackBar::Kind::warning);
    }
}

} // namespace korvel::ui
