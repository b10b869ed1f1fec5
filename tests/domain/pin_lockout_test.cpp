/*
 * Drives the PIN lockout rules as pure functions, with the clock passed in as milliseconds. The
 * first test feeds each returned state into the next failure until the session is closed. The
 * others check the countdown shown during a lockout and which failure messages count as a wrong
 * PIN.
 */
#include "app/domain/services/auth/pin_lockout.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using namespace Qt::StringLiterals;

TEST(PinLockout, CountsFailuresIntoGrowingLockoutsAndFinallyASignOut) {
    // The same instant is used for each failure, so the escalation seen here depends on the stored
    // counters and not on time passing.
    constexpr qint64 t0 = 1'750'000'000'000;
    PinLockoutState estado;
    QStringList textos;
    std::vector<int> bloqueos;
    bool cerrada = false;
    int fallos = 0;
    // The increment runs after cerrada is set, so a sign-out on the twentieth pass leaves fallos
    // at 20. The limit of 20 would give the same number without a sign-out, which is why cerrada
    // is asserted separately.
    for (; fallos < 20 && !cerrada; ++fallos) {
        const auto out = registrarIntentoFallido(estado, u"PIN incorrecto."_s, t0);
        estado = out.estado;
        // Only the first four messages are collected, because the fifth failure starts a lockout
        // and has its own notice.
        if (fallos < 4) {
            textos << out.textoError;
        }
        if (out.minutosBloqueo) {
            bloqueos.push_back(*out.minutosBloqueo);
            // A first lockout of 5 minutes ends at t0 + 300,000 ms. The failure counter returns to
            // zero, so the next lockout needs five new failures.
            EXPECT_EQ(estado.bloqueadoHastaMs, t0 + *out.minutosBloqueo * 60'000LL);
            EXPECT_EQ(estado.intentosFallidos, 0);
            EXPECT_EQ(out.avisoBloqueo,
                      u"Límite de 5 intentos alcanzado. Espera %1 minutos para volver a intentar."_s.arg(
                          *out.minutosBloqueo));
        }
        cerrada = out.cerrarSesion;
    }
    EXPECT_EQ(textos,
              (QStringList{u"PIN incorrecto. Te quedan 4 intentos."_s, u"PIN incorrecto. Te quedan 3 intentos."_s,
                           u"PIN incorrecto. Te quedan 2 intentos."_s, u"PIN incorrecto. Te quedan 1 intento."_s}));
    // Failures 5, 10 and 15 lock for 5, 10 and 30 minutes; the fourth group of five signs out and
    // adds no lockout.
    EXPECT_EQ(bloqueos, (std::vector<int>{5, 10, 30}));
    EXPECT_TRUE(cerrada);
    EXPECT_EQ(fallos, 20) << "the 20th counted failure signs the device out";
    EXPECT_EQ(estado.intentosFallidos, 0);
    EXPECT_EQ(estado.nivelPenalizacion, 0);
    EXPECT_EQ(estado.bloqueadoHastaMs, 0) << "all three keys cleared";
}

TEST(PinLockout, RemainingTimeRoundsUpAndFormats) {
    PinLockoutState estado;
    estado.bloqueadoHastaMs = 10'000;
    const struct {
        qint64 ahora;
        int segundos;
        const char16_t* texto;
    } cases[] = {{10'000, 0, u"00:00"}, {11'000, 0, u"00:00"}, {9'999, 1, u"00:01"},
                 {9'000, 1, u"00:01"},  {8'500, 2, u"00:02"},  {-290'000, 300, u"05:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(estado.segundosRestantes(c.ahora), c.segundos) << c.ahora;
        EXPECT_EQ(formatearTiempoBloqueo(c.segundos), QString::fromUtf16(c.texto));
    }
    EXPECT_EQ(formatearTiempoBloqueo(1800), u"30:00"_s);
    EXPECT_EQ(formatearTiempoBloqueo(61), u"01:01"_s);
}

TEST(PinLockout, OnlyWrongPinsAndRefusalsCount) {
    // A missing message is treated as a wrong PIN. With red set, the result is a connection
    // failure.
    const struct {
        std::optional<QString> mensaje;
        bool red;
        PinFailureKind kind;
    } cases[] = {
        {std::nullopt, false, PinFailureKind::counted},
        {u"PIN incorrecto."_s, false, PinFailureKind::counted},
        {u"Demasiados intentos. Intenta más tarde."_s, false, PinFailureKind::counted},
        {u"Acceso suspendido temporalmente por el administrador."_s, false, PinFailureKind::businessState},
        {u"No hay ninguna caja abierta en el negocio. Espera a que se realice la apertura de caja."_s, false,
         PinFailureKind::businessState},
        {u"El negocio cerrado no admite accesos"_s, false, PinFailureKind::businessState},
        {u"Error de conexión con el servidor"_s, false, PinFailureKind::connection},
        {u"Sin conexión con el servidor: Couldn't connect to server"_s, false, PinFailureKind::connection},
        {u"Couldn't resolve host name"_s, true, PinFailureKind::connection},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classifyPinFailure(c.mensaje, c.red).kind, c.kind)
            << c.mensaje.value_or(u"(ninguno)"_s).toStdString();
    }
    EXPECT_EQ(classifyPinFailure(std::nullopt).texto, u"PIN incorrecto."_s);
    EXPECT_TRUE(classifyPinFailure(u"x"_s, true).texto.startsWith(u"Sin conexión a internet y sin credenciales"_s));
}

} // namespace
} // namespace korvel::domain
