/*
 * Builds the one-line JSON crash record in the caller's buffer, using no heap and no locale or
 * time functions. formatCrashRecord() sends each part through one Writer, which remembers the
 * first part that did not fit, so the size is checked once at the end. The module path is escaped
 * and capped before it reaches the Writer, and the date is computed with integer arithmetic. The
 * result is a complete record or an empty string.
 */
#include "host/platform/host_platform.h"

#include <cstring>

// The crash record's formatter: plain loops over fixed buffers, callable from a signal handler.

namespace korvel::host {

namespace {

constexpr std::size_t kModuleCap = 511; // bytes of the escaped module path

// Bounded appender over a buffer it does not own. Once `full` is set it stays set and later calls
// add nothing, so a record never continues after a gap.
struct Writer {
    char* out;
    std::size_t size;
    std::size_t length = 0;
    bool full = false;

    void put(const char* text, std::size_t count) {
        // The extra 1 keeps room for the terminator: with size 10 and length 6, three more bytes
        // fit and four do not.
        if (full || length + count + 1 > size) {
            full = true;
            return;
        }
        std::memcpy(out + length, text, count);
        length += count;
        out[length] = '\0';
    }
    void put(const char* text) { put(text, std::strlen(text)); }
    // Fills from the last digit backwards, so leading zeros come by themselves; `digits` may be at
    // most 16, the size of `text`.
    void hex(std::uint64_t value, int digits) {
        char text[16];
        for (int i = digits - 1; i >= 0; --i) {
            text[i] = "0123456789ABCDEF"[value & 0xF];
            value >>= 4;
        }
        put(text, static_cast<std::size_t>(digits));
    }
    // Zero-padded like hex(), for values that are not negative and at most 8 digits; 7 with two
    // digits gives "07".
    void decimal(long long value, int digits) {
        char text[8];
        for (int i = digits - 1; i >= 0; --i) {
            text[i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        put(text, static_cast<std::size_t>(digits));
    }
};

// Length of the whole UTF-8 sequence starting at `p`, or 0 when it is not a valid one.
std::size_t utf8Length(const unsigned char* p) {
    const unsigned char lead = p[0];
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 0;
    }
    // A terminator is no continuation byte, so a sequence cut off by the end of the string stops
    // here and nothing beyond it is read.
    for (std::size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            return 0;
        }
    }
    if ((lead == 0xE0 && p[1] < 0xA0) || (lead == 0xED && p[1] > 0x9F) || (lead == 0xF0 && p[1] < 0x90) ||
        (lead == 0xF4 && p[1] > 0x8F)) {
        return 0; // overlong, surrogate or beyond U+10FFFF
    }
    return length;
}

// Appends the module path escaped, each piece whole or not at all, within kModuleCap bytes.
void putModule(Writer& writer, const char* module) {
    // Counts bytes after escaping, not bytes of the path: a backslash uses two of the 511.
    std::size_t used = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(module);
    while (*p != 0) {
        char piece[8];
        std::size_t pieceLength = 0;
        std::size_t consumed = 1;
        const unsigned char c = *p;
        if (c == '\\' || c == '"') {
            piece[0] = '\\';
            piece[1] = static_cast<char>(c);
            pieceLength = 2;
        } else if (c < 0x20 || c == 0x7F) {
            const char* digits = "0123456789abcdef";
            const char text[6] = {'\\', 'u', '0', '0', digits[c >> 4], digits[c & 0xF]};
            std::memcpy(piece, text, 6);
            pieceLength = 6;
        } else if (c < 0x80) {
            piece[0] = static_cast<char>(c);
            pieceLength = 1;
        } else if (const std::size_t length = utf8Length(p); length != 0) {
            std::memcpy(piece, p, length);
            pieceLength = length;
            consumed = length;
        } else {
            // Only one byte is consumed here, so each byte of a broken sequence gets its own
            // replacement and decoding resumes at the next byte.
            std::memcpy(piece, "\\ufffd", 6);
            pieceLength = 6;
        }
        // Stops at the first piece that does not fit; a shorter one further on must not be
        // appended, or the path would have a hole.
        if (used + pieceLength > kModuleCap) {
            return;
        }
        writer.put(piece, pieceLength);
        used += pieceLength;
        p += consumed;
    }
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(long long days, long long& year, unsigned& month, unsigned& day) {
    // Moves day 0 to 0000-03-01. With years starting in March the leap day comes last, so month
    // lengths follow one formula. Traced for 1970-01-01: 719468 gives era 4, dayOfEra 135080,
    // yearOfEra 369, dayOfYear 306, mp 10, hence day 1, month 1 and year 369 + 1600 + 1 = 1970.
    days += 719468;
    // Rounds down for negative days too, which keeps dayOfEra within 0 to 146096.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<long long>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

} // namespace

std::size_t formatCrashRecord(char* out, std::size_t size, std::uint32_t code, std::uintptr_t address,
                              const char* module, long long unixSeconds) {
    if (out == nullptr || size == 0) {
        return 0;
    }
    out[0] = '\0';
    Writer writer{out, size};
    writer.put("{\"exception_code\":\"0x");
    writer.hex(code, 8);
    writer.put("\",\"address\":\"0x");
    writer.hex(address, 16);
    writer.put("\",\"module\":\"");
    if (module == nullptr) {
        writer.put("unknown");
    } else {
        putModule(writer, module);
    }
    writer.put("\",\"timestamp_utc\":\"");
    // A time before 1970 would give negative remainders, which decimal() cannot print.
    if (unixSeconds < 0) {
        unixSeconds = 0;
    }
    long long year = 0;
    unsigned month = 0;
    unsigned day = 0;
    civilFromDays(unixSeconds / 86400, year, month, day);
    const long long second = unixSeconds % 86400;
    writer.decimal(year, 4);
    writer.put("-");
    writer.decimal(month, 2);
    writer.put("-");
    writer.decimal(day, 2);
    writer.put("T");
    writer.decimal(second / 3600, 2);
    writer.put(":");
    writer.decimal(second / 60 % 60, 2);
    writer.put(":");
    writer.decimal(second % 60, 2);
    writer.put("Z\"}\n");
    // A cut record would be invalid JSON, so the buffer is emptied. The longest record is 625
    // bytes: 114 fixed ones and 511 of module path.
    if (writer.full) {
        out[0] = '\0';
        return 0;
    }
    return writer.length;
}

} // namespace korvel::host
