#pragma once

#include "app/presentation/widgets/drawer/korvel_drawer.h"
#include "app/presentation/widgets/pos/cart/vista_carrito.h"
#include "app/presentation/widgets/pos/pos_order_actions.h"
#include "app/presentation/widgets/pos/product_grid.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace korvel::ui {

struct ShellServicios;
class CartProvider;
class ProductosSinCocinaBanner;

// The product grid's collaborators in the running program: the modifier sheet, the customer identification a
// car-wash product asks for, and the scheduled price of the moment.
ProductGrid::Dependencias dependenciasProductGrid(const ShellServicios& servicios, const QString& idNegocio);
// What the ticket's table (its title, its table row) opens: the table picker, not while an order is edited;
// none when the host picks no tables.
std::function<void()> elegirMesaCarrito(QPointer<PosOrderActions> acciones, std::shared_ptr<CartProvider> cart);
// An order action for a cart view's button: "not available" while the host has no actions; `despues` gets
// each run.
using AccionPedido = QFuture<void> (PosOrderActions::*)(QWidget*);
std::function<void(QWidget*)> botonAccionPedido(QPointer<PosOrderActions> acciones, AccionPedido metodo,
                                                std::function<void(PosOrderActions&, QFuture<void>)> despues = {});
// A cart view's holders and dialogs as the shell gives them; the host adds its order actions.
DependenciasVistaCarrito dependenciasVistaCarrito(const ShellServicios& servicios, const DrawerState& drawer);

// The products-without-kitchen notice over the shell's holders; none without a catalogue.
ProductosSinCocinaBanner* makeProductosSinCocinaBanner(const std::shared_ptr<const ShellServicios>& servicios,
                                                       const DrawerState& drawer);
// The selling view's pieces as the shell places them: the product column (root of "pos") and the cart panel
// (docked at `width`, or in the end drawer).
QWidget* makeTabletPosColumn(const std::shared_ptr<const ShellServicios>& servicios, const DrawerState& drawer,
                             QWidget* shell);
QWidget* makeTabletCartPanel(const std::shared_ptr<const ShellServicios>& servicios, const DrawerState& drawer,
                             int width, bool enDrawer, QWidget* shell);

} // namespace korvel::ui
