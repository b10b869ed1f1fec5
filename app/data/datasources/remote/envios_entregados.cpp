/*
 * Sums the cash exits recorded for one sale that went to a driver, picking the rows here rather
 * than in the query, since either of two columns can mark them.
 */
#include "app/data/datasources/remote/envios_entregados.h"

#include "app/core/json/json_read.h"
#include "app/platform/backend/backend_client.h"

namespace korvel::data {

double envioYaEntregado(platform::BackendClient& backend, const QString& idVenta) {
    const auto filas = backend.from("movimientos_caja")
                           .select("monto,concepto,subtipo_salida")
                           .eq("id_venta", idVenta.toStdString())
                           .eq("tipo", "salida")
                           .execute();
    double suma = 0.0;
    if (!filas.is_array()) {
        return suma;
    }
    for (const auto& fila : filas) {
        const QString subtipo = core::json::textOr(fila, "subtipo_salida");
        const QString concepto = core::json::textOr(fila, "concepto").toLower();
        // The concept was lower-cased, so "Pago Repartidor" counts; a row that matches both tests
        // still adds once.
        if (subtipo == QStringLiteral("envio_repartidor") || concepto.contains(QStringLiteral("repartidor"))) {
            suma += core::json::tolerantNumberOr(fila, "monto", 0.0);
        }
    }
    return suma;
}

} // namespace korvel::data
