// The diagnostic lines of backend calls: which calls are tagged and how, what a failure records, and that
// no key or token reaches a line.

#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/http/supabase_logging_client.h"
#include "app/platform/log_redaction.h"
#include "tests/platform/support/scripted_http_server.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

using namespace korvel::platform;
using korvel::test::LogCapture;
using korvel::test::RecordedRequest;
using korvel::test::ScriptedConnection;
using korvel::test::ScriptedHttpServer;

namespace {

struct Recorded {
    QString method;
    QString target;
    QString message;
    int status;
};

struct LineCase {
    const char* name;
    HttpMethod method;
    const char* path;
    int status;
    std::string body;
    const char* expectedLine; // empty: no line at all
};

TEST(SupabaseLoggingClient, TagsBackendCallsByOutcome) {
    std::mutex mutex;
    std::map<std::string, std::pair<int, std::string>> answers;
    ScriptedHttpServer server([&](const RecordedRequest& request, ScriptedConnection& connection) {
        std::lock_guard lock(mutex);
        const auto& [status, body] = answers[request.path()];
        connection.respond(status, body);
    });
    const std::string longText(300, 'x');
    const std::vector<LineCase> cases = {
        {"rejected insert", HttpMethod::Post, "/rest/v1/ventas", 409,
         R"({"code":"23505","message":"duplicate key\nvalue","details":null,"hint":null})",
         "[SUPABASE_ERR] op=insert tabla=ventas http=409 code=23505 msg=duplicate key value"},
        {"procedure", HttpMethod::Post, "/rest/v1/rpc/fn_cobrar_pedido_pos", 400,
         R"({"code":"P0001","message":"no existe"})",
         "[SUPABASE_ERR] op=rpc tabla=rpc/fn_cobrar_pedido_pos http=400 code=P0001 msg=no existe"},
        {"function with a plain body", HttpMethod::Post, "/functions/v1/mintsupabasejwt", 500, longText,
         "[SUPABASE_ERR] op=edge_function tabla=functions/mintsupabasejwt http=500 code=500 msg="},
        {"no table segment", HttpMethod::Get, "/rest/v1/", 404, R"({"message":"not found"})",
         "[SUPABASE_ERR] op=select tabla=desconocida http=404 code=404 msg=not found"},
        {"update", HttpMethod::Patch, "/rest/v1/mesas", 400, R"({"code":"PGRST204","message":"m"})",
         "[SUPABASE_ERR] op=update tabla=mesas http=400 code=PGRST204 msg=m"},
        {"sign-in path never logged", HttpMethod::Post, "/auth/v1/token", 404, "{}", ""},
        {"read that found nothing", HttpMethod::Get, "/rest/v1/cupones", 200, "[]",
         "[SUPABASE_ZERO_ROWS] op=select tabla=cupones http=200"},
        {"read with rows", HttpMethod::Get, "/rest/v1/mesas", 200, R"([{"id":1}])",
         "[SUPABASE_OK] op=select tabla=mesas http=200"},
        {"delete", HttpMethod::Delete, "/rest/v1/mesas", 204, "", "[SUPABASE_OK] op=delete tabla=mesas http=204"},
    };
    auto inner = std::make_shared<CurlHttpClient>();
    SupabaseLoggingClient logging(inner);
    std::vector<Recorded> recorded;
    logging.setNetworkRecorder([&](const QString& method, const QString& target, const QString& message, int status) {
        recorded.push_back({method, target, message, status});
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard lock(mutex);
            answers[c.path] = {c.status, c.body};
        }
        LogCapture capture;
        HttpRequest request;
        request.method = c.method;
        request.url = server.url() + c.path;
        const auto response = logging.send(request);
        EXPECT_EQ(response.body, c.body) << "the caller still reads the whole body";
        const QStringList lines = capture.lines().filter(QStringLiteral("[SUPABASE_"));
        if (*c.expectedLine == 0) {
            EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('|')).toStdString();
        } else {
            ASSERT_EQ(lines.size(), 1);
            EXPECT_TRUE(lines.front().startsWith(QString::fromUtf8(c.expectedLine))) << lines.front().toStdString();
        }
    }
    const QStringList functionLine = [&] {
        LogCapture capture;
        HttpRequest request;
        request.method = HttpMethod::Post;
        request.url = server.url() + "/functions/v1/mintsupabasejwt";
        logging.send(request);
        return capture.lines().filter(QStringLiteral("SUPABASE_ERR"));
    }();
    ASSERT_EQ(functionLine.size(), 1);
    EXPECT_TRUE(functionLine.front().endsWith(QString(200, QLatin1Char('x')))) << "cut to 200 characters";
    EXPECT_FALSE(functionLine.front().endsWith(QString(201, QLatin1Char('x'))));

    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.front().method, "INSERT");
    EXPECT_EQ(recorded.front().target, "ventas");
    EXPECT_EQ(recorded.front().message, "code=23505 msg=duplicate key value");
    EXPECT_EQ(recorded.front().status, 409);
}

TEST(SupabaseLoggingClient, KeysAndTokensNeverReachALine) {
    const std::string jwt = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ1MSJ9.c2lnbmF0dXJh";
    ScriptedHttpServer server([&](const RecordedRequest&, ScriptedConnection& connection) {
        connection.respond(401, R"({"code":"PGRST301","message":"JWT invalid: )" + jwt + R"("})");
    });
    auto logging = std::make_shared<SupabaseLoggingClient>(std::make_shared<CurlHttpClient>());
    BackendClient backend(logging, server.url(), "anon-secret-key", [&] { return std::optional<std::string>(jwt); });
    LogCapture capture;
    EXPECT_THROW(backend.from("ventas").eq("id_venta", "v1").execute(), BackendException);
    const QString log = capture.joined();
    EXPECT_TRUE(log.contains(QStringLiteral("[SUPABASE_ERR] op=select tabla=ventas http=401 code=PGRST301")));
    EXPECT_FALSE(log.contains(QString::fromStdString(jwt)));
    EXPECT_FALSE(log.contains(QStringLiteral("anon-secret-key")));
}

TEST(LogRedaction, MasksTokensBearerValuesAndSecretQueryParameters) {
    EXPECT_EQ(redactSecrets("Authorization: Bearer abc.def-ghi"), "Authorization: Bearer ***");
    EXPECT_EQ(redactSecrets("GET /kds.json?auth=tok123&print=silent"), "GET /kds.json?auth=***&print=silent");
    EXPECT_EQ(redactSecrets("POST /v1/token?key=AIzaXYZ"), "POST /v1/token?key=***");
    EXPECT_EQ(redactSecrets("token eyJhbGciOiJI.eyJzdWIiOiJ1In0.sig fin"), "token *** fin");
    EXPECT_EQ(redactSecrets("sin secretos: mesa 4"), "sin secretos: mesa 4");
}

} // namespace
