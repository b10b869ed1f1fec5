// The operator session against a profile that loads again while a PIN is being checked: the restore that started
// during the check never undoes the login that lands before its answer.

#include "app/presentation/providers/active_empleado_provider.h"

#include "app/platform/preferences/settings_preferences.h"
#include "tests/support/compuerta.h"
#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <future>
#include <utility>

namespace korvel::ui {
namespace {

using domain::Empleado;
using domain::UserRole;
using test::Compuerta;
using namespace Qt::StringLiterals;

// The business's one staff row; the first read waits until `soltarPrimeraLectura` is set.
class RepositorioConPausa : public domain::EmpleadosRepository {
public:
    std::vector<Empleado> getEmpleados(const QString&) override {
        if (lecturas.fetch_add(1) == 0) {
            primeraLectura.get_future().wait();
        }
        Empleado e;
        e.id = u"e1"_s;
        e.nombre = u"Marisol"_s;
        e.rol = UserRole::admin;
        e.roles = {UserRole::admin};
        e.tienePinAcceso = true;
        return {e};
    }
    std::vector<Empleado> refreshEmpleados(const QString& negocio) override { return getEmpleados(negocio); }
    void guardarEmpleado(const Empleado&, const QString&) override {}
    void darDeBajaEmpleado(const QString&, const QString&) override {}
    void actualizarEstadoAcceso(const QString&, bool, const std::optional<QString>&) override {}

    void soltar() {
        if (!soltada.exchange(true)) {
            primeraLectura.set_value();
        }
    }

    std::atomic<int> lecturas{0};
    std::atomic<bool> soltada{false};
    std::promise<void> primeraLectura;
};

TEST(ActiveEmpleadoProviderTest, AProfileReloadDuringThePinCheckKeepsTheOperatorTheLoginSet) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto repo = std::make_shared<RepositorioConPausa>();
    Compuerta pin;
    auto pinSoltado = pin.futuro;

    ActiveEmpleadoProvider::Dependencias deps;
    deps.empleados = repo;
    deps.preferences = std::make_shared<platform::SettingsPreferences>(dir.filePath(u"prefs.ini"_s));
    deps.sesion.mint = [pinSoltado](const QString&, const core::OperadorLogin&) {
        pinSoltado.wait();
        core::OperadorJwtResult r;
        r.ok = true;
        r.empleado = core::json::Json{{"id", "e1"},
                                      {"nombre_pos", "Marisol"},
                                      {"rol", "admin"},
                                      {"roles", {"admin"}},
                                      {"tiene_pin_acceso", true}};
        return r;
    };
    deps.sesion.hasOperadorJwt = [] { return true; };
    deps.sesion.isTerminalSession = [] { return false; };
    ActiveEmpleadoProvider operador(deps);
    // Declared last, so it runs first when a check fails: no worker is left waiting on a gate.
    const std::shared_ptr<void> abrirAlSalir(nullptr, [&](void*) {
        pin.abrir();
        repo->soltar();
    });

    domain::UserProfile perfil;
    perfil.id = u"owner"_s;
    perfil.rol = UserRole::admin;
    ActiveEmpleadoProvider::LoginPin login;
    login.idNegocio = u"n1"_s;
    login.pin = u"100001"_s;
    login.hayCajaAbierta = false;

    // The PIN is being checked when the profile loads again and the operator's restore starts.
    QFuture<bool> ingreso = operador.loginEmpleadoConPin(login);
    QFuture<void> restauracion = operador.init(u"n1"_s, perfil);
    ASSERT_TRUE(korvel::test::waitUntil([&] { return repo->lecturas.load() == 1; }));
    // The check answers first: the cashier is in.
    pin.abrir();
    ASSERT_TRUE(korvel::test::waitUntil([&] { return ingreso.isFinished(); }));
    ASSERT_TRUE(ingreso.result());
    ASSERT_TRUE(operador.empleadoActivo().has_value());
    // Then the restore's read answers, having seen no saved operator when it started.
    repo->soltar();
    ASSERT_TRUE(korvel::test::waitUntil([&] { return restauracion.isFinished(); }));

    ASSERT_TRUE(operador.empleadoActivo().has_value()) << "the restore signed the cashier out";
    EXPECT_EQ(operador.empleadoActivo()->id, u"e1"_s);
    EXPECT_EQ(deps.preferences->getString(QString::fromLatin1(ActiveEmpleadoProvider::kIdKey)), u"e1"_s);
}

} // namespace
} // namespace korvel::ui
