/*
 * Turns literal JSON rows into model objects and back into the JSON that gets written, for
 * recurring payments, reminders, waste records and suppliers. Rows go in through fromMap or
 * fromJson and the fields are compared; where writing matters, toMap or toJson is checked too. A
 * fixed clock is held while a missing date falls back to the current time or a write stamps its
 * update time. The expected UTC strings are six hours ahead of the local times, so these tests
 * pass only when the process runs at UTC-6.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/clock.h"
#include "app/data/models/erp/erp_merma_model.h"
#include "app/data/models/erp/erp_recordatorio_model.h"
#include "app/data/models/erp/pago_habitual_model.h"
#include "app/data/models/erp/proveedor_model.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using core::json::Json;

// Built without a zone, so it is local time: 09:00 here is expected as 15:00:00.000Z in the
// written forms.
const QDateTime kAhora(QDate(2025, 3, 1), QTime(9, 0));

TEST(PagoHabitualModelTest, EmptyRowDefaults) {
    // Must be alive before fromMap runs, because an absent due date is filled from the clock and
    // compared exactly below.
    const core::ScopedFixedClock clock(kAhora);
    const PagoHabitualModel p = PagoHabitualModel::fromMap(Json::object());
    EXPECT_EQ(p.idPagoHabitual, "");
    EXPECT_EQ(p.nombre, "");
    EXPECT_EQ(p.tipo, "gasto");
    EXPECT_EQ(p.montoEstimado, 0.0);
    EXPECT_EQ(p.frecuencia, "mensual");
    EXPECT_EQ(p.diaPago, 1);
    EXPECT_EQ(p.metodoPago, "transferencia");
    EXPECT_FALSE(p.esProrrateado);
    EXPECT_TRUE(p.distribucionProrrateo.empty());
    EXPECT_EQ(p.proximaFecha, kAhora);
    EXPECT_EQ(p.recordatorioDiasAntes, 3);
    EXPECT_TRUE(p.activo);
    EXPECT_FALSE(p.nombreCategoria.has_value());
    EXPECT_FALSE(p.nombreGrupo.has_value());
}

TEST(PagoHabitualModelTest, JoinsFlagsAndKinds) {
    // The three joins come in three shapes: an array, an object with a text name and an object
    // with a numeric name.
    const PagoHabitualModel p = PagoHabitualModel::fromMap(Json::parse(
        R"({"erp_categorias":[{"nombre":"Renta"}],"proveedores":{"nombre":"CFE"},"grupos_negocio":{"nombre":7},)"
        R"("es_prorrateado":"true","dia_pago":15.7,"distribucion_prorrateo":"[{\"id_grupo\":\"g1\",\"porcentaje\":100}]"})"));
    // A join that arrives as an array counts as absent, even though its first element has a name.
    EXPECT_FALSE(p.nombreCategoria.has_value());
    EXPECT_FALSE(p.iconoCategoria.has_value());
    EXPECT_EQ(p.nombreProveedor, QStringLiteral("CFE"));
    // A numeric joined name becomes text here, whereas a numeric product name in a waste row
    // throws.
    EXPECT_EQ(p.nombreGrupo, QStringLiteral("7"));
    // The text "true" is read as false without an error; the same text in activo throws, as the
    // loop below shows.
    EXPECT_FALSE(p.esProrrateado);
    // The fraction is cut off, not rounded: 15.7 gives 15.
    EXPECT_EQ(p.diaPago, 15);
    // The split arrived as JSON inside a string and was decoded into its single entry.
    EXPECT_EQ(p.distribucionProrrateo.size(), 1U);
    const PagoHabitualModel cat = PagoHabitualModel::fromMap(
        Json::parse(R"({"erp_categorias":{"nombre":"Luz","icono":"bolt","color":"#000000"}})"));
    EXPECT_EQ(cat.iconoCategoria, QStringLiteral("bolt"));
    EXPECT_EQ(cat.colorCategoria, QStringLiteral("#000000"));

    // Each row has one quoted value where a number or boolean is required, and the row is printed
    // to tell which one was accepted.
    for (const char* row : {R"({"monto_estimado":"100"})", R"({"activo":"true"})", R"({"dia_pago":"15"})"}) {
        EXPECT_THROW(PagoHabitualModel::fromMap(Json::parse(row)), core::TypeError) << row;
    }
}

TEST(PagoHabitualModelTest, WrittenFormDateOnlyDueAndUtcInstants) {
    const core::ScopedFixedClock clock(kAhora);
    domain::PagoHabitual p;
    p.idNegocio = QStringLiteral("n1");
    p.nombre = QStringLiteral("Renta");
    p.montoEstimado = 8000;
    // At UTC-6 this instant is 05:30 on March 8 in UTC, so converting before cutting off the time
    // would write the wrong day.
    p.proximaFecha = QDateTime(QDate(2025, 3, 7), QTime(23, 30));
    p.nombreGrupo = QStringLiteral("no se escribe");
    // Comparing the whole text fixes the key order too. Empty links are written as null, while the
    // unset id and last payment are left out, and so is the joined group name.
    EXPECT_EQ(PagoHabitualModel::fromEntity(p).toMap().dump(),
              R"({"id_negocio":"n1","id_grupo":null,"id_categoria_erp":null,"id_proveedor":null,"id_usuario":null,)"
              R"("nombre":"Renta","tipo":"gasto","monto_estimado":8000.0,"frecuencia":"mensual","dia_pago":1,)"
              R"("metodo_pago":"transferencia","es_prorrateado":false,"distribucion_prorrateo":[],)"
              R"("proxima_fecha":"2025-03-07","recordatorio_dias_antes":3,"activo":true,"notas":null,)"
              R"("actualizado_en":"2025-03-01T15:00:00.000Z"})");

    p.idPagoHabitual = QStringLiteral("p1");
    p.ultimaFechaPago = QDateTime(QDate(2025, 3, 1), QTime(8, 0));
    p.ultimoMontoPagado = 8000;
    // A three-digit year shows that the written year is padded to four digits.
    p.proximaFecha = QDateTime(QDate(999, 1, 2), QTime(0, 0));
    const Json written = PagoHabitualModel::fromEntity(p).toMap();
    EXPECT_EQ(written["proxima_fecha"], "0999-01-02");
    EXPECT_EQ(written["id_pago_habitual"], "p1");
    EXPECT_EQ(written["ultima_fecha_pago"], "2025-03-01T14:00:00.000Z");
    EXPECT_EQ(written["ultimo_monto_pagado"].dump(), "8000.0");
    EXPECT_EQ((--written.end()).key(), "ultimo_monto_pagado");

    const PagoHabitualModel releido = PagoHabitualModel::fromMap(written);
    // 08:00 local was written as 14:00Z and must come back as the same instant.
    EXPECT_EQ(releido.ultimaFechaPago, p.ultimaFechaPago);
    EXPECT_EQ(releido.proximaFecha.date(), QDate(999, 1, 2));
}

TEST(ErpRecordatorioModelTest, DefaultsAndDateOnlyDue) {
    const core::ScopedFixedClock clock(kAhora);
    const ErpRecordatorioModel vacio = ErpRecordatorioModel::fromMap(Json::object());
    EXPECT_EQ(vacio.tipo, "servicio");
    EXPECT_EQ(vacio.prioridad, "media");
    EXPECT_EQ(vacio.estado, "pendiente");
    EXPECT_TRUE(vacio.notificarLocal);
    EXPECT_EQ(vacio.fechaLimite, kAhora);

    const ErpRecordatorioModel r = ErpRecordatorioModel::fromMap(Json::parse(
        R"({"id_recordatorio":"r1","fecha_limite":"2025-03-20","clientes":{"nombre":"Ana"},"erp_pagos_habituales":[],)"
        R"("monto_sugerido":500})"));
    // A bare date means local midnight; read as UTC midnight it would fall on the evening of March
    // 19 at UTC-6.
    EXPECT_EQ(r.fechaLimite, QDateTime(QDate(2025, 3, 20), QTime(0, 0)));
    // QDateTime equality compares instants, so the local time spec needs its own check.
    EXPECT_EQ(r.fechaLimite.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(r.nombreCliente, QStringLiteral("Ana"));
    EXPECT_FALSE(r.nombrePagoHabitual.has_value());
    EXPECT_EQ(r.montoSugerido, 500.0);

    const Json written = r.toMap();
    EXPECT_EQ(written["fecha_limite"], "2025-03-20");
    EXPECT_EQ(written["actualizado_en"], "2025-03-01T15:00:00.000Z");
    EXPECT_EQ(written["monto_sugerido"].dump(), "500.0");
    EXPECT_EQ(written["id_recordatorio"], "r1");
    // An unset completion date is omitted, not written as null, and names taken from joins are not
    // sent back.
    EXPECT_FALSE(written.contains("fecha_completado"));
    EXPECT_FALSE(written.contains("nombre_cliente"));

    EXPECT_THROW(ErpRecordatorioModel::fromMap(Json::parse(R"({"monto_sugerido":"5"})")), core::TypeError);
    EXPECT_THROW(ErpRecordatorioModel::fromMap(Json::parse(R"({"notificar_local":1})")), core::TypeError);
}

TEST(ErpMermaModelTest, NamesFromJoinsOrColumns) {
    const core::ScopedFixedClock clock(kAhora);
    const ErpMermaModel m = ErpMermaModel::fromMap(
        Json::parse(R"({"cantidad":2.5,"costo_unitario":10,"profiles":{"nombre":"Ana"},"productos":{"nombre":"Leche"},)"
                    R"("nombre_variante":"1 L","motivo":"CONSUMO_INTERNO"})"));
    // No total in the row, so it is worked out as 2.5 × 10 = 25.
    EXPECT_EQ(m.totalPerdida, 25.0);
    EXPECT_EQ(m.nombreUsuario, QStringLiteral("Ana"));
    EXPECT_EQ(m.nombreProducto, QStringLiteral("Leche"));
    EXPECT_EQ(m.nombreVariante, QStringLiteral("1 L"));
    // The reason is matched in upper case here; a row without one reads as caducidad further down.
    EXPECT_EQ(m.motivo, domain::ErpMotivoMerma::consumoInterno);
    EXPECT_TRUE(m.descontoStock);
    EXPECT_EQ(m.fecha, kAhora);

    const ErpMermaModel columnas = ErpMermaModel::fromMap(
        Json::parse(R"({"nombre_usuario":"Beto","total_perdida":30,"desconto_stock":false,"profiles":[]})"));
    // The array join is ignored, so the name falls back to the plain column.
    EXPECT_EQ(columnas.nombreUsuario, QStringLiteral("Beto"));
    // A total stored in the row is used as it is, even with no quantity or unit cost beside it.
    EXPECT_EQ(columnas.totalPerdida, 30.0);
    EXPECT_FALSE(columnas.descontoStock);
    EXPECT_EQ(columnas.motivo, domain::ErpMotivoMerma::caducidad);
    // When a profile has both names, display_name wins over nombre.
    EXPECT_EQ(ErpMermaModel::fromMap(Json::parse(R"({"profiles":{"display_name":"Caro","nombre":"X"}})")).nombreUsuario,
              QStringLiteral("Caro"));

    for (const char* row : {R"({"productos":{"nombre":5}})", R"({"cantidad":"2"})", R"({"desconto_stock":"no"})"}) {
        EXPECT_THROW(ErpMermaModel::fromMap(Json::parse(row)), core::TypeError) << row;
    }
}

TEST(ProveedorModelTest, StrictReading) {
    const ProveedorModel p = ProveedorModel::fromJson(Json::parse(
        R"({"id_proveedor":"p1","id_negocio":"n1","nombre":"CFE","dias_credito":15.0,"creado_en":"2025-03-01T18:00:00Z"})"));
    // A whole number written as 15.0 is accepted for an integer field.
    EXPECT_EQ(p.diasCredito, 15);
    EXPECT_EQ(p.color, "#0EA5E9");
    EXPECT_EQ(p.icono, "truck");
    EXPECT_TRUE(p.activo);
    // The creation date is required: leaving it out is a type error, while unreadable text in it
    // is a format error.
    EXPECT_THROW(ProveedorModel::fromJson(Json::parse(R"({"id_proveedor":"p1","id_negocio":"n1","nombre":"CFE"})")),
                 core::TypeError);
    EXPECT_THROW(ProveedorModel::fromJson(
                     Json::parse(R"({"id_proveedor":"p1","id_negocio":"n1","nombre":"CFE","creado_en":"ayer"})")),
                 core::FormatError);
    EXPECT_THROW(
        ProveedorModel::fromJson(Json::parse(
            R"({"id_proveedor":"p1","id_negocio":"n1","nombre":"CFE","telefono":55,"creado_en":"2025-03-01"})")),
        core::TypeError);
}

// Every optional column is written, so an edit that empties the phone or the notes clears them.
TEST(ProveedorModelTest, WrittenFormClearsEmptiedFields) {
    ProveedorModel p = ProveedorModel::fromJson(Json::parse(
        R"({"id_proveedor":"","id_negocio":"n1","nombre":"CFE","telefono":"555","notas":"x","creado_en":"2025-03-01T18:00:00Z"})"));
    // Two ways to empty a field, an optional holding a null string and an optional with no value;
    // both must be written as null.
    p.telefono = QString();
    p.notas.reset();
    EXPECT_EQ(p.toJson().dump(),
              R"({"id_proveedor":"","id_negocio":"n1","nombre":"CFE","contacto_nombre":null,"telefono":null,)"
              R"("email":null,"direccion":null,"rfc":null,"dias_credito":0,"notas":null,"activo":true,)"
              R"("color":"#0EA5E9","icono":"truck","creado_en":"2025-03-01T18:00:00.000Z"})");
    p.rfc = QStringLiteral("XAXX010101000");
    EXPECT_EQ(ProveedorModel::fromJson(p.toJson()).rfc, QStringLiteral("XAXX010101000"));
}

} // namespace
} // namespace korvel::data
