// The local-network secret comes from the backend over real HTTP, is kept in the secret store for the
// offline days and never written to the log, and is what lets two terminals of the business work together.

#include "app/data/services/lan_sync/lan_secret_provider.h"
#include "app/data/services/lan_sync/lan_sync_service.h"
#include "app/platform/secrets/file_secret_store.h"
#include "tests/integration/session_state_fixture.h"
#include "tests/support/event_wait.h"
#include "tests/support/log_capture.h"

#include <QTemporaryDir>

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

} // namespace
} // namespace korvel::test
