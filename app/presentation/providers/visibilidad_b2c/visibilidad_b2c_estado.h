#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/producto.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace korvel::ui::visibilidad_b2c {

// The categories and products the consumer-app panel holds, in held order.
struct Catalogo {
    std::vector<domain::Categoria> categorias;
    std::vector<domain::Producto> productos;
};

// What one change replaced, so that a failed write puts back exactly that and nothing else.
struct Deshacer {
    std::optional<std::pair<std::size_t, domain::Categoria>> categoria;
    std::optional<std::pair<std::size_t, domain::Producto>> producto;
    std::optional<std::vector<domain::Categoria>> categorias;
    std::optional<std::vector<domain::Producto>> productos;

    void aplicar(Catalogo& catalogo) const;
};

// An availability window: weekdays (1 = Monday) in the order given, hours as "HH:MM:SS".
struct Ventana {
    std::vector<int> dias;
    QString inicio;
    QString fin;
};

// The products the panel holds: those without a category and those of a held category.
std::vector<domain::Producto> productosCargados(const std::vector<domain::Categoria>& categorias,
                                                std::vector<domain::Producto> productos);
bool sinCategoria(const domain::Producto& producto);

// Each change applies itself to `catalogo` and answers what it replaced; an id not held changes nothing (none).
std::optional<Deshacer> publicarProducto(Catalogo& catalogo, const QString& idProducto, bool publicado);
// Publishing also publishes every held product of the category; hiding leaves the products alone.
std::optional<Deshacer> publicarCategoria(Catalogo& catalogo, const QString& idCategoria, bool publicado);
Deshacer publicarTodo(Catalogo& catalogo, bool publicado);
std::optional<Deshacer> cambiarVentanaCategoria(Catalogo& catalogo, const QString& idCategoria, const Ventana& v);
std::optional<Deshacer> cambiarVentanaProducto(Catalogo& catalogo, const QString& idProducto, const Ventana& v);

// The held products of a category in held order; with no id, those without a category.
std::vector<domain::Producto> productosDeCategoria(const Catalogo& catalogo, const std::optional<QString>& idCategoria);

} // namespace korvel::ui::visibilidad_b2c
