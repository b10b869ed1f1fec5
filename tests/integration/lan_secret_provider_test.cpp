// The local-network secret comes from the backend over real HTTP, is kept in the secret store for the
// offline days and never written to the log, and is what lets two terminals of the business work together.

#include "app/data/services/lan_sync/lan_secret_provider.h"
#include "app/data/services/lan_sync/lan_sync_service.h"
#include "app/platform/secrets/file_secret_store.h"
#include "tests/integration/session_state_fixture.h"
#include "tests/support/event_wait.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/log_capture.h"

#include <QTemporaryDir>
#include <QThread>

#include <atomic>

namespace korvel::test {
namespace {

class LanSecretProviderTest : public SessionStateTest {};

TEST_F(LanSecretProviderTest, FetchedStoredNeverLoggedAndSharedByTheTerminals) {
    const QString negocio = crearNegocio(QStringLiteral("LAN"));
    const auto token = platform().mintBackendToken(nuevoId(), negocio).toStdString();
    auto backend =
        std::make_shared<platform::BackendClient>(http, platform().supabaseUrl.toStdString(),
                                                  platform().supabaseAnonKey.toStdString(), [token] { return token; });
    QTemporaryDir dir;
    auto store = std::make_shared<platform::FileSecretStore>(dir.filePath(QStringLiteral("secretos.json")));
    const auto config = data::LanNetworkConfig::loopback(
        static_cast<quint16>(30000 + (QCoreApplication::applicationPid() % 5000) * 4 + 3));
    auto uno = std::make_shared<data::LanSyncService>(config);
    auto dos = std::make_shared<data::LanSyncService>(config);

    LogCapture log;
    data::LanSecretProvider(backend, store, uno).cargarAhora(negocio);
    const auto guardado = store->read(data::LanSecretProvider::claveAlmacen(negocio));
    ASSERT_TRUE(guardado.has_value());
    EXPECT_EQ(guardado->size(), 64u);

    // The second terminal has no backend: it uses what the store kept.
    auto sinRed = std::make_shared<platform::BackendClient>(
        http, "http://127.0.0.1:9", platform().supabaseAnonKey.toStdString(), [token] { return token; });
    data::LanSecretProvider(sinRed, store, dos).cargarAhora(negocio);

    uno->activateOfflineMode();
    ASSERT_TRUE(waitUntil([&] { return uno->isHub(); }, std::chrono::seconds(5)));
    dos->activateOfflineMode();
    ASSERT_TRUE(waitUntil([&] { return dos->role() == data::LanSyncRole::client; }, std::chrono::seconds(5)));
    EXPECT_FALSE(log.joined().contains(QString::fromStdString(*guardado), Qt::CaseInsensitive));
}

// The fetch started in the background belongs to its provider: letting the provider go waits for it, so nothing of
// it (the store write, the hand-off to the printers) happens once the provider is gone.
TEST_F(LanSecretProviderTest, AProviderLetGoWaitsForItsFetch) {
    const QString negocio = crearNegocio(QStringLiteral("LAN lento"));
    const auto token = platform().mintBackendToken(nuevoId(), negocio).toStdString();
    FaultProxy proxy(platform().supabaseUrl.toStdString());
    FaultRule lento;
    lento.match.pathContains = "fn_obtener_secreto_lan";
    lento.mode = FaultMode::delay;
    lento.delay = std::chrono::milliseconds(400);
    proxy.addRule(lento);
    auto backend = std::make_shared<platform::BackendClient>(
        http, proxy.url(), platform().supabaseAnonKey.toStdString(), [token] { return token; });
    QTemporaryDir dir;
    auto store = std::make_shared<platform::FileSecretStore>(dir.filePath(QStringLiteral("secretos.json")));
    auto soltado = std::make_shared<std::atomic<bool>>(false);
    auto entregas = std::make_shared<std::atomic<int>>(0);
    auto tardias = std::make_shared<std::atomic<int>>(0);
    auto proveedor = std::make_unique<data::LanSecretProvider>(
        backend, store, nullptr,
        [soltado, entregas, tardias](const QString&, const QByteArray&) { ++(*soltado ? *tardias : *entregas); });
    proveedor->cargar(negocio);
    ASSERT_TRUE(waitUntil([&] { return proxy.hits(0) > 0; }, std::chrono::seconds(5)));
    proveedor.reset();
    *soltado = true;
    EXPECT_EQ(*entregas, 1) << "the fetch ended before its provider was gone";
    EXPECT_TRUE(store->read(data::LanSecretProvider::claveAlmacen(negocio)).has_value());
    QThread::msleep(600);
    EXPECT_EQ(*tardias, 0);
}

} // namespace
} // namespace korvel::test
