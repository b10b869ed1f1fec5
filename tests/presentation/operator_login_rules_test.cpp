// The rules of a PIN login once the employee is known, and the texts of the platform's refusals.

#include "app/presentation/providers/active_empleado_provider.h"

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;
using domain::Empleado;
using domain::UserRole;

// The main role and the list of roles are separate. The waiter who also charges keeps mesero as
// the main role and gets in through cajero in the list, with no register open.
Empleado empleado(UserRole rol, std::vector<UserRole> roles = {}) {
    Empleado e;
    e.id = u"e1"_s;
    e.rol = rol;
    e.roles = std::move(roles);
    return e;
}

// Each row passes an employee, a terminal and a fixed time to the rules and compares the whole
// answer: an empty optional admits, a text refuses and must match to the letter.
TEST(OperatorLoginRules, CashRegisterStationAndShiftDecideWhoMayEnter) {
    const QString sinCaja =
        u"No hay ninguna caja abierta en el negocio. Espera a que se realice la apertura de caja."_s;
    const QString turno = u"No tiene acceso en este momento (caja cerrada o fuera de horario de turno)."_s;
    Empleado cajeraDeA = empleado(UserRole::cajero);
    // Ties the cashier to register A. The tie refuses only on a terminal that names another
    // register: A and a terminal without one both admit, B does not. The name stored here is the
    // one quoted in the refusal.
    cajeraDeA.filtroKds = core::json::Json{{"id_caja", "A"}, {"nombre_caja", "Caja Terraza"}};
    Empleado adminDeA = empleado(UserRole::admin);
    // The same tie on an administrator, who is still admitted on B.
    adminDeA.filtroKds = core::json::Json{{"id_caja", "A"}};
    Empleado meseroDeNoche = empleado(UserRole::mesero);
    // The hours count only with this flag set; noon falls outside 18:00 to 23:00, so this waiter
    // is refused even with a register open.
    meseroDeNoche.restringirFueraHorario = true;
    meseroDeNoche.horaInicio = u"18:00"_s;
    meseroDeNoche.horaFin = u"23:00"_s;
    Empleado meseroSinHoras = empleado(UserRole::mesero);
    // The flag without any hours gives no window to be outside of, and the waiter is admitted.
    meseroSinHoras.restringirFueraHorario = true;

    // A fixed time keeps the result independent of when the test runs.
    const QDateTime mediodia(QDate(2026, 3, 2), QTime(12, 0));
    const struct {
        const char* caso;
        Empleado e;
        bool cajaAbierta;
        bool terminalCocina;
        std::optional<QString> cajaTerminal;
        // May be missing while the register id is set; the refusal then says "otra terminal" in
        // place of the name.
        std::optional<QString> nombreTerminal;
        std::optional<QString> rechazo;
    } casos[] = {
        {"admin, no register open", empleado(UserRole::admin), false, false, {}, {}, {}},
        {"super admin, no register open", empleado(UserRole::superAdmin), false, false, {}, {}, {}},
        {"cashier, no register open", empleado(UserRole::cajero), false, false, {}, {}, {}},
        {"waiter who also charges",
         empleado(UserRole::mesero, {UserRole::mesero, UserRole::cajero}),
         false,
         false,
         {},
         {},
         {}},
        {"waiter, no register open", empleado(UserRole::mesero), false, false, {}, {}, sinCaja},
        {"cook on a kitchen terminal", empleado(UserRole::cocinero), false, true, {}, {}, {}},
        {"cook elsewhere", empleado(UserRole::cocinero), false, false, {}, {}, sinCaja},
        {"cashier of A on a terminal of A", cajeraDeA, true, false, u"A"_s, u"Caja Terraza"_s, {}},
        {"cashier of A on a terminal without a station", cajeraDeA, true, false, {}, {}, {}},
        {"cashier of A on B", cajeraDeA, true, false, u"B"_s, u"Barra"_s,
         u"Acceso restringido: tu perfil está asignado exclusivamente a \"Caja Terraza\" (esta terminal es \"Barra\")."_s},
        {"cashier of A on an unnamed B",
         cajeraDeA,
         true,
         false,
         u"B"_s,
         {},
         u"Acceso restringido: tu perfil está asignado exclusivamente a \"Caja Terraza\" (esta terminal es \"otra "
         "terminal\")."_s},
        {"admin of A on B", adminDeA, true, false, u"B"_s, u"Barra"_s, {}},
        {"waiter outside his hours", meseroDeNoche, true, false, {}, {}, turno},
        {"restricted without hours, register open", meseroSinHoras, true, false, {}, {}, {}},
    };
    for (const auto& c : casos) {
        ActiveEmpleadoProvider::LoginPin login;
        login.hayCajaAbierta = c.cajaAbierta;
        login.esTerminalCocina = c.terminalCocina;
        login.idCajaTerminal = c.cajaTerminal;
        login.nombreCajaTerminal = c.nombreTerminal;
        EXPECT_EQ(ActiveEmpleadoProvider::reglasDeIngreso(c.e, login, mediodia), c.rechazo) << c.caso;
    }
}

TEST(OperatorLoginRules, PlatformRefusalsMapToTheirTexts) {
    // The defaults mean no wait given and an empty message, so a row states only what its case
    // turns on.
    auto con = [](const char* codigo, std::optional<int> espera = std::nullopt, const char* mensaje = "") {
        auto r = core::OperadorJwtResult::fallo(QString::fromLatin1(codigo), QString::fromUtf8(mensaje));
        r.retryAfterSeconds = espera;
        return r;
    };
    // The wait is shown in whole minutes, rounded up: 61 seconds reads as 2 min, and a block
    // without a wait reads as 3 min. A plain "ERROR" shows the server's message when there is one
    // and a general text when it is empty.
    const struct {
        core::OperadorJwtResult r;
        QString texto;
    } casos[] = {
        {con("RATE_LIMIT_BLOQUEADO", 61), u"Demasiados intentos fallidos. Espera 2 min para volver a intentar."_s},
        {con("RATE_LIMIT_BLOQUEADO"), u"Demasiados intentos fallidos. Espera 3 min para volver a intentar."_s},
        {con("ACCESO_DESACTIVADO"), u"Acceso suspendido temporalmente por el administrador."_s},
        {con("FUERA_DE_HORARIO"), u"No tiene acceso en este momento (caja cerrada o fuera de horario de turno)."_s},
        {con("SOLO_ADMIN_ERP"), u"Solo los administradores pueden acceder a la Consola ERP."_s},
        {con("TERMINAL_REVOCADA"), u"Esta terminal fue revocada por el administrador."_s},
        {con("PIN_INCORRECTO"), u"PIN incorrecto."_s},
        {con("ERROR", {}, "Negocio no encontrado"), u"Negocio no encontrado"_s},
        {con("ERROR"), u"No se pudo validar el PIN en el servidor."_s},
    };
    for (const auto& c : casos) {
        // The failure label dereferences the code, so a row must be built from a result that
        // carries one.
        EXPECT_EQ(ActiveEmpleadoProvider::mensajeDeRechazo(c.r), c.texto) << c.r.codigo->toStdString();
    }
}

} // namespace
} // namespace korvel::ui
