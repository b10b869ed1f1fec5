/*
 * Keeps the last ticket list from the live feed and turns it, with the viewer, side and search,
 * into the lists a display draws. A new list enters through recibir, while a changed setting or
 * service enters through refrescar. Both rebuild _listas from _ultima and then emit cambio, so
 * listeners read finished state. Line taps and returns go out through enSegundoPlano, and their
 * result handlers act only on failure.
 */
#include "app/presentation/screens/kds/kds_controlador.h"

#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/snack_bar.h"

namespace korvel::ui {

using domain::KdsStation;
using domain::TicketKds;

KdsControlador::KdsControlador(KdsServicios servicios, QObject* parent) : QObject(parent), _s(std::move(servicios)) {
    _ahora = _s.ahora();
    const auto rol = _s.rol ? _s.rol() : std::nullopt;
    const bool fijado = _s.dispositivoFijado && _s.dispositivoFijado();
    // The starting side is worked out once, here; a later change of role goes through
    // resolverVisor and leaves _lado alone.
    _lado = kds::ladoInicial(rol, fijado, _s.modoKds ? _s.modoKds() : QString());
    for (const auto& avisador : _s.avisadores) {
        if (avisador) {
            // The string form looks the signal up by name at run time, so a notifier without
            // changed() gives a Qt warning and no refresh instead of a compile error.
            connect(avisador, SIGNAL(changed()), this, SLOT(refrescar()));
        }
    }
    _reloj = _s.temporizadores();
    // A tick moves _ahora and emits reloj without rebuilding the lists; the date cut for scheduled
    // tickets is taken again at the next refrescar or recibir.
    _reloj->iniciar(std::chrono::seconds(30), true, [this] {
        _ahora = _s.ahora();
        emit reloj();
    });
    // Fills _idNegocio, which activar needs before it can subscribe. No subscription starts here,
    // because none was active before.
    refrescar();
}

KdsControlador::~KdsControlador() = default;

void KdsControlador::activar() {
    if (_suscripcion.isActive() || !_idNegocio || !_s.stream) {
        return;
    }
    // The callbacks hold a QPointer rather than this, so a delivery after the controller is
    // destroyed does nothing.
    QPointer<KdsControlador> guard(this);
    _suscripcion = _s.stream(
        *_idNegocio,
        [guard](const std::vector<TicketKds>& lista) {
            if (guard) {
                guard->recibir(lista);
            }
        },
        [guard](const QString& error) {
            if (guard) {
                // An error leaves _ultima and _listas as they were; the next list to arrive clears
                // it.
                guard->_error = error;
                emit guard->cambio();
            }
        });
}

void KdsControlador::desactivar() {
    _suscripcion.reset();
}

KdsStation KdsControlador::lado() const {
    // The lock hides _lado without overwriting it, so the earlier side comes back when the lock
    // ends.
    return _visor.bloqueado ? KdsStation::cocina : _lado;
}

void KdsControlador::setLado(KdsStation lado) {
    if (_visor.bloqueado || lado == _lado) {
        return;
    }
    _lado = lado;
    refrescar();
}

void KdsControlador::setConsulta(const QString& consulta) {
    if (consulta == _consulta) {
        return;
    }
    _consulta = consulta;
    refrescar();
}

void KdsControlador::setSeleccionada(const std::optional<QString>& idCocina) {
    _seleccionada = idCocina;
    refrescar();
}

int KdsControlador::activosDe(KdsStation lado) const {
    if (lado == this->lado()) {
        return static_cast<int>(_listas.activos.size());
    }
    // The other side needs a full pass over _ultima on each call, with the same station filter and
    // search.
    return static_cast<int>(
        kds::construirListas(_ultima, _visor.filtro, _consulta, lado, _s.ahora().date()).activos.size());
}

QString KdsControlador::demanda() const {
    const QString d = _s.demanda ? _s.demanda() : QString();
    return d.isEmpty() ? QStringLiteral("baja") : d;
}

void KdsControlador::refrescar() {
    const auto id = _s.idNegocio ? _s.idNegocio() : std::nullopt;
    if (id != _idNegocio) {
        // Has to be read before the reset, which would make it false; only a feed that was running
        // is reopened for the new business.
        const bool estaba = _suscripcion.isActive();
        _suscripcion.reset();
        _idNegocio = id;
        _ultima.clear();
        _recibido = false;
        _error.reset();
        if (estaba) {
            activar();
        }
    }
    const auto rol = _s.rol ? _s.rol() : std::nullopt;
    // Must come before construirListas, since both the filter and lado() read _visor.
    _visor = kds::resolverVisor(rol, _s.operador ? _s.operador() : std::nullopt,
                                _s.cocinaFijada ? _s.cocinaFijada() : std::nullopt,
                                _s.dispositivoFijado && _s.dispositivoFijado(),
                                _s.cocinas ? _s.cocinas() : std::vector<domain::EstacionCocina>{}, _seleccionada);
    _listas = kds::construirListas(_ultima, _visor.filtro, _consulta, lado(), _s.ahora().date());
    emit cambio();
}

QString KdsControlador::vistaDeListas() const {
    return QString::number(static_cast<int>(lado())) + QLatin1Char('|') + _seleccionada.value_or(QString()) +
           QLatin1Char('|') + _consulta;
}

void KdsControlador::recibir(const std::vector<TicketKds>& tickets) {
    _ultima = tickets;
    _recibido = true;
    _error.reset();
    fijarMarcas();
    _listas = kds::construirListas(_ultima, _visor.filtro, _consulta, lado(), _s.ahora().date());
    emit cambio();
}

// Starts from nothing with each list, so the feed's state replaces marks set by taps since the
// previous one, and sales that left the feed leave no entry behind.
void KdsControlador::fijarMarcas() {
    _marcas.clear();
    for (const auto& t : _ultima) {
        QSet<QString> marcas;
        for (const auto& item : t.items) {
            if (!item.cancelado && item.preparado) {
                marcas.insert(item.id);
            }
        }
        _marcas.insert(t.key, std::move(marcas));
    }
}

bool KdsControlador::marcado(const QString& key, const QString& idItem) const {
    const auto it = _marcas.constFind(key);
    return it != _marcas.cend() && it->contains(idItem);
}

void KdsControlador::alternarLinea(const TicketKds& ticket, const domain::ItemKds& item, bool optimista,
                                   QWidget* pantalla) {
    if (item.cancelado || _visor.soloLectura || !_idNegocio || !_s.marcarItem) {
        return;
    }
    Haptics::selection();
    // An optimistic tap flips what is shown, so two quick taps on an unprepared line send true,
    // then false. Otherwise the base is the item passed in, and two taps with the same item send
    // the same value.
    const bool antes = optimista ? marcado(ticket.key, item.id) : item.preparado;
    const bool nuevo = !antes;
    if (optimista) {
        auto& marcas = _marcas[ticket.key];
        if (nuevo) {
            marcas.insert(item.id);
        } else {
            marcas.remove(item.id);
        }
        emit cambio();
    }
    QPointer<QWidget> donde(pantalla);
    auto marcar = _s.marcarItem;
    // The work lambda captures copies only, so it does not touch the controller's members while it
    // runs.
    enSegundoPlano(
        this,
        [marcar, clave = item.id, negocio = *_idNegocio, venta = ticket.key, nuevo] {
            marcar(clave, negocio, venta, nuevo);
        },
        [this, optimista, key = ticket.key, id = item.id, antes, donde](const Resultado<std::monostate>& r) {
            if (r.ok()) {
                return;
            }
            // Puts back the value from before this tap instead of flipping again, because a newer
            // list may have changed the mark meanwhile.
            if (optimista) {
                auto& marcas = _marcas[key];
                if (antes) {
                    marcas.insert(id);
                } else {
                    marcas.remove(id);
                }
                emit cambio();
            }
            if (donde && donde->isVisible()) {
                SnackBar::show(donde, QStringLiteral("Error al actualizar item: ") + r.error, SnackBar::Kind::error);
            }
        });
}

// Changes nothing locally: the ticket moves between lists once the feed delivers it in its new
// state.
void KdsControlador::regresar(const TicketKds& ticket, QWidget* pantalla) {
    if (!_idNegocio || !_s.regresarAKds) {
        return;
    }
    Haptics::light();
    QPointer<QWidget> donde(pantalla);
    auto regresarAKds = _s.regresarAKds;
    enSegundoPlano(
        this, [regresarAKds, negocio = *_idNegocio, venta = ticket.key] { regresarAKds(negocio, venta); },
        [donde](const Resultado<std::monostate>& r) {
            if (!r.ok() && donde && donde->isVisible()) {
                SnackBar::show(donde, QStringLiteral("Error: ") + r.error, SnackBar::Kind::error);
            }
        });
}

} // namespace korvel::ui
