// Start-up's telemetry wiring: a failed backend call through the logging client becomes a network
// breadcrumb, with any PIN or token of the answer masked.

#include "app/core/telemetry/app_breadcrumbs_service.h"
#include "app/core/telemetry/telemetry_startup.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/http/supabase_logging_client.h"
#include "tests/platform/support/scripted_http_server.h"

#include <gtest/gtest.h>

using korvel::core::AppBreadcrumbsService;

namespace {

// The breadcrumb service is one shared instance for the whole process, so the test asks for a
// single crumb and takes it to be the one this insert left.
TEST(TelemetryHooksTest, FailedBackendCallsBecomeMaskedNetworkBreadcrumbs) {
    // The 409 answer carries a PIN and a three-part token inside its message field, so both reach
    // the telemetry path as ordinary error text.
    korvel::test::ScriptedHttpServer server{
        [](const korvel::test::RecordedRequest&, korvel::test::ScriptedConnection& connection) {
            connection.respond(
                409, R"({"code":"23505","message":"duplicado p_pin=4321 token eyJhbGciOiJI.eyJzdWIiOiJ1In0.firma"})");
        }};
    auto logging =
        std::make_shared<korvel::platform::SupabaseLoggingClient>(std::make_shared<korvel::platform::CurlHttpClient>());
    auto backend = std::make_shared<korvel::platform::BackendClient>(logging, server.url(), "anon");
    // Connected before the insert, on the same logging client the backend sends through; a request
    // sent earlier would find no hook to record it.
    korvel::core::connectBackendTelemetry(*logging, backend);
    EXPECT_ANY_THROW(backend->from("ventas").insert({{"id", "v1"}}).execute());

    const auto crumbs = AppBreadcrumbsService::instance().getBreadcrumbs(1);
    ASSERT_EQ(crumbs.size(), 1u);
    const QString line = crumbs[0].toFormattedLine();
    EXPECT_TRUE(line.contains(QStringLiteral("[NETWORK] INSERT ventas (HTTP 409) - code=23505 msg=duplicado")))
        << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral("(statusCode=409)")));
    EXPECT_FALSE(line.contains(QStringLiteral("4321"))) << line.toStdString();
    // "firma" is the token's last part, so its absence shows the masking runs to the token's end
    // and not just over its first part.
    EXPECT_FALSE(line.contains(QStringLiteral("firma"))) << line.toStdString();
}

} // namespace
