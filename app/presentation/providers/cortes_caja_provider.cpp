/*
 * Follows a business's open register cuts and serves the cut in focus, its movements, the history
 * and the tip jars. Repository work goes through enSegundoPlano, and its callback updates the
 * state and emits changed(). startEscuchaCortes begins the cycle: full roles start from the
 * preference caches and then fetch and poll the cuts, while other roles poll only whether a
 * register is open. Replies about cuts and history are dropped if the business or search changed
 * meanwhile. _conocidos keeps the open ids of the last reply to detect remote closings, and abrir
 * and cerrar adjust it for this device's own actions.
 */
#include "app/presentation/providers/cortes_caja_provider.h"

#include "app/data/models/cortes_caja/corte_caja_model.h"
#include "app/domain/usecases/cortes_caja/abrir_caja_use_case.h"
#include "app/domain/usecases/cortes_caja/cerrar_caja_use_case.h"
#include "app/platform/app_lifecycle.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QPromise>

#include <algorithm>
#include <iterator>

namespace korvel::ui {

using domain::CorteCaja;
using domain::MovimientoCaja;
namespace reglas = cortes_caja_rules;

namespace {

// QPromise can only be moved, so it lives behind a shared pointer that lambdas can copy. If the
// last copy goes away without finish(), Qt cancels the future, so every path of a callback has to
// fulfil it.
template <typename T>
std::shared_ptr<QPromise<T>> nuevaPromesa() {
    auto promesa = std::make_shared<QPromise<T>>();
    promesa->start();
    return promesa;
}

// The value goes in before finish(), since a finished future takes no more results. Call it once
// per promise.
template <typename T>
void cumplir(const std::shared_ptr<QPromise<T>>& promesa, T valor) {
    promesa->addResult(std::move(valor));
    promesa->finish();
}

// The sort is stable: movements with the same time keep the order they came in, which lets
// registrarMovimientoCaja put a new one ahead of its equals.
void ordenarRecientesPrimero(std::vector<MovimientoCaja>& movimientos) {
    std::stable_sort(movimientos.begin(), movimientos.end(),
                     [](const MovimientoCaja& a, const MovimientoCaja& b) { return a.creadoEn > b.creadoEn; });
}

// An absent role counts as full, so the light mode needs a role that is known and is not one of
// these three.
bool esRolCompleto(const std::optional<domain::UserRole>& rol) {
    return !rol || *rol == domain::UserRole::admin || *rol == domain::UserRole::superAdmin ||
           *rol == domain::UserRole::cajero;
}

} // namespace

CortesCajaProvider::CortesCajaProvider(std::shared_ptr<domain::CortesCajaRepository> repository,
                                       std::shared_ptr<platform::Preferences> preferences,
                                       platform::AppLifecycle* lifecycle, std::chrono::milliseconds intervaloPoll,
                                       QObject* parent)
    : QObject(parent), _repository(std::move(repository)), _preferences(std::move(preferences)),
      _intervaloPoll(intervaloPoll) {
    if (lifecycle != nullptr) {
        // Coming back to the foreground refreshes at once instead of waiting for the next poll.
        // With no business set there is nothing to ask for.
        connect(lifecycle, &platform::AppLifecycle::resumed, this, [this] {
            if (_idNegocio && !_idNegocio->isEmpty()) {
                refrescarCortesActivos();
            }
        });
    }
}

CortesCajaProvider::~CortesCajaProvider() = default;

QString CortesCajaProvider::cortesActivosNegocioCacheKey(const QString& idNegocio) {
    return QStringLiteral("cortes_activos_negocio_") + idNegocio;
}

QString CortesCajaProvider::corteActivoCacheKey(const QString& idNegocio, const QString& idUsuario) {
    // Both ids go into a single arg call, which replaces the markers in one pass, so an id that
    // contains a percent marker is not expanded again.
    return QStringLiteral("corte_activo_%1_%2").arg(idNegocio, idUsuario);
}

// --- caches

std::vector<CorteCaja> CortesCajaProvider::leerCaches(const QString& idNegocio, const QString& idUsuario) const {
    // Merges three local sources: the business list, the user's own entry and the queue. Each is
    // read under its own try, so one damaged source costs only its own cuts.
    std::vector<CorteCaja> cortes;
    QSet<QString> ids;
    // Keeps open cuts of this business, and the first one seen for an id wins. The business list
    // is read first, so its version beats the user's entry for the same cut.
    auto tomar = [&](const CorteCaja& corte) {
        if (corte.idNegocio == idNegocio && reglas::estaAbierto(corte) && !ids.contains(corte.idCorte)) {
            ids.insert(corte.idCorte);
            cortes.push_back(corte);
        }
    };
    if (const auto texto = _preferences->getString(cortesActivosNegocioCacheKey(idNegocio))) {
        try {
            data::CorteCajaModel::leerListaGuardada(*texto, tomar);
        } catch (const std::exception& error) {
            qWarning().noquote() << "[CortesCajaProvider] Error decodificando caché global de cortes:" << error.what();
        }
    }
    if (const auto texto = _preferences->getString(corteActivoCacheKey(idNegocio, idUsuario))) {
        try {
            if (const auto corte = data::CorteCajaModel::leerGuardado(*texto)) {
                tomar(*corte);
            }
        } catch (const std::exception& error) {
            qWarning().noquote() << "[CortesCajaProvider] Error decodificando corte de caché local:" << error.what();
        }
    }
    std::vector<CorteCaja> cola;
    try {
        cola = _repository->getCortesEnCola();
    } catch (const std::exception&) {
        // A broken queue is passed over silently.
    }
    std::vector<CorteCaja> fusion = reglas::fusionarCola(cortes, cola, idNegocio);
    // The queue did not pass through the filter above, so closed cuts are removed again after the
    // merge.
    std::erase_if(fusion, [](const CorteCaja& corte) { return !reglas::estaAbierto(corte); });
    return fusion;
}

// Stores open cuts only. With none left an empty list is written over the old one, so closed cuts
// do not return at the next start. A failed write is logged and the state in memory stays valid.
void CortesCajaProvider::guardarCacheNegocio(const QString& idNegocio, const std::vector<CorteCaja>& cortes) {
    try {
        std::vector<CorteCaja> abiertos;
        std::copy_if(cortes.begin(), cortes.end(), std::back_inserter(abiertos), reglas::estaAbierto);
        _preferences->setString(cortesActivosNegocioCacheKey(idNegocio), data::CorteCajaModel::textoGuardado(abiertos));
    } catch (const std::exception& error) {
        qWarning().noquote() << "[CortesCajaProvider] Error guardando caché global de cortes:" << error.what();
    }
}

void CortesCajaProvider::guardarCorteActivo(const QString& idNegocio, const QString& idUsuario,
                                            const std::optional<CorteCaja>& corte) {
    try {
        // No cut means deleting the entry, so the next start does not bring back a cut that has
        // ended.
        if (!corte) {
            _preferences->remove(corteActivoCacheKey(idNegocio, idUsuario));
        } else {
            _preferences->setString(corteActivoCacheKey(idNegocio, idUsuario),
                                    data::CorteCajaModel::textoGuardado(*corte));
        }
    } catch (const std::exception&) {
        // The per-user entry only speeds up the next start.
    }
}

// --- watch

void CortesCajaProvider::aplicar(const std::vector<CorteCaja>& lista, bool marcarAusencia) {
    // aplicarLista works on _estado with the new list; the rest turns its answer into the status
    // and the movements to show. Callers emit changed() themselves.
    const reglas::Aplicado aplicado = reglas::aplicarLista(_estado, lista, _idUsuario.value_or(QString()));
    if (aplicado.hayCaja) {
        _status = Status::abierta;
        // A list with an open register also clears an earlier error, so a good reply ends the
        // error state.
        _errorMessage.reset();
    } else if (marcarAusencia) {
        // Absence is believed only when the caller says so. Cached data passes false: an empty or
        // old cache does not prove that the register is closed, and the status stays as it was.
        _status = Status::sinCaja;
        _errorMessage.reset();
    }
    if (!aplicado.enFoco) {
        _movimientos.clear();
        _idCorteMovimientos.reset();
    } else if (_idCorteMovimientos != aplicado.enFoco->idCorte) {
        // The id is set before loading because cargarMovimientos drops replies for any other id.
        // If the focus stays on the same cut nothing is loaded, so polling does not fetch the
        // movements each time.
        _idCorteMovimientos = aplicado.enFoco->idCorte;
        cargarMovimientos(aplicado.enFoco->idCorte);
    }
}

// Takes one of three paths: the light mode for limited roles, a change of user on a full watch
// already running, or a fresh start. Calling it again with the same arguments on a healthy watch
// does nothing.
void CortesCajaProvider::startEscuchaCortes(const QString& idNegocio, const std::optional<QString>& idUsuario,
                                            std::optional<domain::UserRole> rol) {
    if (!esRolCompleto(rol)) {
        // Already light on this business: only the user changes, and the running poll goes on.
        if (_soloEstadoCaja && _idNegocio == idNegocio) {
            _idUsuario = idUsuario;
            return;
        }
        _idNegocio = idNegocio;
        _idUsuario = idUsuario;
        _soloEstadoCaja = true;
        // Besides stopping the poll, this forgets the earlier reply, so the first light answer
        // cannot be taken for a closing. It leaves _estado alone, hence the cuts are cleared one
        // by one below.
        stopEscuchaCortes();
        _estado.corteActivo.reset();
        _estado.focusedCorte.reset();
        _estado.corteSeleccionado.reset();
        _estado.cortesActivos.clear();
        _status = Status::checking;
        _errorMessage.reset();
        emit changed();
        // Called directly because refrescarCortesActivos would hand back a full refresh still in
        // flight instead of asking the light question.
        refrescoLigero(idNegocio);
        iniciarPoll();
        return;
    }

    // Reads the old mode and switches to full in one step. Coming from light mode requires a fresh
    // start even on the same business, because no cuts were kept.
    const bool eraLigera = std::exchange(_soloEstadoCaja, false);
    if (!eraLigera && _idNegocio == idNegocio && _escuchaCompleta) {
        // Evaluated before aplicar can change the status; the test for an empty list further down
        // relies on this earlier value.
        const bool sana = _status != Status::error && _status != Status::initial;
        if (_idUsuario == idUsuario && sana) {
            return;
        }
        _idUsuario = idUsuario;
        std::vector<CorteCaja> lista = _estado.cortesActivos;
        // The cuts in memory are preferred. The caches are read when memory is empty, in error or
        // still checking, and an empty cache does not replace what is there.
        if (lista.empty() || !sana || _status == Status::checking) {
            const auto cache = leerCaches(idNegocio, idUsuario.value_or(QString()));
            if (!cache.empty()) {
                lista = cache;
            }
        }
        // No register is reported only if a server reply or a local opening has already been
        // applied; until then the list may simply be incomplete.
        aplicar(lista, _respuestaAplicada);
        // Writes the new user's entry when a cut was found and otherwise leaves it, so an early
        // empty list does not erase it.
        if (_estado.corteActivo && _idUsuario) {
            guardarCorteActivo(idNegocio, *_idUsuario, _estado.corteActivo);
        }
        // After an error with no cuts to show, the status settles on no register so that the old
        // error does not linger during the refresh.
        if (lista.empty() && !sana) {
            _status = Status::sinCaja;
            _errorMessage.reset();
        }
        refrescarCortesActivos();
        iniciarPoll();
        emit changed();
        return;
    }

    // Compared before _idNegocio is overwritten; afterwards it would always be false.
    const bool otroNegocio = _idNegocio != idNegocio;
    _idNegocio = idNegocio;
    _idUsuario = idUsuario;
    stopEscuchaCortes();
    // Has to follow stopEscuchaCortes, which turns it off.
    _escuchaCompleta = true;
    // Another business wipes cuts, movements and history so that none of them show under the new
    // one. A restart on the same business keeps them.
    if (otroNegocio) {
        _estado = {};
        _idCorteMovimientos.reset();
        _movimientos.clear();
        reiniciarHistorial();
    }
    _status = Status::checking;
    _errorMessage.reset();
    const auto cache = leerCaches(idNegocio, idUsuario.value_or(QString()));
    if (!cache.empty()) {
        // With false, cached cuts can raise the status to open but cannot lower it to no register;
        // that is left to the reply.
        aplicar(cache, false);
        qInfo().noquote() << "[CortesCajaProvider] Hidratados" << cache.size() << "cortes activos desde caché local.";
    }
    // Sent before the request so that cached cuts are visible while the network answers.
    emit changed();
    refrescarCortesActivos();
    iniciarPoll();
}

// Ends polling and forgets movements and known ids, but keeps the cuts in _estado, which callers
// clear if they need to.
void CortesCajaProvider::stopEscuchaCortes() {
    _escuchaCompleta = false;
    if (_poll) {
        _poll->stop();
        // Deletion waits for the event loop, so the timer may be stopped from within its own
        // timeout.
        _poll->deleteLater();
    }
    _movimientos.clear();
    _idCorteMovimientos.reset();
    // Known ids and the reply flag are reset together: the next reply becomes a new baseline and
    // cannot register closings against an old list.
    _conocidos = {};
    _respuestaAplicada = false;
}

// Dropping the business id also makes cut replies still in flight fail their check, so they cannot
// refill the state just emptied.
void CortesCajaProvider::clear() {
    stopEscuchaCortes();
    _idNegocio.reset();
    _idUsuario.reset();
    _estado = {};
    reiniciarHistorial();
    _status = Status::initial;
    _errorMessage.reset();
    emit changed();
}

void CortesCajaProvider::iniciarPoll() {
    // An active timer is kept, so repeated starts do not add polls. One that was stopped, for
    // instance after an authorisation error, is replaced by a new one.
    if (_poll && _poll->isActive()) {
        return;
    }
    _poll = new QTimer(this);
    const QString negocio = _idNegocio.value_or(QString());
    connect(_poll, &QTimer::timeout, this, [this, negocio] {
        // The timer remembers the business it was started for and stays quiet if another has taken
        // its place.
        if (_idNegocio == negocio) {
            refrescarCortesActivos();
        }
    });
    _poll->start(_intervaloPoll);
}

// Calls from the poll, the resume signal and the screens share one request: while a refresh is
// running its future is returned and no second one is sent.
QFuture<void> CortesCajaProvider::refrescarCortesActivos() {
    if (_refrescoEnCurso && !_refrescoEnCurso->isFinished()) {
        return *_refrescoEnCurso;
    }
    if (!_idNegocio || _idNegocio->isEmpty()) {
        return futuroTerminado();
    }
    const QString negocio = *_idNegocio;
    if (_soloEstadoCaja) {
        _refrescoEnCurso = refrescoLigero(negocio);
        return *_refrescoEnCurso;
    }
    auto repository = _repository;
    _refrescoEnCurso = enSegundoPlano(
        this, [repository, negocio] { return repository->getCortesActivos(negocio); },
        [this, negocio](Resultado<std::vector<CorteCaja>> resultado) {
            if (resultado.ok()) {
                procesarRespuesta(negocio, std::move(*resultado.valor));
                return;
            }
            qWarning().noquote() << "[CortesCajaProvider] Error en fallback REST de cortes activos:" << resultado.error;
            // Repeating a request that was refused for authorisation would only fail again, so
            // polling ends until iniciarPoll runs anew.
            if (reglas::esErrorDeAutorizacion(resultado.error) && _poll) {
                _poll->stop();
            }
            // A failed first check must not leave the screen waiting. The status comes from what
            // is known: a cut or the open flag gives open, nothing gives no register. Any other
            // status is left as it was.
            if (_idNegocio == negocio && _status == Status::checking) {
                _status = (_estado.corteActivo || _estado.hayCajaAbiertaNegocio) ? Status::abierta : Status::sinCaja;
                emit changed();
            }
        });
    return *_refrescoEnCurso;
}

// Turns a server list into state in a fixed order: merge the queue, cache, compare ids, apply,
// store the user's cut, notify.
void CortesCajaProvider::procesarRespuesta(const QString& idNegocio, std::vector<CorteCaja> cortes) {
    // The business or the mode may have changed while the request was out, and its answer then
    // belongs to a watch that has ended.
    if (_idNegocio != idNegocio || _soloEstadoCaja) {
        return;
    }
    std::vector<CorteCaja> cola;
    try {
        cola = _repository->getCortesEnCola();
    } catch (const std::exception&) {
    }
    // Merged before caching and comparing, so a cut waiting in the queue is not judged by the
    // server's list alone.
    const std::vector<CorteCaja> lista = reglas::fusionarCola(cortes, cola, idNegocio);
    guardarCacheNegocio(idNegocio, lista);
    const reglas::IdsAbiertos nuevos = reglas::idsAbiertos(lista);
    // The first reply only sets the baseline. From the second on, each counter rises by at most
    // one per reply, however many cuts closed, so observers should react to the change and not
    // read it as a number of cuts.
    if (_respuestaAplicada) {
        const reglas::CierresRemotos cierres = reglas::cierresRemotos(_conocidos, nuevos);
        _cierresRemotosRegulares += cierres.regulares ? 1 : 0;
        _cierresRemotosSuperAdmin += cierres.pruebas ? 1 : 0;
    }
    // Replaced only after the comparison, which would otherwise set the new list against itself.
    _conocidos = nuevos;
    _respuestaAplicada = true;
    aplicar(lista, true);
    // Runs for an empty active cut too, and then removes the entry, so a cut closed elsewhere does
    // not reappear at the next start.
    if (_idUsuario && !_idUsuario->isEmpty()) {
        guardarCorteActivo(idNegocio, *_idUsuario, _estado.corteActivo);
    }
    emit changed();
}

QFuture<void> CortesCajaProvider::refrescoLigero(const QString& idNegocio) {
    // Taken when the request leaves, so the reply is compared with what was known at that moment.
    const bool estabaAbierta = _estado.hayCajaAbiertaNegocio;
    auto repository = _repository;
    return enSegundoPlano(
        this, [repository, idNegocio] { return repository->consultarEstadoCajaNegocio(idNegocio); },
        [this, idNegocio, estabaAbierta](Resultado<bool> resultado) {
            if (!resultado.ok()) {
                // The state stays: a blip must not read as a closed register and sign staff out.
                qWarning().noquote() << "[CortesCajaProvider] Error consultando estado de caja:" << resultado.error;
                if (reglas::esErrorDeAutorizacion(resultado.error) && _poll) {
                    _poll->stop();
                }
                return;
            }
            if (_idNegocio != idNegocio || !_soloEstadoCaja) {
                return;
            }
            const bool abierta = *resultado.valor;
            // Counts a closing only after an earlier reply. Open at the request and closed in the
            // reply adds one; a first answer of closed adds nothing.
            if (_respuestaAplicada && estabaAbierta && !abierta) {
                ++_cierresRemotosRegulares;
            }
            _respuestaAplicada = true;
            _estado.hayCajaAbiertaNegocio = abierta;
            _status = abierta ? Status::abierta : Status::sinCaja;
            _errorMessage.reset();
            emit changed();
        });
}

// --- operative cut and focus

std::optional<CorteCaja> CortesCajaProvider::corteEnFoco() const {
    // With a user in focus the answer is that user's cut, even if there is none: focusing someone
    // without an open cut gives nothing, not the active cut. The active cut is returned only when
    // no user is in focus.
    return _estado.focusedUsuarioId ? _estado.focusedCorte : _estado.corteActivo;
}

std::optional<CorteCaja> CortesCajaProvider::corteOperativo() const {
    return reglas::corteOperativo(_estado, _idUsuario);
}

std::optional<CorteCaja> CortesCajaProvider::getCorteOperativoParaRol(bool esAdministrador) const {
    return reglas::corteOperativoParaRol(_estado, esAdministrador);
}

std::vector<CorteCaja> CortesCajaProvider::cortesRegularesActivos() const {
    return reglas::regulares(_estado.cortesActivos);
}

bool CortesCajaProvider::tieneCajaActivaSuperAdmin() const {
    return reglas::tieneCajaActivaSuperAdmin(_estado, _idUsuario);
}

// Selection, focused cut and focused user move together, so corteEnFoco returns this cut straight
// away. The cut is taken as given, without looking for it among the active ones.
void CortesCajaProvider::setCorteOperativo(const CorteCaja& corte) {
    _estado.corteSeleccionado = corte;
    _estado.focusedCorte = corte;
    _estado.focusedUsuarioId = corte.idUsuario;
    if (_idCorteMovimientos != corte.idCorte) {
        _idCorteMovimientos = corte.idCorte;
        cargarMovimientos(corte.idCorte);
    }
    emit changed();
}

// Looks for the user's cut among the active ones and takes the first match. No user clears the
// focus, and corteEnFoco then falls back to the active cut.
void CortesCajaProvider::setFocusedUsuarioId(const std::optional<QString>& idUsuario) {
    if (idUsuario == _estado.focusedUsuarioId) {
        return;
    }
    _estado.focusedUsuarioId = idUsuario;
    _estado.focusedCorte.reset();
    for (const CorteCaja& corte : _estado.cortesActivos) {
        // A test cut can be focused only by the user it belongs to; for anybody else it is passed
        // over as if that user had no cut.
        if (idUsuario && corte.idUsuario == *idUsuario &&
            (!reglas::esPrueba(corte) || corte.idUsuario == _idUsuario.value_or(QString()))) {
            _estado.focusedCorte = corte;
            break;
        }
    }
    // Without a cut the movements are emptied so that the previous user's do not stay on screen.
    // The selected cut is not touched in this case.
    if (!_estado.focusedCorte) {
        _movimientos.clear();
        _idCorteMovimientos.reset();
    } else {
        _estado.corteSeleccionado = _estado.focusedCorte;
        if (_idCorteMovimientos != _estado.focusedCorte->idCorte) {
            _idCorteMovimientos = _estado.focusedCorte->idCorte;
            cargarMovimientos(_estado.focusedCorte->idCorte);
        }
    }
    emit changed();
}

// --- operations

void CortesCajaProvider::fallo(const QString& texto) {
    // The error status set here makes startEscuchaCortes treat the watch as unhealthy and rebuild
    // it, even for the same user.
    _errorMessage = texto;
    _status = Status::error;
    emit changed();
}

// The future carries the opened cut, or nothing on failure, with the reason left in _errorMessage.
// Callers therefore test for a value and need not catch an exception.
QFuture<std::optional<CorteCaja>> CortesCajaProvider::abrir(const QString& idNegocio, const QString& idUsuario,
                                                            bool esSuperAdmin, double fondoInicial) {
    auto promesa = nuevaPromesa<std::optional<CorteCaja>>();
    _status = Status::loading;
    _errorMessage.reset();
    emit changed();
    auto repository = _repository;
    // The job captures the shared repository and plain values, not this object; the state is
    // touched only in the callback.
    enSegundoPlano(
        this,
        [repository, idNegocio, idUsuario, esSuperAdmin, fondoInicial] {
            return domain::AbrirCajaUseCase(*repository).call(idNegocio, idUsuario, fondoInicial, esSuperAdmin);
        },
        [this, promesa, idNegocio, idUsuario](Resultado<CorteCaja> resultado) {
            if (!resultado.ok()) {
                fallo(resultado.error);
                cumplir(promesa, std::optional<CorteCaja>());
                return;
            }
            const CorteCaja corte = *resultado.valor;
            // The active cut belongs to the watched user, so a cut opened for somebody else is
            // listed and focused but does not become the active one.
            if (_idUsuario == idUsuario) {
                _estado.corteActivo = corte;
                // The stored copy leaves out the name and the counted figures, while the one in
                // memory keeps them.
                CorteCaja copia = corte;
                copia.nombreUsuario.reset();
                copia.efectivoContado.reset();
                copia.diferencia.reset();
                guardarCorteActivo(idNegocio, idUsuario, copia);
            }
            // A refresh may have listed the cut before this callback ran, and adding it again
            // would duplicate it.
            const bool listado = std::any_of(_estado.cortesActivos.begin(), _estado.cortesActivos.end(),
                                             [&](const CorteCaja& c) { return c.idCorte == corte.idCorte; });
            if (!listado) {
                _estado.cortesActivos.push_back(corte);
            }
            guardarCacheNegocio(idNegocio, _estado.cortesActivos);
            // Only regular cuts open the business: with just a test cut in the list the flag is
            // false.
            _estado.hayCajaAbiertaNegocio = !reglas::regulares(_estado.cortesActivos).empty();
            (reglas::esPrueba(corte) ? _conocidos.pruebas : _conocidos.regulares).insert(corte.idCorte);
            // With the new id already in the baseline, the next reply is compared against a list
            // that includes this cut, even if no reply had come before.
            _respuestaAplicada = true;
            _estado.focusedUsuarioId = idUsuario;
            _estado.focusedCorte = corte;
            _estado.corteSeleccionado = corte;
            if (_idCorteMovimientos != corte.idCorte) {
                _idCorteMovimientos = corte.idCorte;
                cargarMovimientos(corte.idCorte);
            }
            _status = Status::abierta;
            emit changed();
            // Fulfilled after the state is complete and announced, so a continuation that reads
            // the provider finds the cut open and focused.
            cumplir(promesa, std::optional<CorteCaja>(corte));
        });
    return promesa->future();
}

QFuture<std::optional<CorteCaja>> CortesCajaProvider::cerrar(const QString& idCorte, std::optional<double> diferencia,
                                                             std::optional<double> efectivoContado) {
    auto promesa = nuevaPromesa<std::optional<CorteCaja>>();
    // The cut is searched in the active list, then as active cut, then as focused one. This copy
    // later supplies data the closing result may lack.
    std::optional<CorteCaja> local;
    for (const CorteCaja& corte : _estado.cortesActivos) {
        if (corte.idCorte == idCorte) {
            local = corte;
            break;
        }
    }
    if (!local && _estado.corteActivo && _estado.corteActivo->idCorte == idCorte) {
        local = _estado.corteActivo;
    }
    if (!local && _estado.focusedCorte && _estado.focusedCorte->idCorte == idCorte) {
        local = _estado.focusedCorte;
    }
    if (!local) {
        // An unknown id ends here with nothing, before status, error or known ids are touched.
        cumplir(promesa, std::optional<CorteCaja>());
        return promesa->future();
    }
    // Removed before the request, because a poll that lands during the closing would otherwise
    // count this device's own closing as a remote one. remove tells whether the id was there, so a
    // failure restores exactly what was taken out.
    const bool eraRegular = _conocidos.regulares.remove(idCorte);
    const bool eraPrueba = _conocidos.pruebas.remove(idCorte);
    _status = Status::loading;
    _errorMessage.reset();
    emit changed();
    auto repository = _repository;
    enSegundoPlano(
        this,
        [repository, idCorte, diferencia, efectivoContado] {
            return domain::CerrarCajaUseCase(*repository).call(idCorte, efectivoContado, diferencia);
        },
        [this, promesa, local = *local, idCorte, eraRegular, eraPrueba](Resultado<CorteCaja> resultado) {
            if (!resultado.ok()) {
                if (eraRegular) {
                    _conocidos.regulares.insert(idCorte);
                }
                if (eraPrueba) {
                    _conocidos.pruebas.insert(idCorte);
                }
                fallo(resultado.error);
                cumplir(promesa, std::optional<CorteCaja>());
                return;
            }
            CorteCaja cerrado = *resultado.valor;
            // An empty business id marks a result without the opening data, so owner, opening
            // time, fund and type come from the local copy. The name is filled only if absent, and
            // the closing figures stay those of the result.
            if (cerrado.idNegocio.isEmpty()) {
                cerrado.idNegocio = local.idNegocio;
                cerrado.idUsuario = local.idUsuario;
                if (!cerrado.nombreUsuario) {
                    cerrado.nombreUsuario = local.nombreUsuario;
                }
                cerrado.fechaApertura = local.fechaApertura;
                cerrado.fondoInicial = local.fondoInicial;
                cerrado.esSuperAdmin = local.esSuperAdmin;
            }
            if (_estado.corteActivo && _estado.corteActivo->idCorte == idCorte) {
                _estado.corteActivo.reset();
                // The entry is deleted under the owner of the cut, which is part of its key.
                guardarCorteActivo(local.idNegocio, local.idUsuario, std::nullopt);
            }
            std::erase_if(_estado.cortesActivos, [&](const CorteCaja& c) { return c.idCorte == idCorte; });
            guardarCacheNegocio(local.idNegocio, _estado.cortesActivos);
            const auto lista_regular = reglas::regulares(_estado.cortesActivos);
            // Worked out from what remains, so closing one of two regular cuts leaves the business
            // open and closing the last one does not.
            _estado.hayCajaAbiertaNegocio = !lista_regular.empty();
            _status = (_estado.corteActivo || _estado.hayCajaAbiertaNegocio) ? Status::abierta : Status::sinCaja;
            // The cut to fall back on is the user's own, else the first regular one, else none.
            // Closing a colleague's cut while one's own is open returns the focus to one's own.
            const std::optional<CorteCaja> reemplazo =
                _estado.corteActivo ? _estado.corteActivo
                                    : (lista_regular.empty() ? std::nullopt : std::optional(lista_regular.front()));
            if (_estado.focusedCorte && _estado.focusedCorte->idCorte == idCorte) {
                _estado.focusedCorte = reemplazo;
                // The user moves along with the cut; left behind, it would keep the focus on
                // someone whose cut has just closed.
                _estado.focusedUsuarioId = reemplazo ? std::optional(reemplazo->idUsuario) : std::nullopt;
            }
            if (_estado.corteSeleccionado && _estado.corteSeleccionado->idCorte == idCorte) {
                _estado.corteSeleccionado = reemplazo;
            }
            emit changed();
            cumplir(promesa, std::optional<CorteCaja>(cerrado));
        });
    return promesa->future();
}

// A queue that cannot be read answers false, so the screen shows the cut as not pending instead of
// failing.
bool CortesCajaProvider::esCortePendienteSync(const QString& idCorte) const {
    try {
        const auto cola = _repository->getCortesEnCola();
        return std::any_of(cola.begin(), cola.end(), [&](const CorteCaja& c) { return c.idCorte == idCorte; });
    } catch (const std::exception&) {
        return false;
    }
}

// Chooses a cut, registers the movement on it in the background and adds the result to the visible
// list. The cut is tried in this order: the given id, the operative one, the one in focus, the
// first active one, the user's own.
QFuture<std::optional<MovimientoCaja>>
CortesCajaProvider::registrarMovimientoCaja(const QString& concepto, const std::optional<QString>& idCorte,
                                            const QString& metodoPago, domain::TipoMovimientoCaja tipo, double monto,
                                            const OpcionesMovimiento& opciones) {
    auto promesa = nuevaPromesa<std::optional<MovimientoCaja>>();
    std::optional<CorteCaja> destino;
    if (idCorte && !idCorte->isEmpty()) {
        for (const CorteCaja& corte : _estado.cortesActivos) {
            if (corte.idCorte == *idCorte) {
                destino = corte;
                break;
            }
        }
        if (!destino && _estado.corteActivo && _estado.corteActivo->idCorte == *idCorte) {
            destino = _estado.corteActivo;
        }
    }
    // An id that matches no known cut goes on through the same fallbacks as no id at all, so the
    // cut charged can differ from the one asked for. The returned movement carries the id actually
    // used.
    if (!destino) {
        destino = corteOperativo();
    }
    if (!destino) {
        destino = corteEnFoco();
    }
    if (!destino && !_estado.cortesActivos.empty()) {
        destino = _estado.cortesActivos.front();
    }
    if (!destino) {
        destino = _estado.corteActivo;
    }
    if (!destino) {
        cumplir(promesa, std::optional<MovimientoCaja>());
        return promesa->future();
    }
    auto repository = _repository;
    // Copied by value, since the active list may be replaced by a refresh while the job runs.
    const CorteCaja corte = *destino;
    enSegundoPlano(
        this,
        [repository, corte, concepto, metodoPago, tipo, monto, opciones] {
            domain::CortesCajaRepository::MovimientoExtras extras;
            extras.idCajitaPropina = opciones.idCajitaPropina;
            extras.idProveedor = opciones.idProveedor;
            extras.idVenta = opciones.idVenta;
            extras.idMovimiento = opciones.idMovimiento;
            return repository->registrarMovimiento(concepto, corte.idCorte, corte.idNegocio, corte.idUsuario,
                                                   metodoPago, monto, opciones.subtipoSalida, tipo, extras);
        },
        [this, promesa, opciones, idNegocio = corte.idNegocio](Resultado<MovimientoCaja> resultado) {
            if (!resultado.ok()) {
                // Only the message is set, unlike in fallo: a movement that fails does not change
                // whether the register is open.
                _errorMessage = resultado.error;
                emit changed();
                cumplir(promesa, std::optional<MovimientoCaja>());
                return;
            }
            const MovimientoCaja movimiento = *resultado.valor;
            if (opciones.subtipoSalida == u"propina" && opciones.idCajitaPropina) {
                // The jars' balances follow a withdrawal.
                (void)cargarCajitasPropinas(idNegocio);
            }
            // The list is touched only if it belongs to the movement's cut or no cut is loaded; a
            // movement for another cut would otherwise mix into it.
            if (!_idCorteMovimientos || *_idCorteMovimientos == movimiento.idCorte) {
                // A reload may have brought the same movement already, so the older copy goes
                // first and the id appears once.
                std::erase_if(_movimientos,
                              [&](const MovimientoCaja& m) { return m.idMovimiento == movimiento.idMovimiento; });
                // Placed in front before the stable sort, so among equal times the new one stays
                // first, while one dated earlier still sinks to its place.
                _movimientos.insert(_movimientos.begin(), movimiento);
                ordenarRecientesPrimero(_movimientos);
                emit changed();
            }
            cumplir(promesa, std::optional<MovimientoCaja>(movimiento));
        });
    return promesa->future();
}

// Callers set _idCorteMovimientos beforehand, since the callback compares against it. A failure
// keeps the list already shown.
void CortesCajaProvider::cargarMovimientos(const QString& idCorte) {
    auto repository = _repository;
    enSegundoPlano(
        this, [repository, idCorte] { return repository->getMovimientos(idCorte); },
        [this, idCorte](Resultado<std::vector<MovimientoCaja>> resultado) {
            if (!resultado.ok()) {
                qWarning().noquote() << "Error al obtener movimientos de caja:" << resultado.error;
                return;
            }
            // If the focus went from cut A to cut B while A was loading, A's late answer is
            // dropped here and B's list stays.
            if (_idCorteMovimientos != idCorte) {
                return;
            }
            _movimientos = std::move(*resultado.valor);
            ordenarRecientesPrimero(_movimientos);
            emit changed();
        });
}

// With no id it reloads the cut in focus, else the active one; with neither there is nothing to
// do.
QFuture<void> CortesCajaProvider::recargarMovimientos(const std::optional<QString>& idCorte) {
    QString id = idCorte.value_or(QString());
    if (id.isEmpty()) {
        if (const auto foco = corteEnFoco()) {
            id = foco->idCorte;
        } else if (_estado.corteActivo) {
            id = _estado.corteActivo->idCorte;
        }
    }
    if (id.isEmpty()) {
        return futuroTerminado();
    }
    // A cut not loaded yet becomes the current one, and the returned future is already finished:
    // it does not wait for the data, which is announced by changed(). For the current cut the
    // future follows the request itself.
    if (_idCorteMovimientos != id) {
        _idCorteMovimientos = id;
        cargarMovimientos(id);
        return futuroTerminado();
    }
    auto repository = _repository;
    return enSegundoPlano(
        this, [repository, id] { return repository->getMovimientos(id); },
        [this, id](Resultado<std::vector<MovimientoCaja>> resultado) {
            if (!resultado.ok()) {
                qWarning().noquote() << "Error al recargar movimientos:" << resultado.error;
                return;
            }
            _movimientos = std::move(*resultado.valor);
            ordenarRecientesPrimero(_movimientos);
            emit changed();
        });
}

// Can be called on every repaint, since the same id returns at once. For a new id the list is
// emptied and announced before loading, so the old cut's movements are not shown under the new
// one.
void CortesCajaProvider::asegurarEscuchaMovimientos(const QString& idCorte) {
    if (idCorte.isEmpty() || _idCorteMovimientos == idCorte) {
        return;
    }
    _idCorteMovimientos = idCorte;
    _movimientos.clear();
    cargarMovimientos(idCorte);
    emit changed();
}

// Gives nothing both when there is no cut and when the query fails; the two differ only in the
// log. Provider state and error message are left alone.
QFuture<std::optional<domain::TotalesVentasCorte>>
CortesCajaProvider::getTotalesVentasActuales(const QString& idCortePedido) {
    auto promesa = nuevaPromesa<std::optional<domain::TotalesVentasCorte>>();
    // No id: the cut in focus, else the active one.
    QString idCorte = idCortePedido;
    if (idCorte.isEmpty()) {
        const std::optional<CorteCaja> enFoco = corteEnFoco();
        const std::optional<CorteCaja>& corte = enFoco ? enFoco : _estado.corteActivo;
        idCorte = corte ? corte->idCorte : QString();
    }
    if (idCorte.isEmpty()) {
        cumplir(promesa, std::optional<domain::TotalesVentasCorte>());
        return promesa->future();
    }
    auto repository = _repository;
    enSegundoPlano(
        this, [repository, idCorte] { return repository->getTotalesVentasCorte(idCorte); },
        [promesa, idCorte](Resultado<domain::TotalesVentasCorte> resultado) {
            if (!resultado.ok()) {
                qWarning().noquote() << "[CortesCajaProvider] Error al obtener totales del corte" << idCorte << ":"
                                     << resultado.error;
                cumplir(promesa, std::optional<domain::TotalesVentasCorte>());
                return;
            }
            cumplir(promesa, std::optional<domain::TotalesVentasCorte>(*resultado.valor));
        });
    return promesa->future();
}

// Hands the movements to the caller without replacing the list on screen, so another cut can be
// looked at without moving the focus.
QFuture<std::vector<MovimientoCaja>> CortesCajaProvider::obtenerMovimientosCorte(const QString& idCorte) {
    auto promesa = nuevaPromesa<std::vector<MovimientoCaja>>();
    if (idCorte.isEmpty()) {
        cumplir(promesa, std::vector<MovimientoCaja>());
        return promesa->future();
    }
    auto repository = _repository;
    enSegundoPlano(
        this, [repository, idCorte] { return repository->getMovimientos(idCorte); },
        [this, promesa, idCorte](Resultado<std::vector<MovimientoCaja>> resultado) {
            if (resultado.ok()) {
                cumplir(promesa, std::move(*resultado.valor));
                return;
            }
            qWarning().noquote() << "Error al obtener movimientos del corte (" + idCorte + "):" << resultado.error;
            std::vector<MovimientoCaja> propios;
            // On failure the movements in memory serve as a substitute, filtered by cut because
            // the loaded list may belong to another one. In that case the result is empty.
            std::copy_if(_movimientos.begin(), _movimientos.end(), std::back_inserter(propios),
                         [&](const MovimientoCaja& m) { return m.idCorte == idCorte; });
            cumplir(promesa, std::move(propios));
        });
    return promesa->future();
}

// --- history

void CortesCajaProvider::reiniciarHistorial() {
    // The generation outlives the reset and grows: going from 4 to 5 makes an answer started under
    // 4 stale, whereas starting again from zero could let an old number match later.
    const int generacion = _historial.generacion + 1;
    _historial = {};
    _historial.generacion = generacion;
}

// Starts a new search with its filters and empties the list at once. When searches overlap, the
// last one wins, because each takes a new generation and earlier answers no longer match.
QFuture<void> CortesCajaProvider::cargarHistorial(const QString& idNegocio, const std::optional<QDateTime>& desde,
                                                  const std::optional<QDateTime>& hasta,
                                                  const std::optional<QString>& idUsuario) {
    const int generacion = ++_historial.generacion;
    _historial.desde = desde;
    _historial.hasta = hasta;
    _historial.idUsuario = idUsuario;
    _historial.offset = 0;
    _historial.cargando = true;
    // A next-page request still in flight will be dropped as stale and cannot clear this flag
    // itself; left on, it would block later pages.
    _historial.cargandoMas = false;
    _historial.cortes.clear();
    emit changed();
    auto repository = _repository;
    return enSegundoPlano(
        this,
        [repository, idNegocio, desde, hasta, idUsuario] {
            return repository->getHistorialCortes(hasta, desde, idNegocio, idUsuario, kPaginaHistorial, 0);
        },
        [this, generacion](Resultado<std::vector<CorteCaja>> r) {
            if (generacion != _historial.generacion) {
                return;
            }
            if (r.ok()) {
                // A full page suggests that more follow. If the rows end exactly at a page
                // boundary, one further request returns none and turns this off.
                _historial.hayMas = static_cast<int>(r.valor->size()) >= kPaginaHistorial;
                _historial.cortes = std::move(*r.valor);
            } else {
                qWarning().noquote() << "[CortesCajaProvider] Error cargando historial:" << r.error;
            }
            _historial.cargando = false;
            emit changed();
        });
}

QFuture<void> CortesCajaProvider::cargarMasHistorial(const QString& idNegocio) {
    // Repeated scrolling asks for a page once. Nothing is requested either while the first page is
    // loading or after the last one.
    if (_historial.cargandoMas || !_historial.hayMas || _historial.cargando) {
        QPromise<void> hecho;
        hecho.start();
        hecho.finish();
        return hecho.future();
    }
    _historial.cargandoMas = true;
    emit changed();
    const int generacion = _historial.generacion;
    // Kept apart and stored only on success, so a failed page is asked for again at the same
    // offset and no rows are skipped.
    const int offset = _historial.offset + kPaginaHistorial;
    auto repository = _repository;
    return enSegundoPlano(
        this,
        [repository, idNegocio, offset, desde = _historial.desde, hasta = _historial.hasta,
         idUsuario = _historial.idUsuario] {
            return repository->getHistorialCortes(hasta, desde, idNegocio, idUsuario, kPaginaHistorial, offset);
        },
        [this, generacion, offset](Resultado<std::vector<CorteCaja>> r) {
            // Returns without touching the flags, which by now belong to the newer search.
            if (generacion != _historial.generacion) {
                return;
            }
            if (r.ok()) {
                _historial.offset = offset;
                _historial.hayMas = static_cast<int>(r.valor->size()) >= kPaginaHistorial;
                _historial.cortes.insert(_historial.cortes.end(), r.valor->begin(), r.valor->end());
            } else {
                qWarning().noquote() << "[CortesCajaProvider] Error cargando más historial:" << r.error;
            }
            _historial.cargandoMas = false;
            emit changed();
        });
}

// Passes the whole result on, error text included, so the caller can show why it failed. Nothing
// is kept in the provider or logged.
QFuture<Resultado<domain::DetalleCorteCompleto>> CortesCajaProvider::getDetalleCorteCompleto(const QString& idCorte) {
    auto promesa = nuevaPromesa<Resultado<domain::DetalleCorteCompleto>>();
    auto repository = _repository;
    enSegundoPlano(
        this, [repository, idCorte] { return repository->getDetalleCorteCompleto(idCorte); },
        [promesa](Resultado<domain::DetalleCorteCompleto> r) { cumplir(promesa, std::move(r)); });
    return promesa->future();
}

// --- tip jars

QFuture<void> CortesCajaProvider::cargarCajitasPropinas(const QString& idNegocio) {
    if (idNegocio.isEmpty()) {
        return futuroTerminado();
    }
    // A counter and not a flag, since loads can overlap: with two running, the first to end leaves
    // 1 and the jars still count as loading.
    ++_cargasCajitas;
    emit changed();
    auto repository = _repository;
    return enSegundoPlano(
        this, [repository, idNegocio] { return repository->obtenerCajitasPropinas(idNegocio); },
        [this](Resultado<std::vector<domain::CajitaPropina>> r) {
            --_cargasCajitas;
            if (r.ok()) {
                // Only a good answer replaces the jars; after a failure the previous ones stay
                // usable.
                _cajitasPropinas = std::move(*r.valor);
            } else {
                qWarning().noquote() << "[CortesCajaProvider] Error cargando cajitas de propinas:" << r.error;
            }
            emit changed();
        });
}

std::optional<domain::CajitaPropina>
CortesCajaProvider::obtenerCajitaDeEmpleado(const std::optional<QString>& idEmpleado) const {
    // Returns the first active jar in list order that meets the condition; inactive ones are
    // skipped in all three searches below.
    const auto primera = [this](auto condicion) -> std::optional<domain::CajitaPropina> {
        for (const auto& cajita : _cajitasPropinas) {
            if (cajita.activa && condicion(cajita)) {
                return cajita;
            }
        }
        return std::nullopt;
    };
    // The employee's own jar goes first, then one without employees, then any active one. With A
    // for Ana, B for nobody and C for Luis, Luis gets C and Eva gets B; without B, Eva gets A.
    if (idEmpleado && !idEmpleado->isEmpty()) {
        if (auto propia = primera([&](const auto& c) { return c.empleadosIds.contains(*idEmpleado); })) {
            return propia;
        }
    }
    if (auto general = primera([](const auto& c) { return c.empleadosIds.isEmpty(); })) {
        return general;
    }
    return primera([](const auto&) { return true; });
}

// The future finishes after the jars have been reloaded, and it does so after a failed assignment
// as well, which is only logged. Callers cannot tell the outcome from the future.
QFuture<void> CortesCajaProvider::asignarVentaACajita(const QString& idCajita, const QString& idNegocio,
                                                      const QString& idVenta) {
    // An empty value stands in for void, because cumplir adds a result and a void promise has
    // none; the last line turns it back into a plain QFuture<void>.
    auto promesa = nuevaPromesa<std::monostate>();
    auto repository = _repository;
    enSegundoPlano(
        this,
        [repository, idCajita, idNegocio, idVenta] { repository->asignarVentaACajita(idCajita, idNegocio, idVenta); },
        [this, promesa, idNegocio](Resultado<std::monostate> r) {
            if (!r.ok()) {
                qWarning().noquote() << "[CortesCajaProvider] Error asignando venta a cajita:" << r.error;
            }
            // The continuation is bound to this object, so it runs on its thread, and not at all
            // if the provider has been destroyed.
            cargarCajitasPropinas(idNegocio).then(this, [promesa] { cumplir(promesa, std::monostate{}); });
        });
    return promesa->future().then([](std::monostate) {});
}

// Shared path of creating, updating and deleting jars: run the job, log a failure, reload, then
// deliver the job's result. queFallo is kept as a bare pointer until the callback, so it must
// outlive the call, as a string literal does.
template <typename T, typename Trabajo>
QFuture<Resultado<T>> CortesCajaProvider::cambioDeCajitas(const QString& idNegocio, const char* queFallo,
                                                          Trabajo trabajo) {
    auto promesa = nuevaPromesa<Resultado<T>>();
    enSegundoPlano(this, std::move(trabajo), [this, promesa, idNegocio, queFallo](Resultado<T> r) {
        if (!r.ok()) {
            qWarning().noquote() << "[CortesCajaProvider]" << queFallo << r.error;
        }
        // The reload also follows a failure, and the result is held back until it ends, so whoever
        // receives it finds the list already renewed. A failed reload does not alter the result.
        cargarCajitasPropinas(idNegocio).then(this, [promesa, r] { cumplir(promesa, r); });
    });
    return promesa->future();
}

QFuture<Resultado<domain::CajitaPropina>> CortesCajaProvider::crearCajitaPropina(const QString& nombre,
                                                                                 const QStringList& empleadosIds,
                                                                                 const QString& idNegocio,
                                                                                 const QString& idCajita) {
    return cambioDeCajitas<domain::CajitaPropina>(
        idNegocio,
        "Error creando cajita de propina:", [repository = _repository, nombre, empleadosIds, idNegocio, idCajita] {
            // The repository takes the name after the business, not first as this method does.
            // These are strings, so a swap would compile without complaint.
            return repository->crearCajitaPropina(empleadosIds, idNegocio, nombre, idCajita);
        });
}

QFuture<Resultado<domain::CajitaPropina>> CortesCajaProvider::actualizarCajitaPropina(const QString& idCajita,
                                                                                      const QString& nombre,
                                                                                      const QStringList& empleadosIds,
                                                                                      const QString& idNegocio) {
    return cambioDeCajitas<domain::CajitaPropina>(
        idNegocio,
        "Error actualizando cajita de propina:", [repository = _repository, idCajita, nombre, empleadosIds, idNegocio] {
            // Here the employees come first and the name last, again a different order from this
            // method's own parameters.
            return repository->actualizarCajitaPropina(empleadosIds, idCajita, idNegocio, nombre);
        });
}

QFuture<Resultado<std::monostate>> CortesCajaProvider::eliminarCajitaPropina(const QString& idCajita,
                                                                             const QString& idNegocio) {
    // The job returns nothing, so success arrives as an empty value and only the result's ok()
    // tells whether the deletion worked.
    return cambioDeCajitas<std::monostate>(
        idNegocio, "Error eliminando cajita de propina:", [repository = _repository, idCajita, idNegocio] {
            repository->eliminarCajitaPropina(idCajita, idNegocio);
        });
}

QFuture<std::vector<domain::MovimientoPropinaHistorial>>
CortesCajaProvider::obtenerHistorialCajitaPropina(const QString& idNegocio, const QString& idCajita) {
    auto promesa = nuevaPromesa<std::vector<domain::MovimientoPropinaHistorial>>();
    auto repository = _repository;
    enSegundoPlano(
        this,
        [repository, idNegocio, idCajita] { return repository->obtenerHistorialCajitaPropina(idNegocio, idCajita); },
        [promesa](Resultado<std::vector<domain::MovimientoPropinaHistorial>> r) {
            // A failure gives an empty history, which the caller cannot tell from a jar without
            // entries.
            cumplir(promesa, r.ok() ? std::move(*r.valor) : std::vector<domain::MovimientoPropinaHistorial>{});
        });
    return promesa->future();
}

} // namespace korvel::ui
