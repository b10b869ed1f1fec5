#include "localplatform/server/http_message.h"

#include <QUrl>

namespace korvel::localplatform {

QByteArray HttpRequest::header(const QByteArray& lowerName) const {
    for (const auto& [name, value] : headers) {
        if (name == lowerName) {
            return value;
        }
    }
    return {};
}

std::vector<std::pair<QString, QString>> HttpRequest::queryItems() const {
    std::vector<std::pair<QString, QString>> items;
    if (query.isEmpty()) {
        return items;
    }
    for (const QByteArray& part : query.split('&')) {
        if (part.isEmpty()) {
            continue;
        }
        const qsizetype eq = part.indexOf('=');
        if (eq < 0) {
            items.emplace_back(percentDecode(part, true), QString());
        } else {
            items.emplace_back(percentDecode(part.left(eq), true), percentDecode(part.mid(eq + 1), true));
        }
    }
    return items;
}

QString HttpRequest::queryValue(const QString& name) const {
    for (const auto& [key, value] : queryItems()) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

HttpResponse HttpResponse::json(int status, QByteArray body) {
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

HttpResponse HttpResponse::later() {
    HttpResponse response;
    response.deferred = true;
    return response;
}

HttpResponse HttpResponse::empty(int status) {
    HttpResponse response;
    response.status = status;
    response.contentType.clear();
    return response;
}

QString percentDecode(const QByteArray& raw, bool plusIsSpace) {
    QByteArray bytes = raw;
    if (plusIsSpace) {
        bytes.replace('+', ' ');
    }
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 300:
        return "Multiple Choices";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 406:
        return "Not Acceptable";
    case 409:
        return "Conflict";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace korvel::localplatform
