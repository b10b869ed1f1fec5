#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/estaciones/estacion_cocina.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::ui::cocina_filtro {

// The menu part a station form is choosing, as the form holds it until it saves.
struct Filtro {
    bool todoElMenu = false;
    QStringList categorias;
    QStringList productos;
    QHash<QString, QString> textos; // product id -> kitchen text
};

// What the filter section reads, worked out once per rebuild.
struct Catalogo {
    std::vector<domain::Producto> listados;    // active products of active (or unknown) categories
    std::vector<domain::Categoria> activas;    // active categories, catalogue order
    QHash<QString, QString> nombresCategorias; // every loaded category, active or not: id -> name
    std::vector<domain::EstacionCocina> otras; // the stations of the business
    std::optional<QString> idEditada;          // the station being edited
    bool pantallaSinImpresoraCuenta = true;    // kitchen mode is not "impresora"
};

// One station that prints or shows a product, for the product row's chips.
struct Marca {
    bool esEstaCocina = false;
    QString nombre;
    std::optional<QString> textoPersonalizado;
};

// One group of the tree: a category (or the "Sin categoría" placeholder) and its shown products.
struct Grupo {
    domain::Categoria categoria;
    std::vector<int> productos; // indexes into Catalogo::listados
    int sinComanda = 0;
    int seleccionados = 0;
};

bool seleccionado(const Filtro& filtro, const domain::Producto& producto);
// Whether this station delivers: its printer switch, or a display without printer counting.
bool entrega(const Catalogo& c, bool interruptorImpresora);
// The first other active station that can deliver and whose filter takes the product.
const domain::EstacionCocina* otraQueCubre(const Catalogo& c, const domain::Producto& producto);
bool sinImprimir(const Catalogo& c, const Filtro& filtro, bool interruptorImpresora, const domain::Producto& producto);
std::vector<Marca> marcas(const Catalogo& c, const Filtro& filtro, bool interruptorImpresora,
                          const QString& nombreEstacion, const domain::Producto& producto);

// The groups shown for a search query (lower case, trimmed; empty shows all), in catalogue order.
std::vector<Grupo> agrupar(const Catalogo& c, const Filtro& filtro, bool interruptorImpresora, const QString& query);
// The listed products without ticket, in catalogue order.
std::vector<int> sinComanda(const Catalogo& c, const Filtro& filtro, bool interruptorImpresora);

// "Filtro específico: ..." or the whole-menu line.
QString subtituloTodoElMenu(const Catalogo& c, const Filtro& filtro, bool catalogoCargado);
// "<n> producto(s) sin comanda (<first two category names>...)".
QString avisoSinComanda(const Catalogo& c, const std::vector<int>& sin);

// The changes of the section's switches.
void cambiarTodoElMenu(Filtro& filtro, const Catalogo& c, bool valor);
void cambiarCategoria(Filtro& filtro, const Catalogo& c, const Grupo& grupo, bool valor);
void cambiarProducto(Filtro& filtro, const Catalogo& c, const Grupo& grupo, int indice, bool valor);
void asignarSinImprimir(Filtro& filtro, const Catalogo& c, const std::vector<int>& indices);
// The listed products a filter takes now, as an explicit product list (categories turned into products).
QStringList productosQueToma(const Catalogo& c, const QStringList& categorias, const QStringList& productos,
                             bool todoElMenu);

} // namespace korvel::ui::cocina_filtro
