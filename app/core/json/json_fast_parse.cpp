/*
 * Reads JSON text into a document in one recursive pass, without going through the general reader.
 * Control runs from document() to value(), which picks a reader by the first character, and
 * object() and array() call value() again one level deeper. All of them move the scanner's shared
 * position forward and never step back. A false from any step travels straight up and becomes an
 * empty result, so a refusal means "not read here" and not "invalid JSON". The member lists are
 * shared by the whole pass, one for each nesting level.
 */
#include "app/core/json/json_fast_parse.h"

#include "app/core/json/json_scanner.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace korvel::core::json {

namespace {

// The outermost value has depth 0, so a value at depth 512 is still read and one at 513 is
// refused. The limit also bounds how deep the recursion can go.
constexpr int kMaxDepth = 512;

class CommonFormReader : detail::JsonScanner {
public:
    explicit CommonFormReader(std::string_view text) : JsonScanner(text) {}

    bool document(Json& out) {
        skipBlanks();
        if (!value(out, 0)) {
            return false;
        }
        skipBlanks();
        // Anything but blanks after the value refuses the whole text, so "{} x" is not taken as an
        // empty map.
        return atEnd();
    }

private:
    using Member = std::pair<std::string, Json>;

    // Callers skip blanks first, because the character at the current position alone decides the
    // kind. After a false, `out` may hold a half-built or wrong value and must be dropped.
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
            // Set before the word is checked; harmless, since a false from literal() discards the
            // whole document.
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
        // Each level has its own list, because a map stays unfinished while the maps inside it are
        // read. Sibling maps at the same depth use the same list again, so it is cleared but keeps
        // its storage.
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
                // The key is checked before its value is read, so a repeated one stops the pass
                // without reading what follows it. The search is linear over the members gathered
                // so far.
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
        // Taken only now that no nested value is left to read: a deeper map can resize the list of
        // levels and would leave an earlier reference dangling.
        std::vector<Member>& members = _members[static_cast<std::size_t>(depth)];
        out = Json::object();
        auto& map = out.get_ref<Json::object_t&>();
        map.reserve(members.size());
        for (Member& member : members) {
            // Appends directly to the vector beneath the ordered map, skipping the key search its
            // own insertion does. That is correct only because repeated keys were refused above.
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
            // The element is made first and filled in place, which saves a move. Nested values go
            // into their own containers, so the reference to the last item holds while value()
            // runs.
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

    // Text without escapes is copied in one go. When plainString() stops for an escape, the part
    // it gathered is kept and the loop goes on from the current position, decoding as it copies.
    // Any other stop is a refusal.
    bool string(std::string& out) {
        std::string_view plain;
        bool escaped = false;
        if (plainString(plain, escaped)) {
            out.assign(plain);
            return true;
        }
        if (!escaped) {
            return false;
        }
        out.assign(plain);
        while (_at < _end) {
            const auto c = static_cast<unsigned char>(*_at);
            if (c == '"') {
                ++_at;
                return true;
            }
            // JSON does not allow raw control characters inside a text; they have to be written as
            // escapes.
            if (c < 0x20) {
                return false;
            }
            if (c == '\\') {
                if (++_at >= _end) {
                    return false;
                }
                const char escapedChar = *_at;
                switch (escapedChar) {
                case '"':
                case '\\':
                case '/':
                    out += escapedChar;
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
            // A multi-byte UTF-8 character is copied whole once its sequence has been checked; a
            // length of 0 marks a bad one and refuses the text.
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

    bool number(Json& out) {
        std::string_view text;
        bool real = false;
        if (!JsonScanner::number(text, real)) {
            return false;
        }
        const char* first = text.data();
        const char* last = first + text.size();
        // As the general reader keeps them: unsigned without a sign, signed with one, else a double.
        if (!real && *first != '-') {
            // 18446744073709551615 still fits here; one more makes from_chars report out of range,
            // and the text is left to the general reader.
            std::uint64_t whole = 0;
            const auto read = std::from_chars(first, last, whole);
            out = whole;
            return read.ec == std::errc() && read.ptr == last;
        }
        if (!real) {
            std::int64_t whole = 0;
            const auto read = std::from_chars(first, last, whole);
            out = whole;
            return read.ec == std::errc() && read.ptr == last;
        }
        double fraction = 0;
        const auto read = std::from_chars(first, last, fraction);
        out = fraction;
        // Both tests matter: the error code catches a value out of range, such as 1e400, and the
        // end pointer proves that every character was used.
        return read.ec == std::errc() && read.ptr == last;
    }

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
