// Linking devices against the stand-in: the linked-terminals list (newest first, revoke and restore with
// confirmation, rename, a cashier refused), a revoked terminal refused a token and the local-network secret
// replaced; the PC sheet's and the QR dialog's requests to the authorisation function, the dialog's claim
// watch and the withdrawal of a code nobody claimed.

#include "app/data/repositories/terminales/terminales_repository.h"
#include "app/platform/auth/auth_client.h"
#include "app/platform/functions/functions_client.h"
#include "app/platform/functions/functions_exception.h"
#include "app/platform/platform_config.h"
#include "app/platform/secrets/secret_store.h"
#include "app/presentation/screens/scanner/barcode_scanner_screen.h"
#include "app/presentation/screens/vinculaciones/qr_vinculacion_dialog.h"
#include "app/presentation/screens/vinculaciones/terminales_vinculadas_screen.h"
#include "app/presentation/screens/vinculaciones/vincular_monitor_sheet.h"
#include "app/presentation/screens/vinculaciones/vincular_pc_sheet.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/integration/session_state_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QToolButton>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;
using Vista = ui::QrVinculacionDialog::Vista;

// Prepares a business with an owner and a cashier, and builds the clients that either of them
// would use. Most helpers take a uid, so a test checks permissions by running the same code as
// `duenio` and then as `cajero`; the admin client is kept for preparing rows and for checking what
// was stored.
class VinculacionesTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        ASSERT_TRUE(_secretos.isValid());
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        // Keeps the pointer away from the windows, so hovering does not change the screenshots.
        QCursor::setPos(4000, 4000);
        duenio = nuevoId();
        crearPerfil(duenio, {{"display_name", "Marisol Ramírez"}, {"rol", "admin"}});
        negocio = crearNegocio(QStringLiteral("Taquería Vinculada"), duenio);
        // The owner's profile has to exist before the business that names it, so the profile's
        // link to the business can only be filled in afterwards.
        admin->from("profiles").update({{"id_negocio", negocio.toStdString()}}).eq("id", duenio).execute();
        cajero = nuevoId();
        crearPerfil(cajero, {{"display_name", "Toño"}, {"rol", "cajero"}, {"id_negocio", negocio.toStdString()}});
        // The cashier is both a profile and an employee of the business, with the same id in both
        // tables. Tests that expect a refusal therefore use a real member of the business, not a
        // stranger.
        admin->from("empleados_negocio")
            .insert({{"id", cajero.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre_pos", "Toño"},
                     {"rol", "cajero"},
                     {"roles", Json::array({"cajero"})}})
            .execute();
    }

    // The claims carry the business as well as the user, so owner and cashier differ here only in
    // `sub`.
    std::shared_ptr<platform::BackendClient> backendDe(const QString& uid) {
        return backendCon({{"sub", uid.toStdString()}, {"id_negocio", negocio.toStdString()}});
    }
    // The identity token is minted once, when the client is built. The callback ignores its bool
    // argument and returns that same token each time.
    std::shared_ptr<platform::FunctionsClient> funcionesDe(const QString& uid) {
        return std::make_shared<platform::FunctionsClient>(
            http, platform().firebaseFunctionsUrl.toStdString(),
            [t = platform().mintIdToken(uid).toStdString()](bool) { return t; });
    }
    std::shared_ptr<platform::RealtimeDatabase> arbolDe(const QString& uid) {
        return std::make_shared<platform::RealtimeDatabase>(
            http, platform().firebaseDatabaseUrl.toStdString(),
            [t = platform().mintIdToken(uid).toStdString()](bool) { return t; });
    }
    // The owner signed in on this device, as a finished sign-in leaves it.
    std::shared_ptr<platform::AuthClient> identidadDe(const QString& uid) {
        // The secret store lives in the fixture's temporary directory, so a sign-in made by one
        // test leaves nothing for the next.
        const auto config = platform::PlatformConfig::fromEnvText(platform().envText().toStdString());
        auto auth = std::make_shared<platform::AuthClient>(http, config, platform::makeSecretStore(_secretos.path()));
        auth->signInWithCustomToken(
            platform().mintToken({{"aud", "korvel-localplatform-custom"}, {"uid", uid.toStdString()}}).toStdString());
        return auth;
    }
    // All the clients act for the same uid, so a sheet built from these services sees one
    // consistent user. The business callback captures the fixture and reads `negocio` when it is
    // called, so the services must not outlive the test.
    ui::ServiciosVinculacion serviciosDe(const QString& uid) {
        ui::ServiciosVinculacion s;
        s.funciones = funcionesDe(uid);
        s.auth = identidadDe(uid);
        s.rtdb = arbolDe(uid);
        s.idNegocio = [this] { return std::optional(negocio); };
        return s;
    }
    // Inserts a terminal directly, without an authorisation, and returns its id. The creation time
    // is a parameter because the tests check the list's order by it.
    QString terminal(const std::string& nombre, const std::string& creado, std::optional<std::string> tipo = {}) {
        const QString id = nuevoId();
        Json fila = {{"id", id.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", nombre},
                     {"creado_en", creado},
                     {"firebase_uid_terminal", "term_" + id.toStdString()}};
        // Without a type the column is left out of the insert, so the table's own default applies;
        // the repository test expects it to read as "pos".
        if (tipo) {
            fila["tipo_terminal"] = *tipo;
        }
        admin->from("terminales_negocio").insert(fila).execute();
        return id;
    }
    // Reads the stored row with the admin client, so a check does not depend on the rights of the
    // user under test.
    Json fila(const QString& id) { return admin->from("terminales_negocio").select("*").eq("id", id).single(); }
    // The upper bound is excluded, so the result runs from 100000 to 999999: always six digits and
    // never a leading zero that the conversion to text would lose.
    static QString codigoNuevo() { return QString::number(QRandomGenerator::global()->bounded(100000, 1000000)); }

    QString duenio;
    QString negocio;
    QString cajero;

private:
    QTemporaryDir _secretos;
};

// Follows one terminal through its life: it gets a token, is revoked and refused, then is restored
// and gets one again. The order matters, since each step is judged against the state left by the
// one before.
TEST_F(VinculacionesTest, RepositoryListsNewestFirstRevokesRestoresAndRenames) {
    const QString vieja = terminal("Caja Terraza", "2026-01-05T10:00:00Z");
    const QString nueva = terminal("Cocina", "2026-03-01T09:30:00Z", "kds");
    data::TerminalesRepository repo(backendDe(duenio));
    auto lista = repo.listarTerminales(negocio);
    ASSERT_EQ(lista.size(), 2u);
    // "Cocina" was created in March and "Caja Terraza" in January, so the newest comes first
    // although it was also inserted last; the dates are what the list promises to follow.
    EXPECT_EQ(lista[0].id, nueva);
    EXPECT_EQ(lista[0].tipoTerminal, QStringLiteral("kds"));
    EXPECT_EQ(lista[1].tipoTerminal, QStringLiteral("pos"));
    EXPECT_FALSE(lista[1].ultimoUsoEn.has_value());

    // The secret the terminals share before the revocation.
    const auto secreto = [&] {
        return backendDe(duenio)->rpc("fn_obtener_secreto_lan", {{"p_id_negocio", negocio.toStdString()}});
    };
    const Json antes = secreto();
    // Calls the function as the terminal itself: "term_" plus the id is the same uid that
    // terminal() stored in the row.
    const auto mint = [&](const QString& id) {
        return funcionesDe(QStringLiteral("term_") + id)->call("mintsupabasejwt", Json::object(), 10s);
    };
    // Shows that the terminal can get a token beforehand, so the refusal further down can only
    // come from the revocation.
    EXPECT_NO_THROW(mint(vieja));

    repo.revocarTerminal(vieja, true);
    EXPECT_TRUE(fila(vieja)["revocada"].get<bool>());
    // Revoking one terminal must also change the secret the others share, or the revoked device
    // would still know the current one.
    EXPECT_NE(secreto(), antes);
    try {
        // If the call returns, the next line records the failure. An exception of another type is
        // not caught here and fails the test as well.
        mint(vieja);
        ADD_FAILURE() << "a revoked terminal got a token";
    } catch (const platform::FunctionsException& e) {
        EXPECT_NE(e.body().find("TERMINAL_REVOCADA"), std::string::npos);
    }
    repo.revocarTerminal(vieja, false);
    EXPECT_NO_THROW(mint(vieja));

    repo.renombrarTerminal(nueva, QStringLiteral("  Barra  "));
    EXPECT_EQ(fila(nueva)["nombre"], "Barra");
    // A blank name is refused before anything is sent: no backend is reachable here.
    data::TerminalesRepository sinRed(backendSinRed());
    // The exception type is the proof: std::invalid_argument comes from the check of the name,
    // while an attempt to send would have failed in a different way.
    EXPECT_THROW(sinRed.renombrarTerminal(nueva, QStringLiteral("   ")), std::invalid_argument);
}

// The owner revokes the terminal first, so that a restore by the cashier, if it went through,
// would show in the row.
TEST_F(VinculacionesTest, ACashierCanNeitherRestoreNorRenameATerminal) {
    const QString id = terminal("Caja robada", "2026-02-01T10:00:00Z");
    data::TerminalesRepository(backendDe(duenio)).revocarTerminal(id, true);
    data::TerminalesRepository comoCajero(backendDe(cajero));
    // The cashier can read the terminal, so the two failures below concern the right to change it,
    // not a row that cannot be found.
    EXPECT_EQ(comoCajero.listarTerminales(negocio).size(), 1u);
    EXPECT_ANY_THROW(comoCajero.revocarTerminal(id, false));
    EXPECT_ANY_THROW(comoCajero.renombrarTerminal(id, QStringLiteral("Mía")));
    // An exception alone would not prove that nothing was written, so the stored row is checked
    // too.
    EXPECT_TRUE(fila(id)["revocada"].get<bool>());
    EXPECT_EQ(fila(id)["nombre"], "Caja robada");
}

// Drives the real screen through a dismissed revocation, a confirmed one, a rename and a refused
// revocation. The steps share the same rows: "Cocina Caliente" is already revoked when it is
// renamed, and "Caja Principal" is still active when the cashier tries to revoke it.
TEST_F(VinculacionesTest, TerminalsScreenConfirmsRevokesRenamesAndKeepsTheListOnAFailure) {
    const QString caja = terminal("Caja Principal", "2026-01-05T10:00:00Z");
    const QString cocina = terminal("Cocina Caliente", "2026-03-01T09:30:00Z", "kds");
    terminal("Autoservicio Entrada", "2026-02-01T09:30:00Z", "autoservicio");
    ui::TerminalesVinculadasScreen::Servicios s;
    s.repositorio = std::make_shared<data::TerminalesRepository>(backendDe(duenio));
    s.idNegocio = [this] { return std::optional(negocio); };
    // Tells the screen which row is this device. It decides the "esteEquipo" label and the wording
    // of the warning below.
    s.idTerminalPropia = [caja] { return std::optional(caja); };
    auto pantalla = std::make_unique<ui::TerminalesVinculadasScreen>(s);
    pantalla->resize(1000, 720);
    pantalla->show();
    ASSERT_TRUE(waitUntil([&] { return !pantalla->cargando() && pantalla->terminales().size() == 3u; }, 15s));
    // The creation dates are March, February and January, so "Cocina Caliente" heads the list,
    // ahead of the terminal inserted after it.
    EXPECT_EQ(pantalla->terminales().front().id, cocina);
    QApplication::processEvents();
    saveScreenshot(*pantalla, QStringLiteral("terminales_dos_columnas"));
    auto* tarjeta = pantalla->findChild<QWidget*>(QStringLiteral("terminal_") + caja);
    ASSERT_NE(tarjeta, nullptr);
    EXPECT_NE(tarjeta->findChild<QLabel*>(QStringLiteral("esteEquipo")), nullptr);

    // Revoking this very device: its own warning, and only the row changes.
    QTest::mouseClick(tarjeta->findChild<QPushButton*>(QStringLiteral("alternarTerminal")), Qt::LeftButton);
    QMessageBox* pregunta = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        pregunta = pantalla->findChild<QMessageBox*>(QStringLiteral("confirmarRevocacion"));
        return pregunta != nullptr && pregunta->isVisible();
    }));
    EXPECT_TRUE(pregunta->informativeText().contains(QStringLiteral("ESTE dispositivo (\"Caja Principal\")")));
    // Dismissing it changes nothing.
    pregunta->reject();
    // Lets pending events run, so that a change wrongly started by the dismissal would have its
    // chance before the row is read.
    QApplication::processEvents();
    EXPECT_FALSE(fila(caja)["revocada"].get<bool>());
    tarjeta = pantalla->findChild<QWidget*>(QStringLiteral("terminal_") + cocina);
    QTest::mouseClick(tarjeta->findChild<QPushButton*>(QStringLiteral("alternarTerminal")), Qt::LeftButton);
    // `pregunta` still points to the box just dismissed, so it is assigned again on each try, and
    // the wait ends only with a box that is visible.
    ASSERT_TRUE(waitUntil([&] {
        pregunta = pantalla->findChild<QMessageBox*>(QStringLiteral("confirmarRevocacion"));
        return pregunta != nullptr && pregunta->isVisible();
    }));
    EXPECT_TRUE(pregunta->informativeText().startsWith(QStringLiteral("Se bloqueará \"Cocina Caliente\"")));
    QTest::mouseClick(pregunta->findChild<QPushButton*>(QStringLiteral("confirmarRevocacionSi")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return fila(cocina)["revocada"].get<bool>(); }));
    // The table changes before the screen does. Checking front() works because the order follows
    // the creation date, so the revoked terminal keeps its first place.
    ASSERT_TRUE(waitUntil([&] { return !pantalla->cargando() && pantalla->terminales().front().revocada; }));
    tarjeta = pantalla->findChild<QWidget*>(QStringLiteral("terminal_") + cocina);
    // The card is searched for on each try and null is accepted meanwhile, because reloading may
    // replace the cards. The capture is by reference, so the checks that follow use the card found
    // last.
    ASSERT_TRUE(waitUntil([&] {
        tarjeta = pantalla->findChild<QWidget*>(QStringLiteral("terminal_") + cocina);
        return tarjeta != nullptr && tarjeta->findChild<QPushButton*>(QStringLiteral("alternarTerminal"))->text() ==
                                         QStringLiteral("Reactivar");
    }));
    EXPECT_EQ(tarjeta->findChild<QLabel*>(QStringLiteral("estadoTerminal"))->text(), QStringLiteral("Revocada"));

    // Rename: blanks only keep the dialog open; the trimmed name is stored.
    QTest::mouseClick(tarjeta->findChild<QPushButton*>(QStringLiteral("renombrarTerminal")), Qt::LeftButton);
    ui::RenombrarTerminalDialog* dialogo = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dialogo = pantalla->findChild<ui::RenombrarTerminalDialog*>();
        return dialogo != nullptr && dialogo->isVisible();
    }));
    // The field opens with text in it, so it is cleared first; otherwise the blanks would be added
    // to a valid name.
    dialogo->campo()->clear();
    QTest::keyClicks(dialogo->campo(), QStringLiteral("   "));
    QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("guardarRenombrar")), Qt::LeftButton);
    EXPECT_TRUE(dialogo->isVisible());
    dialogo->campo()->clear();
    QTest::keyClicks(dialogo->campo(), QStringLiteral(" barra norte "));
    QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("guardarRenombrar")), Qt::LeftButton);
    // Typed as " barra norte ", the name loses its outer blanks and gets a capital on each word
    // before it is stored.
    ASSERT_TRUE(waitUntil([&] { return fila(cocina)["nombre"] == "Barra Norte"; }));

    // One column on a narrow window.
    ASSERT_TRUE(waitUntil([&] { return !pantalla->cargando(); }));
    pantalla->resize(600, 900);
    QApplication::processEvents();
    saveScreenshot(*pantalla, QStringLiteral("terminales_una_columna"));

    // A refused revoke: a red notice, the list as it was.
    ui::TerminalesVinculadasScreen::Servicios comoCajero = s;
    // Only the repository changes; the business and the own terminal stay the same. The cashier
    // can therefore load the same three rows, and the refusal comes when the change is sent.
    comoCajero.repositorio = std::make_shared<data::TerminalesRepository>(backendDe(cajero));
    auto otra = std::make_unique<ui::TerminalesVinculadasScreen>(comoCajero);
    otra->resize(1000, 720);
    otra->show();
    ASSERT_TRUE(waitUntil([&] { return !otra->cargando() && otra->terminales().size() == 3u; }, 15s));
    auto* suya = otra->findChild<QWidget*>(QStringLiteral("terminal_") + caja);
    QTest::mouseClick(suya->findChild<QPushButton*>(QStringLiteral("alternarTerminal")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
        pregunta = otra->findChild<QMessageBox*>(QStringLiteral("confirmarRevocacion"));
        return pregunta != nullptr && pregunta->isVisible();
    }));
    QTest::mouseClick(pregunta->findChild<QPushButton*>(QStringLiteral("confirmarRevocacionSi")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
        // There may be several notices at once, so all of them are searched. Only the beginning of
        // the text is compared, because what follows depends on the backend's answer.
        for (auto* barra : otra->window()->findChildren<ui::SnackBar*>()) {
            if (barra->text().startsWith(QStringLiteral("Error al actualizar estado: "))) {
                return true;
            }
        }
        return false;
    }));
    EXPECT_FALSE(fila(caja)["revocada"].get<bool>());
    EXPECT_EQ(otra->terminales().size(), 3u);
    // error() is what the screen reports when it cannot load, as in the test without a business. A
    // failed change must not set it, or the list would give way to the error.
    EXPECT_FALSE(otra->error().has_value());
}

// The business callback returns an empty optional, which must end in a message and a retry button,
// not in an endless load or an empty list.
TEST_F(VinculacionesTest, TerminalsScreenWithoutBusinessOffersARetry) {
    ui::TerminalesVinculadasScreen::Servicios s;
    s.repositorio = std::make_shared<data::TerminalesRepository>(backendDe(duenio));
    s.idNegocio = [] { return std::optional<QString>(); };
    ui::TerminalesVinculadasScreen pantalla(s);
    pantalla.show();
    ASSERT_TRUE(waitUntil([&] { return pantalla.error().has_value(); }));
    EXPECT_EQ(*pantalla.error(), QStringLiteral("No se detectó un negocio activo."));
    EXPECT_NE(pantalla.findChild<QPushButton*>(QStringLiteral("reintentarTerminales")), nullptr);
}

TEST_F(VinculacionesTest, PcSheetAuthorisesTheTypedCodeForTheBusiness) {
    // The second argument is the code reader. This one returns nothing, so the code can only come
    // from the field or from a direct call.
    ui::VincularPcSheet hoja(serviciosDe(duenio), [](QWidget*) { return std::optional<QString>(); });
    hoja.resize(520, 640);
    // The qualified name picks QWidget's own show(), whatever the sheet declares under that name.
    hoja.QWidget::show();
    // Five digits: the red box and no call.
    QTest::keyClicks(hoja.campoCodigo(), QStringLiteral("12345"));
    QTest::mouseClick(hoja.botonAutorizar(), Qt::LeftButton);
    EXPECT_TRUE(hoja.error()->isVisible());
    EXPECT_EQ(hoja.error()->text(), QStringLiteral("El código debe tener 6 dígitos."));
    // Refused by its length, the code leaves the sheet free at once: there is no request to wait
    // for.
    EXPECT_FALSE(hoja.ocupado());

    const QString codigo = codigoNuevo();
    QTest::keyClicks(hoja.campoNombre(), QStringLiteral("  mostrador pc  "));
    // The field takes digits only; a code that reaches the sheet with a blank (a QR reading) is sent without it.
    hoja.campoCodigo()->clear();
    // The blank is dropped as it is typed, so "12 34" leaves "1234" in the field.
    QTest::keyClicks(hoja.campoCodigo(), QStringLiteral("12 34"));
    EXPECT_EQ(hoja.campoCodigo()->text(), QStringLiteral("1234"));
    // Called directly because the field would not let the blank through: a code such as 482913
    // arrives as "482 913" and must still be accepted as six digits.
    hoja.autorizar(codigo.left(3) + QStringLiteral(" ") + codigo.mid(3));
    // The button is disabled before autorizar() returns, so a second click cannot send the code
    // twice.
    EXPECT_FALSE(hoja.botonAutorizar()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return hoja.exito()->isVisible(); }, 15s)) << hoja.error()->text().toStdString();
    EXPECT_EQ(hoja.exito()->text(), QStringLiteral("¡Terminal autorizada con éxito!"));
    EXPECT_FALSE(hoja.error()->isVisible());
    saveScreenshot(hoja, QStringLiteral("vincular_pc_autorizada"));
    // The authorisation leaves two traces, both checked here: a node under the code with the token
    // for the other device to pick up, and a row in the terminals table.
    const Json nodo = arbolDe(duenio)->get("qr_auth/" + codigo.toStdString());
    EXPECT_TRUE(nodo.is_object() && nodo.contains("token"));
    const Json filas = admin->from("terminales_negocio").select("*").eq("id_negocio", negocio).execute();
    ASSERT_EQ(filas.size(), 1u);
    // The name was typed as "  mostrador pc  ": the outer blanks are gone and both words are
    // capitalised.
    EXPECT_EQ(filas[0]["nombre"], "Mostrador Pc");
    EXPECT_EQ(filas[0]["tipo_terminal"], "pos");
}

TEST_F(VinculacionesTest, PcSheetShowsTheRefusalOfANonAdministrator) {
    ui::VincularPcSheet hoja(serviciosDe(cajero), [](QWidget*) { return std::optional<QString>(); });
    hoja.QWidget::show();
    hoja.autorizar(codigoNuevo());
    // This wait relies on autorizar() marking the sheet as busy before it returns; otherwise it
    // would end before the answer came.
    ASSERT_TRUE(waitUntil([&] { return !hoja.ocupado(); }, 15s));
    EXPECT_TRUE(hoja.error()->isVisible());
    EXPECT_TRUE(hoja.error()->text().contains(QStringLiteral("Solo un administrador")));
    EXPECT_TRUE(hoja.botonAutorizar()->isEnabled());
    // A refusal must leave no half-made link, so no row may exist for this business.
    EXPECT_TRUE(admin->from("terminales_negocio").select("id").eq("id_negocio", negocio).execute().empty());
}

TEST_F(VinculacionesTest, PcSheetScannerIgnoresReadingsOfAnotherLength) {
    const QString codigo = codigoNuevo();
    // The first reading has seven characters and the second six, so one click meets both the
    // ignored and the accepted case.
    std::vector<QString> lecturas = {QStringLiteral("1234567"), codigo};
    int leidas = 0;
    ui::VincularPcSheet hoja(serviciosDe(duenio), [&](QWidget*) -> std::optional<QString> {
        // Returns the next reading on each call and nothing once they run out, which lets a sheet
        // that keeps reading come to an end.
        return leidas < static_cast<int>(lecturas.size()) ? std::optional(lecturas[leidas++]) : std::nullopt;
    });
    hoja.QWidget::show();
    QTest::mouseClick(hoja.botonEscanear(), Qt::LeftButton);
    // The count can be checked straight after the click because the readings happen inside it,
    // with no wait in between.
    EXPECT_EQ(leidas, 2); // the seven characters were passed over, the camera read again
    EXPECT_EQ(hoja.campoCodigo()->text(), codigo);
    // Nobody pressed the authorise button: an accepted reading starts the request by itself.
    ASSERT_TRUE(waitUntil([&] { return hoja.exito()->isVisible(); }, 15s)) << hoja.error()->text().toStdString();
    // No camera (nothing read): the code is typed instead.
    ui::VincularPcSheet sinCamara(serviciosDe(duenio), [](QWidget*) { return std::optional<QString>(); });
    sinCamara.QWidget::show();
    sinCamara.activateWindow();
    QTest::mouseClick(sinCamara.botonEscanear(), Qt::LeftButton);
    // Giving up the reading is not an error. The sheet stays free and shows no red box, ready for
    // typing.
    EXPECT_FALSE(sinCamara.ocupado());
    EXPECT_FALSE(sinCamara.error()->isVisible());

    // The sheet's own reader is the camera's; this machine has none, so it says so and the code is typed.
    if (!ui::BarcodeScannerScreen::cameraAvailable()) {
        // With an empty function the sheet falls back on its own reader.
        ui::VincularPcSheet propia(serviciosDe(duenio), {});
        propia.QWidget::show();
        QTest::mouseClick(propia.botonEscanear(), Qt::LeftButton);
        QStringList textos;
        // The message is searched for in all top-level windows, since it need not be a child of
        // the sheet.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            for (auto* l : w->findChildren<QLabel*>()) {
                textos << l->text();
            }
        }
        EXPECT_TRUE(textos.contains(QStringLiteral("No hay cámara disponible en este equipo. Teclea el código de 6 "
                                                   "dígitos.")));
        // A widget has keyboard focus only in an active window, which a test display may not
        // grant; the focus is required only when the sheet is active.
        EXPECT_TRUE(propia.campoCodigo()->hasFocus() || !propia.isActiveWindow());
    }
}

// Follows a code from its drawing to the claim by another device. The dialog learns of the claim
// only from the node: it must have seen the token there before its absence means "linked", as a
// node not yet written is absent too.
TEST_F(VinculacionesTest, QrDialogAuthorisesWaitsForTheClaimAndLinksOnlyAfterTheTokenWasSeen) {
    auto s = serviciosDe(duenio);
    auto* dialogo = new ui::QrVinculacionDialog(s);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog deletes itself on closing, so it is held by a raw pointer, and this guarded one
    // turns null when it is gone.
    QPointer<ui::QrVinculacionDialog> vivo(dialogo);
    // The name is typed before the dialog is shown because showing it is enough to start the
    // authorisation.
    QTest::keyClicks(dialogo->campoNombre(), QStringLiteral("  barra  "));
    dialogo->QWidget::show();
    ASSERT_TRUE(waitUntil([&] { return dialogo->vista() == Vista::codigo; }, 15s))
        << dialogo->textoError()->text().toStdString();
    const QString codigo = *dialogo->codigo();
    ASSERT_EQ(codigo.size(), 6);
    EXPECT_NE(codigo.front(), QLatin1Char('0'));
    // The code is shown in two groups, so 482913 reads "482 913"; the node below is still stored
    // under the code without the blank.
    EXPECT_EQ(dialogo->textoCodigo()->text(), codigo.left(3) + QStringLiteral(" ") + codigo.mid(3));
    EXPECT_EQ(dialogo->textoCuenta()->text(), QStringLiteral("Expira en: 05:00"));
    saveScreenshot(*dialogo, QStringLiteral("qr_vinculacion_codigo"));
    const auto arbol = arbolDe(duenio);
    const Json nodo = arbol->get("qr_auth/" + codigo.toStdString());
    ASSERT_TRUE(nodo.is_object() && nodo.contains("token"));
    const Json filas = admin->from("terminales_negocio").select("*").eq("id_negocio", negocio).execute();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0]["nombre"], "Barra");

    // The other terminal signs in with the token and removes the node.
    arbol->remove("qr_auth/" + codigo.toStdString());
    // `vivo` is tested first because `dialogo` would dangle if the dialog had already closed and
    // deleted itself.
    ASSERT_TRUE(waitUntil([&] { return vivo && dialogo->vista() == Vista::vinculada; }, 15s));
    saveScreenshot(*dialogo, QStringLiteral("qr_vinculacion_vinculada"));
    ASSERT_TRUE(waitUntil([&] { return !vivo; }, 10s)); // closes by itself 2.5 s later
}

// A code that nobody claimed still has its token in the tree, so it has to be removed both when a
// new code replaces it and when the dialog closes.
TEST_F(VinculacionesTest, QrDialogWithdrawsAnUnclaimedCodeWhenItClosesOrDrawsANewOne) {
    const auto arbol = arbolDe(duenio);
    // A path without a node reads as JSON null, which is how a withdrawn code is recognised.
    const auto existe = [&](const QString& codigo) { return !arbol->get("qr_auth/" + codigo.toStdString()).is_null(); };
    auto dialogo = std::make_unique<ui::QrVinculacionDialog>(serviciosDe(duenio));
    dialogo->QWidget::show();
    ASSERT_TRUE(waitUntil([&] { return dialogo->vista() == Vista::codigo; }, 15s));
    const QString primero = *dialogo->codigo();
    ASSERT_TRUE(existe(primero));
    // A tap on the chip already chosen still draws and authorises a new code, as a kitchen display now.
    QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("chip_kds")), Qt::LeftButton);
    // The view alone would not do: it already shows a code before the tap. The wait also asks for
    // one that differs from the first.
    ASSERT_TRUE(waitUntil([&] { return dialogo->vista() == Vista::codigo && dialogo->codigo() != primero; }, 15s));
    const QString segundo = *dialogo->codigo();
    // The withdrawal of the old code may finish after the new one is on show, so it gets its own
    // wait.
    ASSERT_TRUE(waitUntil([&] { return !existe(primero); }, 10s));
    EXPECT_TRUE(existe(segundo));
    const Json kds = admin->from("terminales_negocio")
                         .select("tipo_terminal")
                         .eq("id_negocio", negocio)
                         .eq("tipo_terminal", "kds")
                         .execute();
    // Two codes have been authorised by now, but exactly one kds row is expected.
    EXPECT_EQ(kds.size(), 1u);
    dialogo->findChild<QToolButton*>(QStringLiteral("cerrarQr"))->click();
    // The removal is a request that ends after the click, so the event loop has to keep running
    // until the node disappears.
    ASSERT_TRUE(waitUntil([&] { return !existe(segundo); }, 10s));
}

TEST_F(VinculacionesTest, QrDialogCountsDownAndExpires) {
    auto dialogo = std::make_unique<ui::QrVinculacionDialog>(serviciosDe(duenio));
    dialogo->QWidget::show();
    ASSERT_TRUE(waitUntil([&] { return dialogo->vista() == Vista::codigo; }, 15s));
    // Calls tick() by hand instead of waiting five real minutes: from "05:00", 300 calls lead to
    // "00:00". No event loop runs during the calls, so a timer cannot add one of its own.
    for (int i = 0; i < ui::QrVinculacionDialog::kSegundosVigencia; ++i) {
        dialogo->tick();
    }
    EXPECT_EQ(dialogo->textoCuenta()->text(), QStringLiteral("Expira en: 00:00"));
    // Reaching zero is not yet the expiry: the code stays on show at "00:00", and the following
    // tick changes the view.
    EXPECT_EQ(dialogo->vista(), Vista::codigo);
    dialogo->tick();
    EXPECT_EQ(dialogo->vista(), Vista::fallida);
    EXPECT_EQ(dialogo->textoError()->text(), QStringLiteral("El código QR ha expirado. Por favor genera uno nuevo."));
    saveScreenshot(*dialogo, QStringLiteral("qr_vinculacion_expirada"));
    QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("generarNuevoQr")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialogo->vista() == Vista::codigo; }, 15s));
    // A new code starts with the full time again, not with what was left of the old one.
    EXPECT_EQ(dialogo->restantes(), ui::QrVinculacionDialog::kSegundosVigencia);
}

TEST_F(VinculacionesTest, QrDialogFailuresReadAsTheirExceptions) {
    // Nobody signed in.
    ui::ServiciosVinculacion sinUsuario = serviciosDe(duenio);
    // The services are complete except for the identity, so the failure can only be the missing
    // user.
    sinUsuario.auth.reset();
    ui::QrVinculacionDialog uno(sinUsuario);
    uno.QWidget::show();
    ASSERT_TRUE(waitUntil([&] { return uno.vista() == Vista::fallida; }, 15s));
    EXPECT_EQ(uno.textoError()->text(), QStringLiteral("Exception: No hay usuario autenticado"));
    // The function refuses a cashier: its status and answer.
    ui::QrVinculacionDialog dos(serviciosDe(cajero));
    dos.QWidget::show();
    ASSERT_TRUE(waitUntil([&] { return dos.vista() == Vista::fallida; }, 15s));
    // Only the beginning is compared: the status is fixed, while the rest is the function's own
    // answer.
    EXPECT_TRUE(dos.textoError()->text().startsWith(QStringLiteral("Exception: HTTP error 403: ")));
    saveScreenshot(dos, QStringLiteral("qr_vinculacion_fallida"));
}

TEST_F(VinculacionesTest, MonitorSheetBindsTheScreenOnlyForAnAdministrator) {
    // Builds the same sheet for either user, so the uid is the only difference between the
    // accepted and the refused link.
    const auto hojaDe = [&](const QString& uid) {
        ui::VincularMonitorSheet::Servicios s;
        s.vinculacion = serviciosDe(uid);
        s.idNegocioPerfil = [this] { return std::optional(negocio); };
        s.negocio = [] {
            domain::Negocio n;
            n.nombre = QStringLiteral("Taquería Vinculada");
            return std::optional(n);
        };
        // The list has a single kitchen, whose id and name reappear in the stored link below.
        s.cocinas = [] {
            domain::EstacionCocina c;
            c.id = QStringLiteral("caliente");
            c.nombre = QStringLiteral("Caliente");
            return std::vector<domain::EstacionCocina>{c};
        };
        return std::make_unique<ui::VincularMonitorSheet>(s);
    };
    const QString codigo = codigoNuevo();
    auto hoja = hojaDe(duenio);
    hoja->resize(520, 640);
    hoja->QWidget::show();
    QTest::keyClicks(hoja->campoCodigo(), codigo);
    QTest::mouseClick(hoja->findChild<QPushButton*>(QStringLiteral("continuarMonitor")), Qt::LeftButton);
    // Accepting the code is immediate, with no wait after the click, and it has to come before a
    // role can be chosen.
    ASSERT_TRUE(hoja->codigoAceptado());
    QTest::mouseClick(hoja->findChild<QPushButton*>(QStringLiteral("rolCocina")), Qt::LeftButton);
    // Position 1 gives the only kitchen in the list, so the kitchens do not start at 0 in this
    // selector.
    hoja->elegirCocina(1);
    QTest::mouseClick(hoja->botonVincular(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return hoja->exito()->isVisible(); }, 15s)) << hoja->error()->text().toStdString();
    EXPECT_EQ(hoja->exito()->text(), QStringLiteral("¡Monitor vinculado con éxito!"));
    const Json vinculo = arbolDe(duenio)->get("monitores_web/" + codigo.toStdString());
    ASSERT_TRUE(vinculo.is_object());
    EXPECT_EQ(vinculo["idNegocio"], negocio.toStdString());
    // The monitor's id is "estacion_" followed by the kitchen's id, "caliente".
    EXPECT_EQ(vinculo["monitorId"], "estacion_caliente");
    EXPECT_EQ(vinculo["nombreCocina"], "Caliente");
    EXPECT_FALSE(vinculo.contains("tema"));

    const QString otro = codigoNuevo();
    auto delCajero = hojaDe(cajero);
    delCajero->QWidget::show();
    // Goes through the sheet's methods instead of its widgets, in the same order as above: first
    // the code, then the role, and last the link.
    delCajero->prevalidar(otro);
    delCajero->elegirRol(QStringLiteral("clientes"));
    delCajero->vincular();
    ASSERT_TRUE(waitUntil([&] { return !delCajero->ocupado() && delCajero->error()->isVisible(); }, 15s));
    EXPECT_TRUE(delCajero->error()->text().startsWith(QStringLiteral("Error de vinculación: ")));
    // Read as the owner, who could read the link made above, so null means that nothing was
    // written and not that the cashier may not see it.
    EXPECT_TRUE(arbolDe(duenio)->get("monitores_web/" + otro.toStdString()).is_null());
}

} // namespace
} // namespace korvel::test
