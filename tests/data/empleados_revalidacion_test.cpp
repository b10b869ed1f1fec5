// The staff list answered from the device's copy refreshes in the background; that refresh belongs to the
// repository: letting the repository go waits for it, so it never keeps the repository alive on a worker nor writes
// the copy once its holder is gone.

#include "app/data/repositories/empleados/empleados_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/preferences/settings_preferences.h"
#include "tests/support/event_wait.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

// One employee with a PIN saved for `negocio` through `repo`.
void darDeAlta(data::EmpleadosRepositoryImpl& repo, const QString& negocio, const QString& id, const QString& nombre,
               domain::UserRole rol, const QString& pin) {
    domain::Empleado e;
    e.id = id;
    e.nombre = nombre;
    e.rol = rol;
    e.pinAcceso = pin;
    repo.guardarEmpleado(e, negocio);
}

TEST(EmpleadosRevalidacionTest, ARepositoryLetGoWaitsForItsBackgroundRefresh) {
    const TestBusiness negocio = createTestBusiness(QStringLiteral("Revalidación Prueba"));
    FaultProxy proxy(localPlatform().supabaseUrl.toStdString());
    QTemporaryDir dir;
    auto prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
    auto repo = std::make_shared<data::EmpleadosRepositoryImpl>(backendClientFor(proxy.url(), negocio.token, 5s), prefs,
                                                                nullptr);
    darDeAlta(*repo, negocio.id, QStringLiteral("e-revalida-1"), QStringLiteral("Lupita"), domain::UserRole::cajero,
              QStringLiteral("482913"));
    ASSERT_FALSE(repo->refreshEmpleados(negocio.id).empty());

    FaultRule lenta;
    lenta.match.pathContains = "fn_listar_empleados_pos";
    lenta.mode = FaultMode::delay;
    lenta.delay = 400ms;
    proxy.addRule(lenta);
    ASSERT_FALSE(repo->getEmpleados(negocio.id).empty()) << "answered from the copy";
    ASSERT_TRUE(waitUntil([&] { return proxy.hits(0) > 0; }, 5s)) << "the refresh started";

    std::weak_ptr<data::EmpleadosRepositoryImpl> debil = repo;
    repo.reset();
    EXPECT_TRUE(debil.expired()) << "the refresh held the repository after its holder let it go";
}

// A device with no copy answers its first read from the backend and writes the copy behind the answer; the copy is
// there once the repository has gone (it waits for the write), and the next repository answers from it with the
// backend refusing.
TEST(EmpleadosRevalidacionTest, TheFirstReadWritesTheCopyBehindItsAnswer) {
    const TestBusiness negocio = createTestBusiness(QStringLiteral("Copia Detrás Prueba"));
    FaultProxy proxy(localPlatform().supabaseUrl.toStdString());
    QTemporaryDir dir;
    auto prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
    const auto backend = backendClientFor(proxy.url(), negocio.token, 5s);
    {
        auto primero = std::make_shared<data::EmpleadosRepositoryImpl>(backend, prefs, nullptr);
        darDeAlta(*primero, negocio.id, QStringLiteral("e-copia-1"), QStringLiteral("Ñeli Peña"),
                  domain::UserRole::mesero, QStringLiteral("613524"));
    }
    prefs->remove(data::EmpleadosRepositoryImpl::cacheKey(negocio.id));
    auto repo = std::make_shared<data::EmpleadosRepositoryImpl>(backend, prefs, nullptr);
    const auto leidos = repo->getEmpleados(negocio.id);
    ASSERT_FALSE(leidos.empty());
    repo.reset();
    ASSERT_FALSE(prefs->getString(data::EmpleadosRepositoryImpl::cacheKey(negocio.id)).value_or(QString()).isEmpty());

    proxy.addRule({.match = {.pathContains = "fn_listar_empleados_pos"}, .mode = FaultMode::canned, .times = -1});
    auto sinRed = std::make_shared<data::EmpleadosRepositoryImpl>(backend, prefs, nullptr);
    const auto copia = sinRed->getEmpleados(negocio.id);
    ASSERT_EQ(copia.size(), leidos.size());
    EXPECT_TRUE(std::any_of(copia.begin(), copia.end(), [](const domain::Empleado& e) {
        return e.id == u"e-copia-1" && e.nombre == u"Ñeli Peña";
    }));
}

} // namespace
} // namespace korvel::test
