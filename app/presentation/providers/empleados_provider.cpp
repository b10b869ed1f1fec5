/*
 * Holds one business's staff list and serves it filtered, while loads and writes run in the
 * background. Fetched lists enter through `reemplazar`, and changes are announced through
 * `notificar`, which also discards the cached filter result. Each load captures
 * `_generacionNegocio`, which moves when `cargarEmpleados` switches business, so a late reply
 * cannot put one business's staff under another. Access changes show at once and are rolled back
 * if the repository fails; saving and removal touch the list only after success. Writes rethrow
 * the repository's error from their reply handler after the state has been updated.
 */
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/vigias_aplicacion.h"

#include "app/domain/services/search_utils.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace korvel::ui {

using domain::Empleado;
using domain::UserRole;

// There is no default case, so a compiler that checks enum switches can point out a state added
// later. A value outside the enum gives a null string.
QString toString(EmpleadosState state) {
    switch (state) {
    case EmpleadosState::idle:
        return QStringLiteral("EmpleadosState.idle");
    case EmpleadosState::loading:
        return QStringLiteral("EmpleadosState.loading");
    case EmpleadosState::success:
        return QStringLiteral("EmpleadosState.success");
    case EmpleadosState::error:
        return QStringLiteral("EmpleadosState.error");
    }
    return {};
}

EmpleadosProvider::EmpleadosProvider(std::shared_ptr<domain::EmpleadosRepository> repositorio, QObject* parent)
    : QObject(parent), _repositorio(std::move(repositorio)) {}

EmpleadosProvider::~EmpleadosProvider() = default;

// Hides other super administrators but keeps the user's own row. With rows A (admin), S1 and S2
// (super administrators) and the current id S1, the result is A and S1. While no current id is
// set, nothing is hidden.
std::vector<Empleado> EmpleadosProvider::empleados() const {
    if (!_idPerfilActual) {
        return _empleados;
    }
    std::vector<Empleado> visibles;
    visibles.reserve(_empleados.size());
    for (const Empleado& e : _empleados) {
        if (e.rol != UserRole::superAdmin || e.id == *_idPerfilActual) {
            visibles.push_back(e);
        }
    }
    return visibles;
}

// Computed on the first read after a notification and kept until the next one. The reference
// points into that cache, so callers must not hold it across a change of list, filter or profile.
const std::vector<Empleado>& EmpleadosProvider::empleadosFiltrados() const {
    if (_filtrados) {
        return *_filtrados;
    }
    const bool todos = _filtroRol == QLatin1String("todos");
    // The query's words once, not once per row.
    const QStringList palabras = domain::SearchUtils::queryWords(_queryBusqueda);
    std::vector<Empleado> salida;
    // `empleados()` returns a fresh copy that lives for the whole loop, which is why rows can be
    // moved out below without emptying `_empleados`.
    for (Empleado& e : empleados()) {
        if (!todos) {
            const auto roles = e.rolesAsignados();
            // Any assigned role is enough, so an employee with two roles appears under both
            // filters.
            const bool tiene =
                std::any_of(roles.begin(), roles.end(), [this](UserRole r) { return domain::toWire(r) == _filtroRol; });
            if (!tiene) {
                continue;
            }
        }
        if (!palabras.isEmpty()) {
            // The space keeps the end of the name and the start of the phone from running together
            // into text that neither contains. A missing phone adds nothing.
            const QString texto =
                domain::SearchUtils::normalize(e.nombre + QLatin1Char(' ') + e.telefono.value_or(QString()));
            if (!domain::SearchUtils::haystackMatches(palabras, texto)) {
                continue;
            }
        }
        salida.push_back(std::move(e));
    }
    _filtrados = std::move(salida);
    return *_filtrados;
}

// Must follow every change to the list, the filters or the profile: without the reset,
// `empleadosFiltrados` would go on serving the old rows. The cache is dropped before the signal so
// that slots reading it get the new result.
void EmpleadosProvider::notificar() {
    _filtrados.reset();
    if (!_disposed) {
        emit changed();
    }
}

// Compares only the fields listed here, so a profile that differs in anything else is taken as the
// same and not stored. The presence test comes first, so neither optional is dereferenced while
// empty.
void EmpleadosProvider::setPerfilActual(const std::optional<domain::UserProfile>& perfil) {
    const auto mismo = [](const domain::UserProfile& a, const domain::UserProfile& b) {
        return a.id == b.id && a.nombre == b.nombre && a.rol == b.rol && a.email == b.email &&
               a.telefono == b.telefono && a.idNegocio == b.idNegocio;
    };
    if (perfil.has_value() == _perfilActual.has_value() && (!perfil || mismo(*perfil, *_perfilActual))) {
        return;
    }
    _perfilActual = perfil;
    notificar();
}

void EmpleadosProvider::setIdPerfilActual(const std::optional<QString>& id) {
    if (id == _idPerfilActual) {
        return;
    }
    _idPerfilActual = id;
    notificar();
}

void EmpleadosProvider::setFiltroRol(const QString& rol) {
    _filtroRol = rol;
    notificar();
}

void EmpleadosProvider::setQueryBusqueda(const QString& query) {
    _queryBusqueda = query;
    notificar();
}

// Applies only when the current profile is a super administrator. The row goes in front, and only
// if no row has that id, so a list that already includes the user does not show them twice.
std::vector<Empleado> EmpleadosProvider::conSuperAdmin(std::vector<Empleado> lista) const {
    if (_perfilActual && _perfilActual->rol == UserRole::superAdmin &&
        std::none_of(lista.begin(), lista.end(), [this](const Empleado& e) { return e.id == _perfilActual->id; })) {
        lista.insert(lista.begin(), ActiveEmpleadoProvider::superAdminSintetico(*_perfilActual));
    }
    return lista;
}

// Fetched lists need this step because each replacement would otherwise lose the added super
// administrator row.
void EmpleadosProvider::reemplazar(std::vector<Empleado> lista) {
    _empleados = conSuperAdmin(std::move(lista));
}

// Three cases: a business already loaded keeps its rows and is refreshed quietly; the same one in
// another state loads again over the held rows; a different one starts from an empty list.
QFuture<void> EmpleadosProvider::cargarEmpleados(const QString& idNegocio) {
    if (_disposed) {
        return futuroTerminado();
    }
    if (_idNegocioCargado == idNegocio && _state == EmpleadosState::success) {
        // The returned future is already finished: callers go on with the rows held now, and
        // fresher ones arrive later through `changed`.
        refrescarEnSilencio(idNegocio);
        return futuroTerminado();
    }
    if (_idNegocioCargado != idNegocio) {
        // The previous business's staff never shows under the new one.
        _empleados.clear();
        // Going from business A at generation 1 to B makes it 2; a reply for A still carries 1 and
        // is dropped. Reloading the same business keeps the number, so its pending replies stay
        // valid.
        ++_generacionNegocio;
    }
    _idNegocioCargado = idNegocio;
    _isLoading = true;
    _state = EmpleadosState::loading;
    notificar();
    auto repo = _repositorio;
    const int generacion = _generacionNegocio;
    return enSegundoPlano(
        this, [repo, idNegocio] { return repo->getEmpleados(idNegocio); },
        [this, generacion](const Resultado<std::vector<Empleado>>& r) {
            if (!vigente(generacion)) {
                return;
            }
            if (r.ok()) {
                reemplazar(*r.valor);
                _state = EmpleadosState::success;
            } else {
                _state = EmpleadosState::error;
            }
            _isLoading = false;
            notificar();
        });
}

// Leaves the state and the loading flag alone and ignores failures, so the held rows stay on
// screen when the refresh does not get through.
QFuture<void> EmpleadosProvider::refrescarEnSilencio(const QString& idNegocio) {
    auto repo = _repositorio;
    const int generacion = _generacionNegocio;
    return enSegundoPlano(
        this, [repo, idNegocio] { return repo->refreshEmpleados(idNegocio); },
        [this, generacion](const Resultado<std::vector<Empleado>>& r) {
            if (!r.ok() || !vigente(generacion)) {
                return;
            }
            reemplazar(*r.valor);
            notificar();
        });
}

// Asks through `refreshEmpleados` even after a successful load. Only the loading flag changes
// while waiting; `_state` keeps its value until the reply.
QFuture<void> EmpleadosProvider::forzarRecarga(const QString& idNegocio) {
    _isLoading = true;
    notificar();
    auto repo = _repositorio;
    const int generacion = _generacionNegocio;
    return enSegundoPlano(
        this, [repo, idNegocio] { return repo->refreshEmpleados(idNegocio); },
        [this, generacion](const Resultado<std::vector<Empleado>>& r) {
            if (_disposed) {
                return;
            }
            if (vigente(generacion)) {
                if (r.ok()) {
                    reemplazar(*r.valor);
                    _state = EmpleadosState::success;
                } else {
                    _state = EmpleadosState::error;
                }
            }
            _isLoading = false;
            notificar();
        });
}

QFuture<void> EmpleadosProvider::guardarEmpleado(const Empleado& empleado, const QString& idNegocio) {
    _isLoading = true;
    notificar();
    auto repo = _repositorio;
    const int generacion = _generacionNegocio;
    return enSegundoPlano(
        this,
        [repo, empleado, idNegocio] {
            // Saving and reading back run in order within one job, so the list is read after the
            // write. If either throws, the held rows stay as they were.
            repo->guardarEmpleado(empleado, idNegocio);
            return repo->getEmpleados(idNegocio);
        },
        [this, generacion](const Resultado<std::vector<Empleado>>& r) {
            if (r.ok() && vigente(generacion)) {
                reemplazar(*r.valor);
            }
            _isLoading = false;
            notificar();
            // Rethrown last, so the loading flag is already down and listeners have been told when
            // the error leaves the handler.
            if (!r.ok()) {
                std::rethrow_exception(r.fallo);
            }
        });
}

// Removes the row locally instead of reading the list again. It works by id, so on a list that no
// longer has that employee it does nothing.
QFuture<void> EmpleadosProvider::darDeBajaEmpleado(const QString& idEmpleado, const QString& idNegocio) {
    _isLoading = true;
    notificar();
    auto repo = _repositorio;
    return enSegundoPlano(
        this, [repo, idEmpleado, idNegocio] { repo->darDeBajaEmpleado(idEmpleado, idNegocio); },
        [this, idEmpleado](const Resultado<std::monostate>& r) {
            if (r.ok()) {
                std::erase_if(_empleados, [&idEmpleado](const Empleado& e) { return e.id == idEmpleado; });
            }
            _isLoading = false;
            notificar();
            if (!r.ok()) {
                std::rethrow_exception(r.fallo);
            }
        });
}

QFuture<void> EmpleadosProvider::alternarEstadoAcceso(const Empleado& empleado) {
    // Taken before the row is touched, as this is what a failure restores.
    auto copia = _empleados;
    const auto fila =
        std::find_if(_empleados.begin(), _empleados.end(), [&](const Empleado& e) { return e.id == empleado.id; });
    if (fila == _empleados.end()) {
        return futuroTerminado();
    }
    // The new value is the opposite of the one in the employee passed in, not in the held row, and
    // the whole row is replaced by that employee. An id that is not in the list ends above without
    // calling the repository.
    const bool nuevo = !empleado.estadoAcceso;
    Empleado cambiado = empleado;
    cambiado.estadoAcceso = nuevo;
    *fila = cambiado;
    notificar();
    auto repo = _repositorio;
    const QString id = empleado.id;
    // Read now and not inside the job, so the write goes to the business loaded when the switch
    // was flipped, even if another is opened meanwhile.
    const auto negocio = _idNegocioCargado;
    const int generacion = _generacionNegocio;
    return enSegundoPlano(
        this, [repo, id, nuevo, negocio] { repo->actualizarEstadoAcceso(id, nuevo, negocio); },
        [this, copia = std::move(copia), generacion](const Resultado<std::monostate>& r) {
            if (r.ok()) {
                return;
            }
            if (vigente(generacion)) {
                _empleados = copia;
                notificar();
            }
            std::rethrow_exception(r.fallo);
        });
}

QFuture<void> EmpleadosProvider::cambiarAccesoTodos(const QString& idNegocio, bool estadoAcceso) {
    auto copia = _empleados;
    QStringList afectados;
    for (Empleado& e : _empleados) {
        // Administrators keep their access, judged by the main role alone and not by
        // `rolesAsignados`. Others are sent even when they already have the requested value; if
        // nobody qualifies, the job makes no calls and succeeds.
        if (e.rol != UserRole::admin && e.rol != UserRole::superAdmin) {
            e.estadoAcceso = estadoAcceso;
            afectados << e.id;
        }
    }
    notificar();
    auto repo = _repositorio;
    const int generacion = _generacionNegocio;
    return enSegundoPlano(
        this,
        [repo, afectados, idNegocio, estadoAcceso] {
            // All at once; the first failure is passed on once every update has answered.
            std::vector<QFuture<std::exception_ptr>> futuros;
            for (const QString& id : afectados) {
                // Each job returns its exception as a value, so `result()` below does not throw
                // halfway and leave later updates unawaited.
                futuros.push_back(QtConcurrent::run(hilosDeLaAplicacion(),
                                                    [repo, id, idNegocio, estadoAcceso]() -> std::exception_ptr {
                                                        try {
                                                            repo->actualizarEstadoAcceso(id, estadoAcceso, idNegocio);
                                                            return {};
                                                        } catch (...) {
                                                            return std::current_exception();
                                                        }
                                                    }));
            }
            std::exception_ptr primero;
            for (auto& f : futuros) {
                // First means first in list order, not in time: if the third update fails before
                // the second does, the second's error is still the one passed on.
                if (const std::exception_ptr fallo = f.result(); fallo && !primero) {
                    primero = fallo;
                }
            }
            if (primero) {
                std::rethrow_exception(primero);
            }
        },
        [this, copia = std::move(copia), generacion, idNegocio](const Resultado<std::monostate>& r) {
            if (r.ok()) {
                return;
            }
            // The rollback restores every row, though some updates may have been stored; the
            // refresh that follows corrects those.
            if (vigente(generacion)) {
                _empleados = copia;
                notificar();
                // Updates that went through are kept by the backend: show what it holds now.
                refrescarEnSilencio(idNegocio);
            }
            std::rethrow_exception(r.fallo);
        });
}

// The flag stops later emissions in `notificar` and makes `cargarEmpleados` return at once;
// disconnecting also detaches the listeners already attached to `changed`.
void EmpleadosProvider::dispose() {
    _disposed = true;
    disconnect(this, &EmpleadosProvider::changed, nullptr, nullptr);
}

} // namespace korvel::ui
