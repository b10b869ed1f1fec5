// The PIN set-up's rules apart from the screen: the message for each failed store, and the row it writes.

#include "app/core/errors/korvel_exception.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/network_exception.h"
#include "app/presentation/screens/auth/configurar_pin_screen.h"

#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using domain::UserRole;

// Each row gives the exception, the text that goes with it and the message the user should see. A
// known cause gets a fixed sentence, some errors show their own cleaned-up message, and an unknown
// type gets the general one.
TEST(ConfigurarPinReglasTest, EachFailedStoreHasItsMessage) {
    struct Caso {
        // An exception_ptr keeps the thrown type, so one table can mix backend, network,
        // application and standard exceptions.
        std::exception_ptr fallo;
        QString texto;
        QString esperado;
    };
    const auto backend = [](const char* code, const char* message) {
        return std::make_exception_ptr(
            platform::BackendException(QString::fromLatin1(code), QString::fromUtf8(message), {}, {}, 400));
    };
    // A connection failure reads the same whether it comes as a network timeout or as a backend
    // exception with the "Sin conexión" text. The 42501 message loses its outer spaces, the
    // application error loses its "Exception: " prefix, and "boom" is never shown.
    const std::vector<Caso> casos = {
        {backend("P0001", "PIN_DUPLICADO: otro empleado ya usa ese PIN"),
         u"PIN_DUPLICADO: otro empleado ya usa ese PIN"_s,
         u"Ese PIN ya está en uso en el negocio. Elige otro PIN de 6 dígitos."_s},
        {std::make_exception_ptr(platform::NetworkException(platform::NetworkException::Kind::Timeout, u"curl 28"_s)),
         u"curl 28"_s, u"Problema de conexión temporal. Intenta de nuevo."_s},
        {backend("", "Sin conexión con el servidor"), u"Sin conexión con el servidor"_s,
         u"Problema de conexión temporal. Intenta de nuevo."_s},
        {backend("42501", "  Solo los dispositivos del negocio pueden ver a su personal "), u""_s,
         u"Solo los dispositivos del negocio pueden ver a su personal"_s},
        {std::make_exception_ptr(core::KorvelException(u"Exception: algo falló"_s)), u"Exception: algo falló"_s,
         u"algo falló"_s},
        {std::make_exception_ptr(std::runtime_error("boom")), u"boom"_s,
         u"Error al guardar tu PIN. Por favor reintenta."_s},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(ConfigurarPinScreen::textoDeFallo(caso.fallo, caso.texto), caso.esperado) << caso.texto.toStdString();
    }
}

// Covers both inputs of filaAGuardar: with no stored row the result is built from the profile plus
// defaults, and with a stored row it is that row with the new PIN.
TEST(ConfigurarPinReglasTest, AnExistingRowKeepsEverythingButThePinAndAFleetUserGetsAnAdministratorRow) {
    domain::UserProfile perfil;
    perfil.id = u"u1"_s;
    perfil.nombre = u"Sofía"_s;
    perfil.rol = UserRole::fleetManager;
    const auto nueva = ConfigurarPinScreen::filaAGuardar(std::nullopt, perfil, u"246813"_s);
    // The profile's fleetManager role is not carried into the new row; it becomes admin, with no
    // extra roles.
    EXPECT_EQ(nueva.rol, UserRole::admin);
    EXPECT_TRUE(nueva.roles.empty());
    EXPECT_EQ(nueva.pinAcceso, std::optional(u"246813"_s));
    // Neither the profile nor the caller sets the pay period, working days or retention cap, so
    // these values are the defaults a new row must carry.
    EXPECT_EQ(nueva.periodoPago, u"semanal"_s);
    EXPECT_EQ(nueva.diasLaborales, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_DOUBLE_EQ(nueva.topeRetencion, 50);

    // The stored name and role differ from the profile's on purpose: "Sofi" against "Sofía",
    // cashier against fleet manager. If the profile were to overwrite the row, the checks below
    // would fail.
    domain::Empleado guardada;
    guardada.id = u"u1"_s;
    guardada.nombre = u"Sofi"_s;
    guardada.rol = UserRole::cajero;
    guardada.sueldoBase = 3200;
    guardada.horaInicio = u"07:00"_s;
    guardada.huellaTemplate = u"huella"_s;
    const auto copia = ConfigurarPinScreen::filaAGuardar(guardada, perfil, u"246813"_s);
    EXPECT_EQ(copia.rol, UserRole::cajero);
    EXPECT_EQ(copia.nombre, u"Sofi"_s);
    EXPECT_DOUBLE_EQ(copia.sueldoBase, 3200);
    EXPECT_EQ(copia.horaInicio, std::optional(u"07:00"_s));
    EXPECT_EQ(copia.huellaTemplate, std::optional(u"huella"_s));
    EXPECT_EQ(copia.pinAcceso, std::optional(u"246813"_s));
}

} // namespace
} // namespace korvel::ui
