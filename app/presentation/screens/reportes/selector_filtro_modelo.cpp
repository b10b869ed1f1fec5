/*
 * Searches a product catalogue by category and keeps the result as indexes into the stored
 * vectors. Loading a catalogue builds lower-case names and a category-to-products index, then runs
 * the current search again; the queries afterwards read those caches. Ticks are not stored here:
 * the selection helpers take a set and return a new one.
 */
#include "app/presentation/screens/reportes/selector_filtro_modelo.h"

#include <algorithm>

namespace korvel::ui {

void SelectorFiltroModelo::setCatalogo(std::vector<domain::Categoria> categorias,
                                       std::vector<domain::Producto> productos) {
    _categorias = std::move(categorias);
    _productos = std::move(productos);
    _nombresCategoria.clear();
    _nombresProducto.clear();
    // Rows are appended to these groups below, so a second load without this clear would mix in
    // indexes of the old catalogue.
    _porCategoria.clear();
    for (const auto& c : _categorias) {
        _nombresCategoria.push_back(c.nombre.toLower());
    }
    for (int i = 0; i < static_cast<int>(_productos.size()); ++i) {
        _nombresProducto.push_back(_productos[i].nombre.toLower());
        // A product without a category goes under the empty key, which productosDe also uses for
        // nullopt.
        _porCategoria[_productos[i].idCategoria.value_or(QString())].push_back(i);
    }
    // The filtered list holds positions in the previous vectors, so it must be rebuilt even though
    // the search text stays the same.
    setBusqueda(_busqueda);
}

void SelectorFiltroModelo::setBusqueda(const QString& texto) {
    _busqueda = texto.trimmed().toLower();
    _filtradas.clear();
    for (int i = 0; i < static_cast<int>(_categorias.size()); ++i) {
        bool listada = coincide(_nombresCategoria[i]);
        if (!listada) {
            const auto it = _porCategoria.constFind(_categorias[i].idCategoria);
            if (it != _porCategoria.cend()) {
                listada = std::any_of(it->begin(), it->end(), [this](int p) { return coincide(_nombresProducto[p]); });
            }
        }
        if (listada) {
            _filtradas.push_back(i);
        }
    }
}

std::vector<int> SelectorFiltroModelo::productosDe(const std::optional<QString>& idCategoria) const {
    const QString clave = idCategoria.value_or(QString());
    const auto it = _porCategoria.constFind(clave);
    if (it == _porCategoria.cend()) {
        return {};
    }
    bool todos = _busqueda.isEmpty();
    // A category whose own name matches keeps all its products. With "Café" and "Té" in "Bebidas",
    // "beb" returns both and "caf" returns only the first. Products without a category are matched
    // by their own names alone.
    if (!todos && idCategoria) {
        for (int i = 0; i < static_cast<int>(_categorias.size()); ++i) {
            if (_categorias[i].idCategoria == clave) {
                todos = coincide(_nombresCategoria[i]);
                break;
            }
        }
    }
    if (todos) {
        return *it;
    }
    std::vector<int> lista;
    std::copy_if(it->begin(), it->end(), std::back_inserter(lista),
                 [this](int p) { return coincide(_nombresProducto[p]); });
    return lista;
}

std::optional<QString> SelectorFiltroModelo::categoriaMostrada(const std::optional<QString>& activa) const {
    if (_filtradas.empty()) {
        return std::nullopt;
    }
    if (activa) {
        for (int i : _filtradas) {
            if (_categorias[i].idCategoria == *activa) {
                return activa;
            }
        }
    }
    return _categorias[_filtradas.front()].idCategoria;
}

bool SelectorFiltroModelo::todasMarcadas(const QSet<QString>& seleccionadas) const {
    // Compares counts, not ids. The first test keeps an empty catalogue with an empty selection, 0
    // and 0, from reading as all ticked.
    return !_categorias.empty() && seleccionadas.size() == static_cast<qsizetype>(_categorias.size());
}

QSet<QString> SelectorFiltroModelo::idsTodas() const {
    QSet<QString> ids;
    for (const auto& c : _categorias) {
        ids.insert(c.idCategoria);
    }
    return ids;
}

// The set arrives by value, so the caller's own set is untouched; repeating the same tick changes
// nothing.
QSet<QString> SelectorFiltroModelo::conCategoria(QSet<QString> seleccionadas, const QString& id, bool marcada) {
    if (marcada) {
        seleccionadas.insert(id);
    } else {
        seleccionadas.remove(id);
    }
    return seleccionadas;
}

QSet<QString> SelectorFiltroModelo::conExcluido(QSet<QString> excluidos, const QString& id, bool excluido) {
    if (excluido) {
        excluidos.insert(id);
    } else {
        excluidos.remove(id);
    }
    return excluidos;
}

} // namespace korvel::ui
