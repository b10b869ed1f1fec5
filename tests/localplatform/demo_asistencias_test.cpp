// The demo's attendance: every demo employee has a reader code, attendance control on and hours that never bar
// a sign-in; last week holds one row per day with every state and nothing is seeded this week; applying the
// file again changes nothing; a demo employee checks in and the same PIN finds that person.

#include "localplatform/server/migrations.h"
#include "localplatform/server/pg_connection.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

namespace korvel::test {
namespace {

// Everything comes back as text, so counts are compared with strings such as "0" and "28"; no row
// or no value gives an empty string.
std::string uno(localplatform::PgConnection& db, const std::string& sql) {
    const auto r = db.exec(sql);
    return r.rows() == 0 || r.value(0, 0).empty() ? std::string() : r.text(0, 0);
}

TEST(DemoAsistenciasTest, ReaderCodesHoursAndLastWeekWithEveryState) {
    OwnedLocalPlatform owned(sourceDir() + QStringLiteral("/localplatform/demo/demo_data.sql"),
                             sourceDir() + QStringLiteral("/localplatform/demo/demo_rtdb.json"));
    ASSERT_TRUE(owned.error().isEmpty()) << owned.error().toStdString();
    localplatform::PgConnection db(owned.platform().databaseUrl.toStdString());

    // Counts the employees who miss at least one of the conditions, so a single incomplete one is
    // enough to fail. The filter on "demo-%" leaves other staff of the business out.
    EXPECT_EQ(uno(db, "select count(*) from empleados_negocio where id_negocio = 'demo-negocio' and id like 'demo-%' "
                      "and (huella_template is null or not control_asistencia_activo or restringir_fuera_horario "
                      "or token_qr_asistencia is null)"),
              "0");
    // The number of distinct codes equals the number of codes only if no two employees share one.
    EXPECT_EQ(uno(db, "select count(distinct huella_template) from empleados_negocio "
                      "where id_negocio = 'demo-negocio' and huella_template is not null"),
              uno(db, "select count(*) from empleados_negocio where id_negocio = 'demo-negocio' and huella_template "
                      "is not null"));

    // An SQL expression for the Monday of the current week, spliced into the queries below. isodow
    // runs from 1 for Monday to 7 for Sunday, so on a Wednesday (3) two days are taken off. The
    // date is taken in Mexico City, because near midnight the server's own date could fall into
    // another week.
    const std::string estaSemana =
        "(now() at time zone 'America/Mexico_City')::date - "
        "(extract(isodow from (now() at time zone 'America/Mexico_City')::date)::integer - 1)";
    EXPECT_EQ(uno(db, "select count(*) from asistencias_empleados where id_negocio = 'demo-negocio' and fecha >= " +
                          estaSemana),
              "0");
    // Begins at "from", so that each check puts its own select in front and can add conditions
    // behind. The range includes the first Monday and excludes the second: with this week starting
    // on the 13th it covers the 6th to the 12th.
    const std::string semanaPasada =
        " from asistencias_empleados where id_negocio = 'demo-negocio' and fecha >= " + estaSemana +
        " - 7 and fecha < " + estaSemana;
    EXPECT_EQ(uno(db, "select count(*)" + semanaPasada), "28");
    // The list is distinct and sorted, so it fails on a missing state as well as on an unexpected
    // one.
    EXPECT_EQ(uno(db, "select string_agg(distinct estado_entrada, ',' order by estado_entrada)" + semanaPasada),
              "descanso,falta,justificado,puntual,retardo");
    EXPECT_EQ(uno(db, "select string_agg(distinct estado_salida, ',' order by estado_salida)" + semanaPasada),
              "a_tiempo,pendiente,salida_anticipada,sin_checkout,tiempo_extra");
    EXPECT_EQ(uno(db, "select count(*)" + semanaPasada + " and estado_entrada = 'retardo' and minutos_retardo <= 0"),
              "0");

    // The count shows rows added or removed by the second run, and the sum shows worked minutes
    // that were rewritten while the count stayed the same.
    const std::string antes = uno(db, "select count(*) || '/' || sum(minutos_trabajados) from asistencias_empleados");
    localplatform::applySqlFile(db, sourceDir() + QStringLiteral("/localplatform/demo/0370_asistencias.sql"));
    EXPECT_EQ(uno(db, "select count(*) || '/' || sum(minutos_trabajados) from asistencias_empleados"), antes);

    // At whatever hour the test runs, the cashier checks in, and her PIN finds her.
    const LocalPlatform& lp = owned.platform();
    // The token belongs to the owner, so the cashier is checked in on her behalf and is named only
    // by the arguments.
    const std::string token = lp.mintBackendToken("demo-dueno", "demo-negocio").toStdString();
    // Calls a backend procedure over HTTP. With a status other than 200 it returns a null value,
    // and value() on that throws, so a refused call ends the test at the first field read.
    const auto llamar = [&](const std::string& funcion, const nlohmann::ordered_json& args) {
        const HttpReply r = httpRequest("POST", lp.supabaseUrl.toStdString() + "/rest/v1/rpc/" + funcion,
                                        {"apikey: " + lp.supabaseAnonKey.toStdString(),
                                         "Authorization: Bearer " + token, "Content-Type: application/json"},
                                        args.dump());
        return r.status == 200 ? r.json() : nlohmann::ordered_json();
    };
    // The nested braces become a JSON object, and nullptr is sent as an explicit null for the
    // notes.
    const auto entrada = llamar("fn_registrar_checado_asistencia", {{"p_id_negocio", "demo-negocio"},
                                                                    {"p_id_empleado", "demo-cajero"},
                                                                    {"p_metodo", "huella"},
                                                                    {"p_notas", nullptr}});
    EXPECT_EQ(entrada.value("ok", false), true);
    EXPECT_EQ(entrada.value("tipo_checado", ""), "entrada");
    // Sends no employee id, so the cashier can be found only through the PIN. It has to follow the
    // first check closely: the expected "entrada" holds because a repeat within two minutes is not
    // taken as her leaving.
    const auto porPin =
        llamar("fn_checar_asistencia_pin_o_qr",
               {{"p_id_negocio", "demo-negocio"}, {"p_valor", "300003"}, {"p_metodo", "pin"}, {"p_notas", nullptr}});
    EXPECT_EQ(porPin.value("empleado_id", ""), "demo-cajero");
    EXPECT_EQ(porPin.value("tipo_checado", ""), "entrada"); // inside two minutes: the same check
}

} // namespace
} // namespace korvel::test
