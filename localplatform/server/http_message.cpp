/*
 * Looks up headers and query parameters of a parsed request, decoding the query on each call, and
 * builds the common kinds of response.
 */
#include "localplatform/server/http_message.h"

#include <QUrl>

namespace korvel::localplatform {

QByteArray HttpRequest::header(const QByteArray& lowerName) const {
    // Names are compared exactly, so the caller must pass lower case; the first of several equal
    // headers wins, and an absent one gives a null array.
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
        // Splitting comes before decoding, so an encoded '&' or '=' stays inside its value.
        // "a=1&&b&c=x=y" gives a="1", b with a null value, and c="x=y".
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

HttpResponse HttpResponse::streamed(std::shared_ptr<HttpStream> stream) {
    HttpResponse response;
    response.stream = std::move(stream);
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
        // This must precede the percent-decoding, or an encoded plus would be lost: "a+b%2Bc"
        // becomes "a b+c".
        bytes.replace('+', ' ');
    }
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

} // namespace korvel::localplatform
