#pragma once

#include "app/domain/entities/carrito/cart_item.h"
#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/estaciones/estacion_autoservicio.h"
#include "app/domain/entities/impresoras/printer_config.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/presentation/providers/cart/cart_state.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace korvel::ui {

class CatalogoProvider;

namespace autoservicio {

// Six decimal digits, nothing else: a text typed into the kiosk's search that is tried as the exit PIN.
bool esPinSalida(const QString& textoRecortado);

// The products the kiosk offers for a search text: active products of active categories in catalogue order, and
// with a non-blank text only those the text finds (by the product alone, not its category's name), sorted by
// name in natural order.
std::vector<const domain::Producto*> candidatos(const CatalogoProvider& catalogo, const QString& busqueda);

// One place of the menu: a category's products (none: the products without a category, "Otros").
struct Seccion {
    std::optional<QString> id;
    QString titulo;
    std::vector<const domain::Producto*> productos;
};

// The menu's sections: categories in natural order of name, each with its candidates in natural order of name,
// then "Otros" for products without a category. A product whose category is not loaded is in no section.
std::vector<Seccion> secciones(const std::vector<const domain::Producto*>& candidatos,
                               const std::vector<domain::Categoria>& categorias);

// The table a kiosk binds its cart to: the id and name when both exist, else none.
struct Mesa {
    QString id;
    QString nombre;
};
// On opening: the station's table (named by its id when it has no name), else the operator's kitchen filter.
std::optional<Mesa> mesaAlAbrir(const std::optional<domain::EstacionAutoservicio>& estacion,
                                const std::optional<QString>& mesaIdOperador,
                                const std::optional<QString>& mesaNombreOperador);
// On a redraw of an empty cart: the station's table when it has a non-blank one.
std::optional<Mesa> mesaDeEstacion(const domain::EstacionAutoservicio& estacion);

// The table's open order: the first of the day's list on that table neither paid, cancelled nor with its order
// cancelled.
std::optional<domain::Venta> cuentaAbierta(const std::vector<domain::Venta>& ventas, const QString& idMesa);

// "Bebida grande · 2× Queso · Salsa": the variant, then the options counted by name in order of first
// appearance.
QString detalleLinea(const domain::CartItem& linea);

// Two decimals, no thousands separator ("$1234.50").
QString pesosConCentavos(double monto);

// What placing needs to know of who is ordering.
struct Contexto {
    std::optional<QString> idNegocio; // the active business, else the profile's
    std::optional<QString> idUsuario; // the station's pseudo-employee, else the profile; none: no profile
};

// A new kiosk order from the cart: unpaid, origin "autoservicio", at the cart's table, for the name given (none
// when blank), keyed by the cart's draft id so that a retried creation is the same order.
std::optional<domain::VentaDraft> draftNuevo(const CartState& carrito, const Contexto& contexto,
                                             const QString& nombreCliente);
// The table order being added to, from the whole loaded cart (its tip, coupon, tax, charges and customer stay),
// still of origin "autoservicio" and at its table.
std::optional<domain::VentaDraft> draftEdicion(const CartState& carrito, const Contexto& contexto,
                                               const QString& nombreCliente,
                                               const std::vector<domain::Categoria>& categorias);

// The waiting-ticket printer: the station's when its printer is on, set and active; without a station the first
// active printer linked to the operator as cashier.
std::optional<domain::PrinterConfig> impresoraEspera(const std::optional<domain::EstacionAutoservicio>& estacion,
                                                     const std::vector<domain::PrinterConfig>& impresoras,
                                                     const std::optional<QString>& idOperador);

// While the cart edits a stored order, a line may not go below what the order already held.
int cantidadCargada(const CartState& carrito, const QString& idLinea);

} // namespace autoservicio
} // namespace korvel::ui
