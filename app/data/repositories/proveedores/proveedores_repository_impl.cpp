#include "app/data/repositories/proveedores/proveedores_repository_impl.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_write.h"
#include "app/data/models/erp/proveedor_model.h"
#include "app/platform/backend/backend_client.h"

#include <QDebug>

namespace korvel::data {

namespace json = core::json;
using json::Json;

ProveedoresRepositoryImpl::ProveedoresRepositoryImpl(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

std::vector<domain::Proveedor> ProveedoresRepositoryImpl::getProveedores(const QString& idNegocio) {
    const Json filas = _backend->from("proveedores").select().eq("id_negocio", idNegocio).order("nombre").execute();
    std::vector<domain::Proveedor> lista;
    for (const Json& fila : filas) {
        lista.push_back(ProveedorModel::fromJson(fila));
    }
    return lista;
}

domain::Proveedor ProveedoresRepositoryImpl::crearProveedor(const domain::Proveedor& nuevo) {
    const Json fila = _backend->from("proveedores")
                          .insert(Json{{"id_negocio", json::text(nuevo.idNegocio)},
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
                                       {"icono", json::text(nuevo.icono)}})
                          .select()
                          .single();
    const domain::Proveedor creado = ProveedorModel::fromJson(fila);
    try {
        (void)_backend->from("erp_categorias")
            .insert(Json{{"id_negocio", json::text(creado.idNegocio)},
                         {"nombre", json::text(creado.nombre)},
                         {"tipo", "gasto"},
                         {"icono", json::text(creado.icono)},
                         {"color", json::text(creado.color)},
                         {"id_proveedor", json::text(creado.idProveedor)},
                         {"activo", true}})
            .execute();
    } catch (const std::exception& error) {
        // The supplier stands without its category; its next update creates one.
        qWarning().noquote() << "[ProveedoresRepositoryImpl] Categoría del proveedor no creada:" << error.what();
    }
    return creado;
}

domain::Proveedor ProveedoresRepositoryImpl::actualizarProveedor(const domain::Proveedor&) {
    throw core::InvalidStateError(QStringLiteral("La edición de proveedores aún no está disponible."));
}

void ProveedoresRepositoryImpl::eliminarProveedor(const QString&) {
    throw core::InvalidStateError(QStringLiteral("La eliminación de proveedores aún no está disponible."));
}

} // namespace korvel::data
