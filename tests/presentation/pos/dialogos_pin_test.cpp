/*
 * Types and clicks through the two PIN dialogs in a shown window and checks what the future of
 * each one delivers. The fixture gives a dialog callbacks that read its own fields, so a test
 * scripts the backend, the operator, the staff and the business by setting those fields before it
 * types. The PIN check runs off the test's thread, which is why outcomes are awaited and why a
 * check can be held on a semaphore while the test goes on typing. A dialog is reached through the
 * visible sheet that carries it, so one left open has to be finished before the next of its type
 * is looked up.
 */
#include "app/core/services/pin_hash_helper.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pos/dialogs/dialogos_pin.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace korvel::ui {
namespace {

using domain::Empleado;
using domain::UserRole;

const QString kNegocio = QStringLiteral("neg-1");

// The verifier is computed from the PIN and kNegocio together, so a test that expects an offline
// match must have the dialog try that same business. With `acceso` false the PIN still fits and
// only the access flag stands against the employee.
Empleado empleado(const QString& id, const QString& nombre, UserRole rol, const QString& pin, bool acceso = true) {
    Empleado e;
    e.id = id;
    e.nombre = nombre;
    e.rol = rol;
    e.estadoAcceso = acceso;
    e.offlinePinVerifier = core::PinHashHelper::computeOfflineVerifier(pin, kNegocio.toUtf8(), 100);
    return e;
}

// The backend stand-in of the dialogs: answers what the test scripts, optionally held until released.
class PinDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
        // The sink is shared by the whole process; the one it replaces is kept so that TearDown
        // can put it back.
        _sink = Haptics::setSink([this](Haptics::Kind k) { haptics.push_back(k); });
        ventana.resize(900, 760);
        // The window has to be shown: the tests ask for keyboard focus and look only at visible
        // sheets.
        ventana.show();
    }
    void TearDown() override {
        // More permits than any test needs, so a check still held when a failed ASSERT leaves the
        // test early can run to its end.
        liberar.release(100);
        Haptics::setSink(_sink);
    }

    // The callbacks capture the fixture and read its fields when they are called, not when the
    // dialog is made, so a change made after opening still counts.
    FuentesAutorizacion fuentes() {
        FuentesAutorizacion f;
        f.verificarPin = [this](const QString& negocio, const QString& pin) {
            // Counted before the wait, so a second check would show in the count even while it is
            // held.
            ++llamadas;
            // The wait comes before the lock is taken; holding the mutex here would block
            // numAlertas() for as long as the check is held.
            if (retener) {
                liberar.acquire();
            }
            {
                std::lock_guard lock(_m);
                // Business and PIN are kept as one text, such as "neg-1/123456", which shows which
                // business was tried and in what order.
                pines << negocio + QLatin1Char('/') + pin;
            }
            if (falla == 1) {
                throw domain::EmpleadoFueraDeTurnoException(QStringLiteral("No está en turno"));
            }
            if (falla == 2) {
                throw std::runtime_error("respuesta inválida");
            }
            return respuesta;
        };
        // May be called from another thread than the one that counts, hence the lock shared with
        // numAlertas().
        f.emitirAlerta = [this](const domain::AlertaAdminInformativa& a) {
            std::lock_guard lock(_m);
            alertas.push_back(a);
        };
        f.operadorActivo = [this] { return operador; };
        f.personal = [this] { return personal; };
        f.idNegocioActivo = [this] { return negocioActivo; };
        f.idNegocioPerfil = [this] { return negocioPerfil; };
        return f;
    }

    // Takes the lock on each call, so it can be polled by waitUntil while alerts are still
    // arriving.
    std::size_t numAlertas() {
        std::lock_guard lock(_m);
        return alertas.size();
    }

    QWidget ventana;
    // Refused unless a test scripts something else, so no dialog gets an approval by default.
    VerificacionPin respuesta = VerificacionPin::rechazado();
    // 0 gives `respuesta`, 1 throws the off-shift error of the domain, 2 throws a plain runtime
    // error.
    int falla = 0;
    // While true, each check uses up one permit of `liberar` before it answers.
    bool retener = false;
    QSemaphore liberar;
    // Atomic because the checking thread raises it while the test reads it.
    std::atomic<int> llamadas{0};
    QStringList pines;
    std::vector<domain::AlertaAdminInformativa> alertas;
    std::optional<Empleado> operador;
    std::vector<Empleado> personal;
    // The two businesses differ, so a recorded PIN tells which of them the dialog asked first.
    std::optional<QString> negocioActivo = kNegocio;
    std::optional<QString> negocioPerfil = QStringLiteral("neg-perfil");
    std::vector<Haptics::Kind> haptics;

private:
    std::mutex _m;
    Haptics::Sink _sink;
};

// Finds the first visible sheet whose content is a `Dialogo`, or null. The visibility test passes
// over a sheet that was already closed but may still be a child of the window, as happens when a
// loop opens one dialog after another.
template <typename Dialogo>
Dialogo* abierto(QWidget& ventana) {
    for (auto* hoja : ventana.findChildren<BottomSheet*>()) {
        if (auto* d = qobject_cast<Dialogo*>(hoja->content()); d != nullptr && hoja->isVisible()) {
            return d;
        }
    }
    return nullptr;
}

// The request shared by the admin tests. Its type, folio and amount must come back in the alert,
// and its last text is the reason the dialog proposes.
SolicitudAutorizacion cancelacion() {
    return {QStringLiteral("parcial"),
            QStringLiteral("Eliminar productos del pedido"),
            185.5,
            QStringLiteral("A-102"),
            {QStringLiteral("2x Tacos al pastor"), QStringLiteral("1x Agua de jamaica")},
            QStringLiteral("Cliente se arrepintió")};
}

TEST_F(PinDialogs, AdminDialogRefusesShortPinsTakesSixDigitsAndFocusesThePin) {
    auto futuro = DialogoAutorizacionAdmin::mostrar(&ventana, fuentes(), cancelacion());
    auto* d = abierto<DialogoAutorizacionAdmin>(ventana);
    ASSERT_NE(d, nullptr);
    // Focus arrives through the event loop, so it is awaited rather than read right after opening.
    ASSERT_TRUE(test::waitUntil([&] { return d->campoPin()->hasFocus(); }));
    EXPECT_EQ(d->campoMotivo()->toPlainText(), QString::fromUtf8("Cliente se arrepintió"));
    QTest::keyClicks(d->campoPin(), QStringLiteral("12a3"));
    EXPECT_EQ(d->campoPin()->text(), "123"); // letters refused
    // Three digits are in the field at this point: Enter must answer with the error and leave the
    // backend alone.
    QTest::keyClick(d->campoPin(), Qt::Key_Return);
    EXPECT_EQ(d->error(), QString::fromUtf8("Ingresa tu PIN de 6 dígitos."));
    QTest::keyClicks(d->campoPin(), QStringLiteral("4567"));
    EXPECT_EQ(d->campoPin()->text(), "123456"); // no seventh digit
    // Neither the short PIN nor the sixth digit started a check: this dialog waits for Enter or
    // its button, unlike the cashier's.
    EXPECT_EQ(llamadas.load(), 0);
    test::saveScreenshot(ventana, QStringLiteral("pin_autorizacion_admin"));
    // A click outside does not close it; the close button answers nothing.
    QTest::mouseClick(BottomSheet::of(d), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(futuro.isFinished());
    QTest::mouseClick(d->botonCerrar(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return futuro.isFinished(); }));
    // A finished future holding no value is how a dismissed dialog answers.
    EXPECT_FALSE(futuro.result().has_value());
}

// Online the backend decides, and the approver is the PIN's owner; the stored verifier speaks only when the
// backend cannot be reached, and only for staff who may authorise.
TEST_F(PinDialogs, AdminDialogApproverByBackendAnswer) {
    // Each case types 123456. In the three refused ones the operator owns that very PIN, so only
    // the backend's refusal, the waiter's role or the closed access can explain the result. In the
    // first the operator's PIN is 111111, so the approver cannot have come from the stored
    // verifier.
    const struct {
        const char* caso;
        VerificacionPin respuesta;
        std::optional<Empleado> operador;
        std::optional<QString> idAprobador;
        const char* error;
    } casos[] = {
        {"en línea: el dueño del PIN", VerificacionPin::autorizado("Gerente Luis", "emp-luis"),
         empleado("emp-mesero", "Mesero", UserRole::mesero, "111111"), QStringLiteral("emp-luis"), nullptr},
        {"rechazado aunque el verificador local coincida", VerificacionPin::rechazado(),
         empleado("emp-caja", "Caja", UserRole::cajero, "123456"), std::nullopt,
         "PIN incorrecto. Ingresa tu PIN de 6 dígitos."},
        {"sin conexión: el operador cajero", VerificacionPin::sinConexion(),
         empleado("emp-caja", "Caja", UserRole::cajero, "123456"), QStringLiteral("emp-caja"), nullptr},
        {"sin conexión: un mesero no autoriza", VerificacionPin::sinConexion(),
         empleado("emp-mesero", "Mesero", UserRole::mesero, "123456"), std::nullopt,
         "PIN incorrecto. Ingresa tu PIN de 6 dígitos."},
        {"sin conexión: acceso desactivado", VerificacionPin::sinConexion(),
         empleado("emp-caja", "Caja", UserRole::cajero, "123456", false), std::nullopt,
         "PIN incorrecto. Ingresa tu PIN de 6 dígitos."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        respuesta = c.respuesta;
        operador = c.operador;
        // Emptied for each case, so that the last pulse read below belongs to this check and not
        // to the one before.
        haptics.clear();
        auto futuro = DialogoAutorizacionAdmin::mostrar(&ventana, fuentes(), cancelacion());
        auto* d = abierto<DialogoAutorizacionAdmin>(ventana);
        ASSERT_NE(d, nullptr);
        d->campoMotivo()->clear(); // an emptied reason falls back to the proposed one
        QTest::keyClicks(d->campoPin(), QStringLiteral("123456"));
        QTest::keyClick(d->campoPin(), Qt::Key_Return);
        if (c.idAprobador) {
            ASSERT_TRUE(test::waitUntil([&] { return futuro.isFinished(); }));
            ASSERT_TRUE(futuro.result().has_value());
            EXPECT_EQ(futuro.result()->idAutorizador, *c.idAprobador);
            EXPECT_EQ(futuro.result()->motivo, QString::fromUtf8("Cliente se arrepintió"));
            EXPECT_EQ(haptics.back(), Haptics::Kind::medium);
        } else {
            // verificando() is also false before a check begins, so the error text is needed to
            // know that the check has ended.
            ASSERT_TRUE(test::waitUntil([&] { return !d->verificando() && !d->error().isEmpty(); }));
            EXPECT_EQ(d->error(), QString::fromUtf8(c.error));
            EXPECT_EQ(haptics.back(), Haptics::Kind::heavy);
            // A refusal leaves the dialog open; it is closed here so that abierto() finds the next
            // one instead.
            BottomSheet::of(d)->finish();
        }
    }
    // Five cases but two alerts: only the two approvals raise one. They may arrive after the
    // future has finished, so the count is awaited. The first carries the approver named by the
    // backend, not the waiter who was operating.
    ASSERT_TRUE(test::waitUntil([&] { return numAlertas() == 2; }));
    EXPECT_EQ(alertas[0].idCajero, "emp-luis");
    EXPECT_EQ(alertas[0].nombreCajero, "Gerente Luis");
    EXPECT_EQ(alertas[0].tipo, "parcial");
    EXPECT_EQ(alertas[0].folio, QStringLiteral("A-102"));
    EXPECT_DOUBLE_EQ(alertas[0].monto, 185.5);
    EXPECT_TRUE(pines.contains(kNegocio + "/123456")); // the active business first
}

TEST_F(PinDialogs, AdminDialogFailuresAndRepeatedEnter) {
    const struct {
        int falla;
        const char* error;
    } fallas[] = {{1, "Tu acceso está bloqueado o fuera de horario de turno."},
                  {2, "Error de validación: respuesta inválida"}};
    for (const auto& f : fallas) {
        falla = f.falla;
        // This operator's stored verifier fits the typed PIN, yet both errors are shown: an
        // exception is not taken for a lost connection and opens no offline way.
        operador = empleado("emp-caja", "Caja", UserRole::cajero, "123456");
        auto futuro = DialogoAutorizacionAdmin::mostrar(&ventana, fuentes(), cancelacion());
        auto* d = abierto<DialogoAutorizacionAdmin>(ventana);
        QTest::keyClicks(d->campoPin(), QStringLiteral("123456"));
        QTest::mouseClick(d->botonAutorizar(), Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil([&] { return !d->verificando(); }));
        EXPECT_EQ(d->error(), QString::fromUtf8(f.error));
        EXPECT_FALSE(futuro.isFinished()); // it can be typed again
        BottomSheet::of(d)->finish();
    }
    // Enter hit again and again during one check: one check, one alert.
    falla = 0;
    // With the check held, the later presses of Enter are sure to land while it is in progress.
    retener = true;
    respuesta = VerificacionPin::autorizado("Luis", "emp-luis");
    // The failures above went through the same counter.
    llamadas = 0;
    auto futuro = DialogoAutorizacionAdmin::mostrar(&ventana, fuentes(), cancelacion());
    auto* d = abierto<DialogoAutorizacionAdmin>(ventana);
    QTest::keyClicks(d->campoPin(), QStringLiteral("654321"));
    // The first Enter starts the check; the other four must find it running and do nothing.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(d->campoPin(), Qt::Key_Return);
    }
    EXPECT_TRUE(d->verificando());
    EXPECT_FALSE(d->botonAutorizar()->isEnabled());
    // One permit lets exactly one check through. A second would already have been counted before
    // its wait, so the count of 1 below would fail.
    liberar.release();
    ASSERT_TRUE(test::waitUntil([&] { return futuro.isFinished(); }));
    ASSERT_TRUE(test::waitUntil([&] { return numAlertas() == 1; }));
    EXPECT_EQ(llamadas.load(), 1);
    // No business at all: six digits and Enter do nothing visible.
    negocioActivo.reset();
    negocioPerfil.reset();
    // Holding is switched off so that a check started by mistake would finish and be noticed
    // instead of waiting.
    retener = false;
    auto otro = DialogoAutorizacionAdmin::mostrar(&ventana, fuentes(), cancelacion());
    d = abierto<DialogoAutorizacionAdmin>(ventana);
    QTest::keyClicks(d->campoPin(), QStringLiteral("654321"));
    QTest::keyClick(d->campoPin(), Qt::Key_Return);
    // Nothing is expected to happen, so there is no condition to await; a short pause gives a
    // wrong check time to show itself.
    QTest::qWait(50);
    EXPECT_FALSE(d->verificando());
    EXPECT_EQ(d->error(), "");
    EXPECT_EQ(llamadas.load(), 1);
    QTest::keyClick(d->campoPin(), Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return otro.isFinished(); }));
    EXPECT_FALSE(otro.result().has_value());
}

TEST_F(PinDialogs, CashierPinStartsOnTheSixthDigitAndFallsBackToStaffOffline) {
    respuesta = VerificacionPin::sinConexion();
    // The verifiers were made for kNegocio, which is the profile's business in this test. The
    // active one differs, so the offline matches and the order of the attempts both show that the
    // profile is asked first.
    negocioActivo = QStringLiteral("neg-activo");
    negocioPerfil = kNegocio;
    operador = empleado("emp-op", "Operador", UserRole::cajero, "111111");
    // One member for each outcome: a cook with a fitting PIN but the wrong role, a cashier without
    // access, and a cashier who may confirm. The operator is not in this list, so 111111 can only
    // be matched through `operador`.
    personal = {empleado("emp-cocina", "Cocinero", UserRole::cocinero, "222222"),
                empleado("emp-baja", "De baja", UserRole::cajero, "333333", false),
                empleado("emp-ana", "Ana", UserRole::cajero, "444444")};
    const struct {
        const char* pin;
        std::optional<QString> id;
    } casos[] = {{"111111", QStringLiteral("emp-op")},
                 {"444444", QStringLiteral("emp-ana")},
                 {"222222", std::nullopt},
                 {"333333", std::nullopt}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pin);
        auto futuro = DialogoConfirmarPinCajero::mostrar(&ventana, fuentes(), QStringLiteral("Vale de $200 · Ana"),
                                                         QStringLiteral("Confirma con tu PIN para entregar el vale."),
                                                         QStringLiteral("Confirmar entrega"));
        auto* d = abierto<DialogoConfirmarPinCajero>(ventana);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(test::waitUntil([&] { return d->campoPin()->hasFocus(); }));
        QTest::keyClicks(d->campoPin(), QString::fromUtf8(c.pin)); // the sixth digit starts the check
        if (c.id) {
            ASSERT_TRUE(test::waitUntil([&] { return futuro.isFinished(); }));
            ASSERT_TRUE(futuro.result().has_value());
            EXPECT_EQ(futuro.result()->idEmpleado, *c.id);
        } else {
            // As with the admin dialog, the error tells a finished check from one that has not
            // begun.
            ASSERT_TRUE(test::waitUntil([&] { return !d->verificando() && !d->error().isEmpty(); }));
            EXPECT_EQ(d->error(), QString::fromUtf8("PIN incorrecto. Verifica tu PIN de cajero (6 dígitos)."));
            if (QString::fromUtf8(c.pin) == "333333") {
                test::saveScreenshot(ventana, QStringLiteral("pin_cajero_error"));
            }
            // Typing again clears the error and a refused PIN may be retried.
            QTest::keyClick(d->campoPin(), Qt::Key_Backspace);
            EXPECT_EQ(d->error(), "");
            QTest::mouseClick(d->botonCancelar(), Qt::LeftButton);
            ASSERT_TRUE(test::waitUntil([&] { return futuro.isFinished(); }));
            EXPECT_FALSE(futuro.result().has_value());
        }
    }
    EXPECT_TRUE(pines.first().startsWith(kNegocio + "/")); // the profile's business first here
}

TEST_F(PinDialogs, CashierPinCannotBeCancelledWhileChecking) {
    // Keeps the check open while Escape, Enter and the cancel button are tried.
    retener = true;
    // The padded name must come out trimmed: "  Ana  " becomes "Ana" in the result.
    respuesta = VerificacionPin::autorizado("  Ana  ", "emp-ana");
    auto futuro =
        DialogoConfirmarPinCajero::mostrar(&ventana, fuentes(), {}, QStringLiteral("Confirma"), QStringLiteral("PIN"));
    auto* d = abierto<DialogoConfirmarPinCajero>(ventana);
    QTest::keyClicks(d->campoPin(), QStringLiteral("555555"));
    EXPECT_TRUE(d->verificando());
    EXPECT_FALSE(d->botonCancelar()->isEnabled());
    QTest::keyClick(d->campoPin(), Qt::Key_Escape);
    QTest::keyClick(d->campoPin(), Qt::Key_Return);
    // Read before the permit is given, so only the Escape above could have finished the future.
    EXPECT_FALSE(futuro.isFinished());
    liberar.release();
    ASSERT_TRUE(test::waitUntil([&] { return futuro.isFinished(); }));
    ASSERT_TRUE(futuro.result().has_value());
    EXPECT_EQ(futuro.result()->nombreEmpleado, "Ana");
    EXPECT_EQ(futuro.result()->idEmpleado, "emp-ana");
    // The Enter pressed during the check did not start another.
    EXPECT_EQ(llamadas.load(), 1);
    // Off shift: no offline attempt follows.
    retener = false;
    falla = 1;
    // The PIN fits this cashier's stored verifier, so an offline attempt would have confirmed it;
    // the error shows that none was made.
    operador = empleado("emp-op", "Operador", UserRole::cajero, "555555");
    auto otro =
        DialogoConfirmarPinCajero::mostrar(&ventana, fuentes(), {}, QStringLiteral("Confirma"), QStringLiteral("PIN"));
    d = abierto<DialogoConfirmarPinCajero>(ventana);
    QTest::keyClicks(d->campoPin(), QStringLiteral("555555"));
    ASSERT_TRUE(test::waitUntil([&] { return !d->verificando() && !d->error().isEmpty(); }));
    EXPECT_EQ(d->error(), QString::fromUtf8("Tu acceso está bloqueado o fuera de horario de turno."));
    EXPECT_FALSE(otro.isFinished());
    BottomSheet::of(d)->finish();
}

} // namespace
} // namespace korvel::ui
