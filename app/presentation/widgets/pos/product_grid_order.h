#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/producto.h"

#include <QHash>
#include <QString>

#include <optional>
#include <unordered_map>
#include <vector>

namespace korvel::ui {

// A text whose plain (UTF-16) order is the natural order of `core::compareNatural`: trimmed, lower case,
// digit runs by value then by length. Made once per name, so sorting thousands of names compares flat
// strings instead of splitting runs on every comparison.
QString naturalSortKey(const QString& nombre);

// The order of the selling grid: with a search or the favourites / top filter, every product by name;
// "__sin_categoria__", the products without a known category; a category id, its products; no filter,
// each active category in natural order of its name with its products by name, then the products without
// a known category. Products of a known inactive category are left out of that last view.
class OrdenProductosGrid {
public:
    std::vector<const domain::Producto*> ordenar(const std::vector<const domain::Producto*>& productos,
                                                 const std::vector<domain::Categoria>& categorias,
                                                 const std::optional<QString>& filtro, const QString& busqueda);

    // The sort key of a name, remembered between calls.
    QString clave(const QString& nombre);

private:
    struct Clave {
        QString nombre; // holds the text alive, so its address names it
        QString clave;
        int rango = 0; // place of `clave` among every remembered key; equal keys share it
    };
    Clave& entrada(const QString& nombre);
    // By name, stable: products compare by their key's place, so a keystroke compares integers.
    std::vector<const domain::Producto*> porNombre(const std::vector<const domain::Producto*>& productos);
    void ponerRangos();

    // By the address of the name's text: no hashing of thousands of names on every call.
    std::unordered_map<const void*, Clave> _claves;
    bool _rangosAlDia = false;
};

// The same order without a remembered key cache.
std::vector<const domain::Producto*> ordenarProductosGrid(const std::vector<const domain::Producto*>& productos,
                                                          const std::vector<domain::Categoria>& categorias,
                                                          const std::optional<QString>& filtro,
                                                          const QString& busqueda);

} // namespace korvel::ui
