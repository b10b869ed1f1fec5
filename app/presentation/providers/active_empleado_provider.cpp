/*
 * Keeps track of which employee, fleet operator or station is using the application, and moves
 * that state between the saved preferences, the staff repository and the operator token. Most work
 * goes through enSegundoPlano in two steps: a first callable that works on captured copies, and a
 * second that applies the Resultado to the members and emits changed(). Two counters discard late
 * answers: _generacionLogin belongs to logins, logouts and restores, and _generacion belongs to
 * the access watch. The restores, init and initFlotilla, read the id that an earlier login saved,
 * so the login methods and the restores must agree on the preference keys and on the id formats.
 */
#include "app/presentation/providers/active_empleado_provider.h"

#include "app/core/services/pin_hash_helper.h"
#include "app/data/models/empleados/empleado_model.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/network_exception.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QPointer>

#include <cmath>

namespace korvel::ui {

using core::json::Json;
using domain::Empleado;
using domain::UserRole;

// Reason for an access withdrawn while signed in; both the realtime watch and the staff refresh
// give it.
const QString ActiveEmpleadoProvider::kMotivoDesactivado =
    QStringLiteral("Tu acceso fue desactivado o eliminado por el administrador.");
// Reason used when an offline login is later presented to the server and refused for good, in
// sincronizarSesionOfflineSiPendiente.
const QString ActiveEmpleadoProvider::kMotivoOffline =
    QStringLiteral("Tu acceso fue desactivado o modificado mientras estabas sin conexión.");

namespace {

const QString kSinCaja =
    QStringLiteral("No hay ninguna caja abierta en el negocio. Espera a que se realice la apertura de caja.");
// Shared by the local shift rule and the server's FUERA_DE_HORARIO code, so both refusals read the
// same to the employee.
const QString kFueraHorario =
    QStringLiteral("No tiene acceso en este momento (caja cerrada o fuera de horario de turno).");
const QString kSuspendido = QStringLiteral("Acceso suspendido temporalmente por el administrador.");
const QString kPinIncorrecto = QStringLiteral("PIN incorrecto.");
// textoDeFallo chooses this text when a NetworkException escapes the login work, which includes
// the staff reading that the offline path depends on.
const QString kSinRedPrimerAcceso = QStringLiteral(
    "Sin conexión a internet y sin empleados guardados en este dispositivo. Conéctate a internet para el primer "
    "acceso.");

void diagnostico(const QString& linea) {
    qWarning().noquote() << QStringLiteral("[ActiveEmpleadoProvider] ") + linea;
}

// Reads a text column tolerantly: a missing key, a null or a value of another type all give an
// empty string, so callers test isEmpty() instead of handling a JSON type error.
QString textoDe(const Json& fila, const char* clave) {
    const auto it = fila.find(clave);
    return it != fila.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

bool esAdmin(const Empleado& e) {
    return e.tieneRol(UserRole::admin) || e.tieneRol(UserRole::superAdmin);
}

// Compares the roles regardless of order: {cajero, cocinero} equals {cocinero, cajero}. Once the
// sizes match, looking up one list in the other is enough as long as neither list repeats a role.
bool mismosRoles(const std::vector<UserRole>& a, const std::vector<UserRole>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (const UserRole r : a) {
        if (std::find(b.begin(), b.end(), r) == b.end()) {
            return false;
        }
    }
    return true;
}

// Tells whether a role chosen or saved earlier is still among the assigned ones. The restore, the
// refresh and the shift selector depend on it so as not to keep a role that was taken away.
bool contieneRol(const Empleado& e, UserRole rol) {
    const auto roles = e.rolesAsignados();
    return std::find(roles.begin(), roles.end(), rol) != roles.end();
}

// The text of a failure that escaped a login: the network layer's own, or any other.
QString textoDeFallo(const std::exception_ptr& fallo, const QString& texto) {
    // The exception is thrown again only to recover its type, since the pointer alone does not
    // tell a network failure from another. A null pointer, or any other type, falls through to the
    // generic text with the detail appended.
    try {
        if (fallo) {
            std::rethrow_exception(fallo);
        }
    } catch (const platform::NetworkException&) {
        return kSinRedPrimerAcceso;
    } catch (...) {
    }
    return QStringLiteral("Error de conexión: ") + texto;
}

} // namespace

// Adapts the bridge to a set of callables. Each lambda holds its own shared_ptr copy, so the
// bridge stays alive while background work still holds one of them, even if the provider is gone
// by then.
ActiveEmpleadoProvider::Sesion ActiveEmpleadoProvider::Sesion::desde(std::shared_ptr<core::SupabaseAuthBridge> bridge) {
    Sesion s;
    s.mint = [bridge](const QString& idNegocio, const core::OperadorLogin& login) {
        return bridge->mintOperadorJwt(idNegocio, login);
    };
    s.refresh = [bridge](const std::optional<QString>& rol, std::optional<bool> esErp) {
        return bridge->refreshOperadorJwt(rol, esErp);
    };
    s.clearOperador = [bridge] { bridge->clearOperadorJwt(); };
    s.hasOperadorJwt = [bridge] { return bridge->hasOperadorJwt(); };
    s.isTerminalSession = [bridge] { return bridge->isTerminalSession(); };
    s.idNegocioSeleccionado = [bridge] { return bridge->idNegocioSeleccionado(); };
    s.tokenEsErp = [bridge] { return bridge->esModoErp(); };
    return s;
}

// Adapts the backend client to the three fleet operations. As in Sesion::desde, the shared_ptr
// captured in each callable keeps the client alive for work already under way.
ActiveEmpleadoProvider::Flotillas
ActiveEmpleadoProvider::Flotillas::desde(std::shared_ptr<platform::BackendClient> backend) {
    Flotillas f;
    f.login = [backend](const QString& idFlotilla, const QString& pin) {
        return backend->rpc("fn_login_flotilla",
                            {{"p_id_flotilla", idFlotilla.toStdString()}, {"p_pin", pin.toStdString()}});
    };
    f.leer = [backend](const QString& idFlotilla) -> std::optional<Json> {
        // Reads only whether a PIN exists, through tiene_pin; the PIN itself is checked by the
        // fn_login_flotilla call above.
        return backend->from("flotillas").select("id, nombre, tiene_pin").eq("id", idFlotilla).limit(1).maybeSingle();
    };
    f.operador = [backend](const QString& idOperador) -> std::optional<Json> {
        return backend->from("operadores_flotilla")
            .select("id, id_flotilla, nombre, telefono, activo, creado_en")
            .eq("id", idOperador)
            .limit(1)
            .maybeSingle();
    };
    return f;
}

ActiveEmpleadoProvider::ActiveEmpleadoProvider(Dependencias deps, QObject* parent)
    : QObject(parent), _deps(std::move(deps)) {}

// The flag goes up first so that nothing emits changed() from a half-destroyed object. The counter
// then makes the watch callback stale before its subscription is released.
ActiveEmpleadoProvider::~ActiveEmpleadoProvider() {
    _disposed = true;
    ++_generacion;
    cerrarEstado();
}

// Empty while no operator is signed in, which lets the caller fall back to the role of the
// signed-in profile.
std::optional<UserRole> ActiveEmpleadoProvider::actingRole() const {
    return _empleadoActivo ? std::optional(_empleadoActivo->rol) : std::nullopt;
}

void ActiveEmpleadoProvider::notificar() {
    if (!_disposed) {
        emit changed();
    }
}

// Changes the member only. It neither saves preferences nor notifies, so callers can group several
// changes and emit changed() once at the end.
void ActiveEmpleadoProvider::setEmpleado(std::optional<Empleado> empleado) {
    _empleadoActivo = std::move(empleado);
}

void ActiveEmpleadoProvider::quitarPrefs(std::initializer_list<const char*> claves) {
    for (const char* clave : claves) {
        _deps.preferences->remove(QString::fromLatin1(clave));
    }
}

// The business last given to this provider wins over the one selected in the session. The result
// can be empty, or hold an empty string, and callers check for both.
std::optional<QString> ActiveEmpleadoProvider::negocioDeSesion() const {
    if (_idNegocio && !_idNegocio->isEmpty()) {
        return _idNegocio;
    }
    return _deps.sesion.idNegocioSeleccionado ? _deps.sesion.idNegocioSeleccionado() : std::nullopt;
}

// Stands in for the staff row when the super administrator's profile is not in the business's
// staff list. It takes the profile's id, so the saved id matches the profile on the next restore.
Empleado ActiveEmpleadoProvider::superAdminSintetico(const domain::UserProfile& perfil) {
    Empleado e;
    e.id = perfil.id;
    e.nombre = perfil.nombre;
    e.email = perfil.email;
    e.telefono = perfil.telefono;
    e.rol = UserRole::superAdmin;
    e.estadoAcceso = true;
    e.creadoEn = QDateTime::currentDateTime();
    return e;
}

// The manager signs in under the profile's own id. That equality is how initFlotilla later tells a
// saved manager from a saved operator.
Empleado ActiveEmpleadoProvider::gerenteFlotilla(const domain::UserProfile& perfil) {
    Empleado e;
    e.id = perfil.id;
    e.nombre = perfil.nombre;
    e.email = perfil.email;
    e.telefono = perfil.telefono;
    e.rol = UserRole::fleetManager;
    e.creadoEn = QDateTime::currentDateTime();
    return e;
}

Empleado ActiveEmpleadoProvider::operadorFlotilla(const Json& fila) {
    Empleado e;
    const auto id = fila.find("id");
    // The id may arrive as a JSON number or as text: 42 and "42" both become "42", so it compares
    // equal to the id kept as text in the preferences.
    e.id = id != fila.end() && id->is_number() ? QString::number(id->get<qint64>()) : textoDe(fila, "id");
    e.nombre = textoDe(fila, "nombre");
    // A row without a name still needs something to display.
    if (e.nombre.isEmpty()) {
        e.nombre = QStringLiteral("Operador");
    }
    e.email = QString();
    e.telefono = textoDe(fila, "telefono");
    e.rol = UserRole::fleetOperator;
    e.creadoEn = QDateTime::fromString(textoDe(fila, "creado_en"), Qt::ISODateWithMs);
    return e;
}

// ---- Restore ----

QFuture<void> ActiveEmpleadoProvider::init(const QString& idNegocio, const domain::UserProfile& perfil) {
    // Restores the operator saved on this device. The cases are tried in order: super
    // administrator under their own id, kitchen station, self-service station, terminal without a
    // token, and finally an ordinary employee looked up in the staff list. The first that applies
    // ends the restore.
    _idNegocio = idNegocio;
    const QString guardado = _deps.preferences->getString(QString::fromLatin1(kIdKey)).value_or(QString());
    const bool esSuperAdmin = perfil.rol == UserRole::superAdmin;
    // Either sign is enough: the profile's role or the kind of session the bridge reports.
    const bool esTerminal =
        perfil.rol == UserRole::terminalBase || (_deps.sesion.isTerminalSession && _deps.sesion.isTerminalSession());
    // Repeating the restore for the operator already on screen runs without the loading state and
    // leaves the current error in place, so a repeated init does not make the interface flicker.
    const bool silencioso = _empleadoActivo && !guardado.isEmpty() && _empleadoActivo->id == guardado;
    if (!silencioso) {
        _isLoading = true;
        _error.reset();
        notificar();
    }
    auto repo = _deps.empleados;
    // Snapshot of the login counter and, below, of the active operator's id. The answer is applied
    // only if both are unchanged when it arrives.
    const int generacion = _generacionLogin;
    const QString activoAlPedir = _empleadoActivo ? _empleadoActivo->id : QString();
    return enSegundoPlano(
        this, [repo, idNegocio] { return repo->getEmpleados(idNegocio); },
        [this, idNegocio, perfil, guardado, esSuperAdmin, esTerminal, silencioso, generacion,
         activoAlPedir](const Resultado<std::vector<Empleado>>& r) {
            // Clears the loading flag only if this restore was the one that raised it; a silent
            // restore leaves it as it found it.
            auto terminar = [this, silencioso] {
                if (!silencioso) {
                    _isLoading = false;
                }
                notificar();
            };
            // A PIN login still being checked when this restore started shares its generation; once it lands
            // the operator differs from the one this restore read, and the login decides.
            const QString activoAhora = _empleadoActivo ? _empleadoActivo->id : QString();
            // Two tests for two orders of events. If the counter was 4 here and a login raised it
            // to 5, the first test catches it. If the login had already raised it to 5 before this
            // restore began, the counters match, but its landing changes the active id from empty
            // to the employee's, and the second test catches that.
            if (generacion != _generacionLogin || activoAhora != activoAlPedir) {
                // A login or logout came first: it decides.
                terminar();
                return;
            }
            // A failed reading leaves the operator and the saved keys untouched, so a passing
            // failure signs nobody out and a later init can still restore the same id.
            if (!r.ok()) {
                diagnostico(QStringLiteral("Error o advertencia inicializando empleado activo: ") + r.error);
                terminar();
                return;
            }
            const auto& lista = *r.valor;
            const auto buscar = [&lista](const QString& id) -> std::optional<Empleado> {
                for (const Empleado& e : lista) {
                    if (e.id == id) {
                        return e;
                    }
                }
                return std::nullopt;
            };
            const auto propio = buscar(perfil.id);
            // Applies only if the super administrator was the one last using the device; a saved
            // station or employee falls through to the cases below. This case comes before the
            // terminal check and so does not ask for an operator token.
            if (esSuperAdmin && guardado == perfil.id) {
                setEmpleado(propio ? *propio : superAdminSintetico(perfil));
                _deps.preferences->setString(QString::fromLatin1(kIdKey), perfil.id);
                // The watch and the refresh both work on a staff row, so the synthetic employee
                // gets neither.
                if (propio) {
                    suscribirEstado(propio->id, idNegocio);
                    refrescarDesdeServidor(idNegocio, propio->id);
                }
                _necesitaConfigurarPin = false;
                _isLoading = false;
                notificar();
                return;
            }
            // Asks for PIN setup unless the device is a terminal, the profile is a super
            // administrator, or the profile's own row has a PIN. A PIN made only of spaces does
            // not count, and a profile with no row in the list is asked to set one up.
            _necesitaConfigurarPin =
                !(esTerminal || esSuperAdmin ||
                  (propio && (propio->tienePinAcceso || !propio->pinAcceso.value_or(QString()).trimmed().isEmpty())));
            // Stations have no staff row; the prefix written by loginEstacionKdsSinPin identifies
            // them. This has to be settled before the lookup by id, which would not find them and
            // would erase the saved keys.
            if (guardado.startsWith(QLatin1String("kds_estacion_"))) {
                // Skips the 13 characters of the prefix: "kds_estacion_7" gives "7". The number
                // must change together with the prefix.
                const QString idEstacion = guardado.mid(13);
                const QString nombre = _deps.preferences->getString(QString::fromLatin1(kKdsNombreKey))
                                           .value_or(QStringLiteral("Cocina KDS"));
                Empleado e;
                e.id = guardado;
                e.nombre = QStringLiteral("KDS · ") + nombre;
                e.rol = UserRole::cocinero;
                e.roles = {UserRole::cocinero};
                e.creadoEn = QDateTime::currentDateTime();
                e.filtroKds = Json{{"id_cocina", idEstacion.toStdString()}, {"nombre_cocina", nombre.toStdString()}};
                setEmpleado(e);
                // The station's token is requested again here, and the station opens without
                // waiting for it.
                pedirTokenEstacion(QStringLiteral("kds"), idEstacion);
                terminar();
                return;
            }
            if (guardado.startsWith(QLatin1String("autoservicio_estacion_"))) {
                // The same cut with a longer prefix, 22 characters: "autoservicio_estacion_7"
                // gives "7".
                const QString idEstacion = guardado.mid(22);
                const QString nombre = _deps.preferences->getString(QString::fromLatin1(kAutoNombreKey))
                                           .value_or(QStringLiteral("Autoservicio"));
                Json filtro = {{"id_autoservicio", idEstacion.toStdString()},
                               {"nombre_autoservicio", nombre.toStdString()}};
                const auto mesaId = _deps.preferences->getString(QString::fromLatin1(kAutoMesaIdKey));
                const auto mesaNombre = _deps.preferences->getString(QString::fromLatin1(kAutoMesaNombreKey));
                // The table is optional. An empty saved value is left out, so whoever reads the
                // filter finds either no key or a usable value.
                if (mesaId && !mesaId->isEmpty()) {
                    filtro["mesaId"] = mesaId->toStdString();
                }
                if (mesaNombre && !mesaNombre->isEmpty()) {
                    filtro["mesaNombre"] = mesaNombre->toStdString();
                }
                Empleado e;
                e.id = guardado;
                e.nombre = QStringLiteral("Autoservicio · ") + nombre;
                e.rol = UserRole::autoservicio;
                e.roles = {UserRole::autoservicio};
                e.creadoEn = QDateTime::currentDateTime();
                e.filtroKds = filtro;
                setEmpleado(e);
                pedirTokenEstacion(QStringLiteral("autoservicio"), idEstacion);
                terminar();
                return;
            }
            // A missing hasOperadorJwt callable counts here as having no token; initFlotilla takes
            // the opposite view and accepts the operator in that case.
            const bool tieneToken = _deps.sesion.hasOperadorJwt && _deps.sesion.hasOperadorJwt();
            // On a shared terminal the saved id alone is not enough to continue: without a token
            // the operator types the PIN again. A session opened offline is exempt because it has
            // no token until sincronizarSesionOfflineSiPendiente obtains one.
            if (esTerminal && !tieneToken && !_sesionOfflinePendiente) {
                cerrarEstado();
                if (!guardado.isEmpty()) {
                    quitarPrefs({kIdKey, kRolKey});
                }
                setEmpleado(std::nullopt);
                terminar();
                return;
            }
            const auto fila = guardado.isEmpty() ? std::nullopt : buscar(guardado);
            // The row must exist and still have access. Everything else, including having no saved
            // id at all, goes to the branch that leaves nobody signed in.
            if (fila && fila->estadoAcceso) {
                const UserRole guardadoRol = domain::userRoleFromWire(
                    _deps.preferences->getString(QString::fromLatin1(kRolKey)).value_or(QString()));
                Empleado e = *fila;
                // The shift role chosen last time is kept only while it is still assigned. With
                // cajero saved, a row holding {cocinero, cajero} comes back as cajero; a row
                // holding only {cocinero} comes back with its own role.
                e.rol = contieneRol(*fila, guardadoRol) ? guardadoRol : fila->rol;
                setEmpleado(e);
                suscribirEstado(e.id, idNegocio);
                // The list just used may be the repository's stored one, so the employee is shown
                // at once and refreshEmpleados corrects the role or the access afterwards.
                refrescarDesdeServidor(idNegocio, e.id);
            } else {
                // Raising the counter makes a watch callback already on its way compare as stale,
                // in addition to cancelling the subscription.
                ++_generacion;
                cerrarEstado();
                if (!guardado.isEmpty()) {
                    quitarPrefs({kIdKey, kRolKey});
                }
                setEmpleado(std::nullopt);
            }
            terminar();
        });
}

// Fleet counterpart of init. It reads the fleet and, when needed, the saved operator's row, and
// then decides between asking for a PIN setup, restoring the operator, restoring the manager or
// leaving the PIN prompt.
QFuture<void> ActiveEmpleadoProvider::initFlotilla(const QString& idFlotilla, const domain::UserProfile& perfil) {
    const QString guardado = _deps.preferences->getString(QString::fromLatin1(kIdKey)).value_or(QString());
    if (!(_empleadoActivo && _empleadoActivo->id == guardado)) {
        _isLoading = true;
        _error.reset();
        notificar();
    }
    struct Leido {
        std::optional<Json> flotilla;
        std::optional<Json> operador;
    };
    auto flotillas = _deps.flotillas;
    // The manager is rebuilt from the profile, so the operator's row is read only when the saved
    // id belongs to someone else.
    const bool leerOperador = !guardado.isEmpty() && guardado != perfil.id;
    return enSegundoPlano(
        this,
        [flotillas, idFlotilla, guardado, leerOperador] {
            Leido leido;
            leido.flotilla = flotillas.leer(idFlotilla);
            const bool tienePin = leido.flotilla && leido.flotilla->value("tiene_pin", false);
            // Without a fleet PIN nobody is restored below, so the second query would serve no
            // purpose.
            if (tienePin && leerOperador) {
                leido.operador = flotillas.operador(guardado);
            }
            return leido;
        },
        [this, perfil, guardado](const Resultado<Leido>& r) {
            if (!r.ok()) {
                _error = QStringLiteral("Error de conexión: ") + r.error;
            } else {
                if (!r.valor->flotilla) {
                    _error = QStringLiteral("Flotilla no encontrada.");
                }
                _necesitaConfigurarPin = !(r.valor->flotilla && r.valor->flotilla->value("tiene_pin", false));
                if (!_necesitaConfigurarPin) {
                    if (!guardado.isEmpty() && guardado != perfil.id) {
                        const auto& fila = r.valor->operador;
                        // The operator's token lives only in memory: after a restart it types its PIN again.
                        const bool conToken = !_deps.sesion.hasOperadorJwt || _deps.sesion.hasOperadorJwt();
                        // A row without the activo column counts as active. A missing row, an
                        // inactive one or an absent token all lead to erasing the saved id, so
                        // that the PIN is asked for again.
                        if (fila && fila->value("activo", true) != false && conToken) {
                            setEmpleado(operadorFlotilla(*fila));
                        } else {
                            quitarPrefs({kIdKey});
                            setEmpleado(std::nullopt);
                        }
                    } else if (guardado == perfil.id) {
                        // The saved id is the profile's own: no row and no operator token are
                        // needed for the manager.
                        setEmpleado(gerenteFlotilla(perfil));
                    }
                }
            }
            _isLoading = false;
            notificar();
        });
}

// ---- Logout and the watch ----

void ActiveEmpleadoProvider::logoutEmpleado(const std::optional<QString>& reason) {
    // Both counters go up before anything else. The first silences the watch; the second makes any
    // login or restore still running find itself outdated, so it cannot sign the operator back in
    // after the logout.
    ++_generacion;
    ++_generacionLogin;
    cerrarEstado();
    setEmpleado(std::nullopt);
    _modoErp = _mostrarSelectorRol = _cambioRolVoluntario = _ingresoManual = _sesionOfflinePendiente = false;
    _pinOfflinePendiente.reset();
    // Empty for a logout the user asked for; otherwise it is the text that explains why the
    // session ended.
    _kickedReason = reason;
    _error.reset();
    _isLoading = false;
    if (_deps.sesion.clearOperador) {
        // The callable is copied so that the work does not reach into this object. Its outcome is
        // ignored, because the local session is already closed whatever it says.
        auto clear = _deps.sesion.clearOperador;
        enSegundoPlano(
            this, [clear] { clear(); }, [](const Resultado<std::monostate>&) {});
    }
    // The station names and the table go too, so the next station opened here does not inherit
    // them. The business id stays in memory and negocioDeSesion keeps answering.
    quitarPrefs({kIdKey, kRolKey, kKdsNombreKey, kAutoNombreKey, kAutoMesaIdKey, kAutoMesaNombreKey});
    notificar();
}

// Watches a single employee at a time: the previous subscription is released first, even if no new
// one can be opened because the business or the signal service is missing.
void ActiveEmpleadoProvider::suscribirEstado(const QString& idEmpleado, const std::optional<QString>& idNegocio) {
    cerrarEstado();
    if (idNegocio && !idNegocio->isEmpty()) {
        _idNegocio = idNegocio;
    }
    if (!_idNegocio || _idNegocio->isEmpty() || !_deps.senales) {
        return;
    }
    // Each subscription remembers its own number. If employee A subscribed as 7 and B then
    // subscribed as 8, a late signal for A compares 7 with 8 and is dropped.
    const int g = ++_generacion;
    QPointer<ActiveEmpleadoProvider> yo(this);
    _cancelarEscuchaEstado =
        _deps.senales->subscribeEmpleadoEstado(*_idNegocio, idEmpleado, [yo, g, idEmpleado](bool activo) {
            // The weak pointer must be tested before any member is read, since the callback may
            // outlive the provider. Only a signal that access is off, for the operator still
            // active, passes; a signal that access is on changes nothing.
            if (yo.isNull() || yo->_disposed || yo->_generacion != g || !yo->_empleadoActivo ||
                yo->_empleadoActivo->id != idEmpleado || activo) {
                return;
            }
            yo->cerrarEstado();
            yo->setEmpleado(std::nullopt);
            yo->_pinOfflinePendiente.reset();
            yo->_sesionOfflinePendiente = false;
            yo->_kickedReason = kMotivoDesactivado;
            // A login or restore in progress must not bring back the employee who has just been
            // removed.
            ++yo->_generacionLogin;
            if (yo->_deps.sesion.clearOperador) {
                auto clear = yo->_deps.sesion.clearOperador;
                enSegundoPlano(
                    yo.data(), [clear] { clear(); }, [](const Resultado<std::monostate>&) {});
            }
            yo->quitarPrefs({kIdKey, kRolKey});
            yo->notificar();
        });
}

void ActiveEmpleadoProvider::cerrarEstado() {
    _cancelarEscuchaEstado.reset();
}

QFuture<void> ActiveEmpleadoProvider::refrescarDesdeServidor(const std::optional<QString>& idNegocio,
                                                             const std::optional<QString>& idEmpleado) {
    // Missing arguments are taken from the current session. Station ids are rejected below because
    // they have no row in the staff list to refresh.
    const QString negocio = idNegocio.value_or(negocioDeSesion().value_or(QString()));
    const QString empleado = idEmpleado.value_or(_empleadoActivo ? _empleadoActivo->id : QString());
    if (negocio.isEmpty() || empleado.isEmpty() || empleado.startsWith(QLatin1String("kds_estacion_")) ||
        empleado.startsWith(QLatin1String("autoservicio_estacion_"))) {
        return futuroTerminado();
    }
    auto repo = _deps.empleados;
    return enSegundoPlano(
        this, [repo, negocio] { return repo->refreshEmpleados(negocio); },
        [this, empleado](const Resultado<std::vector<Empleado>>& r) {
            if (!r.ok()) {
                // Being offline is normal here: the failure is only logged and the operator
                // carries on with the data already held.
                diagnostico(QStringLiteral("Refresco remoto de empleado omitido: ") + r.error);
                return;
            }
            // The operator may have signed out or been replaced while the request ran; the answer
            // then belongs to someone else.
            if (_disposed || !_empleadoActivo || _empleadoActivo->id != empleado) {
                return;
            }
            const auto it = std::find_if(r.valor->begin(), r.valor->end(),
                                         [&empleado](const Empleado& e) { return e.id == empleado; });
            // An absent row is not taken as a withdrawal of access; only an explicit estadoAcceso
            // of false signs the operator out.
            if (it == r.valor->end()) {
                return;
            }
            if (!it->estadoAcceso && _empleadoActivo->rol != UserRole::superAdmin) {
                logoutEmpleado(kMotivoDesactivado);
                return;
            }
            Empleado candidato = *it;
            // The role of the current shift survives a refresh as long as it is still assigned;
            // otherwise the row's main role replaces it.
            candidato.rol = contieneRol(*it, _empleadoActivo->rol) ? _empleadoActivo->rol : it->rol;
            // With the same assigned roles, acting role and name, the refresh ends quietly, so a
            // routine refresh does not redraw the interface. Only these three are compared.
            if (mismosRoles(_empleadoActivo->rolesAsignados(), candidato.rolesAsignados()) &&
                candidato.rol == _empleadoActivo->rol && candidato.nombre == _empleadoActivo->nombre) {
                return;
            }
            setEmpleado(candidato);
            _deps.preferences->setString(QString::fromLatin1(kRolKey), domain::toWire(candidato.rol));
            notificar();
        });
}

QFuture<bool> ActiveEmpleadoProvider::sincronizarSesionOfflineSiPendiente() {
    // Builds a future that is already finished, so the early exits return the same type as the
    // request below.
    auto hecho = [](bool valor) {
        QPromise<bool> p;
        p.start();
        p.addResult(valor);
        p.finish();
        return p.future();
    };
    // True means that nothing is left to synchronise, which includes having no operator at all.
    if (!_sesionOfflinePendiente || !_empleadoActivo) {
        return hecho(true);
    }
    const auto negocio = negocioDeSesion();
    // Without the business or the typed PIN there is nothing to present to the server; the session
    // stays pending and the caller gets false.
    if (!negocio || negocio->isEmpty() || !_pinOfflinePendiente) {
        return hecho(false);
    }
    core::OperadorLogin login;
    login.pin = _pinOfflinePendiente;
    // The token is requested for the role in use now, so a role chosen after the offline login is
    // respected.
    login.rolSeleccionado = domain::toWire(_empleadoActivo->rol);
    login.esErp = _modoErp;
    auto mint = _deps.sesion.mint;
    const QString idNegocio = *negocio;
    const QString empleado = _empleadoActivo->id;
    // QPromise can be moved but not copied; the shared pointer lets the continuation capture it
    // while this method still returns its future.
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    enSegundoPlano(
        this, [mint, idNegocio, login] { return mint(idNegocio, login); },
        [this, promesa, empleado](const Resultado<core::OperadorJwtResult>& r) {
            bool listo = false;
            // If another operator took over meanwhile, this answer changes nothing and the result
            // is false.
            if (r.ok() && _empleadoActivo && _empleadoActivo->id == empleado) {
                if (r.valor->ok) {
                    _sesionOfflinePendiente = false;
                    _pinOfflinePendiente.reset();
                    listo = true;
                } else {
                    const QString codigo = r.valor->codigo.value_or(QString());
                    // These four codes are final refusals of the person, the PIN or the terminal,
                    // and they close the session. Any other code, or a failed call, leaves it
                    // pending so that a later attempt can succeed.
                    if (codigo == QLatin1String("ACCESO_DESACTIVADO") || codigo == QLatin1String("FUERA_DE_HORARIO") ||
                        codigo == QLatin1String("PIN_INCORRECTO") || codigo == QLatin1String("TERMINAL_REVOCADA")) {
                        logoutEmpleado(kMotivoOffline);
                    }
                }
            }
            // Reported last, once the flags are settled or the logout is done, so whoever waits on
            // the future reads the final state.
            promesa->addResult(listo);
            promesa->finish();
        });
    return promesa->future();
}

// ---- Role, ERP, small setters ----

void ActiveEmpleadoProvider::seleccionarRolDeTurno(UserRole rol) {
    // A role that is not assigned is ignored without notice, so the selector cannot grant more
    // than the employee has.
    if (!_empleadoActivo || !contieneRol(*_empleadoActivo, rol)) {
        return;
    }
    _empleadoActivo->rol = rol;
    _mostrarSelectorRol = _cambioRolVoluntario = false;
    _ingresoManual = true;
    // For an employee with several roles the login leaves the id and the role unsaved; this choice
    // is what makes the session restorable by init.
    _deps.preferences->setString(QString::fromLatin1(kIdKey), _empleadoActivo->id);
    _deps.preferences->setString(QString::fromLatin1(kRolKey), domain::toWire(rol));
    // An offline session has no token to renew. Its synchronisation will later request one with
    // the role set above.
    if (!_sesionOfflinePendiente && _deps.sesion.refresh) {
        auto refresh = _deps.sesion.refresh;
        const QString wire = domain::toWire(rol);
        enSegundoPlano(
            this, [refresh, wire] { return refresh(wire, std::nullopt); }, [](const Resultado<bool>&) {});
    }
    suscribirEstado(_empleadoActivo->id, negocioDeSesion());
    notificar();
}

void ActiveEmpleadoProvider::setModoErp(bool value) {
    if (value == _modoErp) {
        return;
    }
    _modoErp = value;
    // Only leaving the ERP touches the token; entering it here just changes the flag.
    if (!value) {
        soltarTokenErp();
    }
    notificar();
}

void ActiveEmpleadoProvider::soltarTokenErp() {
    // Nothing to release when the current token does not carry the ERP scope.
    if (!_deps.sesion.tokenEsErp || !_deps.sesion.tokenEsErp()) {
        return;
    }
    auto sesion = _deps.sesion;
    // A renewal that fails must not leave the ERP scope behind: the operator token goes, the device's stays.
    enSegundoPlano(
        this,
        [sesion] {
            const bool renovado = sesion.refresh && sesion.refresh(std::nullopt, false);
            // The scope is asked about again after the failed renewal, because only a token that
            // still carries it has to go. A missing refresh callable counts as a failed renewal.
            if (!renovado && sesion.tokenEsErp && sesion.tokenEsErp() && sesion.clearOperador) {
                sesion.clearOperador();
            }
            return renovado;
        },
        [](const Resultado<bool>&) {});
}

void ActiveEmpleadoProvider::solicitarCambioDeRol(bool voluntario) {
    if (!_empleadoActivo) {
        return;
    }
    _mostrarSelectorRol = true;
    // Remembered for cancelarCambioDeRol, which lets the operator step back only from a change
    // they started.
    _cambioRolVoluntario = voluntario;
    notificar();
    // The selector opens at once with the roles already known, and the refresh corrects them if
    // the administrator changed them.
    refrescarDesdeServidor();
}

void ActiveEmpleadoProvider::cancelarCambioDeRol() {
    // A choice that was required has no earlier role to return to, so cancelling it ends the
    // session. A voluntary change just closes the selector and keeps the current role.
    if (!_cambioRolVoluntario || !_empleadoActivo) {
        logoutEmpleado();
        return;
    }
    _mostrarSelectorRol = _cambioRolVoluntario = false;
    notificar();
}

void ActiveEmpleadoProvider::actualizarEmpleadoActivo(const Empleado& empleado) {
    // Protects against an edit of another employee replacing the operator. With nobody signed in,
    // the employee given is accepted.
    if (_empleadoActivo && _empleadoActivo->id != empleado.id) {
        return;
    }
    setEmpleado(empleado);
    notificar();
}

void ActiveEmpleadoProvider::clearError() {
    if (_error) {
        _error.reset();
        notificar();
    }
}

void ActiveEmpleadoProvider::clearKickedReason() {
    if (_kickedReason) {
        _kickedReason.reset();
        notificar();
    }
}

// ---- Logins ----

void ActiveEmpleadoProvider::terminarLogin(QPromise<bool>& promesa, int generacion, bool ok) {
    // Only the newest login may lower the loading flag: if number 5 ends while 6 is running, the
    // flag stays up for 6. The promise is still completed for 5, so its caller is not left
    // waiting.
    if (generacion == _generacionLogin) {
        _isLoading = false;
    }
    notificar();
    promesa.addResult(ok);
    promesa.finish();
}

// Local rules applied after the PIN is recognised, online or offline. They run in order (open cash
// register, assigned register, shift), the first broken one gives the message, and an empty result
// admits the employee.
std::optional<QString> ActiveEmpleadoProvider::reglasDeIngreso(const Empleado& e, const LoginPin& login,
                                                               const QDateTime& ahora) {
    const bool admin = esAdmin(e);
    // With no register open, administrators and cashiers still get in. A cook does too, but only
    // at a kitchen terminal; anyone else is told to wait for the opening.
    const bool cajero = admin || e.tieneRol(UserRole::cajero);
    const bool cocina = login.esTerminalCocina && e.tieneRol(UserRole::cocinero);
    if (!login.hayCajaAbierta && !cajero && !cocina) {
        return kSinCaja;
    }
    const QString idCaja = login.idCajaTerminal.value_or(QString());
    const QString cajaAsignada = e.idCajaAsignada().value_or(QString());
    // Compared only when both sides are known: an employee assigned to register A is refused at a
    // terminal of register B, but gets in at a terminal with no register. Administrators are
    // exempt.
    if (!admin && !idCaja.isEmpty() && !cajaAsignada.isEmpty() && cajaAsignada != idCaja) {
        QString caja = e.nombreCajaAsignada().value_or(QString());
        if (caja.isEmpty()) {
            caja = QStringLiteral("otra caja");
        }
        QString terminal = login.nombreCajaTerminal.value_or(QString());
        if (terminal.isEmpty()) {
            terminal = QStringLiteral("otra terminal");
        }
        return QStringLiteral("Acceso restringido: tu perfil está asignado exclusivamente a \"%1\" (esta terminal es "
                              "\"%2\").")
            .arg(caja, terminal);
    }
    if (!admin && !e.estaEnTurno(ahora, login.hayCajaAbierta)) {
        return kFueraHorario;
    }
    return std::nullopt;
}

// Turns the server's code into the text for the operator. An unknown code shows the server's own
// message, or a generic one if that is empty.
QString ActiveEmpleadoProvider::mensajeDeRechazo(const core::OperadorJwtResult& r) {
    const QString codigo = r.codigo.value_or(QString());
    if (codigo == QLatin1String("RATE_LIMIT_BLOQUEADO")) {
        const int segundos = r.retryAfterSeconds.value_or(180);
        // Rounds up so that the wait announced is not shorter than the real one: 61 seconds gives
        // 2 minutes, and the default 180 gives 3. Dividing by 60.0 matters, because integer
        // division would drop the remainder before ceil sees it.
        const int minutos = static_cast<int>(std::ceil(segundos / 60.0));
        return QStringLiteral("Demasiados intentos fallidos. Espera %1 min para volver a intentar.").arg(minutos);
    }
    if (codigo == QLatin1String("ACCESO_DESACTIVADO")) {
        return kSuspendido;
    }
    if (codigo == QLatin1String("FUERA_DE_HORARIO")) {
        return kFueraHorario;
    }
    if (codigo == QLatin1String("SOLO_ADMIN_ERP")) {
        return QStringLiteral("Solo los administradores pueden acceder a la Consola ERP.");
    }
    if (codigo == QLatin1String("TERMINAL_REVOCADA")) {
        return QStringLiteral("Esta terminal fue revocada por el administrador.");
    }
    if (codigo == QLatin1String("PIN_INCORRECTO")) {
        return kPinIncorrecto;
    }
    const QString mensaje = r.mensaje.value_or(QString());
    return mensaje.isEmpty() ? QStringLiteral("No se pudo validar el PIN en el servidor.") : mensaje;
}

// Asks the server first and compares with the stored PIN verifiers only if the network failed. The
// employee found then passes the local rules, and the continuation applies the result if no later
// login or logout has happened.
QFuture<bool> ActiveEmpleadoProvider::loginEmpleadoConPin(const LoginPin& login) {
    _isLoading = true;
    _error.reset();
    _idNegocio = login.idNegocio;
    const int generacion = ++_generacionLogin;
    notificar();

    // What the background work hands over. The members change only in the continuation, so an
    // outdated login can be dropped whole.
    struct Salida {
        bool ok = false;
        QString error;
        std::optional<Empleado> empleado;
        bool erp = false;
        bool offline = false;
    };
    auto repo = _deps.empleados;
    auto sesion = _deps.sesion;
    auto leidos = _verificadores;
    // The time is read once here, so the shift is judged by the moment the PIN was entered and not
    // by when the server answers.
    const QDateTime ahora = _deps.ahora();
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    enSegundoPlano(
        this,
        [repo, sesion, leidos, login, ahora] {
            Salida s;
            core::OperadorLogin pedido;
            pedido.pin = login.pin;
            const core::OperadorJwtResult r = sesion.mint(login.idNegocio, pedido);
            Empleado e;
            if (r.ok && r.empleado) {
                e = data::EmpleadoModel::fromJson(*r.empleado);
                // The stored row completes the server's answer: the fields copied below come from
                // the server and win, and the rest keep their local value. If the local reading
                // fails, the server's employee is used as it came.
                try {
                    for (const Empleado& local : repo->getEmpleados(login.idNegocio)) {
                        if (local.id != e.id) {
                            continue;
                        }
                        Empleado unido = local;
                        unido.nombre = e.nombre;
                        unido.rol = e.rol;
                        unido.roles = e.roles;
                        unido.estadoAcceso = e.estadoAcceso;
                        unido.restringirFueraHorario = e.restringirFueraHorario;
                        unido.horaInicio = e.horaInicio;
                        unido.horaFin = e.horaFin;
                        unido.accesoErp = e.accesoErp;
                        unido.tienePinAcceso = e.tienePinAcceso;
                        unido.tienePinErp = e.tienePinErp;
                        e = unido;
                        break;
                    }
                } catch (...) {
                }
                s.erp = r.esModoErp;
            } else if (!r.esErrorRed) {
                // An answer from the server is final. The stored verifiers are not tried after a
                // refusal, since they could still accept a PIN that has been changed or suspended.
                s.error = mensajeDeRechazo(r);
                return s;
            } else {
                // One key derivation for the typed PIN, compared with every verifier of the staff.
                const std::vector<Empleado> personal = repo->getEmpleados(login.idNegocio);
                std::vector<std::optional<QString>> verificadores;
                // Employees without a verifier also take a slot, so the position that buscar
                // returns is valid as an index into personal.
                for (const Empleado& local : personal) {
                    verificadores.push_back(local.offlinePinVerifier);
                }
                const auto hallado = leidos->buscar(login.idNegocio, verificadores, login.pin);
                if (hallado) {
                    e = personal[*hallado];
                } else {
                    s.error = kPinIncorrecto;
                    return s;
                }
                // Marks a session that still has to be confirmed: no token exists and the PIN must
                // be kept for the later request.
                s.offline = true;
            }
            std::optional<QString> rechazo;
            // An ERP login skips the register and shift rules, but not the check for suspended
            // access below.
            if (!s.erp) {
                rechazo = reglasDeIngreso(e, login, ahora);
            }
            if (!rechazo && !e.estadoAcceso) {
                rechazo = kSuspendido;
            }
            if (rechazo) {
                // In the online path the server had already granted a token before the local rules
                // refused, so it has to be dropped. Offline there is none.
                if (!s.offline && sesion.clearOperador) {
                    sesion.clearOperador();
                }
                s.error = *rechazo;
                return s;
            }
            s.ok = true;
            s.empleado = e;
            return s;
        },
        [this, promesa, generacion, login](const Resultado<Salida>& r) {
            bool ok = false;
            if (generacion != _generacionLogin) {
                // Logged out (or another login) meanwhile: this answer no longer counts.
            } else if (!r.ok()) {
                _error = textoDeFallo(r.fallo, r.error);
            } else if (!r.valor->ok) {
                _error = r.valor->error;
            } else {
                const Salida& s = *r.valor;
                Empleado e = *s.empleado;
                _sesionOfflinePendiente = s.offline;
                // The typed PIN stays in memory only for an offline session, which needs it to
                // request its token later; an online login clears any earlier one.
                _pinOfflinePendiente = s.offline ? std::optional(login.pin) : std::nullopt;
                _modoErp = s.erp;
                _kickedReason.reset();
                _cambioRolVoluntario = false;
                _ingresoManual = true;
                // With a single role, or in the ERP, there is nothing to choose: the first
                // assigned role is taken and saved at once. front() requires at least one assigned
                // role.
                if (!e.esMultiRol() || s.erp) {
                    _mostrarSelectorRol = false;
                    e.rol = e.rolesAsignados().front();
                    setEmpleado(e);
                    _deps.preferences->setString(QString::fromLatin1(kIdKey), e.id);
                    _deps.preferences->setString(QString::fromLatin1(kRolKey), domain::toWire(e.rol));
                } else {
                    // The employee is active but the shift role is still open, so nothing is saved
                    // until seleccionarRolDeTurno.
                    _mostrarSelectorRol = true;
                    setEmpleado(e);
                }
                suscribirEstado(e.id, login.idNegocio);
                if (s.offline) {
                    // The offline login relied on stored data; this tries to bring the role and
                    // the access up to date as soon as the server can be reached.
                    refrescarDesdeServidor(login.idNegocio, e.id);
                }
                _error.reset();
                ok = true;
            }
            terminarLogin(*promesa, generacion, ok);
        });
    return promesa->future();
}

// Signs in a fleet's manager or one of its operators with the same form; the tipo field of the
// answer tells which. No offline path exists here, so a network failure is an error.
QFuture<bool> ActiveEmpleadoProvider::loginOperadorFlotillaConPin(const QString& idFlotilla, const QString& pin,
                                                                  const domain::UserProfile& perfil) {
    _isLoading = true;
    _error.reset();
    const int generacion = ++_generacionLogin;
    notificar();
    struct Salida {
        Json login;
        // An operator's own token, minted after its PIN was recognised.
        std::optional<core::OperadorJwtResult> token;
    };
    auto flotillas = _deps.flotillas;
    auto mint = _deps.sesion.mint;
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    enSegundoPlano(
        this,
        [flotillas, mint, idFlotilla, pin] {
            Salida s{flotillas.login(idFlotilla, pin), std::nullopt};
            // Only an operator needs a token of its own; the manager goes on with the session of
            // the profile.
            if (textoDe(s.login, "tipo") == QLatin1String("operador") && mint) {
                core::OperadorLogin login;
                login.pin = pin;
                login.idFlotilla = idFlotilla;
                // The business id goes empty because the fleet is identified by idFlotilla in the
                // request.
                s.token = mint(QString(), login);
            }
            return s;
        },
        [this, promesa, generacion, perfil](const Resultado<Salida>& r) {
            bool ok = false;
            if (generacion != _generacionLogin) {
            } else if (!r.ok()) {
                bool rechazo = false;
                // A refusal can arrive as a backend exception whose text contains the code.
                // Recognised codes get their own message; everything else is reported as a
                // connection error.
                try {
                    std::rethrow_exception(r.fallo);
                } catch (const platform::BackendException& error) {
                    const QString texto = error.message();
                    if (texto.contains(QLatin1String("ACCESO_DESACTIVADO"))) {
                        _error = kSuspendido;
                        rechazo = true;
                    } else if (texto.contains(QLatin1String("PIN_INCORRECTO"))) {
                        _error = kPinIncorrecto;
                        rechazo = true;
                    } else if (texto.contains(QLatin1String("RATE_LIMIT_BLOQUEADO"))) {
                        _error = QStringLiteral("Demasiados intentos fallidos. Espera un momento.");
                        rechazo = true;
                    }
                } catch (...) {
                }
                if (!rechazo) {
                    _error = QStringLiteral("Error de conexión: ") + r.error;
                }
            } else if (const QString codigo = textoDe(r.valor->login, "error"); !codigo.isEmpty()) {
                // A refusal can also arrive inside a normal answer, in its error field. A code
                // other than the two named here is shown as a wrong PIN.
                _error = codigo == QLatin1String("ACCESO_DESACTIVADO") ? kSuspendido
                         : codigo == QLatin1String("RATE_LIMIT_BLOQUEADO")
                             ? QStringLiteral("Demasiados intentos fallidos. Espera 3 min para volver a intentar.")
                             : kPinIncorrecto;
            } else if (r.valor->token && !r.valor->token->ok) {
                // Without its own token the operator would write as the manager: no session.
                _error = r.valor->token->esErrorRed
                             ? QStringLiteral("Error de conexión: ") + r.valor->token->mensaje.value_or(QString())
                             : mensajeDeRechazo(*r.valor->token);
            } else {
                const Json& v = r.valor->login;
                if (textoDe(v, "tipo") == QLatin1String("gerente")) {
                    setEmpleado(gerenteFlotilla(perfil));
                    _deps.preferences->setString(QString::fromLatin1(kIdKey), perfil.id);
                } else {
                    const Empleado e = operadorFlotilla(v.value("operador", Json::object()));
                    setEmpleado(e);
                    // Only the id is saved: initFlotilla restores from it and sets the role
                    // itself.
                    _deps.preferences->setString(QString::fromLatin1(kIdKey), e.id);
                }
                _kickedReason.reset();
                _ingresoManual = true;
                _error.reset();
                ok = true;
            }
            terminarLogin(*promesa, generacion, ok);
        });
    return promesa->future();
}

// Enters without a PIN under the profile's own id, using the staff row when the business has one
// and a synthetic employee otherwise.
QFuture<void> ActiveEmpleadoProvider::loginSuperAdminSinPin(const QString& idNegocio,
                                                            const domain::UserProfile& perfil) {
    _isLoading = true;
    _error.reset();
    const int generacion = ++_generacionLogin;
    notificar();
    auto repo = _deps.empleados;
    return enSegundoPlano(
        this, [repo, idNegocio] { return repo->getEmpleados(idNegocio); },
        [this, generacion, perfil, idNegocio](const Resultado<std::vector<Empleado>>& r) {
            // The loading flag is left alone, since it now belongs to the later login or was
            // already lowered by the logout.
            if (generacion != _generacionLogin) {
                return;
            }
            if (!r.ok()) {
                _error = QStringLiteral("Error de conexión: ") + r.error;
            } else {
                std::optional<Empleado> propio;
                for (const Empleado& e : *r.valor) {
                    if (e.id == perfil.id) {
                        propio = e;
                    }
                }
                setEmpleado(propio ? *propio : superAdminSintetico(perfil));
                _kickedReason.reset();
                _ingresoManual = true;
                // Saving the profile's id is what makes init take its super administrator case on
                // the next start.
                _deps.preferences->setString(QString::fromLatin1(kIdKey), perfil.id);
                if (propio) {
                    suscribirEstado(propio->id, idNegocio);
                }
            }
            _isLoading = false;
            notificar();
        });
}

void ActiveEmpleadoProvider::pedirTokenEstacion(const QString& modo, const QString& idEstacion) {
    // A station identifies itself by mode and id instead of a PIN. Without a business or a mint
    // callable no request is made, and the outcome is ignored because the station is already open.
    const auto negocio = negocioDeSesion();
    if (!negocio || negocio->isEmpty() || !_deps.sesion.mint) {
        return;
    }
    core::OperadorLogin login;
    login.modoEstacion = modo;
    login.idEstacion = idEstacion;
    auto mint = _deps.sesion.mint;
    const QString idNegocio = *negocio;
    enSegundoPlano(
        this, [mint, idNegocio, login] { return mint(idNegocio, login); },
        [](const Resultado<core::OperadorJwtResult>&) {});
}

void ActiveEmpleadoProvider::abrirSesionEstacion(const Empleado& estacion, const char* claveNombre,
                                                 const QString& nombre, const QString& modo,
                                                 const QString& idEstacion) {
    // Common part of both station logins. As in logoutEmpleado, raising the counters first keeps a
    // pending login or an old watch from overwriting the station. The caller emits changed()
    // afterwards.
    ++_generacion;
    ++_generacionLogin;
    cerrarEstado();
    setEmpleado(estacion);
    _modoErp = _mostrarSelectorRol = _cambioRolVoluntario = _sesionOfflinePendiente = false;
    _ingresoManual = true;
    _isLoading = false;
    _pinOfflinePendiente.reset();
    _kickedReason.reset();
    _error.reset();
    _deps.preferences->setString(QString::fromLatin1(kIdKey), estacion.id);
    _deps.preferences->setString(QString::fromLatin1(kRolKey), domain::toWire(estacion.rol));
    // The name is saved apart from the id because init rebuilds the station from the preferences
    // alone, without reading its row.
    _deps.preferences->setString(QString::fromLatin1(claveNombre), nombre);
    pedirTokenEstacion(modo, idEstacion);
}

void ActiveEmpleadoProvider::loginEstacionKdsSinPin(const domain::EstacionCocina& estacion) {
    Empleado e;
    // The prefix is a contract with init, which recognises the station by it and cuts it off to
    // recover the id.
    e.id = QStringLiteral("kds_estacion_") + estacion.id;
    e.nombre = QStringLiteral("KDS · ") + estacion.nombre;
    e.rol = UserRole::cocinero;
    e.roles = {UserRole::cocinero};
    e.creadoEn = QDateTime::currentDateTime();
    Json filtro = {{"id_cocina", estacion.id.toStdString()}, {"nombre_cocina", estacion.nombre.toStdString()}};
    const Json mapa = estacion.toFiltroKdsMap();
    // Adds the station's own filter to the two identifying keys; on a repeated key the station's
    // value replaces the one set above.
    for (auto it = mapa.begin(); it != mapa.end(); ++it) {
        filtro[it.key()] = it.value();
    }
    e.filtroKds = filtro;
    abrirSesionEstacion(e, kKdsNombreKey, estacion.nombre, QStringLiteral("kds"), estacion.id);
    notificar();
}

void ActiveEmpleadoProvider::loginEstacionAutoservicioSinPin(const domain::EstacionAutoservicio& estacion) {
    Empleado e;
    e.id = QStringLiteral("autoservicio_estacion_") + estacion.id;
    e.nombre = QStringLiteral("Autoservicio · ") + estacion.nombre;
    e.rol = UserRole::autoservicio;
    e.roles = {UserRole::autoservicio};
    e.creadoEn = QDateTime::currentDateTime();
    Json filtro = {{"id_autoservicio", estacion.id.toStdString()},
                   {"nombre_autoservicio", estacion.nombre.toStdString()}};
    const bool conMesa = estacion.tieneMesaAsignada();
    const QString mesaNombre = estacion.nombreMesa.value_or(QString());
    if (conMesa) {
        // Reading idMesa directly relies on tieneMesaAsignada() having confirmed that there is a
        // table.
        filtro["mesaId"] = estacion.idMesa->toStdString();
        if (!mesaNombre.isEmpty()) {
            filtro["mesaNombre"] = mesaNombre.toStdString();
        }
    }
    e.filtroKds = filtro;
    if (conMesa) {
        _deps.preferences->setString(QString::fromLatin1(kAutoMesaIdKey), *estacion.idMesa);
        if (!mesaNombre.isEmpty()) {
            _deps.preferences->setString(QString::fromLatin1(kAutoMesaNombreKey), mesaNombre);
        } else {
            // The old name has to go when the new table has none; otherwise init would pair the
            // new table's id with the previous table's name.
            quitarPrefs({kAutoMesaNombreKey});
        }
    } else {
        // A station without a table clears both keys, or the next restore would seat it at the
        // table of an earlier station.
        quitarPrefs({kAutoMesaIdKey, kAutoMesaNombreKey});
    }
    abrirSesionEstacion(e, kAutoNombreKey, estacion.nombre, QStringLiteral("autoservicio"), estacion.id);
    notificar();
}

void ActiveEmpleadoProvider::activarEmpleadoRecienCreado(const Empleado& empleado,
                                                         const std::optional<QString>& idNegocio) {
    // Signs in an employee just created, without asking for the PIN again. Raising the counter
    // first discards any login or restore still in progress.
    ++_generacionLogin;
    _necesitaConfigurarPin = false;
    Empleado e = empleado;
    // Set on a copy, so the active employee counts as having a PIN whatever the object received
    // says.
    e.tienePinAcceso = true;
    setEmpleado(e);
    _kickedReason.reset();
    _error.reset();
    _ingresoManual = true;
    _isLoading = false;
    _sesionOfflinePendiente = false;
    _pinOfflinePendiente.reset();
    _deps.preferences->setString(QString::fromLatin1(kIdKey), e.id);
    _deps.preferences->setString(QString::fromLatin1(kRolKey), domain::toWire(e.rol));
    // An empty id given by the caller counts as missing and the session's business is used
    // instead.
    const QString negocio = idNegocio && !idNegocio->isEmpty() ? *idNegocio : negocioDeSesion().value_or(QString());
    const QString pin = e.pinAcceso.value_or(QString()).trimmed();
    // The token is requested only if the new employee carries a readable PIN that is not blank.
    // The session is already open locally and does not wait for the answer.
    if (!negocio.isEmpty() && !pin.isEmpty() && _deps.sesion.mint) {
        core::OperadorLogin login;
        login.pin = pin;
        login.rolSeleccionado = domain::toWire(e.rol);
        auto mint = _deps.sesion.mint;
        enSegundoPlano(
            this, [mint, negocio, login] { return mint(negocio, login); },
            [](const Resultado<core::OperadorJwtResult>&) {});
    }
    // The watch starts even without a token, so a later withdrawal of access still reaches this
    // employee, provided a business is known.
    suscribirEstado(e.id, negocio.isEmpty() ? std::nullopt : std::optional(negocio));
    notificar();
}

} // namespace korvel::ui
