#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/erp/grupo_negocio.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <vector>

namespace korvel::ui::erp {

// The catalogue as the group filter sheet walks it: the categories in the catalogue's order and, for each, the
// positions of its products; built once per catalogue change so a switch never scans the whole catalogue.
struct IndiceCatalogoGrupo {
    struct Seccion {
        QString idCategoria;
        QString nombre;
        std::vector<int> productos; // positions in `productos`
    };
    struct Articulo {
        QString id;
        QString nombre;
    };
    std::vector<Seccion> secciones;
    std::vector<Articulo> productos;

    static IndiceCatalogoGrupo desde(const std::vector<domain::Categoria>& categorias,
                                     const std::vector<domain::Producto>& productos);
};

// An ordered list of ids without repeats, with a quick membership test.
class ListaIds {
public:
    ListaIds() = default;
    explicit ListaIds(const QStringList& ids);

    bool contiene(const QString& id) const { return _conjunto.contains(id); }
    // Appends `id` when absent.
    void anadir(const QString& id);
    void quitar(const QString& id);
    // Removes every id of `ids` in one pass.
    void quitarVarios(const QSet<QString>& ids);
    void vaciar();
    const QStringList& ids() const { return _orden; }
    int size() const { return static_cast<int>(_orden.size()); }

private:
    QStringList _orden;
    QSet<QString> _conjunto;
};

// What the sheet has selected for one group while it is open: the categories and products in the order they were
// picked, the all-selected defaults of the first build, and the stored object.
class FiltroCatalogoGrupo {
public:
    explicit FiltroCatalogoGrupo(const domain::GrupoNegocio& grupo);

    // On the first call only: a group without a filter, or whose "todo_el_catalogo" is missing or true, starts
    // with every category and product of `indice` selected. Later calls do nothing.
    void aplicarPredeterminados(const IndiceCatalogoGrupo& indice);
    bool predeterminadosAplicados() const { return _predeterminadosAplicados; }

    // True when the catalogue has a product and every one is selected.
    bool todoSeleccionado(const IndiceCatalogoGrupo& indice) const;
    void seleccionarTodo(const IndiceCatalogoGrupo& indice, bool si);
    // A category's switch: on adds it and each of its products; off removes them (the category too).
    void ponerCategoria(const IndiceCatalogoGrupo& indice, int seccion, bool si);
    // A product's switch: on adds it and its category; off removes only the product.
    void ponerProducto(const IndiceCatalogoGrupo& indice, int seccion, int producto, bool si);
    // How many of the section's products are selected.
    int seleccionadosEn(const IndiceCatalogoGrupo& indice, int seccion) const;
    bool productoSeleccionado(const QString& id) const { return _productos.contiene(id); }

    const ListaIds& categorias() const { return _categorias; }
    const ListaIds& productos() const { return _productos; }

    // The stored object: {"todo_el_catalogo", "categorias", "productos"} in that order.
    nlohmann::ordered_json objeto(bool todo) const;

private:
    bool _cubreTodo;
    bool _predeterminadosAplicados = false;
    ListaIds _categorias;
    ListaIds _productos;
};

} // namespace korvel::ui::erp
