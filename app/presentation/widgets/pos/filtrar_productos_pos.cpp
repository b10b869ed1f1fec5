/*
 * Decides which products and category chips the selling grid offers and what tapping a chip does.
 * The functions keep no state: they read the catalogue provider and an optional operator
 * restriction built by catalogoRestringidoDe. Products and chips need the same restriction to
 * agree with each other. accionDeChip answers with the same filter keys that filtrarProductosPos
 * compares against.
 */
#include "app/presentation/widgets/pos/filtrar_productos_pos.h"

#include "app/presentation/providers/catalogo_provider.h"

#include <QSet>

#include <algorithm>

namespace korvel::ui {

// No value means no restriction. A value with two empty lists is different: dentroDelCatalogo then
// rejects every product.
std::optional<CatalogoRestringido> catalogoRestringidoDe(const std::optional<domain::Empleado>& operador) {
    if (!operador || !operador->tieneCatalogoPersonalizado()) {
        return std::nullopt;
    }
    return CatalogoRestringido{operador->productosCatalogoPersonalizado(), operador->categoriasCatalogoPersonalizado()};
}

namespace {

QString categoriaDe(const domain::Producto& p) {
    return p.idCategoria.value_or(QString());
}

bool dentroDelCatalogo(const domain::Producto& p, const std::optional<CatalogoRestringido>& r) {
    if (!r) {
        return true;
    }
    if (r->productos.contains(p.id)) {
        return true;
    }
    // With productos {A} and categorias {X}, a product B of X is left out; were productos empty, B
    // would show.
    return r->productos.isEmpty() && r->categorias.contains(categoriaDe(p));
}

} // namespace

// The pointers lead into the list productos() gives, so they must not be kept once that list
// changes.
std::vector<const domain::Producto*> filtrarProductosPos(const CatalogoProvider& catalogo,
                                                         const std::optional<CatalogoRestringido>& restringido) {
    const auto& productos = catalogo.productos();
    const CatalogoProvider::CategoriasActivas activas = catalogo.categoriasActivasParaFiltrar();
    const auto disponible = [&](const domain::Producto& p) {
        return p.activo && activas.contiene(p.idCategoria) && dentroDelCatalogo(p, restringido);
    };
    std::vector<const domain::Producto*> out;
    const QString& query = catalogo.queryBusqueda();
    if (!query.trimmed().isEmpty()) {
        // The index was prepared once per catalogue load: a keystroke only scans it, and only its matches (in
        // catalogue order) are looked at here.
        const std::vector<int> posiciones = catalogo.indiceBusqueda().buscar(query);
        out.reserve(posiciones.size());
        for (const int posicion : posiciones) {
            // Positions outside the current product list are skipped instead of being read out of
            // bounds.
            if (posicion >= 0 && static_cast<size_t>(posicion) < productos.size()) {
                const domain::Producto& p = productos[static_cast<size_t>(posicion)];
                if (disponible(p)) {
                    out.push_back(&p);
                }
            }
        }
        return out;
    }
    const std::optional<QString> filtro = catalogo.filtroPOS();
    QSet<QString> idsCategorias;
    // Known ids are collected only for this filter, and from categorias() instead of the active
    // ones. A product whose category id is not among them counts as uncategorised, just like one
    // with no id.
    if (filtro == CatalogoProvider::kSinCategoria) {
        for (const auto& c : catalogo.categorias()) {
            idsCategorias.insert(c.idCategoria);
        }
    }
    out.reserve(productos.size());
    for (const domain::Producto& p : productos) {
        if (!disponible(p)) {
            continue;
        }
        if (!filtro || *filtro == CatalogoProvider::kTop) {
            out.push_back(&p);
        } else if (*filtro == CatalogoProvider::kFavoritos) {
            if (catalogo.esFavorito(p.id)) {
                out.push_back(&p);
            }
        } else if (*filtro == CatalogoProvider::kSinCategoria) {
            const QString categoria = categoriaDe(p);
            if (categoria.isEmpty() || !idsCategorias.contains(categoria)) {
                out.push_back(&p);
            }
        } else if (categoriaDe(p) == *filtro) {
            out.push_back(&p);
        }
    }
    return out;
}

std::vector<domain::Categoria> categoriasParaChips(const CatalogoProvider& catalogo,
                                                   const std::optional<CatalogoRestringido>& restringido) {
    std::vector<domain::Categoria> activas = catalogo.categoriasActivas();
    if (!restringido) {
        return activas;
    }
    QSet<QString> conProductoListado;
    // Categories reached through listed products get a chip too; otherwise a product listed from
    // category X could show in the grid with no chip leading to it.
    if (!restringido->productos.isEmpty()) {
        for (const auto& p : catalogo.productos()) {
            if (restringido->productos.contains(p.id)) {
                conProductoListado.insert(categoriaDe(p));
            }
        }
    }
    std::vector<domain::Categoria> out;
    for (auto& c : activas) {
        if (restringido->categorias.contains(c.idCategoria) || conProductoListado.contains(c.idCategoria)) {
            out.push_back(std::move(c));
        }
    }
    return out;
}

// A second tap on the active category clears the filter: "X" with "X" active gives no filter and
// kTop as scroll key, while "X" with "Y" active gives "X" for both. Favourites do not toggle, and
// a tap without a key clears like kTop.
AccionChip accionDeChip(const std::optional<QString>& tocado, const std::optional<QString>& filtroActual) {
    if (tocado == CatalogoProvider::kFavoritos) {
        return {CatalogoProvider::kFavoritos, CatalogoProvider::kFavoritos};
    }
    if (tocado && *tocado != CatalogoProvider::kTop && tocado != filtroActual) {
        return {*tocado, *tocado};
    }
    return {std::nullopt, CatalogoProvider::kTop};
}

} // namespace korvel::ui
