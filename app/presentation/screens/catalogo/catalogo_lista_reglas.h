#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/producto.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui {

class CatalogoProvider;

// What the catalogue screen shows, as pure functions of the loaded lists and the screen's state: the chips'
// counts, the category cards with their counts, the automatic selection, the products of a view and the
// texts of a product row. One pass over the products each, so 20,000 stay well inside a frame.
namespace catalogo_lista {

inline const QString kTodos = QStringLiteral("all");
inline const QString kFisico = QStringLiteral("fisico");
inline const QString kServicio = QStringLiteral("servicio");

// The screen's state that the lists read.
struct Vista {
    std::optional<QString> categoria; // a category id, "__sin_categoria__" or none
    QString busqueda;
    QString tipo = kTodos;
    bool soloActivos = true;
};

struct ConteosTipo {
    int todos = 0;
    int productos = 0;
    int servicios = 0;
};
// The chips' counts; with `soloActivos` active products only.
ConteosTipo contarPorTipo(const std::vector<domain::Producto>& productos, bool soloActivos);

// The kind filter ("all" lets everything through) and, with `soloActivos`, the active state.
bool coincideTipo(const domain::Producto& producto, const QString& tipo, bool soloActivos);

// For each product, the position of its loaded category, or -1 when it has none, an empty id or one that is not
// loaded ("Sin categoría").
std::vector<int> posicionesCategoria(const std::vector<domain::Categoria>& categorias,
                                     const std::vector<domain::Producto>& productos);

struct TarjetaCategoria {
    int posicion = -1; // in the loaded categories; -1 for "Sin categoría"
    int conteo = 0;
};
// The cards in order: the visible categories with their counts, then "Sin categoría" when an uncategorised item
// matches the kind filter.
std::vector<TarjetaCategoria> tarjetasCategorias(const std::vector<domain::Categoria>& categorias,
                                                 const std::vector<domain::Producto>& productos,
                                                 const std::vector<int>& posiciones, const QString& tipo,
                                                 bool soloActivos);
// The list's text when there is no card.
QString textoSinCategorias(const QString& tipo);

// Wide windows: the category that becomes selected on a build, or none to keep the selection. Looks at the kind
// filter, not at the active state.
std::optional<QString> seleccionAutomatica(const std::vector<domain::Categoria>& categorias,
                                           const std::vector<domain::Producto>& productos,
                                           const std::vector<int>& posiciones, const QString& tipo,
                                           const std::optional<QString>& seleccion);

// Positions in the loaded products of the items a view shows, in loaded order. A search goes through the
// catalogue's index across every category.
std::vector<int> productosDeVista(const CatalogoProvider& catalogo, const std::vector<int>& posiciones,
                                  const Vista& vista);

bool buscando(const Vista& vista);
QString tituloProductos(const CatalogoProvider& catalogo, const Vista& vista);
QString lineaConteo(int cuantos, bool edicionRapida);
QString textoSinProductos(const Vista& vista);
QString textoAgregar(const CatalogoProvider& catalogo, const Vista& vista);
// The category preselected in a new item's form: none for "Sin categoría" or no selection.
std::optional<QString> categoriaParaNuevo(const Vista& vista);

// The first loaded product whose code, or one of whose variants' code, equals the scanned one (both trimmed).
const domain::Producto* productoPorCodigo(const std::vector<domain::Producto>& productos, const QString& codigo);

// A product row's texts.
QString precioMostrado(const domain::Producto& producto);
bool stockBajo(const domain::Producto& producto);
QString subtituloFila(const domain::Producto& producto, const QString& categoria);
// "1 ítem", "3 ítems".
QString items(int cuantos);

} // namespace catalogo_lista

} // namespace korvel::ui
