/*
 * Gives each test a new business with its owner and two ways to its orders: a remote data source
 * whose requests pass through the fault proxy, and a local store in a temporary directory.
 * manager() joins both in a sync manager, and pase() runs one synchronisation and hands back its
 * result. Afterwards filas() tells what the backend holds and llamadas() how many requests the
 * proxy received. SetUp() must have run first, since manager() shares the stores and sources
 * prepared there.
 */
#pragma once

#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/local/registros_aparcados_local_data_source.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/datasources/remote/ventas_remote_data_source.h"
#include "app/data/services/sync/sync_manager.h"
#include "tests/integration/session_state_fixture.h"
#include "tests/support/fault_proxy.h"

#include <QSignalSpy>

namespace korvel::test {

// Orders of a fresh business of the stand-in, reached through a loopback fault proxy, with a real local store
// and the sync manager's replay over both.
class VentasStandInTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        // The owner's own sign-in: the one who charges, cancels and edits any order of the business.
        duenioVentas = nuevoId();
        crearPerfil(duenioVentas, {{"rol", "admin"}});
        idNegocio = crearNegocio(QStringLiteral("Ventas"), duenioVentas);
        // The token is minted here, once, so both ids above must already be set; the client gets
        // this same token each time it asks.
        auto cliente = std::make_shared<platform::BackendClient>(
            http, proxy.url(), platform().supabaseAnonKey.toStdString(), [token = tokenDelDuenio()] { return token; });
        remoto = std::make_shared<data::VentasRemoteDataSource>(cliente);
        ASSERT_TRUE(_dir.isValid());
        store = data::openLocalObjectStore(_dir.filePath(QStringLiteral("default.sqlite")));
        ventasLocal = std::make_shared<data::VentasLocalDataSource>(*store);
    }

    std::unique_ptr<data::SyncManager> manager() {
        data::SyncManager::Colaboradores c;
        c.ventasLocal = ventasLocal;
        c.mutaciones = std::make_shared<data::MutacionesLocalDataSource>(*store);
        c.aparcados = std::make_shared<data::RegistrosAparcadosLocalDataSource>(*store);
        c.ventas = remoto;
        return std::make_unique<data::SyncManager>(c);
    }
    static data::SyncManager::ResultadoPase pase(data::SyncManager& sync) {
        // The spy has to be connected before the pass starts. wait() then runs the event loop for
        // up to 30 seconds; a timeout marks the test as failed but does not return, so the result
        // is still read.
        QSignalSpy fin(&sync, &data::SyncManager::passFinished);
        auto future = sync.triggerSync();
        EXPECT_TRUE(fin.wait(30000));
        return future.result();
    }

    // Reads through the base fixture's admin client, not the proxied one, so these queries do not
    // raise the count of llamadas().
    Json filas(const char* tabla, const QString& idVenta) {
        return admin->from(tabla).select("*").eq("id_venta", idVenta.toStdString()).execute();
    }
    // How many requests for `funcion` reached the proxy.
    int llamadas(const std::string& funcion) const {
        // The match is by substring: asking for "venta" would also count a path that contains
        // "ventas".
        int n = 0;
        for (const auto& request : proxy.requests()) {
            n += request.path().find(funcion) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    std::string tokenDelDuenio() const { return platform().mintBackendToken(duenioVentas, idNegocio).toStdString(); }

    QString idNegocio;
    QString duenioVentas;
    // Built with the fixture object, before SetUp() runs, which is why SetUp() can already ask for
    // its URL.
    FaultProxy proxy{platform().supabaseUrl.toStdString()};
    std::shared_ptr<data::VentasRemoteDataSource> remoto;
    // Declared before ventasLocal, which works on *store: members are destroyed in reverse order,
    // so this source is released first.
    std::unique_ptr<platform::LocalStore> store;
    std::shared_ptr<data::VentasLocalDataSource> ventasLocal;

private:
    QTemporaryDir _dir;
};

} // namespace korvel::test
