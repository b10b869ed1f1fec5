#pragma once

#include "localplatform/server/http_message.h"

#include <QString>

#include <map>
#include <string>

namespace korvel::localplatform {

// The upload target behind presigned URLs: a PUT to /storage/upload/<ticket> stores the bytes under the
// data folder, and GET /storage/public/<folder>/<file> serves them back.
class ObjectStore {
public:
    explicit ObjectStore(QString folder);

    struct Ticket {
        std::string folder;
        std::string fileName;
        std::string contentType;
        qint64 maxBytes = 0;
        qint64 expiresAt = 0;
    };

    // Returns the ticket id for one upload.
    std::string issueTicket(Ticket ticket);
    HttpResponse handle(const HttpRequest& request, const QByteArray& path);

    static constexpr qint64 kMaxUploadBytes = 5 * 1024 * 1024;

private:
    HttpResponse upload(const HttpRequest& request, const std::string& ticketId);
    HttpResponse serve(const QString& relative) const;

    QString _folder;
    std::map<std::string, Ticket> _tickets;
};

// True when the bytes start like a PNG, JPEG or WEBP image of the given content type.
bool imageMatchesType(const QByteArray& bytes, const std::string& contentType);

} // namespace korvel::localplatform
