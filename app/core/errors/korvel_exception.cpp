/*
 * Keeps the UTF-8 text inside the exception, so the pointer what() returns lasts until its next
 * call or the object's destruction.
 */
#include "app/core/errors/korvel_exception.h"

#include <utility>

namespace korvel::core {

KorvelException::KorvelException(QString message) : _message(std::move(message)) {}

const char* KorvelException::what() const noexcept {
    try {
        _what = text().toStdString();
    } catch (...) {
        return "KorvelException";
    }
    return _what.c_str();
}

} // namespace korvel::core
