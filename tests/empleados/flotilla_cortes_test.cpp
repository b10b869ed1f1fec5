// A fleet on the stand-in: the administrator records a driver's cash cut once whatever the retries, two cuts
// that meet both count, another fleet's administrator, a driver and a counter operator on the manager's
// device are refused, only the administrator writes the fleet's drivers and operators, and it reads its
// drivers' names.

#include "app/core/services/session_functions.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/platform/backend/backend_exception.h"
#include "app/presentation/screens/empleados/flotilla/flotilla_empleados_view.h"
#include "app/presentation/screens/empleados/flotilla/flotilla_reglas.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/integration/session_state_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <tuple>

namespace korvel::test {
namespace {

using namespace Qt::StringLiterals;

// Each database test here starts from the same rows: one manager, his fleet and two approved
// drivers who owe 850.50 each. A test acts through a client that carries one person's identity,
// then reads the tables back through `admin`, so the check does not depend on what the acting
// person may see. Amounts and row counts are checked together, because a debt can look right while
// a cut is stored twice. One test without the fixture covers the pure helper rules, and the last
// one drives the real view with mouse and keys over the same rows.
class FlotillaCortesTest : public SessionStateTest {
protected:
    void SetUp() override {
        // The base fixture goes first because `admin` and the other helpers used below belong to
        // it. The profile, the fleet and the drivers then follow in the order in which they refer
        // to each other by id.
        SessionStateTest::SetUp();
        gerente = nuevoId();
        crearPerfil(gerente, {{"display_name", "Gerente Rayo"}, {"rol", "fleet_manager"}});
        flotilla = nuevoId();
        admin->from("flotillas")
            .insert({{"id", flotilla.toStdString()}, {"id_administrador", gerente.toStdString()}, {"nombre", "Rayo"}})
            .execute();
        // The loop runs over pointers to the members so that the new ids stay in `chofer` and
        // `otroChofer` for the tests. The same pointer picks the name: Memo Rivas for `chofer`,
        // Sara Luna for the other.
        for (QString* id : {&chofer, &otroChofer}) {
            *id = nuevoId();
            crearPerfil(*id, {{"display_name", id == &chofer ? "Memo Rivas" : "Sara Luna"},
                              {"telefono", "+525511223344"},
                              {"rol", "repartidor"}});
            // The debt has cents on purpose of the sums below: 850.50 less 150.25 must give
            // exactly 700.25. Changing it changes the expected figures in nearly the whole file,
            // the view's total included.
            admin->from("repartidores")
                .insert({{"id", id->toStdString()},
                         {"id_flotilla", flotilla.toStdString()},
                         {"estado_aprobacion", "aprobado"},
                         {"deuda_plataforma", 850.50}})
                .execute();
        }
    }

    // Reads the stored debt, not the figure that a call returned. The column may arrive as JSON
    // text or as a JSON number, so both forms are turned into a double.
    double deuda(const QString& id) {
        const Json fila = admin->from("repartidores").select("deuda_plataforma").eq("id", id).single();
        return fila["deuda_plataforma"].is_string() ? std::stod(fila["deuda_plataforma"].get<std::string>())
                                                    : fila["deuda_plataforma"].get<double>();
    }
    // Counts the stored cuts of one driver. A retry that wrote a second row shows here even if the
    // debt came out right.
    int cortes(const QString& id) {
        return static_cast<int>(
            admin->from("cortes_repartidor_flotilla").select("id_corte").eq("id_repartidor", id).execute().size());
    }
    // Runs the call and turns a backend refusal into its code. An empty string means that the call
    // went through, so a test must compare the result or check `isEmpty()`. Other exception types
    // are not caught and fail the test.
    template <typename F>
    static QString rechazo(F&& llamada) {
        try {
            llamada();
        } catch (const platform::BackendException& error) {
            return error.code();
        }
        return {};
    }

    QString gerente;
    QString flotilla;
    QString chofer;
    QString otroChofer;
};

TEST_F(FlotillaCortesTest, ACutRetriedWithItsKeyIsRecordedOnce) {
    auto backend = backendCon({{"sub", gerente.toStdString()}});
    // The key is made once and sits in `args`, which both calls send unchanged. A fresh key on the
    // second call would make it a new cut instead of a retry.
    const std::string clave = nuevoId().toStdString();
    const Json args = {{"p_id_repartidor", chofer.toStdString()}, {"p_monto", 150.25}, {"p_id_corte", clave}};
    const Json primero = backend->rpc("fn_liquidar_deuda_repartidor_flotilla", args);
    EXPECT_EQ(primero["repetido"], false);
    const Json repetido = backend->rpc("fn_liquidar_deuda_repartidor_flotilla", args);
    EXPECT_EQ(repetido["repetido"], true);
    // 850.50 less 150.25 is 700.25. Had the retry been applied as well, the debt would be 550.00.
    EXPECT_DOUBLE_EQ(deuda(chofer), 700.25);
    EXPECT_EQ(cortes(chofer), 1);
    EXPECT_DOUBLE_EQ(deuda(otroChofer), 850.50) << "a fellow driver untouched";
}

// A cut above the debt is received whole: the debt ends at zero and the excess stays on the cut as the driver's
// credit, to the centavo.
TEST_F(FlotillaCortesTest, ACutAboveTheDebtLeavesNoNegativeDebtAndKeepsTheExcessAsCredit) {
    auto backend = backendCon({{"sub", gerente.toStdString()}});
    // One cut and what its returned row must say: the amount handed over, the debt before and
    // after it, and the part left over as credit.
    struct Caso {
        double monto;
        double deudaAntes;
        double deudaDespues;
        double credito;
    };
    // The cases run in order on the same driver, and the second needs the first. 900 against
    // 850.50 clears the debt and leaves 49.50 of credit; 10.25 then meets a debt of 0, so all of
    // it becomes credit. Each pass makes its own key, so the second is not taken for a retry.
    for (const Caso& c : {Caso{900, 850.50, 0, 49.50}, Caso{10.25, 0, 0, 10.25}}) {
        SCOPED_TRACE(c.monto);
        const Json fila = backend->rpc(
            "fn_liquidar_deuda_repartidor_flotilla",
            {{"p_id_repartidor", chofer.toStdString()}, {"p_monto", c.monto}, {"p_id_corte", nuevoId().toStdString()}});
        // The function's row can carry its amounts as text or as numbers, as the table does, so
        // each field is read through the same two branches as in `deuda`.
        const auto numero = [&](const char* k) {
            return fila[k].is_string() ? std::stod(fila[k].get<std::string>()) : fila[k].get<double>();
        };
        EXPECT_DOUBLE_EQ(numero("monto"), c.monto);
        EXPECT_DOUBLE_EQ(numero("deuda_anterior"), c.deudaAntes);
        EXPECT_DOUBLE_EQ(numero("deuda_nueva"), c.deudaDespues);
        EXPECT_DOUBLE_EQ(numero("credito_repartidor"), c.credito);
        // The returned row and the stored debt are checked apart, since the reply could be right
        // without the table having been changed.
        EXPECT_DOUBLE_EQ(deuda(chofer), c.deudaDespues);
    }
    // A cut against a debt of zero is still a row of its own, so both cases count.
    EXPECT_EQ(cortes(chofer), 2);
}

TEST_F(FlotillaCortesTest, TwoCutsThatMeetBothCount) {
    std::vector<QFuture<Json>> llamadas;
    for (int i = 0; i < 2; ++i) {
        // Every call gets its own client and its own key. With a shared key the second call would
        // count as a repeat and the debt would fall once.
        auto backend = backendCon({{"sub", gerente.toStdString()}});
        const Json args = {
            {"p_id_repartidor", chofer.toStdString()}, {"p_monto", 0.25}, {"p_id_corte", nuevoId().toStdString()}};
        // The lambda copies the client pointer and the arguments, so both outlive this pass of the
        // loop while the call runs on a pool thread.
        llamadas.push_back(
            QtConcurrent::run([backend, args] { return backend->rpc("fn_liquidar_deuda_repartidor_flotilla", args); }));
    }
    // Both calls must be over before the debt is read, or the sum could be taken between them.
    for (auto& l : llamadas) {
        l.waitForFinished();
    }
    // 850.50 less twice 0.25 is 850.00. If one call overwrote the other's result, 850.25 would
    // remain, even with two rows stored.
    EXPECT_DOUBLE_EQ(deuda(chofer), 850.00);
    EXPECT_EQ(cortes(chofer), 2);
}

TEST_F(FlotillaCortesTest, OnlyTheFleetsAdministratorWritesItsDriversOperatorsAndCuts) {
    // The stranger is a real `fleet_manager` with a fleet of his own, so the refusal has to come
    // from whose fleet the driver is in and not from the role.
    const QString ajeno = nuevoId();
    crearPerfil(ajeno, {{"display_name", "Otro Gerente"}, {"rol", "fleet_manager"}});
    admin->from("flotillas")
        .insert({{"id", nuevoId().toStdString()}, {"id_administrador", ajeno.toStdString()}, {"nombre", "Otra"}})
        .execute();
    // This cut carries no `p_id_corte`. The key may be left out: the operator test below ends with
    // a keyless cut that is accepted.
    const Json corte = {{"p_id_repartidor", chofer.toStdString()}, {"p_monto", 10}};
    EXPECT_EQ(rechazo([&] {
                  // 42501 is PostgreSQL's code for insufficient privilege. Comparing the exact
                  // code keeps a network or argument error from passing as a refusal.
                  backendCon({{"sub", ajeno.toStdString()}})->rpc("fn_liquidar_deuda_repartidor_flotilla", corte);
              }),
              u"42501"_s);
    auto comoChofer = backendCon({{"sub", otroChofer.toStdString()}});
    // The caller is a driver of the same fleet, so belonging to the fleet is not enough to record
    // a cut.
    EXPECT_EQ(rechazo([&] { comoChofer->rpc("fn_liquidar_deuda_repartidor_flotilla", corte); }), u"42501"_s);
    // A driver changes neither a fellow's approval nor its own debt, and creates no operator.
    comoChofer->from("repartidores").update({{"estado_aprobacion", "suspendido"}}).eq("id", chofer).execute();
    comoChofer->from("repartidores").update({{"deuda_plataforma", 0}}).eq("id", otroChofer).execute();
    // The two updates above are not wrapped in `rechazo`: they return without an error and simply
    // change no row. The proof is therefore the value read back through `admin`, still the one
    // from `SetUp`.
    EXPECT_EQ(admin->from("repartidores").select("estado_aprobacion").eq("id", chofer).single()["estado_aprobacion"],
              "aprobado");
    EXPECT_DOUBLE_EQ(deuda(otroChofer), 850.50);
    // Unlike those updates, the insert must raise an error. Any code is accepted here, as the
    // check asks just for a non-empty one.
    EXPECT_FALSE(rechazo([&] {
                     comoChofer->from("operadores_flotilla")
                         .insert({{"id_flotilla", flotilla.toStdString()}, {"nombre", "Colado"}})
                         .execute();
                 }).isEmpty());
    // Two cuts of 10 were tried on this driver. Had one passed, the debt would be 840.50 and a row
    // would exist.
    EXPECT_DOUBLE_EQ(deuda(chofer), 850.50);
    EXPECT_EQ(cortes(chofer), 0);

    // The administrator approves, and reads its drivers' names.
    auto comoGerente = backendCon({{"sub", gerente.toStdString()}});
    // This is the same update that had no effect when a driver sent it, on the same row. Here it
    // must take hold, which shows that the identity makes the difference.
    comoGerente->from("repartidores").update({{"estado_aprobacion", "suspendido"}}).eq("id", chofer).execute();
    EXPECT_EQ(admin->from("repartidores").select("estado_aprobacion").eq("id", chofer).single()["estado_aprobacion"],
              "suspendido");
    // The part after `profiles!` names the foreign key to follow, so each driver row comes back
    // with its profile nested inside as an object.
    const Json filas = comoGerente->from("repartidores")
                           .select("id, deuda_plataforma, profiles!repartidores_id_fkey(display_name, telefono)")
                           .eq("id_flotilla", flotilla)
                           .execute();
    ASSERT_EQ(filas.size(), 2u);
    for (const auto& f : filas) {
        // This one is an ASSERT because the next line indexes into the profile. A profile that the
        // manager may not read would not come back as an object, and the row is printed to show
        // what did.
        ASSERT_TRUE(f["profiles"].is_object()) << f.dump();
        EXPECT_FALSE(f["profiles"]["display_name"].is_null()) << "no driver reads \"Sin nombre\"";
    }
}

TEST_F(FlotillaCortesTest, AnOperatorOnTheManagersDeviceReadsTheFleetButWritesNothingOnlyTheManagerMay) {
    // No `activo` is given, so this operator takes the column's default, which the count of active
    // operators further down relies on.
    admin->from("operadores_flotilla")
        .insert({{"id_flotilla", flotilla.toStdString()}, {"nombre", "Karla Mostrador"}, {"pin_acceso", "135791"}})
        .execute();
    // The second operator differs in being switched off, and has a PIN of its own so that the
    // server can tell the two cases apart.
    admin->from("operadores_flotilla")
        .insert(
            {{"id_flotilla", flotilla.toStdString()}, {"nombre", "Baja"}, {"pin_acceso", "135792"}, {"activo", false}})
        .execute();
    const core::SessionFunctions funciones(http,
                                           platform::PlatformConfig::fromEnvText(platform().envText().toStdString()));
    // The device stays signed in as the manager. The operator is known by the PIN sent along with
    // this token, not by a token of his own.
    const std::string dispositivo = platform().mintIdToken(gerente).toStdString();
    // Gives back the HTTP status with the parsed body, so refusals can be examined like successes.
    // Parsing runs with exceptions off: a body that is not JSON becomes a discarded value instead
    // of ending the test with a parse error.
    const auto mint = [&](const Json& datos, const std::string& idToken) {
        const platform::HttpResponse r =
            funciones.post("mintoperadorjwt", datos, idToken, std::chrono::milliseconds(10000));
        return std::pair{r.status, Json::parse(r.body, nullptr, false)};
    };
    // The PIN is the operator's, checked on the server; a switched-off one and another fleet's manager get none.
    const std::string id = flotilla.toStdString();
    // 000000 belongs to neither operator of the fleet, while 135792 in the next check does belong
    // to one, but a disabled one. The two get different messages, so the caller can tell a typing
    // error from withdrawn access.
    EXPECT_EQ(mint({{"idFlotilla", id}, {"pin", "000000"}}, dispositivo).second["error"]["message"], "PIN_INCORRECTO");
    EXPECT_EQ(mint({{"idFlotilla", id}, {"pin", "135792"}}, dispositivo).second["error"]["message"],
              "ACCESO_DESACTIVADO");
    const QString ajeno = nuevoId();
    crearPerfil(ajeno, {{"display_name", "Otro Gerente"}, {"rol", "fleet_manager"}});
    // The PIN is right and so is the fleet id; the token alone is another manager's. The 403 shows
    // that the PIN is no use away from a device of the fleet's own manager.
    EXPECT_EQ(mint({{"idFlotilla", id}, {"pin", "135791"}}, platform().mintIdToken(ajeno).toStdString()).first, 403);
    const auto [estado, respuesta] = mint({{"idFlotilla", id}, {"pin", "135791"}}, dispositivo);
    ASSERT_EQ(estado, 200) << respuesta.dump();
    const Json resultado = respuesta["result"];
    EXPECT_EQ(resultado["rolApp"], "fleet_operator");
    EXPECT_FALSE(resultado["empleado"].contains("pin_acceso")) << "no PIN hash leaves the server";
    // The renewal sends the refresh token in place of the PIN. The rest of the test uses the
    // renewed token, so it also proves that a renewed session keeps the operator's rights and
    // limits.
    const auto renovado =
        mint({{"idFlotilla", id}, {"operadorRefreshToken", resultado["operadorRefreshToken"]}}, dispositivo);
    ASSERT_EQ(renovado.first, 200) << renovado.second.dump();

    const std::string token = renovado.second["result"]["jwt"].get<std::string>();
    // The client is built by hand because it must carry the token that the server issued.
    // `backendCon` takes claims chosen by the test, which would bypass what is being checked. The
    // lambda holds its own copy of the token.
    auto comoOperador =
        std::make_shared<platform::BackendClient>(http, platform().supabaseUrl.toStdString(),
                                                  platform().supabaseAnonKey.toStdString(), [token] { return token; });
    // It reads what the manager reads.
    EXPECT_EQ(comoOperador->from("repartidores").select("id").eq("id_flotilla", flotilla).execute().size(), 2u);
    // The filter is on the manager's id, so the operator has to see the manager's fleet row itself
    // and not a row of his own.
    EXPECT_EQ(comoOperador->from("flotillas").select("id").eq("id_administrador", gerente).execute().size(), 1u);
    // Every write only the manager makes is refused with the privilege error.
    const std::vector<std::pair<const char*, std::function<void()>>> escrituras = {
        {"approval",
         [&] {
             comoOperador->from("repartidores")
                 .update({{"estado_aprobacion", "suspendido"}})
                 .eq("id", chofer)
                 .execute();
         }},
        {"debt",
         [&] {
             // Setting 0 differs from the stored 850.50, so the check of the debt after the loop
             // would notice the write.
             comoOperador->from("repartidores").update({{"deuda_plataforma", 0}}).eq("id", chofer).execute();
         }},
        {"cut",
         [&] {
             comoOperador->rpc("fn_liquidar_deuda_repartidor_flotilla",
                               {{"p_id_repartidor", chofer.toStdString()}, {"p_monto", 10.50}});
         }},
        {"new operator",
         [&] {
             comoOperador->from("operadores_flotilla")
                 .insert({{"id_flotilla", id}, {"nombre", "Colado"}, {"pin_acceso", "111111"}})
                 .execute();
         }},
        {"operator switch",
         [&] {
             // The filter names the fleet and no single operator, so a write that passed would
             // switch off everyone, Karla included.
             comoOperador->from("operadores_flotilla").update({{"activo", false}}).eq("id_flotilla", id).execute();
         }},
        {"fleet PIN",
         [&] {
             comoOperador->from("flotillas").update({{"pin_acceso", "222222"}}).eq("id", id).execute();
         }},
    };
    // Each write must raise 42501. This is stricter than for the driver above, whose updates ended
    // without an error: an operator's attempt has to be reported, so that the screen can tell him.
    for (const auto& [nombre, escritura] : escrituras) {
        EXPECT_EQ(rechazo(escritura), u"42501"_s) << nombre;
    }
    // The refusals alone do not prove that nothing was stored, so the rows are read back after the
    // loop. A cut that passed would have left 840.00.
    EXPECT_DOUBLE_EQ(deuda(chofer), 850.50);
    EXPECT_EQ(cortes(chofer), 0);
    EXPECT_EQ(admin->from("repartidores").select("estado_aprobacion").eq("id", chofer).single()["estado_aprobacion"],
              "aprobado");
    // Karla is the one active operator; the disabled one was never counted. An insert that passed
    // would make it two, and the switch would make it zero.
    EXPECT_EQ(admin->from("operadores_flotilla").select("id").eq("id_flotilla", id).eq("activo", true).execute().size(),
              1u);

    // The manager's own token still writes.
    backendCon({{"sub", gerente.toStdString()}})
        ->rpc("fn_liquidar_deuda_repartidor_flotilla", {{"p_id_repartidor", chofer.toStdString()}, {"p_monto", 10.50}});
    // 850.50 less 10.50 is 840.00. The same amount was refused to the operator, so the arguments
    // were valid and the refusal was about who asked.
    EXPECT_DOUBLE_EQ(deuda(chofer), 840.00);
}

// Plain helper functions are tested here without the database fixture, so the test needs neither a
// server nor rows.
TEST(FlotillaReglas, DebtsNamesAndTheOperatorCheck) {
    using ui::flotilla::deuda;
    EXPECT_DOUBLE_EQ(deuda(Json{{"deuda_plataforma", "120.5"}}), 120.5);
    // Text that is not a number counts as no debt, like a missing field in the next check, so one
    // bad row does not stop the list from being shown.
    EXPECT_DOUBLE_EQ(deuda(Json{{"deuda_plataforma", "abc"}}), 0.0);
    EXPECT_DOUBLE_EQ(deuda(Json::object()), 0.0);
    // The total mixes a number with a text amount. In binary, 0.1 + 0.2 is not exactly 0.3, and
    // EXPECT_DOUBLE_EQ accepts the few units in the last place between them.
    EXPECT_DOUBLE_EQ(ui::flotilla::deudaTotal({Json{{"deuda_plataforma", 0.1}}, Json{{"deuda_plataforma", "0.2"}}}),
                     0.3);
    // Two decimals are written even for 1280.5, and no thousands separator is put in.
    EXPECT_EQ(ui::flotilla::montoMxn(1280.5), u"$1280.50 MXN"_s);
    EXPECT_EQ(ui::flotilla::nombreRepartidor(Json{{"profiles", nullptr}}), u"Sin nombre"_s);
    EXPECT_FALSE(ui::flotilla::aprobado(Json::object())) << "a missing state is not approved";
    // A valid operator has a name and a PIN of six digits. The failing rows break one rule each:
    // five digits, a letter in the sixth place, and a name made of blanks.
    for (const auto& [nombre, pin, ok] :
         std::vector<std::tuple<QString, QString, bool>>{{u"Ana"_s, u"123456"_s, true},
                                                         {u"Ana"_s, u"12345"_s, false},
                                                         {u"Ana"_s, u"12345a"_s, false},
                                                         {u"   "_s, u"123456"_s, false}}) {
        EXPECT_EQ(ui::flotilla::operadorValido(nombre, pin), ok) << nombre.toStdString() << pin.toStdString();
    }
    // The code comes at the head of a longer server message, so the helper has to recognise it
    // within the text. Messages it does not know are passed on unchanged, as the next check shows.
    const QString duplicado =
        ui::flotilla::textoErrorOperador(u"PIN_DUPLICADO: un operador de la flotilla ya usa ese PIN"_s);
    EXPECT_FALSE(duplicado.contains(u"PIN_DUPLICADO"_s)) << "a sentence, not a code";
    EXPECT_EQ(ui::flotilla::textoErrorOperador(u"sin conexión"_s), u"sin conexión"_s);
    const QString token = ui::flotilla::tokenOperador();
    EXPECT_TRUE(token.startsWith(u"op_"_s));
    // The part after the three characters `op_` must parse as a random UUID. Its text without
    // braces has 36 characters, which gives the 39 checked next.
    EXPECT_EQ(QUuid::fromString(token.mid(3)).version(), QUuid::Random);
    EXPECT_EQ(token.size(), 39);
}

TEST_F(FlotillaCortesTest, TheViewShowsTheFleetAndACutTappedTwiceIsRecordedOnce) {
    // Fonts and theme are set before the view is built, so the sizes measured below and the
    // screenshots come from the program's real look.
    core::AppFonts::apply(*qApp);
    core::AppTheme::applyLight(*qApp);
    // Sara is left without debt and without an approval state. The fleet's total is then Memo's
    // 850.50 alone, and her card shows how a null state is treated.
    admin->from("repartidores")
        .update({{"deuda_plataforma", 0}, {"estado_aprobacion", nullptr}})
        .eq("id", otroChofer)
        .execute();
    admin->from("operadores_flotilla")
        .insert({{"id_flotilla", flotilla.toStdString()},
                 {"nombre", "Karla Mostrador"},
                 {"pin_acceso", "135790"},
                 {"token_qr", "op_4b0d6a58-52a4-4b8e-9d2c-0f8f2b7c6e11"}})
        .execute();
    ui::FlotillaEmpleadosView::Servicios s;
    s.backend = backendCon({{"sub", gerente.toStdString()}});
    s.usuarioActual = [this] { return std::optional(gerente); };
    ui::FlotillaEmpleadosView vista(s);
    vista.resize(1000, 800);
    vista.show();
    // Not loading is not enough by itself, as it can also be true before any rows have come in.
    // The two drivers must be there too.
    ASSERT_TRUE(
        waitUntil([&] { return !vista.cargando() && vista.repartidores().size() == 2; }, std::chrono::seconds(15)));
    EXPECT_EQ(vista.total()->text(), u"$850.50 MXN"_s);
    EXPECT_EQ(vista.chip(u"repartidor"_s)->text(), u"Repartidores (2)"_s);
    EXPECT_EQ(vista.chip(u"operador"_s)->text(), u"Operadores (1)"_s);
    for (const int ancho : {420, 1000, 1500}) {
        vista.resize(ancho, 800);
        QApplication::processEvents();
        saveScreenshot(vista, u"flotilla_empleados_%1"_s.arg(ancho));
    }
    // The narrow width is set again because the loop ended at 1500. The minimum width must fit in
    // 420, otherwise the layout would force the window wider than that.
    vista.resize(420, 800);
    QApplication::processEvents();
    EXPECT_LE(vista.minimumSizeHint().width(), 420) << "a phone's width holds the view";
    // Back to a wide layout, with events processed, so the mouse actions below meet widgets in
    // their final places.
    vista.resize(1000, 800);
    QApplication::processEvents();

    // Pulling the list down past the top reloads it.
    QSignalSpy cargas(&vista, &ui::FlotillaEmpleadosView::cargado);
    auto* area = vista.findChild<QAbstractScrollArea*>(u"listaFlotilla"_s);
    ASSERT_NE(area, nullptr);
    // A drag of 120 pixels, from y 10 to y 130, sent in two moves so that the list receives it as
    // a movement and not as a jump at release.
    QTest::mousePress(area->viewport(), Qt::LeftButton, {}, QPoint(40, 10));
    QTest::mouseMove(area->viewport(), QPoint(40, 60));
    QTest::mouseMove(area->viewport(), QPoint(40, 130));
    QTest::mouseRelease(area->viewport(), Qt::LeftButton, {}, QPoint(40, 130));
    // Both the signal and the end of loading are awaited, so the cards looked up next belong to
    // the finished reload.
    ASSERT_TRUE(waitUntil([&] { return !cargas.isEmpty() && !vista.cargando(); }, std::chrono::seconds(15)));

    // The other driver: no debt, no cut; not approved, a tap approves.
    QWidget* sara = vista.tarjeta(otroChofer);
    ASSERT_NE(sara, nullptr);
    // With a debt of 0 there is nothing to settle, so the button is disabled. The null approval
    // state reads as suspended in the next check, in line with `aprobado`, which takes a missing
    // state as not approved.
    EXPECT_FALSE(sara->findChild<QPushButton*>(u"hacerCorte"_s)->isEnabled());
    EXPECT_EQ(sara->findChild<QPushButton*>(u"aprobacion"_s)->text(), u"Suspendido"_s);
    QTest::mouseClick(sara->findChild<QPushButton*>(u"aprobacion"_s), Qt::LeftButton);
    // The tap is judged by the stored row, polled until it changes, since the button's text alone
    // would not prove that the write arrived.
    ASSERT_TRUE(waitUntil(
        [&] {
            return admin->from("repartidores")
                       .select("estado_aprobacion")
                       .eq("id", otroChofer)
                       .single()["estado_aprobacion"] == "aprobado";
        },
        std::chrono::seconds(15)));

    // The search finds drivers by phone, operators by name only; the counts stay.
    QTest::keyClicks(vista.busqueda(), u"1122"_s);
    // 1122 lies inside Memo's phone, +525511223344. `tarjeta` gives null for a card that the
    // search has filtered out, so a non-null pointer means the driver is still listed.
    EXPECT_NE(vista.tarjeta(chofer), nullptr);
    EXPECT_EQ(vista.chip(u"operador"_s)->text(), u"Operadores (1)"_s);
    // The operator stays in `operadores()` during the search and loses just the card. Asking for
    // the cards by id therefore tells filtering apart from removal.
    bool operadorVisible = false;
    for (const auto& o : vista.operadores()) {
        operadorVisible |= vista.tarjeta(QString::fromStdString(o["id"].get<std::string>())) != nullptr;
    }
    EXPECT_FALSE(operadorVisible);
    // The search must be emptied first, or the operator's card looked up below would not exist.
    vista.busqueda()->clear();
    QApplication::processEvents();
    // The PIN is never shown.
    const QString idOperador = QString::fromStdString(vista.operadores().front()["id"].get<std::string>());
    ASSERT_NE(vista.tarjeta(idOperador), nullptr);
    EXPECT_EQ(vista.tarjeta(idOperador)->findChild<QLabel*>(u"pinOperador"_s)->text(), u"PIN de Acceso: ****"_s);
    // Masking the label is not the whole rule: the row that the view holds must not have the PIN
    // field at all.
    EXPECT_TRUE(vista.operadores().front().find("pin_acceso") == vista.operadores().front().end());

    // The cut: two hurried taps on "Confirmar Corte" record one cut.
    ASSERT_TRUE(waitUntil([&] { return vista.tarjeta(chofer) != nullptr && !vista.cargando(); }));
    QTest::mouseClick(vista.tarjeta(chofer)->findChild<QPushButton*>(u"hacerCorte"_s), Qt::LeftButton);
    QDialog* corte = vista.findChild<QDialog*>(u"corteRepartidor"_s);
    ASSERT_NE(corte, nullptr);
    QTest::qWait(QApplication::doubleClickInterval() + 50); // past the dialog's click guard
    auto* monto = corte->findChild<QLineEdit*>(u"montoRecibido"_s);
    // The field opens with the full debt, written without a trailing zero. The text is then
    // selected so that typing 150 replaces it instead of adding to it.
    EXPECT_EQ(monto->text(), u"850.5"_s);
    monto->selectAll();
    QTest::keyClicks(monto, u"150"_s);
    auto* confirmar = corte->findChild<QPushButton*>(u"confirmarCorte"_s);
    QTest::mouseClick(confirmar, Qt::LeftButton);
    QTest::mouseClick(confirmar, Qt::LeftButton);
    // The dialog must be gone before the total is read. `findChild` goes on finding a closed
    // dialog until it is destroyed, so this waits for its real end.
    ASSERT_TRUE(waitUntil([&] { return vista.findChild<QDialog*>(u"corteRepartidor"_s) == nullptr; },
                          std::chrono::seconds(15)));
    // Memo's 850.50 less 150 leaves 700.50, and Sara adds nothing. Two recorded cuts would give
    // 550.50.
    ASSERT_TRUE(waitUntil([&] { return vista.total()->text() == u"$700.50 MXN"_s; }, std::chrono::seconds(15)))
        << vista.total()->text().toStdString();
    EXPECT_EQ(cortes(chofer), 1);
    EXPECT_DOUBLE_EQ(deuda(chofer), 700.50);

    // A new operator: the check, then the token's form.
    QDialog* nuevo = vista.abrirNuevoOperador();
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // The blanks around the name are typed on purpose: the row is later looked up as exactly "Beto
    // Caja", so the name has to be trimmed before it is stored.
    QTest::keyClicks(nuevo->findChild<QLineEdit*>(u"nombreOperador"_s), u"  Beto Caja "_s);
    QTest::keyClicks(nuevo->findChild<QLineEdit*>(u"pinOperadorNuevo"_s), u"12345"_s);
    QTest::mouseClick(nuevo->findChild<QPushButton*>(u"crearOperador"_s), Qt::LeftButton);
    // A PIN of five digits must be stopped in the dialog. The notice is searched for among the
    // dialog's own children and not in the view behind it.
    bool aviso = false;
    for (auto* barra : nuevo->findChildren<ui::SnackBar*>()) {
        aviso |= barra->text() == u"Ingresa el nombre del operador y un PIN de 6 dígitos."_s;
    }
    EXPECT_TRUE(aviso);
    // One more digit is added to the five already there, making 123457. This works because the
    // failed check leaves the dialog open with its fields untouched.
    QTest::keyClicks(nuevo->findChild<QLineEdit*>(u"pinOperadorNuevo"_s), u"7"_s);
    QTest::mouseClick(nuevo->findChild<QPushButton*>(u"crearOperador"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return vista.operadores().size() == 2; }, std::chrono::seconds(15)));
    const Json beto = admin->from("operadores_flotilla")
                          .select("nombre, token_qr, activo")
                          .eq("id_flotilla", flotilla)
                          .eq("nombre", "Beto Caja")
                          .single();
    EXPECT_TRUE(QString::fromStdString(beto["token_qr"].get<std::string>()).startsWith(u"op_"_s));
    EXPECT_EQ(beto["activo"], true);
}

} // namespace
} // namespace korvel::test
