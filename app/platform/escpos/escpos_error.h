#pragma once

#include "app/core/errors/korvel_exception.h"

namespace korvel::platform::escpos {

// A document the generator refuses to write (a row whose widths do not add up to 12, a QR payload too
// long for a symbol) or a byte stream the decoder refuses to read.
class EscPosError : public core::KorvelException {
public:
    using KorvelException::KorvelException;
};

} // namespace korvel::platform::escpos
