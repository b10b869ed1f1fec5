// Cloud functions (callable and HTTPS forms) and the presigned upload of a file.

#include "app/core/json/json.h"
#include "app/platform/functions/functions_client.h"
#include "app/platform/functions/functions_exception.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/http/network_exception.h"
#include "app/platform/upload/presigned_upload.h"
#include "tests/platform/support/scripted_http_server.h"

#include <gtest/gtest.h>

using korvel::core::json::Json;
using namespace korvel::platform;
using korvel::test::RecordedRequest;
using korvel::test::ScriptedConnection;
using korvel::test::ScriptedHttpServer;
using namespace std::chrono_literals;

namespace {

// One scripted server plays both the cloud functions and the storage that takes the upload, told
// apart by path. The server is declared after the HTTP client and so is destroyed before it; its
// handler uses the fixture through this.
class FunctionsFixture : public ::testing::Test {
protected:
    // The base URL holds the server's port, so the client is built on request, once the server
    // exists. The token callback ignores its argument and gives the same token each time.
    std::shared_ptr<FunctionsClient> functions() {
        return std::make_shared<FunctionsClient>(http, server.url() + "/functions",
                                                 [](bool) { return std::optional<std::string>("id-token"); });
    }

    std::shared_ptr<HttpClient> http = std::make_shared<CurlHttpClient>();
    ScriptedHttpServer server{[this](const RecordedRequest& request, ScriptedConnection& connection) {
        const std::string path = request.path();
        if (path == "/functions/mintsupabasejwt") {
            const auto body = Json::parse(request.body);
            // The presence of one field in the data picks between the refusal and the normal
            // answer, so a single function name covers both paths.
            if (body["data"].contains("idNegocioSolicitado")) {
                connection.respond(
                    403,
                    R"({"error":{"status":"PERMISSION_DENIED","message":"TERMINAL_REVOCADA","details":{"idTerminal":"t1"}}})");
            } else {
                connection.respond(200, R"({"result":{"jwt":"backend-jwt","expiresAt":1700003600}})");
            }
        } else if (path == "/functions/lenta") {
            // Never answers: it holds the connection until the client hangs up, or for at most 5
            // seconds.
            connection.waitClosed(5s);
        } else if (path == "/functions/rota") {
            // An error that isn't JSON, as a failing gateway might send, to see what the client
            // makes of a body it can't parse.
            connection.respond(500, "<html>Internal error</html>", "text/html");
        } else if (path == "/functions/cf21R2PresignedUpload") {
            // The upload address points back at this same server, so the PUT that follows is
            // recorded next to the call.
            connection.respond(200, Json{{"result",
                                          {{"uploadUrl", server.url() + "/r2/productos/p1.png?X-Amz-Signature=firma"},
                                           {"publicUrl", "https://cdn.example/productos/p1.png"}}}}
                                        .dump());
        } else if (path.starts_with("/r2/")) {
            // Stands in for a signed address that accepts one content type: image/png gets 200 and
            // anything else 403.
            connection.respond(request.header("Content-Type") == "image/png" ? 200 : 403, "");
        } else {
            connection.respond(404, R"({"error":{"status":"NOT_FOUND","message":"no such function"}})");
        }
    }};
};

TEST_F(FunctionsFixture, CallablesWrapDataAndUnwrapResults) {
    auto client = functions();
    // An empty object goes out as {"data":{}}, and the caller gets what is inside "result",
    // without the wrapper.
    const auto result = client->call("mintsupabasejwt", Json::object(), 8s);
    EXPECT_EQ(result["jwt"], "backend-jwt");
    const auto request = server.requests().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("Authorization"), "Bearer id-token");
    EXPECT_EQ(request.body, R"({"data":{}})");

    // The error's fields come from the JSON in the answer, while body() still holds the raw text.
    try {
        client->call("mintsupabasejwt", {{"idNegocioSolicitado", "n1"}}, 8s);
        ADD_FAILURE() << "no error";
    } catch (const FunctionsException& error) {
        EXPECT_EQ(error.httpStatus(), 403);
        EXPECT_EQ(error.status(), "PERMISSION_DENIED");
        EXPECT_EQ(error.message(), "TERMINAL_REVOCADA");
        EXPECT_EQ(error.details()["idTerminal"], "t1");
        EXPECT_NE(error.body().find("TERMINAL_REVOCADA"), std::string::npos);
    }

    try {
        client->post("rota", {{"a", 1}}, 5s);
        ADD_FAILURE() << "no error";
    } catch (const FunctionsException& error) {
        EXPECT_EQ(error.httpStatus(), 500);
        // With no JSON error to read, the message still carries the text of the HTML page.
        EXPECT_TRUE(error.message().contains(QStringLiteral("Internal error")));
    }

    const auto start = std::chrono::steady_clock::now();
    try {
        client->call("lenta", Json::object(), 300ms);
        ADD_FAILURE() << "no time-out";
    } catch (const NetworkException& error) {
        EXPECT_EQ(error.kind(), NetworkException::Kind::Timeout);
    }
    // The server would hold the connection for 5 seconds, so ending within 2 shows that the 300 ms
    // given by the caller was what stopped the call.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST_F(FunctionsFixture, APresignedUploadPutsTheBytesWhereTheFunctionSays) {
    PresignedUpload upload(http, functions());
    // The length is given explicitly: 8 bytes of PNG signature and 7 of "-bytes-" make 15, the
    // contentLength expected below.
    const QByteArray png("\x89PNG\r\n\x1a\n-bytes-", 15);
    EXPECT_EQ(upload.upload("productos", png, "image/png"), "https://cdn.example/productos/p1.png");
    const auto requests = server.requests();
    // The order matters: first the function call that asks for an address, then the PUT to the
    // address it returned.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(Json::parse(requests[0].body),
              Json::parse(R"({"data":{"folder":"productos","contentType":"image/png","contentLength":15}})"));
    EXPECT_EQ(requests[1].method, "PUT");
    // The query must arrive whole, because it carries the signature.
    EXPECT_EQ(requests[1].target, "/r2/productos/p1.png?X-Amz-Signature=firma");
    EXPECT_EQ(requests[1].body, png.toStdString());

    try {
        // Calling put directly skips the function. The text/plain type meets the 403 branch of the
        // server, and the refusal must surface as an exception.
        upload.put({server.url() + "/r2/x.png", "https://cdn.example/x.png", "text/plain"}, png);
        ADD_FAILURE() << "a refused PUT must fail";
    } catch (const UploadException& error) {
        EXPECT_EQ(error.httpStatus(), 403);
    }
}

} // namespace
