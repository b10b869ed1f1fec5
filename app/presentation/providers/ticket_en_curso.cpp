#include "app/presentation/providers/ticket_en_curso.h"

#include "app/data/datasources/local/ticket_en_curso_local_data_source.h"
#include "app/data/models/ventas/ticket_en_curso_registro.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/presentation/providers/aviso_flotante.h"
#include "app/presentation/providers/cart/cart_carga.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>

#include <condition_variable>
#include <mutex>

namespace korvel::ui {

using core::json::Json;

namespace {

using data::TicketEnCursoRegistro;

// What the read of a kept ticket found: the record, and for an edit whether its order may still be edited.
struct Leido {
    std::optional<TicketEnCursoRegistro> registro;
    bool ilegible = false;
    bool pedidoCerrado = false;
};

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
    return hayTicket(ticket);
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
    TicketEnCursoRegistro r;
    r.idNegocio = idNegocio;
    r.idOperador = idOperador;
    r.lineas = static_cast<std::int64_t>(ticket.items().size());
    r.ticket = ticket.toSyncMap();
    r.originales = ticket.originalesEspejo();
    r.lineasOriginales = static_cast<std::int64_t>(ticket.editingVentaId() ? ticket.originalItems().size() : 0);
    r.cupon = ticket.cupon();
    return r.toJson();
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
    // The next operator starts from the whole catalogue, not from a search that no search box shows.
    if (_s.catalogo && !_s.catalogo->queryBusqueda().isEmpty()) {
        _s.catalogo->clearQueryBusqueda();
    }
    if (idOperador.isEmpty()) {
        return;
    }
    // A PIN: read what the device kept, after the writes handed over before (the same thread), then bring it
    // back once the catalogue is there. An edit comes back only while its order may still be edited.
    enSegundoPlano(
        this, &_hilo,
        [almacen = _s.almacen, leerPedido = _s.leerPedido] {
            Leido l;
            const auto texto = almacen->leer();
            if (!texto) {
                return l;
            }
            l.registro = TicketEnCursoRegistro::leer(*texto);
            if (!l.registro) {
                l.ilegible = true;
                return l;
            }
            if (const auto edicion = l.registro->edicion()) {
                std::optional<domain::Venta> pedido;
                try {
                    pedido = leerPedido ? leerPedido(*edicion) : std::nullopt;
                } catch (const std::exception& error) {
                    qWarning().noquote() << QStringLiteral("[TicketEnCurso] No se pudo leer el pedido en edición:")
                                         << QString::fromUtf8(error.what());
                }
                l.pedidoCerrado = !pedido || pedido->estadoVenta != domain::EstadoVenta::pendientePago;
            }
            return l;
        },
        [this, idOperador](const Resultado<Leido>& r) {
            if (idOperador != _operadorVisto) {
                return;
            }
            // Changes are kept from now on: a ticket started before the catalogue came replaces the kept one.
            _siguiendo = true;
            if (!r.ok()) {
                qWarning().noquote() << QStringLiteral("[TicketEnCurso] No se pudo leer el ticket en curso:")
                                     << r.error;
                return;
            }
            if (r.valor->ilegible) {
                descartar(); // unreadable: dropped with a word, never half-restored
                return;
            }
            if (!r.valor->registro) {
                return;
            }
            const TicketEnCursoRegistro& leido = *r.valor->registro;
            if (leido.idOperador != idOperador) {
                return; // another operator's ticket stays for them
            }
            if (r.valor->pedidoCerrado) {
                descartar(); // the edited order was paid, cancelled or cannot be read: its edit cannot come back
                return;
            }
            _porRestaurar = leido;
            intentarRestaurar();
        });
}

void TicketEnCurso::intentarRestaurar() {
    if (!_porRestaurar) {
        return;
    }
    const QString idNegocio = _porRestaurar->idNegocio;
    if (!_s.catalogo || _s.catalogo->status() != CatalogoProvider::Status::loaded ||
        _s.catalogo->idNegocioCargado() != std::optional(idNegocio)) {
        return; // another business, or its catalogue not loaded yet
    }
    const TicketEnCursoRegistro registroLeido = std::move(*_porRestaurar);
    _porRestaurar.reset();
    if (hayTicket(_s.cart->state())) {
        return; // the cashier started another ticket meanwhile: that one is kept from now on
    }
    const auto* catalogo = _s.catalogo.get();
    const auto buscar = [catalogo](const QString& id) { return catalogo->productoPorId(id); };
    EstadoRemotoCarrito estado = leerMapaEspejo(registroLeido.ticket, buscar);
    std::vector<domain::CartItem> originales = leerMapaEspejo(Json{{"items", registroLeido.originales}}, buscar).items;
    const std::optional<domain::Cupon>& cupon = registroLeido.cupon;
    bool completo = !registroLeido.cuponIlegible;
    const std::int64_t esperadas = registroLeido.lineas;
    const std::int64_t originalesEsperadas = registroLeido.lineasOriginales;
    // A product that went away would leave the ticket (or the kitchen's difference) short: drop it whole.
    completo = completo && esperadas >= 0 && static_cast<std::int64_t>(estado.items.size()) == esperadas &&
               static_cast<std::int64_t>(originales.size()) == originalesEsperadas &&
               (!estado.editingVentaId || !originales.empty());
    if (!completo) {
        descartar();
        return;
    }
    _s.cart->restaurarTicket(estado, std::move(originales), cupon);
    _teniaTicket = seGuarda(_s.cart->state());
    avisar(kRecuperado, true);
}

void TicketEnCurso::descartar() {
    avisar(kNoRecuperado, false);
    encolar(std::nullopt, {}, {});
}

void TicketEnCurso::avisar(const QString& texto, bool exito) {
    QWidget* ancla = _s.anclaAvisos ? _s.anclaAvisos() : nullptr;
    if (ancla != nullptr) {
        mostrarAvisoFlotante(ancla, texto, exito ? NivelAviso::success : NivelAviso::warning);
    }
}

} // namespace korvel::ui
