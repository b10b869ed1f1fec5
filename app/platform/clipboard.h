#pragma once

#include <QString>

namespace korvel::platform {

// The system clipboard, as text.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
};

} // namespace korvel::platform
