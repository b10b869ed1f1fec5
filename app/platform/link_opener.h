#pragma once

#include <QString>
#include <QUrl>

namespace korvel::platform {

// Opens web, mail and click-to-chat links in the user's external application. Screens and helpers take
// this interface so that what they compose can be checked without opening anything.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // True when the link is one this opener will hand on (a valid http, https or mailto address, a tel:
    // address of digits with at most a leading "+", or a file this program wrote).
    virtual bool canOpen(const QUrl& url) const = 0;
    // Hands the link to the system; false when it was refused or could not be opened.
    virtual bool open(const QUrl& url) = 0;

    // Only these schemes are ever opened: a link built from user text must not start a program or
    // reach a local file. A file URL passes only for a file marked as the program's own.
    static bool isAllowedScheme(const QUrl& url);

    // The tel: address of a number (as the phone keys give it); an invalid URL when it is not only digits
    // with at most a leading "+".
    static QUrl telUrl(const QString& numero);

    // Marks a file this program just wrote (a saved report) as one its file URL may open.
    static void markOwnFile(const QString& ruta);
    static bool isOwnFile(const QUrl& url);
};

} // namespace korvel::platform
