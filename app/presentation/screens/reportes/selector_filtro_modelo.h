#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/producto.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui {

// The category and product filter without widgets: the search over a catalogue and the new sets each tick
// gives. An excluded product stays in its set while its category is unticked; it counts only while ticked.
class SelectorFiltroModelo {
public:
    void setCatalogo(std::vector<domain::Categoria> categorias, std::vector<domain::Producto> productos);
    // Trimmed and lower-cased before it filters.
    void setBusqueda(const QString& texto);

    const std::vector<domain::Categoria>& categorias() const { return _categorias; }
    const std::vector<domain::Producto>& productos() const { return _productos; }
    // Indexes into categorias(): every category without a search, else those whose name or one of whose
    // products' names holds it.
    const std::vector<int>& categoriasFiltradas() const { return _filtradas; }
    // Indexes into productos() of a category (none: the products without one), under the search: all of them
    // when the category's own name matches.
    std::vector<int> productosDe(const std::optional<QString>& idCategoria) const;
    // The category the right pane shows: the active one when listed, else the first listed, else none.
    std::optional<QString> categoriaMostrada(const std::optional<QString>& activa) const;

    // "Deseleccionar" reads on the button when every category given is ticked.
    bool todasMarcadas(const QSet<QString>& seleccionadas) const;
    QSet<QString> idsTodas() const;

    static QSet<QString> conCategoria(QSet<QString> seleccionadas, const QString& id, bool marcada);
    static QSet<QString> conExcluido(QSet<QString> excluidos, const QString& id, bool excluido);

private:
    bool coincide(const QString& minusculas) const { return _busqueda.isEmpty() || minusculas.contains(_busqueda); }

    std::vector<domain::Categoria> _categorias;
    std::vector<domain::Producto> _productos;
    std::vector<QString> _nombresCategoria;         // lower case
    std::vector<QString> _nombresProducto;          // lower case
    QHash<QString, std::vector<int>> _porCategoria; // "" holds the products without a category
    QString _busqueda;
    std::vector<int> _filtradas;
};

} // namespace korvel::ui
