/*
 * Writes a menu plan to the backend along one of two paths. The first sends the whole plan as one
 * JSON argument to a stored procedure; only when the backend reports that the procedure does not
 * exist are the repositories used, one row at a time. Both paths take their ids from the plan, and
 * any other error leaves through the caller.
 */
#include "app/data/services/menu_ai/menu_importador.h"

#include "app/domain/repositories/catalogo_repository.h"
#include "app/domain/repositories/negocio_repository.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"

namespace korvel::data {

using core::json::Json;

MenuImportador::MenuImportador(std::shared_ptr<platform::BackendClient> backend,
                               std::shared_ptr<domain::CatalogoRepository> catalogo,
                               std::shared_ptr<domain::NegocioRepository> negocio, std::string procedimiento)
    : _backend(std::move(backend)), _catalogo(std::move(catalogo)), _negocio(std::move(negocio)),
      _procedimiento(std::move(procedimiento)) {}

// Builds three flat lists tied together by id: a product names its category and its groups, and
// the groups' options are written once in their own list. Two products sharing a group therefore
// repeat only its id.
Json MenuImportador::menuJson(const domain::PlanImportacionMenu& plan) {
    Json categorias = Json::array();
    for (const domain::Categoria& c : plan.categorias) {
        categorias.push_back({{"id", c.idCategoria.toStdString()}, {"nombre", c.nombre.toStdString()}});
    }
    Json grupos = Json::array();
    for (const domain::GrupoPersonalizacion& g : plan.grupos) {
        Json opciones = Json::array();
        for (const domain::OpcionPersonalizacion& o : g.opciones) {
            opciones.push_back({{"id", o.id.toStdString()},
                                {"nombre", o.nombre.toStdString()},
                                {"precio_adicional", o.precioAdicional}});
        }
        grupos.push_back({{"id", g.id.toStdString()},
                          {"nombre", g.nombre.toStdString()},
                          {"min_selecciones", g.minSelecciones},
                          {"max_selecciones", g.maxSelecciones},
                          {"opciones", opciones}});
    }
    Json productos = Json::array();
    for (const domain::Producto& p : plan.productos) {
        Json variantes = Json::array();
        for (const domain::ProductoVariante& v : p.variantes) {
            variantes.push_back({{"id_variante", v.idVariante.toStdString()},
                                 {"nombre_variante", v.nombre.toStdString()},
                                 {"precio", v.precio}});
        }
        Json enlaces = Json::array();
        for (const domain::GrupoPersonalizacion& g : p.gruposPersonalizacion) {
            enlaces.push_back(g.id.toStdString());
        }
        // The two optional fields differ when absent: a product without a category sends an empty
        // string, one without a description sends a JSON null.
        productos.push_back({{"id", p.id.toStdString()},
                             {"id_categoria", p.idCategoria.value_or(QString()).toStdString()},
                             {"nombre", p.nombre.toStdString()},
                             {"descripcion", p.descripcion ? Json(p.descripcion->toStdString()) : Json()},
                             {"precio_base", p.precioBase},
                             {"variantes", variantes},
                             {"grupos", enlaces}});
    }
    return {{"categorias", categorias}, {"grupos", grupos}, {"productos", productos}};
}

void MenuImportador::importar(const domain::PlanImportacionMenu& plan, const QString& idNegocio) const {
    try {
        // The procedure receives the business id beside the menu, since the JSON itself carries
        // none. Once it returns, no repository is touched.
        _backend->rpc(_procedimiento, {{"p_id_negocio", idNegocio.toStdString()}, {"p_menu", menuJson(plan)}});
        return;
    } catch (const platform::BackendException& error) {
        // PGRST202 is PostgREST's answer when it finds no matching function, so nothing has run
        // and the saves below start from an untouched catalogue. After any other error the
        // procedure may have been reached, so the error is passed on instead of writing a second
        // way.
        if (error.code() != QStringLiteral("PGRST202")) {
            throw;
        }
    }
    // Categories and groups go before the products because products refer to them by id.
    for (const domain::Categoria& categoria : plan.categorias) {
        _catalogo->upsertCategoria(categoria);
    }
    for (const domain::GrupoPersonalizacion& grupo : plan.grupos) {
        _catalogo->upsertGrupoModificador(grupo);
    }
    for (const domain::Producto& producto : plan.productos) {
        // Stock as the plan gives it (1 piece, 99 per variant); nothing was loaded to compare with.
        _catalogo->upsertProducto(producto, domain::ExistenciasCargadas{});
    }
    // Reached only when every save above has returned. If the third product fails, the rows before
    // it stay but the business is not marked, and the import can be run again.
    _negocio->marcarOnboardingCompletado(idNegocio);
}

} // namespace korvel::data
