// The ERP console offscreen with real clicks and keys: the PIN gate in both modes (refusals, busy keys, cancel
// while busy, a refused token never opening the console), the console drawer's stack rule, badges and balance,
// the dashboard's chips, tabs, add button and rows, and the group selector. Screenshots of each.

#include "app/core/theme/theme_roles.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/consola/dialogo_pin_erp.h"
#include "app/presentation/screens/erp/consola/erp_drawer.h"
#include "app/presentation/screens/erp/dashboard/dashboard_tab_content.h"
#include "app/presentation/screens/erp/dashboard/erp_dashboard_screen.h"
#include "app/presentation/screens/erp/grupos/selector_grupo.h"
#include "app/presentation/screens/erp/widgets/erp_donut_chart.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_mes.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_periodo.h"
#include "app/presentation/screens/erp/widgets/modal_filtro_semana.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pin/pin_keypad.h"
#include "app/presentation/widgets/snack_bar.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/clics_consola.h"
#include "tests/support/event_wait.h"
#include "tests/support/libro_erp_en_memoria.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include <atomic>
#include <memory>

namespace korvel::ui::erp {
namespace {

using test::clicEn;
using test::esperarGuardiaDialogo;
using test::visibleEn;

using namespace std::chrono_literals;
using domain::ErpCategoria;
using domain::ErpTransaccion;
using domain::GrupoNegocio;
using domain::UserRole;
using test::waitUntil;

// Collects the text of every SnackBar found anywhere below the window, whether or not it is
// visible. A notice left by an earlier step counts for as long as its widget exists, so callers
// look for a text with contains and do not compare the whole list.
QStringList avisos(QWidget* ventana) {
    QStringList textos;
    for (auto* barra : ventana->findChildren<SnackBar*>()) {
        textos << barra->text();
    }
    return textos;
}

// Builds a category of business n1. Giving padre makes it a subcategory: "c-gas" with padre
// "c-insumos" is counted under Insumos in the category rows but keeps its own name in the recent
// rows.
ErpCategoria categoria(const QString& id, const QString& nombre, const QString& tipo, const QString& color,
                       std::optional<QString> padre = {}, std::optional<QString> grupo = {}) {
    ErpCategoria c;
    c.idCategoriaErp = id;
    c.idNegocio = QStringLiteral("n1");
    c.nombre = nombre;
    c.tipo = tipo;
    c.color = color;
    c.icono = QStringLiteral("utensils");
    c.idCategoriaPadre = std::move(padre);
    c.idGrupo = std::move(grupo);
    return c;
}

// The balance is stored as given and not derived from entries. That is why the console shows
// $1,250.11 for groups of 1250.10 and 0.01 whatever transactions the book holds.
GrupoNegocio grupo(const QString& id, const QString& nombre, double balance, int orden) {
    GrupoNegocio g;
    g.idGrupo = id;
    g.idNegocio = QStringLiteral("n1");
    g.nombre = nombre;
    g.balance = balance;
    g.orden = orden;
    g.color = QStringLiteral("#EF4444");
    g.icono = QStringLiteral("utensils");
    return g;
}

// Builds an entry that by default belongs to group g1 with the assignment "especifico". Shared or
// head-office entries pass std::nullopt as the group together with "prorrateo" or "matriz".
ErpTransaccion entrada(const QString& tipo, double monto, std::optional<QString> cat, const QDateTime& fecha,
                       std::optional<QString> idGrupo = QStringLiteral("g1"),
                       const QString& asignacion = QStringLiteral("especifico")) {
    // The counter is static, so ids stay distinct across the tests of one run. It also means the
    // number in an id depends on which tests ran before, and no test should expect a fixed one.
    static int n = 0;
    ErpTransaccion t;
    t.idTransaccion = QStringLiteral("t%1").arg(++n);
    t.idNegocio = QStringLiteral("n1");
    t.tipo = tipo;
    t.monto = monto;
    t.idCategoriaErp = std::move(cat);
    t.fecha = fecha;
    t.idGrupo = std::move(idGrupo);
    t.tipoAsignacion = asignacion;
    return t;
}

// The operator session as the console sees it, with a token service the test answers.
struct SesionFalsa {
    std::optional<domain::Empleado> empleado;
    std::optional<domain::UserProfile> perfil;
    bool modoErp = false;
    int cierres = 0;
    int soltados = 0;
    std::vector<QString> pinesGuardados;
    // When set, the next save throws this text and records nothing; reset it to let saves succeed
    // again.
    std::optional<QString> falloGuardar;
    // Three states: true or false is the answer of the staff row, and empty means there is no
    // answer. The dialog needs it when no operating employee is set.
    std::optional<bool> filaTienePin;
    // Answers of the token service; the worker waits while `retener` is on.
    std::atomic<bool> retener{false};
    // Atomic because the worker raises it while the test thread polls it. It goes up after
    // ultimoLogin is written, so whoever sees the new count also sees the login of that call.
    std::atomic<int> llamadas{0};
    // A plain field that the worker reads, so a test must set it before the key or click that
    // starts the call, not while the call is running.
    core::OperadorJwtResult respuesta;
    core::OperadorLogin ultimoLogin;

    // Every callback captures this object and reads its fields at call time. A test can therefore
    // change the role, the answer or the failure between steps without building a new session, but
    // the object must outlive whatever may still call back.
    SesionConsolaErp sesion() {
        SesionConsolaErp s;
        s.empleadoActivo = [this] { return empleado; };
        s.perfil = [this] { return perfil; };
        s.idNegocioActivo = [] { return std::optional<QString>(QStringLiteral("n1")); };
        s.setModoErp = [this](bool v) { modoErp = v; };
        s.actualizarEmpleadoActivo = [this](const domain::Empleado& e) { empleado = e; };
        s.logoutEmpleado = [this] { ++cierres; };
        s.soltarTokenErp = [this] { ++soltados; };
        s.mint = [this](const QString&, const core::OperadorLogin& login) {
            // The hold is limited to 2000 rounds of 5 ms, about 10 seconds. A test that stops at a
            // failed assertion before clearing retener thus delays the worker but does not hang
            // it.
            for (int i = 0; retener && i < 2000; ++i) {
                QThread::msleep(5);
            }
            ultimoLogin = login;
            ++llamadas;
            return respuesta;
        };
        s.guardarPinErp = [this](const QString&, const QString&, const QString& pin) {
            // The throw comes before the push, so pinesGuardados lists just the PINs whose save
            // succeeded.
            if (falloGuardar) {
                throw std::runtime_error(falloGuardar->toStdString());
            }
            pinesGuardados.push_back(pin);
        };
        s.tienePinErp = [this](const QString&, const QString&) { return filaTienePin; };
        return s;
    }
};

// The role decides whether the dialog may open at all, and tienePin whether access starts in
// validation (true) or in creation (false).
domain::Empleado empleadoDe(UserRole rol, bool tienePin) {
    domain::Empleado e;
    e.id = QStringLiteral("emp-1");
    e.nombre = QStringLiteral("Jorge");
    e.rol = rol;
    e.tienePinErp = tienePin;
    return e;
}

core::OperadorJwtResult exito() {
    core::OperadorJwtResult r;
    r.ok = true;
    r.esModoErp = true;
    return r;
}

class PinErpTest : public ::testing::Test {
protected:
    // The starting state is an administrator profile with no operating employee. The window has to
    // be shown, because in Qt a child is visible only when its ancestors are, and the tests search
    // for visible dialogs.
    void SetUp() override {
        ventana.resize(1000, 800);
        ventana.show();
        falsa.perfil = domain::UserProfile{};
        falsa.perfil->id = QStringLiteral("perfil-1");
        falsa.perfil->rol = UserRole::admin;
        falsa.perfil->idNegocio = QStringLiteral("n1");
    }
    // Asks for access and returns the dialog, or nullptr when the request was answered without
    // one. The wait ends on either outcome, so a refusal does not cost the full five seconds. The
    // old result is cleared first, or it would end the wait before the dialog had a chance to
    // appear.
    DialogoPinErp* abrir() {
        resultado.reset();
        DialogoPinErp::solicitarAcceso(&ventana, falsa.sesion(), [this](bool r) { resultado = r; });
        DialogoPinErp* d = nullptr;
        waitUntil([&] { return (d = visibleEn<DialogoPinErp>(&ventana)) != nullptr || resultado.has_value(); }, 5s);
        if (d != nullptr) {
            esperarGuardiaDialogo();
        }
        return d;
    }
    // Closing means two things that may come in either order: the callback has delivered its
    // result and the dialog is no longer visible. Tests wait for both before reading resultado or
    // opening another dialog.
    bool cerrado() {
        return waitUntil([&] { return resultado.has_value() && visibleEn<DialogoPinErp>(&ventana) == nullptr; }, 5s);
    }
    // Clicks the keys of the on-screen keypad. QTest::keyClicks covers the other route, the
    // physical keyboard, and the tests mix the two on purpose. The text must be digits, since
    // digitValue gives -1 for anything else.
    void teclas(DialogoPinErp* d, const QString& digitos) {
        for (const QChar c : digitos) {
            clicEn(d->teclado()->digitKey(c.digitValue()));
        }
    }

    QWidget ventana;
    SesionFalsa falsa;
    std::optional<bool> resultado;
};

TEST_F(PinErpTest, OnlyAdministratorsReachTheDialog) {
    // Each row is operator role, profile role and whether the dialog opens. With an operator the
    // profile is ignored: a cajero under an admin profile is refused, an admin under a cajero
    // profile gets in. Without an operator the profile's own role decides.
    const struct {
        std::optional<UserRole> empleado;
        UserRole perfil;
        bool abre;
    } casos[] = {
        {UserRole::cajero, UserRole::admin, false}, // the operator's role wins over the profile's
        {UserRole::mesero, UserRole::superAdmin, false}, {UserRole::admin, UserRole::cajero, true},
        {std::nullopt, UserRole::superAdmin, true},      {std::nullopt, UserRole::cajero, false},
    };
    for (const auto& c : casos) {
        falsa.empleado = c.empleado ? std::optional(empleadoDe(*c.empleado, true)) : std::nullopt;
        falsa.perfil->rol = c.perfil;
        DialogoPinErp* d = abrir();
        EXPECT_EQ(d != nullptr, c.abre) << static_cast<int>(c.perfil);
        if (d == nullptr) {
            // A refusal answers false at once and explains itself in a notice, since there is no
            // dialog to carry the message.
            EXPECT_EQ(resultado, false);
            EXPECT_TRUE(avisos(&ventana).contains(DialogoPinErp::kSoloAdminAcceso));
        } else {
            clicEn(d->botonCancelar());
            // Must hold before the next row, or the dialog still open would be taken for the one
            // the next case asks for.
            ASSERT_TRUE(cerrado());
            EXPECT_EQ(resultado, false);
        }
    }
    // Holds over all five rows, including the two that opened and were cancelled: opening the
    // dialog does not by itself ask for a token.
    EXPECT_EQ(falsa.llamadas, 0);
    EXPECT_FALSE(falsa.modoErp);
}

// Runs three attempts in the same dialog: a wrong PIN, a lockout and an accepted PIN. The first
// two must leave it open and ready for new digits, so each attempt also checks the state the one
// before left behind.
TEST_F(PinErpTest, ValidationRefusedThenAcceptedWithBusyKeysIgnored) {
    falsa.empleado = empleadoDe(UserRole::admin, true);
    DialogoPinErp* d = abrir();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->crear());
    EXPECT_EQ(d->botonGuardar(), nullptr) << "no confirm button in validation mode";
    test::saveScreenshot(*ventana.window(), QStringLiteral("erp_pin_validacion"));
    ASSERT_FALSE(visibleEn<BottomSheet>(&ventana)->isDismissible());

    // A tap outside is ignored.
    clicEn(visibleEn<BottomSheet>(&ventana), QPoint(5, 5));
    EXPECT_NE(visibleEn<DialogoPinErp>(&ventana), nullptr);

    // The keyboard types digits and erases; the sixth digit asks the token service, and while it answers every
    // key is ignored.
    falsa.retener = true;
    falsa.respuesta =
        core::OperadorJwtResult::fallo(QStringLiteral("PIN_INCORRECTO"), QStringLiteral("PIN_INCORRECTO"));
    // Typing 1239, erasing once and typing 456 gives 123456. The erased 9 shows that the count
    // follows the digits present and not the keys pressed: the call starts at the seventh digit
    // typed, which is the sixth one kept.
    QTest::keyClicks(d, QStringLiteral("1239"));
    QTest::keyClick(d, Qt::Key_Backspace);
    QTest::keyClicks(d, QStringLiteral("456"));
    ASSERT_TRUE(d->ocupado());
    // Two typed digits and one clicked digit arrive during the call. The PIN read next is still
    // 123456, so both routes are blocked while the dialog is busy.
    QTest::keyClicks(d, QStringLiteral("77"));
    clicEn(d->teclado()->digitKey(8));
    EXPECT_EQ(d->pin(), QStringLiteral("123456"));
    falsa.retener = false;
    // Waits for the dialog to stop being busy and not for the call count, because the worker
    // counts the call before the dialog has handled its answer.
    ASSERT_TRUE(waitUntil([&] { return !d->ocupado(); }, 10s));
    EXPECT_EQ(falsa.ultimoLogin.pin, QStringLiteral("123456"));
    EXPECT_TRUE(falsa.ultimoLogin.esErp);
    // The role sent is that of the operating employee. With no operator the field stays empty, as
    // the test of the staff row checks.
    EXPECT_EQ(falsa.ultimoLogin.rolSeleccionado, QStringLiteral("admin"));
    // The service answered with a bare code as its message; the dialog must show a sentence
    // instead of that code.
    EXPECT_EQ(d->error(), QStringLiteral("PIN de ERP incorrecto."));
    EXPECT_TRUE(d->pin().isEmpty()) << "the PIN row is emptied for a new attempt";
    EXPECT_FALSE(falsa.modoErp);
    test::saveScreenshot(*ventana.window(), QStringLiteral("erp_pin_validacion_error"));

    // The service's own text for a lockout; then a refusal without any text.
    falsa.respuesta = core::OperadorJwtResult::fallo(QStringLiteral("RATE_LIMIT_BLOQUEADO"), {});
    // The waiting time arrives in seconds and is shown in minutes: 120 / 60 = 2, hence "Espera 2
    // min".
    falsa.respuesta.retryAfterSeconds = 120;
    teclas(d, QStringLiteral("000000"));
    // The first new digit has already cleared the previous message, so a text that is not empty
    // here belongs to this attempt.
    ASSERT_TRUE(waitUntil([&] { return !d->ocupado() && !d->error().isEmpty(); }, 10s));
    EXPECT_EQ(d->error(), QStringLiteral("Demasiados intentos fallidos. Espera 2 min para volver a intentar."));
    QTest::keyClick(d, Qt::Key_1);
    EXPECT_TRUE(d->error().isEmpty()) << "the next key clears the error";
    // Removes the probing 1. If it stayed, the call would start with 122002 after five of the next
    // digits instead of with 220022.
    QTest::keyClick(d, Qt::Key_Backspace);

    falsa.respuesta = exito();
    teclas(d, QStringLiteral("220022"));
    ASSERT_TRUE(cerrado());
    EXPECT_EQ(resultado, true);
    EXPECT_TRUE(falsa.modoErp);
}

// Covers the race between closing and a slow answer: the token is accepted, but it arrives after
// the user has left.
TEST_F(PinErpTest, CancelWhileBusyClosesAtOnceAndDropsTheLateToken) {
    falsa.empleado = empleadoDe(UserRole::admin, true);
    DialogoPinErp* d = abrir();
    ASSERT_NE(d, nullptr);
    falsa.retener = true;
    falsa.respuesta = exito();
    QTest::keyClicks(d, QStringLiteral("220022"));
    ASSERT_TRUE(d->ocupado());
    QTest::keyClick(d, Qt::Key_Escape);
    // The worker is still held at this point, so passing shows that the dialog closes without
    // waiting for the call to end.
    ASSERT_TRUE(cerrado());
    EXPECT_EQ(resultado, false);
    falsa.retener = false;
    // The late answer must really be produced before the final check, otherwise the test would
    // pass without having tried anything.
    ASSERT_TRUE(waitUntil([&] { return falsa.llamadas == 1; }, 10s));
    // Lets the event loop run, so that anything the finished worker queued for the interface is
    // delivered before modoErp is read.
    QTest::qWait(50);
    EXPECT_FALSE(falsa.modoErp) << "a token after the close never opens the console";
}

// Walks through creation in order: too short, mismatch, two failed saves, a save whose token is
// refused, and finally a full success in a second dialog. Each step starts from the digits the
// previous one kept, so the steps cannot be reordered.
TEST_F(PinErpTest, CreationChecksLengthAndConfirmationThenSavesAndNeedsTheToken) {
    falsa.empleado = empleadoDe(UserRole::admin, false);
    DialogoPinErp* d = abrir();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->crear());
    test::saveScreenshot(*ventana.window(), QStringLiteral("erp_pin_creacion"));

    // Three digits are too few to save. The error must leave them in place, because the next keys
    // continue from 123.
    teclas(d, QStringLiteral("123"));
    clicEn(d->botonGuardar());
    EXPECT_EQ(d->error(), QStringLiteral("El PIN debe ser exactamente de 6 dígitos."));
    EXPECT_EQ(d->pin(), QStringLiteral("123"));

    // Nine keys over two rows: 456 completes the PIN to 123456 and 654321 goes to the
    // confirmation. The moment of change is the sixth digit of the first row, with no key needed
    // to move on.
    teclas(d, QStringLiteral("456654321"));
    EXPECT_EQ(d->pin(), QStringLiteral("123456"));
    EXPECT_EQ(d->confirmacion(), QStringLiteral("654321")) << "after six digits the keys fill the confirmation";
    clicEn(d->botonGuardar());
    EXPECT_EQ(d->error(), QStringLiteral("Los PINs no coinciden. Verifica e intenta de nuevo."));
    EXPECT_EQ(d->pin(), QStringLiteral("123456"));
    EXPECT_EQ(d->confirmacion(), QStringLiteral("654321"));
    test::saveScreenshot(*ventana.window(), QStringLiteral("erp_pin_creacion_error"));
    // The erase key acts on the confirmation and clears the message; the first row cannot be changed any more.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(d, Qt::Key_Backspace);
    }
    EXPECT_TRUE(d->error().isEmpty());
    EXPECT_TRUE(d->confirmacion().isEmpty());
    EXPECT_EQ(d->pin(), QStringLiteral("123456"));

    // A failed save keeps the digits and the dialog.
    falsa.falloGuardar = QStringLiteral("sin conexión");
    QTest::keyClicks(d, QStringLiteral("123456"));
    // Return does the same as the save button. The exception's text is then shown after the fixed
    // words "Error al guardar PIN: ".
    QTest::keyClick(d, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !d->ocupado() && !d->error().isEmpty(); }, 10s));
    EXPECT_EQ(d->error(), QStringLiteral("Error al guardar PIN: sin conexión"));
    EXPECT_EQ(d->confirmacion(), QStringLiteral("123456"));

    // A PIN another employee already answers to: said in words, the digits kept.
    falsa.falloGuardar = QStringLiteral("PIN_DUPLICADO: otro empleado ya usa ese PIN");
    clicEn(d->botonGuardar());
    // The message of the failed save may still be showing when the button is clicked, so waiting
    // for any error could end too early. The start of the new text tells the two apart.
    ASSERT_TRUE(waitUntil([&] { return !d->ocupado() && d->error().startsWith(u"Ese PIN"); }, 10s))
        << d->error().toStdString();
    EXPECT_EQ(d->error(), QStringLiteral("Ese PIN ya está en uso en el negocio. Elige otro PIN de 6 dígitos."));
    EXPECT_EQ(d->confirmacion(), QStringLiteral("123456"));

    // Saved, but the token service refuses: its text, false, and no console; the PIN stays saved.
    falsa.falloGuardar.reset();
    falsa.respuesta = core::OperadorJwtResult::fallo(QStringLiteral("ACCESO_DESACTIVADO"), {});
    clicEn(d->botonGuardar());
    ASSERT_TRUE(cerrado());
    EXPECT_EQ(resultado, false);
    // Exactly one PIN, although save was pressed three times with matching rows: the two failures
    // threw before recording anything.
    EXPECT_EQ(falsa.pinesGuardados, std::vector<QString>{QStringLiteral("123456")});
    EXPECT_FALSE(falsa.modoErp);
    // The operator's record is updated only once the token has come as well. As it still says
    // there is no PIN, the next request opens in creation mode again.
    EXPECT_FALSE(falsa.empleado->tienePinErp);
    // The dialog has closed, so the reason for the refusal has to appear as a notice on the
    // window.
    EXPECT_FALSE(avisos(&ventana).isEmpty());

    // A fresh set-up whose token comes: the operator now has the PIN and the console.
    d = abrir();
    ASSERT_NE(d, nullptr);
    falsa.respuesta = exito();
    teclas(d, QStringLiteral("111222111222"));
    // Holds the worker so that the busy state lasts long enough to look at the button; without it
    // the call could finish before the checks.
    falsa.retener = true;
    clicEn(d->botonGuardar());
    ASSERT_TRUE(d->ocupado());
    EXPECT_FALSE(d->botonGuardar()->isEnabled());
    EXPECT_TRUE(d->botonGuardar()->text().isEmpty()) << "a progress indicator instead of the label";
    falsa.retener = false;
    ASSERT_TRUE(cerrado());
    EXPECT_EQ(resultado, true);
    EXPECT_TRUE(falsa.modoErp);
    // The new record arrives through actualizarEmpleadoActivo, which replaces falsa.empleado. Both
    // the PIN flag and the access flag must be set in it.
    EXPECT_TRUE(falsa.empleado->tienePinErp);
    EXPECT_TRUE(falsa.empleado->accesoErp);
}

// With no operator there is no tienePinErp flag to read, so the dialog takes the mode from the
// session's tienePinErp query: true leads to validation, false to creation. The third part removes
// the profile too, which leaves nobody to ask for.
TEST_F(PinErpTest, WithoutAnOperatorTheStaffRowChoosesTheMode) {
    falsa.empleado.reset();
    falsa.filaTienePin = true;
    DialogoPinErp* d = abrir();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->crear());
    falsa.respuesta = exito();
    teclas(d, QStringLiteral("220022"));
    ASSERT_TRUE(cerrado());
    EXPECT_FALSE(falsa.ultimoLogin.rolSeleccionado.has_value()) << "no role without an operating employee";

    falsa.filaTienePin = false;
    d = abrir();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->crear());
    clicEn(d->botonCancelar());
    ASSERT_TRUE(cerrado());

    // Nobody to hold the PIN: nothing is granted.
    falsa.perfil.reset();
    EXPECT_EQ(abrir(), nullptr);
    EXPECT_EQ(resultado, false);
}

// The settings entry differs from access in two ways: an administrator who already has a PIN still
// gets the creation form, and a tap outside closes it. Its refusal is immediate, so the first
// result is read without waiting.
TEST_F(PinErpTest, SettingsEntryAlwaysCreatesAndClosesOnAnOutsideTap) {
    falsa.empleado = empleadoDe(UserRole::cajero, true);
    DialogoPinErp::solicitarConfiguracion(&ventana, falsa.sesion(), [this](bool r) { resultado = r; });
    EXPECT_EQ(resultado, false);
    EXPECT_TRUE(avisos(&ventana).contains(DialogoPinErp::kSoloAdminConfiguracion));

    falsa.empleado = empleadoDe(UserRole::admin, true);
    // The refusal above left false behind. Without the reset, the final check for false could pass
    // on that old answer.
    resultado.reset();
    DialogoPinErp::solicitarConfiguracion(&ventana, falsa.sesion(), [this](bool r) { resultado = r; });
    auto* d = visibleEn<DialogoPinErp>(&ventana);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->crear());
    esperarGuardiaDialogo();
    clicEn(visibleEn<BottomSheet>(&ventana), QPoint(5, 5));
    ASSERT_TRUE(cerrado());
    EXPECT_EQ(resultado, false);
}

// --- the console

class ConsolaTest : public ::testing::Test {
protected:
    // Today is fixed at 11 March 2026, so the entries of 2, 9 and 10 March fall in the current
    // month, which is the filter the dashboard starts with.
    ConsolaTest() : reloj(QDateTime(QDate(2026, 3, 11), QTime(10, 0))) {}
    void SetUp() override {
        libro = std::make_shared<test::LibroEnMemoria>();
        registro = std::make_shared<RegistroConsolaErp>();
        falsa.perfil = domain::UserProfile{};
        falsa.perfil->id = QStringLiteral("perfil-1");
        falsa.perfil->nombre = QStringLiteral("Marisol Ramírez");
        falsa.perfil->rol = UserRole::admin;
        falsa.perfil->idNegocio = QStringLiteral("n1");
    }
    // The screen goes first, while the provider and the fake session that its callbacks capture
    // still exist.
    void TearDown() override {
        consola.reset();
        erp.reset();
    }
    // Fills the book and must run before arrancar, which loads from it. The expenses add up to
    // 200.00 + 10.50 + 89.49 + 0.01 = 300.00, which keeps the shares easy to check, and
    // "c-borrada" deliberately matches no category.
    void datosDemo() {
        libro->grupos = {grupo(QStringLiteral("g1"), QStringLiteral("Cocina"), 1250.10, 1),
                         grupo(QStringLiteral("g2"), QStringLiteral("Barra"), 0.01, 2)};
        libro->categorias = {
            categoria(QStringLiteral("c-renta"), QStringLiteral("Renta"), QStringLiteral("gasto"),
                      QStringLiteral("#EC4899")),
            categoria(QStringLiteral("c-insumos"), QStringLiteral("Insumos"), QStringLiteral("gasto"),
                      QStringLiteral("#F59E0B")),
            categoria(QStringLiteral("c-gas"), QStringLiteral("Gas"), QStringLiteral("gasto"),
                      QStringLiteral("#F59E0B"), QStringLiteral("c-insumos")),
            categoria(QStringLiteral("c-luz"), QStringLiteral("Luz"), QStringLiteral("gasto"),
                      QStringLiteral("#3B82F6")),
            categoria(QStringLiteral("c-salidas"), QStringLiteral("Salidas de Caja (POS)"), QStringLiteral("gasto"),
                      QStringLiteral("#EF4444")),
            categoria(QStringLiteral("c-ventas"), QStringLiteral("Ventas"), QStringLiteral("ingreso"),
                      QStringLiteral("#10B981")),
        };
        const QDateTime hoy(QDate(2026, 3, 10), QTime(9, 30));
        // Each entry is one minute older than the one before, so this order is also newest first.
        // Tests rely on it when they read rows by index.
        libro->transacciones = {
            entrada(QStringLiteral("gasto"), 200.00, QStringLiteral("c-renta"), hoy, std::nullopt,
                    QStringLiteral("prorrateo")),
            entrada(QStringLiteral("gasto"), 10.50, QStringLiteral("c-gas"), hoy.addSecs(-60)),
            entrada(QStringLiteral("gasto"), 89.49, QStringLiteral("c-borrada"), hoy.addSecs(-120), std::nullopt,
                    QStringLiteral("matriz")),
            entrada(QStringLiteral("gasto"), 0.01, QStringLiteral("c-salidas"), hoy.addSecs(-180)),
            entrada(QStringLiteral("ingreso"), 500.00, QStringLiteral("c-ventas"), hoy.addSecs(-240)),
        };
        // Index 3 is the 0.01 entry of "c-salidas". Adding an entry above it would put the concept
        // and the label on the wrong one.
        auto& salida = libro->transacciones[3];
        salida.conceptoAgrupacion = QStringLiteral("Hielo");
        salida.descripcion = QStringLiteral("Hielo");
        salida.etiquetas = {QStringLiteral("salida_caja")};
    }
    // Builds a new provider and screen over the current book and returns once the first load is
    // done. Books and registrations have to be ready before the call. The assertion inside ends
    // just this helper, so after a failed load the test body still goes on.
    void arrancar(int ancho = 1000) {
        erp = std::make_shared<ErpProvider>(libro);
        ConsolaErpServicios s;
        s.sesion = falsa.sesion();
        s.erp = erp;
        s.registro = registro;
        consola = std::make_unique<ConsolaErpScreen>(s);
        consola->resize(ancho, 800);
        consola->show();
        ASSERT_TRUE(waitUntil([&] { return erp->status() == ErpStatus::loaded; }, 10s));
    }
    ErpDashboardScreen* dashboard() { return consola->dashboard(); }
    // Opens the drawer from whichever screen is on top, by the object name of its menu button. A
    // screen without a "menuErp" button would break this step; the registered test screen gets one
    // from barraPantallaConsola.
    void entrarPorDrawer(EntradaConsola entrada) {
        clicEn(dashboardOArriba()->findChild<QToolButton*>(QStringLiteral("menuErp")));
        ASSERT_TRUE(consola->drawerAbierto());
        clicEn(consola->drawer()->boton(entrada));
    }
    QWidget* dashboardOArriba() { return consola->pila()->top(); }
    // Describes the stack as base, top and depth, leaving out the top when nothing lies over the
    // base: {dashboard, "0"} or {dashboard, "ErpAjustesScreen", "1"}. The depth catches screens
    // piled up beneath the top one, which the names alone would not show.
    QStringList pila() {
        QStringList nombres{consola->pila()->base()->objectName()};
        if (consola->pila()->depth() > 0) {
            nombres << consola->pila()->top()->objectName();
        }
        nombres << QString::number(consola->pila()->depth());
        return nombres;
    }

    core::ScopedFixedClock reloj;
    std::shared_ptr<test::LibroEnMemoria> libro;
    std::shared_ptr<RegistroConsolaErp> registro;
    std::shared_ptr<ErpProvider> erp;
    SesionFalsa falsa;
    std::unique_ptr<ConsolaErpScreen> consola;
};

TEST_F(ConsolaTest, DrawerEntriesKeepAtMostOneScreenOverTheDashboard) {
    datosDemo();
    // A registered factory takes the place of the console's own screen for that entry. The object
    // name lets the test recognise it.
    registro->registrarPantalla(EntradaConsola::cuentas, [] {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("GruposRegistrados"));
        (new QVBoxLayout(w))->addWidget(barraPantallaConsola(QStringLiteral("Cuentas")));
        return w;
    });
    arrancar();
    const QString dash = QStringLiteral("ErpDashboardScreen");
    // Each step starts from the stack the previous one left. Choosing cuentas twice tests the
    // screen already shown, cuentas to categorias tests replacement at depth 1, and inicio tests
    // the return to depth 0.
    const struct {
        EntradaConsola entrada;
        QStringList despues; // base, top, depth
    } pasos[] = {
        {EntradaConsola::inicio, {dash, QStringLiteral("0")}},
        {EntradaConsola::cuentas, {dash, QStringLiteral("GruposRegistrados"), QStringLiteral("1")}},
        {EntradaConsola::cuentas, {dash, QStringLiteral("GruposRegistrados"), QStringLiteral("1")}},
        {EntradaConsola::categorias, {dash, QStringLiteral("ErpCategoriasScreen"), QStringLiteral("1")}},
        {EntradaConsola::recordatorios, {dash, QStringLiteral("ErpRecordatoriosScreen"), QStringLiteral("1")}},
        {EntradaConsola::inicio, {dash, QStringLiteral("0")}},
        {EntradaConsola::ajustes, {dash, QStringLiteral("ErpAjustesScreen"), QStringLiteral("1")}},
    };
    for (const auto& paso : pasos) {
        QWidget* antes = consola->pila()->top();
        entrarPorDrawer(paso.entrada);
        EXPECT_FALSE(consola->drawerAbierto());
        EXPECT_EQ(pila(), paso.despues) << tituloEntrada(paso.entrada).toStdString();
        // Applies to the second cuentas step only, where the screen was already up before the
        // click. The entry is compared before antes is used, because in other steps that widget
        // may have been replaced and destroyed.
        if (paso.despues == pila() && paso.entrada == EntradaConsola::cuentas &&
            antes->objectName() == paso.despues[1]) {
            EXPECT_EQ(consola->pila()->top(), antes) << "the screen shown is not built again";
        }
    }
    // A placeholder is a console screen: its menu opens the same drawer, and back returns to the dashboard.
    ASSERT_NE(consola->pila()->top()->findChild<QToolButton*>(QStringLiteral("menuErp")), nullptr);
    test::saveScreenshot(*consola, QStringLiteral("erp_consola_provisional"));
    QTest::keyClick(consola->pila(), Qt::Key_Escape);
    EXPECT_EQ(pila(), (QStringList{dash, QStringLiteral("0")}));
}

TEST_F(ConsolaTest, DrawerHeaderBadgesAndItsTwoExits) {
    datosDemo();
    int pagos = 0;
    int pendientes = 3;
    bool vencido = true;
    // The callbacks read the local variables by reference, so changing a variable changes the next
    // answer. Here the count is 0 while the red flag is on: the flag alone must not make the badge
    // appear.
    registro->registrarInsignia(EntradaConsola::pagosHabituales, [&] { return InsigniaConsola{pagos, true}; });
    registro->registrarInsignia(EntradaConsola::recordatorios, [&] { return InsigniaConsola{pendientes, vencido}; });
    arrancar();
    // Selects the group with 0.01, so a drawer that followed the selection would show $0.01
    // instead of 1250.10 + 0.01.
    erp->seleccionarGrupo(QStringLiteral("g2"));
    clicEn(dashboard()->botonMenu());
    ErpDrawer* d = consola->drawer();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->nombre(), QStringLiteral("Marisol Ramírez"));
    EXPECT_EQ(d->textoBalance(), QStringLiteral("Balance: $1,250.11")) << "every group, whatever is selected";
    EXPECT_TRUE(d->insignia(EntradaConsola::pagosHabituales)->isHidden()) << "no badge at 0";
    QLabel* r = d->insignia(EntradaConsola::recordatorios);
    EXPECT_FALSE(r->isHidden());
    EXPECT_EQ(r->text(), QStringLiteral("3"));
    EXPECT_TRUE(r->property("roja").toBool());
    test::saveScreenshot(*consola, QStringLiteral("erp_drawer"));
    vencido = false;
    pagos = 2;
    // Asks for the badges to be read again while the drawer stays open. The label r found before
    // is expected to change in place.
    registro->avisarInsignias();
    EXPECT_FALSE(r->property("roja").toBool()) << "three pending, none overdue: blue";
    EXPECT_EQ(d->insignia(EntradaConsola::pagosHabituales)->text(), QStringLiteral("2"));
    EXPECT_FALSE(d->insignia(EntradaConsola::pagosHabituales)->isHidden());
    for (const EntradaConsola e : kEntradasConsola) {
        if (e != EntradaConsola::pagosHabituales && e != EntradaConsola::recordatorios) {
            // Entries with no badge have no label at all, which is different from the hidden label
            // of an entry whose count is 0.
            EXPECT_EQ(d->insignia(e), nullptr);
        }
    }

    // Set by hand because this fixture builds the console directly and does not go through the PIN
    // gate.
    falsa.modoErp = true;
    clicEn(d->botonVolverPos());
    EXPECT_FALSE(consola->drawerAbierto());
    // The drawer closes at once but the mode may change a little later, so the first is checked
    // directly and the second is waited for.
    EXPECT_TRUE(waitUntil([&] { return !falsa.modoErp; }, 5s));
    clicEn(dashboard()->botonMenu());
    clicEn(consola->drawer()->botonBloquear());
    EXPECT_TRUE(waitUntil([&] { return falsa.cierres == 1; }, 5s));
    falsa.modoErp = true;
    clicEn(dashboard()->botonVolverPos());
    EXPECT_TRUE(waitUntil([&] { return !falsa.modoErp; }, 5s)) << "the app bar's action leaves ERP mode too";
}

// Starts with an empty book and a profile without a name, so every text here is a fallback: the
// drawer's name, the zero balance, the consolidated context and the notices for missing
// categories.
TEST_F(ConsolaTest, WithoutGroupsTheBalanceIsZeroAndTheContextConsolidated) {
    falsa.perfil->nombre.clear();
    arrancar();
    clicEn(dashboard()->botonMenu());
    EXPECT_EQ(consola->drawer()->textoBalance(), QStringLiteral("Balance: $0.00"));
    EXPECT_EQ(consola->drawer()->nombre(), QStringLiteral("Administrador"));
    EXPECT_EQ(dashboard()->contenido(0)->lineaContexto()->text(), QStringLiteral("Consolidado — Todos"));
    EXPECT_EQ(dashboard()->titulo()->nombre(), QStringLiteral("Total"));
    EXPECT_EQ(dashboard()->titulo()->balance(), QStringLiteral("$0.00"));
    // The notice is shown or hidden through its parent. isHidden tells whether a widget was hidden
    // explicitly, so it does not depend on the ancestors being on screen as isVisible would.
    EXPECT_FALSE(dashboard()->contenido(0)->sinCategorias()->parentWidget()->isHidden());
    EXPECT_EQ(dashboard()->contenido(1)->sinCategorias()->text(),
              QStringLiteral("No hay categorías de ingreso configuradas."));
}

TEST_F(ConsolaTest, ChipsOpenTheirPickers) {
    arrancar();
    ErpDashboardScreen* d = dashboard();
    // Reports which picker is open by the class name of its content, and closes it so that the
    // next tap reaches the chips. An empty string means that no sheet was open. The name includes
    // the namespace, hence the full names in the table.
    const auto abierto = [&]() -> QString {
        auto* hoja = visibleEn<BottomSheet>(consola->window());
        if (hoja == nullptr || hoja->content() == nullptr) {
            return {};
        }
        const QString nombre = QString::fromLatin1(hoja->content()->metaObject()->className());
        hoja->finish();
        waitUntil([&] { return visibleEn<BottomSheet>(consola->window()) == nullptr; }, 5s);
        return nombre;
    };
    EXPECT_EQ(d->chipSeleccionado(), 2);
    EXPECT_TRUE(d->chip(2)->property("seleccionado").toBool());
    // Order matters, because a tap means different things on a chip already selected. Month is
    // selected at the start, so its first tap opens the picker; week needs one tap to select and a
    // second to open; period opens on both taps; day and year just select.
    const struct {
        int chip;
        ErpPeriodoFiltro filtro;
        const char* abre;
    } toques[] = {
        {2, ErpPeriodoFiltro::mes, "korvel::ui::erp::ModalFiltroMes"},
        {1, ErpPeriodoFiltro::semana, ""},
        {1, ErpPeriodoFiltro::semana, "korvel::ui::erp::ModalFiltroSemana"},
        {4, ErpPeriodoFiltro::periodo, "korvel::ui::erp::ModalFiltroPeriodo"},
        {4, ErpPeriodoFiltro::periodo, "korvel::ui::erp::ModalFiltroPeriodo"},
        {0, ErpPeriodoFiltro::dia, ""},
        {0, ErpPeriodoFiltro::dia, ""},
        {3, ErpPeriodoFiltro::anio, ""},
        {3, ErpPeriodoFiltro::anio, ""},
    };
    for (const auto& t : toques) {
        clicEn(d->chip(t.chip));
        EXPECT_EQ(erp->estado().filtroPeriodo(), t.filtro) << t.chip;
        EXPECT_TRUE(d->chip(t.chip)->property("seleccionado").toBool());
        EXPECT_EQ(abierto(), QString::fromLatin1(t.abre)) << t.chip;
    }
}

TEST_F(ConsolaTest, AddButtonOpensTheFormForTheVisibleTabAndGroup) {
    datosDemo();
    std::vector<AperturaTransaccion> abiertas;
    // Records what each opening was asked for and returns an empty widget as the form. That widget
    // goes over the dashboard, which is why Escape follows before the dashboard is used again.
    registro->registrarFormularioTransaccion([&](const AperturaTransaccion& a) {
        abiertas.push_back(a);
        return new QWidget;
    });
    arrancar();
    ErpDashboardScreen* d = dashboard();
    EXPECT_EQ(d->botonAnadir()->toolTip(), QStringLiteral("Añadir Transacción"));
    clicEn(d->botonAnadir());
    clicEn(d->botonPestana(1));
    QTest::keyClick(consola->pila(), Qt::Key_Escape);
    clicEn(d->botonPestana(1));
    erp->seleccionarGrupo(QStringLiteral("g1"));
    clicEn(d->botonAnadir());
    ASSERT_EQ(abiertas.size(), 2u);
    EXPECT_EQ(abiertas[0].tipo, QStringLiteral("gasto"));
    EXPECT_FALSE(abiertas[0].idGrupo.has_value()) << "consolidated";
    EXPECT_FALSE(abiertas[0].existente.has_value());
    EXPECT_EQ(abiertas[1].tipo, QStringLiteral("ingreso"));
    EXPECT_EQ(abiertas[1].idGrupo, QStringLiteral("g1"));
    QTest::keyClick(consola->pila(), Qt::Key_Escape);

    // A tap on a recent row opens that entry.
    clicEn(d->botonPestana(0));
    // Back to the consolidated view, where the newest expense, and so row 0, is the 200.00 entry
    // that has no group.
    erp->seleccionarGrupo(std::nullopt);
    FilasErp* recientes = d->contenido(0)->filasRecientes();
    ASSERT_GE(recientes->filas().size(), 1u);
    const QRect fila = recientes->rectFila(0);
    // The row lies far down the tab and must be scrolled into view before it can be clicked. Its
    // rectangle is in the list's own coordinates, so scrolling does not change it.
    d->contenido(0)->ensureWidgetVisible(recientes);
    clicEn(recientes, fila.center());
    ASSERT_EQ(abiertas.size(), 3u);
    ASSERT_TRUE(abiertas[2].existente.has_value());
    EXPECT_EQ(abiertas[2].existente->monto, 200.00);
}

TEST_F(ConsolaTest, TabsShowShareOutflowsAndRecentRows) {
    datosDemo();
    arrancar();
    DashboardTabContent* gastos = dashboard()->contenido(0);
    // Renta 200.00, Insumos 10.50 (its subcategory), Luz nothing, the drawer's outflow 0.01; 89.49 uncategorised.
    const auto& cats = gastos->filasCategorias()->filas();
    // Six categories give four rows: Gas is counted within Insumos, and Ventas belongs to the
    // income tab. The rows keep the order of the book and not of the amounts, so Luz with 0.00
    // comes before the outflows with 0.01.
    ASSERT_EQ(cats.size(), 4u) << "main categories only";
    EXPECT_EQ(cats[0].titulo, QStringLiteral("Renta"));
    EXPECT_EQ(cats[0].subtitulo, QStringLiteral("67 %")); // 200 / 300
    EXPECT_EQ(cats[0].derecha, QStringLiteral("$200.00"));
    EXPECT_EQ(cats[1].subtitulo, QStringLiteral("4 %")); // 10.50 / 300 = 3.5 → 4
    EXPECT_EQ(cats[2].titulo, QStringLiteral("Luz"));
    EXPECT_EQ(cats[2].subtitulo, QStringLiteral("0 %"));
    EXPECT_EQ(cats[2].derecha, QStringLiteral("$0.00"));
    EXPECT_EQ(cats[2].colorDerecha, theme::color(theme::Rol::textoApagado)) << "a zero amount is dimmed";
    EXPECT_EQ(cats[3].subtitulo, QStringLiteral("0 %"));
    // The 89.49 of the deleted category counts in the total though no row shows it. The rows
    // therefore add up to 210.51 and their shares to 71 %, not to 100 %.
    EXPECT_EQ(gastos->dona()->total(), 300.00);

    const auto& salidas = gastos->filasSalidas()->filas();
    ASSERT_EQ(salidas.size(), 1u);
    EXPECT_EQ(salidas[0].titulo, QStringLiteral("Hielo"));
    EXPECT_EQ(salidas[0].subtitulo, QStringLiteral("1 salida registrada"));
    EXPECT_EQ(salidas[0].derecha, QStringLiteral("$0.01"));

    EXPECT_EQ(gastos->tituloRecientes()->text(), QStringLiteral("Movimientos Recientes (4)"));
    const auto& r = gastos->filasRecientes()->filas();
    ASSERT_EQ(r.size(), 4u);
    // The badge follows the assignment: "prorrateo" and "matriz" have one, while "especifico", as
    // in r[1], has none.
    EXPECT_EQ(r[0].insignia, QStringLiteral("Prorrateo"));
    EXPECT_EQ(r[0].subtitulo, QStringLiteral("10 mar, 09:30"));
    EXPECT_EQ(r[0].derecha, QStringLiteral("-$200.00"));
    EXPECT_EQ(r[0].colorDerecha, theme::color(theme::Rol::peligro));
    EXPECT_EQ(r[1].titulo, QStringLiteral("Gas")) << "a subcategory's own name";
    // Nothing matches "c-borrada", so the row falls back to a generic title and to a colour of the
    // theme instead of being left out.
    EXPECT_EQ(r[2].titulo, QStringLiteral("Gasto")) << "a deleted category";
    EXPECT_EQ(r[2].color, theme::color(theme::Rol::exito));
    EXPECT_EQ(r[2].insignia, QStringLiteral("Matriz"));
    EXPECT_TRUE(r[1].insignia.isEmpty());
    test::saveScreenshot(*consola, QStringLiteral("erp_dashboard_gastos"));

    clicEn(dashboard()->botonPestana(1));
    DashboardTabContent* ingresos = dashboard()->contenido(1);
    EXPECT_TRUE(ingresos->filasSalidas()->isHidden()) << "outflows on the expenses tab only";
    ASSERT_EQ(ingresos->filasRecientes()->filas().size(), 1u);
    EXPECT_EQ(ingresos->filasRecientes()->filas()[0].derecha, QStringLiteral("+$500.00"));
    EXPECT_EQ(ingresos->filasCategorias()->filas()[0].subtitulo, QStringLiteral("100 %"));
    test::saveScreenshot(*consola, QStringLiteral("erp_dashboard_ingresos"));

    // Two outflows under one concept, and 40 entries: the heading counts all, 15 rows follow.
    std::vector<ErpTransaccion> muchas = libro->transacciones;
    // 36 more outflows make 4 + 36 = 40 expenses and 1 + 36 = 37 outflows. The concept is written
    // "hielo" here and "Hielo" in the demo data, and both must land in one group.
    for (int i = 0; i < 36; ++i) {
        auto t = entrada(QStringLiteral("gasto"), 1.00, QStringLiteral("c-salidas"),
                         QDateTime(QDate(2026, 3, 2), QTime(8, 0)).addSecs(i));
        t.conceptoAgrupacion = QStringLiteral("hielo");
        t.etiquetas = {QStringLiteral("salida_caja")};
        muchas.push_back(t);
    }
    libro->transacciones = muchas;
    // The book was changed directly, so the provider knows nothing of it until this reload
    // finishes.
    auto carga = erp->cargarDatos(QStringLiteral("n1"), true);
    ASSERT_TRUE(waitUntil([&] { return carga.isFinished(); }, 10s));
    EXPECT_EQ(gastos->tituloRecientes()->text(), QStringLiteral("Movimientos Recientes (40)"));
    EXPECT_EQ(gastos->filasRecientes()->filas().size(), 15u);
    ASSERT_EQ(gastos->filasSalidas()->filas().size(), 1u);
    EXPECT_EQ(gastos->filasSalidas()->filas()[0].subtitulo, QStringLiteral("37 salidas registradas"));
}

TEST(FilaCategoria, ShareWithoutDecimals) {
    const ErpCategoria c =
        categoria(QStringLiteral("c"), QStringLiteral("Renta"), QStringLiteral("gasto"), QStringLiteral("#EC4899"));
    // Rounding is to the nearest whole with halves going up, so 12.5 gives 13 %. A total of 0
    // gives 0 % even with an amount of 5, which avoids the division by zero.
    const struct {
        double monto;
        double total;
        const char* texto;
    } casos[] = {{33.33, 100, "33 %"}, {12.5, 100, "13 %"}, {0.01, 0.03, "33 %"}, {10.50, 10.50, "100 %"},
                 {0, 0, "0 %"},        {5, 0, "0 %"},       {0, 10, "0 %"}};
    for (const auto& k : casos) {
        EXPECT_EQ(filaCategoria(c, k.monto, k.total).subtitulo, QString::fromLatin1(k.texto)) << k.monto;
    }
    EXPECT_EQ(filaCategoria(c, 0.01, 1).derecha, QStringLiteral("$0.01"));
}

// Both registered loads run once, in the order of registration, with the business id taken from
// the session.
TEST_F(ConsolaTest, StartLoadsRunWithTheBusiness) {
    QStringList cargados;
    registro->registrarCargaInicial([&](const QString& id) { cargados << QStringLiteral("pagos:") + id; });
    registro->registrarCargaInicial([&](const QString& id) { cargados << QStringLiteral("recordatorios:") + id; });
    arrancar();
    EXPECT_EQ(cargados, (QStringList{QStringLiteral("pagos:n1"), QStringLiteral("recordatorios:n1")}));
}

// --- the group selector

TEST_F(ConsolaTest, SelectorTilesStaleSelectionAndMethodChips) {
    datosDemo();
    // An incoming transfer of 100 and an outgoing one of 40 on the bar, both by transfer.
    auto entra = entrada(QStringLiteral("transferencia"), 100.00, {}, QDateTime(QDate(2026, 3, 9), QTime(12, 0)),
                         QStringLiteral("g2"));
    entra.metodoPago = QStringLiteral("transferencia");
    // Both transfers have the same type and payment method. The label is what tells money coming
    // in from money going out, so the bar's transfer chip shows 100 - 40 = 60.
    entra.etiquetas = {QStringLiteral("transferencia"), QStringLiteral("traspaso_entrada")};
    auto sale = entrada(QStringLiteral("transferencia"), 40.00, {}, QDateTime(QDate(2026, 3, 9), QTime(12, 5)),
                        QStringLiteral("g2"));
    sale.metodoPago = QStringLiteral("transferencia");
    sale.etiquetas = {QStringLiteral("transferencia"), QStringLiteral("traspaso_salida")};
    libro->transacciones.push_back(entra);
    libro->transacciones.push_back(sale);
    arrancar();
    ErpGroupSelectorTitle* titulo = dashboard()->titulo();
    EXPECT_EQ(titulo->nombre(), QStringLiteral("Total"));
    EXPECT_EQ(titulo->balance(), QStringLiteral("$1,250.11"));

    clicEn(titulo);
    auto* modal = visibleEn<ModalSelectorGrupo>(consola.get());
    ASSERT_NE(modal, nullptr);
    auto tiles = modal->tiles();
    // The consolidated tile comes first and the two groups follow, so tiles[1] is Cocina and
    // tiles[2] is Barra.
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0]->titulo(), QStringLiteral("Total Consolidado"));
    EXPECT_TRUE(tiles[0]->seleccionado());
    EXPECT_EQ(tiles[2]->titulo(), QStringLiteral("Barra"));
    EXPECT_EQ(tiles[2]->balance(), QStringLiteral("$0.01"));
    EXPECT_TRUE(tiles[2]->metodos().contains(QStringLiteral("Transf.: $60.00")))
        << tiles[2]->metodos().join(u'|').toStdString();
    // A method with no movements is listed with $0.00 and not left out.
    EXPECT_TRUE(tiles[2]->metodos().contains(QStringLiteral("Tarjeta: $0.00")));
    EXPECT_FALSE(tiles[0]->metodos().contains(QStringLiteral("Transf.: $60.00")))
        << "the consolidated tile ignores transfers";
    test::saveScreenshot(*consola, QStringLiteral("erp_selector_dialogo"));
    esperarGuardiaDialogo();
    int avisosCambio = 0;
    QObject::connect(erp.get(), &ErpProvider::changed, [&] { ++avisosCambio; });
    clicEn(tiles[1]);
    ASSERT_TRUE(waitUntil([&] { return visibleEn<ModalSelectorGrupo>(consola.get()) == nullptr; }, 5s));
    EXPECT_EQ(erp->estado().idGrupo(), QStringLiteral("g1"));
    EXPECT_EQ(titulo->nombre(), QStringLiteral("Cocina"));
    EXPECT_EQ(titulo->balance(), QStringLiteral("$1,250.10"));
    EXPECT_EQ(dashboard()->contenido(0)->lineaContexto()->text(), QStringLiteral("Cuenta: Cocina"));

    // The tile already selected closes the selector without a change.
    const int antes = avisosCambio;
    clicEn(titulo);
    modal = visibleEn<ModalSelectorGrupo>(consola.get());
    ASSERT_NE(modal, nullptr);
    esperarGuardiaDialogo();
    clicEn(modal->tiles()[1]);
    ASSERT_TRUE(waitUntil([&] { return visibleEn<ModalSelectorGrupo>(consola.get()) == nullptr; }, 5s));
    EXPECT_EQ(avisosCambio, antes);

    // The selected group removed on another terminal: "Total" with 0, and no tile selected.
    libro->grupos.erase(libro->grupos.begin());
    erp->seleccionarGrupo(QStringLiteral("g1"));
    auto carga = erp->cargarDatos(QStringLiteral("n1"), true);
    ASSERT_TRUE(waitUntil([&] { return carga.isFinished(); }, 10s));
    // These checks concern a selection that outlives its group. If the reload drops the id there
    // is no stale selection to look at, and the block is passed over.
    if (erp->estado().idGrupo() == QStringLiteral("g1")) {
        EXPECT_EQ(titulo->nombre(), QStringLiteral("Total"));
        EXPECT_EQ(titulo->balance(), QStringLiteral("$0.00"));
        clicEn(titulo);
        modal = visibleEn<ModalSelectorGrupo>(consola.get());
        ASSERT_NE(modal, nullptr);
        for (TileGrupo* t : modal->tiles()) {
            EXPECT_FALSE(t->seleccionado()) << t->titulo().toStdString();
        }
        BottomSheet::of(modal)->finish();
    }

    // "Administrar Cuentas y Grupos" closes the selector and opens the groups screen.
    ASSERT_TRUE(waitUntil([&] { return visibleEn<ModalSelectorGrupo>(consola.get()) == nullptr; }, 5s));
    clicEn(titulo);
    modal = visibleEn<ModalSelectorGrupo>(consola.get());
    ASSERT_NE(modal, nullptr);
    esperarGuardiaDialogo();
    clicEn(modal->findChild<QPushButton*>(QStringLiteral("administrarGrupos")));
    // Waited for because the groups screen may open after the selector has finished closing.
    ASSERT_TRUE(waitUntil([&] { return consola->entradaActual() == EntradaConsola::cuentas; }, 5s));
    EXPECT_EQ(visibleEn<ModalSelectorGrupo>(consola.get()), nullptr);
}

TEST_F(ConsolaTest, SelectorIsASheetBelow750AndADialogFrom750) {
    datosDemo();
    // The two widths on either side of the limit: 749 must give the sheet and 750 the dialog.
    for (const int ancho : {749, 750}) {
        arrancar(ancho);
        clicEn(dashboard()->titulo());
        auto* modal = visibleEn<ModalSelectorGrupo>(consola.get());
        ASSERT_NE(modal, nullptr);
        BottomSheet* hoja = BottomSheet::of(modal);
        // Tells the forms apart by geometry. QRect's bottom is the last row inside, so a sheet
        // resting on the edge of an 800 high console ends at 799 and fails the test for less than
        // 799; a dialog ends higher and is at most 480 wide.
        const bool dialogo =
            hoja->panel()->width() <= 480 && hoja->panel()->geometry().bottom() < consola->height() - 1;
        EXPECT_EQ(dialogo, ancho >= 750) << ancho;
        // From 750 the body is capped at 720. Below that it keeps QWIDGETSIZE_MAX, Qt's value for
        // no maximum.
        EXPECT_EQ(dashboard()->cuerpo()->maximumWidth(), ancho >= 750 ? 720 : QWIDGETSIZE_MAX);
        test::saveScreenshot(*consola,
                             ancho >= 750 ? QStringLiteral("erp_selector_750") : QStringLiteral("erp_selector_hoja"));
        hoja->finish();
        ASSERT_TRUE(waitUntil([&] { return visibleEn<ModalSelectorGrupo>(consola.get()) == nullptr; }, 5s));
        // Removes this screen before the next round builds another with its own provider.
        consola.reset();
    }
    libro->grupos.clear();
    arrancar();
    clicEn(dashboard()->titulo());
    auto* modal = visibleEn<ModalSelectorGrupo>(consola.get());
    ASSERT_NE(modal, nullptr);
    // Without groups the consolidated tile is still offered, next to the text that explains the
    // empty list.
    EXPECT_EQ(modal->tiles().size(), 1u);
    ASSERT_NE(modal->findChild<QLabel*>(QStringLiteral("sinGrupos")), nullptr);
    EXPECT_EQ(modal->findChild<QLabel*>(QStringLiteral("sinGrupos"))->text(),
              QStringLiteral("No tienes unidades configuradas todavía."));
}

} // namespace
} // namespace korvel::ui::erp

namespace korvel::ui::erp {
namespace {

// A new first entry taken into figures already worked out gives what working them out again gives.
TEST(ErpEstadoAlFrente, TheKeptFiguresMatchAFreshCount) {
    // The fixed date puts 10 March inside the current month and 1 February outside it, which the
    // cases below depend on.
    core::ScopedFixedClock reloj(QDateTime(QDate(2026, 3, 11), QTime(10, 0)));
    const std::vector<ErpCategoria> categorias = {
        categoria(QStringLiteral("c-renta"), QStringLiteral("Renta"), QStringLiteral("gasto"),
                  QStringLiteral("#EC4899")),
        categoria(QStringLiteral("c-insumos"), QStringLiteral("Insumos"), QStringLiteral("gasto"),
                  QStringLiteral("#F59E0B")),
        categoria(QStringLiteral("c-gas"), QStringLiteral("Gas"), QStringLiteral("gasto"), QStringLiteral("#F59E0B"),
                  QStringLiteral("c-insumos")),
        categoria(QStringLiteral("c-ventas"), QStringLiteral("Ventas"), QStringLiteral("ingreso"),
                  QStringLiteral("#10B981")),
    };
    const QDateTime dia(QDate(2026, 3, 10), QTime(9, 30));
    auto salida = entrada(QStringLiteral("gasto"), 0.01, QStringLiteral("c-renta"), dia.addSecs(10));
    salida.conceptoAgrupacion = QStringLiteral("Hielo");
    const std::vector<ErpTransaccion> base = {
        entrada(QStringLiteral("gasto"), 200.00, QStringLiteral("c-renta"), dia),
        entrada(QStringLiteral("gasto"), 10.50, QStringLiteral("c-gas"), dia.addSecs(-60), QStringLiteral("g2")),
        entrada(QStringLiteral("ingreso"), 500.00, QStringLiteral("c-ventas"), dia.addSecs(-120)),
        salida,
    };
    // Has no category and spells the concept in lower case, to check that the insertion finds the
    // existing "Hielo" group as a full count does.
    auto hielo = entrada(QStringLiteral("gasto"), 0.02, std::nullopt, dia.addSecs(30));
    hielo.conceptoAgrupacion = QStringLiteral("hielo");
    // Each entry takes a different path through the update: a subcategory, an unknown category, an
    // income, an expense of another month, one of another group, a transfer that is neither income
    // nor expense, and a known concept.
    const ErpTransaccion nuevas[] = {
        entrada(QStringLiteral("gasto"), 10.50, QStringLiteral("c-gas"), dia.addSecs(60)), // key moves to the front
        entrada(QStringLiteral("gasto"), 0.01, QStringLiteral("c-nueva"), dia.addSecs(60)),
        entrada(QStringLiteral("ingreso"), 99.99, QStringLiteral("c-ventas"), dia.addSecs(60)),
        entrada(QStringLiteral("gasto"), 5.00, QStringLiteral("c-renta"), QDateTime(QDate(2026, 2, 1), QTime(9, 0))),
        entrada(QStringLiteral("gasto"), 7.25, QStringLiteral("c-renta"), dia.addSecs(60), QStringLiteral("g2")),
        entrada(QStringLiteral("transferencia"), 3.00, std::nullopt, dia.addSecs(60)),
        hielo,
    };
    // Seven entries under two selections make 14 cases. With g1 selected, the entries of g2 test
    // that the update applies the same group filter as a full count.
    for (const std::optional<QString>& grupo : {std::optional<QString>(), std::optional(QStringLiteral("g1"))}) {
        for (const auto& nueva : nuevas) {
            ErpEstado kept;
            kept.setDatos({}, categorias, base);
            // The selection comes before the two reads that follow, and those come before the
            // insertion. They make the state work out its figures first; without them both sides
            // would count from nothing and the comparison would prove little.
            kept.seleccionarGrupo(grupo);
            (void)kept.totalGastosPeriodo();
            (void)kept.salidasCajaAgrupadasPorConcepto();
            kept.insertarTransaccionAlFrente(nueva);
            std::vector<ErpTransaccion> lista = base;
            // The reference list has the same entry at the front, so order as well as amounts can
            // be compared.
            lista.insert(lista.begin(), nueva);
            ErpEstado fresco;
            fresco.setDatos({}, categorias, lista);
            fresco.seleccionarGrupo(grupo);
            const std::string caso = nueva.idTransaccion.toStdString() + (grupo ? " g1" : " todos");
            // Amounts are compared exactly, with no tolerance: updating and counting again must
            // not differ even by a rounding error.
            EXPECT_EQ(kept.totalGastosPeriodo(), fresco.totalGastosPeriodo()) << caso;
            EXPECT_EQ(kept.totalIngresosPeriodo(), fresco.totalIngresosPeriodo()) << caso;
            EXPECT_EQ(kept.balanceNetoPeriodo(), fresco.balanceNetoPeriodo()) << caso;
            EXPECT_EQ(kept.montosPorCategoriaGastos(), fresco.montosPorCategoriaGastos()) << caso;
            EXPECT_EQ(kept.montosPorCategoriaIngresos(), fresco.montosPorCategoriaIngresos()) << caso;
            EXPECT_EQ(kept.transaccionesFiltradas().size(), fresco.transaccionesFiltradas().size()) << caso;
            // The sizes must agree before the loop, which indexes both lists with the same i.
            ASSERT_EQ(kept.transaccionesGastos().size(), fresco.transaccionesGastos().size()) << caso;
            for (size_t i = 0; i < kept.transaccionesGastos().size(); ++i) {
                EXPECT_EQ(kept.transaccionesGastos()[i].idTransaccion, fresco.transaccionesGastos()[i].idTransaccion);
            }
            EXPECT_EQ(kept.transaccionesIngresos().size(), fresco.transaccionesIngresos().size()) << caso;
            const auto& a = kept.salidasCajaAgrupadasPorConcepto();
            const auto& b = fresco.salidasCajaAgrupadasPorConcepto();
            ASSERT_EQ(a.size(), b.size()) << caso;
            for (size_t i = 0; i < a.size(); ++i) {
                // Compared by position, so the groups must also come in the same order in both
                // states.
                EXPECT_EQ(a[i].cantidad, b[i].cantidad) << caso;
                EXPECT_EQ(a[i].total, b[i].total) << caso;
            }
        }
    }
}

} // namespace
} // namespace korvel::ui::erp

#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/active_empleado_provider.h"

#include <QTemporaryDir>

namespace korvel::ui::erp {
namespace {

// Leaving ERP mode renews the operator token without ERP scope; when that renewal fails the token goes.
TEST(SalidaDeLaConsola, ARenewalThatFailsDropsTheErpToken) {
    // Keeps the preferences out of the user's own settings. Declared first, so the directory is
    // removed after the provider that uses it is gone.
    QTemporaryDir dir;
    ActiveEmpleadoProvider::Dependencias deps;
    deps.preferences = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
    // These flags and counters are shared and atomic because a renewal may run on another thread.
    // The callbacks hold their own references, so the values stay alive for a call that ends late.
    auto tokenErp = std::make_shared<std::atomic<bool>>(true);
    auto renueva = std::make_shared<std::atomic<bool>>(false);
    auto limpiezas = std::make_shared<std::atomic<int>>(0);
    auto renovaciones = std::make_shared<std::atomic<int>>(0);
    deps.sesion.tokenEsErp = [tokenErp] { return tokenErp->load(); };
    // Stands for the renewal. It succeeds or fails as renueva says; success also turns the token
    // into one without ERP scope, while failure leaves the ERP token as it was.
    deps.sesion.refresh = [tokenErp, renueva, renovaciones](const std::optional<QString>&, std::optional<bool> esErp) {
        ++*renovaciones;
        // The scope must be given and be false; an empty optional would not be equal to false.
        EXPECT_EQ(esErp, false);
        if (*renueva) {
            *tokenErp = false;
        }
        return renueva->load();
    };
    deps.sesion.clearOperador = [tokenErp, limpiezas] {
        ++*limpiezas;
        *tokenErp = false;
    };
    ActiveEmpleadoProvider operador(deps);
    // Enters the mode first so that there is one to leave; leaving it is what starts the renewal.
    operador.setModoErp(true);
    operador.setModoErp(false);
    // The renewal fails in this round, so the provider must fall back on clearing the operator's
    // token.
    ASSERT_TRUE(waitUntil([&] { return *limpiezas == 1; }, 5s));
    EXPECT_FALSE(*tokenErp);

    *tokenErp = true;
    *renueva = true;
    operador.setModoErp(true);
    operador.setModoErp(false);
    // Waits for both conditions, because the counter goes up before the token flag changes.
    ASSERT_TRUE(waitUntil([&] { return *renovaciones == 2 && !*tokenErp; }, 5s));
    // Gives a mistaken clearing time to happen, so that the count read next means something.
    QTest::qWait(20);
    EXPECT_EQ(*limpiezas, 1) << "a renewed token stays";

    // Without an ERP token nothing is renewed.
    operador.setModoErp(true);
    // The renewal before left a token without ERP scope, so leaving the mode has nothing to renew
    // and the count stays at 2.
    operador.setModoErp(false);
    QTest::qWait(20);
    EXPECT_EQ(*renovaciones, 2);
}

} // namespace
} // namespace korvel::ui::erp
