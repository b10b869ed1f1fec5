#pragma once

#include "app/core/json/json.h"

#include <optional>
#include <string_view>

// The common form of the answers and caches this program reads, built straight into the document: the general
// reader builds each value through its event layer and grows each map one member at a time, which was most of the
// time a page of rows took to read. Anything outside that form is left to the general reader.
namespace korvel::core::json {

// The document `text` holds, the same the general reader (Json::parse) gives, when `text` is well-formed JSON
// without \u escapes, repeated keys, integers beyond 64 bits, reals beyond a double or nesting deeper than 512;
// nothing otherwise (including for a text that is not JSON), and the caller reads it with Json::parse.
std::optional<Json> parseCommonForm(std::string_view text);

} // namespace korvel::core::json
