/*
 * Gives a test its own business on the shared local platform and a client to reach a backend with.
 * The profile and business rows go straight into the database, then the platform mints a token for
 * that owner and business.
 */
#include "tests/support/test_business.h"

#include "app/platform/backend/backend_client.h"
#include "app/platform/http/curl_http_client.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/local_platform.h"

#include <QUuid>

namespace korvel::test {

// Fresh UUIDs keep calls apart even with the same `nombre`, which is passed as a query parameter,
// so quotes in it are harmless.
TestBusiness createTestBusiness(const QString& nombre) {
    const auto& platform = localPlatform();
    TestBusiness negocio;
    negocio.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    negocio.owner = QStringLiteral("uid-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    localplatform::PgConnection db(platform.databaseUrl.toStdString());
    db.exec("insert into profiles (id, display_name, rol) values ($1, $2, 'admin')",
            {negocio.owner.toStdString(), (QStringLiteral("Dueño de ") + nombre).toStdString()});
    db.exec("insert into negocios (id, nombre, id_profile) values ($1, $2, $3)",
            {negocio.id.toStdString(), nombre.toStdString(), negocio.owner.toStdString()});
    negocio.token = platform.mintBackendToken(negocio.owner, negocio.id).toStdString();
    return negocio;
}

// The token is copied into the callback, so it stays the same for the client's whole life.
std::shared_ptr<platform::BackendClient> backendClientFor(const std::string& url, const std::string& token,
                                                          std::chrono::milliseconds timeout) {
    auto backend = std::make_shared<platform::BackendClient>(std::make_shared<platform::CurlHttpClient>(), url,
                                                             localPlatform().supabaseAnonKey.toStdString(),
                                                             [token] { return std::optional<std::string>(token); });
    backend->setDefaultTimeout(timeout);
    return backend;
}

} // namespace korvel::test
