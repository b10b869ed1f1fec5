// Fleet PINs on the stand-in: stored hashed and unreadable, a PIN held in the fleet refused, and the fleet
// login through the operator session (manager, operator, disabled operator, wrong PIN, limit).

#include "app/platform/backend/backend_exception.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "tests/integration/session_state_fixture.h"

namespace korvel::test {
namespace {

using namespace Qt::StringLiterals;

// Seeds a manager, a fleet and two operators with the admin client, then checks the PIN rules from
// two sides: direct reads and writes by a client carrying the manager's claims, and logins through
// an ActiveEmpleadoProvider built on that same client. The steps share one fleet and its PINs, so
// their order matters. The successful logins come before the run of wrong PINs, which blocks the
// caller, and the fleet's PIN is cleared last because the earlier steps still need it.
TEST_F(SessionStateTest, FleetPinsAreHashedUniqueAndCheckedByTheBackend) {
    const QString gerente = nuevoId();
    crearPerfil(gerente, {{"display_name", "Gerente Flotilla"}, {"rol", "fleet_manager"}});
    const QString flotilla = nuevoId();
    admin->from("flotillas")
        .insert({{"id", flotilla.toStdString()},
                 {"id_administrador", gerente.toStdString()},
                 {"nombre", "Rayo"},
                 {"pin_acceso", "111222"}})
        .execute();
    const QString activo = nuevoId();
    const QString inactivo = nuevoId();
    admin->from("operadores_flotilla")
        .insert(Json::array({{{"id", activo.toStdString()},
                              {"id_flotilla", flotilla.toStdString()},
                              {"nombre", "Ana"},
                              {"pin_acceso", "333444"},
                              {"activo", true}},
                             {{"id", inactivo.toStdString()},
                              {"id_flotilla", flotilla.toStdString()},
                              {"nombre", "Luis"},
                              {"pin_acceso", "555666"},
                              {"activo", false}}}))
        .execute();
    const Json guardado = admin->from("flotillas").select("pin_acceso, tiene_pin").eq("id", flotilla).single();
    // A bcrypt hash begins with $2, so the prefix is enough to show that the plain 111222 was
    // replaced when the row was stored. The rest depends on a random salt and cannot be compared.
    EXPECT_TRUE(QString::fromStdString(guardado["pin_acceso"].get<std::string>()).startsWith(u"$2"_s)) << "hashed";
    EXPECT_EQ(guardado["tiene_pin"], true);

    auto backend = backendCon({{"sub", gerente.toStdString()}});
    try {
        backend->from("flotillas").select("pin_acceso").eq("id", flotilla).execute();
        ADD_FAILURE() << "the PIN column must not be readable";
    } catch (const platform::BackendException& error) {
        // 42501 is PostgreSQL's insufficient_privilege: the manager is refused the column itself,
        // on a row the admin client has just read.
        EXPECT_EQ(error.code(), u"42501"_s);
    }
    // A PIN already held in the fleet: refused, and the value is never echoed.
    for (const char* pin : {"111222", "555666"}) {
        try {
            // 111222 belongs to the fleet and 555666 to the disabled operator, so a new operator
            // is compared with both, and disabling somebody does not free the PIN.
            backend->from("operadores_flotilla")
                .insert({{"id_flotilla", flotilla.toStdString()}, {"nombre", "Nuevo"}, {"pin_acceso", pin}})
                .execute();
            ADD_FAILURE() << pin << " was accepted twice";
        } catch (const platform::BackendException& error) {
            EXPECT_TRUE(error.message().contains(u"PIN_DUPLICADO"_s)) << error.message().toStdString();
            EXPECT_FALSE(error.text().contains(QString::fromLatin1(pin)));
        }
    }
    try {
        // The same rule from the other side, an update of the fleet compared with its operators.
        // The refused update leaves 111222 in place, and the manager's login below depends on
        // that.
        backend->from("flotillas").update({{"pin_acceso", "333444"}}).eq("id", flotilla).execute();
        ADD_FAILURE() << "the fleet took an operator's PIN";
    } catch (const platform::BackendException& error) {
        EXPECT_TRUE(error.message().contains(u"PIN_DUPLICADO"_s));
    }

    ui::ActiveEmpleadoProvider::Dependencias deps;
    deps.preferences = preferencias;
    deps.flotillas = ui::ActiveEmpleadoProvider::Flotillas::desde(backend);
    ui::ActiveEmpleadoProvider operador(deps);
    domain::UserProfile perfil;
    perfil.id = gerente;
    perfil.nombre = u"Gerente Flotilla"_s;
    perfil.rol = domain::UserRole::fleetManager;

    auto login = [&](const char* pin) {
        auto futuro = operador.loginOperadorFlotillaConPin(flotilla, QString::fromLatin1(pin), perfil);
        EXPECT_TRUE(waitUntil([&] { return futuro.isFinished(); }));
        return futuro.result();
    };
    ASSERT_TRUE(login("111222"));
    // The profile passed in is the manager's on each login; the PIN alone decides whether the
    // acting role is fleetManager or fleetOperator.
    EXPECT_EQ(operador.actingRole(), std::optional(domain::UserRole::fleetManager));
    ASSERT_TRUE(login("333444"));
    EXPECT_EQ(operador.empleadoActivo()->id, activo);
    EXPECT_EQ(operador.actingRole(), std::optional(domain::UserRole::fleetOperator));
    EXPECT_FALSE(login("555666"));
    EXPECT_EQ(operador.error(), std::optional(u"Acceso suspendido temporalmente por el administrador."_s));
    // Wrong PINs count for the caller and fleet; the fifth within the window blocks, a right PIN included.
    for (int i = 0; i < 5; ++i) {
        // All five answers still read "PIN incorrecto.", so the disabled operator's refusal just
        // before did not use up an attempt.
        EXPECT_FALSE(login("000000"));
        EXPECT_EQ(operador.error(), std::optional(u"PIN incorrecto."_s)) << i;
    }
    EXPECT_FALSE(login("333444"));
    EXPECT_EQ(operador.error(), std::optional(u"Demasiados intentos fallidos. Espera 3 min para volver a intentar."_s));

    // The has-PIN flag decides whether the fleet must set its PIN first.
    auto restaurar = operador.initFlotilla(flotilla, perfil);
    ASSERT_TRUE(esperar(restaurar));
    EXPECT_FALSE(operador.necesitaConfigurarPin());
    admin->from("flotillas").update({{"pin_acceso", nullptr}}).eq("id", flotilla).execute();
    // The second call must read the flag again: had it kept the first answer, the cleared PIN
    // would go unnoticed.
    restaurar = operador.initFlotilla(flotilla, perfil);
    ASSERT_TRUE(esperar(restaurar));
    EXPECT_TRUE(operador.necesitaConfigurarPin());
}

} // namespace
} // namespace korvel::test
