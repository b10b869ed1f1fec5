/*
 * Works out which products a kitchen station takes and changes that choice, with no widgets
 * involved. Two questions carry it: whether the form's filter takes a product, and whether another
 * station already covers it; together they decide the warnings, the chips and the group counts.
 * The functions that change something touch only the Filtro passed in, so the caller has to
 * compute groups and index lists again afterwards. Those lists hold positions in
 * Catalogo::listados and go stale when the catalogue is replaced.
 */
#include "app/presentation/screens/settings/cocinas/cocina_filtro_estado.h"

#include "app/domain/services/cobertura_cocina_helper.h"
#include "app/domain/services/kds_filtro.h"

#include <QSet>

namespace korvel::ui::cocina_filtro {

using domain::CoberturaCocinaHelper;
using domain::EstacionCocina;
using domain::Producto;

namespace {

// A missing id and an empty one count alike; once this is false, idCategoria can be dereferenced.
bool sinIdCategoria(const Producto& p) {
    return !p.idCategoria || p.idCategoria->isEmpty();
}

// Keeps ids single, so that one removeOne is enough to take them out again.
void agregarSiFalta(QStringList& lista, const QString& valor) {
    if (!lista.contains(valor)) {
        lista << valor;
    }
}

// Saved stations go through the same helper as the form's filter in seleccionado, so both are
// judged by one rule.
bool tomaLaEstacion(const EstacionCocina& e, const Producto& p) {
    return CoberturaCocinaHelper::productoCoincideConFiltro(e.categorias, p.idCategoria, p.id, e.productos,
                                                            e.todoElMenu);
}

// A station marked as having a printer needs at least one active printer; the display flag does
// not make up for it. The flag decides only for stations without a printer.
bool puedeEntregar(const Catalogo& c, const EstacionCocina& e) {
    return e.tieneImpresora ? !e.impresorasActivas().empty() : c.pantallaSinImpresoraCuenta;
}

// Text of spaces only becomes nullopt, which the product row shows as the default text.
std::optional<QString> textoRecortado(const std::optional<QString>& texto) {
    if (!texto) {
        return std::nullopt;
    }
    const QString t = texto->trimmed();
    return t.isEmpty() ? std::nullopt : std::optional(t);
}

// Every listed product, explicitly, with its categories: what a whole-menu station prepares today.
void expandirTodo(Filtro& filtro, const Catalogo& c) {
    filtro.productos.clear();
    filtro.categorias.clear();
    for (const Producto& p : c.listados) {
        filtro.productos << p.id;
        // Many products share a category, so only the category is checked for repeats.
        agregarSiFalta(filtro.categorias, sinIdCategoria(p) ? domain::kSinCategoria : *p.idCategoria);
    }
}

} // namespace

bool seleccionado(const Filtro& filtro, const Producto& producto) {
    return CoberturaCocinaHelper::productoCoincideConFiltro(filtro.categorias, producto.idCategoria, producto.id,
                                                            filtro.productos, filtro.todoElMenu);
}

// The switch alone is enough here; unlike puedeEntregar, no list of printers is looked at.
bool entrega(const Catalogo& c, bool interruptorImpresora) {
    return interruptorImpresora || c.pantallaSinImpresoraCuenta;
}

// The result points into `c.otras`, so it must not outlive the catalogue or a change to that
// vector. Null means no other station covers the product.
const EstacionCocina* otraQueCubre(const Catalogo& c, const Producto& producto) {
    for (const EstacionCocina& e : c.otras) {
        // `otras` may include the edited station in its saved state; the form's Filtro speaks for
        // it instead. Without idEditada no station is left out for this reason.
        if ((c.idEditada && e.id == *c.idEditada) || !e.activa) {
            continue;
        }
        if (puedeEntregar(c, e) && tomaLaEstacion(e, producto)) {
            return &e;
        }
    }
    return nullptr;
}

// Another station's coverage settles it first, whatever the form says. Otherwise the form must
// both deliver and select: a selected product still lacks a ticket when the switch is off and
// displays do not count.
bool sinImprimir(const Catalogo& c, const Filtro& filtro, bool interruptorImpresora, const Producto& producto) {
    if (otraQueCubre(c, producto) != nullptr) {
        return false;
    }
    return !(entrega(c, interruptorImpresora) && seleccionado(filtro, producto));
}

// Applies the same conditions as sinImprimir, so the result is empty exactly when that one is
// true. The edited station comes first, then the others in catalogue order.
std::vector<Marca> marcas(const Catalogo& c, const Filtro& filtro, bool interruptorImpresora,
                          const QString& nombreEstacion, const Producto& producto) {
    std::vector<Marca> out;
    if (entrega(c, interruptorImpresora) && seleccionado(filtro, producto)) {
        const QString nombre = nombreEstacion.trimmed();
        out.push_back({true, nombre.isEmpty() ? QStringLiteral("Esta cocina") : nombre,
                       textoRecortado(filtro.textos.contains(producto.id)
                                          ? std::optional<QString>(filtro.textos.value(producto.id))
                                          : std::nullopt)});
    }
    for (const EstacionCocina& e : c.otras) {
        if ((c.idEditada && e.id == *c.idEditada) || !e.activa || !puedeEntregar(c, e) ||
            !tomaLaEstacion(e, producto)) {
            continue;
        }
        out.push_back({false, e.nombre, textoRecortado(e.textoComanda(producto.id))});
    }
    return out;
}

// Sorts product indexes into buckets, then walks the active categories to put the groups in order,
// since a QHash has none.
std::vector<Grupo> agrupar(const Catalogo& c, const Filtro& filtro, bool interruptorImpresora, const QString& query) {
    QHash<QString, std::vector<int>> porCategoria;
    std::vector<int> sueltos;
    for (int i = 0; i < static_cast<int>(c.listados.size()); ++i) {
        const Producto& p = c.listados[static_cast<std::size_t>(i)];
        if (!query.isEmpty() && !p.nombre.toLower().contains(query)) {
            continue;
        }
        // A category id that was never loaded has no name to show, so its products join those
        // without a category.
        if (sinIdCategoria(p) || !c.nombresCategorias.contains(*p.idCategoria)) {
            sueltos.push_back(i);
        } else {
            porCategoria[*p.idCategoria].push_back(i);
        }
    }
    // Counts cover only the products in the group, so a search matching 2 of 10 gives counts out
    // of 2.
    const auto contar = [&](Grupo& g) {
        for (int i : g.productos) {
            const Producto& p = c.listados[static_cast<std::size_t>(i)];
            if (seleccionado(filtro, p)) {
                ++g.seleccionados;
            }
            if (sinImprimir(c, filtro, interruptorImpresora, p)) {
                ++g.sinComanda;
            }
        }
    };
    std::vector<Grupo> grupos;
    for (const domain::Categoria& categoria : c.activas) {
        const auto it = porCategoria.constFind(categoria.idCategoria);
        if (it == porCategoria.cend() || it->empty()) {
            continue;
        }
        Grupo g{categoria, *it, 0, 0};
        contar(g);
        grupos.push_back(std::move(g));
    }
    // The placeholder group comes last, and only if it has products to show.
    if (!sueltos.empty()) {
        domain::Categoria sin;
        sin.idCategoria = domain::kSinCategoria;
        sin.nombre = QStringLiteral("Sin categoría");
        Grupo g{sin, std::move(sueltos), 0, 0};
        contar(g);
        grupos.push_back(std::move(g));
    }
    return grupos;
}

// Looks through the whole catalogue regardless of any search.
std::vector<int> sinComanda(const Catalogo& c, const Filtro& filtro, bool interruptorImpresora) {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(c.listados.size()); ++i) {
        if (sinImprimir(c, filtro, interruptorImpresora, c.listados[static_cast<std::size_t>(i)])) {
            out.push_back(i);
        }
    }
    return out;
}

QString subtituloTodoElMenu(const Catalogo& c, const Filtro& filtro, bool catalogoCargado) {
    if (filtro.todoElMenu) {
        return QStringLiteral("Esta cocina preparará todo el menú (incluidos platillos futuros).");
    }
    // Until the catalogue is loaded every stored id counts as current, or all of them would be
    // announced as old. With 12 ids of which 10 are listed, this gives 10 current and 2 old.
    qsizetype vigentes = filtro.productos.size();
    if (catalogoCargado) {
        QSet<QString> ids;
        for (const Producto& p : c.listados) {
            ids.insert(p.id);
        }
        vigentes = std::count_if(filtro.productos.begin(), filtro.productos.end(),
                                 [&](const QString& id) { return ids.contains(id); });
    }
    const qsizetype anteriores = filtro.productos.size() - vigentes;
    if (anteriores < 1) {
        return QStringLiteral("Filtro específico: %1 productos seleccionados.").arg(vigentes);
    }
    return QStringLiteral("Filtro específico: %1 productos vigentes (%2 de catálogo anterior se limpiarán al guardar).")
        .arg(vigentes)
        .arg(anteriores);
}

QString avisoSinComanda(const Catalogo& c, const std::vector<int>& sin) {
    QStringList nombres;
    for (int i : sin) {
        const Producto& p = c.listados[static_cast<std::size_t>(i)];
        // Products without a category, or with one that has no loaded name, count in the total but
        // add no name.
        if (sinIdCategoria(p)) {
            continue;
        }
        const QString nombre = c.nombresCategorias.value(*p.idCategoria);
        if (!nombre.isEmpty() && !nombres.contains(nombre)) {
            nombres << nombre;
        }
    }
    QString parte;
    if (!nombres.isEmpty()) {
        // With names A, B and C the part reads " (A, B...)"; with two there are no dots.
        parte = QStringLiteral(" (") + nombres.mid(0, 2).join(QStringLiteral(", ")) +
                (nombres.size() >= 3 ? QStringLiteral("...") : QString()) + u')';
    }
    return QString::number(sin.size()) + QStringLiteral(" producto(s) sin comanda") + parte;
}

void cambiarTodoElMenu(Filtro& filtro, const Catalogo& c, bool valor) {
    filtro.todoElMenu = valor;
    // Both lists are emptied in either direction, so switching off does not bring back an earlier
    // choice. The custom texts stay.
    filtro.categorias.clear();
    filtro.productos.clear();
    if (!valor) {
        return;
    }
    QSet<QString> activas;
    for (const domain::Categoria& cat : c.activas) {
        filtro.categorias << cat.idCategoria;
        activas.insert(cat.idCategoria);
    }
    bool haySueltos = false;
    for (const Producto& p : c.listados) {
        filtro.productos << p.id;
        // Also true for a category outside the active ones, not just for a missing id.
        haySueltos = haySueltos || sinIdCategoria(p) || !activas.contains(*p.idCategoria);
    }
    if (haySueltos) {
        filtro.categorias << domain::kSinCategoria;
    }
}

void cambiarCategoria(Filtro& filtro, const Catalogo& c, const Grupo& grupo, bool valor) {
    // Under the whole-menu flag the lists need not name everything, so they are written out first;
    // then removing one group leaves the rest chosen.
    if (filtro.todoElMenu && !valor) {
        expandirTodo(filtro, c);
    }
    filtro.todoElMenu = false;
    const QString& id = grupo.categoria.idCategoria;
    if (valor) {
        agregarSiFalta(filtro.categorias, id);
        // Only the products in `grupo` are added; under a search these are just the matches.
        for (int i : grupo.productos) {
            agregarSiFalta(filtro.productos, c.listados[static_cast<std::size_t>(i)].id);
        }
    } else {
        filtro.categorias.removeOne(id);
        for (int i : grupo.productos) {
            filtro.productos.removeOne(c.listados[static_cast<std::size_t>(i)].id);
        }
    }
}

void cambiarProducto(Filtro& filtro, const Catalogo& c, const Grupo& grupo, int indice, bool valor) {
    if (filtro.todoElMenu && !valor) {
        expandirTodo(filtro, c);
    } else if (!filtro.todoElMenu && filtro.productos.isEmpty() && !filtro.categorias.isEmpty() && !valor) {
        // A categories-only filter first becomes the products it took, or the rest of them would drop out.
        filtro.productos = productosQueToma(c, filtro.categorias, {}, false);
    }
    filtro.todoElMenu = false;
    const QString& id = c.listados[static_cast<std::size_t>(indice)].id;
    // Taken from the group rather than the product, so a product without a category brings in the
    // placeholder id.
    const QString& idCategoria = grupo.categoria.idCategoria;
    if (valor) {
        agregarSiFalta(filtro.productos, id);
        if (!idCategoria.isEmpty()) {
            agregarSiFalta(filtro.categorias, idCategoria);
        }
        return;
    }
    filtro.productos.removeOne(id);
    // The category stays while another product of the group is chosen: in a group of three,
    // removing one keeps it and removing the last drops it.
    const bool quedaAlguno = std::any_of(grupo.productos.begin(), grupo.productos.end(), [&](int i) {
        return filtro.productos.contains(c.listados[static_cast<std::size_t>(i)].id);
    });
    if (!quedaAlguno) {
        filtro.categorias.removeOne(idCategoria);
    }
}

// Only adds to the lists; nothing already chosen is taken out.
void asignarSinImprimir(Filtro& filtro, const Catalogo& c, const std::vector<int>& indices) {
    filtro.todoElMenu = false;
    for (int i : indices) {
        const Producto& p = c.listados[static_cast<std::size_t>(i)];
        agregarSiFalta(filtro.productos, p.id);
        agregarSiFalta(filtro.categorias, sinIdCategoria(p) ? domain::kSinCategoria : *p.idCategoria);
    }
}

// Walks the listed products, so ids no longer in the catalogue fall away and the result follows
// catalogue order.
QStringList productosQueToma(const Catalogo& c, const QStringList& categorias, const QStringList& productos,
                             bool todoElMenu) {
    QStringList out;
    for (const Producto& p : c.listados) {
        if (CoberturaCocinaHelper::productoCoincideConFiltro(categorias, p.idCategoria, p.id, productos, todoElMenu)) {
            out << p.id;
        }
    }
    return out;
}

} // namespace korvel::ui::cocina_filtro
