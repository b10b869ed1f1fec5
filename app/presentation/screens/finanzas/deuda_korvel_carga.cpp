/*
 * Fills the balance screen's state from the backend in two independent stages: first the debt
 * summary, then the bank details and receipts. The summary comes from a remote procedure, with the
 * business row as fallback. The state travels by value, so whatever a failed stage did not reach
 * keeps the value it came in with.
 */
#include "app/presentation/screens/finanzas/deuda_korvel_carga.h"

#include "app/core/errors/korvel_exception.h"
#include "app/platform/backend/backend_client.h"

#include <QDebug>

namespace korvel::ui::deuda {

namespace {

using core::json::Json;

// KorvelException carries its own QString message; other exceptions offer only what(), read as
// UTF-8.
QString textoDe(const std::exception& error) {
    if (const auto* k = dynamic_cast<const core::KorvelException*>(&error)) {
        return k->message();
    }
    return QString::fromUtf8(error.what());
}

// The business row's columns, when there is a row.
void leerNegocio(platform::BackendClient& b, const QString& id, Resumen& resumen) {
    const auto fila = b.from("negocios")
                          .select("deuda_plataforma, limite_deuda, markup_acumulado_ciclo, monto_suscripcion_mensual, "
                                  "pedidos_b2c_ciclo, suscripcion_pos_activa, ciclo_suscripcion_inicio, "
                                  "ciclo_suscripcion_fin")
                          .eq("id", id)
                          .limit(1)
                          .maybeSingle();
    // Without a row the summary stays as it was. With one, the current summary is passed in as the
    // base for the fields the row lacks.
    if (fila) {
        resumen = desdeNegocio(*fila, resumen);
    }
}

} // namespace

Estado cargar(platform::BackendClient& b, const QString& id, Estado e) {
    try {
        const Json mapa = b.rpc("fn_obtener_resumen_deuda_korvel", {{"p_id_negocio", id.toStdString()}});
        if (mapa.is_object()) {
            Resumen r = desdeProcedimiento(mapa);
            e.resumen = r;
        } else {
            // An answer that is not an object, such as null, also leads to the row. If this read
            // throws, the catch below tries it once more.
            leerNegocio(b, id, e.resumen);
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "Error llamando fn_obtener_resumen_deuda_korvel:" << textoDe(error);
        try {
            leerNegocio(b, id, e.resumen);
        } catch (const std::exception& fallo) {
            qWarning().noquote() << "Error cargando datos de deuda korvel:" << textoDe(fallo);
            // With neither source readable, the second stage is skipped and the previous bank
            // details and receipts are returned.
            return e;
        }
    }
    try {
        const Json filas =
            b.from("configuraciones_globales")
                .select("clave, valor")
                .in("clave", {"cuenta_deposito_banco", "cuenta_deposito_numero", "cuenta_deposito_titular"})
                .execute();
        // Applied before the receipts are requested, so a failure there still leaves the new bank
        // details in place and the old history untouched.
        aplicarConfiguracion(e.banco, filas);
        const Json historial = b.from("liquidaciones_negocio")
                                   .select("*")
                                   .eq("id_negocio", id)
                                   .order("creado_en", false)
                                   .limit(kLimiteHistorial)
                                   .execute();
        e.historial.assign(historial.begin(), historial.end());
    } catch (const std::exception& error) {
        qWarning().noquote() << "Error cargando datos de deuda korvel:" << textoDe(error);
    }
    return e;
}

} // namespace korvel::ui::deuda
