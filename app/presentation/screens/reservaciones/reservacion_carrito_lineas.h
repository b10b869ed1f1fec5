#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/presentation/widgets/pos/configuracion_pedido.h"

#include <QString>

#include <vector>

namespace korvel::ui {

class CatalogoProvider;

// The pre-order lines of a reservation (its "carrito_draft"): one map per line, never merged.
namespace carrito_reservacion {

using Linea = core::json::Json;
using Lineas = std::vector<Linea>;

// A plain product tapped once: quantity 1 at its base price, no options.
Linea lineaPlana(const domain::Producto& producto);
// A configured product: quantity clamped to 1..999, the configuration's total as subtotal.
Linea lineaConfigurada(const ConfiguracionPedido& configuracion);
// Sold by weight, with variants, modifier groups or packages: the modifier sheet decides the line.
bool necesitaConfiguracion(const domain::Producto& producto);

// Readers that treat a missing or unreadable value as the line format says.
int qty(const Linea& linea);
double subtotal(const Linea& linea);
double precioUnitario(const Linea& linea);
QString nombre(const Linea& linea);
QString varianteNombre(const Linea& linea);

// The quantity of line `indice` moved by `paso`; at 0 or below the line goes.
Lineas cambiarCantidad(const Lineas& lineas, int indice, int paso);
int totalPiezas(const Lineas& lineas);
double totalEstimado(const Lineas& lineas);

// The products the picker shows, in catalogue order: active, of an active category (or none), of the
// chosen category when one is chosen, matching the lower-cased name or SKU.
std::vector<const domain::Producto*> filtrar(const CatalogoProvider& catalogo, const QString& busqueda,
                                             const std::optional<QString>& idCategoria);

} // namespace carrito_reservacion

} // namespace korvel::ui
