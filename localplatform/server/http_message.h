#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace korvel::localplatform {

class HttpStream;

// One parsed HTTP/1.1 request. The path and query are kept raw (still percent-encoded), so that each
// dialect decodes them by its own rules.
struct HttpRequest {
    QByteArray method;
    QByteArray path;
    QByteArray query;
    std::vector<std::pair<QByteArray, QByteArray>> headers; // names in lower case
    QByteArray body;
    QByteArray peer; // the client's address

    QByteArray header(const QByteArray& lowerName) const;
    // Query parameters in order, names and values percent-decoded ('+' is a space).
    std::vector<std::pair<QString, QString>> queryItems() const;
    QString queryValue(const QString& name) const;
};

struct HttpResponse {
    int status = 200;
    QByteArray contentType = "application/json; charset=utf-8";
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Set for a long-lived response (an event stream): its body is what is sent to the stream until it ends.
    std::shared_ptr<HttpStream> stream;

    static HttpResponse json(int status, QByteArray body);
    static HttpResponse empty(int status);
    static HttpResponse streamed(std::shared_ptr<HttpStream> stream);
};

QString percentDecode(const QByteArray& raw, bool plusIsSpace);

} // namespace korvel::localplatform
