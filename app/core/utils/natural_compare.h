#pragma once

#include <QString>

namespace korvel::core {

// Orders names that hold numbers as people expect ("Mesa 2" before "Mesa 10"), ignoring case and the
// blanks around the texts. Numbers compare by value without length limit; equal values put the shorter
// run first ("7" before "007"). Returns a negative number, zero or a positive number.
int compareNatural(const QString& a, const QString& b);

// Strict-weak-order form for std::sort and friends.
inline bool naturalLess(const QString& a, const QString& b) {
    return compareNatural(a, b) < 0;
}

} // namespace korvel::core
