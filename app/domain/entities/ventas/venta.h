#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/ventas/cargo_extra_item.h"
#include "app/domain/entities/ventas/detalle_venta.h"
#include "app/domain/enums/estado_pedido.h"
#include "app/domain/enums/estado_venta.h"
#include "app/domain/enums/metodo_pago.h"
#include "app/domain/enums/tipo_entrega.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::domain {

// A stored sale (order): one `ventas` row with its lines. Money in pesos; date-times in local time.
// Copies that change a charge, reprice or merge are plain copies followed by assignments.
struct Venta {
    QString idVenta;
    // Shown to people; "" when the row has none; "OFF-..." while it exists only on this device.
    QString folio;
    std::optional<QString> folioOffline;
    QString idNegocio;
    std::optional<QString> idUsuario;
    TipoEntrega tipoEntrega = TipoEntrega::local;
    EstadoVenta estadoVenta = EstadoVenta::pendientePago;
    EstadoPedido estadoPedido = EstadoPedido::recibido;
    double subtotal = 0.0;
    double costoEnvio = 0.0;
    double total = 0.0;
    std::optional<MetodoPago> metodoPago;
    std::optional<double> montoRecibido;
    double redondeo = 0.0;
    std::optional<double> cambio;
    // Total at the business's own prices for a consumer-app order whose prices differ.
    std::optional<double> totalPos;
    double gananciaMarkup = 0.0;
    double montoPagado = 0.0;
    double montoBilletera = 0.0;
    std::optional<QString> idCorte;
    std::optional<QString> idCliente;
    std::optional<QString> idDireccion;
    std::optional<QString> direccionEntregaSnapshot;
    std::optional<QString> idMesa;
    std::optional<QString> idCupon;
    double descuento = 0.0;
    int puntosGanados = 0;
    int puntosCanjeados = 0;
    double descuentoPuntos = 0.0;
    bool esRedondeoConPuntos = false;
    // The single legacy charge; for cart sales, the total of the extra-charge lines.
    double cargoExtra = 0.0;
    double cargoExtraPorcentaje = 0.0;
    std::optional<QString> cargoExtraConcepto;
    std::vector<CargoExtraItem> cargosExtra;
    double propina = 0.0;
    std::optional<QString> idCajitaPropina;
    bool cobroSoloComida = false;
    bool aplicarIva = false;
    double iva = 0.0;
    std::optional<QString> nombreMesa;
    int personas = 1;
    std::optional<QString> nombreClienteMostrador;
    std::optional<QString> telefonoCliente;
    std::optional<QString> nombreDestinatario;
    std::optional<QString> telefonoDestinatario;
    // "autoservicio", "b2c", "mandado", ...
    std::optional<QString> origenVenta;
    std::optional<QString> reporteRepartidor;
    std::optional<QString> idRepartidor;
    QDateTime creadoEn;
    std::optional<QDateTime> agendadoPara;
    // "domicilio" or "pasa" for take-away, as the cart set it.
    std::optional<QString> subTipoEntrega;
    bool esCuentaDividida = false;
    double montoOperacion = 0.0;
    std::optional<QString> linkOrigen;
    std::optional<QString> linkDestino;
    std::optional<QString> nombreOrigen;
    std::optional<QString> nombreDestino;
    std::optional<QString> instruccionesMandado;
    QStringList itemsMandado;
    std::optional<QString> idFlotilla;
    std::optional<QString> idOperador;
    std::optional<QString> nombreRepartidor;
    std::optional<QString> telefonoRepartidor;
    std::optional<QString> nombreOperador;
    std::optional<double> latitudEntrega;
    std::optional<double> longitudEntrega;
    std::optional<QString> motivoCancelacion;
    std::optional<QString> idVehiculoCliente;
    // The customer's vehicle as received (snapshot map with "marca_modelo", "placa", ...).
    std::optional<core::json::Json> vehiculoSnapshot;
    int numeroTapetes = 4;
    std::optional<QString> observacionesRecepcion;
    std::optional<QDateTime> inicioLavadoEn;
    std::optional<QDateTime> finLavadoEn;
    std::optional<QDateTime> entregadoEn;
    bool ticketImpreso = false;
    std::vector<DetalleVenta> detalles;

    // The VAT to show: `iva` when above 0, else the amounts' unexplained difference when above 0.005
    // (reduced to two decimals), else 0.
    double effectiveIva() const;
    // `cargosExtra`, or one "legacy" line built from the single charge fields when those hold a charge.
    std::vector<CargoExtraItem> effectiveCargosExtra() const;
    // "Aveo Rojo · (SUV Grande) · Placa: ABC123"; nullopt without a snapshot or when nothing is in it.
    // Throws TypeError when a snapshot key it reads holds something other than a text.
    std::optional<QString> vehiculoDescripcion() const;
    std::optional<QString> vehiculoFotoUrl() const;
};

// The VAT implied by the amounts of a sale whose `iva` is not above 0: total minus the sum of its parts,
// when above 0.005, reduced to two decimals; else 0. Shared by the sale and its row reader.
double ivaImplicito(double total, double subtotal, double descuento, double descuentoPuntos, double costoEnvio,
                    double cargoExtra, double propina, double redondeo);

} // namespace korvel::domain
