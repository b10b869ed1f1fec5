/*
 * Opens links through the desktop's handler, but only those whose scheme passes isAllowedScheme.
 */
#include "app/platform/qt_link_opener.h"

#include <QDesktopServices>

namespace korvel::platform {

bool QtLinkOpener::canOpen(const QUrl& url) const {
    return isAllowedScheme(url);
}

bool QtLinkOpener::open(const QUrl& url) {
    return canOpen(url) && QDesktopServices::openUrl(url);
}

} // namespace korvel::platform
