#pragma once

#include <QString>

#include <stdexcept>

namespace korvel::platform::escpos {

// A document the generator refuses to write (a row whose widths do not add up to 12, a QR payload too
// long for a symbol) or a byte stream the decoder refuses to read.
class EscPosError : public std::runtime_error {
public:
    explicit EscPosError(const QString& message) : std::runtime_error(message.toStdString()), _message(message) {}
    const QString& message() const noexcept { return _message; }

private:
    QString _message;
};

} // namespace korvel::platform::escpos
