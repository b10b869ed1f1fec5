// The profile, its branches and the active branch, against the stand-in: cache first then the backend,
// branch switching, linking a profile to a new sign-in id, and terminal revocation.

#include "app/core/services/sesion_backend_bridge.h"
#include "app/data/repositories/negocio/negocio_repository_impl.h"
#include "app/data/repositories/profile/profile_repository_impl.h"
#include "app/platform/functions/functions_client.h"
#include "app/platform/platform_config.h"
#include "app/platform/secrets/file_secret_store.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/opciones_sucursal_rail.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/integration/session_state_fixture.h"
#include "tests/support/log_capture.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QtGlobal>

namespace korvel::test {
namespace {

using ui::ProfileProvider;

// Builds a ProfileProvider over real repositories, with the claims chosen by each test. The parts
// behind the newest provider stay in members, so a test can call the repository directly or
// announce a reconnection.
class ProfileProviderTest : public SessionStateTest {
protected:
    // The sub claim is written last, so it always matches uid, whatever claimsExtra holds. A
    // second call replaces backend, repositorio and senales with new ones, while preferencias and
    // sesion carry over: that is how a later provider finds the local copy of an earlier one.
    std::unique_ptr<ProfileProvider> providerPara(const QString& uid, Json claimsExtra = Json::object()) {
        claimsExtra["sub"] = uid.toStdString();
        backend = backendCon(claimsExtra);
        repositorio = std::make_shared<data::ProfileRepositoryImpl>(backend, preferencias, sesion);
        senales = senalesPara(uid);
        auto negocios = std::make_shared<data::NegocioRepositoryImpl>(backend, preferencias);
        auto provider = std::make_unique<ProfileProvider>(repositorio, negocios, sesion, senales);
        // The lambda captures the fixture, so the provider must not outlive the test. Locals of
        // the test body meet this, as they are destroyed before the fixture.
        QObject::connect(provider.get(), &ProfileProvider::changed, [this] { ++avisos; });
        return provider;
    }

    std::shared_ptr<platform::BackendClient> backend;
    std::shared_ptr<data::ProfileRepositoryImpl> repositorio;
    // The signals of the last provider built; the revocation test uses them to announce a
    // reconnection.
    std::shared_ptr<data::RtdbSignalsService> senales;
    // Counts the changed signals of all providers built in the test. It is not reset between them,
    // so compare it with an earlier reading.
    int avisos = 0;
};

TEST_F(ProfileProviderTest, ServesTheCachedProfileAtOnceThenRevalidatesFromTheBackend) {
    const QString uid = nuevoId();
    crearPerfil(uid, {{"display_name", "Nombre nuevo"}, {"rol", "mesero"}});
    const QString negocio = crearNegocio(QStringLiteral("Taquería El Güero"));
    admin->from("profiles").update({{"id_negocio", negocio.toStdString()}}).eq("id", uid).execute();
    // The cached copy differs from the backend row only in the name, so the name tells which
    // source the provider is showing.
    preferencias->setString(data::ProfileRepositoryImpl::claveCache(uid),
                            QString::fromStdString(Json{{"id", uid.toStdString()},
                                                        {"display_name", "Nombre viejo"},
                                                        {"rol", "mesero"},
                                                        {"id_negocio", negocio.toStdString()}}
                                                       .dump()));
    auto provider = providerPara(uid, {{"id_negocio", negocio.toStdString()}});

    const QFuture<void> carga = provider->loadProfile(uid);
    // No event has been processed since the call, so a finished future shows that the cached
    // profile was served within loadProfile itself.
    EXPECT_TRUE(carga.isFinished());
    EXPECT_EQ(provider->status(), ProfileProvider::Status::loaded);
    EXPECT_EQ(provider->profile()->nombre, QStringLiteral("Nombre viejo"));
    EXPECT_EQ(provider->idNegocioActivo(), negocio);

    // The backend's answer arrives later, without another call, and replaces the cached name.
    ASSERT_TRUE(waitUntil([&] { return provider->profile()->nombre == QStringLiteral("Nombre nuevo"); }));
    // A waiter works in the profile's business only.
    ASSERT_TRUE(waitUntil([&] { return provider->sucursales().size() == 1; }));
    EXPECT_EQ(provider->negocioActual()->nombre, QStringLiteral("Taquería El Güero"));
    EXPECT_EQ(sesion->idNegocioSeleccionado(), negocio);

    // A second load of the same user does nothing.
    const int antes = avisos;
    EXPECT_TRUE(provider->loadProfile(uid).isFinished());
    // An unchanged counter shows that the repeated load emitted nothing, not even a signal
    // repeating the same state.
    EXPECT_EQ(avisos, antes);
}

TEST_F(ProfileProviderTest, RevalidationOfAProfileThatNoLongerExistsEndsNotFound) {
    const QString uid = nuevoId();
    // No profile row is created for this uid: it exists only in the local copy, so the load
    // succeeds first and the backend then contradicts it.
    preferencias->setString(data::ProfileRepositoryImpl::claveCache(uid),
                            QString::fromStdString(Json{{"id", uid.toStdString()}, {"rol", "cajero"}}.dump()));
    auto provider = providerPara(uid);
    provider->loadProfile(uid);
    EXPECT_EQ(provider->status(), ProfileProvider::Status::loaded);
    // The backend's answer that there is no such profile wins over the copy. It ends in notFound
    // with the profile emptied, not in error.
    ASSERT_TRUE(waitUntil([&] { return provider->status() == ProfileProvider::Status::notFound; }));
    EXPECT_FALSE(provider->profile().has_value());
}

// The profile points at a business that uid does not own, beside two that it does. The expected
// order is the profile's business first, then the owned ones by name: Zeta, Alfa, Beta. Beta is
// created before Alfa, so creation order would give a different list.
TEST_F(ProfileProviderTest, AdminSeesOwnBusinessFirstAndSwitchesOnlyAmongBranches) {
    const QString uid = nuevoId();
    crearPerfil(uid, {{"display_name", "Dueña"}, {"rol", "admin"}});
    const QString ajeno = crearNegocio(QStringLiteral("Zeta de otro dueño"));
    const QString beta = crearNegocio(QStringLiteral("Beta"), uid);
    const QString alfa = crearNegocio(QStringLiteral("Alfa"), uid);
    admin->from("profiles").update({{"id_negocio", ajeno.toStdString()}}).eq("id", uid).execute();
    auto provider = providerPara(uid);

    ASSERT_TRUE(esperar(provider->loadProfile(uid)));
    // The branches have their own wait, because the future of loadProfile may finish before the
    // list is complete.
    ASSERT_TRUE(waitUntil([&] { return provider->sucursales().size() == 3; }));
    EXPECT_EQ(provider->sucursales()[0].id, ajeno);
    EXPECT_EQ(provider->sucursales()[1].id, alfa);
    EXPECT_EQ(provider->sucursales()[2].id, beta);
    EXPECT_EQ(provider->idNegocioActivo(), ajeno);

    provider->cambiarSucursalActiva(beta);
    EXPECT_EQ(provider->idNegocioActivo(), beta);
    // The switch must reach the provider's active id, its profile, the session and the current
    // business together, so each one is checked.
    EXPECT_EQ(provider->profile()->idNegocio, beta);
    EXPECT_EQ(sesion->idNegocioSeleccionado(), beta);
    EXPECT_EQ(provider->negocioActual()->nombre, QStringLiteral("Beta"));

    try {
        // A fresh id is in no list, so the switch must throw. ADD_FAILURE is reached only if it
        // does not.
        provider->cambiarSucursalActiva(nuevoId());
        ADD_FAILURE() << "a branch outside the list was accepted";
    } catch (const core::KorvelException& error) {
        EXPECT_EQ(error.message(), QStringLiteral("No tienes acceso a esta sucursal."));
    }
    // The refused switch must leave the earlier choice, Beta, in place.
    EXPECT_EQ(provider->idNegocioActivo(), beta);

    // The branch list survives offline through its local copy.
    data::NegocioRepositoryImpl sinRed(backendSinRed(), preferencias);
    // This repository has no network but shares preferencias with the provider's, which is where
    // the earlier load left the list.
    const auto copia = sinRed.getNegociosPorPerfil(uid);
    // Two, not the three shown by the provider: the copy holds the businesses owned by uid, and
    // the profile's own business, Zeta, is not among them.
    ASSERT_EQ(copia.size(), 2u);
    EXPECT_EQ(copia[0].nombre, QStringLiteral("Alfa"));
}

// Access is held in the staff row, not in the profile row. The load still ends in loaded when
// access is off; the flag travels in estadoAcceso for others to act on.
TEST_F(ProfileProviderTest, AnEmployeeSwitchedOffInTheBackendLosesAccessLive) {
    const QString uid = nuevoId();
    const QString negocio = crearNegocio(QStringLiteral("Lavado Express"));
    crearPerfil(uid, {{"display_name", "Lavador"}, {"rol", "lavador"}, {"id_negocio", negocio.toStdString()}});
    admin->from("empleados_negocio")
        .insert({{"id", uid.toStdString()},
                 {"id_negocio", negocio.toStdString()},
                 {"rol", "lavador"},
                 {"estado_acceso", false}})
        .execute();
    auto provider = providerPara(uid, {{"id_negocio", negocio.toStdString()}});
    ASSERT_TRUE(esperar(provider->loadProfile(uid)));
    ASSERT_EQ(provider->status(), ProfileProvider::Status::loaded);

    EXPECT_EQ(provider->profile()->estadoAcceso, std::optional<bool>(false));
    // Writes straight to the backend row and tells the provider nothing, so the new value has to
    // reach it by itself.
    const auto cambiarEstado = [&](bool estado) {
        admin->from("empleados_negocio").update({{"estado_acceso", estado}}).eq("id", uid).execute();
    };
    cambiarEstado(true);
    // The flag goes from false to true and back to false. Each wait expects the opposite of the
    // value already held, so a stale value cannot satisfy it.
    EXPECT_TRUE(waitUntil([&] { return provider->profile()->estadoAcceso == std::optional<bool>(true); }));
    cambiarEstado(false);
    EXPECT_TRUE(waitUntil([&] { return provider->profile()->estadoAcceso == std::optional<bool>(false); }));
}

// The fleet is found through its id_administrador column, as nothing in the profile row names it.
// This user owns no business, so the branch list stays empty.
TEST_F(ProfileProviderTest, AFleetManagerLoadsTheFleetItAdministers) {
    const QString uid = nuevoId();
    crearPerfil(uid, {{"display_name", "Gerente"}, {"rol", "fleet_manager"}});
    const QString flotilla = nuevoId();
    admin->from("flotillas")
        .insert(
            {{"id", flotilla.toStdString()}, {"id_administrador", uid.toStdString()}, {"nombre", "Rápidos del Sur"}})
        .execute();
    auto provider = providerPara(uid);
    ASSERT_TRUE(esperar(provider->loadProfile(uid)));
    EXPECT_EQ(provider->idFlotilla(), flotilla);
    EXPECT_EQ(provider->nombreFlotilla(), QStringLiteral("Rápidos del Sur"));
    EXPECT_TRUE(provider->sucursales().empty());
}

// Unlike the other tests here, this one uses the real session bridge, to check that it passes the
// branch and the forced logout through to the auth bridge.
TEST_F(ProfileProviderTest, TheSessionBridgeTakesTheSelectedBranchAndTheForcedLogout) {
    // Declared first so that it is destroyed last: the secret store of the bridge keeps its file
    // in this folder.
    QTemporaryDir carpeta;
    auto bridge = std::make_shared<core::SupabaseAuthBridge>(
        http, platform::PlatformConfig::fromEnvText(platform().envText().toStdString()), nullptr,
        std::make_shared<platform::FileSecretStore>(carpeta.filePath(QStringLiteral("secrets.json"))));
    std::vector<QString> salidas;
    bridge->setOnForcedLogout([&](const QString& mensaje) { salidas.push_back(mensaje); });
    core::SesionBackendBridge sesionReal(bridge, nullptr);

    const QString negocio = nuevoId();
    sesionReal.setNegocioSeleccionado(negocio);
    EXPECT_EQ(bridge->idNegocioSeleccionado(), negocio);
    EXPECT_EQ(sesionReal.idNegocioSeleccionado(), negocio);
    // Nobody has signed in through this bridge, so there is no user, although a branch can already
    // be selected.
    EXPECT_FALSE(sesionReal.usuarioActual().has_value());
    sesionReal.cerrarSesionForzada(QStringLiteral("Esta terminal fue revocada por el administrador."));
    // Comparing the whole list checks the text and also that the callback ran exactly once.
    EXPECT_EQ(salidas, std::vector<QString>{QStringLiteral("Esta terminal fue revocada por el administrador.")});
}

// Sets up a terminal instead of a person: its uid is tied to a terminales_negocio row and no
// profiles row is created. The tests differ in when the revocation happens, during a run or before
// a start.
class TerminalRevocationTest : public ProfileProviderTest {
protected:
    void SetUp() override {
        ProfileProviderTest::SetUp();
        negocio = crearNegocio(QStringLiteral("Cafetería Terminal"));
        uid = QStringLiteral("term_") + nuevoId();
        idTerminal = nuevoId();
        admin->from("terminales_negocio")
            .insert({{"id", idTerminal.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", "Caja 2"},
                     {"firebase_uid_terminal", uid.toStdString()}})
            .execute();
        // Set before any provider is built, so that the load already sees a terminal session.
        sesion->terminal = true;
    }

    // Changes only the backend row. The provider has to find out by asking again, after a
    // reconnection or at the next load.
    void revocar() { admin->from("terminales_negocio").update({{"revocada", true}}).eq("id", idTerminal).execute(); }

    // Can be called again for the same terminal: uid and claims stay the same, so the second
    // provider starts from the copy the first one left.
    std::unique_ptr<ProfileProvider> providerDeTerminal() {
        return providerPara(
            uid,
            {{"id_negocio", negocio.toStdString()}, {"is_terminal", true}, {"id_terminal", idTerminal.toStdString()}});
    }

    QString negocio;
    QString uid;
    QString idTerminal;
};

TEST_F(TerminalRevocationTest, RevokedWhileRunningSignsOutAfterTheNextReconnection) {
    auto provider = providerDeTerminal();
    ASSERT_TRUE(esperar(provider->loadProfile(uid)));
    ASSERT_EQ(provider->status(), ProfileProvider::Status::loaded);
    // With no profiles row, the name and the business can only come from the terminal's own row.
    EXPECT_EQ(provider->profile()->nombre, QStringLiteral("Caja 2"));
    EXPECT_EQ(provider->profile()->idNegocio, negocio);
    // Gives a mistaken sign-out time to happen and its events a chance to run. Without this pause,
    // the empty check would prove little.
    QThread::msleep(200);
    QCoreApplication::processEvents();
    EXPECT_TRUE(sesion->salidas().empty());

    revocar();
    // The reconnection comes after the row has changed, so the check it sets off reads the revoked
    // state.
    senales->notificarReconexion();
    ASSERT_TRUE(waitUntil([&] { return !sesion->salidas().empty(); }));
    EXPECT_EQ(sesion->salidas().front(), QStringLiteral("Esta terminal fue revocada por el administrador."));
}

TEST_F(TerminalRevocationTest, RevokedBeforeAStartFromTheLocalCopySignsOutAtLoad) {
    {
        // This first provider exists only to fill the local copy. The block destroys it before the
        // revocation, so it cannot be the one that signs out.
        auto provider = providerDeTerminal();
        ASSERT_TRUE(esperar(provider->loadProfile(uid)));
    }
    revocar();
    auto provider = providerDeTerminal();
    provider->loadProfile(uid);
    // The local copy still opens the profile at once, revoked or not. The sign-out follows when
    // the backend has answered, which is why it needs a wait.
    EXPECT_EQ(provider->status(), ProfileProvider::Status::loaded);
    ASSERT_TRUE(waitUntil([&] { return !sesion->salidas().empty(); }));
    EXPECT_EQ(sesion->salidas().front(), QStringLiteral("Esta terminal fue revocada por el administrador."));
}

// Linking a profile made under an earlier sign-in id to the new one.
class ProfileLinkingTest : public ProfileProviderTest {
protected:
    // Everything starts under viejo: the profile, the business it owns and its staff row. The
    // tests then sign in as nuevo or as a stranger and look at which id those rows carry.
    void SetUp() override {
        ProfileProviderTest::SetUp();
        viejo = nuevoId();
        nuevo = nuevoId();
        correo = QStringLiteral("dueno.") + nuevoId().left(8) + QStringLiteral("@ejemplo.mx");
        // Each profile its own number: linking takes the oldest profile with it.
        digitos = QStringLiteral("55%1").arg(QRandomGenerator::global()->bounded(10000000, 99999999));
        // With digitos 5512345678, telefono is +525512345678 and telefonoConEspacios is +52 55
        // 12345678. The profile stores the spaced form and the sign-in uses the compact one, so a
        // link by phone has to see past the spaces.
        telefono = QStringLiteral("+52") + digitos;
        telefonoConEspacios = QStringLiteral("+52 %1 %2").arg(digitos.left(2), digitos.mid(2));
        crearPerfil(viejo, {{"display_name", "Dueño"},
                            {"rol", "admin"},
                            {"email", correo.toStdString()},
                            {"telefono", telefonoConEspacios.toStdString()}});
        negocio = crearNegocio(QStringLiteral("Negocio vinculado"), viejo);
        admin->from("empleados_negocio")
            .insert({{"id", viejo.toStdString()}, {"id_negocio", negocio.toStdString()}, {"rol", "admin"}})
            .execute();
    }

    // Reads through admin, so the result shows what is stored rather than what the provider
    // believes. It is an array of rows, empty when nothing matches, so check for a row before
    // using [0] where one may be missing.
    Json filaDe(const char* tabla, const char* columna, const QString& valor) {
        return admin->from(tabla).select("*").eq(columna, valor).execute();
    }

    // The id that owns the rows before linking. After a link no profile may remain under it; after
    // a refusal everything must.
    QString viejo;
    QString nuevo;
    QString correo;
    QString digitos;
    QString telefono;
    QString telefonoConEspacios;
    QString negocio;
};

// The session holds the address in capitals and the claim in its stored form, so the link must not
// depend on case. Both are needed: the session supplies the address, and the token shows that it
// is verified.
TEST_F(ProfileLinkingTest, AVerifiedEmailLinksProfileBusinessAndStaffInOneStep) {
    sesion->usuario = core::IdentidadUsuario{correo.toUpper(), std::nullopt, std::nullopt, false};
    auto provider = providerPara(nuevo, {{"email", correo.toStdString()}, {"email_verified", true}});
    ASSERT_TRUE(esperar(provider->loadProfile(nuevo)));

    ASSERT_EQ(provider->status(), ProfileProvider::Status::loaded);
    EXPECT_EQ(provider->profile()->id, nuevo);
    EXPECT_EQ(sesion->jwtBorrados, 1);
    // The old row must be gone, which shows that the profile was moved to the new id and not
    // copied.
    EXPECT_TRUE(filaDe("profiles", "id", viejo).empty());
    EXPECT_EQ(filaDe("negocios", "id", negocio)[0]["id_profile"], nuevo.toStdString());
    // The business and the staff row are found by the business id, which does not change, and must
    // now name the new owner.
    EXPECT_EQ(filaDe("empleados_negocio", "id_negocio", negocio)[0]["id"], nuevo.toStdString());
}

TEST_F(ProfileLinkingTest, AVerifiedPhoneLinksTheProfile) {
    sesion->usuario = core::IdentidadUsuario{std::nullopt, telefono, std::nullopt, false};
    // A phone needs no separate verified flag: the phone_number claim is enough. The name of the
    // business owner below shows that the spaced number in the profile was matched.
    auto provider = providerPara(nuevo, {{"phone_number", telefono.toStdString()}});
    ASSERT_TRUE(esperar(provider->loadProfile(nuevo)));
    ASSERT_EQ(provider->status(), ProfileProvider::Status::loaded);
    EXPECT_EQ(filaDe("negocios", "id", negocio)[0]["id_profile"], nuevo.toStdString());
}

// Follows the phone along the whole chain: an id token with phone_number goes to the mint
// function, and the token it returns must let the repository link the profile. If the function
// dropped the phone, the link would be refused.
TEST_F(ProfileLinkingTest, ThePhoneOfAPhoneSignInReachesTheMintedBackendToken) {
    const std::string idToken = platform()
                                    .mintToken({{"sub", nuevo.toStdString()},
                                                {"aud", "korvel-localplatform-id"},
                                                {"phone_number", telefono.toStdString()}})
                                    .toStdString();
    platform::FunctionsClient functions(http, platform().firebaseFunctionsUrl.toStdString(),
                                        [idToken](bool) { return std::optional<std::string>(idToken); });
    const std::string jwt =
        functions.call("mintsupabasejwt", Json::object(), std::chrono::seconds(8))["jwt"].get<std::string>();
    // Built by hand instead of through providerPara, so the claims are those the function put in
    // the token and not ones chosen by the test.
    auto backend = std::make_shared<platform::BackendClient>(
        http, platform().supabaseUrl.toStdString(), platform().supabaseAnonKey.toStdString(), [jwt] { return jwt; });
    sesion->usuario = core::IdentidadUsuario{std::nullopt, telefono, std::nullopt, false};
    data::ProfileRepositoryImpl repositorioConTelefono(backend, preferencias, sesion);
    // Calls the repository directly, without a provider: the link is made inside getProfile, which
    // returns the profile already under its new id.
    const auto perfil = repositorioConTelefono.getProfile(nuevo);
    ASSERT_TRUE(perfil.has_value());
    EXPECT_EQ(perfil->id, nuevo);
    EXPECT_EQ(filaDe("negocios", "id", negocio)[0]["id_profile"], nuevo.toStdString());
}

TEST_F(ProfileLinkingTest, AnUnverifiedIdentityNeverTakesOverAProfile) {
    struct Caso {
        const char* nombre;
        core::IdentidadUsuario usuario;
        Json claims;
    };
    // In turn: an e-mail claim without email_verified, a verified e-mail other than the session's,
    // a phone missing from the token, and a pattern as address. In the last, session and token
    // agree, but %@ejemplo.mx used as a LIKE pattern would match the owner's address, so it must
    // be compared as plain text.
    const std::vector<Caso> casos{
        {"e-mail not verified", {correo, std::nullopt, std::nullopt, false}, {{"email", correo.toStdString()}}},
        {"e-mail of another identity",
         {correo, std::nullopt, std::nullopt, false},
         {{"email", "otra@ejemplo.mx"}, {"email_verified", true}}},
        {"phone the token does not carry", {std::nullopt, telefono, std::nullopt, false}, {}},
        {"e-mail wildcard",
         {QStringLiteral("%@ejemplo.mx"), std::nullopt, std::nullopt, false},
         {{"email", "%@ejemplo.mx"}, {"email_verified", true}}},
    };
    for (const Caso& caso : casos) {
        // Names the case in each failure, since all cases share the same checks.
        SCOPED_TRACE(caso.nombre);
        // A new id per case, so that no case can load what an earlier one left in the local copy.
        const QString intruso = nuevoId();
        sesion->usuario = caso.usuario;
        auto provider = providerPara(intruso, caso.claims);
        ASSERT_TRUE(esperar(provider->loadProfile(intruso)));
        EXPECT_EQ(provider->status(), ProfileProvider::Status::notFound);
        // The refusal must leave all three tables untouched; a link done in part would show in one
        // of them.
        EXPECT_EQ(filaDe("profiles", "id", viejo).size(), 1u);
        EXPECT_EQ(filaDe("negocios", "id", negocio)[0]["id_profile"], viejo.toStdString());
        EXPECT_EQ(filaDe("empleados_negocio", "id_negocio", negocio)[0]["id"], viejo.toStdString());
    }
}

// The last field of IdentidadUsuario is true for the Google users here and false in the other
// tests. Such a user may be given a first profile, but not when the address already belongs to
// someone.
TEST_F(ProfileLinkingTest, AGoogleUserWhoseEmailBelongsToAnotherProfileGetsNoNewProfile) {
    sesion->usuario = core::IdentidadUsuario{correo, std::nullopt, QStringLiteral("Intruso"), true};
    const QString intruso = nuevoId();
    auto provider = providerPara(intruso);
    ASSERT_TRUE(esperar(provider->loadProfile(intruso)));
    EXPECT_EQ(provider->status(), ProfileProvider::Status::notFound);
    // notFound alone could hide a row written anyway, so the table is checked too.
    EXPECT_TRUE(filaDe("profiles", "id", intruso).empty());

    // A new Google user gets a first profile as a customer.
    const QString nuevoGoogle = nuevoId();
    sesion->usuario = core::IdentidadUsuario{QStringLiteral("nuevo.") + nuevoId().left(8) + "@ejemplo.mx", std::nullopt,
                                             QStringLiteral("Cliente Nuevo"), true};
    auto otro = providerPara(nuevoGoogle);
    ASSERT_TRUE(esperar(otro->loadProfile(nuevoGoogle)));
    ASSERT_EQ(otro->status(), ProfileProvider::Status::loaded);
    // The new profile takes its name from the sign-in identity and gets the customer role, with no
    // row prepared by the test.
    EXPECT_EQ(otro->profile()->rol, domain::UserRole::cliente);
    EXPECT_EQ(otro->profile()->nombre, QStringLiteral("Cliente Nuevo"));

    // An address with pattern characters matches only itself: "_ueno..." is not "dueno...".
    const QString parecido = nuevoId();
    // In a LIKE pattern "_" stands for any one character, so this address would seem to be taken
    // by the owner's. Ending in loaded shows that it was treated as free and got a profile of its
    // own.
    sesion->usuario =
        core::IdentidadUsuario{QStringLiteral("_") + correo.mid(1), std::nullopt, QStringLiteral("Parecido"), true};
    auto tercero = providerPara(parecido);
    ASSERT_TRUE(esperar(tercero->loadProfile(parecido)));
    EXPECT_EQ(tercero->status(), ProfileProvider::Status::loaded);
}

TEST_F(ProfileLinkingTest, DiagnosticLinesNameIdsButNeverTheEmailOrPhone) {
    // Worker threads may log while the test captures: LogCapture takes a lock.
    auto captura = std::make_unique<LogCapture>();
    sesion->usuario = core::IdentidadUsuario{correo, telefono, std::nullopt, false};
    // Called mainly for its effect on repositorio, which now carries a token without claims. The
    // next providerPara replaces it with one whose e-mail is verified, so the captured lines cover
    // both a refusal and a link.
    const auto rechazado = providerPara(nuevo); // no verified claims: both procedures refuse
    std::optional<domain::UserProfile> perfil = repositorio->getProfile(nuevo);
    EXPECT_FALSE(perfil.has_value());
    const auto vinculado = providerPara(nuevo, {{"email", correo.toStdString()}, {"email_verified", true}});
    perfil = repositorio->getProfile(nuevo);
    // The lines are copied and the capture ended before the checks, so that the test's own output
    // stays out of what is examined.
    const QStringList lineas = captura->lines();
    captura.reset();

    ASSERT_TRUE(perfil.has_value());
    // With no lines at all, the loop below would pass without having checked anything.
    ASSERT_FALSE(lineas.empty());
    bool nombraElId = false;
    for (const QString& linea : lineas) {
        EXPECT_FALSE(linea.contains(correo, Qt::CaseInsensitive)) << linea.toStdString();
        // The bare digits also catch the compact form, +525512345678, which contains them. They
        // miss +52 55 12345678, where a space splits them, so that form has its own check.
        EXPECT_FALSE(linea.contains(digitos)) << linea.toStdString();
        EXPECT_FALSE(linea.contains(telefonoConEspacios)) << linea.toStdString();
        nombraElId = nombraElId || linea.contains(nuevo);
    }
    // The lines must still be useful for diagnosis, so at least one has to name the id.
    EXPECT_TRUE(nombraElId);
}

TEST_F(ProfileProviderTest, ABackendFailureFallsBackToTheLocalCopyOrEndsInError) {
    const QString uid = nuevoId();
    auto provider = providerPara(uid);
    auto sinRed = std::make_shared<data::ProfileRepositoryImpl>(backendSinRed(), preferencias, sesion);
    // With neither a network nor a local copy, the repository throws; it does not return an empty
    // profile, which would read as "no such user".
    EXPECT_THROW(sinRed->getProfile(uid), core::KorvelException);

    preferencias->setString(data::ProfileRepositoryImpl::claveCache(uid),
                            QString::fromStdString(Json{{"id", uid.toStdString()}, {"rol", "cocinero"}}.dump()));
    // The same repository now answers from the copy: the failure is hidden only when there is
    // something to fall back on.
    const auto copia = sinRed->getProfile(uid);
    ASSERT_TRUE(copia.has_value());
    EXPECT_EQ(copia->rol, domain::UserRole::cocinero);

    // Signals are passed as null here, so the provider has to work without them.
    ProfileProvider offline(sinRed, std::make_shared<data::NegocioRepositoryImpl>(backendSinRed(), preferencias),
                            sesion, nullptr);
    // The copy is removed again so that the provider meets the case with nothing to show. Its
    // future still finishes normally, and the failure is read from status and errorMessage, not
    // from an exception.
    preferencias->remove(data::ProfileRepositoryImpl::claveCache(uid));
    ASSERT_TRUE(esperar(offline.loadProfile(uid)));
    EXPECT_EQ(offline.status(), ProfileProvider::Status::error);
    EXPECT_TRUE(offline.errorMessage().has_value());
}

// The branch sheet's switch: refused while a ticket is in progress (lines, or an order being edited even with
// every line removed), and once it goes the ticket's table, customer and modality, which belonged to the old
// branch, are cleared.
TEST_F(ProfileProviderTest, ABranchSwitchWaitsForAnEmptyTicketAndClearsWhatTheOldBranchLeft) {
    const QString uid = nuevoId();
    crearPerfil(uid, {{"display_name", "Dueña"}, {"rol", "admin"}});
    const QString alfa = crearNegocio(QStringLiteral("Alfa"), uid);
    const QString beta = crearNegocio(QStringLiteral("Beta"), uid);
    admin->from("profiles").update({{"id_negocio", alfa.toStdString()}}).eq("id", uid).execute();
    // Shared rather than unique, because the services handed to the branch options hold the same
    // provider that the test reads.
    std::shared_ptr<ProfileProvider> provider = providerPara(uid);
    ASSERT_TRUE(esperar(provider->loadProfile(uid)));
    ASSERT_TRUE(waitUntil([&] { return provider->sucursales().size() == 2; }));
    ASSERT_EQ(provider->idNegocioActivo(), alfa);

    ui::ShellServicios servicios;
    servicios.profile = provider;
    servicios.cart = std::make_shared<ui::CartProvider>();
    QWidget ventana;
    ventana.resize(800, 600);
    ventana.show();
    ui::DrawerState drawer;
    drawer.rolPerfil = domain::UserRole::admin;
    const ui::OpcionesSucursal opciones = ui::opcionesSucursal(&ventana, drawer, servicios);
    // Events are processed first so that a new notice can appear. With no notice, the result is an
    // empty string, which does not match the expected message.
    const auto aviso = [&]() -> QString {
        QApplication::processEvents();
        auto* snack = ventana.findChild<ui::SnackBar*>();
        return snack != nullptr ? snack->text() : QString();
    };

    // The sale has an id but no lines, the less obvious case of a ticket in progress: counting
    // lines alone would let the switch through.
    ui::VentaParaEdicion editado;
    editado.idVenta = QStringLiteral("v-1");
    servicios.cart->cargarDesdeVenta(editado);
    opciones.cambiarSucursal(beta);
    EXPECT_EQ(aviso(), ui::tablet::kMensajeTicketEnCurso);
    EXPECT_EQ(provider->idNegocioActivo(), alfa);
    // The refusal must keep the order being edited as well as the branch.
    EXPECT_EQ(servicios.cart->state().editingVentaId(), QStringLiteral("v-1"));

    // Clearing ends the edit. The modality, table and customer set next come without lines, so
    // they must not block the switch, yet each has to be gone after it.
    servicios.cart->clear();
    servicios.cart->setModality(domain::OrderModality::llevar);
    servicios.cart->setMesa(QStringLiteral("Mesa 3"), QStringLiteral("m3"));
    servicios.cart->setClienteNombreManual(QStringLiteral("Rocío Peña"));
    opciones.cambiarSucursal(beta);
    EXPECT_EQ(provider->idNegocioActivo(), beta);
    const auto& s = servicios.cart->state();
    // The modality was set to llevar above, so finding local shows a real reset and not a value
    // that never changed.
    EXPECT_EQ(s.modality(), domain::OrderModality::local);
    EXPECT_FALSE(s.mesa().has_value());
    EXPECT_FALSE(s.mesaId().has_value());
    EXPECT_FALSE(s.clienteNombre().has_value());
}

} // namespace
} // namespace korvel::test
