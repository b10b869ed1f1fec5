#pragma once

#include "app/core/theme/app_fonts.h"
#include "app/domain/entities/cortes_caja/corte_caja.h"
#include "app/domain/enums/user_role.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QBoxLayout;
class QLabel;
class QWidget;

namespace korvel::domain {
struct ClienteVehiculo;
struct Producto;
} // namespace korvel::domain

namespace korvel::platform {
class Preferences;
}

namespace korvel::ui {

class BotonAjustesCarrito;
class CartCtaFooter;
class CartProvider;
class CartState;
class CartTotalsCard;
class CortesCajaProvider;
class EmpleadosProvider;
class FilasModalidadCarrito;
class HorariosProvider;
struct OpcionesIdentificarCliente;

// What a view of the whole cart (the tablet's panel, the phone's sheet) is given by its host.
struct DependenciasVistaCarrito {
    std::shared_ptr<CartProvider> cart;
    std::shared_ptr<platform::Preferences> preferences;
    std::optional<domain::UserRole> rol;
    std::optional<bool> puedeCrearPedidosDomicilio;
    // The host's order actions, given the view.
    std::function<void(QWidget*)> cobrar;
    std::function<void(QWidget*)> enviar;
    std::function<void(QWidget*)> guardar;
    // Reopens a line's configuration; opens the ticket adjustments.
    std::function<void(QWidget*, const QString& idLinea)> editarLinea;
    std::function<void(QWidget*)> ajustes;
    // The customer identification of the customer row (the row's texts and address step).
    std::function<void(QWidget*, const OpcionesIdentificarCliente&)> identificarCliente;
    // Take-away: the delivery customer and address selector (`alCerrar` once it closed), and the store pick-up.
    std::function<void(QWidget*, std::function<void()> alCerrar)> selectorCliente;
    std::function<void(QWidget*)> retiro;
    // The car-wash vehicle of the ticket's customer.
    std::function<void(QWidget*)> selectorVehiculo;
    // The phone's vehicle card: the catalogue's products and the background save of a corrected class.
    std::function<std::vector<domain::Producto>()> productosCatalogo;
    std::function<void(const domain::ClienteVehiculo&)> guardarVehiculo;
    // The business's take-away delivery fare, written into the cart before a delivery customer is chosen.
    std::function<double()> tarifaLlevar;
    // Opens the table picker from the table row; none: the row is inert.
    std::function<void(QWidget*)> elegirMesa;
    // The scheduling picker's sources; without hours every day reads closed.
    std::shared_ptr<HorariosProvider> horarios;
    std::function<int()> intervaloReserva;
    QString idNegocio;
    // The cash cuts: whose register the next sale goes into; none: the view says nothing about it.
    std::shared_ptr<CortesCajaProvider> cortes;
    // The staff, for the name of that register's owner when the cut arrives without it.
    std::shared_ptr<EmpleadosProvider> empleados;
};

// "Venta en la caja de Lucía": said when the cut a sale is booked on is not the operator's own (an
// administrator without a register sells into the open one of the terminal); none otherwise. The name is the
// cut's, else `nombreDueno` (the staff list's name of the cut's user).
std::optional<QString> textoCajaDeVenta(const std::optional<domain::CorteCaja>& propio,
                                        const std::optional<domain::CorteCaja>& operativo,
                                        const QString& nombreDueno = {});

// The parts under the lines that both views show in this order: the modality tiles, the rows the modality
// asks for, the adjustments button and the totals card. Each tap runs with `vista`.
struct PiezasCarrito {
    FilasModalidadCarrito* filas = nullptr;
    BotonAjustesCarrito* ajustes = nullptr;
    CartTotalsCard* totales = nullptr;
    // Follows the cart (the owner calls it on every change).
    void refrescar(const CartState& estado) const;
};
PiezasCarrito agregarPiezasCarrito(QBoxLayout* destino, const DependenciasVistaCarrito& d, QWidget* vista, bool tablet);
// The action footer whose buttons run the host's actions with `vista`.
CartCtaFooter* makeCtaFooterCarrito(const DependenciasVistaCarrito& d, QWidget* vista, bool tablet);

// A label of the cart's views in the application font.
QLabel* textoCarrito(const QString& t, double size, core::FontWeight weight, const QColor& color);

} // namespace korvel::ui
