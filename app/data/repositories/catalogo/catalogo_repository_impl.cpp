/*
 * Serves products, categories and modifier groups from a local copy that is refreshed from the
 * backend, and sends catalogue changes to the backend. Reads share leerLocalPrimero, which answers
 * from the copy when it can and refreshes it through the executor. Full saves try a server
 * procedure and turn to separate table requests only when the procedure is missing. Changes that
 * also belong in the copy are written there after the backend accepts them, through _escrituras,
 * so that a read begun earlier does not put old rows back. Schedule and publishing setters leave
 * the copy alone.
 */
#include "app/data/repositories/catalogo/catalogo_repository_impl.h"

#include "app/core/errors/korvel_exception.h"
#include "app/data/models/catalogo/categoria_model.h"
#include "app/data/models/catalogo/personalizacion_model.h"
#include "app/data/models/catalogo/producto_model.h"
#include "app/platform/backend/backend_exception.h"

#include <QDebug>
#include <QThreadPool>

#include <cmath>

namespace korvel::data {

using core::json::Json;
using domain::Categoria;
using domain::GrupoPersonalizacion;
using domain::Producto;
using platform::BackendException;
using platform::PgValue;

namespace {

const QString kPrecioNegativo = QStringLiteral("El precio no puede ser negativo.");

// The finite test is needed beside the comparison because positive infinity is also >= 0. Zero is
// accepted, so a free item can be saved.
bool precioValido(double precio) {
    return std::isfinite(precio) && precio >= 0.0;
}

// JSON cannot carry NaN or infinity, so they are refused here before anything is sent.
void revisarPreciosProducto(const Producto& producto) {
    bool ok = precioValido(producto.precioBase);
    for (const domain::ProductoVariante& variante : producto.variantes) {
        ok = ok && precioValido(variante.precio);
    }
    for (const domain::ProductoPaquete& paquete : producto.paquetesCantidad) {
        // A package may come without a price of its own; its prices per variant are still checked
        // one by one.
        ok = ok && (!paquete.precio || std::isfinite(*paquete.precio));
        for (const double precio : paquete.preciosPorVariante) {
            ok = ok && precioValido(precio);
        }
    }
    if (!ok) {
        throw core::InvalidArgumentError(kPrecioNegativo);
    }
}

// PGRST202 is PostgREST's answer when it finds no function with that name and arguments. Callers
// rethrow every other code, so a refusal by the procedure itself does not lead to the table
// fallback.
bool faltaProcedimiento(const BackendException& error) {
    return error.code() == QStringLiteral("PGRST202");
}

// The product row: 15 keys (no publishing flag, days or hours, which have their own setters).
Json filaProducto(const Producto& producto, bool conExistencias) {
    Json fila = ProductoModel::fromEntity(producto).toJson();
    for (const char* clave : {"publicado_b2c", "dias_disponible", "hora_disponible_inicio", "hora_disponible_fin"}) {
        fila.erase(clave);
    }
    // The key is removed rather than set to null: an upsert leaves columns that are not sent as
    // they are, while a null would overwrite the stored stock.
    if (!conExistencias) {
        fila.erase("en_stock");
    }
    return fila;
}

// Stock is left out unless asked for, so that an upsert of a stored variant does not touch it. The
// sku is sent even when absent, as null, which clears one stored earlier.
Json filaVariante(const domain::ProductoVariante& variante, const QString& idProducto, bool conExistencias) {
    Json fila;
    fila["id_variante"] = variante.idVariante.toStdString();
    fila["id_producto"] = idProducto.toStdString();
    fila["nombre_variante"] = variante.nombre.toStdString();
    fila["precio"] = variante.precio;
    if (conExistencias) {
        fila["stock"] = variante.stock;
    }
    fila["sku"] = variante.sku ? Json(variante.sku->toStdString()) : Json();
    return fila;
}

// Both conditions are written out as null when absent, so saving a link again also removes a
// condition it used to have.
Json filaEnlace(const GrupoPersonalizacion& grupo, const QString& idProducto) {
    Json fila;
    fila["id_producto"] = idProducto.toStdString();
    fila["id_grupo"] = grupo.id.toStdString();
    fila["id_variante_condicion"] = grupo.idVarianteCondicion ? Json(grupo.idVarianteCondicion->toStdString()) : Json();
    fila["id_opcion_condicion"] = grupo.idOpcionCondicion ? Json(grupo.idOpcionCondicion->toStdString()) : Json();
    return fila;
}

Json paquetesDe(const Producto& producto) {
    Json paquetes = Json::array();
    for (const domain::ProductoPaquete& paquete : producto.paquetesCantidad) {
        paquetes.push_back(paquete.toJson());
    }
    return paquetes;
}

std::vector<PgValue> idsDeVariantes(const Producto& producto) {
    std::vector<PgValue> ids;
    for (const domain::ProductoVariante& variante : producto.variantes) {
        ids.emplace_back(variante.idVariante);
    }
    return ids;
}

// An empty result means the variant was not among the loaded figures, which is different from a
// loaded stock of 0. The caller takes the first case as a new variant and the second as a figure
// to compare.
std::optional<int> stockCargado(const domain::ExistenciasCargadas& existencias, const QString& idVariante) {
    for (const auto& [id, stock] : existencias.variantes) {
        if (id == idVariante) {
            return stock;
        }
    }
    return std::nullopt;
}

[[noreturn]] void existenciasMovidas(const Producto& producto) {
    throw core::InvalidStateError(QStringLiteral("Las existencias de \"%1\" cambiaron en otra terminal; revisa y "
                                                 "vuelve a guardar.")
                                      .arg(producto.nombre));
}

// An answer that is not an array counts as no products. An exception from a single row abandons
// the whole list, and leerLocalPrimero then treats the read as failed.
std::vector<Producto> productosDe(const Json& filas) {
    std::vector<Producto> productos;
    if (filas.is_array()) {
        productos.reserve(filas.size());
        for (const Json& fila : filas) {
            productos.push_back(ProductoModel::fromJson(fila));
        }
    }
    return productos;
}

std::vector<Categoria> categoriasDe(const Json& filas) {
    std::vector<Categoria> categorias;
    if (filas.is_array()) {
        for (const Json& fila : filas) {
            categorias.push_back(CategoriaModel::fromJson(fila));
        }
    }
    return categorias;
}

std::vector<GrupoPersonalizacion> gruposDe(const Json& filas) {
    std::vector<GrupoPersonalizacion> grupos;
    if (filas.is_array()) {
        for (const Json& fila : filas) {
            grupos.push_back(GrupoPersonalizacionModel::fromJson(fila));
        }
    }
    return grupos;
}

} // namespace

CatalogoRepositoryImpl::CatalogoRepositoryImpl(std::shared_ptr<platform::BackendClient> backend,
                                               std::shared_ptr<CatalogoLocalDataSource> local, Executor executor,
                                               Procedimientos procedimientos)
    : _backend(std::move(backend)), _local(std::move(local)), _executor(std::move(executor)),
      _procedimientos(std::move(procedimientos)) {
    // Without an executor from outside, the repository owns a pool for its background refreshes.
    // The lambda keeps only a raw pointer to it, which holds because the pool lives as long as the
    // repository.
    if (!_executor) {
        _revalidaciones = std::make_unique<QThreadPool>();
        _executor = [pool = _revalidaciones.get()](std::function<void()> tarea) { pool->start(std::move(tarea)); };
    }
}

// Blocks until the refreshes already handed to the own pool have finished, so destruction can last
// as long as a pending request. With an executor from outside there is no pool to wait for; its
// tasks hold their own shared pointers and do not use this object.
CatalogoRepositoryImpl::~CatalogoRepositoryImpl() {
    if (_revalidaciones) {
        _revalidaciones->waitForDone();
    }
}

// There are three ways out: a non-empty copy is returned at once and refreshed in the background;
// otherwise the backend's answer is returned; if that fails, whatever the copy holds. `operacion`
// is captured as a bare pointer by the background task, so it must be a string literal or
// something else that outlives the call.
template <class T>
std::vector<T> CatalogoRepositoryImpl::leerLocalPrimero(const char* operacion, bool forzar, bool filtrado,
                                                        std::function<std::vector<T>()> local,
                                                        std::function<std::vector<T>(bool filtrado)> remoto,
                                                        std::function<void(const std::vector<T>&)> guardar) {
    // What the backend answers is saved only while nothing was written to the copy since the read began.
    const auto escrituras = _escrituras;
    // Taken before either source is read. Taken later, a change saved while the request was under
    // way would go unnoticed and the older answer would be stored over it.
    const quint64 desde = escrituras->generacion();
    if (!forzar) {
        std::vector<T> copia = local();
        // An empty copy is not trusted as an answer, since it may never have been filled. The
        // caller then waits for the backend, as it also does when the filter matches nothing
        // locally.
        if (!copia.empty()) {
            _executor([operacion, remoto, guardar, escrituras, desde] {
                try {
                    // The refresh asks for everything, even if the caller wanted active records
                    // only, because its result is stored as the copy for later reads of both
                    // kinds.
                    const std::vector<T> filas = remoto(false);
                    escrituras->guardarSiNadaCambio(desde, [&] { guardar(filas); });
                } catch (const std::exception& error) {
                    qWarning().noquote() << QStringLiteral("[CatalogoRepository] error revalidación %1: %2")
                                                .arg(QLatin1String(operacion), QString::fromUtf8(error.what()));
                }
            });
            // The caller gets the copy as it was before the refresh; what the backend answers
            // shows up in a later read.
            return copia;
        }
    }
    try {
        std::vector<T> filas = remoto(filtrado);
        // A filtered answer is only part of the catalogue, so it is returned but not stored as the
        // copy.
        if (!filtrado) {
            escrituras->guardarSiNadaCambio(desde, [&] { guardar(filas); });
        }
        return filas;
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("[CatalogoRepository] fallo remoto en %1, usando caché local: %2")
                                    .arg(QLatin1String(operacion), QString::fromUtf8(error.what()));
    }
    // Reached after a failed request, also when `forzar` skipped the copy at first. The backend's
    // error is only logged, so an empty list here can mean that the request failed and nothing was
    // stored.
    return local();
}

std::vector<Producto> CatalogoRepositoryImpl::getProductos(const QString& idNegocio, bool soloActivos,
                                                           bool forceRefresh) {
    // Local copies of the shared pointers let the lambdas capture by value without capturing
    // `this`. They may run after this call has returned, and the id is copied into them for the
    // same reason.
    auto backend = _backend;
    auto local = _local;
    return leerLocalPrimero<Producto>(
        "getProductos", forceRefresh, soloActivos, [=] { return local->getProductos(idNegocio, soloActivos); },
        [=](bool filtrado) {
            auto query = backend->from("productos").select(kSelectProductos).eq("id_negocio", idNegocio);
            // The flag passed in decides, not `soloActivos`, because the background refresh calls
            // this with false whatever the caller asked for.
            if (filtrado) {
                query.eq("activo", true);
            }
            return productosDe(query.order("nombre", true, false).execute());
        },
        [=](const std::vector<Producto>& productos) { local->saveProductos(idNegocio, productos); });
}

std::vector<Categoria> CatalogoRepositoryImpl::getCategorias(const QString& idNegocio, bool soloActivas,
                                                             bool forceRefresh) {
    auto backend = _backend;
    auto local = _local;
    return leerLocalPrimero<Categoria>(
        "getCategorias", forceRefresh, soloActivas, [=] { return local->getCategorias(idNegocio, soloActivas); },
        [=](bool filtrado) {
            auto query = backend->from("categorias").select("*").eq("id_negocio", idNegocio);
            if (filtrado) {
                query.eq("activo", true);
            }
            return categoriasDe(query.order("nombre", true, false).execute());
        },
        [=](const std::vector<Categoria>& categorias) { local->saveCategorias(idNegocio, categorias); });
}

std::vector<GrupoPersonalizacion> CatalogoRepositoryImpl::getGruposModificadores(const QString& idNegocio,
                                                                                 bool forceRefresh) {
    auto backend = _backend;
    auto local = _local;
    // The request always asks for active groups only, so there is no partial variant of the
    // answer: the filter flag is fixed to false and every successful answer may be stored.
    return leerLocalPrimero<GrupoPersonalizacion>(
        "getGruposModificadores", forceRefresh, false, [=] { return local->getGruposModificadores(idNegocio); },
        [=](bool) {
            return gruposDe(backend->from("grupos_modificadores")
                                .select("*, opciones_modificadores(*)")
                                .eq("id_negocio", idNegocio)
                                .eq("activo", true)
                                .order("nombre", true, false)
                                .execute());
        },
        [=](const std::vector<GrupoPersonalizacion>& grupos) { local->saveGruposModificadores(idNegocio, grupos); });
}

// Changes the copy and sends nothing. Going through _escrituras makes a read already under way
// drop its answer instead of overwriting this product.
void CatalogoRepositoryImpl::guardarProductoLocal(const Producto& producto) {
    _escrituras->escribir([&] { _local->saveProducto(producto); });
}

void CatalogoRepositoryImpl::upsertProducto(const Producto& producto,
                                            const std::optional<domain::ExistenciasCargadas>& existencias) {
    // Runs before any request, so a bad price leaves both the backend and the copy unchanged.
    revisarPreciosProducto(producto);
    Json variantes = Json::array();
    for (const domain::ProductoVariante& variante : producto.variantes) {
        variantes.push_back(filaVariante(variante, producto.id, true));
    }
    Json enlaces = Json::array();
    for (const GrupoPersonalizacion& grupo : producto.gruposPersonalizacion) {
        enlaces.push_back(filaEnlace(grupo, producto.id));
    }
    // Stays null when the caller passes no loaded figures. Otherwise it carries what the form
    // started from: with a stock of 5 and variant A at 3 it becomes an object with en_stock 5 and
    // variantes {A: 3}; for a new product en_stock is null.
    Json cargadas;
    if (existencias) {
        cargadas = Json::object();
        cargadas["en_stock"] = existencias->enStock ? Json(*existencias->enStock) : Json();
        Json porVariante = Json::object();
        for (const auto& [id, stock] : existencias->variantes) {
            porVariante[id.toStdString()] = stock;
        }
        cargadas["variantes"] = porVariante;
    }
    try {
        _backend->rpc(_procedimientos.guardarProducto, {{"p_producto", filaProducto(producto, true)},
                                                        {"p_variantes", variantes},
                                                        {"p_grupos", enlaces},
                                                        {"p_existencias", cargadas}});
    } catch (const BackendException& error) {
        if (!faltaProcedimiento(error)) {
            throw;
        }
        guardarProductoEnTablas(producto, existencias);
    }
    // Reached only when the procedure or the table fallback went through; an exception from either
    // leaves the copy as it was.
    _escrituras->escribir([&] { _local->saveProducto(producto); });
}

// An older backend without the procedure: stock checks first (nothing written yet when they refuse), then
// the row, the variants (those left out switched off) and the links (new ones in before old ones go).
void CatalogoRepositoryImpl::guardarProductoEnTablas(const Producto& producto,
                                                     const std::optional<domain::ExistenciasCargadas>& existencias) {
    // Figures without a product stock mark a new product, and only then does its row carry
    // en_stock. A stored product, or a save without any figures, sends the row without it.
    const bool productoNuevo = existencias && !existencias->enStock;
    if (existencias && existencias->enStock) {
        // The update matches only while the stored stock is still the loaded one. Loaded 10 and
        // saved as 8, it writes 8 if the row still says 10; if a sale made it 9, no row matches,
        // the answer is empty and the save is refused. Selecting the id is what makes the changed
        // rows come back.
        const Json cambiadas = _backend->from("productos")
                                   .update({{"en_stock", producto.enStock}})
                                   .eq("id", producto.id)
                                   .eq("en_stock", *existencias->enStock)
                                   .select("id")
                                   .execute();
        if (!cambiadas.is_array() || cambiadas.empty()) {
            existenciasMovidas(producto);
        }
    }
    // Two batches, because PostgREST expects all the rows of one bulk request to have the same
    // keys, and only some of these carry `stock`.
    Json conStock = Json::array();
    Json sinStock = Json::array();
    for (const domain::ProductoVariante& variante : producto.variantes) {
        // With loaded figures {A: 3} and a form holding A at 5 and B at 2, A is set to 5 only
        // while it is still 3 and then goes into the batch without stock. B has no loaded figure,
        // so it joins the other batch with its 2.
        const std::optional<int> cargado = existencias ? stockCargado(*existencias, variante.idVariante) : std::nullopt;
        if (existencias && cargado) {
            const Json cambiadas = _backend->from("producto_variantes")
                                       .update({{"stock", variante.stock}})
                                       .eq("id_variante", variante.idVariante)
                                       .eq("stock", *cargado)
                                       .select("id_variante")
                                       .execute();
            if (!cambiadas.is_array() || cambiadas.empty()) {
                existenciasMovidas(producto);
            }
        }
        // A variant new to this save gets its stock; a stored one keeps the stored figure.
        (existencias && !cargado ? conStock : sinStock)
            .push_back(filaVariante(variante, producto.id, !!existencias && !cargado));
    }
    // The product row precedes the variants and links, which refer to it by id.
    _backend->from("productos").upsert(filaProducto(producto, productoNuevo)).execute();
    for (const Json* lote : {&conStock, &sinStock}) {
        if (!lote->empty()) {
            Json filas = *lote;
            for (Json& fila : filas) {
                // Switches a variant on again if an earlier save had left it out.
                fila["activo"] = true;
            }
            _backend->from("producto_variantes").upsert(filas).execute();
        }
    }
    // With A, B and C stored and A and C in the form, only B is switched off. A product without
    // variants gets no exclusion list, so all its stored variants are switched off.
    auto apagar = _backend->from("producto_variantes").update({{"activo", false}}).eq("id_producto", producto.id);
    if (!producto.variantes.empty()) {
        apagar.notIn("id_variante", idsDeVariantes(producto));
    }
    apagar.execute();

    Json enlaces = Json::array();
    std::vector<PgValue> grupos;
    for (const GrupoPersonalizacion& grupo : producto.gruposPersonalizacion) {
        enlaces.push_back(filaEnlace(grupo, producto.id));
        grupos.emplace_back(grupo.id);
    }
    if (!enlaces.empty()) {
        // Naming the pair as the conflict target makes a repeated link update its conditions
        // instead of clashing with the stored row.
        _backend->from("producto_grupos_modificadores").upsert(enlaces, "id_producto,id_grupo").execute();
    }
    // Unlike variants, links left out are deleted. Without any groups the filter is skipped and
    // every link of the product goes.
    auto viejos = _backend->from("producto_grupos_modificadores").remove().eq("id_producto", producto.id);
    if (!grupos.empty()) {
        viejos.notIn("id_grupo", grupos);
    }
    viejos.execute();
}

void CatalogoRepositoryImpl::actualizarPreciosProducto(const Producto& producto) {
    revisarPreciosProducto(producto);
    // Starting from an array sends [] for a product without variants; a default Json would send
    // null.
    Json variantes = Json::array();
    for (const domain::ProductoVariante& variante : producto.variantes) {
        variantes.push_back({{"id_variante", variante.idVariante.toStdString()}, {"precio", variante.precio}});
    }
    try {
        _backend->rpc(_procedimientos.actualizarPrecios, {{"p_id_producto", producto.id.toStdString()},
                                                          {"p_precio_base", producto.precioBase},
                                                          {"p_paquetes", paquetesDe(producto)},
                                                          {"p_variantes", variantes}});
    } catch (const BackendException& error) {
        if (!faltaProcedimiento(error)) {
            throw;
        }
        _backend->from("productos")
            .update({{"precio_base", producto.precioBase}, {"paquetes_cantidad", paquetesDe(producto)}})
            .eq("id", producto.id)
            .execute();
        // Each variant takes its own request, since each has a different price. The product id in
        // the filter keeps a variant of another product from being changed.
        for (const domain::ProductoVariante& variante : producto.variantes) {
            _backend->from("producto_variantes")
                .update({{"precio", variante.precio}})
                .eq("id_variante", variante.idVariante)
                .eq("id_producto", producto.id)
                .execute();
        }
    }
    // The whole product is stored, not just its prices, so the caller must pass it complete; other
    // fields edited in it would reach the copy without having been sent.
    _escrituras->escribir([&] { _local->saveProducto(producto); });
}

void CatalogoRepositoryImpl::upsertCategoria(const Categoria& categoria) {
    const CategoriaModel modelo = CategoriaModel::fromEntity(categoria);
    try {
        _backend->from("categorias").upsert(modelo.toJson(true)).execute();
    } catch (const BackendException& error) {
        // PGRST204 is PostgREST's code for a column it does not know. Only when the message names
        // this column is the category sent again in the model's other form; any other error goes
        // to the caller.
        if (error.code() != QStringLiteral("PGRST204") || !error.message().contains(QStringLiteral("tipo_producto"))) {
            throw;
        }
        _backend->from("categorias").upsert(modelo.toJson(false)).execute();
    }
    _escrituras->escribir([&] { _local->saveCategoria(categoria); });
}

void CatalogoRepositoryImpl::upsertGrupoModificador(const GrupoPersonalizacion& grupo) {
    // All options are checked before the first request, so one bad surcharge stops the whole
    // group.
    for (const domain::OpcionPersonalizacion& opcion : grupo.opciones) {
        if (!precioValido(opcion.precioAdicional)) {
            throw core::InvalidArgumentError(kPrecioNegativo);
        }
    }
    Json opciones = Json::array();
    // Taken by value so the group's id can be set on it: each option is sent under this group,
    // whatever id it carried.
    for (domain::OpcionPersonalizacion opcion : grupo.opciones) {
        opcion.idGrupo = grupo.id;
        opciones.push_back(OpcionPersonalizacionModel::fromEntity(opcion).toJson());
    }
    try {
        _backend->rpc(_procedimientos.guardarGrupo,
                      {{"p_grupo", GrupoPersonalizacionModel::fromEntity(grupo).toJson()}, {"p_opciones", opciones}});
    } catch (const BackendException& error) {
        if (!faltaProcedimiento(error)) {
            throw;
        }
        guardarGrupoEnTablas(grupo);
    }
    _escrituras->escribir([&] { _local->saveGrupoModificador(grupo); });
}

void CatalogoRepositoryImpl::guardarGrupoEnTablas(const GrupoPersonalizacion& grupo) {
    _backend->from("grupos_modificadores").upsert(GrupoPersonalizacionModel::fromEntity(grupo).toJson()).execute();
    Json opciones = Json::array();
    std::vector<PgValue> ids;
    for (domain::OpcionPersonalizacion opcion : grupo.opciones) {
        opcion.idGrupo = grupo.id;
        opciones.push_back(OpcionPersonalizacionModel::fromEntity(opcion).toJson());
        ids.emplace_back(opcion.id);
    }
    // Current options go in before the old ones are removed, so the group is not left empty
    // between the two requests. An empty list sends no upsert, and the removal below then takes
    // every option of the group.
    if (!opciones.empty()) {
        _backend->from("opciones_modificadores").upsert(opciones).execute();
    }
    auto viejas = _backend->from("opciones_modificadores").remove().eq("id_grupo", grupo.id);
    if (!ids.empty()) {
        viejas.notIn("id", ids);
    }
    viejas.execute();
}

void CatalogoRepositoryImpl::eliminarGrupoModificador(const QString& idGrupo) {
    // The backend row is only switched off, while the copy drops the group. Both agree for
    // readers, because getGruposModificadores asks for active groups only.
    _backend->from("grupos_modificadores").update({{"activo", false}}).eq("id", idGrupo).execute();
    _escrituras->escribir([&] { _local->eliminarGrupoModificador(idGrupo); });
}

// Variant and option updates filter by their parent's id alone, so the parent is first looked up
// within the business. No match throws before anything is changed.
void CatalogoRepositoryImpl::exigirDelNegocio(const char* tabla, const QString& idNegocio, const QString& id,
                                              const QString& aviso) {
    const Json filas = _backend->from(tabla).select("id").eq("id", id).eq("id_negocio", idNegocio).execute();
    if (!filas.is_array() || filas.empty()) {
        throw core::InvalidStateError(aviso);
    }
}

void CatalogoRepositoryImpl::parcharProductosLocales(const QString& idNegocio,
                                                     const std::function<bool(Producto&)>& cambiar) {
    // Inactive products are included, since the one to change may be switched off. `cambiar` must
    // return true for its edit to be kept: only then is the product saved.
    for (Producto& producto : _local->getProductos(idNegocio, false)) {
        if (cambiar(producto)) {
            _escrituras->escribir([&] { _local->saveProducto(producto); });
        }
    }
}

namespace {

const QString kProductoAjeno = QStringLiteral("El producto ya no está en el catálogo de este negocio.");
const QString kVarianteAjena = QStringLiteral("La presentación ya no está en el catálogo de este negocio.");
const QString kOpcionAjena = QStringLiteral("La opción ya no está en el catálogo de este negocio.");

bool algunaFila(const Json& filas) {
    return filas.is_array() && !filas.empty();
}

} // namespace

void CatalogoRepositoryImpl::setDisponibilidadProducto(const QString& idNegocio, const QString& idProducto, bool activo,
                                                       double enStock) {
    // Sets the stock outright, without comparing it with a loaded figure as upsertProducto can.
    // The returned ids tell whether a row matched; if none did, the copy is not touched.
    const Json filas = _backend->from("productos")
                           .update({{"activo", activo}, {"en_stock", enStock}})
                           .eq("id", idProducto)
                           .eq("id_negocio", idNegocio)
                           .select("id")
                           .execute();
    if (!algunaFila(filas)) {
        throw core::InvalidStateError(kProductoAjeno);
    }
    parcharProductosLocales(idNegocio, [&](Producto& p) {
        if (p.id != idProducto) {
            return false;
        }
        p.activo = activo;
        p.enStock = enStock;
        return true;
    });
}

void CatalogoRepositoryImpl::setStockVariante(const QString& idNegocio, const QString& idProducto,
                                              const QString& idVariante, int stock) {
    exigirDelNegocio("productos", idNegocio, idProducto, kVarianteAjena);
    const Json filas = _backend->from("producto_variantes")
                           .update({{"stock", stock}})
                           .eq("id_variante", idVariante)
                           .eq("id_producto", idProducto)
                           .select("id_variante")
                           .execute();
    if (!algunaFila(filas)) {
        throw core::InvalidStateError(kVarianteAjena);
    }
    parcharProductosLocales(idNegocio, [&](Producto& p) {
        bool cambio = false;
        for (domain::ProductoVariante& v : p.variantes) {
            // The product is compared as well as the variant, so the copy follows the same two
            // filters as the request.
            if (p.id == idProducto && v.idVariante == idVariante) {
                v.stock = stock;
                cambio = true;
            }
        }
        return cambio;
    });
}

void CatalogoRepositoryImpl::setDisponibilidadOpcion(const QString& idNegocio, const QString& idGrupo,
                                                     const QString& idOpcion, bool disponible) {
    exigirDelNegocio("grupos_modificadores", idNegocio, idGrupo, kOpcionAjena);
    const Json filas = _backend->from("opciones_modificadores")
                           .update({{"disponible", disponible}})
                           .eq("id", idOpcion)
                           .eq("id_grupo", idGrupo)
                           .select("id")
                           .execute();
    if (!algunaFila(filas)) {
        throw core::InvalidStateError(kOpcionAjena);
    }
    // Shared by both places where the copy keeps a group: the list of groups and the groups inside
    // each product. It reports whether it changed anything, so untouched records are not saved
    // again.
    const auto marcar = [&](GrupoPersonalizacion& g) {
        bool cambio = false;
        for (domain::OpcionPersonalizacion& o : g.opciones) {
            if (g.id == idGrupo && o.id == idOpcion) {
                o.disponible = disponible;
                cambio = true;
            }
        }
        return cambio;
    };
    for (GrupoPersonalizacion& grupo : _local->getGruposModificadores(idNegocio)) {
        if (marcar(grupo)) {
            _escrituras->escribir([&] { _local->saveGrupoModificador(grupo); });
        }
    }
    // The products carry their groups too: the counter's modifier dialog reads those.
    parcharProductosLocales(idNegocio, [&](Producto& p) {
        bool cambio = false;
        for (GrupoPersonalizacion& g : p.gruposPersonalizacion) {
            // The call stands on the left of || on purpose: the other way round, the first change
            // would short-circuit it and later groups would be skipped.
            cambio = marcar(g) || cambio;
        }
        return cambio;
    });
}

void CatalogoRepositoryImpl::setEstadoProductosDeCategoria(const QString& idNegocio, const QString& idCategoria,
                                                           bool activo, std::optional<bool> publicadoB2c) {
    Json cambios{{"activo", activo}};
    // Without a value the key is not sent, so each product keeps its publishing flag.
    if (publicadoB2c) {
        cambios["publicado_b2c"] = *publicadoB2c;
    }
    // No rows are asked back: a category without products is a valid case here, not an error. The
    // copy then gets the same change in one write.
    _backend->from("productos").update(cambios).eq("id_negocio", idNegocio).eq("id_categoria", idCategoria).execute();
    _escrituras->escribir([&] { _local->setEstadoProductosDeCategoria(idNegocio, idCategoria, activo, publicadoB2c); });
}

namespace {

// Products and categories share these column names. The hours go out as the text given, and an
// empty list of days is sent as [].
Json horario(const std::vector<int>& dias, const QString& inicio, const QString& fin) {
    return {{"dias_disponible", dias},
            {"hora_disponible_inicio", inicio.toStdString()},
            {"hora_disponible_fin", fin.toStdString()}};
}

} // namespace

void CatalogoRepositoryImpl::setProductoHorarioDisponibilidad(const QString& idProducto, const std::vector<int>& dias,
                                                              const QString& horaInicio, const QString& horaFin) {
    // The copy is not patched, so the new schedule shows there only after a refresh from the
    // backend.
    _backend->from("productos").update(horario(dias, horaInicio, horaFin)).eq("id", idProducto).execute();
}

void CatalogoRepositoryImpl::setCategoriaHorarioDisponibilidad(const QString& idCategoria, const std::vector<int>& dias,
                                                               const QString& horaInicio, const QString& horaFin) {
    // Categories are keyed by `id_categoria`, where products use `id`.
    _backend->from("categorias").update(horario(dias, horaInicio, horaFin)).eq("id_categoria", idCategoria).execute();
}

void CatalogoRepositoryImpl::setProductoPublicadoB2c(const QString& idProducto, bool publicado) {
    _backend->from("productos").update({{"publicado_b2c", publicado}}).eq("id", idProducto).execute();
}

void CatalogoRepositoryImpl::setProductosDeCategoriaPublicadoB2c(const QString& idNegocio, const QString& idCategoria,
                                                                 bool publicado) {
    // Changes the products only; the category's own flag has its separate setter below.
    _backend->from("productos")
        .update({{"publicado_b2c", publicado}})
        .eq("id_negocio", idNegocio)
        .eq("id_categoria", idCategoria)
        .execute();
}

void CatalogoRepositoryImpl::setCategoriaPublicadoB2c(const QString& idCategoria, bool publicado) {
    _backend->from("categorias").update({{"publicado_b2c", publicado}}).eq("id_categoria", idCategoria).execute();
}

void CatalogoRepositoryImpl::setTodosProductosPublicadoB2c(const QString& idNegocio, bool publicado) {
    _backend->from("productos").update({{"publicado_b2c", publicado}}).eq("id_negocio", idNegocio).execute();
}

void CatalogoRepositoryImpl::setTodasCategoriasPublicadoB2c(const QString& idNegocio, bool publicado) {
    _backend->from("categorias").update({{"publicado_b2c", publicado}}).eq("id_negocio", idNegocio).execute();
}

void CatalogoRepositoryImpl::publicarCategoriaB2c(const QString& idNegocio, const QString& idCategoria,
                                                  bool publicado) {
    try {
        _backend->rpc(_procedimientos.publicarCategoriaB2c, {{"p_id_negocio", idNegocio.toStdString()},
                                                             {"p_id_categoria", idCategoria.toStdString()},
                                                             {"p_publicado", publicado}});
    } catch (const BackendException& error) {
        if (!faltaProcedimiento(error)) {
            throw;
        }
        // The qualified name runs the interface's own version. An unqualified call would come back
        // to this method and, with the procedure still missing, repeat without end.
        domain::CatalogoRepository::publicarCategoriaB2c(idNegocio, idCategoria, publicado);
    }
}

void CatalogoRepositoryImpl::publicarTodoB2c(const QString& idNegocio, bool publicado) {
    try {
        _backend->rpc(_procedimientos.publicarTodoB2c,
                      {{"p_id_negocio", idNegocio.toStdString()}, {"p_publicado", publicado}});
    } catch (const BackendException& error) {
        // As with a single category, only a missing procedure leads to the interface's version;
        // other errors are rethrown, and the copy is not patched here.
        if (!faltaProcedimiento(error)) {
            throw;
        }
        domain::CatalogoRepository::publicarTodoB2c(idNegocio, publicado);
    }
}

} // namespace korvel::data
