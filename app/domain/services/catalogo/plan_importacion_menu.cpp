/*
 * Turns a reviewed menu into the rows a confirm stores, giving each row an id that survives
 * repeated confirms. construirPlanImportacion walks the menu and `ids` at the same positions; an
 * empty id is filled with a new UUID inside `ids`, and the row copies it. Groups are found by
 * claveGrupo instead of by position, which is how products come to share them. The caller must
 * pass the same IdsMenu to each confirm and mirror its deletions through eliminarCategoria and
 * eliminarProducto, or later entries would take over their neighbours' ids.
 */
#include "app/domain/services/catalogo/plan_importacion_menu.h"

#include <QUuid>

#include <set>

namespace korvel::domain {

namespace {

QString nuevoId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Fills only an empty id. One given by an earlier confirm stays, which makes the next confirm
// address the same row.
void conId(QString& id) {
    if (id.isEmpty()) {
        id = nuevoId();
    }
}

// Grows the list up to `i`, so the mirror can start empty. A resize may move the elements, so a
// reference obtained earlier from the same list must not be used after a later call.
template <class T>
T& posicion(std::vector<T>& lista, std::size_t i) {
    if (lista.size() <= i) {
        lista.resize(i + 1);
    }
    return lista[i];
}

} // namespace

// Erasing shifts the later ids down one place, in step with the menu: of A, B, C, removing 1
// leaves C at 1. An index past the end is ignored, as the mirror is still empty before the first
// confirm.
void IdsMenu::eliminarCategoria(std::size_t i) {
    if (i < categorias.size()) {
        categorias.erase(categorias.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void IdsMenu::eliminarProducto(std::size_t categoria, std::size_t producto) {
    if (categoria < categorias.size() && producto < categorias[categoria].productos.size()) {
        auto& productos = categorias[categoria].productos;
        productos.erase(productos.begin() + static_cast<std::ptrdiff_t>(producto));
    }
}

QString claveGrupo(const QString& nombre) {
    return nombre.toLower().trimmed();
}

PlanImportacionMenu construirPlanImportacion(const MenuAiExtraido& menu, const QString& idNegocio, IdsMenu& ids) {
    PlanImportacionMenu plan;
    // Keys of the groups already in this plan. `ids.grupos` can't answer that, because it also
    // holds groups from earlier confirms.
    std::set<QString> escritos;
    for (std::size_t c = 0; c < menu.categorias.size(); ++c) {
        const CategoriaExtraida& categoria = menu.categorias[c];
        IdsMenu::Categoria& idsCategoria = posicion(ids.categorias, c);
        // No id and no row, but the slot in `ids` stays, so the categories after it keep their
        // positions.
        if (categoria.productos.empty()) {
            continue;
        }
        conId(idsCategoria.id);
        Categoria fila;
        fila.idCategoria = idsCategoria.id;
        fila.idNegocio = idNegocio;
        fila.nombre = categoria.nombre;
        plan.categorias.push_back(fila);
        for (std::size_t p = 0; p < categoria.productos.size(); ++p) {
            const ProductoExtraido& extraido = categoria.productos[p];
            IdsMenu::Producto& idsProducto = posicion(idsCategoria.productos, p);
            conId(idsProducto.id);
            Producto producto;
            producto.id = idsProducto.id;
            producto.idNegocio = idNegocio;
            producto.idCategoria = idsCategoria.id;
            producto.nombre = extraido.nombre;
            producto.descripcion = extraido.descripcion;
            producto.precioBase = extraido.precioBase;
            producto.enStock = 1;
            // Cut or grown to the present count: going from 3 variants to 2 drops the third id,
            // and an added variant starts empty for conId to fill.
            idsProducto.variantes.resize(extraido.variantes.size());
            for (std::size_t v = 0; v < extraido.variantes.size(); ++v) {
                conId(idsProducto.variantes[v]);
                ProductoVariante variante;
                variante.idVariante = idsProducto.variantes[v];
                variante.idProducto = producto.id;
                variante.nombre = extraido.variantes[v].nombre;
                variante.precio = extraido.variantes[v].precio;
                variante.stock = 99;
                producto.variantes.push_back(variante);
            }
            for (const GrupoModificadoresExtraido& extraidoGrupo : extraido.modificadores) {
                const QString clave = claveGrupo(extraidoGrupo.nombreGrupo);
                IdsMenu::Grupo& idsGrupo = ids.grupos[clave];
                conId(idsGrupo.id);
                if (escritos.insert(clave).second) {
                    GrupoPersonalizacion grupo;
                    grupo.id = idsGrupo.id;
                    grupo.idNegocio = idNegocio;
                    grupo.nombre = extraidoGrupo.nombreGrupo;
                    grupo.minSelecciones = extraidoGrupo.minSelecciones;
                    grupo.maxSelecciones = extraidoGrupo.maxSelecciones;
                    // Reached once per key in a call, so a later product with another number of
                    // options can't change the ids the stored group was built with.
                    idsGrupo.opciones.resize(extraidoGrupo.opciones.size());
                    for (std::size_t o = 0; o < extraidoGrupo.opciones.size(); ++o) {
                        conId(idsGrupo.opciones[o]);
                        grupo.opciones.push_back({idsGrupo.opciones[o], grupo.id, extraidoGrupo.opciones[o].nombre,
                                                  extraidoGrupo.opciones[o].precioExtra, true});
                    }
                    plan.grupos.push_back(grupo);
                }
                // The link: the stored group, never a private copy of its options.
                const auto yaEnlazado =
                    std::find_if(producto.gruposPersonalizacion.begin(), producto.gruposPersonalizacion.end(),
                                 [&](const GrupoPersonalizacion& g) { return g.id == idsGrupo.id; });
                // A product may name one group twice, as "Salsas" and "salsas "; the second adds
                // no link.
                if (yaEnlazado == producto.gruposPersonalizacion.end()) {
                    // The search always finds a group: this key was pushed to `plan.grupos` just
                    // above or by an earlier product in this call. The link copies it, so the push
                    // has to come first.
                    const auto guardado =
                        std::find_if(plan.grupos.begin(), plan.grupos.end(),
                                     [&](const GrupoPersonalizacion& g) { return g.id == idsGrupo.id; });
                    producto.gruposPersonalizacion.push_back(*guardado);
                }
            }
            plan.productos.push_back(std::move(producto));
        }
    }
    return plan;
}

} // namespace korvel::domain
