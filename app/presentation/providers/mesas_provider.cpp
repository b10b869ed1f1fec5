/*
 * Keeps one business's tables, areas and sections in memory for the floor plan and stores the
 * edits made to them. Most edits change the lists and emit changed() at once, then write through a
 * one-thread pool; new items are written first and show up once the store has answered. refresh()
 * reloads the three lists together and is started by entering the screen, selecting an area, or a
 * signal for the selected area. _generacion ties a load to the business it began for, and the drag
 * marks keep a box's local geometry through a reload.
 */
#include "app/presentation/providers/mesas_provider.h"

#include "app/core/errors/korvel_exception.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/domain/repositories/areas_repository.h"
#include "app/domain/repositories/mesas_repository.h"
#include "app/domain/repositories/secciones_repository.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/mesas/mesas_reglas.h"

#include "app/presentation/utils/al_terminar_futuro.h"
#include <QDebug>
#include <QPointer>
#include <QPromise>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

namespace korvel::ui {

using domain::AreaMesa;
using domain::Mesa;
using domain::MesaEstatus;
using domain::MesaForma;
using domain::SeccionArea;

namespace {

// The result of one load, carried from the worker to the callback as a unit so that the three
// lists are replaced in the same step.
struct Cargado {
    std::vector<Mesa> mesas;
    std::vector<AreaMesa> areas;
    std::vector<SeccionArea> secciones;
};

} // namespace

// Without a service both functions stay empty, which suscribirTimbreAreaActual checks before
// calling them.
MesasProvider::Timbres MesasProvider::Timbres::desde(const std::shared_ptr<data::RtdbSignalsService>& senales) {
    Timbres t;
    if (!senales) {
        return t;
    }
    // The functions hold the service weakly, so they do not prolong its life. Once it is gone they
    // return an empty Subscription.
    std::weak_ptr<data::RtdbSignalsService> debil = senales;
    t.suscribir = [debil](const QString& ruta, std::function<QFuture<void>()> alSonar) {
        const auto s = debil.lock();
        if (!s) {
            return core::Subscription();
        }
        return s->subscribeSignal(ruta, [alSonar](const data::RtdbSignalEvent&) { return alSonar(); });
    };
    t.alReconectar = [debil](std::function<void()> alReconectar) {
        const auto s = debil.lock();
        return s ? s->addReconnectListener(std::move(alReconectar)) : core::Subscription();
    };
    return t;
}

MesasProvider::MesasProvider(std::shared_ptr<domain::MesasRepository> mesas,
                             std::shared_ptr<domain::AreasRepository> areas,
                             std::shared_ptr<domain::SeccionesRepository> secciones, Timbres timbres, QObject* parent)
    : QObject(parent), _repoMesas(std::move(mesas)), _repoAreas(std::move(areas)), _repoSecciones(std::move(secciones)),
      _timbres(std::move(timbres)) {
    // With a single thread the stored writes and the loads never overlap. The jobs work on copies
    // and shared repositories, while the lists are changed only outside them, which is why the
    // lists need no lock.
    _trabajador.setMaxThreadCount(1);
}

// The subscriptions go first so that they start no further work, then the jobs already in the pool
// are waited for.
MesasProvider::~MesasProvider() {
    cancelarTimbres();
    _trabajador.waitForDone();
}

void MesasProvider::esperarTrabajador() {
    _trabajador.waitForDone();
}

std::optional<Mesa> MesasProvider::mesa(const QString& idMesa) const {
    const auto it = std::find_if(_mesas.begin(), _mesas.end(), [&](const Mesa& m) { return m.id == idMesa; });
    return it == _mesas.end() ? std::nullopt : std::optional(*it);
}

// The pointer leads into _mesas and holds only until that vector is changed or replaced, as a
// refresh does. Copy the table before handing it to a job.
Mesa* MesasProvider::buscarMesa(const QString& id) {
    const auto it = std::find_if(_mesas.begin(), _mesas.end(), [&](const Mesa& m) { return m.id == id; });
    return it == _mesas.end() ? nullptr : &*it;
}

SeccionArea* MesasProvider::buscarSeccion(const QString& id) {
    const auto it =
        std::find_if(_secciones.begin(), _secciones.end(), [&](const SeccionArea& s) { return s.id == id; });
    return it == _secciones.end() ? nullptr : &*it;
}

AreaMesa* MesasProvider::buscarArea(const QString& id) {
    const auto it = std::find_if(_areas.begin(), _areas.end(), [&](const AreaMesa& a) { return a.id == id; });
    return it == _areas.end() ? nullptr : &*it;
}

std::vector<Mesa> MesasProvider::mesasDelArea() const {
    std::vector<Mesa> lista;
    for (const auto& m : _mesas) {
        // The check for a selection matters: two empty optionals compare equal, so without it the
        // tables that have no area would be listed when nothing is selected.
        if (_selectedAreaId && m.idArea == _selectedAreaId) {
            lista.push_back(m);
        }
    }
    return lista;
}

std::vector<SeccionArea> MesasProvider::seccionesDelArea() const {
    std::vector<SeccionArea> lista;
    for (const auto& s : _secciones) {
        if (_selectedAreaId && s.idArea == _selectedAreaId) {
            lista.push_back(s);
        }
    }
    return lista;
}

std::vector<Mesa> MesasProvider::mesasDeAreasActivas() const {
    std::vector<Mesa> lista;
    for (const auto& m : _mesas) {
        if (!m.activa) {
            continue;
        }
        // A table without an area counts as being in an active one. A table whose area is not in
        // _areas is left out.
        const bool areaActiva = !m.idArea || std::any_of(_areas.begin(), _areas.end(), [&](const AreaMesa& a) {
            return a.id == *m.idArea && a.activa;
        });
        if (areaActiva) {
            lista.push_back(m);
        }
    }
    return lista;
}

// Runs `trabajo` on the worker and returns a future that ends after `alTerminar`, and also after a
// reload when `luegoRefrescar` is set. A failure is passed on through the future and skips the
// reload; local edits made beforehand are not rolled back here.
QFuture<void> MesasProvider::enTrabajador(std::function<void()> trabajo, std::function<void()> alTerminar,
                                          bool luegoRefrescar) {
    // A QPromise cannot be copied, so the nested callbacks share one through a pointer.
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    auto salida = promesa->future();
    enSegundoPlano(this, &_trabajador, std::move(trabajo),
                   [this, promesa, alTerminar = std::move(alTerminar), luegoRefrescar](const auto& r) {
                       // This runs before the result is examined, so it also happens after a
                       // failed write. The drag marks rely on that to be released either way.
                       if (alTerminar) {
                           alTerminar();
                       }
                       if (!r.ok()) {
                           promesa->setException(r.fallo);
                           promesa->finish();
                           return;
                       }
                       if (!luegoRefrescar) {
                           promesa->finish();
                           return;
                       }
                       alTerminarFuturo(this, refresh(),
                                        [promesa](const std::optional<QString>&) { promesa->finish(); });
                   });
    return salida;
}

// --- loading ---------------------------------------------------------------------------------------------

QFuture<void> MesasProvider::refresh() {
    // Callers that arrive during a load get the same future instead of queueing a second load.
    if (_refreshEnVuelo) {
        return *_refreshEnVuelo;
    }
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    QFuture<void> futuro = promesa->future();
    _refreshEnVuelo = futuro;
    // The number tells this load from a later one. If load 1 is still running when
    // limpiarPorNegocio forgets it and load 2 starts, the end of load 1 finds _vuelos at 2 and
    // leaves the newer future in place.
    const quint64 vuelo = ++_vuelos;
    alTerminarFuturo(this, ejecutarRefresh(), [this, promesa, vuelo](const std::optional<QString>&) {
        if (_refreshEnVuelo && vuelo == _vuelos) {
            _refreshEnVuelo.reset();
        }
        promesa->finish();
    });
    return futuro;
}

QFuture<void> MesasProvider::ejecutarRefresh() {
    if (!_idNegocio) {
        return futuroTerminado();
    }
    // The id and the repositories are copied here so that the job does not read members that may
    // change while it runs.
    const QString id = *_idNegocio;
    const quint64 generacion = _generacion;
    auto mesas = _repoMesas;
    auto areas = _repoAreas;
    auto secciones = _repoSecciones;
    return enSegundoPlano(
        this, &_trabajador,
        [id, mesas, areas, secciones] {
            return Cargado{mesas->getMesasByNegocio(id), areas->getAreasByNegocio(id),
                           secciones->getSeccionesByNegocio(id)};
        },
        [this, generacion](Resultado<Cargado> r) {
            // The business was changed or left during the load, so its rows belong to the earlier
            // context and are dropped.
            if (generacion != _generacion) {
                return;
            }
            // A failed load keeps the lists already shown and only ends the loading state. The
            // error goes to the log, and refresh() still finishes its future normally.
            if (!r.ok()) {
                qWarning().noquote() << QStringLiteral("[MesasProvider] Error refrescando datos: ") + r.error;
                _isLoading = false;
                emit changed();
                return;
            }
            Cargado& c = *r.valor;
            _areas = std::move(c.areas);
            const auto anterior = _selectedAreaId;
            // The selection is checked against the new areas, so they are put in place first. A
            // selection that no longer exists falls back to the first area, or to none when the
            // list is empty.
            if (_areas.empty()) {
                _selectedAreaId.reset();
            } else if (!_selectedAreaId || !buscarArea(*_selectedAreaId)) {
                _selectedAreaId = _areas.front().id;
            }
            // A box being dragged stays under the finger.
            if (_mesaArrastrada) {
                if (const Mesa* local = buscarMesa(*_mesaArrastrada)) {
                    // The copy is taken while _mesas still holds the dragged table. Only its
                    // position overrides the loaded row; name, state and the rest come from the
                    // store.
                    const Mesa copia = *local;
                    for (auto& m : c.mesas) {
                        if (m.id == copia.id) {
                            m.posX = copia.posX;
                            m.posY = copia.posY;
                        }
                    }
                }
            }
            _mesas = std::move(c.mesas);
            // A section can be moved or resized, and either mark protects both its position and
            // its size. The drag mark is preferred when both are set.
            const auto marcada = _seccionArrastrada ? _seccionArrastrada : _seccionRedimensionada;
            if (marcada) {
                if (const SeccionArea* local = buscarSeccion(*marcada)) {
                    const SeccionArea copia = *local;
                    for (auto& s : c.secciones) {
                        if (s.id == copia.id) {
                            s.posX = copia.posX;
                            s.posY = copia.posY;
                            s.ancho = copia.ancho;
                            s.alto = copia.alto;
                        }
                    }
                }
            }
            _secciones = std::move(c.secciones);
            _isLoading = false;
            emit changed();
            comprobarAutoCentrado();
            // The signal path contains the area id, so a changed selection needs a new
            // subscription. An unchanged one keeps the subscription it has.
            if (_pantallaVisible && _selectedAreaId && _selectedAreaId != anterior) {
                suscribirTimbreAreaActual();
            }
        });
}

// Raising _generacion makes loads already under way discard their result. Forgetting
// _refreshEnVuelo lets the next refresh() start a load of its own rather than join one for the
// previous business.
void MesasProvider::limpiarPorNegocio() {
    ++_generacion;
    _mesas.clear();
    _areas.clear();
    _secciones.clear();
    _selectedAreaId.reset();
    _isLoading = true;
    _vistas.clear();
    _autoCentradas.clear();
    _refreshEnVuelo.reset();
}

QFuture<void> MesasProvider::setNegocioContext(const QString& idNegocio) {
    if (_idNegocio == idNegocio) {
        return futuroTerminado();
    }
    // stop() also marks the screen as not visible, so this path loads the data without subscribing
    // to signals; enterMesasScreen does that. The new id must be set after it, since stop() clears
    // _idNegocio.
    stop();
    _idNegocio = idNegocio;
    _isLoading = true;
    emit changed();
    return refresh();
}

void MesasProvider::stop() {
    _pantallaVisible = false;
    cancelarTimbres();
    _idNegocio.reset();
    limpiarPorNegocio();
    _mesaArrastrada.reset();
    _seccionArrastrada.reset();
    _seccionRedimensionada.reset();
}

QFuture<void> MesasProvider::enterMesasScreen(const QString& idNegocio) {
    // Set before the load begins, because the callbacks that subscribe check it when the load
    // ends.
    _pantallaVisible = true;
    if (_idNegocio != idNegocio) {
        _timbre.reset();
        _idNegocio = idNegocio;
        limpiarPorNegocio();
        emit changed();
    }
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    alTerminarFuturo(this, refresh(), [this, promesa, idNegocio](const std::optional<QString>&) {
        // The user may have left the screen or changed business during the load, so both are
        // checked again before subscribing. This runs even if the selection did not change, which
        // the load itself would not subscribe for.
        if (_pantallaVisible && _idNegocio == idNegocio) {
            suscribirTimbreAreaActual();
        }
        promesa->finish();
    });
    return promesa->future();
}

void MesasProvider::exitMesasScreen() {
    _pantallaVisible = false;
    cancelarTimbres();
}

void MesasProvider::cancelarTimbres() {
    _timbre.reset();
    _reconexion.reset();
}

void MesasProvider::suscribirTimbreAreaActual() {
    // The old pair is dropped before the conditions are tested. Calling this with no selected area
    // or with the screen hidden therefore just leaves no subscription.
    cancelarTimbres();
    if (!_pantallaVisible || !_idNegocio || !_selectedAreaId || _selectedAreaId->isEmpty()) {
        return;
    }
    const QString negocio = *_idNegocio;
    const QString area = *_selectedAreaId;
    // The callbacks can outlive the provider; a QPointer turns null when it is destroyed, and they
    // then do nothing.
    QPointer<MesasProvider> yo(this);
    if (_timbres.suscribir) {
        _timbre = _timbres.suscribir(
            QStringLiteral("negocios/%1/signals/mesas/%2").arg(negocio, area), [yo, negocio, area]() -> QFuture<void> {
                // A signal delivered late, after a change of area or business, is ignored.
                if (!yo || !yo->_pantallaVisible || yo->_idNegocio != negocio || yo->_selectedAreaId != area) {
                    return futuroTerminado();
                }
                return yo->refresh();
            });
    }
    if (_timbres.alReconectar) {
        // The area is not compared here, because a refresh loads the whole business and is useful
        // whichever area is selected.
        _reconexion = _timbres.alReconectar([yo, negocio] {
            if (yo && yo->_pantallaVisible && yo->_idNegocio == negocio) {
                yo->refresh();
            }
        });
    }
}

// --- selection and view ----------------------------------------------------------------------------------

QFuture<void> MesasProvider::selectArea(const QString& idArea) {
    if (!buscarArea(idArea) || _selectedAreaId == idArea) {
        return futuroTerminado();
    }
    // The area's tables are already in memory, so the plan can switch at once. The refresh that
    // follows only brings them up to date.
    _selectedAreaId = idArea;
    emit changed();
    comprobarAutoCentrado();
    if (_pantallaVisible) {
        suscribirTimbreAreaActual();
    }
    return refresh();
}

void MesasProvider::toggleAdminMode() {
    _isAdminMode = !_isAdminMode;
    emit changed();
}

void MesasProvider::setAdminMode(bool activo) {
    if (_isAdminMode != activo) {
        toggleAdminMode();
    }
}

std::optional<QTransform> MesasProvider::getSavedTransform(const QString& idArea) const {
    const auto it = _vistas.constFind(idArea);
    return it == _vistas.cend() ? std::nullopt : std::optional(*it);
}

void MesasProvider::saveTransform(const QString& idArea, const QTransform& vista) {
    _vistas.insert(idArea, vista);
}

void MesasProvider::comprobarAutoCentrado() {
    if (!_selectedAreaId || _autoCentradas.contains(*_selectedAreaId)) {
        return;
    }
    const auto caja = mesas::cajaDelArea(mesasDelArea(), seccionesDelArea());
    if (!caja) {
        return;
    }
    // Detects a layout crowded into the plan's top-left corner. A box from (50, 50) to (300, 200)
    // qualifies, while one reaching x 700 is left where it is.
    if (caja->left() < 200 && caja->top() < 200 && caja->right() < 600 && caja->bottom() < 600) {
        // Marked before centring, so later loads do not try the same area again until
        // limpiarPorNegocio empties the set.
        _autoCentradas.insert(*_selectedAreaId);
        alTerminarFuturo(this, centrarPlanoArea(*_selectedAreaId), [](const std::optional<QString>& error) {
            if (error) {
                qWarning().noquote() << QStringLiteral("[MesasProvider] No se guardó el centrado: ") + *error;
            }
        });
    }
}

QFuture<void> MesasProvider::centrarPlanoActual() {
    return _selectedAreaId ? centrarPlanoArea(*_selectedAreaId) : futuroTerminado();
}

QFuture<void> MesasProvider::centrarPlanoArea(const QString& idArea) {
    // The pointers reach the live rows to be shifted, and the copies feed cajaDelArea. Nothing may
    // add to or remove from _mesas or _secciones while the pointers are in use.
    std::vector<Mesa*> mesasArea;
    std::vector<SeccionArea*> seccionesArea;
    std::vector<Mesa> copiaMesas;
    std::vector<SeccionArea> copiaSecciones;
    for (auto& m : _mesas) {
        if (m.idArea == idArea) {
            mesasArea.push_back(&m);
            copiaMesas.push_back(m);
        }
    }
    for (auto& s : _secciones) {
        if (s.idArea == idArea) {
            seccionesArea.push_back(&s);
            copiaSecciones.push_back(s);
        }
    }
    const auto caja = mesas::cajaDelArea(copiaMesas, copiaSecciones);
    if (!caja) {
        return futuroTerminado();
    }
    // One offset for the whole area keeps the distances between its boxes. A box centred at (175,
    // 125) gives 2325 and 2375.
    const double dx = mesas::kCentroPlano - caja->center().x();
    const double dy = mesas::kCentroPlano - caja->center().y();
    // Small offsets cause no writes: a centre at (2530, 2460) gives -30 and 40, so nothing moves.
    // If either axis is off by 50 or more, both are corrected.
    if (std::abs(dx) < 50 && std::abs(dy) < 50) {
        return futuroTerminado();
    }
    for (auto* m : mesasArea) {
        m->posX += dx;
        m->posY += dy;
    }
    for (auto* s : seccionesArea) {
        s->posX += dx;
        s->posY += dy;
    }
    // Copied again after the shift, so the job stores the new positions and does not touch the
    // live lists.
    std::vector<Mesa> movidas;
    std::vector<SeccionArea> movidasS;
    for (auto* m : mesasArea) {
        movidas.push_back(*m);
    }
    for (auto* s : seccionesArea) {
        movidasS.push_back(*s);
    }
    emit changed();
    auto repoMesas = _repoMesas;
    auto repoSecciones = _repoSecciones;
    return enTrabajador([repoMesas, repoSecciones, movidas, movidasS] {
        for (const auto& m : movidas) {
            repoMesas->updateLayoutMesa(m);
        }
        for (const auto& s : movidasS) {
            repoSecciones->updateLayoutSeccion(s);
        }
    });
}

// --- tables ----------------------------------------------------------------------------------------------

QFuture<void> MesasProvider::createMesa(MesaForma forma, const QString& nombre, std::optional<QPointF> posicion) {
    if (!_idNegocio || !_selectedAreaId) {
        return futuroTerminado();
    }
    const QSizeF tamano = mesas::tamanoPorForma(forma);
    // The place is chosen from the tables now in memory. The new table is not added to them here;
    // it appears with the reload that follows the write, which also brings its stored id.
    const QPointF p = mesas::posicionNuevaMesa(tamano, mesasDelArea(), posicion);
    Mesa nueva;
    nueva.nombre = nombre;
    nueva.idArea = _selectedAreaId;
    nueva.posX = p.x();
    nueva.posY = p.y();
    nueva.ancho = tamano.width();
    nueva.alto = tamano.height();
    nueva.estatus = MesaEstatus::libre;
    nueva.forma = forma;
    nueva.activa = true;
    auto repo = _repoMesas;
    const QString negocio = *_idNegocio;
    return enTrabajador([repo, nueva, negocio] { repo->createMesa(nueva, negocio); }, {}, true);
}

QFuture<void> MesasProvider::renameMesa(const QString& idMesa, const QString& nombre) {
    // The name changes on screen before it is stored. The write is sent even when the table is not
    // in the loaded list.
    if (Mesa* m = buscarMesa(idMesa)) {
        m->nombre = nombre;
        emit changed();
    }
    auto repo = _repoMesas;
    return enTrabajador([repo, idMesa, nombre] { repo->renameMesa(idMesa, nombre); });
}

QFuture<void> MesasProvider::setMesaForma(const QString& idMesa, MesaForma forma) {
    Mesa* m = buscarMesa(idMesa);
    if (!m) {
        return futuroTerminado();
    }
    // The size follows from the shape and replaces the current one, while the top-left corner
    // stays where it was.
    const QSizeF tamano = mesas::tamanoPorForma(forma);
    m->forma = forma;
    m->ancho = tamano.width();
    m->alto = tamano.height();
    const Mesa copia = *m;
    emit changed();
    auto repo = _repoMesas;
    return enTrabajador([repo, copia] { repo->updateLayoutMesa(copia); });
}

QFuture<void> MesasProvider::deactivateMesa(const QString& idMesa) {
    std::erase_if(_mesas, [&](const Mesa& m) { return m.id == idMesa; });
    emit changed();
    auto repo = _repoMesas;
    return enTrabajador([repo, idMesa] { repo->deactivateMesa(idMesa); });
}

void MesasProvider::moveMesaLocally(const QString& idMesa, double dx, double dy) {
    // From here until saveCurrentMesaPosition finishes, a reload keeps the local position of this
    // table.
    _mesaArrastrada = idMesa;
    if (Mesa* m = buscarMesa(idMesa)) {
        const QPointF p = mesas::moverDentro({m->posX, m->posY}, {m->ancho, m->alto}, dx, dy);
        m->posX = p.x();
        m->posY = p.y();
        emit changed();
    }
}

QFuture<void> MesasProvider::saveCurrentMesaPosition(const QString& idMesa) {
    const Mesa* m = buscarMesa(idMesa);
    if (!m) {
        return futuroTerminado();
    }
    const Mesa copia = *m;
    auto repo = _repoMesas;
    QPointer<MesasProvider> yo(this);
    return enTrabajador([repo, copia] { repo->updateLayoutMesa(copia); },
                        [yo, idMesa] {
                            // The mark is held until the write has ended, so a load finishing in
                            // between cannot put the table back at its old place. It is released
                            // only if it still names this table, since another one may have been
                            // picked up meanwhile.
                            if (yo && yo->_mesaArrastrada == idMesa) {
                                yo->_mesaArrastrada.reset();
                            }
                        });
}

QFuture<void> MesasProvider::cambiarEstatusMesa(const QString& idMesa, MesaEstatus estatus) {
    if (Mesa* m = buscarMesa(idMesa)) {
        m->estatus = estatus;
        emit changed();
    }
    auto repo = _repoMesas;
    return enTrabajador([repo, idMesa, estatus] { repo->updateEstatus(idMesa, estatus); });
}

QFuture<void> MesasProvider::sincronizarEstatusDesdeVentas(const QString& idMesa,
                                                           const std::vector<domain::Venta>& ventas,
                                                           const std::optional<QString>& excluir) {
    // The state is derived from the orders passed in, not from the table's present state, and is
    // written even if it is the same.
    return cambiarEstatusMesa(idMesa, mesas::estatusDesdeVentas(idMesa, ventas, excluir));
}

// --- areas -----------------------------------------------------------------------------------------------

QFuture<void> MesasProvider::createArea(const QString& nombre) {
    if (!_idNegocio) {
        // Unlike the other creations, which return quietly without a business, this one returns a
        // future that carries an error.
        return futuroTerminado(
            std::make_exception_ptr(core::InvalidStateError(QStringLiteral("Negocio ID no inicializado"))));
    }
    AreaMesa nueva{QString(), nombre, true, 0};
    auto repo = _repoAreas;
    const QString negocio = *_idNegocio;
    const quint64 generacion = _generacion;
    auto creada = std::make_shared<AreaMesa>();
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    // The stored area is needed here, so this does not go through enTrabajador, whose jobs return
    // nothing.
    enSegundoPlano(
        this, &_trabajador, [repo, nueva, negocio] { return repo->createArea(nueva, negocio); },
        [this, promesa, generacion](Resultado<AreaMesa> r) {
            if (!r.ok()) {
                promesa->setException(r.fallo);
                promesa->finish();
                return;
            }
            // If the business changed during the write, the area has been stored but must not
            // enter the new business's lists. The future still finishes as a success.
            if (generacion == _generacion) {
                _areas.push_back(*r.valor);
                // The first area of a business becomes the selection at once, and gets its
                // subscription if the screen is visible.
                if (!_selectedAreaId) {
                    _selectedAreaId = r.valor->id;
                    if (_pantallaVisible) {
                        suscribirTimbreAreaActual();
                    }
                }
                emit changed();
                // This reload is not waited for: the future finishes as soon as the new area is in
                // the list.
                refresh();
            }
            promesa->finish();
        });
    return promesa->future();
}

QFuture<void> MesasProvider::renameArea(const QString& idArea, const QString& nombre) {
    AreaMesa* a = buscarArea(idArea);
    if (!a) {
        return futuroTerminado();
    }
    a->nombre = nombre;
    const AreaMesa copia = *a;
    emit changed();
    auto repo = _repoAreas;
    return enTrabajador([repo, copia] { repo->updateArea(copia); });
}

QFuture<void> MesasProvider::deactivateArea(const QString& idArea) {
    std::erase_if(_areas, [&](const AreaMesa& a) { return a.id == idArea; });
    // The area's tables leave the screen with it, without waiting for the next load.
    std::erase_if(_mesas, [&](const Mesa& m) { return m.idArea == idArea; });
    if (_selectedAreaId == idArea) {
        // The next selection is taken after the area has been erased, so it cannot be picked
        // again. With no area left, subscribing only cancels the old signals.
        _selectedAreaId = _areas.empty() ? std::nullopt : std::optional(_areas.front().id);
        if (_pantallaVisible) {
            suscribirTimbreAreaActual();
        }
    }
    emit changed();
    auto repo = _repoAreas;
    return enTrabajador([repo, idArea] { repo->deleteArea(idArea); });
}

// --- sections --------------------------------------------------------------------------------------------

QFuture<void> MesasProvider::createSeccion(const QString& colorHex, const QString& nombre, QPointF centro) {
    if (!_idNegocio || !_selectedAreaId) {
        return futuroTerminado();
    }
    SeccionArea nueva;
    nueva.idArea = _selectedAreaId;
    nueva.nombre = nombre;
    // 90 is half of the 180 side, so a centre of 2500 gives a corner at 2410. The upper limit of
    // 4800 leaves the far edge at 4980, 20 from the plan's end.
    nueva.posX = std::clamp(centro.x() - 90, 20.0, 4800.0);
    nueva.posY = std::clamp(centro.y() - 90, 20.0, 4800.0);
    nueva.ancho = 180;
    nueva.alto = 180;
    nueva.colorHex = colorHex;
    nueva.bloqueado = false;
    auto repo = _repoSecciones;
    const QString negocio = *_idNegocio;
    return enTrabajador([repo, nueva, negocio] { repo->createSeccion(nueva, negocio); }, {}, true);
}

QFuture<void> MesasProvider::renameSeccion(const QString& idSeccion, const QString& nombre) {
    if (SeccionArea* s = buscarSeccion(idSeccion)) {
        s->nombre = nombre;
        emit changed();
    }
    auto repo = _repoSecciones;
    return enTrabajador([repo, idSeccion, nombre] { repo->renameSeccion(idSeccion, nombre); });
}

QFuture<void> MesasProvider::changeColorSeccion(const QString& idSeccion, const QString& colorHex) {
    if (SeccionArea* s = buscarSeccion(idSeccion)) {
        s->colorHex = colorHex;
        emit changed();
    }
    auto repo = _repoSecciones;
    return enTrabajador([repo, idSeccion, colorHex] { repo->changeColorSeccion(idSeccion, colorHex); });
}

QFuture<void> MesasProvider::toggleBloqueoSeccion(const QString& idSeccion, bool bloqueado) {
    if (SeccionArea* s = buscarSeccion(idSeccion)) {
        s->bloqueado = bloqueado;
        emit changed();
    }
    auto repo = _repoSecciones;
    return enTrabajador([repo, idSeccion, bloqueado] { repo->updateBloqueoSeccion(idSeccion, bloqueado); });
}

QFuture<void> MesasProvider::deleteSeccion(const QString& idSeccion) {
    std::erase_if(_secciones, [&](const SeccionArea& s) { return s.id == idSeccion; });
    emit changed();
    auto repo = _repoSecciones;
    return enTrabajador([repo, idSeccion] { repo->deleteSeccion(idSeccion); });
}

void MesasProvider::moveSeccionLocally(const QString& idSeccion, double dx, double dy) {
    // Marks the section so that a reload keeps its local box; saveCurrentSeccionLayout releases
    // it.
    _seccionArrastrada = idSeccion;
    if (SeccionArea* s = buscarSeccion(idSeccion)) {
        const QPointF p = mesas::moverDentro({s->posX, s->posY}, {s->ancho, s->alto}, dx, dy);
        s->posX = p.x();
        s->posY = p.y();
        emit changed();
    }
}

void MesasProvider::resizeSeccionLocally(const QString& idSeccion, double dw, double dh) {
    _seccionRedimensionada = idSeccion;
    if (SeccionArea* s = buscarSeccion(idSeccion)) {
        // Only the size is limited while resizing, with the top-left corner fixed. Grid and plan
        // edges are applied on saving, where a box of 300 at x 4800 is moved back to 4695.
        s->ancho = std::clamp(s->ancho + dw, 60.0, 1000.0);
        s->alto = std::clamp(s->alto + dh, 60.0, 1000.0);
        emit changed();
    }
}

QFuture<void> MesasProvider::saveCurrentSeccionLayout(const QString& idSeccion) {
    SeccionArea* s = buscarSeccion(idSeccion);
    if (!s) {
        return futuroTerminado();
    }
    *s = mesas::ajustarSeccion(*s);
    // Copied after the adjustment, so the screen and the store get the same snapped box.
    const SeccionArea copia = *s;
    emit changed();
    auto repo = _repoSecciones;
    QPointer<MesasProvider> yo(this);
    return enTrabajador([repo, copia] { repo->updateLayoutSeccion(copia); },
                        [yo] {
                            if (yo) {
                                // One save covers both gestures, so both marks are released when
                                // the write ends, even if it failed.
                                yo->_seccionArrastrada.reset();
                                yo->_seccionRedimensionada.reset();
                            }
                        });
}

} // namespace korvel::ui
