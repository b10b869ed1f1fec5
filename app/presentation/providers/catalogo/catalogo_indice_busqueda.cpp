#include "app/presentation/providers/catalogo/catalogo_indice_busqueda.h"

#include "app/core/utils/search_utils.h"
#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/producto.h"

#include <QHash>

namespace korvel::ui {

using core::SearchUtils;

CatalogoIndiceBusqueda::CatalogoIndiceBusqueda(const std::vector<domain::Producto>& productos,
                                               const std::vector<domain::Categoria>& categorias) {
    QHash<QString, QString> nombres;
    nombres.reserve(static_cast<qsizetype>(categorias.size()));
    for (const domain::Categoria& categoria : categorias) {
        nombres.insert(categoria.idCategoria, categoria.nombre);
    }
    _textos.reserve(productos.size());
    for (const domain::Producto& producto : productos) {
        std::optional<QString> categoria;
        if (producto.idCategoria) {
            const auto it = nombres.constFind(*producto.idCategoria);
            if (it != nombres.constEnd()) {
                categoria = *it;
            }
        }
        _textos.push_back(SearchUtils::productHaystack(producto, categoria));
    }
}

std::vector<int> CatalogoIndiceBusqueda::buscar(const QString& query) const {
    std::vector<int> posiciones;
    const QStringList palabras = query.trimmed().isEmpty() ? QStringList() : SearchUtils::queryWords(query);
    posiciones.reserve(palabras.isEmpty() ? _textos.size() : 64);
    for (int i = 0; i < size(); ++i) {
        if (SearchUtils::haystackMatches(palabras, _textos[static_cast<size_t>(i)])) {
            posiciones.push_back(i);
        }
    }
    return posiciones;
}

bool CatalogoIndiceBusqueda::coincide(int posicion, const QStringList& palabras) const {
    return posicion >= 0 && posicion < size() &&
           SearchUtils::haystackMatches(palabras, _textos[static_cast<size_t>(posicion)]);
}

void CatalogoIndiceBusqueda::actualizar(int posicion, const domain::Producto& producto,
                                        const std::optional<QString>& categoriaNombre) {
    QString texto = SearchUtils::productHaystack(producto, categoriaNombre);
    if (posicion >= 0 && posicion < size()) {
        _textos[static_cast<size_t>(posicion)] = std::move(texto);
    } else {
        _textos.push_back(std::move(texto));
    }
}

} // namespace korvel::ui
