#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::domain {
struct Categoria;
struct Producto;
} // namespace korvel::domain

namespace korvel::ui {

// The catalogue's search text, prepared once per load so a keystroke only scans: entry i belongs to the
// product at position i of the loaded list, and a query matches exactly the products that
// `SearchUtils::matchProduct` (with the product's category name) would match. Built on a worker; used on
// one thread at a time.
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
    std::vector<QString> _textos;
};

} // namespace korvel::ui
