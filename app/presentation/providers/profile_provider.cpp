/*
 * Holds the signed-in user's profile, the list of branches that user may open and which of them is
 * active. A load shows a cached profile at once when there is one and re-reads it in the
 * background; either way the branch list is fetched afterwards and settles the active branch,
 * which is also written to the session. Once a profile is shown, a live watch starts: access state
 * for employees, revocation for terminals. Background results are applied only if the user they
 * were started for, or at least a profile, is still current, and `_generacionCarga` does the same
 * job for access events. State changes are announced through `changed()`.
 */
#include "app/presentation/providers/profile_provider.h"

#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QPointer>
#include <QPromise>

#include <algorithm>

namespace korvel::ui {

using domain::Negocio;
using domain::UserProfile;
using domain::UserRole;

namespace {

const QString kTerminalRevocada = QStringLiteral("Esta terminal fue revocada por el administrador.");

// Compares only the fields listed here, so a difference in any other field is stored by the
// revalidation without counting as a change. With no earlier profile the answer is true.
bool perfilCambio(const std::optional<UserProfile>& antes, const UserProfile& ahora) {
    if (!antes) {
        return true;
    }
    return antes->rol != ahora.rol || antes->negocioBloqueado != ahora.negocioBloqueado ||
           antes->idNegocio != ahora.idNegocio || antes->nombre != ahora.nombre ||
           antes->estadoAcceso != ahora.estadoAcceso || antes->restringirFueraHorario != ahora.restringirFueraHorario ||
           antes->horaInicio != ahora.horaInicio || antes->horaFin != ahora.horaFin;
}

bool esRolDeFlotilla(UserRole rol) {
    return rol == UserRole::fleetManager || rol == UserRole::fleetOperator;
}

// An owner may also run a delivery fleet of their own; the drawer then offers its errands and drivers.
bool puedeAdministrarFlotilla(UserRole rol) {
    return esRolDeFlotilla(rol) || rol == UserRole::admin || rol == UserRole::superAdmin;
}

} // namespace

// `sesion` must not be null, since it is dereferenced here to start from the branch the session
// remembers. That read goes through the member, because the parameter has already been moved from,
// so `_sesion` has to stay declared before `_idSucursalActiva`. `senales` may be null; the live
// watch is then skipped.
ProfileProvider::ProfileProvider(std::shared_ptr<domain::ProfileRepository> profileRepository,
                                 std::shared_ptr<domain::NegocioRepository> negocioRepository,
                                 std::shared_ptr<core::SesionBackend> sesion,
                                 std::shared_ptr<data::RtdbSignalsService> senales, QObject* parent)
    : QObject(parent), _profileRepository(std::move(profileRepository)),
      _negocioRepository(std::move(negocioRepository)), _sesion(std::move(sesion)), _senales(std::move(senales)),
      _idSucursalActiva(_sesion->idNegocioSeleccionado()) {}

ProfileProvider::~ProfileProvider() {
    dispose();
}

// Either sign is enough: a uid such as "term_12", or a session opened as a terminal whatever its
// uid looks like.
bool ProfileProvider::esTerminal(const QString& uid) const {
    return uid.startsWith(QStringLiteral("term_")) || _sesion->isTerminalSession();
}

std::optional<QString> ProfileProvider::sucursalRecordada() const {
    return _idSucursalActiva ? _idSucursalActiva : _sesion->idNegocioSeleccionado();
}

// Runs in the background step, so it works on its arguments alone and touches no member state. A
// failing profile read propagates and fails the whole load, while a failing fleet read is only
// logged. `flotillaLeida` tells "read, and there is none" apart from "could not be read".
ProfileProvider::Revalidacion ProfileProvider::leerPerfilYFlotilla(domain::ProfileRepository& repositorio,
                                                                   const QString& uid) {
    Revalidacion leido;
    leido.perfil = repositorio.getProfile(uid);
    if (leido.perfil && puedeAdministrarFlotilla(leido.perfil->rol)) {
        try {
            leido.flotilla = repositorio.getFlotillaAdministrada(uid);
            leido.flotillaLeida = true;
        } catch (const std::exception& error) {
            qWarning().noquote() << "Error cargando flotilla en ProfileProvider:" << uid << error.what();
        }
    }
    return leido;
}

// A fleet read that failed leaves the earlier values standing instead of hiding the fleet. An
// admin who owns a fleet gets `_administraFlotilla` true but no fleet id or name, as those two are
// kept for the fleet roles only.
void ProfileProvider::aplicarFlotilla(const UserProfile& perfil, const Revalidacion& leido) {
    if (!puedeAdministrarFlotilla(perfil.rol)) {
        _administraFlotilla = false;
    } else if (leido.flotillaLeida) {
        _administraFlotilla = leido.flotilla.has_value();
    }
    if (!esRolDeFlotilla(perfil.rol)) {
        _idFlotilla.reset();
        _nombreFlotilla.reset();
    } else if (leido.flotillaLeida && leido.flotilla) {
        _idFlotilla = leido.flotilla->id;
        _nombreFlotilla = leido.flotilla->nombre;
    }
}

QFuture<void> ProfileProvider::loadProfile(const QString& uid, bool force) {
    // A repeated call for the same uid gets a finished future even while the first load is still
    // running, so its end does not mean the profile is there. After an error the same uid is
    // loaded again without `force`.
    if (!force && _uidActual == uid &&
        (_status == Status::loading || _status == Status::loaded || _status == Status::notFound)) {
        return futuroTerminado();
    }
    _uidActual = uid;
    _errorMessage.reset();
    ++_generacionCarga;
    cerrarEscuchaEmpleado();

    std::optional<UserProfile> cacheado;
    if (!force) {
        try {
            // A cache that throws counts as a miss, and the load goes on to the repository.
            cacheado = _profileRepository->getCachedProfile(uid);
        } catch (const std::exception&) {
            cacheado.reset();
        }
    }
    if (cacheado) {
        // The remembered branch wins over the one stored in the profile, so a user who switched
        // from A to B comes back to B.
        const std::optional<QString> activa = sucursalRecordada() ? sucursalRecordada() : cacheado->idNegocio;
        if (activa) {
            _idSucursalActiva = activa;
            cacheado->idNegocio = activa;
        }
        _profile = cacheado;
        _status = Status::loaded;
        emit changed();
        // Started after the profile and active branch are set: the subscription is opened for that
        // branch, and its events are ignored while there is no profile.
        iniciarEscuchaEmpleado(uid);
        revalidarEnSegundoPlano(uid);
        return futuroTerminado();
    }

    _status = Status::loading;
    emit changed();
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    enSegundoPlano(
        this, [repositorio = _profileRepository, uid] { return leerPerfilYFlotilla(*repositorio, uid); },
        [this, uid, promesa](Resultado<Revalidacion> resultado) {
            // Another user was loaded, or the profile cleared, during the read. The state is left
            // alone, but the promise is still finished so that its waiter is released.
            if (_uidActual != uid) {
                promesa->finish();
                return;
            }
            if (!resultado.ok()) {
                _errorMessage = resultado.error;
                _status = Status::error;
                emit changed();
                promesa->finish();
                return;
            }
            if (!resultado.valor->perfil) {
                _status = Status::notFound;
                emit changed();
                promesa->finish();
                return;
            }
            _profile = resultado.valor->perfil;
            _status = Status::loaded;
            iniciarEscuchaEmpleado(uid);
            aplicarFlotilla(*_profile, *resultado.valor);
            if (!_idSucursalActiva) {
                _idSucursalActiva = _sesion->idNegocioSeleccionado();
            }
            // With a business in the profile the caller need not wait for the branch list. Without
            // one the future ends only after `cargarSucursales`, which may pick the first branch
            // as the active one.
            if (_profile->idNegocio) {
                emit changed();
                cargarSucursales();
                promesa->finish();
                return;
            }
            cargarSucursales().then(this, [promesa] { promesa->finish(); });
        });
    return promesa->future();
}

QFuture<void> ProfileProvider::revalidarEnSegundoPlano(const QString& uid) {
    return enSegundoPlano(
        this, [repositorio = _profileRepository, uid] { return leerPerfilYFlotilla(*repositorio, uid); },
        [this, uid](Resultado<Revalidacion> resultado) {
            if (_disposed || _uidActual != uid) {
                return;
            }
            // A failed read keeps the cached profile on screen, so the program goes on working
            // offline.
            if (!resultado.ok()) {
                qWarning().noquote() << "[ProfileProvider] Revalidación en segundo plano omitida (offline):"
                                     << resultado.error;
                return;
            }
            if (!resultado.valor->perfil) {
                _profile.reset();
                _status = Status::notFound;
                emit changed();
                return;
            }
            UserProfile fresco = *resultado.valor->perfil;
            // Applied before the comparison below; otherwise a profile stored with branch A while
            // the user works in B would look changed at each revalidation.
            const std::optional<QString> activa = sucursalRecordada() ? sucursalRecordada() : fresco.idNegocio;
            if (activa) {
                fresco.idNegocio = activa;
            }
            const bool cambio = perfilCambio(_profile, fresco);
            _profile = fresco;
            aplicarFlotilla(fresco, *resultado.valor);
            if (cambio) {
                emit changed();
            }
            cargarSucursales();
        });
}

QFuture<void> ProfileProvider::cargarSucursales() {
    if (!_profile || _profile->id.isEmpty()) {
        return futuroTerminado();
    }
    struct Entrada {
        UserProfile perfil;
        bool terminal;
    };
    // The background step gets a copy, because `_profile` can be replaced or reset while the list
    // is being read.
    const Entrada entrada{*_profile, _profile->rol == UserRole::terminalBase || _sesion->isTerminalSession()};
    auto repositorio = _negocioRepository;
    return enSegundoPlano(
        this,
        [entrada, repositorio] {
            const UserProfile& perfil = entrada.perfil;
            std::vector<Negocio> lista;
            // Dereferences `perfil.idNegocio`, so each caller checks it first. A business that is
            // not found adds nothing.
            const auto agregarPropio = [&](bool alFrente) {
                if (auto propio = repositorio->getNegocio(*perfil.idNegocio)) {
                    lista.insert(alFrente ? lista.begin() : lista.end(), *propio);
                }
            };
            // Tested before the roles, so a terminal with a business gets just that one, even
            // under an owner's profile.
            if (entrada.terminal && perfil.idNegocio) {
                agregarPropio(false);
            } else if (perfil.rol == UserRole::superAdmin) {
                lista = repositorio->getTodosLosNegociosSoporte();
            } else if (perfil.rol == UserRole::admin && !entrada.terminal) {
                lista = repositorio->getNegociosPorPerfil(perfil.id);
                // The profile's own business goes to the front when the list lacks it: [A, B] with
                // own business C becomes [C, A, B].
                if (perfil.idNegocio && std::none_of(lista.begin(), lista.end(),
                                                     [&](const Negocio& n) { return n.id == *perfil.idNegocio; })) {
                    agregarPropio(true);
                }
            }
            // Serves the remaining roles, such as employees, and the lists that came back empty.
            if (lista.empty() && perfil.idNegocio) {
                agregarPropio(false);
            }
            return lista;
        },
        [this](Resultado<std::vector<Negocio>> resultado) {
            if (_disposed || !_profile) {
                return;
            }
            // The earlier branch list stays in place after a failure, and listeners are still
            // notified.
            if (!resultado.ok()) {
                qWarning().noquote() << "Error cargando sucursales:" << resultado.error;
                emit changed();
                return;
            }
            _sucursales = std::move(*resultado.valor);
            const std::optional<QString> recordada = sucursalRecordada();
            std::optional<QString> activa;
            // With branches [A, B], a remembered B stays active, while a remembered C is no longer
            // available and gives way to A. With no branches at all, the profile's business is
            // used, then the remembered one.
            if (recordada && std::any_of(_sucursales.begin(), _sucursales.end(),
                                         [&](const Negocio& n) { return n.id == *recordada; })) {
                activa = recordada;
            } else if (!_sucursales.empty()) {
                activa = _sucursales.front().id;
            } else {
                activa = _profile->idNegocio ? _profile->idNegocio : recordada;
            }
            _idSucursalActiva = activa;
            if (activa) {
                _sesion->setNegocioSeleccionado(activa);
                _profile->idNegocio = activa;
            }
            emit changed();
        });
}

void ProfileProvider::cambiarSucursalActiva(const QString& idNegocio) {
    if (!_profile) {
        return;
    }
    // Checked before anything is changed, so a refused switch leaves the active branch, the
    // session and the signals as they were. Callers must expect the exception.
    if (std::none_of(_sucursales.begin(), _sucursales.end(), [&](const Negocio& n) { return n.id == idNegocio; })) {
        throw core::InvalidArgumentError(QStringLiteral("No tienes acceso a esta sucursal."));
    }
    if (_senales) {
        _senales->switchNegocio(idNegocio);
    }
    _idSucursalActiva = idNegocio;
    _profile->idNegocio = idNegocio;
    _sesion->setNegocioSeleccionado(idNegocio);
    // The employee watch is tied to a business, so it is reopened once the new branch is in place;
    // reopening it earlier would subscribe to the old one.
    if (_uidActual) {
        iniciarEscuchaEmpleado(*_uidActual);
    }
    emit changed();
}

// Raising the generation makes access events still on their way count as stale, and resetting
// `_uidActual` does the same for pending loads. The session's selected business is not cleared
// here, so a later load can still pick it up through `sucursalRecordada`.
void ProfileProvider::clearProfile() {
    ++_generacionCarga;
    cerrarEscuchaEmpleado();
    if (_senales) {
        _senales->switchNegocio(std::nullopt);
    }
    _profile.reset();
    _status = Status::initial;
    _sucursales.clear();
    _idSucursalActiva.reset();
    _uidActual.reset();
    _administraFlotilla = false;
    emit changed();
}

// Can be called before destruction, and the destructor calls it again; the second call does
// nothing. It emits no signal.
void ProfileProvider::dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    ++_generacionCarga;
    cerrarEscuchaEmpleado();
}

std::optional<QString> ProfileProvider::idNegocioActivo() const {
    if (_idSucursalActiva) {
        return _idSucursalActiva;
    }
    if (auto seleccionado = _sesion->idNegocioSeleccionado()) {
        return seleccionado;
    }
    return _profile ? _profile->idNegocio : std::nullopt;
}

// Falls back to the first branch when the active id is not in the list, so the result can differ
// from `idNegocioActivo()`. It is empty only while no branches are loaded.
std::optional<Negocio> ProfileProvider::negocioActual() const {
    if (_sucursales.empty()) {
        return std::nullopt;
    }
    const std::optional<QString> activo = idNegocioActivo();
    for (const Negocio& negocio : _sucursales) {
        if (negocio.id == activo) {
            return negocio;
        }
    }
    return _sucursales.front();
}

void ProfileProvider::iniciarEscuchaEmpleado(const QString& uid) {
    cerrarEscuchaEmpleado();
    // The new generation outdates callbacks of the previous watch, even for the same uid, as
    // happens on a branch switch.
    abrirEscuchaEmpleado(uid, ++_generacionCarga);
}

void ProfileProvider::abrirEscuchaEmpleado(const QString& uid, int generacion) {
    if (_disposed || generacion != _generacionCarga || _uidActual != uid) {
        return;
    }
    // A terminal has no access-state subscription. Its revocation is checked now and again at each
    // reconnection, which covers a revocation made while it was disconnected.
    if (esTerminal(uid)) {
        validarEstadoTerminal(uid);
        if (_senales) {
            QPointer<ProfileProvider> self(this);
            _quitarReconexion = _senales->addReconnectListener([self, uid] {
                if (self) {
                    self->validarEstadoTerminal(uid);
                }
            });
        }
        return;
    }
    const std::optional<QString> idNegocio = idNegocioActivo();
    if (!_senales || !idNegocio || idNegocio->isEmpty()) {
        return;
    }
    QPointer<ProfileProvider> self(this);
    _cancelarEscuchaEmpleado = _senales->subscribeEmpleadoEstado(*idNegocio, uid, [self, generacion](bool activo) {
        // The signals service is shared and may outlive this object, hence the guarded pointer.
        // The generation test drops an event from the previous branch that arrives after a switch.
        if (!self || self->_disposed || generacion != self->_generacionCarga || !self->_profile) {
            return;
        }
        if (self->_profile->estadoAcceso != activo) {
            self->_profile->estadoAcceso = activo;
            emit self->changed();
        }
    });
}

void ProfileProvider::validarEstadoTerminal(const QString& uid) {
    if (!esTerminal(uid)) {
        return;
    }
    auto repositorio = _profileRepository;
    enSegundoPlano(
        this, [repositorio, uid] { return repositorio->isTerminalRevocada(uid); },
        [this, uid](Resultado<bool> resultado) {
            if (_disposed || _uidActual != uid) {
                return;
            }
            // Failing to read the state is not taken as a revocation: the terminal stays signed in
            // until a later check gets an answer.
            if (!resultado.ok()) {
                qWarning().noquote() << "[ProfileProvider] Error validando estado terminal:" << resultado.error;
                return;
            }
            if (*resultado.valor) {
                _sesion->cerrarSesionForzada(kTerminalRevocada);
            }
        });
}

void ProfileProvider::cerrarEscuchaEmpleado() {
    _cancelarEscuchaEmpleado.reset();
    _quitarReconexion.reset();
}

} // namespace korvel::ui
