#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/carrito/cart_item.h"
#include "app/domain/entities/clientes/cliente_vehiculo.h"
#include "app/domain/entities/marketing/cupon.h"
#include "app/domain/entities/precios/regla_precio_programado.h"
#include "app/domain/entities/ventas/cargo_extra_item.h"
#include "app/domain/enums/order_modality.h"
#include "app/domain/enums/tipo_tarifa_envio.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// What enters the cart from outside the counter: a stored order loaded for editing, and the picture of
// the ticket that the paired device publishes.

namespace korvel::ui {

// A stored order as the order hydrator hands it to the cart (lines already rebuilt, stored line ids kept).
struct VentaParaEdicion {
    std::vector<domain::CartItem> lineas;
    QString idVenta;
    std::optional<QString> folio;
    std::optional<domain::OrderModality> modality;
    std::optional<QString> mesa;
    std::optional<QString> mesaId;
    std::optional<QString> clienteId;
    std::optional<QString> clienteNombre;
    std::optional<QString> clienteTelefono;
    std::optional<QString> direccionId;
    std::optional<QString> direccionResumen;
    std::optional<QString> subModalityLlevar;
    std::optional<domain::ClienteVehiculo> vehiculo;
    std::int64_t numeroTapetes = 4;
    std::optional<QString> observacionesRecepcion;
    std::optional<domain::Cupon> cupon;
    double costoEnvio = 0.0;
    // The manual part of the discount (beside a coupon's own).
    double descuentoMonto = 0.0;
    double propina = 0.0;
    std::vector<domain::CargoExtraItem> cargosExtra;
    // The single extra charge of older orders.
    double cargoExtraMontoLegado = 0.0;
    double cargoExtraPorcentajeLegado = 0.0;
    std::optional<QString> cargoExtraConceptoLegado;
    bool aplicarIva = false;
    std::int64_t puntosCanjeados = 0;
    double valorPuntosCanjeados = 0.0;
    double valorPuntoNegocio = 0.0;
    std::int64_t minimoPuntosCanje = 0;
    bool esRedondeoConPuntos = false;
};

// The ticket received from the paired device, already read: absent values are "not sent".
struct EstadoRemotoCarrito {
    std::vector<domain::CartItem> items;
    std::optional<domain::OrderModality> modality;
    std::optional<QString> subModalityLlevar;
    std::optional<QString> scheduled;
    std::optional<QString> mesa;
    std::optional<QString> mesaId;
    std::optional<QString> clienteId;
    std::optional<QString> clienteNombre;
    std::optional<QString> clienteTelefono;
    std::optional<QString> direccionId;
    std::optional<QString> direccionResumen;
    std::optional<QString> editingVentaId;
    std::optional<QString> editingFolio;
    std::vector<domain::CargoExtraItem> cargosExtra;
    std::optional<domain::TipoTarifaEnvio> tipoTarifaEnvio;
    std::optional<double> costoEnvioEspecial;
    std::optional<double> descuentoMonto;
    std::optional<double> descuentoPorcentaje;
    std::optional<double> propina;
    std::optional<bool> aplicarIva;
    std::optional<std::int64_t> puntosDisponibles;
    std::optional<double> valorPunto;
    std::optional<std::int64_t> minimoPuntosCanje;
    std::optional<bool> aplicarCanjePuntos;
    std::optional<std::int64_t> puntosACanjear;
    std::optional<bool> esRedondeoConPuntos;
};

// Reads a mirror map published by the paired device. Lines whose product `buscarProducto` does not know
// are dropped; a line's package, weight and scheduled price are read when the map carries them (older
// devices do not send them).
EstadoRemotoCarrito leerMapaEspejo(const core::json::Json& mapa,
                                   const std::function<const domain::Producto*(const QString&)>& buscarProducto);

// The charging rule in force for a product (by id and category), or none.
using ReglaAlCobrar = std::function<std::optional<domain::ReglaPrecioProgramado>(
    const QString& idProducto, const std::optional<QString>& idCategoria)>;

} // namespace korvel::ui
