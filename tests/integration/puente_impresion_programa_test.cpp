// The print bridge runs with the program: once the device is signed in and its business bound, the bridge
// listens on loopback (the test's settings), refuses an unsigned "/health" and holds the business's secret.

#include "app/data/services/print_server_service.h"
#include "app/platform/http/curl_http_client.h"
#include "app/presentation/providers/printers_provider.h"
#include "tests/integration/programa_fixture.h"

#include <QtConcurrent/QtConcurrentRun>

namespace korvel::test {
namespace {

class PuenteImpresionProgramaTest : public ProgramaTest {};

TEST_F(PuenteImpresionProgramaTest, TheBridgeListensOnLoopbackAndRefusesUnsignedRequests) {
    signDeviceIn();
    const auto programa = arrancar();
    auto impresoras = programa->startup->container()->get<ui::PrintersProvider>();
    ASSERT_TRUE(waitUntil([&] { return impresoras->isLanServerRunning(); }, std::chrono::seconds(20)));
    EXPECT_EQ(impresoras->localLanIp(), QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto server = impresoras->printServer();
            return server && server->bridge() && server->bridge()->tieneClave();
        },
        std::chrono::seconds(20)));
    platform::HttpRequest r;
    r.url = u"http://127.0.0.1:%1/health"_s.arg(impresoras->localLanPort()).toStdString();
    r.timeout = std::chrono::seconds(5);
    auto http = std::make_shared<platform::CurlHttpClient>();
    auto respuesta = QtConcurrent::run([http, r] { return http->send(r); });
    ASSERT_TRUE(waitUntil([&] { return respuesta.isFinished(); }));
    EXPECT_EQ(respuesta.result().status, 403);
    EXPECT_NE(respuesta.result().body.find("Solicitud no autorizada en este host LAN."), std::string::npos);
}

} // namespace
} // namespace korvel::test
