/*
 * Opens the local object store with its full set of tables and shares it through a single
 * process-wide service. A call to init has to come before instance, which otherwise throws. Both
 * take the same mutex, so they may be called from different threads.
 */
#include "app/data/datasources/local/isar_service.h"

#include "app/data/models/local/categoria_cache.h"
#include "app/data/models/local/cliente_frecuente_cache.h"
#include "app/data/models/local/erp_categoria_cache.h"
#include "app/data/models/local/erp_transaccion_cache.h"
#include "app/data/models/local/grupo_modificador_cache.h"
#include "app/data/models/local/grupo_negocio_cache.h"
#include "app/data/models/local/impresion_pendiente_cache.h"
#include "app/data/models/local/mesa_cache.h"
#include "app/data/models/local/mutacion_operativa_cache.h"
#include "app/data/models/local/producto_cache.h"
#include "app/data/models/local/registro_aparcado_cache.h"
#include "app/data/models/local/valor_local_cache.h"
#include "app/data/models/local/venta_cache.h"

#include "app/core/errors/korvel_exception.h"

#include <QStandardPaths>

#include <mutex>

namespace korvel::data {

namespace {

// Guards the pointer below, not the work done through the service: the lock is already released
// when a caller uses the returned reference.
std::mutex instanceMutex;
// Null until init succeeds, and not reset afterwards, so references handed out by instance stay
// valid.
IsarService* currentInstance = nullptr;

} // namespace

// The store is given its tables here, so a new cached type has to be added to this list. The
// caller owns the returned store, which is independent of the shared instance.
std::unique_ptr<platform::LocalStore> openLocalObjectStore(const QString& filePath) {
    return std::make_unique<platform::LocalStore>(filePath, std::vector<platform::LocalTable>{
                                                                CategoriaCache::table(),
                                                                ProductoCache::table(),
                                                                GrupoModificadorCache::table(),
                                                                MesaCache::table(),
                                                                AreaMesaCache::table(),
                                                                VentaCache::table(),
                                                                SeccionCache::table(),
                                                                GrupoNegocioCache::table(),
                                                                ErpCategoriaCache::table(),
                                                                ErpTransaccionCache::table(),
                                                                ClienteFrecuenteCache::table(),
                                                                MutacionOperativaCache::table(),
                                                                ValorLocalCache::table(),
                                                                RegistroAparcadoCache::table(),
                                                                ImpresionPendienteCache::table(),
                                                            });
}

void IsarService::init() {
    // Qt builds this path from the organisation and application names, so they must be set before
    // this call for the file to land in the same place on each run.
    init(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

// If opening the store throws, the pointer is still null and a later call can try again.
void IsarService::init(const QString& directory) {
    std::lock_guard lock(instanceMutex);
    // Checked under the lock, so two threads starting together open one store. The first directory
    // wins: a later call with another one returns without effect.
    if (currentInstance != nullptr) {
        return;
    }
    // Lives until the process ends.
    currentInstance = new IsarService(openLocalObjectStore(directory + QStringLiteral("/default.sqlite")));
}

IsarService& IsarService::instance() {
    std::lock_guard lock(instanceMutex);
    if (currentInstance == nullptr) {
        // The directory is known only to init, so there is nothing to open here on demand.
        throw core::InvalidStateError(QStringLiteral("IsarService no ha sido inicializado. Llama a init() primero."));
    }
    return *currentInstance;
}

} // namespace korvel::data
