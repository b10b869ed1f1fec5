/*
 * Holds the catalogue of one business in memory, with its point-of-sale filter, favourites and
 * category colours, and answers lookups and searches from it. Reads and backend writes run on
 * _trabajo and local product saves on _guardados; worker steps get copies or shared handles, and
 * the closing step passed to enSegundoPlano changes the members and emits changed(). A load or
 * sync takes a number from _carga, and its result counts only while that number is the latest. The
 * category and product lists, the id lookup and the search index belong together: positions in the
 * last two point into _productos, so whatever replaces or extends the list must update them too.
 */
#include "app/presentation/providers/catalogo_provider.h"

#include "app/domain/entities/catalogo/precio_granel.h"
#include "app/domain/services/search_utils.h"
#include "app/presentation/providers/catalogo/product_palette.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QPromise>
#include <QThreadPool>
#include <QUnhandledException>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvel::ui {

using domain::Categoria;
using domain::Producto;

// The lists of one read, with their lookup and search index, made on a worker.
struct CatalogoProvider::Lote {
    std::shared_ptr<std::vector<Categoria>> categorias;
    std::shared_ptr<std::vector<Producto>> productos;
    // Position in `productos` by product id; if an id comes twice, the later position wins.
    std::shared_ptr<QHash<QString, int>> porId;
    std::shared_ptr<CatalogoIndiceBusqueda> indice;

    static Lote de(std::vector<Categoria> categorias, std::vector<Producto> productos) {
        Lote lote;
        lote.categorias = std::make_shared<std::vector<Categoria>>(std::move(categorias));
        lote.productos = std::make_shared<std::vector<Producto>>(std::move(productos));
        lote.porId = std::make_shared<QHash<QString, int>>();
        lote.porId->reserve(static_cast<qsizetype>(lote.productos->size()));
        for (int i = 0; i < static_cast<int>(lote.productos->size()); ++i) {
            lote.porId->insert((*lote.productos)[static_cast<size_t>(i)].id, i);
        }
        // Built from the lists already moved into the batch, since the parameters are empty by
        // now.
        lote.indice = std::make_shared<CatalogoIndiceBusqueda>(*lote.productos, *lote.categorias);
        return lote;
    }
};

namespace {

// A future that ends with the outcome of a background step.
struct Aviso {
    // Shared because QPromise cannot be copied, while an Aviso is captured by value in the closing
    // lambdas; each copy ends the same future.
    std::shared_ptr<QPromise<void>> promesa = std::make_shared<QPromise<void>>();

    Aviso() { promesa->start(); }
    QFuture<void> futuro() const { return promesa->future(); }
    // To be called once on each way out of a closing step, or whoever waits on the future gets no
    // normal end. The exception has to be set before finish(), as a finished promise takes no more
    // outcomes.
    void terminar(std::exception_ptr fallo = {}) const {
        if (fallo) {
            promesa->setException(fallo);
        }
        promesa->finish();
    }
};

// The value of a read run beside another, with its own exception (QtConcurrent wraps foreign ones).
template <class T>
T resultadoDe(QFuture<T>& futuro) {
    try {
        return futuro.result();
    } catch (const QUnhandledException& envuelta) {
        if (envuelta.exception()) {
            std::rethrow_exception(envuelta.exception());
        }
        throw;
    }
}

// The groups themselves are dropped; only a failure matters, and it is rethrown here.
void esperarA(QFuture<std::vector<domain::GrupoPersonalizacion>>& futuro) {
    resultadoDe(futuro);
}

// A read run beside another is waited for however the step ends: a failure of the other must not leave it
// running after the step (and its holder) went.
template <class T>
struct Esperar {
    QFuture<T>& futuro;
    // waitForFinished() rethrows the read's exception, and one leaving a destructor would end the
    // program. Declare the guard after its future, so that it is destroyed first and the reference
    // still holds.
    ~Esperar() {
        try {
            futuro.waitForFinished();
        } catch (...) {
            // Its failure is the step's outcome already, or the other's failure is.
        }
    }
};

// Cuts decimals off after limiting: -2 gives 0 and 3.7 gives 3.
int limitarStock(double valor) {
    return static_cast<int>(std::clamp(valor, 0.0, 999999.0));
}

// What a line takes off the stock, in the product's unit: a weighed line its weight (grams or millilitres are
// kilograms or litres for every unit but "gr" and "ml"), any other line its pieces.
double cantidadEnExistencias(const domain::DetalleVentaDraft& linea, const Producto& producto) {
    // 350 g sold of a product kept in kilograms takes 0.35, of one kept in "gr" 350. A negative
    // weight counts as 0, so a line cannot add stock through its weight.
    if (!linea.pesoGramos || domain::PrecioGranel::esPieza(producto.unidadMedida)) {
        return linea.cantidad;
    }
    const double gramos = std::max(0.0, *linea.pesoGramos);
    return domain::PrecioGranel::porUnidadMenor(producto.unidadMedida) ? gramos : gramos / 1000.0;
}

} // namespace

// The lists, lookup and index start empty but never null, which is why the methods below
// dereference them unchecked. Without a palette the product one is used; without an image function
// sincronizarImagenes does nothing.
CatalogoProvider::CatalogoProvider(std::shared_ptr<domain::CatalogoRepository> repository,
                                   std::shared_ptr<platform::Preferences> preferences,
                                   std::shared_ptr<const PaletaCategorias> paleta, SincronizarImagenes imagenes,
                                   QObject* parent)
    : QObject(parent), _repository(std::move(repository)), _preferences(std::move(preferences)),
      _paleta(paleta ? std::move(paleta) : std::make_shared<PaletaCategoriasProducto>()),
      _imagenes(std::move(imagenes)), _categorias(std::make_shared<std::vector<Categoria>>()),
      _productos(std::make_shared<std::vector<Producto>>()), _porId(std::make_shared<QHash<QString, int>>()),
      _indice(std::make_shared<CatalogoIndiceBusqueda>()) {
    // With a single thread, local saves run in the order they were queued, so an older copy of a
    // product cannot overwrite a newer one.
    _guardados.setMaxThreadCount(1);
}

// Queued stock saves are written before the object goes, and no worker is left using _trabajo, to
// which the running reads hold a plain pointer.
CatalogoProvider::~CatalogoProvider() {
    _guardados.waitForDone();
    _trabajo.waitForDone();
}

// The pointer leads into the list itself: it holds until the next guardarLote, or until
// actualizarProductoEnLista adds a product and the vector moves. Null for an unknown id.
const Producto* CatalogoProvider::productoPorId(const QString& idProducto) const {
    const auto it = _porId->constFind(idProducto);
    return it == _porId->constEnd() ? nullptr : &(*_productos)[static_cast<size_t>(*it)];
}

// The index answers positions, in its own order, and these become pointers with the same short
// life as those of productoPorId.
std::vector<const Producto*> CatalogoProvider::buscar(const QString& query) const {
    std::vector<const Producto*> encontrados;
    for (const int posicion : _indice->buscar(query)) {
        encontrados.push_back(&(*_productos)[static_cast<size_t>(posicion)]);
    }
    return encontrados;
}

// Shows the result of a plain read first and then refreshes it with a forced one. A repeated call
// for the business already loaded or loading gets a finished future, which does not wait for the
// running load; after an error the same call loads again.
QFuture<void> CatalogoProvider::cargarCatalogo(const QString& idNegocio) {
    if (_idNegocio == idNegocio && (_status == Status::loaded || _status == Status::loading)) {
        // While loading, the load's end starts the one refresh.
        if (_status == Status::loaded) {
            revalidar(idNegocio);
        }
        return futuroTerminado();
    }
    _idNegocio = idNegocio;
    _status = Status::loading;
    // Makes the result of a load or sync still running stale, so it cannot replace this one's
    // lists.
    const quint64 carga = ++_carga;
    cargarFavoritos(idNegocio);
    // The saved colours must be in place before the load ends, because armonizarColoresCategorias
    // starts from them.
    cargarColores(idNegocio);
    emit changed();

    Aviso aviso;
    auto repository = _repository;
    QThreadPool* pool = &_trabajo;
    enSegundoPlano(
        this, pool,
        [repository, idNegocio, pool] {
            // Categories are read on another pool thread while this one reads the products, so the
            // step takes about as long as the slower read.
            auto categorias =
                QtConcurrent::run(pool, [repository, idNegocio] { return repository->getCategorias(idNegocio); });
            Esperar esperar{categorias};
            std::vector<Producto> productos = repository->getProductos(idNegocio);
            return Lote::de(resultadoDe(categorias), std::move(productos));
        },
        [this, aviso, carga, idNegocio](Resultado<Lote> resultado) {
            // A stale result touches neither the lists nor the status, which now belong to the
            // newer load, but its caller is still released.
            if (carga != _carga) {
                // Another business (or a sync) took over meanwhile.
                aviso.terminar();
                return;
            }
            // The future ends without an exception here: a caller learns of the failure from the
            // status and _error.
            if (!resultado.ok()) {
                _error = resultado.error;
                _status = Status::error;
                emit changed();
                aviso.terminar();
                return;
            }
            guardarLote(std::move(*resultado.valor));
            _status = Status::loaded;
            armonizarColoresCategorias();
            emit changed();
            aviso.terminar();
            revalidar(idNegocio);
        });
    return aviso.futuro();
}

// Forced reads of the three lists side by side (the groups only refresh their device copy).
CatalogoProvider::Lote CatalogoProvider::leerForzado(const std::shared_ptr<domain::CatalogoRepository>& repository,
                                                     const QString& idNegocio, QThreadPool* pool) {
    // Each guard follows its own future, so if the product read throws, both other reads are
    // waited for before the exception leaves.
    auto categorias =
        QtConcurrent::run(pool, [repository, idNegocio] { return repository->getCategorias(idNegocio, false, true); });
    Esperar esperarCategorias{categorias};
    auto grupos = QtConcurrent::run(
        pool, [repository, idNegocio] { return repository->getGruposModificadores(idNegocio, true); });
    Esperar esperarGrupos{grupos};
    std::vector<Producto> productos = repository->getProductos(idNegocio, false, true);
    // Comes before the batch is made, so a failed group read refuses the whole refresh without
    // building the lookup and index for nothing.
    esperarA(grupos);
    return Lote::de(resultadoDe(categorias), std::move(productos));
}

// One silent refresh runs at a time and a request made meanwhile is dropped. The status does not
// change, and a failure is only logged, leaving the lists on show as they were.
void CatalogoProvider::revalidar(const QString& idNegocio) {
    if (_revalidando) {
        return;
    }
    _revalidando = true;
    auto repository = _repository;
    QThreadPool* pool = &_trabajo;
    enSegundoPlano(
        this, pool, [repository, idNegocio, pool] { return leerForzado(repository, idNegocio, pool); },
        [this, idNegocio](Resultado<Lote> resultado) {
            // Cleared ahead of the early returns; left set, it would block later refreshes.
            _revalidando = false;
            if (!resultado.ok()) {
                qWarning().noquote() << "[CatalogoProvider] error revalidación silenciosa: " + resultado.error;
                return;
            }
            // The user may have moved to another business during the read, and these lists would
            // then replace the wrong catalogue.
            if (_idNegocio != idNegocio) {
                return;
            }
            guardarLote(std::move(*resultado.valor));
            // Drops the filter when its category has become inactive. An id not found among the
            // categories counts as active, so the favourites filter stays.
            if (_filtroPOS && !estaCategoriaActiva(_filtroPOS)) {
                _filtroPOS.reset();
            }
            armonizarColoresCategorias();
            emit changed();
            sincronizarImagenes(false);
        });
}

// Reads everything forced and, unlike revalidar, shows the loading state and reports a failure in
// the status. The lists already held stay in memory if it fails.
QFuture<void> CatalogoProvider::sincronizarCatalogo(const QString& idNegocio) {
    _status = Status::loading;
    const quint64 carga = ++_carga;
    cargarFavoritos(idNegocio);
    emit changed();

    Aviso aviso;
    auto repository = _repository;
    QThreadPool* pool = &_trabajo;
    enSegundoPlano(
        this, pool, [repository, idNegocio, pool] { return leerForzado(repository, idNegocio, pool); },
        [this, aviso, carga](Resultado<Lote> resultado) {
            // If a newer load or sync has begun, this result is dropped whole; the future is ended
            // below in either case.
            if (carga == _carga) {
                if (resultado.ok()) {
                    guardarLote(std::move(*resultado.valor));
                    armonizarColoresCategorias();
                    sincronizarImagenes(true);
                    _status = Status::loaded;
                } else {
                    _error = resultado.error;
                    _status = Status::error;
                }
                emit changed();
            }
            aviso.terminar();
        });
    return aviso.futuro();
}

// Swaps all four parts in one go, so a position from the lookup or index never meets a list of
// another read. Pointers handed out by productoPorId or buscar are void afterwards.
void CatalogoProvider::guardarLote(Lote lote) {
    std::swap(_categorias, lote.categorias);
    std::swap(_productos, lote.productos);
    std::swap(_porId, lote.porId);
    std::swap(_indice, lote.indice);
    // The lists replaced are let go on a worker: freeing 20,000 products would hold the GUI thread for
    // tens of milliseconds after every refresh.
    _trabajo.start([anterior = std::move(lote)]() mutable { anterior = Lote(); });
}

// The addresses are gathered before the worker starts, because the lists may be changed or
// replaced while it runs. The flag only picks the log text.
void CatalogoProvider::sincronizarImagenes(bool sincronizacion) {
    if (!_imagenes) {
        return;
    }
    QStringList urls;
    for (const Categoria& categoria : *_categorias) {
        if (categoria.imagenUrl && !categoria.imagenUrl->isEmpty()) {
            urls.append(*categoria.imagenUrl);
        }
    }
    for (const Producto& producto : *_productos) {
        if (producto.imagenUrl && !producto.imagenUrl->isEmpty()) {
            urls.append(*producto.imagenUrl);
        }
    }
    auto imagenes = _imagenes;
    _trabajo.start([imagenes, urls, sincronizacion] {
        // An exception leaving a pool task would end the program, and a missing image is no reason
        // for that.
        try {
            imagenes(urls);
            qInfo().noquote() << (sincronizacion ? "[CatalogoProvider] Imagenes sincronizadas en segundo plano."
                                                 : "[CatalogoProvider] Imagenes en segundo plano sincronizadas.");
        } catch (const std::exception& error) {
            qWarning().noquote() << "[CatalogoProvider] Error al sincronizar imagenes en segundo plano: " +
                                        QString::fromUtf8(error.what());
        }
    });
}

// Lowers the stock in memory at once and then queues local saves. Lines of unknown products, or of
// products without stock control, are passed over.
void CatalogoProvider::descontarStockDeVenta(const std::vector<domain::DetalleVentaDraft>& lineas) {
    std::vector<int> cambiados;
    for (const domain::DetalleVentaDraft& linea : lineas) {
        const auto it = _porId->constFind(linea.idProducto);
        if (it == _porId->constEnd()) {
            continue;
        }
        Producto& producto = (*_productos)[static_cast<size_t>(*it)];
        if (!producto.controlarStock) {
            continue;
        }
        // A variant's line lowers both the variant's stock and the product's total. If the variant
        // is not found, the line changes neither; if the product has no variants at all, only the
        // total goes down.
        if (linea.idVariante && !producto.variantes.empty()) {
            auto variante =
                std::find_if(producto.variantes.begin(), producto.variantes.end(),
                             [&](const domain::ProductoVariante& v) { return v.idVariante == *linea.idVariante; });
            if (variante == producto.variantes.end()) {
                continue;
            }
            variante->stock = limitarStock(static_cast<double>(variante->stock) - linea.cantidad);
        }
        // Kept to the gram: 2.5 kg less 350 g is 2.15 kg, not 2.1499999.
        const double resto = std::round((producto.enStock - cantidadEnExistencias(linea, producto)) * 1000.0) / 1000.0;
        // Selling more than is left stops at 0: 3 less 5 gives 0, not -2.
        producto.enStock = std::clamp(resto, 0.0, 999999.0);
        // A product sold on several lines is noted once. Lines of 2 and 3 pieces from a stock of
        // 10 lead to one save, with 5.
        if (std::find(cambiados.begin(), cambiados.end(), *it) == cambiados.end()) {
            cambiados.push_back(*it);
        }
    }
    if (cambiados.empty()) {
        return;
    }
    // Copied after the last line, so each copy carries the final stock, and the worker need not
    // read a list that may change under it.
    std::vector<Producto> copias;
    copias.reserve(cambiados.size());
    for (const int posicion : cambiados) {
        copias.push_back((*_productos)[static_cast<size_t>(posicion)]);
    }
    auto repository = _repository;
    _guardados.start([repository, copias = std::move(copias)] {
        for (const Producto& producto : copias) {
            // Caught per product, so one failed save does not keep the others from being written.
            try {
                repository->guardarProductoLocal(producto);
            } catch (const std::exception& error) {
                qWarning().noquote() << "[CatalogoProvider] no se guardó el stock local: " +
                                            QString::fromUtf8(error.what());
            }
        }
    });
    emit changed();
}

void CatalogoProvider::actualizarProductoEnLista(const Producto& producto) {
    const auto it = _porId->constFind(producto.id);
    int posicion = 0;
    if (it != _porId->constEnd()) {
        posicion = *it;
        (*_productos)[static_cast<size_t>(posicion)] = producto;
    } else {
        // The size before push_back is the new product's position. The lookup gets it at once, and
        // the index below, so all three still agree.
        posicion = static_cast<int>(_productos->size());
        _productos->push_back(producto);
        _porId->insert(producto.id, posicion);
    }
    _indice->actualizar(posicion, producto, nombreCategoriaDe(producto));
    emit changed();
}

// The list changes only after the repository has accepted the prices; a failure leaves it alone
// and reaches the caller as the future's exception. An absent `paquetes` or `nuevasVariantes`
// keeps the product's own, while an empty list clears them.
QFuture<void>
CatalogoProvider::actualizarPreciosRapido(const Producto& producto, double nuevoPrecio,
                                          const std::optional<std::vector<domain::ProductoPaquete>>& paquetes,
                                          const std::optional<std::vector<domain::ProductoVariante>>& nuevasVariantes) {
    Producto copia = producto;
    copia.precioBase = nuevoPrecio;
    if (nuevasVariantes) {
        copia.variantes = *nuevasVariantes;
    }
    if (paquetes) {
        copia.paquetesCantidad = *paquetes;
    }
    Aviso aviso;
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo, [repository, copia] { repository->actualizarPreciosProducto(copia); },
        [this, aviso, copia](Resultado<std::monostate> resultado) {
            if (resultado.ok()) {
                actualizarProductoEnLista(copia);
            }
            aviso.terminar(resultado.fallo);
        });
    return aviso.futuro();
}

QFuture<void> CatalogoProvider::upsertCategoria(const Categoria& recibida, std::optional<bool> reactivarProductos) {
    Categoria categoria = recibida;
    // An inactive category is never saved as published.
    if (!categoria.activo && categoria.publicadoB2c) {
        categoria.publicadoB2c = false;
    }
    const auto previa = getCategoria(categoria.idCategoria);
    // A new category counts as having been active, so creating one does not reactivate products.
    const bool eraActiva = !previa || previa->activo;
    // Both stay unset when the products keep their own state. Reactivating on request sets activo
    // to true and leaves publication alone; saving an inactive category sets both to false. Going
    // from inactive to active with no request changes neither.
    std::optional<bool> activo;
    std::optional<bool> publicado;
    if (categoria.activo && !eraActiva && reactivarProductos.value_or(false)) {
        activo = true;
    } else if (!categoria.activo) {
        activo = false;
        publicado = false;
    }

    Aviso aviso;
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo,
        [repository, categoria, activo, publicado] {
            repository->upsertCategoria(categoria);
            if (activo) {
                repository->setEstadoProductosDeCategoria(categoria.idNegocio, categoria.idCategoria, *activo,
                                                          publicado);
            }
        },
        [this, aviso, categoria, activo, publicado](Resultado<std::monostate> resultado) {
            // Nothing was changed in memory before this point, so there is nothing to undo. The
            // status stays as it is, and the caller gets both _error and the exception.
            if (!resultado.ok()) {
                _error = resultado.error;
                emit changed();
                aviso.terminar(resultado.fallo);
                return;
            }
            auto existente = std::find_if(_categorias->begin(), _categorias->end(),
                                          [&](const Categoria& c) { return c.idCategoria == categoria.idCategoria; });
            if (existente != _categorias->end()) {
                *existente = categoria;
            } else {
                _categorias->push_back(categoria);
            }
            // The point of sale must not stay filtered on a category that has just been switched
            // off.
            if (!categoria.activo && _filtroPOS == categoria.idCategoria) {
                _filtroPOS.reset();
            }
            std::vector<Producto> cambiados;
            for (Producto& producto : *_productos) {
                if (producto.idCategoria != categoria.idCategoria) {
                    continue;
                }
                // Products also take the category's type and service mode. One that already
                // matches in all four fields is skipped, so `cambiados` holds only real changes.
                const bool nuevoActivo = activo.value_or(producto.activo);
                const bool nuevoPublicado = publicado.value_or(producto.publicadoB2c);
                const std::optional<QString> modalidad = categoria.modalidadServicio;
                if (producto.activo == nuevoActivo && producto.publicadoB2c == nuevoPublicado &&
                    producto.tipoProducto == categoria.tipoProducto && producto.modalidadServicio == modalidad) {
                    continue;
                }
                producto.activo = nuevoActivo;
                producto.publicadoB2c = nuevoPublicado;
                producto.tipoProducto = categoria.tipoProducto;
                producto.modalidadServicio = modalidad;
                cambiados.push_back(producto);
            }
            // Local copies are saved here only when setEstadoProductosDeCategoria was not called,
            // that is when just the type or service mode changed.
            if (!activo && !cambiados.empty()) {
                auto repository = _repository;
                _guardados.start([repository, cambiados] {
                    for (const Producto& producto : cambiados) {
                        try {
                            repository->guardarProductoLocal(producto);
                        } catch (const std::exception&) {
                            // The next refresh writes the backend's rows anyway.
                        }
                    }
                });
            }
            // Runs after the category has been stored, since nombreCategoriaDe reads the new name
            // from the list.
            reindexar(categoria.idCategoria);
            armonizarColoresCategorias();
            emit changed();
            aviso.terminar();
        });
    return aviso.futuro();
}

void CatalogoProvider::reindexar(const QString& idCategoria) {
    // The category's name is part of what its products are found by.
    for (int i = 0; i < static_cast<int>(_productos->size()); ++i) {
        const Producto& producto = (*_productos)[static_cast<size_t>(i)];
        if (producto.idCategoria == idCategoria) {
            _indice->actualizar(i, producto, nombreCategoriaDe(producto));
        }
    }
}

// Returns a copy, which outlives a change of the lists. The search is linear, and the first
// category with the id wins.
std::optional<Categoria> CatalogoProvider::getCategoria(const std::optional<QString>& idCategoria) const {
    if (!idCategoria) {
        return std::nullopt;
    }
    for (const Categoria& categoria : *_categorias) {
        if (categoria.idCategoria == *idCategoria) {
            return categoria;
        }
    }
    return std::nullopt;
}

std::optional<QString> CatalogoProvider::getNombreCategoria(const std::optional<QString>& idCategoria) const {
    const auto categoria = getCategoria(idCategoria);
    return categoria ? std::optional(categoria->nombre) : std::nullopt;
}

std::optional<QString> CatalogoProvider::nombreCategoriaDe(const Producto& producto) const {
    return getNombreCategoria(producto.idCategoria);
}

// A product with no category, an empty id or one not in the list counts as active, so it is not
// hidden for lack of a category.
bool CatalogoProvider::estaCategoriaActiva(const std::optional<QString>& idCategoria) const {
    if (!idCategoria || idCategoria->isEmpty()) {
        return true;
    }
    const auto categoria = getCategoria(idCategoria);
    return !categoria || categoria->activo;
}

// Gathers the inactive ids once, sparing a search of the list for each product filtered. Keeping
// the inactive ones, and leaving out the empty id, makes unknown and empty ids count as active, as
// in estaCategoriaActiva.
CatalogoProvider::CategoriasActivas CatalogoProvider::categoriasActivasParaFiltrar() const {
    CategoriasActivas activas;
    QSet<QString> vistas;
    for (const Categoria& categoria : *_categorias) {
        // The first category of an id decides, as getCategoria finds it.
        if (!vistas.contains(categoria.idCategoria)) {
            vistas.insert(categoria.idCategoria);
            if (!categoria.activo && !categoria.idCategoria.isEmpty()) {
                activas._inactivas.push_back(categoria.idCategoria);
            }
        }
    }
    return activas;
}

std::vector<Categoria> CatalogoProvider::categoriasActivas() const {
    std::vector<Categoria> activas;
    std::copy_if(_categorias->begin(), _categorias->end(), std::back_inserter(activas),
                 [](const Categoria& c) { return c.activo; });
    return activas;
}

CatalogoProvider::IdsFiltro CatalogoProvider::limpiarFiltroIds(const QStringList& idsCategorias,
                                                               const QStringList& idsProductos) const {
    // Before the catalogue is loaded no id could be found, and a stored filter would be wiped; so
    // it is returned untouched.
    if (_status != Status::loaded || _productos->empty()) {
        return {idsCategorias, idsProductos};
    }
    IdsFiltro limpio;
    for (const QString& id : idsCategorias) {
        // Inactive categories are kept too: only ids that no longer exist are dropped.
        if (id == kSinCategoria || getCategoria(id)) {
            limpio.categorias.append(id);
        }
    }
    for (const QString& id : idsProductos) {
        if (productoPorId(id) != nullptr) {
            limpio.productos.append(id);
        }
    }
    return limpio;
}

// Turns a filter's ids into names to show. Ids without a usable name are counted, not dropped in
// silence: one lost category next to kSinCategoria gives the list "Sin categoría" and one
// unresolved.
CatalogoProvider::FiltroPrueba
CatalogoProvider::resolverFiltroParaPrueba(const QStringList& idsCategorias, const QStringList& idsProductos,
                                           bool todoElMenu,
                                           const QHash<QString, QString>& textosComandaProductos) const {
    FiltroPrueba filtro;
    if (todoElMenu) {
        return filtro;
    }
    QStringList categorias;
    for (const QString& id : idsCategorias) {
        if (id == kSinCategoria) {
            categorias.append(QStringLiteral("Sin categoría"));
        } else if (const auto nombre = getNombreCategoria(id); nombre && !nombre->trimmed().isEmpty()) {
            categorias.append(*nombre);
        } else {
            ++filtro.categoriasSinResolver;
        }
    }
    QStringList productos;
    for (const QString& id : idsProductos) {
        const Producto* producto = productoPorId(id);
        if (producto == nullptr || producto->nombre.trimmed().isEmpty()) {
            ++filtro.productosSinResolver;
            continue;
        }
        // The product's kitchen text, when not blank, is shown in place of its name.
        const QString comanda = textosComandaProductos.value(id).trimmed();
        productos.append(comanda.isEmpty() ? producto->nombre : comanda);
    }
    // The lists stay unset when empty, so a filter whose ids all failed is told from the whole
    // menu by its counts.
    if (!categorias.isEmpty()) {
        filtro.categorias = categorias;
    }
    if (!productos.isEmpty()) {
        filtro.productos = productos;
    }
    return filtro;
}

// Choosing favourites a second time returns to the filter before them: "c1", favourites,
// favourites ends at "c1". Choosing anything else forgets that filter, and each choice clears the
// search text.
void CatalogoProvider::setFiltroPOS(const std::optional<QString>& filtro) {
    _queryBusqueda.clear();
    if (filtro == kFavoritos) {
        if (_filtroPOS == kFavoritos) {
            _filtroPOS = _filtroAntesDeFavoritos;
            _filtroAntesDeFavoritos.reset();
        } else {
            _filtroAntesDeFavoritos = _filtroPOS;
            _filtroPOS = kFavoritos;
        }
    } else {
        _filtroPOS = filtro;
        _filtroAntesDeFavoritos.reset();
    }
    emit changed();
}

void CatalogoProvider::setQueryBusqueda(const QString& texto) {
    _queryBusqueda = texto;
    emit changed();
}

void CatalogoProvider::clearQueryBusqueda() {
    _queryBusqueda.clear();
    emit changed();
}

// Writes the whole list held in memory under the key of `idNegocio`, so that must be the business
// whose favourites were loaded last.
void CatalogoProvider::toggleFavorito(const QString& idNegocio, const QString& idProducto) {
    if (!_favoritos.removeOne(idProducto)) {
        _favoritos.append(idProducto);
    }
    _preferences->setStringList(claveFavoritos(idNegocio), _favoritos);
    emit changed();
}

void CatalogoProvider::cargarFavoritos(const QString& idNegocio) {
    // Emptied first, so that unreadable preferences leave no favourites instead of those of the
    // previous business. Repeats are skipped, as toggleFavorito removes just one entry.
    _favoritos.clear();
    try {
        for (const QString& id : _preferences->getStringList(claveFavoritos(idNegocio)).value_or(QStringList())) {
            if (!_favoritos.contains(id)) {
                _favoritos.append(id);
            }
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "[CatalogoProvider] favoritos ilegibles: " + QString::fromUtf8(error.what());
    }
}

void CatalogoProvider::cargarColores(const QString& idNegocio) {
    _colores.clear();
    try {
        for (const QString& entrada : _preferences->getStringList(claveColores(idNegocio)).value_or(QStringList())) {
            const QStringList partes = entrada.split(u':');
            bool ok = false;
            // An entry is an id, one colon and the colour in decimal: "c7:4294901760" is
            // 0xFFFF0000, opaque red. `ok` stays false when there are not exactly two parts, and
            // the range is checked in 64 bits before narrowing.
            const qint64 valor = partes.size() == 2 ? partes[1].toLongLong(&ok) : 0;
            if (ok && valor >= 0 && valor <= 0xFFFFFFFFLL) {
                _colores.insert(partes[0], static_cast<std::uint32_t>(valor));
            }
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "[CatalogoProvider] colores ilegibles: " + QString::fromUtf8(error.what());
    }
}

// Writes the form cargarColores reads. A failure is only logged, since the colours in memory still
// serve.
void CatalogoProvider::guardarColores() {
    if (!_idNegocio) {
        return;
    }
    QStringList entradas;
    for (auto it = _colores.constBegin(); it != _colores.constEnd(); ++it) {
        entradas.append(it.key() + u':' + QString::number(it.value()));
    }
    try {
        _preferences->setStringList(claveColores(*_idNegocio), entradas);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[CatalogoProvider] no se guardaron los colores: " + QString::fromUtf8(error.what());
    }
}

void CatalogoProvider::armonizarColoresCategorias() {
    if (_categorias->empty()) {
        return;
    }
    std::vector<std::pair<QString, QString>> orden;
    orden.reserve(_categorias->size());
    for (const Categoria& categoria : *_categorias) {
        orden.emplace_back(categoria.idCategoria, categoria.nombre);
    }
    // Sorted by name without regard to case, so the palette does not depend on the order of the
    // read; equal names keep their list order.
    std::stable_sort(orden.begin(), orden.end(),
                     [](const auto& a, const auto& b) { return a.second.toLower() < b.second.toLower(); });
    const QMap<QString, std::uint32_t> colores = _paleta->armonizar(orden, _colores);
    bool cambio = false;
    // Merges the answer into the colours held: entries are added or changed but not removed.
    // Saving only after a real change keeps each refresh from rewriting the preferences.
    for (auto it = colores.constBegin(); it != colores.constEnd(); ++it) {
        const auto actual = _colores.constFind(it.key());
        if (actual == _colores.constEnd() || *actual != it.value()) {
            _colores.insert(it.key(), it.value());
            cambio = true;
        }
    }
    if (cambio) {
        guardarColores();
    }
}

// May store a colour as well as read one, hence not const. Without an id there is no key to store
// under, so the colour comes from the name alone.
QColor CatalogoProvider::getColorForCategoria(const std::optional<QString>& idCategoria,
                                              const std::optional<QString>& nombre) {
    if (!idCategoria) {
        return QColor::fromRgba(_paleta->colorForCategoria(nombre, std::nullopt));
    }
    auto it = _colores.constFind(*idCategoria);
    if (it == _colores.constEnd() && !_categorias->empty()) {
        armonizarColoresCategorias();
        // Looked up again because the insertions may have invalidated the iterator.
        it = _colores.constFind(*idCategoria);
    }
    if (it != _colores.constEnd()) {
        return QColor::fromRgba(*it);
    }
    // Reached when the category is not in the list or the palette gave it no colour. The result is
    // stored, so later calls for this id find the same colour, even with another name.
    const std::optional<QString> nombreUsado = nombre ? nombre : getNombreCategoria(idCategoria);
    const std::uint32_t color = _paleta->colorForCategoria(nombreUsado, idCategoria);
    _colores.insert(*idCategoria, color);
    guardarColores();
    return QColor::fromRgba(color);
}

} // namespace korvel::ui
