/*
 * Takes image uploads against tickets issued beforehand and serves the stored files back. A ticket
 * fixes where the file goes, its type, its largest size and its expiry, so the uploader chooses
 * none of these. Tickets live only in memory and are forgotten on a restart, while the files stay
 * on disk. The ticket map has no lock, so calls that use it must not overlap.
 */
#include "localplatform/server/object_store.h"

#include "localplatform/server/identity_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace korvel::localplatform {

namespace {
HttpResponse storageError(int status, const char* message) {
    // The message is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
    return HttpResponse::json(status, QByteArray(R"({"error":")") + message + R"("})");
}
} // namespace

bool imageMatchesType(const QByteArray& bytes, const std::string& contentType) {
    if (contentType == "image/png") {
        return bytes.startsWith("\x89PNG\r\n\x1a\n");
    }
    if (contentType == "image/jpeg") {
        return bytes.startsWith("\xff\xd8\xff");
    }
    if (contentType == "image/webp") {
        // Bytes 4 to 7 of a RIFF file hold its size, which varies, so they are left out of the
        // comparison.
        return bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP";
    }
    return false;
}

ObjectStore::ObjectStore(QString folder) : _folder(std::move(folder)) {}

std::string ObjectStore::issueTicket(Ticket ticket) {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Tickets that were never used are cleared here, which keeps the map from growing without end.
    for (auto it = _tickets.begin(); it != _tickets.end();) {
        it = it->second.expiresAt <= now ? _tickets.erase(it) : std::next(it);
    }
    std::string id = IdentityStore::randomToken(24);
    _tickets[id] = std::move(ticket);
    return id;
}

HttpResponse ObjectStore::handle(const HttpRequest& request, const QByteArray& path) {
    if (path.startsWith("upload/") && request.method == "PUT") {
        return upload(request, path.mid(7).toStdString());
    }
    if (path.startsWith("public/") && request.method == "GET") {
        // Decoding comes before the check in serve, so that an encoded slash or dot is judged as
        // the character it stands for.
        return serve(percentDecode(path.mid(7), false));
    }
    return storageError(404, "not found");
}

HttpResponse ObjectStore::upload(const HttpRequest& request, const std::string& ticketId) {
    const auto found = _tickets.find(ticketId);
    if (found == _tickets.end() || found->second.expiresAt <= QDateTime::currentSecsSinceEpoch()) {
        return storageError(403, "upload URL expired or unknown");
    }
    // A copy, because the entry is erased below while its fields are still needed.
    const Ticket ticket = found->second;
    if (request.body.size() > ticket.maxBytes) {
        return storageError(413, "file larger than announced");
    }
    if (!imageMatchesType(request.body, ticket.contentType)) {
        return storageError(415, "content does not match the announced image type");
    }
    // Up to here a refused upload leaves the ticket usable until it expires; from here on it is
    // spent, even if writing fails.
    _tickets.erase(found);
    const QString folder = _folder + u'/' + QString::fromStdString(ticket.folder);
    QDir().mkpath(folder);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a half-written image
    // is never served.
    QSaveFile file(folder + u'/' + QString::fromStdString(ticket.fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(request.body) != request.body.size() || !file.commit()) {
        return storageError(500, "cannot store the file");
    }
    return HttpResponse::empty(200);
}

HttpResponse ObjectStore::serve(const QString& relative) const {
    // Only "<folder>/<file>" made of safe characters: no way out of the storage folder.
    static const QRegularExpression safe(QStringLiteral("^[a-z_]+/[A-Za-z0-9_-]+\\.(png|jpg|webp)$"));
    if (!safe.match(relative).hasMatch()) {
        return storageError(404, "not found");
    }
    QFile file(_folder + u'/' + relative);
    if (!file.open(QIODevice::ReadOnly)) {
        return storageError(404, "not found");
    }
    HttpResponse response = HttpResponse::json(200, file.readAll());
    // The pattern above lets only three extensions through, so what is neither .png nor .jpg is
    // .webp.
    response.contentType = relative.endsWith(QStringLiteral(".png"))   ? "image/png"
                           : relative.endsWith(QStringLiteral(".jpg")) ? "image/jpeg"
                                                                       : "image/webp";
    return response;
}

} // namespace korvel::localplatform
