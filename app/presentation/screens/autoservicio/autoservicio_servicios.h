#pragma once

#include "app/presentation/widgets/pos/agregar_producto_al_carrito.h"

#include <functional>
#include <memory>
#include <optional>

namespace korvel::domain {
class VentasRepository;
}

namespace korvel::ui {

class ActiveEmpleadoProvider;
class CartProvider;
class CatalogoProvider;
class NegocioProvider;
class PedidoCartHydrator;
class PedidosProvider;
class PrintersProvider;
class ProductImageStore;
class ProfileProvider;
class SettingsProvider;
class VentasProvider;

// What the self-service kiosk reads and changes.
struct AutoservicioServicios {
    std::shared_ptr<CartProvider> cart;
    std::shared_ptr<CatalogoProvider> catalogo;
    std::shared_ptr<NegocioProvider> negocio;
    std::shared_ptr<PrintersProvider> printers;
    std::shared_ptr<PedidosProvider> pedidos;
    std::shared_ptr<ActiveEmpleadoProvider> operador;
    std::shared_ptr<ProfileProvider> profile;
    std::shared_ptr<VentasProvider> ventas;
    std::shared_ptr<SettingsProvider> ajustes;
    // The exit PIN's check (blocking; run off the GUI thread).
    std::shared_ptr<domain::VentasRepository> repositorio;
    // Loads the table's open order into the cart ("Pedir algo más").
    std::shared_ptr<PedidoCartHydrator> hidratador;
    // The modifier sheet and the scheduled prices; its cart is `cart`.
    AgregarAlCarritoDeps agregar;
    // Product pictures (none: the kiosk's own store).
    ProductImageStore* imagenes = nullptr;
};

} // namespace korvel::ui
