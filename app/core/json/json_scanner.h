#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The JSON grammar's pieces the program's own readers share (the common form's and the flat rows'): each checks
// what it reads as the general reader checks it, and leaves anything unusual to that reader.
namespace korvel::core::json::detail {

class JsonScanner {
public:
    explicit JsonScanner(std::string_view text) : _at(text.data()), _end(text.data() + text.size()) {}

    bool atEnd() const { return _at >= _end; }
    // The character at the cursor; only when not at the end.
    char peek() const { return *_at; }
    // Steps over `c` when it is next.
    bool take(char c) {
        if (_at < _end && *_at == c) {
            ++_at;
            return true;
        }
        return false;
    }

    void skipBlanks() {
        while (_at < _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) {
            ++_at;
        }
    }

    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(_end - _at) < word.size() || std::memcmp(_at, word.data(), word.size()) != 0) {
            return false;
        }
        _at += word.size();
        return true;
    }

    // What follows an item of a map or list: a comma (`more`) or its closing `close`.
    bool afterItem(char close, bool& more) {
        skipBlanks();
        if (_at >= _end || (*_at != ',' && *_at != close)) {
            return false;
        }
        more = *_at == ',';
        ++_at;
        return true;
    }

    // One UTF-8 sequence at the cursor starting with `lead`, checked as the general reader checks it; its length,
    // or 0.
    int utf8Sequence(unsigned char lead) const {
        const int continuation = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
        if (continuation < 0 || lead > 0xF4 || _end - _at <= continuation) {
            return 0;
        }
        for (int i = 1; i <= continuation; ++i) {
            if ((static_cast<unsigned char>(_at[i]) & 0xC0) != 0x80) {
                return 0;
            }
        }
        const auto second = static_cast<unsigned char>(_at[1]);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
            (lead == 0xF4 && second > 0x8F)) {
            return 0;
        }
        return continuation + 1;
    }

    // A string at the cursor (its opening quote) up to the first escape: its characters so far in `plain`.
    // Gives true with the cursor past the closing quote when there was no escape; false with the cursor on the
    // backslash (`escaped`) or on a fault (not `escaped`).
    bool plainString(std::string_view& plain, bool& escaped) {
        ++_at;
        const char* first = _at;
        escaped = false;
        while (_at < _end) {
            skipPlainWords();
            if (_at >= _end) {
                break;
            }
            const auto c = static_cast<unsigned char>(*_at);
            if (c == '"') {
                plain = std::string_view(first, static_cast<std::size_t>(_at - first));
                ++_at;
                return true;
            }
            if (c < 0x20) {
                return false;
            }
            if (c == '\\') {
                plain = std::string_view(first, static_cast<std::size_t>(_at - first));
                escaped = true;
                return false;
            }
            if (c >= 0x80) {
                const int length = utf8Sequence(c);
                if (length == 0) {
                    return false;
                }
                _at += length;
                continue;
            }
            ++_at;
        }
        return false;
    }

    // A number at the cursor as the grammar writes it: its characters, and whether it has a fraction or exponent.
    bool number(std::string_view& text, bool& real) {
        const char* first = _at;
        real = false;
        if (_at < _end && *_at == '-') {
            ++_at;
        }
        if (_at >= _end) {
            return false;
        }
        if (*_at == '0') {
            ++_at;
        } else if (*_at < '1' || *_at > '9' || !digits()) {
            return false;
        }
        if (_at < _end && *_at == '.') {
            real = true;
            ++_at;
            if (!digits()) {
                return false;
            }
        }
        if (_at < _end && (*_at == 'e' || *_at == 'E')) {
            real = true;
            ++_at;
            if (_at < _end && (*_at == '+' || *_at == '-')) {
                ++_at;
            }
            if (!digits()) {
                return false;
            }
        }
        text = std::string_view(first, static_cast<std::size_t>(_at - first));
        return true;
    }

private:
    // Steps over eight bytes at a time while none is a quote, a backslash, a control or outside ASCII: the bytes of
    // a plain text are most of a page, and one at a time they were most of its reading.
    void skipPlainWords() {
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        constexpr std::uint64_t highs = 0x8080808080808080ULL;
        const auto anyZero = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
        while (_end - _at >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, _at, 8);
            const std::uint64_t special =
                anyZero(word ^ (ones * '"')) | anyZero(word ^ (ones * '\\')) | ((word - ones * 0x20) & ~word) | word;
            if ((special & highs) != 0) {
                return;
            }
            _at += 8;
        }
    }

    bool digits() {
        const char* first = _at;
        while (_at < _end && *_at >= '0' && *_at <= '9') {
            ++_at;
        }
        return _at != first;
    }

protected:
    const char* _at;
    const char* _end;
};

} // namespace korvel::core::json::detail
