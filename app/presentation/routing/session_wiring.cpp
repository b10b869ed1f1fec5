/*
 * Carries session state from provider to provider. The signed-in user decides which profile is
 * loaded; the profile leads to the business, its catalogue and modules, and the operator; and all
 * of these, with the cash cuts, decide what the orders board, the notifications and the dashboard
 * follow. Each alimentar method returns at once while its provider is not set, and otherwise reads
 * the current state again. Loads and starts wait for a zero timer, so they never run inside the
 * notification that caused them. snapshot() and drawerState() only read, and give the guard and
 * the drawer their view of it all.
 */
#include "app/presentation/routing/session_wiring.h"

#include "app/presentation/providers/modulos_provider.h"

#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/dashboard_provider.h"
#include "app/presentation/providers/modificadores_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/notifications_provider.h"
#include "app/presentation/providers/pedidos/pedidos_alimentacion.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/routing/dashboard_alimentacion.h"

#include <QTimer>

namespace korvel::ui {

// Profile changes pass through onProfileChanged, which feeds the other providers before it emits
// changed. Business changes go straight to changed, so a business that finishes loading does not
// start another round of loads.
SessionWiring::SessionWiring(CurrentUid currentUid, std::shared_ptr<ProfileProvider> profile,
                             std::shared_ptr<NegocioProvider> negocio, QObject* parent,
                             std::shared_ptr<CatalogoProvider> catalogo)
    : QObject(parent), _currentUid(std::move(currentUid)), _profile(std::move(profile)), _negocio(std::move(negocio)),
      _catalogo(std::move(catalogo)) {
    connect(_profile.get(), &ProfileProvider::changed, this, &SessionWiring::onProfileChanged);
    connect(_negocio.get(), &NegocioProvider::changed, this, &SessionWiring::changed);
}

// Loading is queued, but clearing runs at once, so clearProfile has already been called when
// changed goes out after a sign-out. The uid comparison keeps a repeated notification for the same
// user from loading the profile again.
void SessionWiring::onSignInChanged() {
    if (const auto current = _currentUid()) {
        const QString uid = *current;
        if (_profile->uidActual() != uid) {
            // After the current event, never inside a notification.
            QTimer::singleShot(0, this, [this, uid] { _profile->loadProfile(uid); });
        }
    } else {
        _profile->clearProfile();
    }
    emit changed();
}

// With a loaded profile and an active business this queues the loads that depend on them; with an
// initial status or no profile it clears the business. Other states do neither: while a profile is
// loading again and the old one is still held, the business stays as it is.
void SessionWiring::onProfileChanged() {
    using Status = ProfileProvider::Status;
    const auto idActivo = _profile->idNegocioActivo();
    if (_profile->status() == Status::loaded && idActivo) {
        const auto& held = _negocio->negocio();
        // False while no business is held, so a first load still under way is not started a second
        // time. With business A held and B active it is true, and B is loaded.
        const bool otro = held && held->id != *idActivo;
        if (_negocio->status() == NegocioProvider::Status::initial || otro) {
            auto inicial = _profile->negocioActual();
            // The profile's own copy of the business serves as a first value only when its id
            // matches; otherwise A's data would be handed over together with B's id.
            if (inicial && inicial->id != *idActivo) {
                inicial.reset();
            }
            const QString id = *idActivo;
            QTimer::singleShot(0, this, [this, id, inicial] { _negocio->cargarNegocio(id, inicial); });
        }
        if (_catalogo) {
            // For a business already loaded this only starts one background refresh.
            const QString id = *idActivo;
            QTimer::singleShot(0, this, [this, id] { _catalogo->cargarCatalogo(id); });
        }
        // Every role's session reads the business's module switches (the role card, the drawer, the kitchen).
        if (_modulos && _modulos->idNegocioCargado() != idActivo) {
            const QString id = *idActivo;
            QTimer::singleShot(0, this, [this, id] {
                // Tested again because several profile notifications can queue this call before
                // the first one runs, and the modules may belong to this business by then. The
                // modifier groups below repeat their status test for the same reason.
                if (_modulos->idNegocioCargado() != id) {
                    (void)_modulos->cargar(id);
                }
            });
        }
        if (_modificadores && _modificadores->status() == ModificadoresProvider::Status::initial) {
            const QString id = *idActivo;
            QTimer::singleShot(0, this, [this, id] {
                if (_modificadores->status() == ModificadoresProvider::Status::initial) {
                    (void)_modificadores->cargarGrupos(id);
                }
            });
        }
    } else if (_profile->status() == Status::initial || !_profile->profile()) {
        _negocio->clear();
    }
    // These run after all the branches above, since each one makes its own test of the profile
    // status. changed comes last, when the direct calls are done but the queued ones are still to
    // come.
    alimentarCortes();
    alimentarOperador();
    alimentarPedidos();
    alimentarNotificaciones();
    alimentarDashboard();
    emit changed();
}

void SessionWiring::setActiveEmpleado(std::shared_ptr<ActiveEmpleadoProvider> operador,
                                      std::function<bool()> kitchenDevice) {
    _operador = std::move(operador);
    _kitchenDevice = std::move(kitchenDevice);
    if (_operador) {
        // alimentarOperador is left out of this handler on purpose of order: it queues init on
        // this same provider, and a notification from init would then queue init once more.
        connect(_operador.get(), &ActiveEmpleadoProvider::changed, this, [this] {
            alimentarCortes();
            alimentarPedidos();
            alimentarNotificaciones();
            alimentarDashboard();
            emit changed();
        });
        // The profile may have loaded before the operator provider was attached, so its state is
        // applied now without waiting for the next profile change.
        alimentarOperador();
    }
}

void SessionWiring::alimentarOperador() {
    if (!_operador) {
        return;
    }
    using Status = ProfileProvider::Status;
    const auto& perfil = _profile->profile();
    if (_profile->status() == Status::loaded && perfil) {
        const bool flotilla =
            perfil->rol == domain::UserRole::fleetManager || perfil->rol == domain::UserRole::fleetOperator;
        // The queued call needs its own copy: perfil refers to the provider's state, which can
        // change before the timer fires.
        const domain::UserProfile copia = *perfil;
        if (flotilla) {
            // A fleet role without a fleet id waits here for a later profile change; it does not
            // fall back to the business branch.
            if (const auto idFlotilla = _profile->idFlotilla()) {
                const QString id = *idFlotilla;
                QTimer::singleShot(0, this, [this, id, copia] { _operador->initFlotilla(id, copia); });
            }
        } else if (const auto idActivo = _profile->idNegocioActivo()) {
            const QString id = *idActivo;
            QTimer::singleShot(0, this, [this, id, copia] { _operador->init(id, copia); });
        }
    } else if (_profile->status() == Status::initial || !perfil) {
        // Logs out only when there is an operator or an open role choice to end, so profile
        // notifications without a session do not queue needless logouts.
        if (_operador->empleadoActivo() || _operador->mostrarSelectorRol()) {
            QTimer::singleShot(0, this, [this] { _operador->logoutEmpleado(); });
        }
    }
}

void SessionWiring::setCortesCaja(std::shared_ptr<CortesCajaProvider> cortes) {
    _cortes = std::move(cortes);
    if (_cortes) {
        // A new or closed cut changes the opening time the orders board uses and the cut the
        // dashboard follows, so both are fed again. Restarting the cuts from their own
        // notification is avoided.
        connect(_cortes.get(), &CortesCajaProvider::changed, this, [this] {
            alimentarPedidos();
            alimentarDashboard();
            emit changed();
        });
        alimentarCortes();
    }
}

// Starting to listen is queued, while clearing happens at once. A status such as loading with a
// profile still held does neither, so the cuts already followed stay in place.
void SessionWiring::alimentarCortes() {
    if (!_cortes) {
        return;
    }
    using Status = ProfileProvider::Status;
    const auto& perfil = _profile->profile();
    const auto idActivo = _profile->idNegocioActivo();
    if (_profile->status() == Status::loaded && perfil && idActivo) {
        // The operator (PIN session) wins once it exists; until then the profile is the one who sells.
        const QString negocio = *idActivo;
        QString usuario = perfil->id;
        domain::UserRole rol = perfil->rol;
        // Id and role are replaced together, so the cuts are never followed with the operator's id
        // and the profile's role. With profile P and operator E logged in, the call gets E's id
        // and E's role.
        if (_operador && _operador->empleadoActivo()) {
            usuario = _operador->empleadoActivo()->id;
            rol = _operador->empleadoActivo()->rol;
        }
        QTimer::singleShot(0, this, [this, negocio, usuario, rol] {
            // setCortesCaja may have put an empty pointer here between queueing and running.
            if (_cortes) {
                _cortes->startEscuchaCortes(negocio, usuario, rol);
            }
        });
    } else if (_profile->status() == Status::initial || !perfil) {
        _cortes->clear();
    }
}

// Fills the guard's input from the providers as they stand now. What a missing provider would
// supply keeps its default: without cash cuts the status stays initial and both closing counters
// stay 0.
AccessSnapshot SessionWiring::snapshot() const {
    AccessSnapshot s;
    s.hasSignedInUser = _currentUid().has_value();
    switch (_profile->status()) {
    case ProfileProvider::Status::initial:
        s.profileStatus = AccessSnapshot::ProfileStatus::initial;
        break;
    case ProfileProvider::Status::loading:
        s.profileStatus = AccessSnapshot::ProfileStatus::loading;
        break;
    case ProfileProvider::Status::loaded:
        s.profileStatus = AccessSnapshot::ProfileStatus::loaded;
        break;
    case ProfileProvider::Status::notFound:
        s.profileStatus = AccessSnapshot::ProfileStatus::notFound;
        break;
    case ProfileProvider::Status::error:
        s.profileStatus = AccessSnapshot::ProfileStatus::error;
        break;
    }
    s.profileError = _profile->errorMessage().value_or(QString());
    if (const auto& perfil = _profile->profile()) {
        s.hasProfile = true;
        s.profileRole = perfil->rol;
        s.profileIdNegocio = perfil->idNegocio.value_or(QString());
    }
    // The blocked flag comes from the business the profile holds, not from _negocio, so it can be
    // known before the business provider has loaded anything.
    if (const auto actual = _profile->negocioActual()) {
        s.negocioBloqueado = actual->bloqueado;
    }
    switch (_negocio->status()) {
    case NegocioProvider::Status::initial:
        s.negocioStatus = AccessSnapshot::NegocioStatus::initial;
        break;
    case NegocioProvider::Status::loading:
        s.negocioStatus = AccessSnapshot::NegocioStatus::loading;
        break;
    case NegocioProvider::Status::loaded:
        s.negocioStatus = AccessSnapshot::NegocioStatus::loaded;
        break;
    case NegocioProvider::Status::saving:
        s.negocioStatus = AccessSnapshot::NegocioStatus::saving;
        break;
    case NegocioProvider::Status::saved:
        s.negocioStatus = AccessSnapshot::NegocioStatus::saved;
        break;
    case NegocioProvider::Status::error:
        s.negocioStatus = AccessSnapshot::NegocioStatus::error;
        break;
    }
    // Depends on a business being held and not on the status, so hasNegocio stays true during a
    // save as long as the provider keeps its business.
    if (const auto& negocio = _negocio->negocio()) {
        s.hasNegocio = true;
        s.onboardingCompletado = negocio->onboardingCompletado;
    }
    if (_cortes) {
        using C = CortesCajaProvider::Status;
        switch (_cortes->status()) {
        case C::initial:
            s.cajaStatus = AccessSnapshot::CajaStatus::initial;
            break;
        case C::checking:
            s.cajaStatus = AccessSnapshot::CajaStatus::checking;
            break;
        // Only initial and checking mean that the answer is still pending; every other status of
        // the cuts counts as ready.
        default:
            s.cajaStatus = AccessSnapshot::CajaStatus::ready;
            break;
        }
        s.regularClosings = _cortes->cierresRemotosRegulares();
        s.testClosings = _cortes->cierresRemotosSuperAdmin();
        s.negocioTieneCajaAbierta = _cortes->hayCajaAbiertaNegocio();
        s.tieneCajaActivaSuperAdmin = _cortes->tieneCajaActivaSuperAdmin();
    }
    if (_operador) {
        const auto& empleado = _operador->empleadoActivo();
        s.hasOperator = empleado.has_value();
        s.operatorBusy = _operador->isLoading();
        s.pinSetupNeeded = _operador->necesitaConfigurarPin();
        s.roleChoicePending = _operador->mostrarSelectorRol();
        s.modoErp = _operador->modoErp();
        s.sessionConfirmed = _operador->ingresoManual();
        if (empleado) {
            s.operatorId = empleado->id;
            s.operatorRole = empleado->rol;
            // The clock can be replaced through _ahora; without one the local time is used.
            // estaEnTurno also needs negocioTieneCajaAbierta, so the cash cut block has to run
            // before this one.
            const QDateTime ahora = _ahora ? _ahora() : QDateTime::currentDateTime();
            s.operatorInShift = empleado->estaEnTurno(ahora, s.negocioTieneCajaAbierta);
        }
    }
    // An unset function means this is not a kitchen device; the first test also keeps an empty
    // std::function from being called, which would throw.
    s.kitchenDevice = _kitchenDevice && _kitchenDevice();
    return s;
}

DrawerState SessionWiring::drawerState() const {
    DrawerState state;
    if (const auto& perfil = _profile->profile()) {
        state.rolPerfil = perfil->rol;
    }
    if (const auto& negocio = _negocio->negocio()) {
        state.nombreNegocio = negocio->nombre;
    }
    if (const auto& perfil = _profile->profile(); perfil && perfil->idNegocio) {
        state.idNegocio = *perfil->idNegocio;
    }
    if (const auto& negocio = _negocio->negocio()) {
        state.urlPortada = negocio->urlPortada.value_or(QString());
        state.urlLogo = negocio->urlLogo.value_or(QString());
    }
    // The home screen's cash check and the drawer act on the operator's role for this shift.
    if (_operador && _operador->empleadoActivo()) {
        state.rolOperador = _operador->actingRole().value_or(_operador->empleadoActivo()->rol);
    }
    state.nombreFlotilla = _profile->nombreFlotilla();
    state.administraFlotilla = _profile->administraFlotilla();
    // The switches are read only once they are loaded; until then serviciosAgenda keeps the
    // default of DrawerState.
    if (_modulos && _modulos->status() == ModulosProvider::Status::loaded) {
        state.serviciosAgenda = _modulos->configuracion().serviciosAgenda;
    }
    state.pedidos = _pedidos;
    state.dashboard = _dashboard;
    if (_dashboard) {
        // Without a dashboard the count keeps its default.
        state.pedidosHoy = _dashboard->pedidosHoy();
    }
    state.registrosNoSincronizados = _registrosNoSincronizados;
    state.realtime = _realtime;
    state.negocio = _negocio;
    state.horarios = _horarios;
    // Points at the provider's optional, so there are two cases to rule out: a null pointer when
    // no operator provider is set, and an empty optional when nobody is logged in.
    if (const auto* empleado = _operador ? &_operador->empleadoActivo() : nullptr; empleado && *empleado) {
        state.rolOperador = (*empleado)->rol;
        state.nombreOperador = (*empleado)->nombre;
        state.puedeRecibirNotificaciones = (*empleado)->puedeRecibirNotificacionesApp;
    }
    return state;
}

void SessionWiring::setPedidos(std::shared_ptr<PedidosProvider> pedidos) {
    _pedidos = std::move(pedidos);
    // The board takes its products and categories from the catalogue, so each catalogue change
    // feeds it again. The catalogue arrives with the constructor, which makes this the one place
    // where both are known.
    if (_pedidos && _catalogo) {
        connect(_catalogo.get(), &CatalogoProvider::changed, this, &SessionWiring::alimentarPedidos);
    }
    alimentarPedidos();
}

void SessionWiring::alimentarPedidos() {
    if (!_pedidos) {
        return;
    }
    // The catalogue is passed on directly, before the queued decision, so a board started by that
    // decision has already been given the products and categories.
    if (_catalogo) {
        _pedidos->syncCatalogo(_catalogo->productos(), _catalogo->categorias());
    }
    std::optional<QDateTime> apertura;
    if (_cortes) {
        for (const auto& corte : _cortes->cortesRegularesActivos()) {
            // Keeps the earliest opening among the active regular cuts: with cuts opened at 09:00
            // and 08:30 the result is 08:30. With no such cut apertura stays empty, and that is
            // passed on too.
            if (!apertura || corte.fechaApertura < *apertura) {
                apertura = corte.fechaApertura;
            }
        }
    }
    // Decided after the current event, on the state as it then stands.
    QTimer::singleShot(0, this, [this, apertura] {
        if (_pedidos) {
            // The opening is the one found when the call was queued, while decidirPedidos reads
            // the providers when it runs. The board learns the opening first, before it may be
            // started.
            _pedidos->syncCajaRegularAbierta(apertura);
            decidirPedidos();
        }
    });
}

// Collects the profile, operator and board state for pedidos::decidirAlimentacion and carries out
// its answer. It uses _pedidos without a test, so callers must check the pointer first, as the
// queued call in alimentarPedidos does.
void SessionWiring::decidirPedidos() {
    using Perfil = pedidos::EntradaAlimentacion::Perfil;
    pedidos::EntradaAlimentacion e;
    switch (_profile->status()) {
    case ProfileProvider::Status::initial:
        e.perfil = Perfil::inicial;
        break;
    case ProfileProvider::Status::loading:
        e.perfil = Perfil::cargando;
        break;
    case ProfileProvider::Status::loaded:
        e.perfil = Perfil::cargado;
        break;
    case ProfileProvider::Status::notFound:
        e.perfil = Perfil::noEncontrado;
        break;
    case ProfileProvider::Status::error:
        e.perfil = Perfil::error;
        break;
    }
    const auto& perfil = _profile->profile();
    e.hayPerfil = perfil.has_value();
    if (perfil) {
        e.rolPerfil = perfil->rol;
    }
    e.idNegocioActivo = _profile->idNegocioActivo();
    if (_operador) {
        if (const auto& empleado = _operador->empleadoActivo()) {
            e.idOperador = empleado->id;
            e.rolOperador = empleado->rol;
        }
        // Passed apart from the operator, because a role choice can be pending whether or not an
        // operator is present.
        e.rolPendiente = _operador->mostrarSelectorRol();
    }
    // A board being started has its business already.
    e.tableroInicial = _pedidos->status() == PedidosProvider::Status::initial && !_pedidos->idNegocio();
    e.negocioTablero = _pedidos->idNegocio();
    e.identidadRecordada = _identidadPedidos;
    const auto decision = pedidos::decidirAlimentacion(e);
    // The identity returned goes in again as identidadRecordada next time. It is stored before
    // acting and for every outcome, so the following decision compares with this one even if
    // nothing was started.
    _identidadPedidos = decision.identidad;
    using Accion = pedidos::DecisionAlimentacion::Accion;
    if (decision.accion == Accion::iniciar) {
        _pedidos->start(decision.idNegocio, decision.force);
    } else if (decision.accion == Accion::detener && _pedidos->idNegocio()) {
        _pedidos->stop();
    }
}

void SessionWiring::setNotificaciones(std::shared_ptr<NotificationsProvider> notificaciones) {
    _notificaciones = std::move(notificaciones);
    alimentarNotificaciones();
}

// Starting takes a loaded profile, an active business and an operator. Without an operator, or
// with the profile missing, the notifications stop. Between the two nothing changes: if the
// profile is loading again while the operator is still there, the current listening goes on.
void SessionWiring::alimentarNotificaciones() {
    if (!_notificaciones) {
        return;
    }
    using Status = ProfileProvider::Status;
    const auto& perfil = _profile->profile();
    const auto idActivo = _profile->idNegocioActivo();
    std::optional<domain::Empleado> empleado;
    if (_operador) {
        empleado = _operador->empleadoActivo();
    }
    // Both after the current update, never inside a notification.
    if (_profile->status() == Status::loaded && idActivo && empleado) {
        const QString negocio = *idActivo;
        // Asked through tieneRol for both admin roles and passed beside rol, so the provider
        // receives the admin answer separately from the operator's current role.
        const bool esAdmin =
            empleado->tieneRol(domain::UserRole::admin) || empleado->tieneRol(domain::UserRole::superAdmin);
        QTimer::singleShot(0, this, [this, negocio, rol = empleado->rol, esAdmin, id = empleado->id] {
            if (_notificaciones) {
                _notificaciones->start(negocio, rol, esAdmin, id);
            }
        });
    } else if (_profile->status() == Status::notFound || (_profile->status() == Status::initial && !perfil) ||
               !empleado) {
        QTimer::singleShot(0, this, [this] {
            // Both conditions are checked when the call runs: the provider may have been replaced
            // since, and one without a business has nothing to stop.
            if (_notificaciones && _notificaciones->idNegocio()) {
                _notificaciones->stop();
            }
        });
    }
}

void SessionWiring::setDashboard(std::shared_ptr<DashboardProvider> dashboard) {
    _dashboard = std::move(dashboard);
    alimentarDashboard();
}

void SessionWiring::alimentarDashboard() {
    if (!_dashboard) {
        return;
    }
    // Decided after the current event, on the state as it then stands.
    QTimer::singleShot(0, this, [this] { decidirDashboard(); });
}

void SessionWiring::decidirDashboard() {
    // Needed although alimentarDashboard has checked already, because setDashboard can clear the
    // pointer before the timer fires.
    if (!_dashboard) {
        return;
    }
    using Status = ProfileProvider::Status;
    dashboard::EntradaDashboard e;
    const auto& perfil = _profile->profile();
    e.perfilCargado = _profile->status() == Status::loaded && perfil.has_value();
    // A profile that is loading or failed is neither loaded nor missing, which leads to nada
    // unless the terminal rule applies, and a running dashboard carries on.
    e.sinPerfil = _profile->status() == Status::notFound || (_profile->status() == Status::initial && !perfil);
    if (perfil) {
        e.rolPerfil = perfil->rol;
    }
    e.idNegocioActivo = _profile->idNegocioActivo();
    e.idFlotilla = _profile->idFlotilla();
    if (_operador && _operador->empleadoActivo()) {
        e.idOperador = _operador->empleadoActivo()->id;
    }
    if (_cortes) {
        if (const auto corte = _cortes->corteOperativo()) {
            e.idCorte = corte->idCorte;
        }
    }
    const auto d = dashboard::decidirDashboard(e);
    using Accion = dashboard::DecisionDashboard::Accion;
    if (d.accion == Accion::detener) {
        // Forgotten on every stop, so the next operator counts as new even if it is the same one
        // coming back.
        _operadorDashboard.reset();
        if (_dashboard->idNegocio()) {
            _dashboard->stop();
        }
        return;
    }
    if (d.accion != Accion::iniciar) {
        return;
    }
    const bool otroOperador = _operadorDashboard != e.idOperador;
    // Has to be worked out before start(), which may change the very values compared here.
    const bool mismos = _dashboard->idNegocio() == d.id && _dashboard->esFlotilla() == d.esFlotilla &&
                        _dashboard->idCorte() == d.idCorte && _dashboard->sondeoActivo();
    _operadorDashboard = e.idOperador;
    _dashboard->start(d.id, d.esFlotilla, d.idCorte);
    // Going from operator A to B with the same business and cut gives start() the arguments
    // already in use, so a refresh is asked for as well. If the cut changes too, mismos is false
    // and start() alone is called.
    if (otroOperador && mismos) {
        _dashboard->refresh(); // another operator on the same shift
    }
}

} // namespace korvel::ui
