#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace korvel::domain {
struct Categoria;
struct Producto;
} // namespace korvel::domain

namespace korvel::ui {

// The catalogue's search text, prepared once per load so a keystroke only scans: entry i belongs to the
// product at position i of the loaded list, and a query matches exactly the products that
// `SearchUtils::matchProduct` (with the product's category name) would match. Built on a worker; used on
// one thread at a time (a search may rebuild its joined text).
class CatalogoIndiceBusqueda {
public:
    CatalogoIndiceBusqueda() = default;
    CatalogoIndiceBusqueda(const std::vector<domain::Producto>& productos,
                           const std::vector<domain::Categoria>& categorias);

    // Positions of the matching products, ascending; every position for a blank query.
    std::vector<int> buscar(const QString& query) const;
    // Whether the product at `posicion` matches the words of a query (`SearchUtils::queryWords`).
    bool coincide(int posicion, const QStringList& palabras) const;

    // The entry of one product after it changed (or was appended at the end).
    void actualizar(int posicion, const domain::Producto& producto, const std::optional<QString>& categoriaNombre);

    int size() const { return static_cast<int>(_textos.size()); }

private:
    void unir() const;

    std::vector<QString> _textos;
    // Every entry's text joined by line feeds (which no query word holds), with where each one starts: one
    // scan of this finds the candidates of a query. Rebuilt after `actualizar`, at the next search.
    mutable std::string _todo;
    mutable std::vector<size_t> _inicios;
    mutable bool _unido = false;
};

} // namespace korvel::ui
