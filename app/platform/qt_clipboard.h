#pragma once

#include "app/platform/clipboard.h"

namespace korvel::platform {

// The application's clipboard (QGuiApplication::clipboard); use from the GUI thread only.
class QtClipboard final : public Clipboard {
public:
    void setText(const QString& text) override;
    QString text() const override;
};

} // namespace korvel::platform
