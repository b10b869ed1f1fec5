#pragma once

#include "app/core/json/json.h"
#include "app/domain/enums/tipo_movimiento_caja.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// A money movement of a cash cut; never changed once recorded.
struct MovimientoCaja {
    // A UUID made on the device.
    QString idMovimiento;
    QString idCorte;
    QString idNegocio;
    QString idUsuario;
    // Positive; the kind gives the direction.
    double monto = 0.0;
    TipoMovimientoCaja tipo = TipoMovimientoCaja::entrada;
    QString concepto;
    // "envio_repartidor", "propina", "ajuste_venta" (not subtracted when a cut closes).
    std::optional<QString> subtipoSalida;
    std::optional<QString> idProveedor;
    std::optional<QString> idCajitaPropina;
    std::optional<QString> idVenta;
    // Tickets settled by the movement (keys "tipo", "id_venta", "folio").
    std::vector<core::json::Json> ticketsJson;
    // A MetodoPago wire string.
    QString metodoPago = QStringLiteral("efectivo");
    QDateTime creadoEn;
};

} // namespace korvel::domain
