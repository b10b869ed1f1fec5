// Picture uploads: type and size checks before anything is sent, then the stand-in's upload function and
// its upload target.

#include "app/core/services/r2_storage_service.h"
#include "app/platform/functions/functions_client.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/upload/presigned_upload.h"
#include "tests/platform/support/scripted_http_server.h"
#include "tests/support/local_platform.h"

#include <QUuid>

#include <gtest/gtest.h>

using korvel::core::R2StorageService;
using korvel::core::StorageUploadException;
using korvel::platform::CurlHttpClient;
using korvel::platform::FunctionsClient;
using korvel::platform::HttpRequest;
using korvel::platform::PresignedUpload;

namespace {

QByteArray png(qsizetype size) {
    QByteArray bytes = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
    bytes.resize(size, '\0');
    return bytes;
}

R2StorageService serviceFor(const std::string& functionsUrl, const std::string& idToken) {
    // One HTTP client serves both steps, the call to the function and the upload to the address it
    // returns.
    auto http = std::make_shared<CurlHttpClient>();
    auto functions = std::make_shared<FunctionsClient>(http, functionsUrl,
                                                       [idToken](bool) { return std::optional<std::string>(idToken); });
    return R2StorageService(std::make_shared<PresignedUpload>(http, functions));
}

// Turns the upload exception into its message. A successful upload gives an empty string, which
// matches none of the expected texts, so a missing error fails the test. Other exception types
// pass through and fail it as well.
QString uploadError(const R2StorageService& service, const QByteArray& bytes, const QString& path) {
    try {
        service.uploadBytes(bytes, path);
    } catch (const StorageUploadException& error) {
        return error.message();
    }
    return {};
}

TEST(R2StorageServiceTest, TypeSizeAndFolderRules) {
    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<QString> type;
    };
    // Detection reads the bytes and not a file name. png(12) cuts the 16-byte head to 12 bytes and
    // is still recognised, while the 4-byte JPEG start is too short. The RIFF samples state their
    // length of 16 because they contain zero bytes, at which a plain C string would end.
    for (const Case& c : {Case{"png", png(12), QStringLiteral("image/png")},
                          Case{"jpeg", QByteArray::fromHex("ffd8ffe000104a4649460001"), QStringLiteral("image/jpeg")},
                          Case{"webp", QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), QStringLiteral("image/webp")},
                          Case{"short jpeg", QByteArray::fromHex("ffd8ffe0"), std::nullopt},
                          Case{"riff without webp", QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16), std::nullopt},
                          Case{"gif", QByteArray("GIF89a......"), std::nullopt}}) {
        EXPECT_EQ(R2StorageService::detectImageType(c.bytes), c.type) << c.name;
    }
    // The folder comes from the first path segment, trimmed and in lower case: " Categorias
    // /c.png" gives "categorias". A vehicle picture is filed under "productos".
    EXPECT_EQ(R2StorageService::folderFor(QStringLiteral("vehiculos_clientes/veh_1.jpg")), QStringLiteral("productos"));
    EXPECT_EQ(R2StorageService::folderFor(QStringLiteral(" Categorias /c.png")), QStringLiteral("categorias"));
    EXPECT_EQ(R2StorageService::folderFor(QStringLiteral("comprobantes_negocios/x.png")),
              QStringLiteral("comprobantes_negocios"));

    // Refused before any network: the functions address leads nowhere.
    const auto service = serviceFor("http://127.0.0.1:1/functions", "t");
    const QString size = QStringLiteral("El archivo excede el tamaño permitido (máx. 5 MB).");
    // An empty file gets the same message as one that is too large.
    EXPECT_EQ(uploadError(service, QByteArray(), QStringLiteral("productos/a.png")), size);
    // One byte over the limit, with a valid PNG head, so size is the only reason to refuse it.
    EXPECT_EQ(uploadError(service, png(R2StorageService::kMaxBytes + 1), QStringLiteral("productos/a.png")), size);
    EXPECT_EQ(uploadError(service, QByteArray::fromHex("ffd8ffe0"), QStringLiteral("productos/a.jpg")),
              QStringLiteral("Formato de imagen no válido. Solo se permiten PNG, JPG o WEBP reales."));
    auto blocked = serviceFor("http://127.0.0.1:1/functions", "t");
    // The file used next is acceptable in type and size, so the refusal can come from this
    // callback alone.
    blocked.setHeavyMediaBlocked([] { return true; });
    EXPECT_TRUE(uploadError(blocked, png(100), QStringLiteral("productos/a.png"))
                    .startsWith(QStringLiteral("Subida de imágenes pausada")));
}

TEST(R2StorageServiceTest, UploadsToTheStandInsTargetUpToFiveMebibytes) {
    const auto& platform = korvel::test::localPlatform();
    const std::string uid = "uid-" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    const auto service = serviceFor(platform.firebaseFunctionsUrl.toStdString(),
                                    platform.mintIdToken(QString::fromStdString(uid)).toStdString());
    // kMaxBytes itself must be accepted, which together with the refusal of kMaxBytes + 1 above
    // fixes the limit as inclusive. The casts give both entries one type, as the braced list
    // needs.
    for (qsizetype size : {qsizetype(100), qsizetype(R2StorageService::kMaxBytes)}) {
        const QByteArray bytes = png(size);
        const QString url = service.uploadBytes(bytes, QStringLiteral("Categorias/foto.png"));
        EXPECT_TRUE(url.contains(QStringLiteral("/categorias/"))) << url.toStdString();
        HttpRequest get;
        get.url = url.toStdString();
        const auto stored = CurlHttpClient().send(get);
        EXPECT_EQ(stored.status, 200);
        EXPECT_EQ(stored.body.size(), static_cast<std::size_t>(size));
    }
}

TEST(R2StorageServiceTest, BadRepliesFromTheFunctionOrTheTarget) {
    korvel::test::ScriptedHttpServer server{
        [&server](const korvel::test::RecordedRequest& request, korvel::test::ScriptedConnection& connection) {
            // The folder in the request selects the scenario: "productos" gets a reply without an
            // upload address, and other folders get one that points back to this server.
            const bool noUrl = request.body.find("\"productos\"") != std::string::npos;
            if (request.path() == "/functions/cf21R2PresignedUpload") {
                connection.respond(200, noUrl ? R"({"result":{"publicUrl":"https://cdn/x.png"}})"
                                              : R"({"result":{"uploadUrl":")" + server.url() +
                                                    R"(/put","publicUrl":"https://cdn/x.png"}})");
            } else {
                // Reached by the PUT to /put, the address handed out above.
                connection.respond(403, "firma vencida", "text/plain");
            }
        }};
    const auto service = serviceFor(server.url() + "/functions", "t");
    // Fails on the function's reply, so nothing is sent to a target.
    EXPECT_EQ(uploadError(service, png(100), QStringLiteral("productos/a.png")),
              QStringLiteral("El servidor no devolvió una URL de carga válida."));
    // Here the function's reply is complete and the target refuses, so the message carries its
    // status and body.
    EXPECT_EQ(uploadError(service, png(100), QStringLiteral("clientes/a.png")),
              QStringLiteral("R2 presigned upload falló [403]: firma vencida"));
}

} // namespace
