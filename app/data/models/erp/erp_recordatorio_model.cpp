/*
 * Converts reminders between backend rows and the domain entity, in both directions. Reading takes
 * most columns in whatever text form they have and fills gaps with defaults, so a sparse row still
 * gives a reminder. The two directions are not mirror images: writing leaves out the creation time
 * and replaces the update time read from a row with the current one.
 */
#include "app/data/models/erp/erp_recordatorio_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"
#include "app/data/models/erp/nombre_de_union.h"

namespace korvel::data {

namespace json = core::json;

namespace {

// The backend's time column reads "09:30:00"; the reminder keeps hours and minutes.
std::optional<QString> horaMinutos(const std::optional<QString>& hora) {
    // "09:30:00" has colons at 2 and 5 and becomes "09:30"; a plain "09:30" is five characters
    // long and passes unchanged, as does "9:30:00", whose first colon is at 1. The length test
    // comes first because at(5) needs a sixth character.
    if (hora && hora->size() > 5 && hora->at(2) == u':' && hora->at(5) == u':') {
        return hora->left(5);
    }
    return hora;
}

} // namespace

ErpRecordatorioModel ErpRecordatorioModel::fromMap(const json::Json& row) {
    ErpRecordatorioModel model;
    model.idRecordatorio = json::optTextForm(row, "id_recordatorio").value_or(QString());
    model.idNegocio = json::optTextForm(row, "id_negocio").value_or(QString());
    model.idGrupo = json::optTextForm(row, "id_grupo");
    model.idPagoHabitual = json::optTextForm(row, "id_pago_habitual");
    model.idProveedor = json::optTextForm(row, "id_proveedor");
    model.idCliente = json::optTextForm(row, "id_cliente");
    model.idUsuario = json::optTextForm(row, "id_usuario");
    model.titulo = json::optTextForm(row, "titulo").value_or(QString());
    model.descripcion = json::optTextForm(row, "descripcion");
    model.tipo = json::optTextForm(row, "tipo").value_or(QStringLiteral("servicio"));
    model.prioridad = json::optTextForm(row, "prioridad").value_or(QStringLiteral("media"));
    // A missing or unreadable deadline becomes the present moment, since the field cannot be
    // empty; the other three dates stay absent instead.
    model.fechaLimite = json::lenientDateTime(row, "fecha_limite", false).value_or(core::Clock::now());
    model.horaLimite = horaMinutos(json::optTextForm(row, "hora_limite"));
    model.estado = json::optTextForm(row, "estado").value_or(QStringLiteral("pendiente"));
    model.montoSugerido = json::optNumber(row, "monto_sugerido");
    model.notificarLocal = json::flagOr(row, "notificar_local", true);
    model.fechaCompletado = json::lenientDateTime(row, "fecha_completado", false);
    model.creadoEn = json::lenientDateTime(row, "creado_en", false);
    model.actualizadoEn = json::lenientDateTime(row, "actualizado_en", false);
    // Joined names have no flat column to fall back on here: without the join they are absent.
    model.nombreGrupo = joinedName(joinedRow(row, "grupos_negocio"), "nombre");
    model.nombreProveedor = joinedName(joinedRow(row, "proveedores"), "nombre");
    model.nombreCliente = joinedName(joinedRow(row, "clientes"), "nombre");
    model.nombrePagoHabitual = joinedName(joinedRow(row, "erp_pagos_habituales"), "nombre");
    return model;
}

ErpRecordatorioModel ErpRecordatorioModel::fromEntity(const domain::ErpRecordatorio& recordatorio) {
    ErpRecordatorioModel model;
    static_cast<domain::ErpRecordatorio&>(model) = recordatorio;
    return model;
}

json::Json ErpRecordatorioModel::toMap() const {
    json::Json row = json::Json::object();
    row["id_negocio"] = json::text(idNegocio);
    row["id_grupo"] = json::textOrNull(idGrupo);
    row["id_pago_habitual"] = json::textOrNull(idPagoHabitual);
    row["id_proveedor"] = json::textOrNull(idProveedor);
    row["id_cliente"] = json::textOrNull(idCliente);
    row["id_usuario"] = json::textOrNull(idUsuario);
    row["titulo"] = json::text(titulo);
    row["descripcion"] = json::textOrNull(descripcion);
    row["tipo"] = json::text(tipo);
    row["prioridad"] = json::text(prioridad);
    row["fecha_limite"] = json::text(json::dateOnly(fechaLimite.date()));
    row["hora_limite"] = json::textOrNull(horaLimite);
    row["estado"] = json::text(estado);
    row["monto_sugerido"] = json::realOrNull(montoSugerido);
    row["notificar_local"] = notificarLocal;
    // Stamped at the time of the call, so two calls on the same reminder can give different rows.
    row["actualizado_en"] = json::text(json::utcIso(core::Clock::now()));
    // A reminder with an empty id goes out without the key rather than with an empty text.
    if (!idRecordatorio.isEmpty()) {
        row["id_recordatorio"] = json::text(idRecordatorio);
    }
    // Left out when absent, unlike the nullable columns above, which are written as null.
    if (fechaCompletado) {
        row["fecha_completado"] = json::text(json::utcIso(*fechaCompletado));
    }
    return row;
}

} // namespace korvel::data
