// The notification registration kept told who operates the terminal: one sync per change of the device settings,
// the operator, the profile or the backend session and per return of the application, none while the shift's
// role is being chosen; without an operator no operator values, the business and session values still.

#include "app/platform/app_lifecycle.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/notificaciones/pos_notification_coordinator.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/settings_provider.h"
#include "tests/presentation/perfil_fakes.h"
#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThreadPool>

namespace korvel::ui {
namespace {

using domain::Empleado;
using domain::UserRole;
using namespace Qt::StringLiterals;

// Notes each registration and then lets the real service handle it. The list has no lock: the test
// reads it right after a signal, which relies on sync() being called within that signal.
class RegistroAnotado : public PosNotificationService {
public:
    QFuture<void> sync(const RegistroNotificacionesPos& registro) override {
        llamadas.push_back(registro);
        return PosNotificationService::sync(registro);
    }
    std::vector<RegistroNotificacionesPos> llamadas;
};

// Her main role is cashier while her role list also holds admin. That is why the registration is
// expected to say `rol` cajero and `esAdmin` true at once, and it gives her a second role to
// choose for the shift.
Empleado cajeraYAdministradora() {
    Empleado e;
    e.id = u"e1"_s;
    e.nombre = u"Lucía"_s;
    e.rol = UserRole::cajero;
    e.roles = {UserRole::cajero, UserRole::admin};
    return e;
}

// A staff of one, the same whether read or refreshed, so a reload by the provider cannot lose the
// active employee. Writes are ignored.
class Plantilla : public domain::EmpleadosRepository {
public:
    std::vector<Empleado> getEmpleados(const QString&) override { return {cajeraYAdministradora()}; }
    std::vector<Empleado> refreshEmpleados(const QString& negocio) override { return getEmpleados(negocio); }
    void guardarEmpleado(const Empleado&, const QString&) override {}
    void darDeBajaEmpleado(const QString&, const QString&) override {}
    void actualizarEstadoAcceso(const QString&, bool, const std::optional<QString>&) override {}
};

TEST(PosNotificationCoordinatorTest, EachChangeAndEachReturnSyncsOnceExceptWhileTheShiftsRoleIsChosen) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto preferencias = std::make_shared<platform::SettingsPreferences>(dir.filePath(u"prefs.ini"_s));
    // Stored before the settings provider is built on these preferences; the first registration
    // must carry this false.
    preferencias->setBool(QString::fromLatin1(SettingsProvider::kNotificacionesAndroid), false);
    SettingsProvider ajustes(preferencias);
    domain::UserProfile perfil;
    perfil.id = u"owner"_s;
    perfil.rol = UserRole::admin;
    // Unlike the selected business "n-sel", so the id in a registration tells whether it came from
    // the profile or the selection.
    perfil.idNegocio = u"n1"_s;
    ProfileProvider perfiles(std::make_shared<test::PerfilSinConexion>(perfil), nullptr,
                             std::make_shared<test::SesionDelDispositivo>(), nullptr);
    ActiveEmpleadoProvider::Dependencias deps;
    deps.empleados = std::make_shared<Plantilla>();
    deps.preferences = preferencias;
    ActiveEmpleadoProvider operador(deps);
    // A clock moved by hand: the lifecycle reads it by reference, so a long absence takes no real
    // waiting.
    qint64 ms = 0;
    platform::AppLifecycle ciclo([&ms] { return ms; });
    // Holds the listener the coordinator registers. Calling it plays a change of session, and
    // ending the subscription empties it, which is how the release is checked at the end.
    std::function<void()> alCambiarSesion;
    PosNotificationCoordinator::Sesion sesion;
    sesion.esTerminal = [] { return true; };
    sesion.negocioSeleccionado = [] { return std::optional(u"n-sel"_s); };
    sesion.sesionEscritorio = [] { return false; };
    // The return type is written out because a body that only throws would be deduced as void.
    sesion.usuarioIdentidad = []() -> bool { throw std::runtime_error("sin identidad"); };
    sesion.alCambiar = [&](std::function<void()> f) {
        alCambiarSesion = std::move(f);
        return core::Subscription([&] { alCambiarSesion = nullptr; });
    };
    auto servicio = std::make_shared<RegistroAnotado>();
    // Declared after the providers it points to, so it is destroyed before them. Creating it
    // already sends one registration.
    PosNotificationCoordinator coordinador(servicio, &ajustes, &operador, &perfiles, &ciclo, sesion);

    // At creation, with nobody operating: the selected business, no identity (its error counts as none).
    ASSERT_EQ(servicio->llamadas.size(), 1u);
    RegistroNotificacionesPos esperado;
    esperado.esTerminal = true;
    esperado.idNegocio = u"n-sel"_s;
    esperado.notificacionesAndroid = false;
    EXPECT_EQ(servicio->llamadas.back(), esperado);

    // One registration from creation plus four events makes 5. Going inactive sends nothing by
    // itself; only the return counts.
    emit ajustes.changed();
    emit perfiles.changed();
    alCambiarSesion();
    ciclo.applicationStateChanged(Qt::ApplicationInactive);
    // One millisecond past the minimum, so the absence is long enough to count as a return.
    ms += platform::AppLifecycle::kMinimoInactivoMs + 1;
    ciclo.applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(servicio->llamadas.size(), 5u) << "settings, profile, session and the return: one each";

    // The profile names the business and is a session.
    perfiles.loadProfile(perfil.id);
    // From here the last registration is awaited by its values, since loading a profile or
    // activating an employee may send more than one.
    ASSERT_TRUE(test::waitUntil([&] { return servicio->llamadas.back().idNegocio == u"n1"_s; }));
    EXPECT_TRUE(servicio->llamadas.back().tieneSesion);

    operador.activarEmpleadoRecienCreado(cajeraYAdministradora(), u"n1"_s);
    ASSERT_TRUE(test::waitUntil([&] { return servicio->llamadas.back().idEmpleado == u"e1"_s; }));
    EXPECT_EQ(servicio->llamadas.back().rol, UserRole::cajero);
    EXPECT_EQ(servicio->llamadas.back().esAdmin, std::optional(true));

    // While the role of the shift is chosen nothing is sent; the choice is.
    operador.solicitarCambioDeRol(true);
    ASSERT_TRUE(operador.mostrarSelectorRol());
    // A new starting count, because the number sent by the steps above is not fixed.
    const size_t antes = servicio->llamadas.size();
    emit ajustes.changed();
    alCambiarSesion();
    EXPECT_EQ(servicio->llamadas.size(), antes);
    operador.seleccionarRolDeTurno(UserRole::admin);
    // Exactly one more: the two changes made during the choice were dropped, not saved up to be
    // sent after it.
    ASSERT_EQ(servicio->llamadas.size(), antes + 1);
    EXPECT_EQ(servicio->llamadas.back().rol, UserRole::admin);

    coordinador.dispose();
    EXPECT_FALSE(alCambiarSesion) << "the session listener is gone";
    // The providers outlive the coordinator's work, so a signal sent after dispose() must find
    // nobody listening.
    emit ajustes.changed();
    EXPECT_EQ(servicio->llamadas.size(), antes + 1);
    // Gives tasks left in the shared pool up to five seconds to end before the local objects they
    // may use are destroyed.
    QThreadPool::globalInstance()->waitForDone(5000);
}

} // namespace
} // namespace korvel::ui
