/*
 * Groups a flat product list under its categories for searching, and works out how ticking a
 * product or a category changes a selection. IndiceArbol builds the groups once, with lowercased
 * names, and filtrar answers a query with positions into them. The two toggle functions take the
 * current selection and return a changed copy, using seleccionadosDe and marcaCategoria to tell
 * whether a category is complete.
 */
#include "app/presentation/screens/precios_programados/arbol_seleccion_logica.h"

#include <QHash>

namespace korvel::ui {

// Products without a category, or with one that is not in the list, are left out of the index.
// _vacio looks at the input lists, so it is false even when every product was left out.
IndiceArbol::IndiceArbol(const std::vector<domain::Categoria>& categorias,
                         const std::vector<domain::Producto>& productos)
    : _vacio(categorias.empty() && productos.empty()) {
    QHash<QString, int> porId;
    _grupos.reserve(categorias.size());
    for (const domain::Categoria& c : categorias) {
        // Stores the group's position, which stays valid while the vector grows. If an id is
        // repeated, the later group replaces the earlier one here and receives the products.
        porId.insert(c.idCategoria, static_cast<int>(_grupos.size()));
        _grupos.push_back({c.idCategoria, c.nombre, c.nombre.toLower(), {}, {}});
    }
    for (const domain::Producto& p : productos) {
        if (!p.idCategoria) {
            continue;
        }
        const auto grupo = porId.constFind(*p.idCategoria);
        if (grupo == porId.cend()) {
            continue;
        }
        Grupo& g = _grupos[static_cast<std::size_t>(*grupo)];
        g.productos.push_back({p.id, p.nombre, p.nombre.toLower(), p.precioBase});
        // Kept in step with productos, so both lists have the same order and length.
        g.ids << p.id;
    }
}

// Returns one Vista per group at the same index, hidden groups included, so callers can pair the
// two by position. For a category "Bebidas" with "Agua" and "Refresco", "beb" matches the category
// and keeps both products, "agua" keeps only position 0, and "pan" hides the group.
std::vector<IndiceArbol::Vista> IndiceArbol::filtrar(const QString& consulta) const {
    const QString q = consulta.trimmed().toLower();
    std::vector<Vista> vistas(_grupos.size());
    for (std::size_t i = 0; i < _grupos.size(); ++i) {
        const Grupo& g = _grupos[i];
        Vista& v = vistas[i];
        // A blank query matches every category, so categories without products are visible then
        // too.
        const bool categoriaCoincide = q.isEmpty() || g.minusculas.contains(q);
        v.productos.reserve(g.productos.size());
        for (std::size_t j = 0; j < g.productos.size(); ++j) {
            if (categoriaCoincide || g.productos[j].minusculas.contains(q)) {
                v.productos.push_back(static_cast<int>(j));
            }
        }
        v.visible = categoriaCoincide || !v.productos.empty();
    }
    return vistas;
}

int seleccionadosDe(const QStringList& idsDeCategoria, const QSet<QString>& productosSeleccionados) {
    int k = 0;
    for (const QString& id : idsDeCategoria) {
        k += productosSeleccionados.contains(id) ? 1 : 0;
    }
    return k;
}

MarcaCategoria marcaCategoria(const QStringList& idsDeCategoria, const QSet<QString>& productosSeleccionados) {
    const int k = seleccionadosDe(idsDeCategoria, productosSeleccionados);
    // Without the isEmpty test a category with no products would compare 0 with 0 and count as
    // complete.
    if (!idsDeCategoria.isEmpty() && k == idsDeCategoria.size()) {
        return MarcaCategoria::completa;
    }
    return k > 0 ? MarcaCategoria::parcial : MarcaCategoria::ninguna;
}

QString lineaEstadoCategoria(MarcaCategoria marca, int seleccionados, int total) {
    switch (marca) {
    case MarcaCategoria::completa:
        return QStringLiteral("Marcada completa (%1 items)").arg(total);
    case MarcaCategoria::parcial:
        return QStringLiteral("Marcada parcial (%1 de %2 items)").arg(seleccionados).arg(total);
    case MarcaCategoria::ninguna:
        break;
    }
    return QStringLiteral("Desmarcada (0 de %1 items)").arg(total);
}

// Keeps the category's tick in line with its products. With products a and b and only a ticked,
// ticking b also adds the category; unticking a afterwards removes both a and the category and
// leaves b.
SeleccionArbol alternarProducto(const SeleccionArbol& seleccion, const QString& idProducto, const QString& idCategoria,
                                const QStringList& idsDeCategoria) {
    SeleccionArbol copia = seleccion;
    if (copia.idsProductos.contains(idProducto)) {
        copia.idsProductos.removeAll(idProducto);
        copia.idsCategorias.removeAll(idCategoria);
        return copia;
    }
    copia.idsProductos << idProducto;
    // Built after the product is appended, so the count includes it.
    const QSet<QString> marcados(copia.idsProductos.cbegin(), copia.idsProductos.cend());
    if (seleccionadosDe(idsDeCategoria, marcados) == idsDeCategoria.size() &&
        !copia.idsCategorias.contains(idCategoria)) {
        copia.idsCategorias << idCategoria;
    }
    return copia;
}

// A partly ticked category is completed first and cleared only by the next toggle. With a, b and c
// in the category and b ticked, the products become b, a, c; toggling again removes all three.
// Products of other categories stay as they were.
SeleccionArbol alternarCategoria(const SeleccionArbol& seleccion, const QString& idCategoria,
                                 const QStringList& idsDeCategoria) {
    SeleccionArbol copia = seleccion;
    const QSet<QString> marcados(copia.idsProductos.cbegin(), copia.idsProductos.cend());
    if (marcaCategoria(idsDeCategoria, marcados) == MarcaCategoria::completa) {
        copia.idsCategorias.removeAll(idCategoria);
        const QSet<QString> quitar(idsDeCategoria.cbegin(), idsDeCategoria.cend());
        copia.idsProductos.removeIf([&](const QString& id) { return quitar.contains(id); });
        return copia;
    }
    if (!copia.idsCategorias.contains(idCategoria)) {
        copia.idsCategorias << idCategoria;
    }
    for (const QString& id : idsDeCategoria) {
        // Ids that were already ticked are skipped, so they are not listed twice.
        if (!marcados.contains(id)) {
            copia.idsProductos << id;
        }
    }
    return copia;
}

} // namespace korvel::ui
