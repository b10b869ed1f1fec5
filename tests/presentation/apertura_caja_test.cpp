// Opening a cash register: the recipient, amount and key rules as tables; the screen offscreen with real
// keys and clicks over a real state holder and an in-memory repository; the home screen's cash check, from
// the home screen to the selling layout.

#include "app/core/utils/formatters.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/screens/caja/widgets/apertura/apertura_controles.h"
#include "app/presentation/screens/home/caja_requerida.h"
#include "app/presentation/screens/home/home_screen.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/cortes_caja_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

#include <atomic>
#include <thread>

using korvel::domain::CorteCaja;
using korvel::domain::Empleado;
using korvel::domain::UserProfile;
using korvel::domain::UserRole;
using korvel::test::corteDePrueba;
using korvel::ui::AperturaCajaScreen;
using korvel::ui::AperturaCajaServicios;
using korvel::ui::CortesCajaProvider;
using korvel::ui::HomeScreen;
namespace apertura = korvel::ui::apertura;
using namespace std::chrono_literals;

namespace {

// An empty `roles` leaves the single `rol` as the employee's whole description, so the cases below
// can tell a role held through `rol` from one held through `roles`.
Empleado empleado(const char* id, const char* nombre, UserRole rol, std::vector<UserRole> roles = {}) {
    Empleado e;
    e.id = QString::fromUtf8(id);
    e.nombre = QString::fromUtf8(nombre);
    e.rol = rol;
    e.roles = std::move(roles);
    return e;
}

// Passing nullptr for `negocio` leaves `idNegocio` unset, which is not the same as an empty id.
UserProfile perfil(const char* id, const char* nombre, UserRole rol, const char* negocio = "n1") {
    UserProfile p;
    p.id = QString::fromUtf8(id);
    p.nombre = QString::fromUtf8(nombre);
    p.rol = rol;
    if (negocio != nullptr) {
        p.idNegocio = QString::fromUtf8(negocio);
    }
    return p;
}

// Flattens each choice to "id|name|label", with "|T" added for the test register, so a single
// string list checks order, content and flag together: Beto as a cashier reads "a1|Beto|CAJERO".
QStringList describir(const std::vector<apertura::DestinatarioCaja>& opciones) {
    QStringList out;
    for (const auto& o : opciones) {
        out << QStringLiteral("%1|%2|%3%4").arg(o.idUsuario, o.nombre, o.etiqueta, o.esSuperAdmin ? "|T" : "");
    }
    return out;
}

} // namespace

TEST(AperturaCajaRulesTest, RecipientChoicesByRole) {
    // Each employee covers one way of matching: c1 is a cashier through `rol`, c2 through `roles`
    // although its `rol` is waiter, a1 belongs to both groups, and m1 must not appear in any list.
    const std::vector<Empleado> staff = {
        empleado("c1", "Ana", UserRole::cajero),
        empleado("a1", "Beto", UserRole::admin, {UserRole::admin, UserRole::cajero}),
        empleado("m1", "Mesero", UserRole::mesero),
        empleado("c2", "Caro", UserRole::mesero, {UserRole::mesero, UserRole::cajero})};
    apertura::QuienOpera admin{empleado("a1", "Beto", UserRole::admin), perfil("p1", "Dueña", UserRole::admin)};
    // The operator wins over the profile; an administrator who also sells is listed twice.
    EXPECT_EQ(describir(apertura::opcionesDestinatario(admin, staff)),
              (QStringList{"a1|Beto|ADMINISTRADOR", "c1|Ana|CAJERO", "a1|Beto|CAJERO", "c2|Caro|CAJERO"}));
    EXPECT_TRUE(admin.eligeDestinatario());
    // Without an operator the profile takes over, and its own entry is there even with no staff to
    // list.
    apertura::QuienOpera soloPerfil{std::nullopt, perfil("p1", "Dueña", UserRole::admin)};
    EXPECT_EQ(describir(apertura::opcionesDestinatario(soloPerfil, {})), QStringList{"p1|Dueña|ADMINISTRADOR"});

    apertura::QuienOpera super{empleado("s1", "Root", UserRole::superAdmin),
                               perfil("ps", "Soporte", UserRole::superAdmin)};
    // The test register comes first and takes the profile's id, ps, not the operator's s1. After
    // it come the administrators and then the cashiers, in staff order within each group.
    EXPECT_EQ(describir(apertura::opcionesDestinatario(super, staff)),
              (QStringList{"ps|Super Administrador (Caja de Pruebas)|SUPER ADMIN · PRUEBAS|T", "a1|Beto|ADMINISTRADOR",
                           "c1|Ana|CAJERO", "a1|Beto|CAJERO", "c2|Caro|CAJERO"}));
    // Empty staff: the test register, and the profile when its role is administrator.
    apertura::QuienOpera superPerfilAdmin{empleado("s1", "Root", UserRole::superAdmin),
                                          perfil("pa", "Dueña", UserRole::admin)};
    // The id pa appears twice here, so an id alone does not identify a choice; the test flag
    // separates the two entries.
    EXPECT_EQ(
        describir(apertura::opcionesDestinatario(superPerfilAdmin, {})),
        (QStringList{"pa|Super Administrador (Caja de Pruebas)|SUPER ADMIN · PRUEBAS|T", "pa|Dueña|ADMINISTRADOR"}));
    apertura::QuienOpera superSolo{empleado("s1", "Root", UserRole::superAdmin), std::nullopt};
    // With no profile to lend its id, the test register falls back to the operator's, s1.
    EXPECT_EQ(describir(apertura::opcionesDestinatario(superSolo, {})),
              QStringList{"s1|Super Administrador (Caja de Pruebas)|SUPER ADMIN · PRUEBAS|T"});

    apertura::QuienOpera cajero{empleado("c1", "Ana", UserRole::cajero), perfil("p1", "Dueña", UserRole::admin)};
    // A cashier operator gets no choices even with staff present and an administrator profile
    // behind, so the list is empty rather than holding the cashier alone.
    EXPECT_TRUE(apertura::opcionesDestinatario(cajero, staff).empty());
    EXPECT_FALSE(cajero.eligeDestinatario()) << "the operator's role decides, not the profile's";
}

TEST(AperturaCajaRulesTest, RecipientAtStart) {
    // The rows run in order of precedence. An id from the caller wins and is labelled as a cashier
    // even when the operator is an administrator, with "Cajero" standing in for a missing name.
    // Next comes the super administrator's test register, then the operator, then the profile.
    // With none of them the result is the fixed id "cajero".
    const struct {
        std::optional<Empleado> operador;
        std::optional<UserProfile> perfil;
        std::optional<QString> idDestino;
        std::optional<QString> nombreDestino;
        const char* esperado;
    } casos[] = {
        {empleado("a1", "Beto", UserRole::admin), std::nullopt, QString("c9"), std::nullopt, "c9|Cajero|CAJERO"},
        {empleado("a1", "Beto", UserRole::admin), std::nullopt, QString("c9"), QString("Lupe"), "c9|Lupe|CAJERO"},
        {empleado("s1", "Root", UserRole::superAdmin), perfil("ps", "Soporte", UserRole::superAdmin), std::nullopt,
         std::nullopt, "ps|Super Administrador (Caja de Pruebas)|SUPER ADMIN · PRUEBAS|T"},
        {empleado("a1", "Beto", UserRole::admin), perfil("p1", "Dueña", UserRole::admin), std::nullopt, std::nullopt,
         "a1|Beto|ADMINISTRADOR"},
        {std::nullopt, perfil("p1", "Dueña", UserRole::admin), std::nullopt, std::nullopt, "p1|Dueña|ADMINISTRADOR"},
        {empleado("c1", "Ana", UserRole::cajero), perfil("p1", "Dueña", UserRole::admin), std::nullopt, std::nullopt,
         "c1|Ana|CAJERO"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, "cajero|Cajero|CAJERO"},
    };
    for (const auto& c : casos) {
        const apertura::QuienOpera q{c.operador, c.perfil};
        // The single recipient is wrapped in a list so that `describir` can format it like the
        // choices above.
        EXPECT_EQ(describir({apertura::destinatarioInicial(q, c.idDestino, c.nombreDestino)}).front(),
                  QString::fromUtf8(c.esperado));
    }
    // Before the first frame: the caller's, else the operator's, else the profile's id; never a made-up one.
    EXPECT_EQ(apertura::destinatarioProvisional({}, std::nullopt, std::nullopt).idUsuario, "");
    // Here the profile is a cashier and there is no operator, so the profile's p1 is used; with
    // nothing at all the id stays empty, unlike the "cajero" that `destinatarioInicial` returns.
    EXPECT_EQ(
        apertura::destinatarioProvisional({std::nullopt, perfil("p1", "Dueña", UserRole::cajero)}, {}, {}).idUsuario,
        "p1");
}

TEST(AperturaCajaRulesTest, AmountKeysPresetsAndValues) {
    // Each row is typed from an empty text. The limit is seven characters and the point counts as
    // one: "12345.6" is already full, so the last 7 is dropped. A second point is ignored, back on
    // an empty text does nothing, and the unknown keys "x" and "12" are refused whole, leaving
    // just the 5.
    const struct {
        std::vector<const char*> teclas;
        const char* texto;
        double valor;
    } casos[] = {
        {{}, "", 0},
        {{"."}, ".", 0},
        {{"0", "0", "7"}, "007", 7},
        {{"1", "2", "3", "4", "5", "6", "7", "8"}, "1234567", 1234567},
        {{"1", "2", "3", "4", "5", ".", "6", "7"}, "12345.6", 12345.6},
        {{"1", ".", "2", "3", "4", "5", "6"}, "1.23456", 1.23456},
        {{"1", ".", ".", "5"}, "1.5", 1.5},
        {{"back"}, "", 0},
        {{"5", "back", "back", "9"}, "9", 9},
        {{"1", "."}, "1.", 1},
        {{".", "5"}, ".5", 0.5},
        {{"x", "12", "5"}, "5", 5},
    };
    for (const auto& c : casos) {
        QString monto;
        for (const char* t : c.teclas) {
            // The text is the whole state of the entry: each key takes the previous text and
            // returns the next, so a refused key shows up as an unchanged text.
            monto = apertura::aplicarTecla(monto, QString::fromUtf8(t));
        }
        EXPECT_EQ(monto, QString::fromUtf8(c.texto));
        EXPECT_DOUBLE_EQ(apertura::montoValor(monto), c.valor) << c.texto;
    }
    EXPECT_DOUBLE_EQ(apertura::montoValor(" 12.5 "), 12.5);
    // Qt's own number parsing accepts "nan", so the value has to be filtered to keep a non-number
    // out of the opening float.
    EXPECT_DOUBLE_EQ(apertura::montoValor("nan"), 0);
    EXPECT_EQ(apertura::textoPreset(0), "0");
    EXPECT_EQ(apertura::textoPreset(500), "500");
    EXPECT_EQ(apertura::textoPreset(1000), "1000");
    // A preset gives plain digits without a currency sign or separators, so it can be fed straight
    // back as the text to edit: "500" followed by 0 becomes "5000".
    EXPECT_EQ(apertura::aplicarTecla(apertura::textoPreset(500), "0"), "5000");
    // What the display shows for typed texts.
    EXPECT_EQ(korvel::core::formatMetaMoney(apertura::montoValor("1.234")), "$1.23");
    // A trailing point still parses as a whole number, so the display shows no decimals while the
    // cashier is halfway through typing them.
    EXPECT_EQ(korvel::core::formatMetaMoney(apertura::montoValor("1.")), "$1");

    using A = apertura::AccionTecla;
    EXPECT_EQ(apertura::teclaFisica(Qt::Key_7, false).texto, "7");
    // The same key gives "7" when the flag is false and no action when it is true; the screen test
    // reaches this case with an auto-repeated press.
    EXPECT_EQ(apertura::teclaFisica(Qt::Key_7, true).accion, A::ninguna);
    EXPECT_EQ(apertura::teclaFisica(Qt::Key_Comma, false).texto, ".");
    EXPECT_EQ(apertura::teclaFisica(Qt::Key_Period, false).texto, ".");
    EXPECT_EQ(apertura::teclaFisica(Qt::Key_Delete, false).texto, "back");
    // Qt has separate codes for the keypad's Enter and the main Return, so both need their own
    // case to open the register.
    EXPECT_EQ(apertura::teclaFisica(Qt::Key_Enter, false).accion, A::abrir);
    EXPECT_EQ(apertura::teclaFisica(Qt::Key_Return, false).accion, A::abrir);
    EXPECT_EQ(apertura::teclaFisica(Qt::Key_A, false).accion, A::ninguna);
}

TEST(AperturaCajaRulesTest, OpenCutsMatchTheTestFlagOnlyInTheSheet) {
    // User u1 has a test register and u2 a normal one, so a lookup by user and a lookup by user
    // plus flag give different answers for u1.
    const std::vector<CorteCaja> cortes = {corteDePrueba("t", "u1", true), corteDePrueba("r", "u2", false)};
    const apertura::DestinatarioCaja pruebas{"u1", "Root", apertura::kEtiquetaPruebas, true};
    const apertura::DestinatarioCaja cajeroU1{"u1", "Root", apertura::kEtiquetaCajero, false};
    EXPECT_EQ(apertura::corteAbiertoDeEntrada(cortes, pruebas)->idCorte, "t");
    // Same user as the line above but without the test flag: the open test register must not make
    // the cashier's entry look open.
    EXPECT_FALSE(apertura::corteAbiertoDeEntrada(cortes, cajeroU1).has_value());
    EXPECT_EQ(apertura::corteAbiertoDe(cortes, "u1")->idCorte, "t") << "the screen's panel compares the user alone";
    EXPECT_FALSE(apertura::corteAbiertoDe(cortes, "u3").has_value());
}

TEST(AperturaCajaRulesTest, HomeCashCheckByRole) {
    using korvel::ui::EstadoCajaHome;
    using korvel::ui::PasoCajaHome;
    const EstadoCajaHome nada{};
    const EstadoCajaHome otraCaja{false, false, true, false};
    // An own register sets the third flag as well as the second, because it also counts as a
    // normal open register; `otraCaja` has the third flag alone.
    const EstadoCajaHome propia{false, true, true, false};
    const EstadoCajaHome soloPruebas{false, false, false, true};
    const EstadoCajaHome comprobando{true, false, false, false};
    // A check in progress comes before the role, so even a cook waits. After it, a cashier needs
    // an own register unless the kitchen flag is set, an administrator accepts anyone's normal
    // register, and a test register is enough just for the super administrator. The other roles,
    // and no role at all, go straight through.
    const struct {
        std::optional<UserRole> rol;
        bool cocina;
        EstadoCajaHome estado;
        PasoCajaHome paso;
    } casos[] = {
        {UserRole::cajero, false, comprobando, PasoCajaHome::cargando},
        {UserRole::cocinero, false, comprobando, PasoCajaHome::cargando},
        {UserRole::cajero, false, nada, PasoCajaHome::apertura},
        {UserRole::cajero, false, otraCaja, PasoCajaHome::apertura},
        {UserRole::cajero, false, propia, PasoCajaHome::vender},
        {UserRole::cajero, true, nada, PasoCajaHome::vender},
        {UserRole::admin, false, nada, PasoCajaHome::apertura},
        {UserRole::admin, false, otraCaja, PasoCajaHome::vender},
        {UserRole::admin, false, soloPruebas, PasoCajaHome::apertura},
        {UserRole::superAdmin, false, soloPruebas, PasoCajaHome::vender},
        {UserRole::superAdmin, false, nada, PasoCajaHome::apertura},
        {UserRole::cocinero, false, nada, PasoCajaHome::vender},
        {UserRole::mesero, false, nada, PasoCajaHome::vender},
        {std::nullopt, false, nada, PasoCajaHome::vender},
    };
    for (const auto& c : casos) {
        // The role is printed on failure because the rows have no name of their own; an absent
        // role prints as "none".
        EXPECT_EQ(korvel::ui::pasoCajaHome(c.rol, c.cocina, c.estado), c.paso)
            << (c.rol ? korvel::domain::memberName(*c.rol).toStdString() : "none");
    }
}

namespace {

// Holds an opening until the test lets it go; counts the openings and can refuse them.
class RepoApertura : public korvel::test::FakeCortesRepo {
public:
    std::atomic<int> aperturas = 0;
    // The flags and the counter are atomic because the test changes and reads them while an
    // opening is running on another thread.
    std::atomic<bool> retener = false;
    std::atomic<bool> rechazar = false;
    // Stays at -1 until an opening gets through, so a recorded 0 proves that a float of zero was
    // really sent.
    double ultimoFondo = -1;
    bool ultimoPrueba = false;
    CorteCaja abrirCaja(bool prueba, double fondo, const QString& negocio, const QString& usuario) override {
        // Counted before the hold and the refusal, so a refused attempt counts too; tests that
        // follow a failure compare against an earlier reading.
        ++aperturas;
        // The hold ends by itself after 500 waits of 10 ms, about 5 seconds, so a test that fails
        // before releasing it cannot block the worker forever.
        for (int i = 0; i < 500 && retener; ++i) {
            std::this_thread::sleep_for(10ms);
        }
        // Thrown before anything is recorded or added to the list, so apart from the count a
        // refusal leaves the repository as it was.
        if (rechazar) {
            throw korvel::core::InvalidStateError("El servidor rechazó la apertura");
        }
        ultimoFondo = fondo;
        ultimoPrueba = prueba;
        CorteCaja c = FakeCortesRepo::abrirCaja(prueba, fondo, negocio, usuario);
        c.esSuperAdmin = prueba;
        {
            // The new register joins the active list under the inherited mutex, so a later refresh
            // finds it and does not report the register as closed.
            std::lock_guard lock(mutex);
            activos.push_back(c);
        }
        return c;
    }
};

// Holds the state the screens read: tests set the operator, profile, business and staff members,
// and the services look them up when asked. One provider is shared by the screen, the home screen
// and the assertions, so an opening made through the interface can be seen in `cortes`.
class AperturaCajaScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_dir.isValid());
        // Preferences live in a temporary folder of each test, so a register chosen in one test
        // cannot carry over to the next.
        preferences = std::make_shared<korvel::platform::SettingsPreferences>(_dir.filePath("prefs.ini"));
        repo = std::make_shared<RepoApertura>();
        cortes = std::make_shared<CortesCajaProvider>(repo, preferences, nullptr, 1h);
    }
    void TearDown() override {
        // The order matters: a held opening is released first, or the wait below would last until
        // the hold runs out. The events are then processed while the provider and repository still
        // exist, so late results have somewhere to arrive.
        repo->retener = false;
        QThreadPool::globalInstance()->waitForDone();
        QApplication::processEvents();
    }
    // Starts listening and forces one refresh, so a test goes on with a known register state.
    // Whatever the repository should report has to be in `activos` before this call. The final
    // event pass lets screens that are already shown react.
    void vigilar(const char* usuario, UserRole rol) {
        cortes->startEscuchaCortes("n1", QString::fromUtf8(usuario), rol);
        const QFuture<void> f = cortes->refrescarCortesActivos();
        // A failed ASSERT leaves this helper but not the test that called it, so the test's later
        // checks still run.
        ASSERT_TRUE(korvel::test::waitUntil([&] { return f.isFinished(); }, 5s));
        QApplication::processEvents();
    }
    // The callbacks capture the fixture and read its members on each call, not copies made here. A
    // test can therefore change the operator between screens, and the screens must not outlive the
    // fixture.
    AperturaCajaServicios servicios() {
        AperturaCajaServicios s;
        s.cortes = cortes;
        s.perfil = [this] { return perfilActual; };
        s.idNegocioActivo = [this] { return negocioActivo; };
        s.operador = [this] { return operador; };
        s.empleados = [this] { return staff; };
        s.cambiarRol = [this] { ++cambiosRol; };
        s.regresarAlPin = [this] { ++salidasPin; };
        return s;
    }
    // Shows the screen as a window at `ancho` and lets the first frame settle the recipient.
    std::unique_ptr<AperturaCajaScreen> pantalla(int ancho = 1024, std::optional<QString> id = {},
                                                 std::optional<QString> nombre = {}) {
        auto screen = std::make_unique<AperturaCajaScreen>(servicios(), id, nombre);
        screen->resize(ancho, 760);
        screen->show();
        QApplication::processEvents();
        return screen;
    }
    static void teclas(QWidget& w, std::initializer_list<Qt::Key> lista) {
        for (Qt::Key k : lista) {
            QTest::keyClick(&w, k);
        }
    }
    // Reads the formatted label, which may differ from the typed text that `monto()` returns:
    // "12.345" is shown as "$12.35".
    static QString montoMostrado(QWidget& w) { return w.findChild<QLabel*>("montoFondo")->text(); }
    QString ultimoMensaje(QWidget& w) {
        // Searched from the window because the bars need not be children of the screen. The last
        // one found is taken as the latest, and an empty result means that no message has appeared
        // yet, which the waits rely on.
        const auto bars = w.window()->findChildren<korvel::ui::SnackBar*>();
        return bars.isEmpty() ? QString() : bars.back()->text();
    }

    // Declared first so that it is destroyed last, after the fixture's handle on the preferences
    // that use the folder.
    QTemporaryDir _dir;
    std::shared_ptr<korvel::platform::Preferences> preferences;
    std::shared_ptr<RepoApertura> repo;
    std::shared_ptr<CortesCajaProvider> cortes;
    // The default profile is an administrator and the default operator a cashier, so a screen that
    // consulted the profile first would offer choices a cashier must not get.
    std::optional<UserProfile> perfilActual = perfil("p1", "Dueña", UserRole::admin);
    std::optional<QString> negocioActivo = QString("n1");
    std::optional<Empleado> operador = empleado("c1", "Ana López", UserRole::cajero);
    std::vector<Empleado> staff;
    int cambiosRol = 0;
    int salidasPin = 0;
};

} // namespace

TEST_F(AperturaCajaScreenTest, KeypadKeysAndPresetsEditTheAmount) {
    vigilar("c1", UserRole::cajero);
    auto screen = pantalla();
    EXPECT_EQ(screen->destinatario().idUsuario, "c1");
    EXPECT_EQ(montoMostrado(*screen), "$0");
    auto* grid = screen->findChild<korvel::ui::AperturaTecladoGrid*>();
    for (const char* t : {"1", "2", ".", "3", "4", "5"}) {
        QTest::mouseClick(grid->tecla(QString::fromUtf8(t)), Qt::LeftButton);
    }
    EXPECT_EQ(screen->monto(), "12.345");
    // The display rounds to two decimals while the typed text keeps all three.
    EXPECT_EQ(montoMostrado(*screen), "$12.35");
    QTest::mouseClick(grid->tecla("back"), Qt::LeftButton);
    QTest::mouseClick(grid->tecla("."), Qt::LeftButton); // a second "." is ignored
    EXPECT_EQ(screen->monto(), "12.34");

    // Physical keys: row and keypad digits, comma as decimal point, Delete as back, held keys once.
    screen->setFocus();
    // Five presses for the five characters of "12.34"; the point takes one like any digit.
    teclas(*screen, {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace});
    EXPECT_EQ(screen->monto(), "");
    QTest::keyClick(screen.get(), Qt::Key_3, Qt::KeypadModifier);
    QTest::keyClick(screen.get(), Qt::Key_7);
    QTest::keyEvent(QTest::Press, screen.get(), Qt::Key_7, Qt::NoModifier, -1);
    // Built by hand to set the auto-repeat flag. It falls between a real press and its release, as
    // with a held key: 3, 7 and 7 give "377", and a fourth digit would mean the repeat was
    // counted.
    QKeyEvent repetida(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"), true);
    QApplication::sendEvent(screen.get(), &repetida);
    QTest::keyEvent(QTest::Release, screen.get(), Qt::Key_7);
    EXPECT_EQ(screen->monto(), "377") << "auto-repeat adds nothing";
    // The text goes from "377" to "377.5", and Delete then removes the 5, leaving the point.
    teclas(*screen, {Qt::Key_Comma, Qt::Key_5, Qt::Key_Delete});
    EXPECT_EQ(screen->monto(), "377.");
    EXPECT_EQ(montoMostrado(*screen), "$377");
    teclas(*screen, {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace});
    teclas(*screen, {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6, Qt::Key_7, Qt::Key_8});
    EXPECT_EQ(screen->monto(), "1234567") << "seven characters at most";
    EXPECT_EQ(montoMostrado(*screen), "$1,234,567");

    // Keys outside the table pass on to the parent.
    QKeyEvent letra(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(screen.get(), &letra);
    // An ignored event is what lets Qt offer the key to the parent widget; accepting it here would
    // swallow shortcuts handled further up.
    EXPECT_FALSE(letra.isAccepted());

    // Presets replace; typing continues from them.
    QTest::mouseClick(screen->findChild<QPushButton*>("preset2"), Qt::LeftButton);
    EXPECT_EQ(screen->monto(), "500");
    QTest::mouseClick(grid->tecla("0"), Qt::LeftButton);
    EXPECT_EQ(screen->monto(), "5000");
    QTest::mouseClick(screen->findChild<QPushButton*>("preset0"), Qt::LeftButton);
    // The zero preset leaves the text "0", not an empty text, although both are displayed as "$0".
    EXPECT_EQ(screen->monto(), "0");
    EXPECT_EQ(montoMostrado(*screen), "$0");

    // A cashier's tile is static: no chevron, no sheet.
    auto* selector = screen->findChild<korvel::ui::AperturaCajeroSelector*>();
    EXPECT_FALSE(selector->interactivo());
    QTest::mouseClick(selector, Qt::LeftButton);
    EXPECT_TRUE(screen->window()->findChildren<korvel::ui::BottomSheet*>().isEmpty());
    QTest::mouseClick(screen->findChild<QPushButton*>("preset3"), Qt::LeftButton);
    korvel::test::saveScreenshot(*screen, "caja_apertura_tablet");
}

TEST_F(AperturaCajaScreenTest, EnterOpensOnceWithTheTypedFloatAndAFailureKeepsTheAmount) {
    vigilar("c1", UserRole::cajero);
    auto screen = pantalla(420);
    screen->setFocus();
    teclas(*screen, {Qt::Key_1, Qt::Key_Period, Qt::Key_2, Qt::Key_3, Qt::Key_4});
    EXPECT_EQ(montoMostrado(*screen), "$1.23");

    repo->rechazar = true;
    QTest::keyClick(screen.get(), Qt::Key_Return);
    // The refusal comes back from another thread, so the message is awaited instead of being read
    // right after the key.
    ASSERT_TRUE(korvel::test::waitUntil([&] { return !ultimoMensaje(*screen).isEmpty(); }, 5s));
    EXPECT_EQ(ultimoMensaje(*screen), "Error al abrir caja: El servidor rechazó la apertura");
    // The typed amount and the recipient survive the failure, so a second attempt needs no
    // retyping.
    EXPECT_EQ(screen->monto(), "1.234");
    EXPECT_EQ(screen->destinatario().idUsuario, "c1");

    // Enter and the button while the opening runs: one opening.
    repo->rechazar = false;
    repo->retener = true;
    // Already 1 at this point, because the refused attempt was counted.
    const int antes = repo->aperturas;
    QTest::keyClick(screen.get(), Qt::Key_Enter, Qt::KeypadModifier);
    // Busy as soon as the key returns, before the repository answers; that immediate flag is what
    // stops the attempts below.
    EXPECT_TRUE(screen->ocupado());
    auto* boton = screen->findChild<QPushButton*>("abrirCaja");
    EXPECT_FALSE(boton->isEnabled());
    EXPECT_TRUE(boton->text().isEmpty()) << "a spinner in place of the label";
    QTest::keyClick(screen.get(), Qt::Key_Return);
    QTest::mouseClick(boton, Qt::LeftButton);
    // The direct call goes past the key handling and the disabled button, so it shows that
    // `abrirCaja` itself refuses a second opening.
    screen->abrirCaja();
    // Released only after every repeated attempt, so that all of them fall inside the first
    // opening.
    repo->retener = false;
    ASSERT_TRUE(korvel::test::waitUntil([&] { return cortes->corteActivo().has_value(); }, 5s));
    QApplication::processEvents();
    EXPECT_EQ(repo->aperturas, antes + 1);
    EXPECT_DOUBLE_EQ(repo->ultimoFondo, 1.234) << "sent as typed, not rounded";
    // The newly opened register also becomes the one being operated, without a separate choice.
    EXPECT_EQ(cortes->corteOperativo()->idCorte, cortes->corteActivo()->idCorte);
    EXPECT_EQ(ultimoMensaje(*screen), "Caja abierta correctamente para Ana López.");
    EXPECT_TRUE(screen->muestraCajaAbierta()) << "in place of the home screen it stays until the home moves on";
    korvel::test::saveScreenshot(*screen, "caja_apertura_phone_abierta");
}

TEST_F(AperturaCajaScreenTest, MissingBusinessOrRecipientSendsNothing) {
    // Cleared before the screen is built, so no source is left for a recipient or a business.
    operador.reset();
    perfilActual.reset();
    negocioActivo.reset();
    auto screen = pantalla();
    screen->setFocus();
    QTest::keyClick(screen.get(), Qt::Key_Return);
    // Read without waiting: the check fails before any work is sent to the repository.
    EXPECT_EQ(ultimoMensaje(*screen), "Error: Perfil de empleado no cargado o sin negocio seleccionado.");
    EXPECT_EQ(repo->aperturas, 0);
    // This test does not call `vigilar`, so the initial status shows that the failed attempt did
    // not touch the provider either.
    EXPECT_EQ(cortes->status(), CortesCajaProvider::Status::initial);
}

TEST_F(AperturaCajaScreenTest, AdministratorChoosesARecipientOrJoinsAnOpenRegister) {
    operador = empleado("a1", "Beto", UserRole::admin);
    staff = {empleado("c1", "Ana López", UserRole::cajero), empleado("c2", "Caro", UserRole::cajero)};
    repo->activos = {corteDePrueba("k2", "c2")};
    repo->activos.front().fondoInicial = 1500;
    // Called after the list is filled, because the refresh inside it is what brings Caro's
    // register k2 into the provider.
    vigilar("a1", UserRole::admin);
    auto screen = pantalla();
    EXPECT_EQ(screen->destinatario().etiqueta, "ADMINISTRADOR");
    QTest::keyClick(screen.get(), Qt::Key_4);
    QTest::keyClick(screen.get(), Qt::Key_2);

    auto* selector = screen->findChild<korvel::ui::AperturaCajeroSelector*>();
    ASSERT_TRUE(selector->interactivo());
    QTest::mouseClick(selector, Qt::LeftButton);
    auto sheets = screen->window()->findChildren<korvel::ui::BottomSheet*>();
    ASSERT_EQ(sheets.size(), 1);
    auto* hoja = sheets.front();
    // The badge belongs to Caro, whose register is open, and the selection mark to the current
    // recipient, so the sheet shows both states at once.
    EXPECT_NE(hoja->findChild<QLabel*>("badgeAbierta"), nullptr);
    EXPECT_NE(hoja->findChild<QLabel*>("marcaSeleccion"), nullptr);
    korvel::test::saveScreenshot(*screen->window(), "caja_apertura_selector");
    // A cashier without a register: the recipient changes and the typed amount stays.
    QTest::mouseClick(hoja->findChild<QPushButton*>("destinatario1"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(screen->destinatario().idUsuario, "c1");
    EXPECT_EQ(screen->monto(), "42");
    EXPECT_FALSE(screen->muestraCajaAbierta());

    // A cashier with a register: it becomes the operated one, nothing is opened.
    QTest::mouseClick(selector, Qt::LeftButton);
    // Looked up again because choosing closed the first sheet and its pointer must not be reused;
    // the last one found is the new sheet.
    hoja = screen->window()->findChildren<korvel::ui::BottomSheet*>().back();
    QTest::mouseClick(hoja->findChild<QPushButton*>("destinatario2"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(cortes->corteOperativo()->idCorte, "k2");
    EXPECT_EQ(cortes->focusedUsuarioId(), QString("c2"));
    EXPECT_EQ(ultimoMensaje(*screen), "Operando en la caja abierta de Caro");
    // Joining a register changes which one is operated and whose it is, but sends no opening to
    // the repository.
    EXPECT_EQ(repo->aperturas, 0);
}

TEST_F(AperturaCajaScreenTest, AlreadyOpenPanelReplacesTheKeypad) {
    operador = empleado("a1", "Beto", UserRole::admin);
    repo->activos = {corteDePrueba("k2", "c2")};
    // The panel's text writes this as "$1234.50", with two fixed decimals and no thousands
    // separator, unlike the amount display, which gives "$1,234,567".
    repo->activos.front().fondoInicial = 1234.5;
    vigilar("a1", UserRole::admin);
    auto screen = pantalla(1024, QString("c2"), QString("Caro"));
    ASSERT_TRUE(screen->muestraCajaAbierta());
    EXPECT_EQ(screen->findChild<QLabel*>("cajaAbiertaTitulo")->text(), "La caja de Caro ya está abierta");
    EXPECT_EQ(screen->findChild<QLabel*>("cajaAbiertaTexto")->text(),
              "Esta caja tiene un turno activo con fondo inicial de $1234.50. Como administrador puedes ingresar a "
              "operar sin modificar nada.");
    korvel::test::saveScreenshot(*screen, "caja_apertura_ya_abierta");
    // While the panel is up, digits and Return must do nothing: the keypad is hidden, and a key
    // that got through would edit an unseen amount or open a second register.
    QTest::keyClick(screen.get(), Qt::Key_5);
    QTest::keyClick(screen.get(), Qt::Key_Return);
    EXPECT_EQ(screen->monto(), "");
    EXPECT_EQ(repo->aperturas, 0);
    QTest::mouseClick(screen->findChild<QPushButton*>("ingresarConCaja"), Qt::LeftButton);
    EXPECT_EQ(cortes->corteOperativo()->idCorte, "k2");

    // The panel goes when the register closes elsewhere (the next refresh).
    repo->activos.clear();
    // Clearing the repository is not enough by itself; the provider learns of the closing through
    // this refresh and the screen then follows the provider.
    const QFuture<void> f = cortes->refrescarCortesActivos();
    ASSERT_TRUE(korvel::test::waitUntil([&] { return f.isFinished(); }, 5s));
    QApplication::processEvents();
    EXPECT_FALSE(screen->muestraCajaAbierta());
}

TEST_F(AperturaCajaScreenTest, BackControlDependsOnHowTheScreenWasReached) {
    vigilar("c1", UserRole::cajero);
    {
        auto screen = pantalla();
        auto* back = screen->findChild<QToolButton*>("botonRegresar");
        EXPECT_EQ(back->text(), "Regresar al PIN");
        QTest::mouseClick(back, Qt::LeftButton);
        // Escape takes the same way out as the button, which is why the count below is two.
        QTest::keyClick(screen.get(), Qt::Key_Escape);
        EXPECT_EQ(salidasPin, 2);
        EXPECT_EQ(cambiosRol, 0);
    }
    {
        // A second role turns the way out into a role change. The new screen is built after this
        // assignment so that it starts with this operator.
        operador = empleado("c1", "Ana López", UserRole::cajero, {UserRole::cajero, UserRole::mesero});
        auto screen = pantalla();
        auto* back = screen->findChild<QToolButton*>("botonRegresar");
        EXPECT_EQ(back->text(), "Cambiar rol");
        EXPECT_EQ(back->toolTip(), "Cambiar a otro rol");
        QTest::mouseClick(back, Qt::LeftButton);
        EXPECT_EQ(cambiosRol, 1);
    }
    // Pushed over another page: "Regresar" closes it without a result; an opening closes it with true.
    QWidget base;
    base.resize(900, 700);
    auto* stack = new korvel::ui::PageStack(new QWidget, &base);
    stack->resize(900, 700);
    base.show();
    // The operator still has two roles from the block above, so the label "Regresar" also shows
    // that being pushed on a stack takes precedence over changing role.
    auto resultado = stack->pushForResult([this] { return new AperturaCajaScreen(servicios()); });
    QApplication::processEvents();
    auto* pushed = qobject_cast<AperturaCajaScreen*>(stack->top());
    ASSERT_NE(pushed, nullptr);
    EXPECT_EQ(pushed->findChild<QToolButton*>("botonRegresar")->text(), "Regresar");
    QTest::mouseClick(pushed->findChild<QToolButton*>("botonRegresar"), Qt::LeftButton);
    ASSERT_TRUE(resultado.isFinished());
    // An invalid QVariant means the page was closed without a result, which the caller can tell
    // apart from the true of a completed opening.
    EXPECT_FALSE(resultado.result().isValid());

    resultado = stack->pushForResult([this] { return new AperturaCajaScreen(servicios()); });
    QApplication::processEvents();
    pushed = qobject_cast<AperturaCajaScreen*>(stack->top());
    QTest::mouseClick(pushed->findChild<QPushButton*>("abrirCaja"), Qt::LeftButton);
    // The page closes when the opening finishes on its worker, so the result is not ready right
    // after the click.
    ASSERT_TRUE(korvel::test::waitUntil([&] { return resultado.isFinished(); }, 5s));
    EXPECT_EQ(resultado.result(), QVariant(true));
    EXPECT_DOUBLE_EQ(repo->ultimoFondo, 0) << "an empty amount opens with no float";
}

TEST_F(AperturaCajaScreenTest, HomeShowsTheOpeningScreenUntilTheCashierOpens) {
    korvel::ui::DrawerState drawer;
    drawer.rolOperador = UserRole::cajero;
    drawer.idNegocio = "n1";
    drawer.nombreNegocio = "Taquería La Esquina";
    HomeScreen home(drawer);
    home.resize(1024, 720);
    home.show();
    // The home screen receives a way to build the opening screen, not a finished one, so it can
    // create it when the check asks for it.
    home.setCaja({cortes, [this] { return new AperturaCajaScreen(servicios()); }});
    EXPECT_EQ(home.layoutShown(), HomeScreen::Layout::cargandoCaja) << "nothing checked yet";
    vigilar("c1", UserRole::cajero);
    ASSERT_EQ(home.layoutShown(), HomeScreen::Layout::aperturaCaja);
    auto* screen = home.findChild<AperturaCajaScreen*>();
    ASSERT_NE(screen, nullptr);
    QApplication::processEvents();
    korvel::test::saveScreenshot(home, "caja_apertura_home");
    // This preset is worth 200, the float checked at the end.
    QTest::mouseClick(screen->findChild<QPushButton*>("preset1"), Qt::LeftButton);
    QTest::mouseClick(screen->findChild<QPushButton*>("abrirCaja"), Qt::LeftButton);
    // The home screen moves on by following the provider: the new register makes the cash check
    // pass, and at this width the selling layout is the tablet one.
    ASSERT_TRUE(korvel::test::waitUntil([&] { return home.layoutShown() == HomeScreen::Layout::tablet; }, 5s));
    EXPECT_DOUBLE_EQ(repo->ultimoFondo, 200);
    EXPECT_EQ(cortes->corteActivo()->idUsuario, "c1");
}

TEST_F(AperturaCajaScreenTest, ARecheckKeepsTheOpeningScreenAndTheAmountTyped) {
    korvel::ui::DrawerState drawer;
    drawer.rolOperador = UserRole::cajero;
    drawer.idNegocio = "n1";
    HomeScreen home(drawer);
    home.resize(1024, 720);
    home.show();
    home.setCaja({cortes, [this] { return new AperturaCajaScreen(servicios()); }});
    vigilar("c1", UserRole::cajero);
    ASSERT_EQ(home.layoutShown(), HomeScreen::Layout::aperturaCaja);
    // A QPointer becomes null when its widget is destroyed, so it reveals a rebuilt screen, where
    // a plain pointer would be left dangling.
    QPointer<AperturaCajaScreen> screen = home.findChild<AperturaCajaScreen*>();
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->findChild<QPushButton*>("preset1"), Qt::LeftButton);
    const QString monto = montoMostrado(*screen);

    // The register state is checked again while the cashier is on the screen (a listener started anew, as a
    // sign-in settling does).
    cortes->startEscuchaCortes("n1", "c1", UserRole::mesero);
    ASSERT_EQ(cortes->status(), CortesCajaProvider::Status::checking);
    QApplication::processEvents();
    // The role table answers `cargando` for a check in progress, so the home screen itself has to
    // hold on to an opening screen that is already up; switching to the loading layout would lose
    // the typed amount.
    EXPECT_EQ(home.layoutShown(), HomeScreen::Layout::aperturaCaja);
    vigilar("c1", UserRole::cajero);
    ASSERT_FALSE(screen.isNull()) << "the screen was built again";
    EXPECT_EQ(montoMostrado(*screen), monto);
    // The kept screen must still work after the recheck, so the opening is carried through with
    // the preset chosen before it.
    QTest::mouseClick(screen->findChild<QPushButton*>("abrirCaja"), Qt::LeftButton);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return home.layoutShown() == HomeScreen::Layout::tablet; }, 5s));
    EXPECT_DOUBLE_EQ(repo->ultimoFondo, 200);
}
