#include "app/core/json/json_fast_parse.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace korvel::core::json {

namespace {

constexpr int kMaxDepth = 512;

class CommonFormReader {
public:
    explicit CommonFormReader(std::string_view text) : _at(text.data()), _end(text.data() + text.size()) {}

    bool document(Json& out) {
        skipBlanks();
        if (!value(out, 0)) {
            return false;
        }
        skipBlanks();
        return _at == _end;
    }

private:
    using Member = std::pair<std::string, Json>;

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

    bool value(Json& out, int depth) {
        if (_at >= _end || depth > kMaxDepth) {
            return false;
        }
        switch (*_at) {
        case '{':
            return object(out, depth);
        case '[':
            return array(out, depth);
        case '"': {
            std::string text;
            if (!string(text)) {
                return false;
            }
            out = Json(std::move(text));
            return true;
        }
        case 't':
            out = true;
            return literal("true");
        case 'f':
            out = false;
            return literal("false");
        case 'n':
            out = nullptr;
            return literal("null");
        default:
            return number(out);
        }
    }

    // Members are gathered apart and the map made at its size: a map grown member by member copies its keys,
    // which it holds as constants, at every growth.
    bool object(Json& out, int depth) {
        ++_at;
        if (_members.size() <= static_cast<std::size_t>(depth)) {
            _members.resize(static_cast<std::size_t>(depth) + 1);
        }
        _members[static_cast<std::size_t>(depth)].clear();
        skipBlanks();
        if (_at < _end && *_at == '}') {
            ++_at;
            out = Json::object();
            return true;
        }
        while (true) {
            skipBlanks();
            std::string key;
            if (_at >= _end || *_at != '"' || !string(key)) {
                return false;
            }
            skipBlanks();
            if (_at >= _end || *_at != ':') {
                return false;
            }
            ++_at;
            skipBlanks();
            // A repeated key is the general reader's to settle.
            for (const Member& member : _members[static_cast<std::size_t>(depth)]) {
                if (member.first == key) {
                    return false;
                }
            }
            Json item;
            if (!value(item, depth + 1)) {
                return false;
            }
            // `value` may have grown the list of levels: index it again.
            _members[static_cast<std::size_t>(depth)].emplace_back(std::move(key), std::move(item));
            bool more = false;
            if (!afterItem('}', more)) {
                return false;
            }
            if (!more) {
                break;
            }
        }
        std::vector<Member>& members = _members[static_cast<std::size_t>(depth)];
        out = Json::object();
        auto& map = out.get_ref<Json::object_t&>();
        map.reserve(members.size());
        for (Member& member : members) {
            map.Container::emplace_back(std::move(member.first), std::move(member.second));
        }
        members.clear();
        return true;
    }

    bool array(Json& out, int depth) {
        ++_at;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        skipBlanks();
        if (_at < _end && *_at == ']') {
            ++_at;
            return true;
        }
        while (true) {
            skipBlanks();
            items.emplace_back();
            bool more = false;
            if (!value(items.back(), depth + 1) || !afterItem(']', more)) {
                return false;
            }
            if (!more) {
                return true;
            }
        }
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

    // One UTF-8 sequence at `_at` starting with `lead`, checked as the general reader checks it; its length, or 0.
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

    bool string(std::string& out) {
        ++_at;
        const char* plain = _at;
        while (_at < _end) {
            const auto c = static_cast<unsigned char>(*_at);
            if (c == '"') {
                out.assign(plain, _at);
                ++_at;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80) {
                break;
            }
            ++_at;
        }
        out.assign(plain, _at);
        while (_at < _end) {
            const auto c = static_cast<unsigned char>(*_at);
            if (c == '"') {
                ++_at;
                return true;
            }
            if (c < 0x20) {
                return false;
            }
            if (c == '\\') {
                if (++_at >= _end) {
                    return false;
                }
                const char escaped = *_at;
                switch (escaped) {
                case '"':
                case '\\':
                case '/':
                    out += escaped;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                default: // \u, and anything that is not an escape
                    return false;
                }
                ++_at;
                continue;
            }
            if (c >= 0x80) {
                const int length = utf8Sequence(c);
                if (length == 0) {
                    return false;
                }
                out.append(_at, static_cast<std::size_t>(length));
                _at += length;
                continue;
            }
            out += static_cast<char>(c);
            ++_at;
        }
        return false;
    }

    bool digits() {
        const char* first = _at;
        while (_at < _end && *_at >= '0' && *_at <= '9') {
            ++_at;
        }
        return _at != first;
    }

    bool number(Json& out) {
        const char* first = _at;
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
        bool real = false;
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
        // As the general reader keeps them: unsigned without a sign, signed with one, else a double.
        if (!real && *first != '-') {
            std::uint64_t whole = 0;
            const auto read = std::from_chars(first, _at, whole);
            out = whole;
            return read.ec == std::errc() && read.ptr == _at;
        }
        if (!real) {
            std::int64_t whole = 0;
            const auto read = std::from_chars(first, _at, whole);
            out = whole;
            return read.ec == std::errc() && read.ptr == _at;
        }
        double fraction = 0;
        const auto read = std::from_chars(first, _at, fraction);
        out = fraction;
        return read.ec == std::errc() && read.ptr == _at;
    }

    const char* _at;
    const char* _end;
    // The members of the map being read at each level.
    std::vector<std::vector<Member>> _members;
};

} // namespace

std::optional<Json> parseCommonForm(std::string_view text) {
    Json document;
    CommonFormReader reader(text);
    if (!reader.document(document)) {
        return std::nullopt;
    }
    return document;
}

} // namespace korvel::core::json
