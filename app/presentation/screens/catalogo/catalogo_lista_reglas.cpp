/*
 * Works out what the catalogue list shows: the counts, the category cards, the category to select,
 * the product rows and their texts. The functions keep no state and work from the lists and the
 * Vista they are given. posicionesCategoria runs first, turning each product's category id into an
 * index, and the card, selection and row functions take that result. It runs parallel to the
 * product list, so it has to be computed again when products or categories change or move. Results
 * that are indexes hold only for the same lists.
 */
#include "app/presentation/screens/catalogo/catalogo_lista_reglas.h"

#include "app/core/utils/formatters.h"
#include "app/presentation/providers/catalogo_provider.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace korvel::ui::catalogo_lista {

ConteosTipo contarPorTipo(const std::vector<domain::Producto>& productos, bool soloActivos) {
    ConteosTipo c;
    for (const auto& p : productos) {
        if (soloActivos && !p.activo) {
            continue;
        }
        ++c.todos;
        if (p.tipoProducto == kFisico) {
            ++c.productos;
        } else if (p.tipoProducto == kServicio) {
            ++c.servicios;
        }
    }
    return c;
}

// kTodos accepts any type, even an unknown one, but does not lift the active filter.
bool coincideTipo(const domain::Producto& producto, const QString& tipo, bool soloActivos) {
    if (soloActivos && !producto.activo) {
        return false;
    }
    return tipo == kTodos || producto.tipoProducto == tipo;
}

// Gives one entry per product, in the same order: the category's index, or -1 if the id is
// missing, empty or not in the list. With categories A and B, products in B, B, none and Z give 1,
// 1, -1, -1. If two categories share an id, the later one wins, because insert replaces the
// earlier value.
std::vector<int> posicionesCategoria(const std::vector<domain::Categoria>& categorias,
                                     const std::vector<domain::Producto>& productos) {
    QHash<QString, int> porId;
    porId.reserve(static_cast<qsizetype>(categorias.size()));
    for (std::size_t i = 0; i < categorias.size(); ++i) {
        porId.insert(categorias[i].idCategoria, static_cast<int>(i));
    }
    std::vector<int> posiciones;
    posiciones.reserve(productos.size());
    // Products of one category come in runs: the last answer is checked before hashing again.
    const QString* ultimo = nullptr;
    int ultimaPosicion = -1;
    for (const auto& p : productos) {
        if (!p.idCategoria || p.idCategoria->isEmpty()) {
            posiciones.push_back(-1);
            continue;
        }
        // ultimo points at an id inside productos, which does not change during the loop. Products
        // without a category skip this step, so a run they interrupt goes on without a new lookup.
        // An unknown id is remembered as -1 in the same way.
        if (ultimo == nullptr || *ultimo != *p.idCategoria) {
            ultimo = &*p.idCategoria;
            ultimaPosicion = porId.value(*p.idCategoria, -1);
        }
        posiciones.push_back(ultimaPosicion);
    }
    return posiciones;
}

// Returns index and count pairs in category order, with index -1 last for products without a known
// category. Each position must be below categorias.size(), since it is used as an index unchecked.
std::vector<TarjetaCategoria> tarjetasCategorias(const std::vector<domain::Categoria>& categorias,
                                                 const std::vector<domain::Producto>& productos,
                                                 const std::vector<int>& posiciones, const QString& tipo,
                                                 bool soloActivos) {
    std::vector<int> conteos(categorias.size(), 0);
    // Matching the kind alone (a category with any product of the kind is visible, active or not).
    std::vector<bool> conTipo(categorias.size(), false);
    int sinCategoria = 0;
    // Stops at the shorter list, so products without a position are left out rather than read past
    // the end.
    for (std::size_t i = 0; i < productos.size() && i < posiciones.size(); ++i) {
        const auto& p = productos[i];
        const bool delTipo = tipo == kTodos || p.tipoProducto == tipo;
        if (!delTipo) {
            continue;
        }
        const int pos = posiciones[i];
        if (pos >= 0) {
            conTipo[static_cast<std::size_t>(pos)] = true;
        }
        // This test has to come after conTipo is set. A category whose only services are inactive
        // thus keeps its card under kServicio, with a count of 0.
        if (soloActivos && !p.activo) {
            continue;
        }
        if (pos >= 0) {
            ++conteos[static_cast<std::size_t>(pos)];
        } else {
            ++sinCategoria;
        }
    }
    std::vector<TarjetaCategoria> tarjetas;
    tarjetas.reserve(categorias.size() + 1);
    for (std::size_t i = 0; i < categorias.size(); ++i) {
        const auto& c = categorias[i];
        // The products of a category dropped here are not moved to the card for uncategorised
        // ones; they appear in no count.
        if (soloActivos && !c.activo) {
            continue;
        }
        // A category without products of the chosen type still gets a card if its own type
        // matches, so a new, empty category can be seen.
        if (tipo != kTodos && !conTipo[i] && c.tipoProducto != tipo) {
            continue;
        }
        tarjetas.push_back({static_cast<int>(i), conteos[i]});
    }
    // This card exists only when it has something to count, unlike the category cards, which may
    // show 0.
    if (sinCategoria > 0) {
        tarjetas.push_back({-1, sinCategoria});
    }
    return tarjetas;
}

QString textoSinCategorias(const QString& tipo) {
    if (tipo == kServicio) {
        return QStringLiteral("No hay categorías de servicios todavía");
    }
    if (tipo == kFisico) {
        return QStringLiteral("No hay categorías de productos todavía");
    }
    return QStringLiteral("No hay categorías creadas todavía");
}

// Returns the category to select instead of the current one, or nullopt when there is nothing to
// change or nothing to offer. With A physical and B a service, both holding only their own type,
// asking for services with A selected gives B; with B selected it gives nullopt. Whether a
// category is active plays no part.
std::optional<QString> seleccionAutomatica(const std::vector<domain::Categoria>& categorias,
                                           const std::vector<domain::Producto>& productos,
                                           const std::vector<int>& posiciones, const QString& tipo,
                                           const std::optional<QString>& seleccion) {
    if (categorias.empty() || seleccion == CatalogoProvider::kSinCategoria) {
        return std::nullopt;
    }
    // Under kTodos all categories start visible and the block below is skipped.
    std::vector<bool> visible(categorias.size(), tipo == kTodos);
    if (tipo != kTodos) {
        for (std::size_t i = 0; i < categorias.size(); ++i) {
            visible[i] = categorias[i].tipoProducto == tipo;
        }
        for (std::size_t i = 0; i < productos.size() && i < posiciones.size(); ++i) {
            if (posiciones[i] >= 0 && productos[i].tipoProducto == tipo) {
                visible[static_cast<std::size_t>(posiciones[i])] = true;
            }
        }
    }
    std::optional<QString> primera;
    for (std::size_t i = 0; i < categorias.size(); ++i) {
        if (!visible[i]) {
            continue;
        }
        // The loop does not stop at the first visible category, because the current selection may
        // come later and must then be kept.
        if (seleccion && categorias[i].idCategoria == *seleccion) {
            return std::nullopt;
        }
        if (!primera) {
            primera = categorias[i].idCategoria;
        }
    }
    return primera;
}

// A search of only blanks does not count as one, so the view stays on its category.
bool buscando(const Vista& vista) {
    return !vista.busqueda.trimmed().isEmpty();
}

// Returns indexes into catalogo.productos(). A search covers all categories, ignoring the selected
// one, and keeps the order buscar gives; otherwise the rows follow the catalogue's order.
std::vector<int> productosDeVista(const CatalogoProvider& catalogo, const std::vector<int>& posiciones,
                                  const Vista& vista) {
    const auto& productos = catalogo.productos();
    std::vector<int> salida;
    if (buscando(vista)) {
        const auto encontrados = catalogo.buscar(vista.busqueda);
        salida.reserve(encontrados.size());
        const domain::Producto* base = productos.data();
        for (const auto* p : encontrados) {
            if (coincideTipo(*p, vista.tipo, vista.soloActivos)) {
                // Turns the pointer back into an index, which is valid only if buscar returns
                // pointers into the very vector that productos() refers to.
                salida.push_back(static_cast<int>(p - base));
            }
        }
        return salida;
    }
    const bool sinCategoria = vista.categoria == CatalogoProvider::kSinCategoria;
    int posicion = -2; // no selected category: everything
    if (vista.categoria && !sinCategoria) {
        const auto& categorias = catalogo.categorias();
        const auto it = std::find_if(categorias.begin(), categorias.end(),
                                     [&](const domain::Categoria& c) { return c.idCategoria == *vista.categoria; });
        // A category that is not loaded holds nothing.
        posicion = it != categorias.end() ? static_cast<int>(it - categorias.begin()) : -3;
    } else if (sinCategoria) {
        // The same -1 that posicionesCategoria assigns, so products whose category id is unknown
        // are listed here as well.
        posicion = -1;
    }
    for (std::size_t i = 0; i < productos.size() && i < posiciones.size(); ++i) {
        // No product has position -3, so a category that is not loaded gives an empty list, while
        // -2 switches this test off.
        if (posicion != -2 && posiciones[i] != posicion) {
            continue;
        }
        if (coincideTipo(productos[i], vista.tipo, vista.soloActivos)) {
            salida.push_back(static_cast<int>(i));
        }
    }
    return salida;
}

// A search comes before the category here, as in productosDeVista, so the title matches the rows.
// The fallback also covers an id for which no name is found.
QString tituloProductos(const CatalogoProvider& catalogo, const Vista& vista) {
    if (buscando(vista)) {
        return QStringLiteral("Resultados para \"%1\"").arg(vista.busqueda.trimmed());
    }
    if (vista.categoria == CatalogoProvider::kSinCategoria) {
        return QStringLiteral("Sin categoría");
    }
    return catalogo.getNombreCategoria(vista.categoria).value_or(QStringLiteral("Todos los ítems"));
}

QString lineaConteo(int cuantos, bool edicionRapida) {
    return QString::number(cuantos) + (edicionRapida ? QStringLiteral(" ítem(s) · Edición rápida de precios activa")
                                                     : QStringLiteral(" ítem(s) en esta vista"));
}

QString textoSinProductos(const Vista& vista) {
    if (buscando(vista)) {
        return QStringLiteral("Sin resultados para \"%1\"").arg(vista.busqueda.trimmed());
    }
    return QStringLiteral("No hay productos o servicios aquí todavía");
}

QString textoAgregar(const CatalogoProvider& catalogo, const Vista& vista) {
    if (!buscando(vista) && vista.categoria != CatalogoProvider::kSinCategoria) {
        if (const auto nombre = catalogo.getNombreCategoria(vista.categoria)) {
            return QStringLiteral("Agregar producto o servicio en ") + *nombre;
        }
    }
    return QStringLiteral("Agregar nuevo producto o servicio");
}

// kSinCategoria only marks a view, so it must not reach a new product as if it were a category id.
std::optional<QString> categoriaParaNuevo(const Vista& vista) {
    if (!vista.categoria || *vista.categoria == CatalogoProvider::kSinCategoria) {
        return std::nullopt;
    }
    return vista.categoria;
}

// Compares exactly, case included, after trimming both sides. A variant's code returns the product
// that holds it, and with repeated codes the first product wins. The pointer goes into productos
// and is good only until that vector changes.
const domain::Producto* productoPorCodigo(const std::vector<domain::Producto>& productos, const QString& codigo) {
    const QString buscado = codigo.trimmed();
    // Without this, an empty code would match the first product or variant whose sku is blank.
    if (buscado.isEmpty()) {
        return nullptr;
    }
    for (const auto& p : productos) {
        if (p.sku && p.sku->trimmed() == buscado) {
            return &p;
        }
        for (const auto& v : p.variantes) {
            if (v.sku && v.sku->trimmed() == buscado) {
                return &p;
            }
        }
    }
    return nullptr;
}

// Once there are variants, precioBase is ignored. Variants at 80, 50 and 65 show the range from 50
// to 80, and equal prices show a single amount.
QString precioMostrado(const domain::Producto& producto) {
    if (producto.variantes.empty()) {
        return core::formatMetaMoney(producto.precioBase);
    }
    // The empty case has returned above; on an empty list both iterators would be the end and
    // could not be read.
    const auto [menor, mayor] = std::minmax_element(
        producto.variantes.begin(), producto.variantes.end(),
        [](const domain::ProductoVariante& a, const domain::ProductoVariante& b) { return a.precio < b.precio; });
    if (menor->precio != mayor->precio) {
        return core::formatMetaMoney(menor->precio) + QStringLiteral(" - ") + core::formatMetaMoney(mayor->precio);
    }
    return core::formatMetaMoney(menor->precio);
}

// With stock control on, 1 to 5 are low, while 0 and 6 are not.
bool stockBajo(const domain::Producto& producto) {
    return producto.controlarStock && producto.enStock > 0 && producto.enStock <= 5;
}

// A service shows how many customisation groups it has in place of stock. A product in "Bebidas"
// with 3 controlled units gives "Bebidas · Stock: 3 · bajo". Without stock control the number
// still shows, but not the warning.
QString subtituloFila(const domain::Producto& producto, const QString& categoria) {
    if (producto.esServicio()) {
        return categoria + QStringLiteral(" · ") + QString::number(producto.gruposPersonalizacion.size()) +
               QStringLiteral(" mod(s)");
    }
    // Rounds to the nearest whole number, halves away from zero, so 2.5 shows as 3. The low test
    // uses the unrounded value.
    QString texto = categoria + QStringLiteral(" · Stock: ") + QString::number(std::llround(producto.enStock));
    if (stockBajo(producto)) {
        texto += QStringLiteral(" · bajo");
    }
    return texto;
}

// Only 1 takes the singular; 0 gives "0 ítems".
QString items(int cuantos) {
    return QString::number(cuantos) + (cuantos == 1 ? QStringLiteral(" ítem") : QStringLiteral(" ítems"));
}

} // namespace korvel::ui::catalogo_lista
