#pragma once

#include <QUrl>

namespace korvel::platform {

// Opens web, mail and click-to-chat links in the user's external application. Screens and helpers take
// this interface so that what they compose can be checked without opening anything.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // True when the link is one this opener will hand on (a valid http, https or mailto address).
    virtual bool canOpen(const QUrl& url) const = 0;
    // Hands the link to the system; false when it was refused or could not be opened.
    virtual bool open(const QUrl& url) = 0;

    // Only these schemes are ever opened: a link built from user text must not start a program or
    // reach a local file.
    static bool isAllowedScheme(const QUrl& url);
};

} // namespace korvel::platform
