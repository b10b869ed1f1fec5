#pragma once

#include "app/platform/link_opener.h"

namespace korvel::platform {

// Opens links through the desktop's default handlers (browser, mail client, WhatsApp).
class QtLinkOpener final : public LinkOpener {
public:
    bool canOpen(const QUrl& url) const override;
    bool open(const QUrl& url) override;
};

} // namespace korvel::platform
