// The settings hub: the view a pure function of the role, the staff view's first-frame refresh, the
// start-at-login card over a fake, the desktop's own words on Linux, the about card, the display scale card with the
// interface following it, and the account cards over a fake identity.

#include "app/core/errors/korvel_exception.h"
#include "app/platform/link_opener.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/settings_provider.h"
#include "app/presentation/screens/ajustes/acerca_de_card.h"
#include "app/presentation/screens/ajustes/ajustes_screen.h"
#include "app/presentation/screens/ajustes/cuenta_identidad.h"
#include "app/presentation/screens/ajustes/delete_account_card.h"
#include "app/presentation/screens/ajustes/escalado_app_card.h"
#include "app/presentation/screens/ajustes/windows_startup_card.h"
#include "app/presentation/widgets/app_scale_wrapper.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace korvel::ui {
namespace {

using domain::UserRole;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// Stands in for the system's link opener. It notes each URL before answering, so a refused link is
// still on record, and canOpen agrees to everything, which leaves the result of open as the only
// failure a test can stage.
class AbridorFalso : public platform::LinkOpener {
public:
    bool respuesta = true;
    std::vector<QUrl> abiertos;
    bool canOpen(const QUrl&) const override { return true; }
    bool open(const QUrl& url) override {
        abiertos.push_back(url);
        return respuesta;
    }
};

// Text of the last snack bar in child order under the widget's window. Starting from window() lets
// a test pass any widget on the page. With no bar at all the result is an empty string, so a check
// that only rules out a text also passes when nothing was shown.
QString ultimoMensaje(QWidget* ventana) {
    const auto barras = ventana->window()->findChildren<SnackBar*>();
    return barras.isEmpty() ? QString() : barras.back()->text();
}

// Wires the hub to plain fields instead of real services. The role, business and refresh callbacks
// capture the fixture and read its fields when called, so a test sets the fields first and then
// calls abrir(). The window is declared after the fields it reaches through those callbacks, so it
// is destroyed before them.
class AjustesHubTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its own preferences folder.
        ASSERT_TRUE(_dir.isValid());
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        // The preferences file lives in a folder made for this one test, so the settings start
        // from their defaults and a scale or switch changed by one test does not leak into the
        // next.
        ajustes = std::make_shared<SettingsProvider>(
            std::make_shared<platform::SettingsPreferences>(_dir.filePath("prefs.ini")));
        s.ajustes = ajustes;
        s.rolOperador = [this] { return rolOperador; };
        s.rolPerfil = [this] { return rolPerfil; };
        s.idNegocio = [this] { return idNegocio; };
        s.refrescarModulos = [this](const QString& id) { modulosRefrescados.push_back(id); };
        s.sincronizarImpresoras = [this] { ++impresorasSincronizadas; };
        // First the reader, then the writer of the start-at-login entry. Both are canned, so
        // opening the hub here leaves the machine's own entry alone.
        s.inicioWindows = {[] { return false; }, [](bool) { return true; }};
        s.acercaDe.version = [] { return std::optional(core::PackageInfo{QStringLiteral("1.4.2"), 57}); };
        s.registro = std::make_shared<RegistroAjustes>();
    }

    // The hub as a page of a stack in a window of that width.
    AjustesScreen* abrir(int ancho = 900) {
        // A second call replaces the window and destroys the previous one with its widgets. Hub
        // pointers from an earlier call must not be used after that, and pila is set again below
        // for the same reason.
        ventana = std::make_unique<QWidget>();
        ventana->resize(ancho, 1400);
        auto* layout = new QVBoxLayout(ventana.get());
        layout->setContentsMargins(0, 0, 0, 0);
        pila = new PageStack(new QWidget);
        layout->addWidget(pila);
        ventana->show();
        // push() takes a factory and gives back the page. The cast yields null if the page is of
        // another type, which is why callers check the result before relying on it.
        auto* hub = qobject_cast<AjustesScreen*>(pila->push([this] { return new AjustesScreen(s); }));
        QCoreApplication::processEvents();
        return hub;
    }

    std::shared_ptr<SettingsProvider> ajustes;
    AjustesServicios s;
    std::optional<UserRole> rolOperador;
    std::optional<UserRole> rolPerfil;
    // Optional and possibly empty are two different states here: the staff test assigns an empty
    // string, which still counts as a value in the optional.
    std::optional<QString> idNegocio = QStringLiteral("negocio-1");
    std::vector<QString> modulosRefrescados;
    int impresorasSincronizadas = 0;
    std::unique_ptr<QWidget> ventana;
    PageStack* pila = nullptr;

private:
    QTemporaryDir _dir;
};

// The operator's role wins whenever there is one, and the profile's role counts only without an
// operator. A cajero working under an admin profile gets the personal view, while an admin
// operator over a cajero profile gets the administrator's. Having no role, or one such as cliente,
// falls to the personal view.
TEST(AjustesVista, TheRoleDecidesTheView) {
    struct Caso {
        std::optional<UserRole> operador;
        std::optional<UserRole> perfil;
        VistaAjustes vista;
    };
    const std::vector<Caso> casos{
        {UserRole::cajero, UserRole::admin, VistaAjustes::personal}, // the operator's role decides
        {std::nullopt, UserRole::admin, VistaAjustes::administrador},
        {std::nullopt, UserRole::superAdmin, VistaAjustes::administrador},
        {UserRole::admin, UserRole::cajero, VistaAjustes::administrador},
        {UserRole::mesero, std::nullopt, VistaAjustes::personal},
        {UserRole::cocinero, UserRole::superAdmin, VistaAjustes::personal},
        {std::nullopt, std::nullopt, VistaAjustes::personal},
        {std::nullopt, UserRole::cliente, VistaAjustes::personal},
    };
    // EXPECT rather than ASSERT, so one wrong row does not hide the others; the index in the
    // message tells which pair of roles failed.
    for (std::size_t i = 0; i < casos.size(); ++i) {
        EXPECT_EQ(vistaAjustesPara(casos[i].operador, casos[i].perfil), casos[i].vista) << "caso " << i;
    }
    // Only the titles are gathered, in the order returned, so moving a section fails the
    // comparison just as renaming one does.
    std::vector<QString> admin;
    for (const auto& seccion : seccionesAjustes(VistaAjustes::administrador)) {
        admin.push_back(seccion.titulo);
    }
    EXPECT_EQ(admin, (std::vector<QString>{"PANTALLA Y VISUALIZACIÓN", "GENERAL", "NOTIFICACIONES", "HARDWARE",
                                           "CUENTA", "SOPORTE Y DIAGNÓSTICO", "ACERCA DE"}));
    const auto personal = seccionesAjustes(VistaAjustes::personal);
    // Must stop the test on a mismatch, because the next lines index the second section.
    ASSERT_EQ(personal.size(), 3u);
    EXPECT_EQ(personal[1].titulo, "OPERACIÓN E IMPRESIÓN DEL EQUIPO");
    EXPECT_EQ(personal[1].piezas, std::vector<PiezaAjustes>{PiezaAjustes::tarjetaRol});
}

TEST_F(AjustesHubTest, EachViewShowsItsEntriesAndFollowsTheRole) {
    // Set before abrir(), since the view is checked as soon as the hub is open.
    rolPerfil = UserRole::admin;
    auto* hub = abrir();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->vista(), VistaAjustes::administrador);
    // The entries are found by object name and by type. A renamed button, or one turned into
    // another widget class, gives null just like a missing one.
    for (const char* id : {"ajustesModulos", "ajustesQrMesas", "ajustesImpresoras", "ajustesTerminalesVinculadas",
                           "ajustesDiagnostico", "eliminarCuenta"}) {
        EXPECT_NE(hub->findChild<QPushButton*>(id), nullptr) << id;
    }
    EXPECT_NE(hub->findChild<ToggleSwitch*>("notificacionesEscritorioSwitch"), nullptr);
    test::saveScreenshot(*ventana, QStringLiteral("ajustes_administrador"));

    // A notification switch goes to the device settings.
    auto* sonido = hub->findChild<ToggleSwitch*>("sonidoPedidosSwitch");
    EXPECT_TRUE(sonido->isChecked());
    QTest::mouseClick(sonido, Qt::LeftButton);
    // Read from the provider and not from the switch, so the check proves that the click reached
    // the stored setting and did not merely move the knob.
    EXPECT_FALSE(ajustes->sonidoNotificacionesPOS());

    // An entry whose screen is not registered opens a labelled placeholder; a registered one opens its screen.
    QTest::mouseClick(hub->findChild<QPushButton*>("ajustesTerminalesVinculadas"), Qt::LeftButton);
    // Fatal on purpose: had the click opened nothing, the hub would still be on top and the pop()
    // below would take the hub itself off the stack.
    ASSERT_NE(pila->top(), hub);
    EXPECT_EQ(pila->top()->objectName(), "paginaPendienteAjustes");
    pila->pop();
    // Registered while the hub is already open, so the entry has to look its screen up at the
    // moment of the click. The registry is held by shared pointer, which lets this late
    // registration reach the hub.
    s.registro->registrarPantalla(RegistroAjustes::kImpresoras, [] {
        auto* w = new QWidget;
        w->setObjectName("ImpresorasFalsa");
        return w;
    });
    QTest::mouseClick(hub->findChild<QPushButton*>("ajustesImpresoras"), Qt::LeftButton);
    EXPECT_EQ(pila->top()->objectName(), "ImpresorasFalsa");
    pila->pop();
    EXPECT_TRUE(modulosRefrescados.empty()) << "administrators get no first-frame refresh";
    EXPECT_EQ(impresorasSincronizadas, 0);
}

TEST_F(AjustesHubTest, TheStaffViewRefreshesModulesAndPrintersOnItsFirstFrame) {
    rolOperador = UserRole::cajero;
    rolPerfil = UserRole::admin;
    // The role card is registered before opening, because the staff view is expected to contain it
    // as soon as it is built.
    s.registro->registrarTarjetaRol([] {
        auto* w = new QLabel("Tarjeta de rol");
        w->setObjectName("TarjetaRolFalsa");
        return w;
    });
    auto* hub = abrir();
    EXPECT_EQ(hub->vista(), VistaAjustes::personal);
    EXPECT_EQ(hub->findChild<QPushButton*>("ajustesModulos"), nullptr);
    EXPECT_EQ(hub->findChild<QPushButton*>("eliminarCuenta"), nullptr);
    EXPECT_NE(hub->findChild<QLabel*>("TarjetaRolFalsa"), nullptr);
    // The refresh may come after abrir() has returned, hence the wait. Only the printer counter is
    // awaited and the modules are compared right after, so the module refresh must have been asked
    // for by the time the printers are.
    ASSERT_TRUE(test::waitUntil([&] { return impresorasSincronizadas == 1; }, 5s));
    EXPECT_EQ(modulosRefrescados, std::vector<QString>{"negocio-1"});
    test::saveScreenshot(*ventana, QStringLiteral("ajustes_personal"));

    // Without a known business only the printers are pulled.
    modulosRefrescados.clear();
    // Without this reset the counter would still be 1 and the wait below would succeed at once,
    // before the second hub had done anything.
    impresorasSincronizadas = 0;
    idNegocio = QString();
    // A fresh hub is needed because the refresh belongs to the first frame of a view, not to a
    // change of the business.
    abrir();
    ASSERT_TRUE(test::waitUntil([&] { return impresorasSincronizadas == 1; }, 5s));
    EXPECT_TRUE(modulosRefrescados.empty());
}

TEST_F(AjustesHubTest, OnLinuxTheDesktopRowsSayWhatTheDesktopDoes) {
    rolPerfil = UserRole::admin;
    AjustesScreen* hub = abrir();
    ASSERT_NE(hub, nullptr);
    QStringList textos;
    for (const QLabel* l : hub->findChildren<QLabel*>()) {
        textos << l->text();
        // A substring search over each label in the hub, so the word is caught inside longer
        // sentences too. The two checks after the loop use the list's contains(), which needs a
        // label with exactly that text.
        EXPECT_FALSE(l->text().contains(u"Windows"_s)) << l->text().toStdString();
    }
    EXPECT_TRUE(textos.contains(u"Notificaciones del sistema (escritorio)"_s)) << textos.join(u" | "_s).toStdString();
    EXPECT_TRUE(textos.contains(u"Abrir Korvel Quillmar al iniciar sesión"_s)) << textos.join(u" | "_s).toStdString();
}

// The reader blocks until the test releases it, which holds the card in its loading state long
// enough to inspect. This works only because the card runs the reader off the interface thread;
// run in the constructor, it would wait forever for a flag set further down.
TEST_F(AjustesHubTest, TheStartCardWaitsForTheEntryAndKeepsItsValueWhenTheWriteIsRefused) {
    std::mutex cerrojo;
    std::condition_variable senal;
    bool liberar = false;
    std::atomic<bool> escritoCon{false};
    bool aceptar = false;
    // Declared after the mutex, the condition variable and the flags, so the window and its card
    // are destroyed first, while everything the callbacks refer to still exists.
    QWidget ventanaLocal;
    ventanaLocal.resize(700, 300);
    auto* tarjeta = new WindowsStartupCard({[&] {
                                                std::unique_lock l(cerrojo);
                                                // The predicate covers both a spurious wake-up and a
                                                // release that happens before the reader has started
                                                // to wait.
                                                senal.wait(l, [&] { return liberar; });
                                                return true;
                                            },
                                            [&](bool valor) {
                                                escritoCon = valor;
                                                return aceptar;
                                            }},
                                           &ventanaLocal);
    tarjeta->resize(700, 100);
    ventanaLocal.show();
    EXPECT_TRUE(tarjeta->loading());
    EXPECT_FALSE(tarjeta->interruptor()->isEnabled()) << "cannot be moved before the entry has been read";
    {
        // The flag changes under the same mutex the reader waits with, so the change cannot slip
        // in between its check and its sleep.
        std::lock_guard l(cerrojo);
        liberar = true;
    }
    senal.notify_all();
    ASSERT_TRUE(test::waitUntil([&] { return !tarjeta->loading(); }, 5s));
    EXPECT_TRUE(tarjeta->enabled());
    EXPECT_TRUE(tarjeta->interruptor()->isChecked());

    QTest::mouseClick(tarjeta->interruptor(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !tarjeta->loading(); }, 5s));
    EXPECT_FALSE(escritoCon.load());
    EXPECT_TRUE(tarjeta->enabled()) << "a refused write leaves the switch where it was";
    EXPECT_TRUE(tarjeta->interruptor()->isChecked());
    EXPECT_EQ(ultimoMensaje(&ventanaLocal), "No se pudo actualizar el inicio automático al iniciar sesión.");

    // The writer reads this plain bool, so it is changed only once the card has stopped loading
    // and the refused write is over.
    aceptar = true;
    QTest::mouseClick(tarjeta->interruptor(), Qt::LeftButton);
    // Waits for the new value as well as for the end of loading, since "not loading" alone also
    // describes the state before the click.
    ASSERT_TRUE(test::waitUntil([&] { return !tarjeta->loading() && !tarjeta->enabled(); }, 5s));
    EXPECT_FALSE(tarjeta->interruptor()->isChecked());
}

TEST(AcercaDe, VersionTextsAndLinks) {
    struct Caso {
        std::optional<core::PackageInfo> info;
        QString compilacion;
        QString texto;
    };
    // The build text is trimmed before use: " 9 " gives "compilación 9" even though the package's
    // own number is 0, and blanks together with a 0 leave the suffix out. Without package info the
    // build text is ignored and the version is reported as unavailable.
    const std::vector<Caso> casos{
        {core::PackageInfo{"1.4.2", 57}, "57", "v1.4.2 (compilación 57)"},
        {core::PackageInfo{"1.4.2", 0}, "   ", "v1.4.2"},
        {core::PackageInfo{"2.0.0", 0}, " 9 ", "v2.0.0 (compilación 9)"},
        {std::nullopt, "57", "Versión no disponible"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(AcercaDeCard::textoVersion(c.info, c.compilacion), c.texto);
    }

    QWidget ventana;
    ventana.resize(700, 400);
    auto abridor = std::make_shared<AbridorFalso>();
    // The base ends in a slash, and the links expected below have a single slash between base and
    // path. Nothing is loaded from it, as the fake opener only records.
    AcercaDeCard::Servicios s{[] {
                                  return std::optional(core::PackageInfo{"1.4.2", 57});
                              },
                              abridor, "http://127.0.0.1:9/"};
    auto* tarjeta = new AcercaDeCard(s, &ventana);
    ventana.show();
    // Checked straight after show(), before the test waits on anything, so the placeholder must
    // still be there although the version callback returns immediately.
    EXPECT_EQ(tarjeta->versionMostrada(), "Cargando...");
    ASSERT_TRUE(test::waitUntil([&] { return tarjeta->versionMostrada() != "Cargando..."; }, 5s));
    EXPECT_EQ(tarjeta->versionMostrada(), "v1.4.2 (compilación 57)");
    QTest::mouseClick(tarjeta->findChild<QPushButton*>("terminosCondiciones"), Qt::LeftButton);
    ASSERT_EQ(abridor->abiertos.size(), 1u);
    EXPECT_EQ(abridor->abiertos[0], QUrl("http://127.0.0.1:9/korvel/terminos"));
    // From here the opener refuses. The URL is still recorded, so the test sees both that the
    // right link was tried and that the user was told about the failure.
    abridor->respuesta = false;
    QTest::mouseClick(tarjeta->findChild<QPushButton*>("politicaPrivacidad"), Qt::LeftButton);
    EXPECT_EQ(abridor->abiertos.back(), QUrl("http://127.0.0.1:9/korvel/privacidad"));
    EXPECT_EQ(ultimoMensaje(&ventana), "No se pudo abrir el enlace en el navegador.");
}

TEST_F(AjustesHubTest, TheScaleCardStepsAndPresetsAndTheInterfaceFollowsAtOnce) {
    auto* contenido = new QWidget;
    auto* col = new QVBoxLayout(contenido);
    auto* tarjeta = new EscaladoAppCard(ajustes);
    col->addWidget(tarjeta);
    col->addStretch();
    AppScaleWrapper envoltura(contenido, ajustes->appScale());
    // Closes the loop under test: a button changes the provider, the provider emits changed, and
    // the wrapper takes the new scale. With the wrapper as context object, the connection ends
    // when the wrapper is destroyed.
    QObject::connect(ajustes.get(), &SettingsProvider::changed, &envoltura,
                     [&] { envoltura.setScale(ajustes->appScale()); });
    // A size that divides evenly at the top scale: 1600 / 1.25 = 1280 and 900 / 1.25 = 720, the
    // figures expected further down.
    envoltura.resize(1600, 900);
    envoltura.show();
    QCoreApplication::processEvents();

    const auto texto = [&](const char* nombre) { return tarjeta->findChild<QLabel*>(nombre)->text(); };
    const auto boton = [&](const char* nombre) { return tarjeta->findChild<QPushButton*>(nombre); };
    EXPECT_EQ(texto("porcentajeEscala"), "100%");
    EXPECT_FALSE(boton("restablecerEscala")->isVisible());
    EXPECT_TRUE(boton("presetEscala100")->isChecked());

    std::vector<QString> pasos;
    // Five steps of 0.05 lead from 1.00 to 1.25, the ceiling, where the increase button must
    // switch itself off.
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(boton("aumentarEscala"), Qt::LeftButton);
        pasos.push_back(texto("porcentajeEscala"));
    }
    EXPECT_EQ(pasos, (std::vector<QString>{"105%", "110%", "115%", "120%", "125%"}));
    EXPECT_DOUBLE_EQ(ajustes->appScale(), 1.25);
    EXPECT_FALSE(boton("aumentarEscala")->isEnabled());
    EXPECT_EQ(texto("insigniaEscala"), "125%");
    EXPECT_TRUE(envoltura.isScaling()) << "the interface took the scale at once";
    // The content is laid out at the window's width divided by the scale, so a larger scale leaves
    // it fewer logical pixels.
    EXPECT_EQ(contenido->width(), 1280);
    // The effective area label is allowed to lag behind the scale, unlike the percentage and the
    // badge, which are read immediately after the clicks.
    ASSERT_TRUE(test::waitUntil([&] { return texto("areaEfectiva") == "Área efectiva actual: 1280 × 720 px"; }, 2s))
        << texto("areaEfectiva").toStdString();
    for (const char* chip : {"presetEscala75", "presetEscala100", "presetEscala120"}) {
        EXPECT_FALSE(boton(chip)->isChecked()) << chip;
    }
    test::saveScreenshot(envoltura, QStringLiteral("ajustes_escala_125"));

    // A preset, then down to the floor: 85 + 4 steps of -5 reaches 75 and stops.
    QTest::mouseClick(boton("presetEscala85"), Qt::LeftButton);
    EXPECT_TRUE(boton("presetEscala85")->isChecked());
    QTest::mouseClick(boton("aumentarEscala"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(ajustes->appScale(), 0.9) << "0.85 + 0.05 lands on 0.9";
    // The chip lights up although the value was reached with a step, so chips follow the current
    // scale and not the last chip clicked.
    EXPECT_TRUE(boton("presetEscala90")->isChecked());
    // Starting at 90, three steps pass 85 and 80 and end on 75, the floor, where the decrease
    // button goes off.
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(boton("reducirEscala"), Qt::LeftButton);
    }
    EXPECT_DOUBLE_EQ(ajustes->appScale(), 0.75);
    EXPECT_FALSE(boton("reducirEscala")->isEnabled());
    QTest::mouseClick(boton("aumentarEscala"), Qt::LeftButton);
    QTest::mouseClick(boton("aumentarEscala"), Qt::LeftButton);
    QTest::mouseClick(boton("aumentarEscala"), Qt::LeftButton);
    QTest::mouseClick(boton("aumentarEscala"), Qt::LeftButton);
    // Four steps up from 75 give 95, a value between presets, so the loop below expects no chip to
    // be checked.
    EXPECT_EQ(texto("porcentajeEscala"), "95%");
    for (const auto& p : EscaladoAppCard::presets()) {
        // Rounding matters when building the name: a product such as 1.15 * 100 can fall a hair
        // below the whole number, and truncating would look up the wrong chip. The pointer from
        // qPrintable lives until the end of the full expression, long enough for the lookup inside
        // it.
        EXPECT_FALSE(boton(qPrintable("presetEscala" + QString::number(qRound(p.escala * 100))))->isChecked());
    }
    // Back at 100% the wrapper stops scaling altogether and the reset button hides again, as at
    // the start.
    QTest::mouseClick(boton("restablecerEscala"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(ajustes->appScale(), 1.0);
    EXPECT_FALSE(envoltura.isScaling());
    EXPECT_FALSE(boton("restablecerEscala")->isVisible());
    EXPECT_EQ(EscaladoAppCard::textoArea(QSize(1600, 900), 1.25), "Área efectiva actual: 1280 × 720 px");
}

// For the phone, the identity's number comes before the profile's. For Google, only a Google
// provider in the identity counts as linked; its subtitle then prefers the provider's own email,
// next the profile's, and last a general sentence.
TEST(CuentaVista, LinkCardsReadTheIdentityThenTheProfile) {
    // Has the phone provider but no number. With no number in the profile either, the phone must
    // show as not linked, so the provider entry alone is not enough.
    const IdentidadCuenta sinGoogle{{{"phone", std::nullopt}}, ""};
    const IdentidadCuenta conGoogle{{{"phone", std::nullopt}, {IdentidadCuenta::kGoogle, std::nullopt}},
                                    "+525511112222"};
    const IdentidadCuenta conCorreo{{{IdentidadCuenta::kGoogle, QString("lupe@gmail.com")}}, ""};
    struct Caso {
        std::optional<IdentidadCuenta> identidad;
        std::optional<QString> email;
        std::optional<QString> telefono;
        QString googleTitulo;
        QString googleSubtitulo;
        QString telefonoTitulo;
        QString telefonoSubtitulo;
    };
    // The last row has no identity at all: the profile's phone still shows as linked, but its
    // email does not make Google linked. The second row has a number in both places and must show
    // the identity's.
    const std::vector<Caso> casos{
        {sinGoogle, "dueno@correo.mx", std::nullopt, "Vincular cuenta de Google",
         "Disponible desde la app móvil (Android) o Web.", "Vincular teléfono",
         "Disponible desde la app móvil (Android/iOS) o Web."},
        {conGoogle, std::nullopt, "+525500000000", "Google vinculado", "Entra también con tu correo de Google.",
         "Teléfono vinculado", "+525511112222"},
        {conCorreo, "otro@correo.mx", "+525533334444", "Google vinculado", "lupe@gmail.com", "Teléfono vinculado",
         "+525533334444"},
        {conGoogle, "dueno@correo.mx", std::nullopt, "Google vinculado", "dueno@correo.mx", "Teléfono vinculado",
         "+525511112222"},
        {std::nullopt, "dueno@correo.mx", "+525599998888", "Vincular cuenta de Google",
         "Disponible desde la app móvil (Android) o Web.", "Teléfono vinculado", "+525599998888"},
    };
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const Caso& c = casos[i];
        const VistaCuenta v = VistaCuenta::de(c.identidad, c.email, c.telefono);
        EXPECT_EQ(v.googleTitulo, c.googleTitulo) << i;
        EXPECT_EQ(v.googleSubtitulo, c.googleSubtitulo) << i;
        EXPECT_EQ(v.telefonoTitulo, c.telefonoTitulo) << i;
        EXPECT_EQ(v.telefonoSubtitulo, c.telefonoSubtitulo) << i;
    }
}

// Puts the deletion card two pages deep over fake services. The callbacks read the fixture's
// fields when they run, so a test can change the outcome between two clicks on the same card.
class EliminarCuentaTest : public ::testing::Test {
protected:
    DeleteAccountCard* crear() {
        ventana = std::make_unique<QWidget>();
        ventana->resize(700, 500);
        auto* layout = new QVBoxLayout(ventana.get());
        pila = new PageStack(new QWidget);
        layout->addWidget(pila);
        ventana->show();
        // A page between the base and the card, so that returning to the first page after a
        // deletion differs from closing just the card.
        pila->push([] { return new QLabel("Ajustes"); });
        DeleteAccountCard::Servicios s;
        s.servicioActivo = [this] { return activo; };
        s.eliminarCuenta = [this] {
            // Counted before the possible throw, so a failed attempt counts as a call too.
            ++llamadas;
            if (!errorFuncion.isEmpty()) {
                throw core::KorvelException(errorFuncion);
            }
        };
        // Each step records itself before anything else. The first one then throws, so finding the
        // later names in pasos shows that the card went on past the failure.
        s.limpieza = {{"identidad",
                       [this] {
                           pasos.push_back("identidad");
                           throw core::KorvelException("sin red");
                       }},
                      {"sesion", [this] { pasos.push_back("sesion"); }},
                      {"perfil", [this] { pasos.push_back("perfil"); }}};
        // Answers in place of the confirmation dialog, so no click has to wait for a user.
        s.confirmar = [this](QWidget*) { return confirmar; };
        auto* tarjeta = new DeleteAccountCard(s);
        // The card is built beforehand because the caller needs its pointer, and the factory
        // merely hands it over; the check below confirms that the stack shows that same card.
        auto* pagina = pila->push([tarjeta] { return tarjeta; });
        EXPECT_EQ(pagina, tarjeta);
        return tarjeta;
    }

    std::unique_ptr<QWidget> ventana;
    PageStack* pila = nullptr;
    bool activo = true;
    bool confirmar = true;
    QString errorFuncion;
    std::atomic<int> llamadas{0};
    std::vector<QString> pasos;
};

TEST_F(EliminarCuentaTest, CancellingChangesNothing) {
    confirmar = false;
    auto* tarjeta = crear();
    QTest::mouseClick(tarjeta->boton(), Qt::LeftButton);
    // No wait here: a refused confirmation must leave the card idle by the time the click returns.
    EXPECT_FALSE(tarjeta->busy());
    EXPECT_TRUE(tarjeta->boton()->isEnabled());
    EXPECT_EQ(llamadas.load(), 0);
}

TEST_F(EliminarCuentaTest, AFailedFunctionSignsNothingOut) {
    errorFuncion = "permiso denegado";
    auto* tarjeta = crear();
    QTest::mouseClick(tarjeta->boton(), Qt::LeftButton);
    // The card must already be busy when the click returns, while the deletion is still pending.
    EXPECT_TRUE(tarjeta->busy());
    ASSERT_TRUE(test::waitUntil([&] { return !tarjeta->busy(); }, 5s));
    EXPECT_EQ(ultimoMensaje(tarjeta), "No se pudo eliminar la cuenta: permiso denegado");
    // The clean-up belongs to a successful deletion only; after a failed one no step may run, the
    // sign-out included.
    EXPECT_TRUE(pasos.empty());

    activo = false;
    // With the error cleared, a message can no longer come from the function itself. The count
    // staying at 1 shows that an inactive service stops the card before the call.
    errorFuncion.clear();
    QTest::mouseClick(tarjeta->boton(), Qt::LeftButton);
    EXPECT_FALSE(tarjeta->busy());
    EXPECT_EQ(llamadas.load(), 1);
    EXPECT_EQ(ultimoMensaje(tarjeta),
              "No se pudo eliminar la cuenta: Función de eliminación disponible cuando Firebase está activo.");
}

TEST_F(EliminarCuentaTest, AfterTheDeletionEveryCleanUpStepRunsEvenWhenSigningOutFails) {
    auto* tarjeta = crear();
    QTest::mouseClick(tarjeta->boton(), Qt::LeftButton);
    // Depth counts the pushed pages, so 0 means that both the card and the page under it have been
    // left.
    ASSERT_TRUE(test::waitUntil([&] { return pila->depth() == 0; }, 5s)) << "back to the first page";
    EXPECT_EQ(llamadas.load(), 1);
    EXPECT_EQ(pasos, (std::vector<QString>{"identidad", "sesion", "perfil"}));
    // Asks through the stack, because the card has left it by now. Either no bar or one with
    // another text is accepted.
    EXPECT_FALSE(ultimoMensaje(pila).startsWith("No se pudo")) << "a deleted account is not reported as a failure";
}

} // namespace
} // namespace korvel::ui
