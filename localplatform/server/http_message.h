#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace korvel::localplatform {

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
    // Set when the handler took the connection over (an event stream): nothing is written for it.
    bool streaming = false;
    // Set when the answer comes later through HttpConnection::complete (a request served on a worker).
    bool deferred = false;

    static HttpResponse json(int status, QByteArray body);
    static HttpResponse later();
    static HttpResponse empty(int status);
};

QString percentDecode(const QByteArray& raw, bool plusIsSpace);
QByteArray reasonPhrase(int status);

} // namespace korvel::localplatform
