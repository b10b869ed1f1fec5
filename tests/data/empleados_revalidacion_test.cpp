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

#include <memory>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

TEST(EmpleadosRevalidacionTest, ARepositoryLetGoWaitsForItsBackgroundRefresh) {
    const TestBusiness negocio = createTestBusiness(QStringLiteral("Revalidación Prueba"));
    FaultProxy proxy(localPlatform().supabaseUrl.toStdString());
    QTemporaryDir dir;
    auto prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
    auto repo = std::make_shared<data::EmpleadosRepositoryImpl>(backendClientFor(proxy.url(), negocio.token, 5s), prefs,
                                                                nullptr);
    domain::Empleado e;
    e.id = QStringLiteral("e-revalida-1");
    e.nombre = QStringLiteral("Lupita");
    e.rol = domain::UserRole::cajero;
    e.pinAcceso = QStringLiteral("482913");
    repo->guardarEmpleado(e, negocio.id);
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

} // namespace
} // namespace korvel::test
