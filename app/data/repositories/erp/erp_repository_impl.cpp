/*
 * Serves ledger entries, categories and groups from a device copy backed by a remote source. The
 * three list reads share cacheFirst, which answers from the copy when it has rows and refreshes it
 * on a one-thread pool. Writes go to the remote source first and touch the copy only once that
 * call has returned. A cash movement or cash cut whose booking throws is also queued, if a queue
 * was given, and the error still reaches the caller.
 */
#include "app/data/repositories/erp/erp_repository_impl.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/id_derivado.h"
#include "app/data/datasources/local/erp_local_data_source.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/repositories/erp/erp_pendientes.h"

#include <QDebug>

namespace korvel::data {

using domain::ErpCategoria;
using domain::ErpTransaccion;
using domain::GrupoNegocio;

// These texts are stored with the queued entries and compared again by ErpPendientesSync. Changing
// one would make entries already queued fail there as an unknown type.
const QString ErpRepositoryImpl::kPendienteMovimiento = QStringLiteral("erp_movimiento_caja");
const QString ErpRepositoryImpl::kPendienteCorte = QStringLiteral("erp_corte_caja");

namespace {

// The program's own exceptions carry their text as a QString; for others, what() is read as UTF-8.
QString textoDe(const std::exception& error) {
    if (const auto* propio = dynamic_cast<const core::KorvelException*>(&error)) {
        return propio->message();
    }
    return QString::fromUtf8(error.what());
}

} // namespace

ErpRepositoryImpl::ErpRepositoryImpl(std::shared_ptr<ErpRemoteDataSource> remoto,
                                     std::shared_ptr<ErpLocalDataSource> local,
                                     std::shared_ptr<MutacionesLocalDataSource> pendientes)
    : _remoto(std::move(remoto)), _local(std::move(local)), _pendientes(std::move(pendientes)) {
    // One at a time, so a later refresh never lands before an earlier one.
    _revalidaciones.setMaxThreadCount(1);
}

// Can block for as long as a remote read, since queued refreshes run to their end here along with
// pending copy writes.
ErpRepositoryImpl::~ErpRepositoryImpl() {
    _revalidaciones.waitForDone();
}

// After this returns, the copy reflects the refreshes started before the call, except those that
// failed and were logged.
void ErpRepositoryImpl::esperarRevalidaciones() {
    _revalidaciones.waitForDone();
}

// An empty copy counts as no copy. With 3 stored rows and no forceRefresh, the caller gets those 3
// and the remote read runs later; with 0 rows, or with forceRefresh, the caller waits for the
// remote read. Both names must be string literals or live as long, because the pool tasks keep the
// bare pointer.
template <typename T, typename Leer, typename Guardar, typename Local>
std::vector<T> ErpRepositoryImpl::cacheFirst(const char* nombre, const char* revalidacion, bool forceRefresh, Leer leer,
                                             Guardar guardar, Local local) {
    if (!forceRefresh) {
        auto guardadas = local();
        if (!guardadas.empty()) {
            // The task outlives this call, so it captures by value and does not touch the
            // repository itself. What it reads shows up in the next cached read, not in the rows
            // returned now.
            _revalidaciones.start([leer, guardar, revalidacion] {
                try {
                    // If the read throws, nothing is saved and the old copy stays. The exception
                    // has to end inside the task, where no caller could receive it.
                    guardar(leer());
                } catch (const std::exception& error) {
                    qWarning().noquote() << QStringLiteral("[ErpRepository] Error revalidación %1: %2")
                                                .arg(QString::fromUtf8(revalidacion), textoDe(error));
                }
            });
            return guardadas;
        }
    }
    try {
        auto leidas = leer();
        // The caller gets what was read at once; the device's copy is written behind it, in order with the
        // refreshes (10,000 ledger entries take longer to store than to read).
        _revalidaciones.start([guardar, filas = leidas, revalidacion] {
            try {
                guardar(filas);
            } catch (const std::exception& error) {
                qWarning().noquote() << QStringLiteral("[ErpRepository] Error al guardar %1 en el dispositivo: %2")
                                            .arg(QString::fromUtf8(revalidacion), textoDe(error));
            }
        });
        return leidas;
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("[ErpRepository] Fallo remoto en %1, se usa la copia local: %2")
                                    .arg(QString::fromUtf8(nombre), textoDe(error));
        // When the read was not forced, the copy was empty a moment ago, so this usually gives an
        // empty list and the failure shows only in the log.
        return local();
    }
}

// The lambdas hold their own shared pointers and id, as cacheFirst may run them on the pool after
// this method has returned. Entries are saved without a separate business id, unlike categories
// and groups.
std::vector<ErpTransaccion> ErpRepositoryImpl::getTransacciones(const QString& idNegocio, bool forceRefresh) {
    auto remoto = _remoto;
    auto local = _local;
    return cacheFirst<ErpTransaccion>(
        "getTransacciones", "transacciones", forceRefresh,
        [remoto, idNegocio] { return remoto->getTransacciones(idNegocio); },
        [local](const std::vector<ErpTransaccion>& filas) { local->saveTransacciones(filas); },
        [local, idNegocio] { return local->getTransacciones(idNegocio); });
}

std::vector<ErpCategoria> ErpRepositoryImpl::getCategorias(const QString& idNegocio, bool forceRefresh) {
    auto remoto = _remoto;
    auto local = _local;
    return cacheFirst<ErpCategoria>(
        "getCategorias", "categorías", forceRefresh, [remoto, idNegocio] { return remoto->getCategorias(idNegocio); },
        [local, idNegocio](const std::vector<ErpCategoria>& filas) { local->saveCategorias(idNegocio, filas); },
        [local, idNegocio] { return local->getCategorias(idNegocio); });
}

std::vector<GrupoNegocio> ErpRepositoryImpl::getGrupos(const QString& idNegocio, bool forceRefresh) {
    auto remoto = _remoto;
    auto local = _local;
    return cacheFirst<GrupoNegocio>(
        "getGrupos", "grupos", forceRefresh, [remoto, idNegocio] { return remoto->getGrupos(idNegocio); },
        [local, idNegocio](const std::vector<GrupoNegocio>& filas) { local->saveGrupos(idNegocio, filas); },
        [local, idNegocio] { return local->getGrupos(idNegocio); });
}

// Goes to the remote source each time, even when the copy already holds such a category.
ErpCategoria ErpRepositoryImpl::garantizarCategoriaIngresoPorDefecto(const QString& idNegocio) {
    auto categoria = _remoto->garantizarCategoriaIngresoPorDefecto(idNegocio);
    _local->saveCategoria(categoria);
    return categoria;
}

// No copy is kept of these, so a remote failure reaches the caller.
QStringList ErpRepositoryImpl::getConceptosSalida(const QString& idNegocio) {
    return _remoto->getConceptosSalida(idNegocio);
}

// The cached balances follow the backend's; a failure here never fails the write before it.
void ErpRepositoryImpl::refrescarGrupos(const QString& idNegocio) {
    try {
        // The remote read finishes before the save starts, so a failed read leaves the stored
        // groups as they were.
        _local->saveGrupos(idNegocio, _remoto->getGrupos(idNegocio));
    } catch (const std::exception&) {
    }
}

ErpTransaccion ErpRepositoryImpl::registrarMovimientoCajaEnErp(const domain::MovimientoCajaErp& movimiento) {
    domain::MovimientoCajaErp m = movimiento;
    if (!m.idMovimiento || m.idMovimiento->isEmpty()) {
        // Made before the first attempt, so a replay of this booking meets its first copy.
        m.idMovimiento = core::nuevoId();
    }
    ErpTransaccion guardada;
    try {
        guardada = _remoto->registrarMovimientoCajaEnErp(m);
    } catch (const std::exception&) {
        // Any exception queues the booking, including one where the backend may have stored it
        // before the answer was lost. The queued payload carries the same id as the failed
        // attempt, so both name the same movement.
        if (_pendientes) {
            _pendientes->encolar(kPendienteMovimiento, m.idNegocio, movimientoPendiente(m), m.idMovimiento);
        }
        // Rethrown even when queued, so the caller knows the booking is not confirmed yet.
        throw;
    }
    _local->saveTransaccion(guardada);
    refrescarGrupos(m.idNegocio);
    return guardada;
}

std::vector<ErpTransaccion> ErpRepositoryImpl::procesarCorteCaja(const QString& idCorte, const QString& idNegocio,
                                                                 const QString& idUsuario) {
    std::vector<ErpTransaccion> creadas;
    try {
        creadas = _remoto->procesarCorteCajaAvanzado(idCorte, idNegocio, idUsuario);
    } catch (const std::exception&) {
        if (_pendientes) {
            // The cut's own id goes with the queue entry, so no new id is needed as with
            // movements.
            _pendientes->encolar(kPendienteCorte, idNegocio, cortePendiente(idCorte, idNegocio, idUsuario), idCorte);
        }
        throw;
    }
    // A cut that creates no entries skips this loop, but the groups are still refreshed.
    for (const auto& t : creadas) {
        _local->saveTransaccion(t);
    }
    refrescarGrupos(idNegocio);
    return creadas;
}

// A failure is not queued here, unlike cash movements: it leaves before the copy is touched, and
// sending again is up to the caller. An empty id selects nueva, while an id such as "a1" selects
// porId.
ErpTransaccion ErpRepositoryImpl::registrarTransaccion(const ErpTransaccion& transaccion) {
    // An entry given its id before its first attempt may be sent again: stored once, then replaced by its repeats.
    const auto modo = transaccion.idTransaccion.isEmpty() ? ErpRemoteDataSource::ModoRegistro::nueva
                                                          : ErpRemoteDataSource::ModoRegistro::porId;
    ErpTransaccion guardada = _remoto->registrarTransaccion(transaccion, modo);
    _local->saveTransaccion(guardada);
    refrescarGrupos(guardada.idNegocio);
    return guardada;
}

ErpCategoria ErpRepositoryImpl::guardarCategoria(const ErpCategoria& categoria) {
    auto guardada = _remoto->guardarCategoria(categoria);
    // Stores the category as the backend returned it, not as the caller passed it.
    _local->saveCategoria(guardada);
    return guardada;
}

void ErpRepositoryImpl::eliminarCategoria(const QString& idCategoria, const QString& idNegocio) {
    // Remote first: if this throws, the category also stays in the copy.
    _remoto->eliminarCategoria(idCategoria, idNegocio);
    _local->deleteCategoria(idCategoria);
}

// The backend holds the write once the remote call returns: a device copy that cannot follow is logged, never
// reported as a failed write (the user would make it again).
template <typename Paso>
void ErpRepositoryImpl::alCopiaLocal(const char* que, Paso paso) {
    try {
        // Runs at once on the caller's thread, which is why callers may capture their locals by
        // reference.
        paso();
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("[ErpRepository] Error al actualizar la copia local tras %1: %2")
                                    .arg(QString::fromUtf8(que), textoDe(error));
    }
}

GrupoNegocio ErpRepositoryImpl::guardarGrupo(const GrupoNegocio& grupo) {
    GrupoNegocio guardado = _remoto->guardarGrupo(grupo);
    alCopiaLocal("guardar grupo", [&] { _local->saveGrupo(guardado); });
    return guardado;
}

void ErpRepositoryImpl::eliminarGrupo(const QString& idGrupo, const QString& idNegocio) {
    _remoto->eliminarGrupo(idGrupo, idNegocio);
    alCopiaLocal("eliminar grupo", [&] {
        // The group leaves the copy before the categories are read again. If that read fails, the
        // group is still gone and the stored categories stay as they were.
        _local->deleteGrupo(idGrupo);
        // The copy's categories follow the backend's, now general.
        _local->saveCategorias(idNegocio, _remoto->getCategorias(idNegocio));
    });
}

void ErpRepositoryImpl::realizarTransferencia(const domain::TransferenciaFondos& transferencia) {
    _remoto->realizarTransferencia(transferencia);
    // Balances are read back instead of being worked out here. Groups are saved first, so they are
    // current even if reading the entries then fails.
    alCopiaLocal("transferir fondos", [&] {
        _local->saveGrupos(transferencia.idNegocio, _remoto->getGrupos(transferencia.idNegocio));
        _local->saveTransacciones(_remoto->getTransacciones(transferencia.idNegocio));
    });
}

void ErpRepositoryImpl::inicializarDefaults(const QString& idNegocio) {
    _remoto->inicializarDefaults(idNegocio);
    // Both lists are read back because the remote call returns nothing to store. If this fails,
    // the defaults still exist in the backend and a later forced read can bring them in.
    alCopiaLocal("inicializar grupos y categorías", [&] {
        _local->saveGrupos(idNegocio, _remoto->getGrupos(idNegocio));
        _local->saveCategorias(idNegocio, _remoto->getCategorias(idNegocio));
    });
}

} // namespace korvel::data
