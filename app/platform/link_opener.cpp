#include "app/platform/link_opener.h"

namespace korvel::platform {

bool LinkOpener::isAllowedScheme(const QUrl& url) {
    if (!url.isValid()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == u"mailto") {
        return !url.path().isEmpty();
    }
    return (scheme == u"https" || scheme == u"http") && !url.host().isEmpty();
}

} // namespace korvel::platform
