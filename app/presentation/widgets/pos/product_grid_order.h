#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/producto.h"

#include <QHash>
#include <QString>

#include <optional>
#include <span>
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
    // `catalogo`, when given, is the array the products point into: a product's key is then found by its
    // place in it instead of by hashing (a keystroke orders thousands of matches).
    std::vector<const domain::Producto*> ordenar(const std::vector<const domain::Producto*>& productos,
                                                 const std::vector<domain::Categoria>& categorias,
                                                 const std::optional<QString>& filtro, const QString& busqueda,
                                                 std::span<const domain::Producto> catalogo = {});

    // The sort key of a name, remembered between calls.
    QString clave(const QString& nombre);

private:
    struct Clave {
        QString nombre; // holds the text alive, so its address names it
        QString clave;
        int rango = 0; // place of `clave` among every remembered key; equal keys share it
    };
    // What the key of the product at one place of the catalogue was: valid while the product's name is the
    // remembered one (its text kept alive by its Clave) and the places were not worked out again.
    struct Lugar {
        const void* nombre = nullptr;
        qsizetype largo = -1;
        quint32 vuelta = 0;
        int rango = 0;
    };
    Clave& entrada(const QString& nombre);
    // By name, stable: products compare by their key's place, so a keystroke sorts integers.
    std::vector<const domain::Producto*> porNombre(const std::vector<const domain::Producto*>& productos);
    // The places of the products' keys; false when one is not known by the product's place in the catalogue.
    bool rangosPorLugar(const std::vector<const domain::Producto*>& productos, std::vector<int>& rangos) const;
    void recordarLugar(const domain::Producto* producto, const Clave& clave);
    void ponerRangos();
    void olvidarClaves();

    // By the address of the name's text: no hashing of thousands of names on every call.
    std::unordered_map<const void*, Clave> _claves;
    bool _rangosAlDia = false;
    // Bumped whenever the places change or the keys are forgotten.
    quint32 _vueltaRangos = 1;
    std::span<const domain::Producto> _catalogo;
    std::vector<Lugar> _lugares;
    std::vector<int> _cuenta;
};

// The same order without a remembered key cache.
std::vector<const domain::Producto*> ordenarProductosGrid(const std::vector<const domain::Producto*>& productos,
                                                          const std::vector<domain::Categoria>& categorias,
                                                          const std::optional<QString>& filtro,
                                                          const QString& busqueda);

} // namespace korvel::ui
