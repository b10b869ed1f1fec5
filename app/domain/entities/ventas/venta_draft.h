#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/ventas/cargo_extra_item.h"
#include "app/domain/enums/tipo_entrega.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// One line of an order being created or edited.
struct DetalleVentaDraft {
    // Id of the stored line; absent for a line added in this draft.
    std::optional<QString> idDetalle;
    // "" for a stored line whose product is unknown.
    QString idProducto;
    std::optional<QString> idCategoria;
    std::optional<QString> idVariante;
    // A package entry first (when the line has one), then one entry per chosen option.
    std::vector<core::json::Json> opciones;
    int cantidad = 1;
    double precioUnitario = 0.0;
    double subtotal = 0.0;
    // Free note for the kitchen.
    std::optional<QString> notas;
    std::optional<double> pesoGramos;
    // "gr", "ml", or another unit priced per thousand.
    std::optional<QString> unidadMedida;
    // "(producto eliminado)" for a stored line whose product no longer exists.
    QString nombreProducto;
    std::optional<QString> nombreVariante;
    // Stored lines only: list amount and list unit price (catalogue price plus modifier extras).
    std::optional<double> costoOriginal;
    std::optional<double> precioOriginal;

    // The 15 keys, all present, absent values as null.
    core::json::Json toJson() const;
    // Reads the map `toJson` writes; missing keys take the defaults, wrong types throw TypeError.
    static DetalleVentaDraft fromJson(const core::json::Json& map);
};

// An order being created or edited, built from the cart. Its map form is the offline queue's payload.
struct VentaDraft {
    // The cart's draft id: the order's id and creation's idempotency key (a new UUID when blank).
    std::optional<QString> id;
    // Set on an edit that must apply once per operation (one line's cancellation): the backend answers a repeat as
    // the first one. Not part of the map form.
    std::optional<QString> idOperacion;
    QString idNegocio;
    // The operator who takes the order.
    QString idUsuario;
    TipoEntrega tipoEntrega = TipoEntrega::local;
    double subtotal = 0.0;
    double costoEnvio = 0.0;
    // After discounts, points, delivery, tip, extra charges and tax.
    double total = 0.0;
    double descuento = 0.0;
    std::optional<QString> idCupon;
    std::optional<QString> idCliente;
    std::optional<QString> idDireccion;
    std::optional<QString> direccionEntregaSnapshot;
    std::optional<QString> telefonoCliente;
    std::optional<QString> idMesa;
    int personas = 1;
    // Walk-in customer's name or reference.
    std::optional<QString> nombreClienteMostrador;
    // "pos" or "autoservicio".
    QString origenVenta = QStringLiteral("pos");
    // Local time.
    std::optional<QDateTime> agendadoPara;
    // "pasa", "retiro", "domicilio", "envio".
    std::optional<QString> subTipoEntrega;
    int puntosCanjeados = 0;
    double descuentoPuntos = 0.0;
    bool esRedondeoConPuntos = false;
    // CargoExtraItem::sumarImportes of the lines on the subtotal.
    double cargoExtra = 0.0;
    double cargoExtraPorcentaje = 0.0;
    std::optional<QString> cargoExtraConcepto;
    std::vector<CargoExtraItem> cargosExtra;
    double propina = 0.0;
    std::optional<QString> idCajitaPropina;
    bool aplicarIva = false;
    double iva = 0.0;
    std::optional<QString> idVehiculoCliente;
    // The vehicle snapshot map, frozen when ordering.
    std::optional<core::json::Json> vehiculoSnapshot;
    int numeroTapetes = 4;
    std::optional<QString> observacionesRecepcion;
    std::vector<DetalleVentaDraft> detalles;

    // The 34 keys of the offline queue, all present, in a fixed order; `id` is not written and
    // `agendadoPara` is local wall time without a zone.
    core::json::Json toJson() const;
    // Reads the offline queue's map back: missing keys take the defaults above, except "subtotal",
    // "costoEnvio" and "total", which are required (TypeError); "id" is not part of the map.
    static VentaDraft fromJson(const core::json::Json& map);
};

} // namespace korvel::domain
