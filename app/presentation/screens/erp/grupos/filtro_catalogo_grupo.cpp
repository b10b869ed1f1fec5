/*
 * Keeps the selection behind the catalogue filter of a group, apart from any widget. An index
 * turns the catalogue into sections that refer to products by position, and the filter stores the
 * chosen ids, so it outlives an index that is rebuilt. The methods that take section or product
 * positions need the index those positions came from, and they don't check the range.
 */
#include "app/presentation/screens/erp/grupos/filtro_catalogo_grupo.h"

#include "app/presentation/screens/erp/grupos/reglas_grupos.h"

namespace korvel::ui::erp {

IndiceCatalogoGrupo IndiceCatalogoGrupo::desde(const std::vector<domain::Categoria>& categorias,
                                               const std::vector<domain::Producto>& productos) {
    IndiceCatalogoGrupo indice;
    indice.secciones.reserve(categorias.size());
    QHash<QString, int> porId;
    porId.reserve(static_cast<qsizetype>(categorias.size()));
    for (const auto& c : categorias) {
        // Maps the category to its place in `secciones`, taken before the push so that it is the
        // index of the new entry.
        porId.insert(c.idCategoria, static_cast<int>(indice.secciones.size()));
        indice.secciones.push_back({c.idCategoria, c.nombre, {}});
    }
    indice.productos.reserve(productos.size());
    for (const auto& p : productos) {
        const int posicion = static_cast<int>(indice.productos.size());
        indice.productos.push_back({p.id, p.nombre});
        if (p.idCategoria) {
            if (const auto it = porId.constFind(*p.idCategoria); it != porId.cend()) {
                indice.secciones[static_cast<std::size_t>(*it)].productos.push_back(posicion);
            }
        }
    }
    return indice;
}

ListaIds::ListaIds(const QStringList& ids) {
    for (const QString& id : ids) {
        anadir(id);
    }
}

// The set answers membership and the list keeps the order, so both must change together. Adding an
// id again leaves it at its first position.
void ListaIds::anadir(const QString& id) {
    if (!_conjunto.contains(id)) {
        _conjunto.insert(id);
        _orden.append(id);
    }
}

void ListaIds::quitar(const QString& id) {
    if (_conjunto.remove(id)) {
        _orden.removeOne(id);
    }
}

void ListaIds::quitarVarios(const QSet<QString>& ids) {
    bool alguno = false;
    for (const QString& id : ids) {
        // `remove` stands before the `||` so that it runs for each id; the other way round, the
        // first hit would stop further removals from the set.
        alguno = _conjunto.remove(id) || alguno;
    }
    if (alguno) {
        _orden.removeIf([&ids](const QString& id) { return ids.contains(id); });
    }
}

void ListaIds::vaciar() {
    _orden.clear();
    _conjunto.clear();
}

FiltroCatalogoGrupo::FiltroCatalogoGrupo(const domain::GrupoNegocio& grupo)
    : _cubreTodo(!grupo.filtroCatalogo || grupo.todoElCatalogo()) {
    // Takes over the ids stored in the group. Defaults that need the catalogue wait for
    // `aplicarPredeterminados`, since no index is available here.
    const SeleccionCatalogo inicial = seleccionCatalogoInicial(grupo);
    _categorias = ListaIds(inicial.categorias);
    _productos = ListaIds(inicial.productos);
}

void FiltroCatalogoGrupo::aplicarPredeterminados(const IndiceCatalogoGrupo& indice) {
    if (_predeterminadosAplicados) {
        return;
    }
    // Set before the check, so a later catalogue refresh can't reselect what the user has switched
    // off in the meantime.
    _predeterminadosAplicados = true;
    if (_cubreTodo) {
        seleccionarTodo(indice, true);
    }
}

bool FiltroCatalogoGrupo::todoSeleccionado(const IndiceCatalogoGrupo& indice) const {
    if (indice.productos.empty()) {
        return false;
    }
    for (const auto& p : indice.productos) {
        if (!_productos.contiene(p.id)) {
            return false;
        }
    }
    return true;
}

// Clears in both cases, so selecting all also drops stored ids the catalogue no longer has and
// puts the rest in catalogue order.
void FiltroCatalogoGrupo::seleccionarTodo(const IndiceCatalogoGrupo& indice, bool si) {
    _categorias.vaciar();
    _productos.vaciar();
    if (!si) {
        return;
    }
    for (const auto& s : indice.secciones) {
        _categorias.anadir(s.idCategoria);
    }
    for (const auto& p : indice.productos) {
        _productos.anadir(p.id);
    }
}

void FiltroCatalogoGrupo::ponerCategoria(const IndiceCatalogoGrupo& indice, int seccion, bool si) {
    const auto& s = indice.secciones[static_cast<std::size_t>(seccion)];
    if (si) {
        _categorias.anadir(s.idCategoria);
        for (const int p : s.productos) {
            _productos.anadir(indice.productos[static_cast<std::size_t>(p)].id);
        }
        return;
    }
    // Collects the ids first so the ordered list is walked once, not once per product.
    _categorias.quitar(s.idCategoria);
    QSet<QString> quitar;
    quitar.reserve(static_cast<qsizetype>(s.productos.size()));
    for (const int p : s.productos) {
        quitar.insert(indice.productos[static_cast<std::size_t>(p)].id);
    }
    _productos.quitarVarios(quitar);
}

void FiltroCatalogoGrupo::ponerProducto(const IndiceCatalogoGrupo& indice, int seccion, int producto, bool si) {
    const QString& id = indice.productos[static_cast<std::size_t>(producto)].id;
    if (si) {
        _productos.anadir(id);
        _categorias.anadir(indice.secciones[static_cast<std::size_t>(seccion)].idCategoria);
    } else {
        // The category stays selected even when its last product goes.
        _productos.quitar(id);
    }
}

int FiltroCatalogoGrupo::seleccionadosEn(const IndiceCatalogoGrupo& indice, int seccion) const {
    int n = 0;
    for (const int p : indice.secciones[static_cast<std::size_t>(seccion)].productos) {
        n += _productos.contiene(indice.productos[static_cast<std::size_t>(p)].id) ? 1 : 0;
    }
    return n;
}

nlohmann::ordered_json FiltroCatalogoGrupo::objeto(bool todo) const {
    auto lista = [](const ListaIds& ids) {
        auto arreglo = nlohmann::ordered_json::array();
        for (const QString& id : ids.ids()) {
            arreglo.push_back(id.toStdString());
        }
        return arreglo;
    };
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["todo_el_catalogo"] = todo;
    o["categorias"] = lista(_categorias);
    o["productos"] = lista(_productos);
    return o;
}

} // namespace korvel::ui::erp
