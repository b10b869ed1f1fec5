// Attendance against the stand-in (real HTTP, real PostgreSQL): range reads with names, day saves and batches
// in chunks, and the two check-in procedures (entry then exit, a repeat inside the window, two terminals at
// once, the PIN brake, the badge token).

#include "app/data/datasources/remote/asistencias_remote_data_source.h"
#include "app/data/repositories/asistencias/asistencias_repository_impl.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QTimeZone>
#include <QUuid>

#include <thread>

using korvel::core::json::Json;
using korvel::data::AsistenciasRemoteDataSource;
using korvel::domain::AsistenciaEmpleado;
using namespace std::chrono_literals;

namespace {

// The bare form, without braces, is joined to prefixes such as "emp-". Fresh ids keep rows from
// colliding with those of other tests in the same database.
QString nuevo() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Shortens the conversion for SQL parameters, which are passed as std::string.
std::string s(const QString& t) {
    return t.toStdString();
}

// Each test gets a business and staff of its own, so filas() starts from zero and expected totals
// need no allowance for other tests.
class AsistenciasRemoteTest : public ::testing::Test {
protected:
    // The business comes first because empleado() writes its id into each staff row. The two PINs
    // differ, which the PIN test needs to tell the owners apart.
    void SetUp() override {
        negocio = korvel::test::createTestBusiness(QStringLiteral("Asistencia Prueba"));
        ana = empleado("Ana", "cajero", "481516");
        beto = empleado("Beto", "mesero", "234223");
    }

    static korvel::localplatform::PgConnection pg() {
        return korvel::localplatform::PgConnection(korvel::test::localPlatform().databaseUrl.toStdString());
    }

    // Builds a separate data source and client on each call, so two calls act as two terminals.
    std::shared_ptr<AsistenciasRemoteDataSource> terminal() const {
        return std::make_shared<AsistenciasRemoteDataSource>(
            korvel::test::backendClientFor(korvel::test::localPlatform().supabaseUrl.toStdString(), negocio.token, 5s));
    }

    // `conPerfil`: the profile carries a name and role of its own, which the join gives first.
    QString empleado(const std::string& nombre, const std::string& rol, const std::string& pin,
                     bool conPerfil = false) {
        // The same id goes into both tables, which is how a profile and a staff row belong to one
        // person. Without conPerfil the profile gets its id alone, leaving the staff's nombre_pos
        // as the name to fall back on.
        const QString id = QStringLiteral("emp-") + nuevo();
        if (conPerfil) {
            pg().exec("insert into profiles (id, display_name, rol) values ($1, $2, $3)",
                      {s(id), nombre + " (perfil)", rol});
        } else {
            pg().exec("insert into profiles (id) values ($1)", {s(id)});
        }
        pg().exec("insert into empleados_negocio (id, id_negocio, nombre_pos, rol, pin_acceso) values ($1, $2, $3, "
                  "$4, $5)",
                  {s(id), s(negocio.id), nombre, rol, pin});
        return id;
    }

    // Only builds the record in memory; nothing is stored until a test passes it on. The time is
    // fixed at midnight because the day is what counts, and idAsistencia stays unset.
    AsistenciaEmpleado dia(const QString& idEmpleado, const QDate& fecha, const QString& estado = "puntual") const {
        AsistenciaEmpleado a;
        a.idNegocio = negocio.id;
        a.idEmpleado = idEmpleado;
        a.fecha = QDateTime(fecha, QTime(0, 0));
        a.estadoEntrada = estado;
        return a;
    }

    // The extra text is appended to the query as it stands, so it must begin with a space and
    // "and", as in " and fecha < '2026-01-01'". It can hold no further parameter, since only $1 is
    // supplied.
    int filas(const std::string& extra = {}) {
        const auto r =
            pg().exec("select count(*) from asistencias_empleados where id_negocio = $1" + extra, {s(negocio.id)});
        return std::stoi(r.text(0, 0));
    }

    // The query must take exactly one parameter. No row and an empty value both come back as an
    // empty string; the row count is tested first so that cell (0, 0) is not read from an empty
    // result.
    std::string valor(const std::string& sql, const std::string& param) {
        const auto r = pg().exec(sql, {param});
        return r.rows() == 0 || r.value(0, 0).empty() ? std::string() : r.text(0, 0);
    }

    // A missing key or a value that is not a string gives an empty string instead of an exception,
    // so a bad answer shows up as a failed comparison.
    static std::string texto(const Json& respuesta, const char* clave) {
        const auto it = respuesta.find(clave);
        return it != respuesta.end() && it->is_string() ? it->get<std::string>() : std::string();
    }

    korvel::test::TestBusiness negocio;
    QString ana;
    QString beto;
};

TEST_F(AsistenciasRemoteTest, BatchGoesInChunksAndARefusedChunkKeepsTheEarlierOnes) {
    auto remoto = terminal();
    // An empty batch is accepted and reports zero saved.
    EXPECT_EQ(remoto->guardarAsistenciasLote({}), 0);

    std::vector<AsistenciaEmpleado> lote;
    const QDate inicio(2026, 1, 5);
    for (int i = 0; i < 250; ++i) {
        // Even indexes go to Ana and odd ones to Beto, and i / 2 moves the day on every second
        // step. Indexes 0 and 1 are both 5 January, 248 and 249 both 9 May. No employee has a day
        // twice, so 250 records must give 250 rows.
        lote.push_back(dia(i % 2 == 0 ? ana : beto, inicio.addDays(i / 2)));
    }
    EXPECT_EQ(remoto->guardarAsistenciasLote(lote), 250);
    EXPECT_EQ(filas(), 250);

    // The second chunk names an employee the backend does not know: it is refused whole.
    std::vector<AsistenciaEmpleado> otro;
    // Runs from 1 January to 30 May 2025, wholly before the first batch, so the date filter at the
    // end counts these rows alone.
    for (int i = 0; i < 150; ++i) {
        otro.push_back(dia(ana, QDate(2025, 1, 1).addDays(i)));
    }
    // Index 120 lies beyond the first 100 records. Indexes 0 to 99 stay stored, while 100 to 149
    // are lost together, the valid ones included, which gives the 100 expected below.
    otro[120].idEmpleado = QStringLiteral("nadie-") + nuevo();
    EXPECT_ANY_THROW(remoto->guardarAsistenciasLote(otro));
    EXPECT_EQ(filas(" and fecha < '2026-01-01'"), 100);
}

TEST_F(AsistenciasRemoteTest, RangeIsInclusiveWithNamesAndASavedDayReplacesTheStoredOne) {
    auto remoto = terminal();
    const QString caro = empleado("Caro", "cocinero", "918273", true);
    const QString fuera = empleado("Dani", "lavador", "827364");
    // The 8th and the 16th lie one day outside the range read below and the 9th and 15th on its
    // edges, so four of the six must come back. Beto's 15th is saved before Caro's 12th, so the
    // order checked later is by date and not by insertion.
    remoto->guardarAsistenciasLote({dia(ana, {2026, 3, 8}), dia(ana, {2026, 3, 9}), dia(beto, {2026, 3, 15}),
                                    dia(caro, {2026, 3, 12}), dia(fuera, {2026, 3, 13}), dia(ana, {2026, 3, 16})});
    // Dani leaves the staff: his day is still read, without the staff's name.
    pg().exec("delete from empleados_negocio where id = $1", {s(fuera)});

    const auto semana = remoto->getAsistencias(negocio.id, {2026, 3, 9}, {2026, 3, 15}, std::nullopt);
    // Stops the test on a wrong size, because the lines below index up to element 3.
    ASSERT_EQ(semana.size(), 4U);
    EXPECT_EQ(semana[0].fecha.date(), QDate(2026, 3, 9));
    EXPECT_EQ(semana[0].nombreEmpleado.value_or(""), "Ana");           // the staff's name when the profile has none
    EXPECT_EQ(semana[1].nombreEmpleado.value_or(""), "Caro (perfil)"); // the profile's first
    EXPECT_EQ(semana[1].rolEmpleado.value_or(""), "cocinero");
    // Dani's profile holds only an id and his staff row is gone, so neither source can give his
    // name.
    EXPECT_NE(semana[2].nombreEmpleado.value_or(""), "Dani");
    EXPECT_EQ(semana[3].fecha.date(), QDate(2026, 3, 15));
    // An empty employee id filters nothing, just like std::nullopt above.
    EXPECT_EQ(remoto->getAsistencias(negocio.id, {2026, 3, 9}, {2026, 3, 15}, QString()).size(), 4U);
    EXPECT_EQ(remoto->getAsistencias(negocio.id, {2026, 3, 1}, {2026, 3, 31}, beto).size(), 1U);

    korvel::data::AsistenciasRepositoryImpl repo(remoto);
    // Same employee and day as a stored record, with no idAsistencia, so the save has to find the
    // row by those two.
    AsistenciaEmpleado corregido = dia(ana, {2026, 3, 9}, "justificado");
    corregido.notas = QStringLiteral("Cita médica");
    const AsistenciaEmpleado guardado = repo.guardarAsistenciaManual(corregido);
    EXPECT_FALSE(guardado.idAsistencia.isEmpty());
    EXPECT_EQ(guardado.estadoEntrada, "justificado");
    EXPECT_EQ(guardado.fecha.date(), QDate(2026, 3, 9));
    // No employee filter is needed: Ana is the only one with a record on the 9th, so a second row
    // would mean the save had inserted instead of replaced.
    EXPECT_EQ(filas(" and fecha = '2026-03-09'"), 1);
    EXPECT_EQ(valor("select notas from asistencias_empleados where id_empleado = $1 and fecha = '2026-03-09'", s(ana)),
              "Cita médica");
}

TEST_F(AsistenciasRemoteTest, FirstCheckIsTheEntryARepeatInsideTwoMinutesChangesNothingALaterOneIsTheExit) {
    // A shift starting at midnight makes a check at almost any hour late, so the test does not
    // depend on when it runs.
    pg().exec("update empleados_negocio set hora_inicio = '00:00', hora_fin = '23:59', tolerancia_minutos = 5 "
              "where id = $1",
              {s(ana)});
    // Lateness is compared in Mexico City wall time, whatever zone the machine uses. It is taken
    // before the check, so the two may fall in neighbouring minutes.
    const QTime ahora = QDateTime::currentDateTime().toTimeZone(QTimeZone("America/Mexico_City")).time();
    auto remoto = terminal();

    const Json entrada = remoto->registrarChecado(ana, negocio.id, "huella");
    EXPECT_EQ(entrada.value("ok", false), true);
    EXPECT_EQ(texto(entrada, "tipo_checado"), "entrada");
    EXPECT_EQ(texto(entrada, "empleado_nombre"), "Ana");
    const int minutos = ahora.hour() * 60 + ahora.minute();
    // Just after midnight the check would be within the five minutes of tolerance or on its edge,
    // so lateness is not tested then. At 14:30 minutos is 870, and the delay expected is 870, not
    // 865: the tolerance is not subtracted. The margin of 1 covers a minute turning between the
    // two readings.
    if (minutos > 6) {
        EXPECT_EQ(texto(entrada, "estado_entrada"), "retardo");
        EXPECT_NEAR(entrada.value("minutos_retardo", 0), minutos, 1);
    }

    const Json repetido = remoto->registrarChecado(ana, negocio.id, "huella");
    EXPECT_EQ(texto(repetido, "tipo_checado"), "entrada");
    EXPECT_EQ(texto(repetido, "hora_entrada"), texto(entrada, "hora_entrada"));
    EXPECT_EQ(
        valor("select count(*) from asistencias_empleados where salida_real is not null and id_empleado = $1", s(ana)),
        "0");

    // Moves the stored entry back instead of waiting. That takes the next check out of the
    // two-minute window and fixes the time worked at 95 minutes.
    pg().exec("update asistencias_empleados set entrada_real = entrada_real - interval '95 minutes' "
              "where id_empleado = $1",
              {s(ana)});
    // Uses another method than the entry, so the query below can show that each check keeps its
    // own.
    const Json salida = remoto->registrarChecado(ana, negocio.id, "pin");
    EXPECT_EQ(texto(salida, "tipo_checado"), "salida");
    EXPECT_EQ(valor("select minutos_trabajados from asistencias_empleados where id_empleado = $1", s(ana)), "95");
    EXPECT_EQ(valor("select metodo_entrada || '/' || metodo_salida from asistencias_empleados where id_empleado = $1",
                    s(ana)),
              "huella/pin");
    EXPECT_EQ(filas(), 1);

    // The id belongs to nobody. The default given to value() is the opposite of what is expected,
    // so an answer lacking "ok" fails too.
    const Json ajeno = remoto->registrarChecado(QStringLiteral("emp-") + nuevo(), negocio.id, "huella");
    EXPECT_EQ(ajeno.value("ok", true), false);
}

TEST_F(AsistenciasRemoteTest, TwoTerminalsCheckingOnePersonAtOnceGiveOneRowAndOneEntry) {
    auto a = terminal();
    auto b = terminal();
    // Each thread writes one of these, and they are read only after both joins.
    Json primera;
    Json segunda;
    std::thread uno([&] { primera = a->registrarChecado(beto, negocio.id, "huella"); });
    std::thread dos([&] { segunda = b->registrarChecado(beto, negocio.id, "huella"); });
    uno.join();
    dos.join();
    // Whichever request comes second falls inside the repeat window, so both answers must say
    // entry and neither may record an exit.
    EXPECT_EQ(texto(primera, "tipo_checado"), "entrada");
    EXPECT_EQ(texto(segunda, "tipo_checado"), "entrada");
    EXPECT_EQ(filas(), 1);
    EXPECT_EQ(
        valor("select count(*) from asistencias_empleados where salida_real is null and id_empleado = $1", s(beto)),
        "1");
}

TEST_F(AsistenciasRemoteTest, PinFindsItsOwnerAndWrongPinsAreBrakedWithoutNamingAnyone) {
    auto remoto = terminal();
    const Json ok = remoto->registrarChecadoPorPinOQr(negocio.id, "pin", "481516");
    EXPECT_EQ(ok.value("ok", false), true);
    EXPECT_EQ(texto(ok, "empleado_id"), s(ana));

    // Covers unknown, too short and non-numeric PINs, plus 481517, one digit away from Ana's. All
    // five have to count as failed tries for the brake to hold next.
    for (const char* pin : {"000000", "481517", "12", "abcdef", "999999"}) {
        const Json mal = remoto->registrarChecadoPorPinOQr(negocio.id, "pin", pin);
        EXPECT_EQ(mal.value("ok", true), false) << pin;
        EXPECT_FALSE(mal.contains("empleado_id")) << pin;
        EXPECT_FALSE(texto(mal, "mensaje").empty());
    }
    // Five wrong tries: even the right PIN is refused for now.
    const Json frenado = remoto->registrarChecadoPorPinOQr(negocio.id, "pin", "234223");
    EXPECT_EQ(frenado.value("ok", true), false);
    EXPECT_FALSE(frenado.contains("empleado_id"));
    // Beto's right PIN was refused, so it must not have left an attendance row either.
    EXPECT_EQ(valor("select count(*) from asistencias_empleados where id_empleado = $1", s(beto)), "0");
}

TEST_F(AsistenciasRemoteTest, BadgeIsReadOnlyByItsTokenNeverByTheFallbackText) {
    pg().exec("update empleados_negocio set token_qr_asistencia = 'tok-beto-81' where id = $1", {s(beto)});
    auto remoto = terminal();
    // Carries the real business and Ana's real id, so it can only be refused for not being a
    // token.
    const QString respaldo = QStringLiteral("korvel://asistencia/%1/%2").arg(negocio.id, ana);
    EXPECT_EQ(remoto->registrarChecadoPorPinOQr(negocio.id, "qr", respaldo).value("ok", true), false);
    // Ana has no token set here, and an empty text must not match her.
    EXPECT_EQ(remoto->registrarChecadoPorPinOQr(negocio.id, "qr", "").value("ok", true), false);
    const Json ok = remoto->registrarChecadoPorPinOQr(negocio.id, "qr", "tok-beto-81");
    EXPECT_EQ(ok.value("ok", false), true);
    EXPECT_EQ(texto(ok, "empleado_id"), s(beto));
    // The single row is from the accepted badge; the two refused reads stored nothing.
    EXPECT_EQ(filas(), 1);
}

TEST_F(AsistenciasRemoteTest, EnrolmentAndTheClockLinkWriteTheEmployeeAndTheLinkNeverFails) {
    auto remoto = terminal();
    remoto->enrolarHuella("0099123", ana, negocio.id);
    // Enrolling again replaces the template, so the value checked next is the second one.
    remoto->enrolarHuella("0099124", ana, negocio.id);
    EXPECT_EQ(valor("select huella_template from empleados_negocio where id = $1", s(ana)), "0099124");
    remoto->vincularIdChecadorExterno("17", beto, negocio.id);
    // Joining the two columns checks both at once: in SQL a null on either side makes the whole
    // text null, which valor() returns as empty.
    EXPECT_EQ(valor("select id_checador_externo || '/' || control_asistencia_activo from empleados_negocio "
                    "where id = $1",
                    s(beto)),
              "17/true");

    // Nothing is expected to answer at this address, so both calls fail to connect. The link has
    // to swallow that failure, while enrolment has to pass it on to its caller.
    AsistenciasRemoteDataSource sinRed(korvel::test::backendClientFor("http://127.0.0.1:9", negocio.token, 1s));
    EXPECT_NO_THROW(sinRed.vincularIdChecadorExterno("18", beto, negocio.id));
    EXPECT_ANY_THROW(sinRed.enrolarHuella("1", beto, negocio.id));
}

} // namespace
