#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// A page of rows read in place: the common answer of a table or a procedure (a list of maps whose values are
// texts, numbers, booleans or null) read without building a document, its values left as views into the text.
// A reader that knows its row takes its fields from here and leaves anything else to the document reader.
namespace korvel::core::json {

struct FlatValue {
    enum class Kind {
        text,
        number,
        boolean,
        null
    };
    std::string_view key;
    Kind kind = Kind::null;
    // A text's characters (UTF-8, no escapes), a number as written ("10.50", "-3", "1e2"); "true" or "false".
    std::string_view text;
    // A number's value, as the document reader gives it as a double.
    double number = 0;
    // A number that has no fraction or exponent.
    bool whole = false;
};

class FlatRows {
public:
    // The rows of `text` when it is a list of such maps, with no escape in any text and nothing nested; nothing
    // otherwise (also for a text that is not JSON), and the caller reads it as a document.
    static std::optional<FlatRows> read(std::string_view text);

    std::size_t size() const { return _starts.size(); }
    // Row `row`'s value under `key` (a repeated key's last, as the document reader keeps it), or nullptr.
    const FlatValue* find(std::size_t row, std::string_view key) const;

private:
    std::vector<FlatValue> _values;
    std::vector<std::size_t> _starts; // where each row's values begin
};

} // namespace korvel::core::json
