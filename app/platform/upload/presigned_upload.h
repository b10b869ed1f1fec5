#pragma once

#include "app/platform/functions/functions_client.h"
#include "app/platform/http/http_client.h"
#include "app/platform/platform_exception.h"

#include <QByteArray>

#include <chrono>
#include <memory>
#include <string>

namespace korvel::platform {

// Where the bytes of one file go, as the upload function grants it.
struct PresignedUploadTarget {
    std::string uploadUrl;
    std::string publicUrl;
    std::string contentType;
};

// Files for the object store: the callable `cf21R2PresignedUpload` grants a presigned URL, the bytes go
// there with one PUT. The signed URL is itself the credential: it is never logged.
class PresignedUpload {
public:
    PresignedUpload(std::shared_ptr<HttpClient> http, std::shared_ptr<FunctionsClient> functions);

    PresignedUploadTarget requestTarget(const std::string& folder, const std::string& contentType,
                                        qint64 contentLength);
    // PUTs the bytes; any 2xx is success, anything else an UploadException.
    void put(const PresignedUploadTarget& target, const QByteArray& bytes);
    // Both steps; returns the public URL of the stored file.
    std::string upload(const std::string& folder, const QByteArray& bytes, const std::string& contentType);

    void setTimeout(std::chrono::milliseconds timeout) { _timeout = timeout; }

private:
    std::shared_ptr<HttpClient> _http;
    std::shared_ptr<FunctionsClient> _functions;
    std::chrono::milliseconds _timeout{60000};
};

class UploadException : public PlatformException {
public:
    explicit UploadException(int httpStatus, std::string body = {})
        : PlatformException(QStringLiteral("El almacenamiento rechazó el archivo (HTTP %1)").arg(httpStatus)),
          _httpStatus(httpStatus), _body(std::move(body)) {}

    int httpStatus() const { return _httpStatus; }
    // The storage's answer, for the diagnostic text.
    const std::string& body() const { return _body; }

private:
    int _httpStatus;
    std::string _body;
};

} // namespace korvel::platform
