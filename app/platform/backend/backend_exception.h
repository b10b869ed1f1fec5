#pragma once

#include "app/platform/http/http_message.h"
#include "app/platform/platform_exception.h"

namespace korvel::platform {

// The backend answered and refused: its error body {"code","message","details","hint"} with the HTTP status.
// Callers test `code()` ("P0001", "PGRST116", "PGRST204", "23505", "23503", "42501", ...) and search
// `message()` for the texts the stored procedures raise. The text form (`text()`, `what()`) holds all four,
// so a search of it finds any of them.
class BackendException : public PlatformException {
public:
    BackendException(QString code, QString message, QString details, QString hint, int httpStatus);

    // Reads a failed answer; a body that is not the backend's error object (an HTML page from a proxy, an
    // empty body) gives an empty code and a short plain-text message.
    static BackendException fromResponse(const HttpResponse& response);

    const QString& code() const { return _code; }
    const QString& details() const { return _details; }
    const QString& hint() const { return _hint; }
    int httpStatus() const { return _httpStatus; }

    // Refused for want of a valid session or permission (expired or bad token, row-level rule).
    bool isAuthorizationError() const;
    // The backend could not answer (5xx): nothing was refused, so the write may be queued and sent again.
    bool isServerFailure() const { return _httpStatus >= 500; }

    QString text() const override;

private:
    QString _code;
    QString _details;
    QString _hint;
    int _httpStatus;
};

} // namespace korvel::platform
