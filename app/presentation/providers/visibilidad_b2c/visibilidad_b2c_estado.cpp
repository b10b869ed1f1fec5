/*
 * Changes the held catalogue in memory and records what each change replaced. A change finds its
 * element by id, copies the old value into a Deshacer together with its position, and only then
 * writes the new one; aplicar later puts the copies back. The functions work on the Catalogo they
 * are given and keep no state of their own.
 */
#include "app/presentation/providers/visibilidad_b2c/visibilidad_b2c_estado.h"

#include <algorithm>
#include <unordered_set>

namespace korvel::ui::visibilidad_b2c {

using domain::Categoria;
using domain::Producto;

namespace {

// Answers the position rather than an iterator or pointer, because a position can be kept in a
// Deshacer and checked again after the list has been replaced.
template <typename T, typename Id>
std::optional<std::size_t> indiceDe(const std::vector<T>& lista, const QString& id, Id idDe) {
    const auto it = std::find_if(lista.begin(), lista.end(), [&](const T& e) { return idDe(e) == id; });
    if (it == lista.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(it - lista.begin());
}

const QString& idCategoriaDe(const Categoria& c) {
    return c.idCategoria;
}
const QString& idProductoDe(const Producto& p) {
    return p.id;
}

// An element goes back only while its place still holds it (a reload in between may have replaced the list).
template <typename T, typename Id>
void devolver(std::vector<T>& lista, const std::pair<std::size_t, T>& guardado, Id idDe) {
    // With an element saved at position 2, a list that now holds two elements, or another id at
    // position 2, is left as it is.
    if (guardado.first < lista.size() && idDe(lista[guardado.first]) == idDe(guardado.second)) {
        lista[guardado.first] = guardado.second;
    }
}

template <typename T>
void ponerVentana(T& elemento, const Ventana& v) {
    elemento.diasDisponible = v.dias;
    elemento.horaDisponibleInicio = v.inicio;
    elemento.horaDisponibleFin = v.fin;
}

} // namespace

// Only the filled parts act: publicarCategoria fills one category and the product list,
// publicarTodo fills both lists, and the other changes fill a single element.
void Deshacer::aplicar(Catalogo& catalogo) const {
    if (categorias) {
        catalogo.categorias = *categorias;
    }
    if (productos) {
        catalogo.productos = *productos;
    }
    if (categoria) {
        devolver(catalogo.categorias, *categoria, idCategoriaDe);
    }
    if (producto) {
        devolver(catalogo.productos, *producto, idProductoDe);
    }
}

bool sinCategoria(const Producto& producto) {
    return !producto.idCategoria || producto.idCategoria->isEmpty();
}

std::vector<Producto> productosCargados(const std::vector<Categoria>& categorias, std::vector<Producto> productos) {
    std::unordered_set<QString> ids;
    for (const Categoria& c : categorias) {
        ids.insert(c.idCategoria);
    }
    // A product naming a category that is not held is dropped. The sinCategoria test comes first
    // because it also guards the dereference of an empty idCategoria.
    std::erase_if(productos, [&](const Producto& p) { return !sinCategoria(p) && !ids.contains(*p.idCategoria); });
    return productos;
}

std::optional<Deshacer> publicarProducto(Catalogo& catalogo, const QString& idProducto, bool publicado) {
    const auto i = indiceDe(catalogo.productos, idProducto, idProductoDe);
    if (!i) {
        return std::nullopt;
    }
    Deshacer d;
    // The old element is copied before the flag moves; after the next line it could no longer be
    // recovered.
    d.producto.emplace(*i, catalogo.productos[*i]);
    catalogo.productos[*i].publicadoB2c = publicado;
    return d;
}

std::optional<Deshacer> publicarCategoria(Catalogo& catalogo, const QString& idCategoria, bool publicado) {
    const auto i = indiceDe(catalogo.categorias, idCategoria, idCategoriaDe);
    if (!i) {
        return std::nullopt;
    }
    Deshacer d;
    d.categoria.emplace(*i, catalogo.categorias[*i]);
    // The whole product list is kept even when hiding, where the products do not change. When
    // publishing, products that were already visible and those that were hidden all end as true,
    // so only the copy can tell them apart on undo.
    d.productos = catalogo.productos;
    catalogo.categorias[*i].publicadoB2c = publicado;
    if (publicado) {
        for (Producto& p : catalogo.productos) {
            if (p.idCategoria == idCategoria) {
                p.publicadoB2c = true;
            }
        }
    }
    return d;
}

Deshacer publicarTodo(Catalogo& catalogo, bool publicado) {
    Deshacer d;
    d.categorias = catalogo.categorias;
    d.productos = catalogo.productos;
    for (Categoria& c : catalogo.categorias) {
        c.publicadoB2c = publicado;
    }
    for (Producto& p : catalogo.productos) {
        p.publicadoB2c = publicado;
    }
    return d;
}

// Only the category's own window moves; the windows of its products stay as they were.
std::optional<Deshacer> cambiarVentanaCategoria(Catalogo& catalogo, const QString& idCategoria, const Ventana& v) {
    const auto i = indiceDe(catalogo.categorias, idCategoria, idCategoriaDe);
    if (!i) {
        return std::nullopt;
    }
    Deshacer d;
    d.categoria.emplace(*i, catalogo.categorias[*i]);
    ponerVentana(catalogo.categorias[*i], v);
    return d;
}

std::optional<Deshacer> cambiarVentanaProducto(Catalogo& catalogo, const QString& idProducto, const Ventana& v) {
    const auto i = indiceDe(catalogo.productos, idProducto, idProductoDe);
    if (!i) {
        return std::nullopt;
    }
    Deshacer d;
    d.producto.emplace(*i, catalogo.productos[*i]);
    ponerVentana(catalogo.productos[*i], v);
    return d;
}

std::vector<Producto> productosDeCategoria(const Catalogo& catalogo, const std::optional<QString>& idCategoria) {
    std::vector<Producto> out;
    for (const Producto& p : catalogo.productos) {
        // Without an id, a product whose idCategoria is missing or is an empty string matches, the
        // same rule productosCargados uses to keep it.
        if (idCategoria ? p.idCategoria == *idCategoria : sinCategoria(p)) {
            out.push_back(p);
        }
    }
    return out;
}

} // namespace korvel::ui::visibilidad_b2c
