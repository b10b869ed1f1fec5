/*
 * Reads a list of flat maps into one run of values plus the index where each row begins. The
 * reader class walks the text once, pushing a start before each row and a value for each member,
 * and any escape, nesting or syntax error abandons the whole page. Keys and texts are views, so
 * the characters given to read() must outlive the FlatRows and must not change meanwhile.
 */
#include "app/core/json/json_flat_rows.h"

#include "app/core/json/json_scanner.h"

#include <charconv>

namespace korvel::core::json {

namespace {

class FlatRowsReader : detail::JsonScanner {
public:
    explicit FlatRowsReader(std::string_view text) : JsonScanner(text) {}

    bool list(std::vector<FlatValue>& values, std::vector<std::size_t>& starts) {
        skipBlanks();
        if (!take('[')) {
            return false;
        }
        skipBlanks();
        if (!take(']')) {
            while (true) {
                skipBlanks();
                // Pushed before the row is read, so an empty row also gets a start. The page
                // [{"a":1,"b":2},{},{"c":3}] gives starts 0, 2, 2, and row 1 spans nothing.
                starts.push_back(values.size());
                bool more = false;
                if (!row(values) || !afterItem(']', more)) {
                    return false;
                }
                if (!more) {
                    break;
                }
            }
        }
        skipBlanks();
        return atEnd();
    }

private:
    bool row(std::vector<FlatValue>& values) {
        if (!take('{')) {
            return false;
        }
        skipBlanks();
        if (take('}')) {
            return true;
        }
        while (true) {
            skipBlanks();
            FlatValue value;
            bool escaped = false;
            // A key with an escape is refused too, since a view could not hold its decoded form.
            if (atEnd() || peek() != '"' || !plainString(value.key, escaped)) {
                return false;
            }
            skipBlanks();
            if (!take(':')) {
                return false;
            }
            skipBlanks();
            if (!scalar(value)) {
                return false;
            }
            values.push_back(value);
            bool more = false;
            if (!afterItem('}', more)) {
                return false;
            }
            if (!more) {
                return true;
            }
        }
    }

    bool scalar(FlatValue& value) {
        if (atEnd()) {
            return false;
        }
        bool escaped = false;
        switch (peek()) {
        case '"':
            value.kind = FlatValue::Kind::text;
            return plainString(value.text, escaped);
        case 't':
            value.kind = FlatValue::Kind::boolean;
            // A view of a string literal, which lives as long as the program and does not depend
            // on the text read.
            value.text = "true";
            return literal("true");
        case 'f':
            value.kind = FlatValue::Kind::boolean;
            value.text = "false";
            return literal("false");
        case 'n':
            value.kind = FlatValue::Kind::null;
            return literal("null");
        // Nested values refuse the page here; the caller then reads the text as a document.
        case '{':
        case '[':
            return false;
        default: {
            value.kind = FlatValue::Kind::number;
            bool real = false;
            if (!number(value.text, real)) {
                return false;
            }
            value.whole = !real;
            // Beyond a double the document reader's own rules apply.
            const auto read = std::from_chars(value.text.data(), value.text.data() + value.text.size(), value.number);
            return read.ec == std::errc();
        }
        }
    }
};

} // namespace

std::optional<FlatRows> FlatRows::read(std::string_view text) {
    FlatRows rows;
    // About what a page of rows holds (a value takes 20-30 characters, a row a few hundred), so they are seldom
    // moved while read.
    rows._values.reserve(text.size() / 24 + 1);
    rows._starts.reserve(text.size() / 256 + 1);
    FlatRowsReader reader(text);
    if (!reader.list(rows._values, rows._starts)) {
        return std::nullopt;
    }
    return rows;
}

const FlatValue* FlatRows::find(std::size_t row, std::string_view key) const {
    const std::size_t first = _starts[row];
    // A row ends where the next one begins, and the last row ends with the values. `row` must be
    // below size(); it is not checked here.
    const std::size_t end = row + 1 < _starts.size() ? _starts[row + 1] : _values.size();
    // Searched from the end so that the last of several equal keys wins. Counting with i - 1 keeps
    // the unsigned index from passing below zero.
    for (std::size_t i = end; i > first; --i) {
        if (_values[i - 1].key == key) {
            return &_values[i - 1];
        }
    }
    return nullptr;
}

} // namespace korvel::core::json
