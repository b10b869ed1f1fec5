// Every record written straight from its model (cash records have their own writers and tests) that stores a date-time,
// written by its own writer through the stand-in and read back by its own reader, keeps the instant: zone-less columns
// get local wall time, the others UTC with "Z". Evening times fall on the next UTC day, where a wrong zone shows at
// once.

#include "app/core/json/json_read.h"
#include "app/data/models/actividad/registro_actividad_model.h"
#include "app/data/models/erp/erp_configuracion_model.h"
#include "app/data/models/erp/erp_recordatorio_model.h"
#include "app/data/models/erp/erp_transaccion_model.h"
#include "app/data/models/erp/pago_habitual_model.h"
#include "app/data/models/erp/proveedor_model.h"
#include "app/data/models/mesas/reservacion_model.h"
#include "app/data/models/nominas/nomina_model.h"
#include "app/domain/entities/actividad/reporte_diagnostico.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_query.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <functional>

using korvel::core::json::Json;
using namespace korvel::data;
using namespace std::chrono_literals;

namespace {

// A fresh random id without the braces that QUuid adds by default.
QString nuevo() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// One kind of record under test. The writer and the reader meet only through the stored row, so a
// wall time written in one zone and read in another comes out as a shifted instant.
struct Caso {
    const char* registro;
    // The table that receives the writer's row; the reader is then given the row as that table
    // returned it.
    const char* tabla;
    // The writer's row for a business and an instant.
    std::function<Json(const korvel::test::TestBusiness&, const QDateTime&)> escribir;
    // The reader's instant from the stored row.
    std::function<QDateTime(const Json&)> leer;
};

// Each entry fills in a record from the business and the instant t, then picks a single date-time
// to compare. Where a writer sets several dates from t, as the payroll, reminder and habitual
// payment do, only the one returned by leer is checked.
std::vector<Caso> casos() {
    return {
        {"reservación", "reservaciones",
         [](const auto& negocio, const QDateTime& t) {
             ReservacionModel m;
             m.idNegocio = negocio.id;
             m.fechaHora = t;
             return m.toJson();
         },
         [](const Json& fila) { return ReservacionModel::fromJson(fila).fechaHora; }},
        {"nómina", "erp_nominas",
         [](const auto& negocio, const QDateTime& t) {
             korvel::domain::Nomina n;
             n.idNegocio = negocio.id;
             // Matches the empleados_negocio row that the test inserts before it runs the cases.
             n.idEmpleado = negocio.owner;
             // The period covers the seven days before the payment, so 10 March gives a start of 3
             // March.
             n.fechaInicio = t.addDays(-7);
             n.fechaFin = t;
             n.fechaPago = t;
             return NominaModel::toMap(n);
         },
         [](const Json& fila) { return NominaModel::fromMap(fila).fechaPago; }},
        {"transacción del libro", "erp_transacciones",
         [](const auto& negocio, const QDateTime& t) {
             ErpTransaccionModel m;
             m.idNegocio = negocio.id;
             m.fecha = t;
             return m.toMap();
         },
         [](const Json& fila) { return ErpTransaccionModel::fromMap(fila).fecha; }},
        {"inicio de nómina", "erp_configuracion",
         [](const auto& negocio, const QDateTime& t) {
             ErpConfiguracionModel m;
             m.idNegocio = negocio.id;
             // This date is optional in the model. The reader turns an absent value into an
             // invalid date-time, so a date lost on the way fails the validity check in the loop
             // instead of being compared.
             m.fechaInicioNomina = t;
             return m.toMap();
         },
         [](const Json& fila) { return ErpConfiguracionModel::fromMap(fila).fechaInicioNomina.value_or(QDateTime()); }},
        {"recordatorio completado", "erp_recordatorios",
         [](const auto& negocio, const QDateTime& t) {
             ErpRecordatorioModel m;
             m.idNegocio = negocio.id;
             m.fechaLimite = t;
             m.fechaCompletado = t;
             return m.toMap();
         },
         [](const Json& fila) { return ErpRecordatorioModel::fromMap(fila).fechaCompletado.value_or(QDateTime()); }},
        {"pago habitual", "erp_pagos_habituales",
         [](const auto& negocio, const QDateTime& t) {
             PagoHabitualModel m;
             m.idNegocio = negocio.id;
             m.proximaFecha = t;
             m.ultimaFechaPago = t;
             return m.toMap();
         },
         [](const Json& fila) { return PagoHabitualModel::fromMap(fila).ultimaFechaPago.value_or(QDateTime()); }},
        {"proveedor", "proveedores",
         [](const auto& negocio, const QDateTime& t) {
             ProveedorModel m;
             m.idProveedor = nuevo();
             m.idNegocio = negocio.id;
             m.creadoEn = t;
             return m.toJson();
         },
         [](const Json& fila) { return ProveedorModel::fromJson(fila).creadoEn; }},
        {"registro de actividad", "registro_actividad",
         [](const auto& negocio, const QDateTime& t) {
             RegistroActividadModel m;
             m.idRegistro = nuevo();
             m.idNegocio = negocio.id;
             m.creadoEn = t;
             return m.toMap();
         },
         [](const Json& fila) { return RegistroActividadModel::fromMap(fila).creadoEn; }},
        {"reporte de soporte", "reportes_diagnostico",
         [](const auto& negocio, const QDateTime& t) {
             // The row comes from the domain entity's own toMap, with no model in between, so the
             // reader below takes the date from the column by name.
             korvel::domain::ReporteDiagnostico r;
             r.idNegocio = negocio.id;
             r.creadoEn = t;
             return r.toMap();
         },
         // Written only by the app; read as any zone-less column is.
         [](const Json& fila) {
             return korvel::core::json::lenientDateTime(fila, "creado_en", false).value_or(QDateTime());
         }},
    };
}

// Runs every case for each instant. The insert hands back the stored row, so the reader works on
// the date as the database returns it, not on the writer's JSON.
TEST(InstantesRoundTripTest, EveryStoredInstantReadsBackAsWritten) {
    // Local wall times, so their UTC form depends on the machine's zone. At UTC-6, 21:45:30 on 10
    // March is 03:45:30 UTC on 11 March, and the last second of 2026 already falls in 2027;
    // reading one as the other would move the instant by six hours.
    const QDateTime instantes[] = {
        QDateTime(QDate(2026, 3, 10), QTime(15, 0), Qt::LocalTime),
        QDateTime(QDate(2026, 3, 10), QTime(21, 45, 30), Qt::LocalTime),
        QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59), Qt::LocalTime),
    };
    for (const QDateTime& instante : instantes) {
        // One business per instant: some tables hold one row per business.
        const auto negocio = korvel::test::createTestBusiness(QStringLiteral("Instantes"));
        // A payroll names an employee of its business: the owner is one.
        korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString())
            .exec("insert into empleados_negocio (id, id_negocio, nombre_pos, rol) values ($1, $2, 'Dueña', 'admin')",
                  {negocio.owner.toStdString(), negocio.id.toStdString()});
        // Made anew for each instant because it carries the token of the business just created.
        auto backend =
            korvel::test::backendClientFor(korvel::test::localPlatform().supabaseUrl.toStdString(), negocio.token, 5s);
        // The vector returned by casos() is a temporary that the range-for keeps alive until the
        // loop ends, so the reference to each case stays valid.
        for (const Caso& caso : casos()) {
            // Labels each failure below with its record and instant, such as "reservación @
            // 2026-03-10T15:00:00".
            SCOPED_TRACE(std::string(caso.registro) + " @ " + instante.toString(Qt::ISODate).toStdString());
            // Declared outside the try because the reader needs it afterwards.
            Json fila;
            try {
                fila = backend->from(caso.tabla).insert(caso.escribir(negocio, instante)).select().single();
            } catch (const std::exception& error) {
                // A failed insert is recorded and the loop goes on, so one table's error does not
                // hide the results of the others.
                ADD_FAILURE() << error.what();
                continue;
            }
            const QDateTime leido = caso.leer(fila);
            // Unlike a failed insert, an invalid date ends the whole test here, and the remaining
            // cases and instants do not run.
            ASSERT_TRUE(leido.isValid());
            // Epoch values do not depend on the zone a QDateTime carries, so a reader may answer
            // in UTC or in local time. Dividing by 1000 compares whole seconds, while a zone error
            // of one hour would still show as a difference of 3600.
            EXPECT_EQ(leido.toMSecsSinceEpoch() / 1000, instante.toMSecsSinceEpoch() / 1000)
                << "read back " << leido.toLocalTime().toString(Qt::ISODate).toStdString();
        }
    }
}

} // namespace
