/*
 * Folds the key into one 64-bit value, unit by unit; an empty key gives the starting value.
 */
#include "app/platform/local_store/fast_hash.h"

namespace korvel::platform {

std::int64_t fastHash(QStringView key) {
    constexpr std::uint64_t offsetBasis = 0xCBF29CE484222325ULL;
    constexpr std::uint64_t prime = 0x100000001B3ULL;
    std::uint64_t hash = offsetBasis;
    for (const QChar unit : key) {
        hash ^= unit.unicode();
        // Unsigned overflow wraps modulo 2^64, as the hash needs; signed arithmetic would be
        // undefined.
        hash *= prime;
    }
    return static_cast<std::int64_t>(hash);
}

} // namespace korvel::platform
