/*
 * Flattens the catalogue into the rows of a list: a header per category and, while it is open, its
 * products or an empty line. A new catalogue is first grouped by reagrupar; then, as for a new
 * value, search or toggled group, rehacer rebuilds the rows and counters inside a model reset. The
 * con... methods change nothing: they return the value that would result, and it takes effect only
 * when handed to setValor. Groups and rows refer to products by index into _productos, so those
 * indices hold only until the next setCatalogo. A free function at the end finds which cooks cover
 * a product.
 */
#include "app/presentation/screens/empleados/widgets/form/filtro_catalogo_modelo.h"

#include <QSet>

#include <algorithm>

namespace korvel::ui {

using domain::Categoria;
using domain::Producto;

namespace {

// Builds the group that collects products without a known category. Its business id is borrowed
// from the first category, or left empty when there are none.
Categoria categoriaSinCategoria(const std::vector<Categoria>& categorias) {
    Categoria c;
    c.idCategoria = QString::fromLatin1(FiltroCatalogoModelo::kSinCategoria);
    c.nombre = QStringLiteral("Sin categoría");
    c.idNegocio = categorias.empty() ? QString() : categorias.front().idNegocio;
    return c;
}

// Reads a list of ids leniently: a missing key or a value that is not an array gives an empty
// list, and elements that are not strings are skipped.
QStringList ids(const core::json::Json& f, const char* clave) {
    QStringList out;
    if (f.is_object() && f.contains(clave) && f[clave].is_array()) {
        for (const auto& x : f[clave]) {
            if (x.is_string()) {
                out << core::json::toQString(x.get<std::string>());
            }
        }
    }
    return out;
}

} // namespace

void FiltroCatalogoModelo::setCatalogo(std::vector<Categoria> categorias, std::vector<Producto> productos) {
    _categorias = std::move(categorias);
    _productos = std::move(productos);
    // Lowercased names run parallel to _productos, index by index, so a search does not convert
    // each name again. They must be rebuilt whenever the products are replaced.
    _nombresMinusculas.clear();
    _nombresMinusculas.reserve(_productos.size());
    for (const auto& p : _productos) {
        _nombresMinusculas.push_back(p.nombre.toLower());
    }
    reagrupar();
    rehacer();
}

// Assigns each product to exactly one group. With categories A and B, product 0 in B and product 1
// without category, the groups are A{}, B{0} and "Sin categoría"{1}, and _grupoDeProducto is {1,
// 2}.
void FiltroCatalogoModelo::reagrupar() {
    _grupos.clear();
    QHash<QString, int> porId;
    for (const auto& c : _categorias) {
        porId.insert(c.idCategoria, static_cast<int>(_grupos.size()));
        _grupos.push_back(Grupo{c, {}, {}, 0, false});
    }
    std::vector<int> sueltos;
    _grupoDeProducto.assign(_productos.size(), -1);
    for (int i = 0; i < static_cast<int>(_productos.size()); ++i) {
        const auto& id = _productos[i].idCategoria;
        // An absent, empty or unknown category id all end at constEnd, so such products remain
        // reachable through the extra group instead of vanishing.
        const auto it = id && !id->isEmpty() ? porId.constFind(*id) : porId.constEnd();
        if (it == porId.constEnd()) {
            sueltos.push_back(i);
        } else {
            _grupos[*it].productos.push_back(i);
            _grupoDeProducto[i] = *it;
        }
    }
    // Appended after the real categories, so the indices held in porId stay correct, and only when
    // there is something to put in it.
    if (!sueltos.empty()) {
        const int g = static_cast<int>(_grupos.size());
        _grupos.push_back(Grupo{categoriaSinCategoria(_categorias), sueltos, {}, 0, false});
        for (int i : sueltos) {
            _grupoDeProducto[i] = g;
        }
    }
}

void FiltroCatalogoModelo::setValor(ValorFiltroCatalogo valor) {
    _valor = std::move(valor);
    rehacer();
}

void FiltroCatalogoModelo::setBusqueda(const QString& texto) {
    // " Pan " and "pan" become the same search, and an unchanged one returns early without
    // resetting the view.
    const QString limpia = texto.trimmed().toLower();
    if (limpia == _busqueda) {
        return;
    }
    _busqueda = limpia;
    rehacer();
}

// Each category has two remembered states, one for browsing and one for searching, so folding a
// group during a search leaves the browsing list as it was. The search text is not part of the
// key: category 7 uses "filtro_cat_7_true" for any search.
QString FiltroCatalogoModelo::claveAbierto(const QString& idCategoria) const {
    return QStringLiteral("filtro_cat_%1_%2")
        .arg(idCategoria, _busqueda.isEmpty() ? QStringLiteral("false") : QStringLiteral("true"));
}

void FiltroCatalogoModelo::alternarGrupo(int grupo) {
    const QString clave = claveAbierto(_grupos.at(grupo).categoria.idCategoria);
    // Stores the opposite of the state on screen, which may have been a default with no entry yet;
    // rehacer then reads it back.
    _abiertos.insert(clave, !_grupos.at(grupo).abierto);
    rehacer();
}

void FiltroCatalogoModelo::rehacer() {
    beginResetModel();
    _filas.clear();
    const QSet<QString> elegidos(_valor.productos.begin(), _valor.productos.end());
    const bool buscando = !_busqueda.isEmpty();
    for (int g = 0; g < static_cast<int>(_grupos.size()); ++g) {
        Grupo& grupo = _grupos[g];
        grupo.mostrados.clear();
        grupo.seleccionados = 0;
        for (int i : grupo.productos) {
            if (!buscando || _nombresMinusculas[i].contains(_busqueda)) {
                grupo.mostrados.push_back(i);
                if (elegidos.contains(_productos[i].id)) {
                    ++grupo.seleccionados;
                }
            }
        }
        // A search hides categories without matches altogether. Outside a search an empty category
        // keeps its header, which is why the empty line below can appear only then.
        if (buscando && grupo.mostrados.empty()) {
            continue;
        }
        // Untouched groups start open during a search, so matches are visible at once, and closed
        // otherwise.
        grupo.abierto = _abiertos.value(claveAbierto(grupo.categoria.idCategoria), buscando);
        _filas.push_back({Tipo::categoria, g});
        if (!grupo.abierto) {
            continue;
        }
        if (grupo.mostrados.empty()) {
            _filas.push_back({Tipo::vacio, g});
        }
        for (int i : grupo.mostrados) {
            _filas.push_back({Tipo::producto, g, i});
        }
    }
    endResetModel();
}

int FiltroCatalogoModelo::rowCount(const QModelIndex& parent) const {
    // A flat list has no children, so a valid parent must answer 0.
    return parent.isValid() ? 0 : static_cast<int>(_filas.size());
}

QVariant FiltroCatalogoModelo::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
        return {};
    }
    const Fila& f = _filas.at(index.row());
    switch (f.tipo) {
    case Tipo::categoria:
        return _grupos.at(f.grupo).categoria.nombre;
    case Tipo::producto:
        return _productos.at(f.producto).nombre;
    case Tipo::vacio:
        return QStringLiteral("Sin productos en esta categoría");
    }
    return {};
}

bool FiltroCatalogoModelo::todoActivo() const {
    if (_valor.todoElMenu) {
        return true;
    }
    // all_of is true for an empty range, so without this check an empty catalogue would count as
    // fully selected.
    if (_productos.empty()) {
        return false;
    }
    const QSet<QString> elegidos(_valor.productos.begin(), _valor.productos.end());
    return std::all_of(_productos.begin(), _productos.end(),
                       [&](const Producto& p) { return elegidos.contains(p.id); });
}

int FiltroCatalogoModelo::filaDeGrupo(const QString& idCategoria) const {
    for (int i = 0; i < static_cast<int>(_filas.size()); ++i) {
        if (_filas[i].tipo == Tipo::categoria && _grupos[_filas[i].grupo].categoria.idCategoria == idCategoria) {
            return i;
        }
    }
    return -1;
}

// Gives the position among the current rows, so a product inside a closed group or filtered out by
// the search yields -1 even though it exists.
int FiltroCatalogoModelo::filaDeProducto(const QString& idProducto) const {
    for (int i = 0; i < static_cast<int>(_filas.size()); ++i) {
        if (_filas[i].tipo == Tipo::producto && _productos[_filas[i].producto].id == idProducto) {
            return i;
        }
    }
    return -1;
}

QString FiltroCatalogoModelo::idCategoriaDe(int producto) const {
    return _grupos.at(_grupoDeProducto.at(producto)).categoria.idCategoria;
}

QStringList FiltroCatalogoModelo::compartidos(int producto) const {
    return _compartidos ? _compartidos(_productos.at(producto).id, idCategoriaDe(producto)) : QStringList();
}

ValorFiltroCatalogo FiltroCatalogoModelo::conTodo(bool encendido) const {
    if (!encendido) {
        return {};
    }
    ValorFiltroCatalogo v;
    v.todoElMenu = true;
    // Lists every id besides setting the flag, the extra group and products hidden by a search
    // included, because counters and row switches read the ids.
    for (const auto& g : _grupos) {
        v.categorias << g.categoria.idCategoria;
    }
    for (const auto& p : _productos) {
        v.productos << p.id;
    }
    return v;
}

ValorFiltroCatalogo FiltroCatalogoModelo::conGrupo(int grupo, bool encendido) const {
    // Any single change drops the whole-menu flag but keeps the listed ids, so switching off one
    // item after "all" leaves the rest selected.
    ValorFiltroCatalogo v{false, _valor.categorias, _valor.productos};
    const Grupo& g = _grupos.at(grupo);
    const QString& id = g.categoria.idCategoria;
    if (encendido) {
        if (!v.categorias.contains(id)) {
            v.categorias << id;
        }
        // Only the products passing the search are touched: with 2 of 5 matching, switching on
        // adds those 2 and leaves the other 3 as they were.
        for (int i : g.mostrados) {
            if (!v.productos.contains(_productos[i].id)) {
                v.productos << _productos[i].id;
            }
        }
    } else {
        v.categorias.removeAll(id);
        for (int i : g.mostrados) {
            v.productos.removeAll(_productos[i].id);
        }
    }
    return v;
}

ValorFiltroCatalogo FiltroCatalogoModelo::conProducto(int producto, bool encendido) const {
    ValorFiltroCatalogo v{false, _valor.categorias, _valor.productos};
    const QString& id = _productos.at(producto).id;
    const QString categoria = idCategoriaDe(producto);
    if (encendido) {
        if (!v.productos.contains(id)) {
            v.productos << id;
        }
        if (!v.categorias.contains(categoria)) {
            v.categorias << categoria;
        }
        return v;
    }
    v.productos.removeAll(id);
    // The category goes with its last selected product, shown or not.
    const Grupo& g = _grupos.at(_grupoDeProducto.at(producto));
    // Checked against the value after the removal and over all the group's products, since looking
    // only at the shown ones would drop the category while a filtered-out product was still
    // selected.
    const bool queda = std::any_of(g.productos.begin(), g.productos.end(),
                                   [&](int i) { return v.productos.contains(_productos[i].id); });
    if (!queda) {
        v.categorias.removeAll(categoria);
    }
    return v;
}

// Names the other cooks whose filter includes the product, leaving out the employee being edited.
// A cook without a filter object covers everything.
QStringList cocinerosQueCubren(const std::vector<domain::Empleado>& empleados, const std::optional<QString>& idEmpleado,
                               const QString& idProducto, const QString& idCategoria) {
    QStringList nombres;
    for (const auto& e : empleados) {
        if (e.rol != domain::UserRole::cocinero || (idEmpleado && e.id == *idEmpleado)) {
            continue;
        }
        if (!e.filtroKds || !e.filtroKds->is_object()) {
            nombres << e.nombre;
            continue;
        }
        const QStringList productos = ids(*e.filtroKds, "productos");
        const QStringList categorias = ids(*e.filtroKds, "categorias");
        // Listed products take precedence, and categories count only when no product is listed. A
        // cook with product p1 and category c1 does not cover p2 of c1; with c1 alone, p2 is
        // covered.
        if (productos.contains(idProducto) || (productos.isEmpty() && categorias.contains(idCategoria))) {
            nombres << e.nombre;
        }
    }
    return nombres;
}

} // namespace korvel::ui
