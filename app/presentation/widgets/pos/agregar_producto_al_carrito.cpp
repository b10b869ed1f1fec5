/*
 * Takes a tap on a product through to a new cart line, by way of a stock check, a vehicle check
 * for car-wash products and the modifier sheet. The dialogs answer through continuations that may
 * run after the calling function has returned. Those continuations therefore hold copies and
 * QPointers, and test the cart and the widget again before using them.
 */
#include "app/presentation/widgets/pos/agregar_producto_al_carrito.h"

#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QDebug>
#include <QPointer>

#include <cmath>

namespace korvel::ui {

using domain::Producto;

std::optional<double> precioAjustadoDe(double precioFinal, double precioBase) {
    // A base of 50 with a final price of 45 gives 45; a final price of 50.0005 gives none, so
    // rounding noise does not mark a line as adjusted.
    if (std::abs(precioFinal - precioBase) > 0.001) {
        return precioFinal;
    }
    return std::nullopt;
}

ConfiguracionLinea lineaDesdeConfiguracion(const ConfiguracionPedido& c, const PrecioFinal& precioFinal) {
    const double base = precioBase(c.producto, c.variante);
    // Both prices are taken for the same product and variant. Without a price function they are
    // equal, and the line carries no adjusted price.
    const double final = precioFinal ? precioFinal(c.producto, c.variante) : base;
    ConfiguracionLinea linea;
    linea.producto = c.producto;
    linea.variante = c.variante;
    linea.opciones = c.opciones;
    linea.qty = c.pesoGramos ? 1 : c.cantidad;
    linea.paquete = c.paquete;
    linea.pesoGramos = c.pesoGramos;
    linea.nota = c.notas;
    linea.precioUnitarioAjustado = precioAjustadoDe(final, base);
    return linea;
}

namespace {

void abrirHoja(QPointer<QWidget> contexto, const AgregarAlCarritoDeps& deps, const Producto& producto,
               const std::vector<domain::OpcionPersonalizacion>& preseleccionadas) {
    if (!contexto || !deps.abrirModificadores) {
        return;
    }
    QPointer<CartProvider> carrito = deps.carrito;
    const PrecioFinal precio = deps.precioFinal;
    // The continuation copies the price function instead of referring to deps, which may be gone
    // by then. The price is worked out when the sheet answers, not when it opens.
    deps.abrirModificadores(contexto, producto, preseleccionadas,
                            [carrito, precio](std::optional<ConfiguracionPedido> configuracion) {
                                if (!configuracion || !carrito) {
                                    return;
                                }
                                carrito->addConfiguracion(lineaDesdeConfiguracion(*configuracion, precio));
                            });
}

} // namespace

void onAddProductoAlCarrito(QWidget* contexto, const AgregarAlCarritoDeps& deps, const Producto& producto,
                            std::vector<domain::OpcionPersonalizacion> opcionesPreseleccionadas) {
    QPointer<QWidget> vivo = contexto;
    // A missing cart counts as having no vehicle. The lambda captures by reference, so it must not
    // be kept for the continuation below.
    auto sinVehiculo = [&] { return deps.carrito == nullptr || !deps.carrito->state().vehiculo(); };
    if (producto.esAutolavado() && sinVehiculo()) {
        if (!deps.identificarCliente) {
            if (vivo) {
                SnackBar::show(vivo, kMensajeAutolavadoSinVehiculo, SnackBar::Kind::warning, 2000);
            }
            return;
        }
        QPointer<CartProvider> carrito = deps.carrito;
        deps.identificarCliente(contexto, [vivo, carrito, deps, producto, opcionesPreseleccionadas] {
            // The dialog may have been closed without a vehicle, or the cart destroyed meanwhile,
            // so both are tested again. This must precede abrirHoja, which reads the raw cart
            // pointer held in deps.
            if (!carrito || !carrito->state().vehiculo()) {
                if (vivo) {
                    SnackBar::show(vivo, kMensajeAutolavadoSinVehiculo, SnackBar::Kind::warning, 2000);
                }
                return;
            }
            abrirHoja(vivo, deps, producto, opcionesPreseleccionadas);
        });
        return;
    }
    abrirHoja(vivo, deps, producto, opcionesPreseleccionadas);
}

void tocarTarjetaProducto(QWidget* contexto, const AgregarAlCarritoDeps& deps, const Producto& producto,
                          std::vector<domain::OpcionPersonalizacion> opcionesPreseleccionadas) {
    if (resolverToque(producto) == ToqueTarjeta::rechazarSinStock) {
        Haptics::heavy();
        SnackBar::show(contexto, kMensajeSinStock, SnackBar::Kind::info, 2000);
        return;
    }
    // Stock is settled before this point, so a refused product opens neither the identification
    // dialog nor the sheet.
    Haptics::light();
    const Producto copia = producto;
    onAddProductoAlCarrito(contexto, deps, copia, std::move(opcionesPreseleccionadas));
}

} // namespace korvel::ui
