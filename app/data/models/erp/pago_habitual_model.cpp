/*
 * Maps recurring payment rows to the domain entity and back. Reading goes from the payment's own
 * columns to the three joins that supply the display names and the category's icon and color. The
 * split is handed to ErpTransaccionModel in both directions, so a change of the split's format
 * there changes this model too. Writing stamps the update time and sends some absent values as
 * null and others not at all.
 */
#include "app/data/models/erp/pago_habitual_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"
#include "app/data/models/erp/erp_transaccion_model.h"
#include "app/data/models/erp/nombre_de_union.h"

namespace korvel::data {

namespace json = core::json;

PagoHabitualModel PagoHabitualModel::fromMap(const json::Json& row) {
    PagoHabitualModel model;
    model.idPagoHabitual = json::optTextForm(row, "id_pago_habitual").value_or(QString());
    model.idNegocio = json::optTextForm(row, "id_negocio").value_or(QString());
    model.idGrupo = json::optTextForm(row, "id_grupo");
    model.idCategoriaErp = json::optTextForm(row, "id_categoria_erp");
    model.idProveedor = json::optTextForm(row, "id_proveedor");
    model.idUsuario = json::optTextForm(row, "id_usuario");
    model.nombre = json::optTextForm(row, "nombre").value_or(QString());
    model.tipo = json::optTextForm(row, "tipo").value_or(QStringLiteral("gasto"));
    model.montoEstimado = json::numberOr(row, "monto_estimado", 0.0);
    model.frecuencia = json::optTextForm(row, "frecuencia").value_or(QStringLiteral("mensual"));
    // A missing day reads as 1; a whole number sent as a real is accepted, so 15.0 gives 15.
    model.diaPago = static_cast<int>(json::truncatedOr(row, "dia_pago", 1));
    model.metodoPago = json::optTextForm(row, "metodo_pago").value_or(QStringLiteral("transferencia"));
    // Anything but a true value reads as false here, while "activo" below rejects a value that is
    // not a boolean.
    model.esProrrateado = json::trueOnly(row, "es_prorrateado");
    // Read whatever the flag above says, so a payment not marked as split may still carry shares.
    model.distribucionProrrateo = ErpTransaccionModel::parseDistribucion(row);
    // Falls back to the present moment, as the field cannot be empty; the last payment date can,
    // and stays absent.
    model.proximaFecha = json::lenientDateTime(row, "proxima_fecha", false).value_or(core::Clock::now());
    model.ultimaFechaPago = json::lenientDateTime(row, "ultima_fecha_pago", false);
    model.ultimoMontoPagado = json::optNumber(row, "ultimo_monto_pagado");
    model.recordatorioDiasAntes = static_cast<int>(json::truncatedOr(row, "recordatorio_dias_antes", 3));
    model.activo = json::flagOr(row, "activo", true);
    model.notas = json::optTextForm(row, "notas");
    model.creadoEn = json::lenientDateTime(row, "creado_en", false);
    model.actualizadoEn = json::lenientDateTime(row, "actualizado_en", false);
    // Looked up once for three fields; without the join the pointer is null and joinedName leaves
    // each of them absent.
    const json::Json* categoria = joinedRow(row, "erp_categorias");
    model.nombreCategoria = joinedName(categoria, "nombre");
    model.iconoCategoria = joinedName(categoria, "icono");
    model.colorCategoria = joinedName(categoria, "color");
    model.nombreProveedor = joinedName(joinedRow(row, "proveedores"), "nombre");
    model.nombreGrupo = joinedName(joinedRow(row, "grupos_negocio"), "nombre");
    return model;
}

PagoHabitualModel PagoHabitualModel::fromEntity(const domain::PagoHabitual& pago) {
    PagoHabitualModel model;
    static_cast<domain::PagoHabitual&>(model) = pago;
    return model;
}

json::Json PagoHabitualModel::toMap() const {
    json::Json row = json::Json::object();
    row["id_negocio"] = json::text(idNegocio);
    row["id_grupo"] = json::textOrNull(idGrupo);
    row["id_categoria_erp"] = json::textOrNull(idCategoriaErp);
    row["id_proveedor"] = json::textOrNull(idProveedor);
    row["id_usuario"] = json::textOrNull(idUsuario);
    row["nombre"] = json::text(nombre);
    row["tipo"] = json::text(tipo);
    row["monto_estimado"] = json::real(montoEstimado);
    row["frecuencia"] = json::text(frecuencia);
    row["dia_pago"] = diaPago;
    row["metodo_pago"] = json::text(metodoPago);
    row["es_prorrateado"] = esProrrateado;
    row["distribucion_prorrateo"] = ErpTransaccionModel::distribucionToJson(distribucionProrrateo);
    // The time of day held in the field is dropped, so it does not survive a write followed by a
    // read.
    row["proxima_fecha"] = json::text(json::dateOnly(proximaFecha.date()));
    row["recordatorio_dias_antes"] = recordatorioDiasAntes;
    row["activo"] = activo;
    row["notas"] = json::textOrNull(notas);
    row["actualizado_en"] = json::text(json::utcIso(core::Clock::now()));
    if (!idPagoHabitual.isEmpty()) {
        row["id_pago_habitual"] = json::text(idPagoHabitual);
    }
    // Left out when absent, as is the amount below, while "notas" and the optional ids go out as
    // null.
    if (ultimaFechaPago) {
        row["ultima_fecha_pago"] = json::text(json::utcIso(*ultimaFechaPago));
    }
    if (ultimoMontoPagado) {
        row["ultimo_monto_pagado"] = json::real(*ultimoMontoPagado);
    }
    return row;
}

} // namespace korvel::data
