/*
 * Keeps suppliers and their expense categories in step over two backend tables. The supplier row
 * is the operation whose failure reaches the caller; the category follows from the row as stored,
 * and its failures are only logged. Creation ignores rows that already exist, and an update
 * creates the category if none is found, so a category missed earlier is made good later. Deletion
 * prefers one backend procedure and falls back to two separate deletes.
 */
#include "app/data/repositories/proveedores/proveedores_repository_impl.h"

#include "app/core/json/json_write.h"
#include "app/core/utils/id_derivado.h"
#include "app/data/models/erp/proveedor_model.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"

#include <QDebug>

namespace korvel::data {

namespace json = core::json;
using json::Json;

ProveedoresRepositoryImpl::ProveedoresRepositoryImpl(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

QString ProveedoresRepositoryImpl::idCategoriaDe(const QString& idProveedor) {
    // The fixed first part keeps this id apart from ids derived from the same supplier for other
    // uses. Changing it would make a repeated creation miss the category already stored.
    return core::idDerivado({QStringLiteral("categoria_proveedor"), idProveedor});
}

std::vector<domain::Proveedor> ProveedoresRepositoryImpl::getProveedores(const QString& idNegocio) {
    const Json filas = _backend->from("proveedores").select().eq("id_negocio", idNegocio).order("nombre").execute();
    std::vector<domain::Proveedor> lista;
    for (const Json& fila : filas) {
        lista.push_back(ProveedorModel::fromJson(fila));
    }
    return lista;
}

domain::Proveedor ProveedoresRepositoryImpl::crearProveedor(const domain::Proveedor& nuevo) {
    // The id is settled before the write because the same value is needed to read the row back.
    const QString id = nuevo.idProveedor.isEmpty() ? core::nuevoId() : nuevo.idProveedor;
    // A repeat of a create whose answer was lost finds its row already there and leaves it as it is.
    (void)_backend->from("proveedores")
        .upsert(Json{{"id_proveedor", json::text(id)},
                     {"id_negocio", json::text(nuevo.idNegocio)},
                     {"nombre", json::text(nuevo.nombre)},
                     {"contacto_nombre", json::textOrNull(nuevo.contactoNombre)},
                     {"telefono", json::textOrNull(nuevo.telefono)},
                     {"email", json::textOrNull(nuevo.email)},
                     {"direccion", json::textOrNull(nuevo.direccion)},
                     {"rfc", json::textOrNull(nuevo.rfc)},
                     {"dias_credito", nuevo.diasCredito},
                     {"notas", json::textOrNull(nuevo.notas)},
                     {"activo", true},
                     {"color", json::text(nuevo.color)},
                     {"icono", json::text(nuevo.icono)}},
                "id_proveedor", true)
        .execute();
    // The upsert skips an existing row, so what is stored may differ from `nuevo`. Reading it back
    // gives the caller, and the category below, the row that really stands.
    const domain::Proveedor creado =
        ProveedorModel::fromJson(_backend->from("proveedores").select().eq("id_proveedor", id).single());
    try {
        crearCategoria(creado);
    } catch (const std::exception& error) {
        // The supplier stands without its category; its next update creates one.
        qWarning().noquote() << "[ProveedoresRepositoryImpl] Categoría del proveedor no creada:" << error.what();
    }
    return creado;
}

void ProveedoresRepositoryImpl::crearCategoria(const domain::Proveedor& proveedor) {
    (void)_backend->from("erp_categorias")
        .upsert(Json{{"id_categoria_erp", json::text(idCategoriaDe(proveedor.idProveedor))},
                     {"id_negocio", json::text(proveedor.idNegocio)},
                     {"nombre", json::text(proveedor.nombre)},
                     {"tipo", "gasto"},
                     {"icono", json::text(proveedor.icono)},
                     {"color", json::text(proveedor.color)},
                     {"id_proveedor", json::text(proveedor.idProveedor)},
                     {"activo", proveedor.activo}},
                "id_categoria_erp", true)
        .execute();
}

domain::Proveedor ProveedoresRepositoryImpl::actualizarProveedor(const domain::Proveedor& proveedor) {
    // The model supplies every column, and those that must not change are then removed. A column
    // added to toJson is therefore written by updates too, unless it is erased here.
    Json fila = ProveedorModel::fromEntity(proveedor).toJson();
    // The key and the creation time are the row's own.
    fila.erase("id_proveedor");
    fila.erase("creado_en");
    // The answer is the row after the change, so the category copies the stored name, icon and
    // colour and not the values that were sent.
    const domain::Proveedor guardado = ProveedorModel::fromJson(
        _backend->from("proveedores").update(fila).eq("id_proveedor", proveedor.idProveedor).select().single());
    try {
        actualizarCategoria(guardado);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[ProveedoresRepositoryImpl] Categoría del proveedor no actualizada:" << error.what();
    }
    return guardado;
}

void ProveedoresRepositoryImpl::actualizarCategoria(const domain::Proveedor& proveedor) {
    // Searches by supplier and not by the derived category id, so a category stored under another
    // id is also found and no second one is made.
    const Json existentes = _backend->from("erp_categorias")
                                .select("id_categoria_erp")
                                .eq("id_proveedor", proveedor.idProveedor)
                                .limit(1)
                                .execute();
    if (existentes.empty()) {
        crearCategoria(proveedor);
        // The creation has already written the name, icon, colour and state, so nothing is left to
        // update.
        return;
    }
    (void)_backend->from("erp_categorias")
        .update(Json{{"nombre", json::text(proveedor.nombre)},
                     {"icono", json::text(proveedor.icono)},
                     {"color", json::text(proveedor.color)},
                     {"activo", proveedor.activo}})
        .eq("id_proveedor", proveedor.idProveedor)
        .execute();
}

void ProveedoresRepositoryImpl::eliminarProveedor(const QString& idProveedor) {
    try {
        (void)_backend->rpc("fn_erp_eliminar_proveedor", Json{{"p_id_proveedor", json::text(idProveedor)}});
        return;
    } catch (const platform::BackendException& error) {
        // PGRST202 is PostgREST's answer when it finds no such function. Only then do the separate
        // deletes run; any other refusal, such as a missing permission, is the real outcome and
        // goes to the caller.
        if (error.code() != u"PGRST202") {
            throw;
        }
    }
    // Categories go first because they hold the supplier's id. If this fails the supplier's
    // deletion is still attempted, and an error from that one does reach the caller.
    try {
        (void)_backend->from("erp_categorias").remove().eq("id_proveedor", idProveedor).execute();
    } catch (const std::exception& error) {
        qWarning().noquote() << "[ProveedoresRepositoryImpl] Categorías del proveedor no borradas:" << error.what();
    }
    (void)_backend->from("proveedores").remove().eq("id_proveedor", idProveedor).execute();
}

} // namespace korvel::data
