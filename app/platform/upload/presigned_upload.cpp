/*
 * Uploads a file in two steps: a callable function grants the addresses, then one PUT sends the
 * bytes straight to storage. The target returned by the first step carries everything the second
 * needs, and failures in either step leave as exceptions, so a returned public URL means the
 * storage accepted the bytes.
 */
#include "app/platform/upload/presigned_upload.h"

namespace korvel::platform {

PresignedUpload::PresignedUpload(std::shared_ptr<HttpClient> http, std::shared_ptr<FunctionsClient> functions)
    : _http(std::move(http)), _functions(std::move(functions)) {}

PresignedUploadTarget PresignedUpload::requestTarget(const std::string& folder, const std::string& contentType,
                                                     qint64 contentLength) {
    // This call has its own fixed limit of 20 seconds; setTimeout changes only the PUT.
    const auto result = _functions->call(
        "cf21R2PresignedUpload", {{"folder", folder}, {"contentType", contentType}, {"contentLength", contentLength}},
        std::chrono::seconds(20));
    // A reply that is no object, a missing key and a non-string value all become an empty string,
    // so the checks below cover every malformed case.
    auto text = [&result](const char* key) {
        return result.is_object() && result.contains(key) && result[key].is_string() ? result[key].get<std::string>()
                                                                                     : std::string();
    };
    PresignedUploadTarget target{text("uploadUrl"), text("publicUrl"), text("contentType")};
    if (target.uploadUrl.empty() || target.publicUrl.empty()) {
        throw ResponseFormatException(QStringLiteral("La función de carga no devolvió las direcciones del archivo"));
    }
    // Unlike the two addresses, the type is optional in the reply: the caller's own type fills the
    // gap.
    if (target.contentType.empty()) {
        target.contentType = contentType;
    }
    return target;
}

void PresignedUpload::put(const PresignedUploadTarget& target, const QByteArray& bytes) {
    HttpRequest request;
    request.method = HttpMethod::Put;
    request.url = target.uploadUrl;
    request.timeout = _timeout;
    request.setHeader("Content-Type", target.contentType);
    // Copies the whole file, zero bytes included, so memory briefly holds it twice.
    request.body = bytes.toStdString();
    const HttpResponse response = _http->send(request);
    if (!response.isSuccess()) {
        throw UploadException(response.status, response.body);
    }
}

std::string PresignedUpload::upload(const std::string& folder, const QByteArray& bytes,
                                    const std::string& contentType) {
    const auto target = requestTarget(folder, contentType, bytes.size());
    put(target, bytes);
    return target.publicUrl;
}

} // namespace korvel::platform
