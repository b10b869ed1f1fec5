#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/producto.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace korvel::ui {

// The categories and products a scheduled price covers.
struct SeleccionArbol {
    QStringList idsCategorias;
    QStringList idsProductos;
    bool operator==(const SeleccionArbol&) const = default;
};

enum class MarcaCategoria {
    completa, // has products and all are selected
    parcial,
    ninguna
};

// The catalogue as the product tree shows it: each category with its products (those naming it), with the
// lower-cased names a search compares, made once per catalogue so a keystroke only compares texts.
class IndiceArbol {
public:
    struct Item {
        QString id;
        QString nombre;
        QString minusculas;
        double precioBase = 0.0;
    };
    struct Grupo {
        QString idCategoria;
        QString nombre;
        QString minusculas;
        std::vector<Item> productos;
        QStringList ids;
    };
    // What a query leaves of one category: whether its card shows and which of its products (by position).
    struct Vista {
        bool visible = true;
        std::vector<int> productos;
    };

    IndiceArbol() = default;
    IndiceArbol(const std::vector<domain::Categoria>& categorias, const std::vector<domain::Producto>& productos);

    const std::vector<Grupo>& grupos() const { return _grupos; }
    bool vacio() const { return _vacio; }
    // One view per category, in order; the query is trimmed and lower-cased here.
    std::vector<Vista> filtrar(const QString& consulta) const;

private:
    std::vector<Grupo> _grupos;
    bool _vacio = true;
};

MarcaCategoria marcaCategoria(const QStringList& idsDeCategoria, const QSet<QString>& productosSeleccionados);
int seleccionadosDe(const QStringList& idsDeCategoria, const QSet<QString>& productosSeleccionados);
// "Marcada completa (3 items)", "Marcada parcial (1 de 3 items)", "Desmarcada (0 de 3 items)".
QString lineaEstadoCategoria(MarcaCategoria marca, int seleccionados, int total);

// A tap on a product row: unmarking also drops its category; marking the last one adds the category.
SeleccionArbol alternarProducto(const SeleccionArbol& seleccion, const QString& idProducto, const QString& idCategoria,
                                const QStringList& idsDeCategoria);
// A tap on a category's box: a completely marked category is unmarked with all its products, any other is
// marked with all of them (hidden ones too), added in the category's order.
SeleccionArbol alternarCategoria(const SeleccionArbol& seleccion, const QString& idCategoria,
                                 const QStringList& idsDeCategoria);

} // namespace korvel::ui
